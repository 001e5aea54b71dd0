/*
 * Pins the order in which Dictionary walks its entries, along with lookup, editing and erasing.
 * Erasing frees a slot, a new key takes the slot freed last, and only when none is free does it go
 * to the end, so the order depends on past removals. Tests of order compare lists of entries or
 * keys, because equality between dictionaries ignores order.
 */
#include "core/dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

template <class K, class V>
std::vector<std::pair<K, V>> entries(const Dictionary<K, V>& d) {
  std::vector<std::pair<K, V>> out;
  for (const auto& [k, v] : d) out.emplace_back(k, v);
  return out;
}

using IntDic = Dictionary<int, int>;
using Entries = std::vector<std::pair<int, int>>;

TEST(DictionaryOrder, NewKeysTakeTheMostRecentlyFreedSlot) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas cannot capture anything; each works on the empty
    // dictionary handed to it.
    void (*steps)(IntDic&);
    Entries expected;
  };
  const Case cases[] = {
      {"insertion order",
       [](IntDic& d) {
         d.add(5, 0);
         d.add(1, 0);
         d.add(3, 0);
       },
       {{5, 0}, {1, 0}, {3, 0}}},
      {"one removal, one add",
       [](IntDic& d) {
         d.add(1, 1);
         d.add(2, 2);
         d.add(3, 3);
         d.erase(1);
         d.add(4, 4);
       },
       {{4, 4}, {2, 2}, {3, 3}}},
      {"freed slots reused last-freed first",
       [](IntDic& d) {
         for (int i = 1; i <= 4; ++i) d.add(i, i);
         d.erase(1);
         d.erase(3);
         d.add(7, 7);  // takes 3's slot
         d.add(8, 8);  // takes 1's slot
         d.add(9, 9);  // appended
       },
       {{8, 8}, {2, 2}, {7, 7}, {4, 4}, {9, 9}}},
      {"re-adding a removed key goes to the freed slot, not its old one",
       [](IntDic& d) {
         d.add(1, 1);
         d.add(2, 2);
         d.erase(2);
         d.erase(1);
         d.add(2, 20);
       },
       {{2, 20}}},
      {"replacing a value keeps its place",
       [](IntDic& d) {
         d.add(1, 1);
         d.add(2, 2);
         d[1] = 10;
         d.set(2, 20);
       },
       {{1, 10}, {2, 20}}},
      {"clear forgets freed slots",
       [](IntDic& d) {
         d.add(1, 1);
         d.add(2, 2);
         d.erase(1);
         d.clear();
         d.add(3, 3);
         d.add(4, 4);
       },
       {{3, 3}, {4, 4}}},
  };
  for (const auto& c : cases) {
    IntDic d;
    c.steps(d);
    EXPECT_EQ(entries(d), c.expected) << c.what;
    // Size counts entries, not slots: the re-adding case has used two slots but ends with size 1.
    EXPECT_EQ(d.size(), c.expected.size()) << c.what;
  }
}

TEST(DictionaryOrder, CopiesBehaveLikeTheOriginal) {
  IntDic d{{1, 1}, {2, 2}, {3, 3}};
  d.erase(2);
  // Copied while 2's slot is free, so the copy must know of that slot too. One rebuilt by adding
  // the entries anew would end as 1, 3, 9 instead of 1, 9, 3.
  IntDic copy = d;
  copy.add(9, 9);
  d.add(9, 9);
  EXPECT_EQ(entries(copy), entries(d));
  EXPECT_EQ(entries(d), (Entries{{1, 1}, {9, 9}, {3, 3}}));
}

TEST(DictionaryAccess, LookupsAndEdits) {
  Dictionary<std::string, int> d;
  EXPECT_TRUE(d.add("a", 1));
  EXPECT_FALSE(d.add("a", 2));
  EXPECT_EQ(d.at("a"), 1);
  EXPECT_TRUE(d.contains("a"));
  EXPECT_EQ(d.count("a"), 1u);
  // A missing key gives null from tryGet, the fallback from get, an exception from at and the end
  // from find; none of them adds it.
  EXPECT_EQ(d.tryGet("b"), nullptr);
  EXPECT_EQ(d.get("b", -1), -1);
  EXPECT_THROW(d.at("b"), std::out_of_range);
  EXPECT_EQ(d.find("b"), d.end());
  // Indexing does add a missing key, starting at 0, so this leaves 5.
  d["b"] += 5;
  EXPECT_EQ(d.get("b"), 5);
  EXPECT_EQ(d.keys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(d.values(), (std::vector<int>{1, 5}));
  EXPECT_FALSE(d.erase("zzz"));
  // The entries stand here in the opposite order and still compare equal.
  EXPECT_EQ(d, (Dictionary<std::string, int>{{"b", 5}, {"a", 1}}));
}

TEST(DictionaryAccess, EraseWhileWalking) {
  IntDic d;
  for (int i = 0; i < 10; ++i) d.add(i, i * i);
  // The multiples of 3 from 0 to 9 are 0, 3, 6 and 9, hence four removals.
  EXPECT_EQ(d.eraseIf([](int k, int) { return k % 3 == 0; }), 4u);
  std::vector<int> keys;
  for (auto it = d.begin(); it != d.end();) {
    if (it->first == 4) {
      // Erasing returns the iterator of the next entry, so the loop must not step as well, or 5
      // would be skipped.
      it = d.erase(it);
    } else {
      keys.push_back(it->first);
      ++it;
    }
  }
  EXPECT_EQ(keys, (std::vector<int>{1, 2, 5, 7, 8}));
  EXPECT_EQ(d.keys(), keys);
  // The freed slots (4 last, then 9, 6, 3, 0) are reused in that order.
  d.add(100, 0);
  d.add(101, 0);
  // 100 sits where 4 was and 101 where 9 was; the slots of 6, 3 and 0 stay free.
  EXPECT_EQ(d.keys(), (std::vector<int>{1, 2, 100, 5, 7, 8, 101}));
}

TEST(DictionaryAccess, ManyKeysStayConsistent) {
  IntDic d;
  for (int i = 0; i < 5000; ++i) d.add(i, i);
  for (int i = 0; i < 5000; i += 2) d.erase(i);
  for (int i = 0; i < 5000; ++i) EXPECT_EQ(d.contains(i), i % 2 == 1);
  for (int i = 5000; i < 6000; ++i) d.add(i, i);
  // 5000 added, 2500 even keys erased and 1000 added again make 3500; the new keys all fit into
  // freed slots.
  EXPECT_EQ(d.size(), 3500u);
  // Each value was set to its key, so a mismatch would reveal an entry mixed up when slots were
  // reused.
  for (const auto& [k, v] : d) EXPECT_EQ(k, v);
}

}  // namespace
