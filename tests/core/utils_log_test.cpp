/*
 * Checks the MyUtils log helpers by capturing what they write and comparing the complete text,
 * including headers, colour tags and line ends. Any change to the wording or spacing of a dump
 * therefore fails here. Where a test loops over a table, each round opens its own LogCapture, so
 * the text of one case does not run into the next; elsewhere several calls share a capture, which
 * also fixes their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dictionary.h"
#include "core/json_node.h"
#include "core/my_utils.h"
#include "engine/log.h"

namespace {

// The macro makes the enumerator names known to the dump, which is why the test below expects High
// and Low instead of 2 and 1.
enum class Tier { Low = 1, High = 2 };
WM_ENUM_NAMES_FREE(Tier, Low, High)

const std::string kRed10 = "<color=#FF4040>10</color>";

TEST(UtilsLogTest, IntDictionaryIsDumpedByAscendingKeyWithValuesAboveTheCheckInRed) {
  Dictionary<int, int> dic;
  dic.add(3, 10);
  dic.add(1, 2);
  // A value is red only when it is strictly greater than checkNum. -1 switches the colouring off,
  // although both values are above it. The keys are added as 3, 1 but expected as 1, 3.
  struct Case {
    int checkNum;
    std::string expected;
  };
  const Case cases[] = {
      {5, "---------------------- log dictionary[2] -------------------------\n1 = 2\n3 = " + kRed10 + "\n"},
      {-1, "---------------------- log dictionary[2] -------------------------\n1 = 2\n3 = 10\n"},
      // Equal to the check is not above it.
      {10, "---------------------- log dictionary[2] -------------------------\n1 = 2\n3 = 10\n"},
      {0,
       "---------------------- log dictionary[2] -------------------------\n1 = <color=#FF4040>2</color>\n3 "
       "= " +
           kRed10 + "\n"},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    MyUtils::logDictionary(dic, c.checkNum);
    EXPECT_EQ(log.text(), c.expected) << "checkNum " << c.checkNum;
  }
  // The caller's order is untouched.
  EXPECT_EQ(dic.keys(), (std::vector<int>{3, 1}));
}

TEST(UtilsLogTest, OtherDictionariesKeepTheirOwnOrderAndColourOnlyInts) {
  // High is added before Low and key 2 before 1, so sorted output would differ from what is
  // expected. The float 12.5 stays plain although it is above the check of 0.
  Dictionary<Tier, int> byTier;
  byTier.add(Tier::High, 9);
  byTier.add(Tier::Low, 1);
  Dictionary<int, float> floats;
  floats.add(2, 12.5f);
  floats.add(1, 0.25f);
  engine::LogCapture log;
  MyUtils::logDictionary(byTier, 5);
  MyUtils::logDictionary(floats, 0);
  EXPECT_EQ(log.text(),
            "---------------------- log dictionary[2] -------------------------\n"
            "High = <color=#FF4040>9</color>\nLow = 1\n"
            "---------------------- log dictionary[2] -------------------------\n"
            "2 = 12.5\n1 = 0.25\n");
}

TEST(UtilsLogTest, WeightArrayShowsEachChanceWithOneDecimal) {
  // The chance is the weight divided by the sum of all weights: 1 / (1 + 3) is 25.0%. Each line is
  // rounded by itself, as in 33.3 and 66.7 for thirds.
  struct Case {
    std::vector<int> weights;
    std::string expected;
  };
  const Case cases[] = {
      {{1, 3},
       "---------------------- log weight array[2] -------------------------\n"
       "[0] = 1, chance = 25.0%\n[1] = 3, chance = 75.0%\n"},
      {{1, 2},
       "---------------------- log weight array[2] -------------------------\n"
       "[0] = 1, chance = 33.3%\n[1] = 2, chance = 66.7%\n"},
      {{}, "---------------------- log weight array[0] -------------------------\n"},
      // All-zero weights: no division by zero, no NaN in the text.
      {{0, 0},
       "---------------------- log weight array[2] -------------------------\n"
       "[0] = 0, chance = 0.0%\n[1] = 0, chance = 0.0%\n"},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    MyUtils::logWeightArray(c.weights);
    EXPECT_EQ(log.text(), c.expected);
  }
}

TEST(UtilsLogTest, MissingCollectionsWarnInsteadOfAHeader) {
  engine::LogCapture log;
  // nullptr alone has no element type, so the casts say which kind of collection is missing. Each
  // call has to give exactly one warning and no header.
  MyUtils::logWeightArray(static_cast<const std::vector<int>*>(nullptr));
  MyUtils::logArray(static_cast<const std::vector<int>*>(nullptr));
  MyUtils::logList(static_cast<const std::vector<std::string>*>(nullptr));
  MyUtils::logJsonArray(static_cast<const std::vector<JSONNode>*>(nullptr));
  MyUtils::logDictionary(static_cast<const Dictionary<int, int>*>(nullptr));
  EXPECT_EQ(log.text(),
            "the list object is null!\nthe list object is null!\nthe list object is null!\n"
            "the list object is null!\nthe dictionary object is null!\n");
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 5);
}

TEST(UtilsLogTest, ArraysListsAndJsonArrays) {
  engine::LogCapture log;
  // The flag decides whether the [index] prefix is written; lists and JSON arrays are written
  // without one.
  MyUtils::logArray(std::vector<int>{7, 8}, true);
  MyUtils::logArray(std::vector<int>{7}, false);
  MyUtils::logList(std::vector<std::string>{"a", "b"});
  JSONNode obj = JSONNode::object();
  obj.set("k", 1);
  // A floating-point 2.0 keeps its decimal, while the integer 1 in the object has none, so the two
  // kinds stay distinguishable in the log.
  MyUtils::logJsonArray(std::vector<JSONNode>{obj, JSONNode(2.0)});
  EXPECT_EQ(log.text(),
            "---------------------- log array[2] -------------------------\n[0] = 7\n[1] = 8\n"
            "---------------------- log array[1] -------------------------\n7\n"
            "---------------------- log list[2] -------------------------\na\nb\n"
            "---------------------- log json array[2] -------------------------\n{\"k\":1}\n2.0\n");
}

TEST(UtilsLogTest, FormattedAndColouredLines) {
  engine::LogCapture log;
  // Placeholders are filled by number, not by position, and one without a matching argument stays
  // as written.
  MyUtils::logFormat("{1} then {0}, {2} stays", "a", 5);
  MyUtils::logPurple("p");
  MyUtils::logTeal("t");
  MyUtils::TODO();
  MyUtils::testing();
  EXPECT_EQ(log.text(),
            "5 then a, {2} stays\n<color=#C853FF>p</color>\n<color=#75EEF9>t</color>\n"
            "<color=#00FF00>TODO</color>\n---------------------- testing -------------------------\n");
}

TEST(UtilsLogTest, EachColouredCallWritesItsPaletteColour) {
  struct Case {
    // Taking the address fixes the signature: a colour function that gains a parameter, even one
    // with a default, no longer fits this table.
    void (*call)(std::string_view);
    const char* hex;
  };
  const Case cases[] = {
      {MyUtils::logWhite, "FFFFFF"},  {MyUtils::logPurple, "C853FF"}, {MyUtils::logPink, "FFAAAA"},
      {MyUtils::logOrange, "FF8000"}, {MyUtils::logYellow, "FFFF00"}, {MyUtils::logTeal, "75EEF9"},
      {MyUtils::logBlue, "3CA3EC"},   {MyUtils::logGreen, "00FF00"},  {MyUtils::logRed, "FF4040"},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    c.call("x");
    EXPECT_EQ(log.text(), std::string("<color=#") + c.hex + ">x</color>\n");
    EXPECT_EQ(log.count(engine::LogLevel::Info), 1);
  }
}

TEST(UtilsLogTest, MatrixIsWrittenRowByRowAsOneLine) {
  // matrix[x][y]
  std::vector<std::vector<int>> m = {{1, 2}, {3, 4}};
  engine::LogCapture log;
  MyUtils::logMatrix(m);
  EXPECT_EQ(log.text(),
            "\n[0,0] = <color='#1e70a4'>1</color>, [1,0] = <color='#1e70a4'>3</color>, \n"
            "[0,1] = <color='#1e70a4'>2</color>, [1,1] = <color='#1e70a4'>4</color>, \n\n");
  EXPECT_EQ(log.count(engine::LogLevel::Info), 1);
}

}  // namespace
