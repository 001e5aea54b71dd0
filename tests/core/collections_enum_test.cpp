/*
 * Checks the helpers for dictionaries, lists and enumerations, the texts built from them, and
 * constants that other code relies on. Many helpers take either references or pointers; for the
 * pointer forms, null must leave the other collection as it was or give an empty result. Warnings
 * are read through a log capture that lives as long as its scope. Random picks and shuffles run
 * from fixed seeds, so each run draws the same values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/aes.h"
#include "core/common_const.h"
#include "core/const.h"
#include "core/const_colors.h"
#include "core/my_utils.h"
#include "engine/log.h"
#include "engine/random.h"

namespace {

// Has a declared value 0, which is what failed lookups give back; Odd below has none.
enum class Kind { Unknown = 0, Mineral = 1, Animal = 2 };
WM_ENUM_NAMES_FREE(Kind, Unknown, Mineral, Animal)

// Declared out of order on purpose, with no value 0 and a repeated number.
enum class Odd { B = 5, A = 2, AlsoA = 2 };
WM_ENUM_NAMES_FREE(Odd, B, A, AlsoA)

using IntDic = Dictionary<int, int>;

// Keeps the walking order, which comparing two dictionaries directly would not show, as their
// equality ignores it.
std::vector<std::pair<int, int>> entries(const IntDic& d) {
  std::vector<std::pair<int, int>> out;
  for (const auto& [k, v] : d) out.emplace_back(k, v);
  return out;
}

TEST(CountingDictionaries, IncrementCopyAppend) {
  IntDic d{{3, 5}};
  // 5 - 5 leaves key 3 in place with 0 instead of removing it, and adding 0 to the missing key 7
  // still creates it.
  MyUtils::incrDicVal(d, 3, -5);
  MyUtils::incrDicVal(d, 7, 0);
  EXPECT_EQ(entries(d), (std::vector<std::pair<int, int>>{{3, 0}, {7, 0}}));

  IntDic dest{{4, 7}, {9, 9}};
  // The destination is emptied first: 9 is gone, 4 holds 1 and not 7 + 1, and the order is that of
  // the source.
  MyUtils::copyDic(IntDic{{1, 2}, {4, 1}}, dest);
  EXPECT_EQ(entries(dest), (std::vector<std::pair<int, int>>{{1, 2}, {4, 1}}));

  IntDic acc{{4, 7}};
  // Here amounts add up: 4 keeps its place with 7 + 1 = 8, and the new key 1 goes to the end.
  MyUtils::appendDic(IntDic{{1, 2}, {4, 1}}, acc);
  EXPECT_EQ(entries(acc), (std::vector<std::pair<int, int>>{{4, 8}, {1, 2}}));

  // Source and destination are one object, so the helper changes the very entries it reads and
  // must still count each amount once.
  MyUtils::appendDic(acc, acc);  // itself: every amount doubles
  EXPECT_EQ(entries(acc), (std::vector<std::pair<int, int>>{{4, 16}, {1, 4}}));

  Dictionary<std::string, float> f;
  MyUtils::incrDicVal(f, "a", 0.5f);
  MyUtils::incrDicVal(f, "a", 0.25f);
  // 0.5 and 0.25 are exact in binary, so the sum can be compared without a tolerance.
  EXPECT_EQ(f.at("a"), 0.75f);

  Dictionary<Kind, int> byKind;
  MyUtils::incrDicVal(byKind, Kind::Animal, 2);
  MyUtils::incrDicByOther(byKind, Dictionary<Kind, int>{{Kind::Animal, 1}, {Kind::Mineral, 4}});
  EXPECT_EQ(byKind, (Dictionary<Kind, int>{{Kind::Animal, 3}, {Kind::Mineral, 4}}));
}

TEST(CountingDictionaries, MissingCollectionsWarnAndChangeNothing) {
  engine::LogCapture log;
  IntDic d{{1, 1}};
  // The casts are needed because a bare nullptr gives the template no key and value types to
  // deduce.
  MyUtils::copyDic(static_cast<const IntDic*>(nullptr), &d);
  MyUtils::appendDic(&d, static_cast<IntDic*>(nullptr));
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 2);
  EXPECT_TRUE(log.contains("srcDic or destDic is null!"));
  // The dictionary to change comes first here, while copyDic and appendDic take the source first.
  MyUtils::incrDicByOther(static_cast<IntDic*>(nullptr), &d);
  EXPECT_TRUE(log.contains("dic or anotherDic is null!"));
  std::vector<int> l{1};
  MyUtils::copyList(static_cast<const std::vector<int>*>(nullptr), &l);
  EXPECT_TRUE(log.contains("srcList or destList is null!"));
  EXPECT_EQ(entries(d), (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(l, std::vector<int>{1});
}

TEST(Ordering, SortDicRebuildsInKeyOrder) {
  Dictionary<int, std::string> d{{5, "a"}, {1, "b"}, {3, "c"}};
  const Dictionary<int, std::string> other = d;
  // The flag asks for descending order. The copy taken above must keep its own order through both
  // sorts.
  MyUtils::sortDic(d, false);
  EXPECT_EQ(d.keys(), (std::vector<int>{1, 3, 5}));
  MyUtils::sortDic(d, true);
  EXPECT_EQ(d.keys(), (std::vector<int>{5, 3, 1}));
  EXPECT_EQ(other.keys(), (std::vector<int>{5, 1, 3}));

  // A sorted dictionary starts with no freed slots: the next key goes last.
  Dictionary<int, int> holes{{2, 0}, {1, 0}, {3, 0}};
  holes.erase(2);
  MyUtils::sortDic(holes);
  // Erasing 2 freed the first slot. Without the sort, key 0 would land there and the keys would
  // read 0, 1, 3.
  holes.add(0, 0);
  EXPECT_EQ(holes.keys(), (std::vector<int>{1, 3, 0}));

  std::vector<int> l{3, 1, 2};
  MyUtils::sortList(l, true);
  EXPECT_EQ(l, (std::vector<int>{3, 2, 1}));
}

TEST(RandomPicks, ListsDictionariesAndShuffle) {
  engine::LogCapture log;
  // An empty list gives the zero value of its element type, 0 or a null pointer, and logs a line.
  EXPECT_EQ(MyUtils::getRandomObjectInList(std::vector<int>{}), 0);
  EXPECT_EQ(MyUtils::getRandomObjectInList(std::vector<std::shared_ptr<int>>{}), nullptr);
  EXPECT_TRUE(log.contains("list is null!"));

  engine::Random::seed(5);
  // Shuffling draws from a generator of its own, so it needs its own seed.
  engine::Random::seedShuffle(5);
  // The values act as weights, so a key with weight 0 must not come up in any of the 500 draws.
  Dictionary<std::string, int> weights{{"never", 0}, {"often", 9}, {"rare", 1}};
  for (int i = 0; i < 500; ++i) {
    std::string k = MyUtils::getRandomKeyInDic(weights);
    EXPECT_TRUE(k == "often" || k == "rare");
    int v = MyUtils::getRandomObjectInList(std::vector<int>{4, 5, 6});
    EXPECT_TRUE(v >= 4 && v <= 6);
  }
  EXPECT_EQ(MyUtils::getRandomKeyInDic(static_cast<const Dictionary<std::string, int>*>(nullptr)), "");

  std::vector<int> list(20);
  for (int i = 0; i < 20; ++i) list[static_cast<size_t>(i)] = i;
  std::vector<int> shuffled = list;
  MyUtils::shuffle(shuffled);
  // A shuffle may by chance return the same order; the fixed seed keeps this check from failing
  // now and then.
  EXPECT_NE(shuffled, list);
  // Sorting back shows that no element was lost or doubled.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, list);

  // Short lists draw nothing: the shuffle generator's next value is unchanged.
  engine::Random::seedShuffle(11);
  std::vector<int> one{1};
  MyUtils::shuffle(one);
  // Had the one-element shuffle drawn a number, this would be the second value after the seed and
  // differ from the first one taken below.
  auto next = engine::Random::shuffleEngine()();
  engine::Random::seedShuffle(11);
  EXPECT_EQ(engine::Random::shuffleEngine()(), next);
}

TEST(RemoveArrayElement, InRangeMovesDownOutOfRangeChangesNothing) {
  struct Case {
    int index;
    std::vector<int> expected;
    bool warned;
  };
  // Index 3 is the first one past the end of the three elements, and -1 the first below the start.
  const Case cases[] = {
      {0, {2, 3}, false},   {1, {1, 3}, false},    {2, {1, 2}, false},
      {3, {1, 2, 3}, true}, {-1, {1, 2, 3}, true}, {99, {1, 2, 3}, true},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    std::vector<int> arr{1, 2, 3};
    MyUtils::removeArrayElementAt(arr, c.index);
    EXPECT_EQ(arr, c.expected) << c.index;
    EXPECT_EQ(log.count(engine::LogLevel::Warning) > 0, c.warned) << c.index;
  }
}

TEST(Enumerations, NumbersAndNames) {
  EXPECT_EQ(MyUtils::getEnumFromInt<Kind>(2), Kind::Animal);
  EXPECT_EQ(MyUtils::getEnumFromInt<Kind>(99), Kind::Unknown);
  EXPECT_EQ(static_cast<int>(MyUtils::getEnumFromInt<Odd>(99)), 0);  // value 0 even when undeclared
  // Blanks around the number and a leading plus are accepted, but a name is no number and gives
  // value 0.
  EXPECT_EQ(MyUtils::getEnumFromIntString<Kind>(" +1 "), Kind::Mineral);
  EXPECT_EQ(MyUtils::getEnumFromIntString<Kind>("Mineral"), Kind::Unknown);
  // Names match with blanks trimmed and case ignored; an unknown one gives value 0.
  EXPECT_EQ(MyUtils::getEnumFromString<Kind>("  mineral "), Kind::Mineral);
  EXPECT_EQ(MyUtils::getEnumFromString<Kind>("ANIMAL"), Kind::Animal);
  EXPECT_EQ(MyUtils::getEnumFromString<Kind>("Tree"), Kind::Unknown);
  EXPECT_EQ(MyUtils::enum2Int(Const::TutorialCategory::ALL_COMPLETED), 9999);

  // Searches run in ascending order of the numbers, whatever the declaration order.
  EXPECT_EQ(enums::name(Odd::A), "A");
  // 2 sorts before 5 although B is declared first. A and AlsoA share the 2, and the name given is
  // that of the one listed earlier.
  EXPECT_EQ(enums::kEntries<Odd>[0].value, Odd::A);
  // A number without a name is written as its digits.
  EXPECT_EQ(enums::toString(static_cast<Kind>(42)), "42");
  EXPECT_EQ(enums::toString(Const::RespNumber::Error), "Error");
}

TEST(CollectionTexts, DictionariesAndLists) {
  EXPECT_EQ(MyUtils::buildDicString(IntDic{{1, 2}, {3, 4}}), "{1=2, 3=4}");
  EXPECT_EQ(MyUtils::buildDicString(IntDic{}), "{}");
  EXPECT_EQ(MyUtils::buildDicString(static_cast<const IntDic*>(nullptr)), "{}");
  Dictionary<int, std::shared_ptr<std::string>> nulls;
  // A null pointer as a value prints as nothing after the equals sign.
  nulls.add(1, nullptr);
  EXPECT_EQ(MyUtils::buildDicString(nulls), "{1=}");
  EXPECT_EQ(
      MyUtils::buildListString(std::vector<Const::Direction>{Const::Direction::Up, Const::Direction::Left}),
      "[Up, Left]");
  engine::LogCapture log;
  EXPECT_EQ(MyUtils::list2Str(static_cast<const std::vector<int>*>(nullptr)), "[]");
  EXPECT_TRUE(log.contains("the list object is null!"));
  EXPECT_EQ(MyUtils::buildListString(std::vector<Cell>{{3, 11}}), "[(3, 11)]");
}

TEST(Constants, ValuesOthersDependOn) {
  EXPECT_EQ(CommonConst::DEFAULT_RESOLUTION_NORMAL, (engine::Vec2{768.0f, 1024.0f}));
  EXPECT_EQ(CommonConst::DEFAULT_RESOLUTION_WIDE, (engine::Vec2{640.0f, 1136.0f}));
  EXPECT_EQ(CommonConst::DEFAULT_RESOLUTION_WIDE2, (engine::Vec2{640.0f, 1280.0f}));
  EXPECT_EQ(CommonConst::DEFAULT_RESOLUTION_WIDE3, (engine::Vec2{640.0f, 1385.0f}));
  EXPECT_EQ(Const::PRIVATE_KEY.size(), 23u);
  EXPECT_EQ(AES::saltBytes().size(), 13u);
  // In CBC mode the vector is one AES block long, which is 16 bytes.
  EXPECT_EQ(AES::initVectorBytes().size(), 16u);
  EXPECT_EQ(Const::SERVER_SITE_URL, std::string(wm::build::kServerUrl) + "/game");
  EXPECT_EQ(MyUtils::getEnumFromString<Const::Terrain>("dry_forest"), Const::Terrain::Dry_Forest);
}

TEST(Constants, PaletteChannelsAreBytesOver255) {
  EXPECT_EQ(MyColor::transparent.a, 0.0f);
  const engine::Color opaque[] = {MyColor::white,           MyColor::red,      MyColor::textColor,
                                  MyColor::parameterColor5, MyColor::darkBlue, MyColor::black};
  for (const auto& c : opaque) EXPECT_EQ(c.a, 1.0f);
  EXPECT_EQ(MyColor::red.toBytes(), (engine::Color32{0xFF, 0x40, 0x40, 0xFF}));
  EXPECT_EQ(MyColor::parameterColor5.toBytes(), (engine::Color32{0xCA, 0xBC, 0x7C, 0xFF}));
  EXPECT_EQ(MyColor::darkBlue.toBytes(), (engine::Color32{0x0C, 0x3B, 0x5E, 0xFF}));
  // 0x40 is 64. The comparison is exact, so the channel has to equal this very division and not a
  // rounded decimal such as 0.25.
  EXPECT_EQ(MyColor::red.g, 64.0f / 255.0f);
}

}  // namespace
