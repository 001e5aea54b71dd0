/*
 * Checks how dictionaries and lists are written to JSON, read back, and reported when the input is
 * bad. The readers take a pointer to a success flag that the caller sets to true. A value of an
 * unsuitable kind is skipped or replaced by a default and leaves the flag alone, while a failed
 * conversion, a null or a failing saved object sets it to false. A reader does not raise the flag
 * again, so one flag can cover several reads in a row. Rec and Holder play the saved classes, and
 * most cases compare the exact dumped text, which also fixes the member order.
 */
#include "core/my_json_object.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/log.h"

namespace {

// Unknown is 0, the value a reader falls back to when a number or a name fits no entry.
enum class Kind { Unknown = 0, Mineral = 1, Animal = 2, Wood = 3 };
// Registers the names used when keys are written or read as text. An entry added to the enum
// belongs in this list too.
WM_ENUM_NAMES_FREE(Kind, Unknown, Mineral, Animal, Wood)

// A small saved object: reading fails when "n" is missing or not an integer.
class Rec : public MyJsonObject {
 public:
  Rec() = default;
  explicit Rec(int n) : n(n) {}
  // Stays at -1 when parsing fails, so a test can recognise an element that was kept unread.
  int n = -1;
  // Set as soon as parseJSON is entered, so it tells a failed parse from one that was not
  // attempted.
  bool touched = false;

  JSONNode toJSON() const override {
    JSONNode o = JSONNode::object();
    o.set("n", n);
    return o;
  }
  // The type is checked before n is assigned, so a failure leaves the old value in place.
  bool parseJSON(const JSONNode& obj) override {
    touched = true;
    if (!obj["n"].isInt()) return false;
    n = obj["n"].asInt();
    return true;
  }
  std::string ToString() const override { return "Rec" + std::to_string(n); }
};
using RecPtr = std::shared_ptr<Rec>;

// A parse error marks the test as failed but does not stop it; the node is returned either way.
JSONNode parsed(std::string_view text) {
  JSONNode n;
  EXPECT_TRUE(JSONNode::parse(text, n)) << text;
  return n;
}

// Overrides nothing, so calls on it reach the base class versions.
class Bare : public MyJsonObject {};

TEST(MyJsonObjectBase, UnoverriddenOperationsLogAndFail) {
  engine::LogCapture log;
  Bare b;
  EXPECT_TRUE(b.toJSON().isNone());
  EXPECT_FALSE(b.parseJSON(JSONNode::object()));
  EXPECT_TRUE(log.contains("the toJSON methold should be overwritten."));
  EXPECT_TRUE(log.contains("the parseJSON methold should be overwritten."));
  // One error for each of the two calls.
  EXPECT_EQ(log.count(engine::LogLevel::Error), 2);
}

TEST(MyJsonObjectBase, GuidIsGeneratedOnceAndReplacedWhenEmpty) {
  Rec r;
  EXPECT_TRUE(r.guid().empty());
  r.generateGUID();
  const std::string first = r.guid();
  // 32 characters are the 16 bytes of the identifier in lower-case hex, without dashes.
  ASSERT_EQ(first.size(), 32u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
  r.generateGUID();
  EXPECT_EQ(r.guid(), first);
  // An empty id counts as none, so the next call makes a new one that differs from the first.
  r.setGuid("");
  r.generateGUID();
  EXPECT_EQ(r.guid().size(), 32u);
  EXPECT_NE(r.guid(), first);
  // An id set from outside is kept whatever its form; length and characters are not checked.
  r.setGuid("1001");
  r.generateGUID();
  EXPECT_EQ(r.guid(), "1001");
}

TEST(DictionaryToJson, MemberNamesAndValuesByType) {
  struct Case {
    const char* what;
    JSONNode written;
    const char* text;
  };
  // A cell key becomes a member name such as (3, 11). The expected text then contains a
  // parenthesis followed by a quote, which would end a plain raw string, hence the j delimiter.
  Dictionary<Cell, RecPtr> cells;
  cells.add({3, 11}, std::make_shared<Rec>(1));
  cells.add({-1, 0}, std::make_shared<Rec>(2));
  // The flag passed to Dic2JsonObject chooses whether enum keys are written as numbers or names;
  // enum values are numbers here in any case. Members keep the order of insertion: 3, 10, -12. A
  // float is widened to double before writing, so 0.1f appears as 0.10000000149011612, and 2.0
  // keeps its fraction so that it still reads as a real.
  const Case cases[] = {
      {"int to int", MyJsonObject::Dic2JsonObject(Dictionary<int, int>{{3, 5}, {10, 2}, {-12, 0}}, true),
       R"({"3":5,"10":2,"-12":0})"},
      {"int to float", MyJsonObject::Dic2JsonObject(Dictionary<int, float>{{1, 2.0f}, {2, 0.1f}}, true),
       R"({"1":2.0,"2":0.10000000149011612})"},
      {"enum keys as numbers",
       MyJsonObject::Dic2JsonObject(Dictionary<Kind, int>{{Kind::Wood, 1}, {Kind::Mineral, 2}}, true),
       R"({"3":1,"1":2})"},
      {"enum keys as names",
       MyJsonObject::Dic2JsonObject(Dictionary<Kind, int>{{Kind::Wood, 1}, {Kind::Mineral, 2}}, false),
       R"({"Wood":1,"Mineral":2})"},
      {"text to bool",
       MyJsonObject::Dic2JsonObject(Dictionary<std::string, bool>{{"b", true}, {"a", false}}, true),
       R"({"b":true,"a":false})"},
      {"cell to saved object", MyJsonObject::Dic2JsonObject(cells, true),
       R"j({"(3, 11)":{"n":1},"(-1, 0)":{"n":2}})j"},
      {"int to enum value", MyJsonObject::Dic2JsonObject(Dictionary<int, Kind>{{7, Kind::Animal}}, true),
       R"({"7":2})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.written.dump(), c.text) << c.what;
}

TEST(DictionaryToJson, NullInputsAndNullEntries) {
  engine::LogCapture log;
  // The typed pointer lets the template deduce the key and value types, which a bare nullptr could
  // not.
  const Dictionary<int, int>* none = nullptr;
  EXPECT_EQ(MyJsonObject::Dic2JsonObject(none, true).dump(), "{}");
  EXPECT_TRUE(log.contains("the dictionary parameter is null!"));

  log.clear();
  Dictionary<int, RecPtr> d;
  d.add(1, std::make_shared<Rec>(5));
  // A null entry is logged and left out, and the entries after it are still written. Lists differ:
  // they write null to keep the positions.
  d.add(2, nullptr);
  d.add(3, std::make_shared<Rec>(6));
  EXPECT_EQ(MyJsonObject::Dic2JsonObject(d, true).dump(), R"({"1":{"n":5},"3":{"n":6}})");
  EXPECT_TRUE(log.contains("get exception: "));
  EXPECT_TRUE(log.contains("typeof(V): "));
}

// Each dictionary goes through real text, dump and then parse, so the number formatting is tested
// along with the conversion.
TEST(DictionaryFromJson, RoundTripsEveryUsedCombination) {
  bool ok = true;
  auto ii = Dictionary<int, int>{{3, 5}, {10, 2}};
  // The extra parentheses keep the macro from splitting its argument at the comma between the
  // template types.
  EXPECT_EQ(
      (MyJsonObject::JsonObject2Dic<int, int>(parsed(MyJsonObject::Dic2JsonObject(ii).dump()), true, &ok)),
      ii);
  // 1e-7f needs an exponent or many digits. The comparison is exact, so the text must carry enough
  // digits to restore each float bit for bit.
  auto fl = Dictionary<int, float>{{1, 2.0f}, {2, 0.1f}, {3, 1e-7f}};
  EXPECT_EQ(
      (MyJsonObject::JsonObject2Dic<int, float>(parsed(MyJsonObject::Dic2JsonObject(fl).dump()), true, &ok)),
      fl);
  auto ek = Dictionary<Kind, int>{{Kind::Wood, 1}, {Kind::Mineral, 2}};
  EXPECT_EQ(
      (MyJsonObject::JsonObject2Dic<Kind, int>(parsed(MyJsonObject::Dic2JsonObject(ek).dump()), true, &ok)),
      ek);
  auto sb = Dictionary<std::string, bool>{{"x", true}, {"y", false}};
  EXPECT_EQ((MyJsonObject::JsonObject2Dic<std::string, bool>(parsed(MyJsonObject::Dic2JsonObject(sb).dump()),
                                                             true, &ok)),
            sb);
  auto ib = Dictionary<int, bool>{{20240101, true}};
  EXPECT_EQ(
      (MyJsonObject::JsonObject2Dic<int, bool>(parsed(MyJsonObject::Dic2JsonObject(ib).dump()), true, &ok)),
      ib);
  // The values are pointers, and the read makes new objects, so the contents are compared one by
  // one and not the dictionaries as a whole.
  Dictionary<Cell, RecPtr> cells;
  cells.add({3, 11}, std::make_shared<Rec>(1));
  auto back = MyJsonObject::JsonObject2Dic<Cell, RecPtr>(parsed(MyJsonObject::Dic2JsonObject(cells).dump()),
                                                         true, &ok);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back.begin()->first, (Cell{3, 11}));
  EXPECT_EQ(back.begin()->second->n, 1);
  // The same flag went through all the reads above, so a failure in an earlier one would still
  // show here.
  EXPECT_TRUE(ok);
}

TEST(DictionaryFromJson, MemberConversions) {
  struct Case {
    const char* what;
    const char* text;
    std::vector<std::pair<int, float>> expected;
    bool warned;
  };
  // None of these inputs counts as a failure. 4294967296 is 2 to the power 32, too large for an
  // int, and becomes 0. In the last two cases both names convert to one key, so the second member
  // is dropped with a warning and the first value stays.
  const Case cases[] = {
      {"an integer reads as a float", R"({"1":2})", {{1, 2.0f}}, false},
      {"a text holding a number", R"({"1":"2.5"})", {{1, 2.5f}}, false},
      {"a boolean reads as 1", R"({"1":true})", {{1, 1.0f}}, false},
      {"a long and an array read as 0", R"({"1":4294967296,"2":[1]})", {{1, 0.0f}, {2, 0.0f}}, false},
      {"an object is skipped", R"({"1":{"a":1},"2":3.5})", {{2, 3.5f}}, false},
      {"names that are no number share key 0", R"({"x":1.5,"y":2.5})", {{0, 1.5f}}, true},
      {"01 and 1 are one key; the first stays", R"({"1":1.5,"01":2.5})", {{1, 1.5f}}, true},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    bool ok = true;
    auto d = MyJsonObject::JsonObject2Dic<int, float>(parsed(c.text), true, &ok);
    // Copied in iteration order, so the comparison also checks the order of the entries.
    std::vector<std::pair<int, float>> got;
    for (const auto& [k, v] : d) got.emplace_back(k, v);
    EXPECT_EQ(got, c.expected) << c.what;
    EXPECT_TRUE(ok) << c.what;
    EXPECT_EQ(log.contains("already have a same key: "), c.warned) << c.what;
  }
}

TEST(DictionaryFromJson, KeyNames) {
  engine::LogCapture log;
  bool ok = true;
  auto byNumber = MyJsonObject::JsonObject2Dic<Kind, int>(parsed(R"({"99":1,"Mineral":2,"2":3})"), true, &ok);
  // 99 is no Kind and "Mineral" is no number: both give the value 0; the second is a repeat.
  EXPECT_EQ(byNumber.keys(), (std::vector<Kind>{Kind::Unknown, Kind::Animal}));
  // The 1 belongs to "99", the first member to reach Unknown; the 2 from "Mineral" was dropped.
  EXPECT_EQ(byNumber.at(Kind::Unknown), 1);
  EXPECT_TRUE(log.contains("already have a same key: Unknown"));

  // With names in place of numbers, surrounding blanks and letter case are ignored.
  auto byName = MyJsonObject::JsonObject2Dic<Kind, int>(parsed(R"({" mineral ":1,"WOOD":2})"), false, &ok);
  EXPECT_EQ(byName.keys(), (std::vector<Kind>{Kind::Mineral, Kind::Wood}));

  // Blanks and a plus sign are accepted around an integer. 2.5 is not one, so its key falls back
  // to 0.
  auto ints = MyJsonObject::JsonObject2Dic<int, int>(parsed(R"({" -12 ":1,"+7":2,"2.5":3})"), true, &ok);
  EXPECT_EQ(ints.keys(), (std::vector<int>{-12, 7, 0}));

  // Both spellings of a cell are read: with or without parentheses, and with or without a blank
  // after the comma.
  auto cells = MyJsonObject::JsonObject2Dic<Cell, RecPtr>(parsed(R"j({"3,11":{"n":1},"(-1, 0)":{"n":2}})j"),
                                                          true, &ok);
  EXPECT_EQ(cells.keys(), (std::vector<Cell>{{3, 11}, {-1, 0}}));
  EXPECT_TRUE(ok);
}

TEST(DictionaryFromJson, UnusableValuesAreSkippedWithDetails) {
  engine::LogCapture log;
  bool ok = true;
  // A real where an int is wanted is skipped, not rounded, and the flag stays true. A text that
  // does not convert is treated more strictly, as the next test shows.
  auto d = MyJsonObject::JsonObject2Dic<int, int>(parsed(R"({"1":2.5,"2":7})"), true, &ok);
  EXPECT_EQ(d, (Dictionary<int, int>{{2, 7}}));
  EXPECT_TRUE(ok);
  EXPECT_TRUE(log.contains("the value is not a correct type, cannot handle it..."));
  EXPECT_TRUE(log.contains(">>> k: 1, key: 1, typeof(k) = int"));
  // The details show the raw member next to the converted value, which is still the default 0.
  EXPECT_TRUE(log.contains(">>> v: 2.5, val: 0, typeof(v) = int"));
}

TEST(DictionaryFromJson, ConversionErrorsFailTheWholeRead) {
  struct Case {
    const char* what;
    // A plain function pointer lets readers with different template types share one table. It
    // returns whether any entry came back.
    bool (*read)(const JSONNode&, bool*);
    const char* text;
  };
  // Where a case has a good member before the bad one, that member must vanish as well:
  // {"1":5,"2":"abc"} gives an empty dictionary, not one holding 5.
  const Case cases[] = {
      {"text that is no int",
       [](const JSONNode& n, bool* ok) {
         return !MyJsonObject::JsonObject2Dic<int, int>(n, true, ok).empty();
       },
       R"({"1":5,"2":"abc"})"},
      {"text that is no bool",
       [](const JSONNode& n, bool* ok) {
         return !MyJsonObject::JsonObject2Dic<int, bool>(n, true, ok).empty();
       },
       R"({"1":true,"2":"yes"})"},
      {"null member",
       [](const JSONNode& n, bool* ok) {
         return !MyJsonObject::JsonObject2Dic<int, int>(n, true, ok).empty();
       },
       R"({"1":5,"2":null})"},
      {"malformed cell name",
       [](const JSONNode& n, bool* ok) {
         return !MyJsonObject::JsonObject2Dic<Cell, RecPtr>(n, true, ok).empty();
       },
       R"j({"(1, 2)":{"n":1},"(3 11)":{"n":2}})j"},
      {"object where a text is wanted",
       [](const JSONNode& n, bool* ok) {
         return !MyJsonObject::JsonObject2Dic<std::string, std::string>(n, true, ok).empty();
       },
       R"({"a":"x","b":{"c":1}})"},
      {"text to int table with a null",
       [](const JSONNode& n, bool* ok) { return !MyJsonObject::JsonObject2Dic(n, ok).empty(); },
       R"({"a":1,"b":null})"},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    bool ok = true;
    EXPECT_FALSE(c.read(parsed(c.text), &ok)) << c.what << ": no partial dictionary";
    EXPECT_FALSE(ok) << c.what;
    // The failure is also logged, so it can be noticed by someone who ignores the flag.
    EXPECT_GE(log.count(engine::LogLevel::Warning), 1) << c.what;
  }
}

TEST(DictionaryFromJson, AFailingSavedObjectFailsTheContainingRead) {
  engine::LogCapture log;
  bool ok = true;
  auto d = MyJsonObject::JsonObject2Dic<int, RecPtr>(parsed(R"({"1":{"n":1},"2":{"n":"bad"}})"), true, &ok);
  EXPECT_FALSE(ok);
  // Unlike a failed conversion, a failing saved object does not empty the dictionary: both entries
  // are present and only the flag reports the problem.
  ASSERT_EQ(d.size(), 2u);
  EXPECT_TRUE(d.at(2)->touched);

  // Set to true by hand, because the next read would leave the earlier false standing.
  ok = true;
  MyJsonObject::JsonObject2Dic<int, RecPtr>(parsed(R"({"1":{"n":1}})"), true, &ok);
  EXPECT_TRUE(ok);
}

TEST(DictionaryFromJson, WrongInputGivesAnEmptyDictionary) {
  for (const char* text : {"null", "[1]", "3"}) {
    engine::LogCapture log;
    bool ok = true;
    EXPECT_TRUE((MyJsonObject::JsonObject2Dic<int, int>(parsed(text), true, &ok)).empty());
    EXPECT_TRUE(MyJsonObject::JsonObject2Dic(parsed(text), &ok).empty());
    EXPECT_TRUE(ok) << "a missing table is not a broken one";
    EXPECT_TRUE(log.contains("the array parameter is null!"));
  }
}

TEST(DictionaryFromJson, TextToIntTable) {
  engine::LogCapture log;
  bool ok = true;
  // The parser handles the repeated "en" before the reader sees it, so it keeps its first position
  // with the last value. "4" and 4294967296 are skipped: this overload takes integers that fit an
  // int and converts no text.
  auto d = MyJsonObject::JsonObject2Dic(parsed(R"({"en":3,"ja":"4","ko":4294967296,"en":5,"zh-TW":1})"), &ok);
  EXPECT_EQ(d.keys(), (std::vector<std::string>{"en", "zh-TW"}));
  EXPECT_EQ(d.at("en"), 5);  // a repeated name in the text replaces the value in place
  EXPECT_TRUE(ok);
  EXPECT_TRUE(log.contains("the value is not a integer, cannot handle it..."));
}

TEST(ListToJson, ElementsByType) {
  engine::LogCapture log;
  std::vector<RecPtr> recs{std::make_shared<Rec>(1), nullptr, std::make_shared<Rec>(3)};
  // The null element is logged and still written, so the elements after it keep their index.
  EXPECT_EQ(MyJsonObject::List2JsonArray(recs).dump(), R"([{"n":1},null,{"n":3}])");
  EXPECT_TRUE(log.contains("jsonobj is null!"));
  EXPECT_EQ(MyJsonObject::List2JsonArray(std::vector<int>{1, -2}).dump(), "[1,-2]");
  EXPECT_EQ(MyJsonObject::List2JsonArray(std::vector<float>{2.0f, 0.5f}).dump(), "[2.0,0.5]");
  // Enum elements are written as their numbers; Wood is 3.
  EXPECT_EQ(MyJsonObject::List2JsonArray(std::vector<Kind>{Kind::Wood}).dump(), "[3]");
  // Saved objects held by value are written the same way as those held by pointer.
  EXPECT_EQ(MyJsonObject::List2JsonArray(std::vector<Rec>{Rec(4)}).dump(), R"([{"n":4}])");
  const std::vector<int>* none = nullptr;
  EXPECT_EQ(MyJsonObject::List2JsonArray(none).dump(), "[]");
  EXPECT_TRUE(log.contains("the list parameter is null!"));
}

TEST(ListFromJson, SavedObjectsAndFailingElements) {
  // Only the middle element fails: its n is a text, which Rec::parseJSON refuses.
  const JSONNode arr = parsed(R"([{"n":1},{"n":"x"},{"n":3}])");
  {
    engine::LogCapture log;
    bool ok = true;
    // With false as the second argument, failed elements stay in the list, so index 1 holds a Rec
    // whose n is still -1.
    auto all = MyJsonObject::JsonArray2List<RecPtr>(arr, false, &ok);
    ASSERT_EQ(all.size(), 3u);  // kept after the warning...
    EXPECT_EQ(all[1]->n, -1);
    EXPECT_FALSE(ok);  // ...but the containing read knows it failed
    // Only the failed element is shown, not the whole array.
    EXPECT_TRUE(log.contains(R"(parse error!!!!!!!!!!!!!!!!!!!!!!!! {"n":"x"})"));
    EXPECT_FALSE(log.contains(arr.dump()));
  }
  {
    engine::LogCapture log;
    bool ok = true;
    // With true, failed elements are removed and later ones move up, so the record with n 3 is now
    // at index 1. The flag reports the failure in both modes.
    auto valid = MyJsonObject::JsonArray2List<Rec>(arr, true, &ok);
    ASSERT_EQ(valid.size(), 2u);
    EXPECT_EQ(valid[1].n, 3);
    EXPECT_FALSE(ok);
  }
  bool ok = true;
  EXPECT_EQ(MyJsonObject::JsonArray2List<RecPtr>(parsed(R"([{"n":1}])"), false, &ok).size(), 1u);
  EXPECT_TRUE(ok);
  // 99 is no Kind and "1" is a text, not a number. Both become Unknown and keep their places.
  auto kinds = MyJsonObject::JsonArray2List<Kind>(parsed(R"([3,99,"1",2])"), false, &ok);
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Wood, Kind::Unknown, Kind::Unknown, Kind::Animal}));
}

TEST(ListFromJson, PlainListsKeepTheirOwnKind) {
  engine::LogCapture log;
  // One element or more of each kind, so every reader has something to take and something to pass
  // over. 4294967296 fits no int and appears in none of the results, not even among the floats.
  const JSONNode mixed = parsed(R"([1,2.5,"3",true,4,4294967296])");
  bool ok = true;
  EXPECT_EQ(MyJsonObject::JsonArray2IntList(mixed, &ok), (std::vector<int>{1, 4}));
  EXPECT_EQ(MyJsonObject::JsonArray2FloatList(mixed, &ok), (std::vector<float>{2.5f}));
  EXPECT_EQ(MyJsonObject::JsonArray2StringList(mixed, &ok), (std::vector<std::string>{"3"}));
  EXPECT_EQ(MyJsonObject::JsonArray2BoolList(mixed, &ok), (std::vector<bool>{true}));
  // Passing over elements of another kind is not a failure.
  EXPECT_TRUE(ok);

  // A null is stricter than a foreign kind: it fails the read and discards the good 1 before it.
  EXPECT_TRUE(MyJsonObject::JsonArray2IntList(parsed("[1,null]"), &ok).empty());
  EXPECT_FALSE(ok);

  ok = true;
  // An object in place of the array is handled like a missing list: empty result, a log message
  // and an untouched flag.
  EXPECT_TRUE(MyJsonObject::JsonArray2IntList(parsed(R"({"a":1})"), &ok).empty());
  EXPECT_TRUE(ok);
  EXPECT_TRUE(log.contains("the array parameter is null or not a array."));
}

// A record holding a list and a dictionary of saved objects, read the way saved classes do.
class Holder : public MyJsonObject {
 public:
  std::vector<RecPtr> list;
  Dictionary<int, RecPtr> dic;
  JSONNode toJSON() const override {
    JSONNode o = JSONNode::object();
    o.set("list", List2JsonArray(list));
    o.set("dic", Dic2JsonObject(dic, true));
    return o;
  }
  // Both reads share one flag and both run even if the first fails. A good dictionary cannot hide
  // a broken list, because the second read does not set the flag back to true.
  bool parseJSON(const JSONNode& obj) override {
    bool ok = true;
    list = JsonArray2List<RecPtr>(obj["list"], false, &ok);
    dic = JsonObject2Dic<int, RecPtr>(obj["dic"], true, &ok);
    return ok;
  }
};

TEST(ListFromJson, ARecordWithABrokenElementReportsFailure) {
  engine::LogCapture log;
  struct Case {
    const char* text;
    bool ok;
  };
  // The failing records break in different places: an element without n, an entry whose n is null,
  // and an entry that is null itself.
  const Case cases[] = {
      {R"({"list":[{"n":1}],"dic":{"1":{"n":2}}})", true},
      {R"({"list":[{"n":1},{}],"dic":{"1":{"n":2}}})", false},
      {R"({"list":[{"n":1}],"dic":{"1":{"n":null}}})", false},
      {R"({"list":[{"n":1}],"dic":{"1":null}})", false},
  };
  for (const auto& c : cases) {
    Holder h;
    EXPECT_EQ(h.parseJSON(parsed(c.text)), c.ok) << c.text;
  }
  Holder h;
  ASSERT_TRUE(h.parseJSON(parsed(R"({"list":[{"n":1}],"dic":{"1":{"n":2}}})")));
  // The text matches the input character for character because toJSON sets list before dic and
  // members keep that order.
  EXPECT_EQ(h.toJSONString(), R"({"list":[{"n":1}],"dic":{"1":{"n":2}}})");
}

TEST(ListFromJson, ManyBrokenElementsAreLoggedOnceAndBounded) {
  // A hundred broken records whose text is long: one line for the first, one count for the rest.
  JSONNode arr = JSONNode::array();
  for (int i = 0; i < 100; ++i) {
    JSONNode rec = JSONNode::object();
    rec.set("n", "x");
    rec.set("pad", std::string(2000, 'p'));
    arr.append(rec);
  }
  engine::LogCapture log;
  bool ok = true;
  EXPECT_EQ(MyJsonObject::JsonArray2List<RecPtr>(arr, true, &ok).size(), 0u);
  EXPECT_FALSE(ok);
  // The whole log is shorter than the text of one record, so even the first failing element is cut
  // short.
  EXPECT_LT(log.text().size(), 2000u);
  EXPECT_TRUE(log.contains("99 more elements of the array could not be read"));
  // The size is that of one full record: 2000 bytes of padding plus 18 for the braces, names,
  // quotes, separators and the x.
  EXPECT_TRUE(log.contains("(2018 bytes)"));
}

TEST(DictionaryFromJson, ARealBeyondTheFloatRangeFailsTheRead) {
  struct Case {
    const char* text;
    bool ok;
  };
  // The largest float is about 3.4028e38, so 3.4e38 still fits. 1e39 and 1e308 are valid doubles
  // but would become infinite as floats, and the same limit holds for a number given as text.
  const Case cases[] = {
      {R"({"1":3.4e38})", true}, {R"({"1":-3.4e38})", true}, {R"({"1":1e39})", false},
      {R"({"1":-1e39})", false}, {R"({"1":"1e39"})", false}, {R"({"1":1e308})", false},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    bool ok = true;
    auto dic = MyJsonObject::JsonObject2Dic<int, float>(parsed(c.text), true, &ok);
    EXPECT_EQ(ok, c.ok) << c.text;
    // The value is examined only after a successful read, since a failed one leaves no entry to
    // look at.
    if (ok) {
      EXPECT_TRUE(std::isfinite(dic.get(1, 0.0f))) << c.text;
    }
  }
  engine::LogCapture log;
  bool ok = true;
  // One element out of range empties the whole list, including the 1.5 that was fine.
  EXPECT_TRUE(MyJsonObject::JsonArray2FloatList(parsed("[1.5,1e39]"), &ok).empty());
  EXPECT_FALSE(ok);
}

TEST(DictionaryToJson, AFloatThatOverflowedIsWrittenAsANumberThatReadsBack) {
  Dictionary<int, float> dic;
  // JSON has no notation for infinity or NaN. The writer replaces the infinities by the largest
  // and lowest float and NaN by 0.
  dic.add(1, std::numeric_limits<float>::infinity());
  dic.add(2, -std::numeric_limits<float>::infinity());
  dic.add(3, std::numeric_limits<float>::quiet_NaN());
  dic.add(4, 2.5f);
  const std::string text = MyJsonObject::Dic2JsonObject(dic, true).dump();
  // A null here would make the later read fail as a whole and lose the good 2.5 as well.
  EXPECT_EQ(text.find("null"), std::string::npos) << text;
  bool ok = true;
  auto back = MyJsonObject::JsonObject2Dic<int, float>(parsed(text), true, &ok);
  ASSERT_TRUE(ok) << text;
  EXPECT_EQ(back.get(1, 0.0f), std::numeric_limits<float>::max());
  EXPECT_EQ(back.get(2, 0.0f), std::numeric_limits<float>::lowest());
  // The fallback is 1 and not 0, so a missing entry could not pass for the NaN that was written as
  // 0.
  EXPECT_EQ(back.get(3, 1.0f), 0.0f);
  EXPECT_EQ(back.get(4, 0.0f), 2.5f);
}

TEST(MyJsonObjectBase, GuidsAreDistinctVersionFourAndSurviveAFork) {
  std::set<std::string> seen;
  for (int i = 0; i < 2000; ++i) {
    const std::string g = MyJsonObject::newGUID();
    ASSERT_EQ(g.size(), 32u);
    // In a version 4 identifier the digit at index 12 is the version, and the one at index 16
    // carries the variant bits 10, which leaves 8, 9, a or b.
    EXPECT_EQ(g[12], '4');
    EXPECT_NE(std::string("89ab").find(g[16]), std::string::npos) << g;
    // insert reports false in second when the value was already in the set, so a repeat fails at
    // once.
    EXPECT_TRUE(seen.insert(g).second) << g;
  }
  // A child must not hand out what the parent hands out next from its buffered bytes.
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // The parent has drawn many ids by now, so the child starts with a copy of whatever random bytes
  // remain.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The child only makes one id, sends it and leaves through _exit, so it neither continues the
    // test run nor runs the exit handlers it copied from the parent.
    const std::string g = MyJsonObject::newGUID();
    (void)!::write(fds[1], g.data(), g.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  char buf[32];
  // Waits for the child's id. The parent has closed its own write end, so a child that dies early
  // gives end of file and a failed assertion, not an endless wait.
  ASSERT_EQ(::read(fds[0], buf, sizeof buf), 32);
  ::close(fds[0]);
  ::waitpid(pid, nullptr, 0);
  // buf has no terminating zero, so the length is given. The right side is the first id the parent
  // makes after the fork, the one that would match if both used the same bytes.
  EXPECT_NE(std::string(buf, 32), MyJsonObject::newGUID());
}

}  // namespace
