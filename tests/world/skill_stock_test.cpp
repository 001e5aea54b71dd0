// Skills take their strength from the skills table at the time they are read; stocks keep their cost
// basis through buys and sells.
#include <gtest/gtest.h>

#include "world/skill.h"
#include "world/stock.h"
#include "world_test_support.h"

namespace {

// Checks how skills and stocks compute, save and read back their figures. The skill tests write
// rows into the skills table first and then compare what a skill of a given type and level makes
// of them. The stock tests need no table: they set a price, buy and sell, and follow the number
// held and the total cost.
class SkillTest : public WorldTest {};

// The factor is the effect divided by 1000, percentage or not: level 3 x 25 = 75 gives 0.075.
TEST_F(SkillTest, EffectIsLevelTimesTheTableEffect) {
  setRow(gm->skillBasicDatas, "Speed", R"({"effect": 25, "is_percent": true})");
  setRow(gm->skillBasicDatas, "Armor", R"({"effect": 25, "is_percent": false})");
  struct Case {
    Skill::Type type;
    int level, effect;
    float factor;
    bool percent;
  } cases[] = {
      {Skill::Type::Speed, 3, 75, 0.075f, true},
      {Skill::Type::Armor, 3, 75, 0.075f, false},
      {Skill::Type::Speed, 0, 0, 0.0f, true},
      {Skill::Type::Unknown, 3, 0, 0.0f, false},  // an unknown type loads nothing
  };
  for (const Case& c : cases) {
    auto sk = Skill::getInstance(c.type, c.level);
    EXPECT_EQ(sk->effect(), c.effect) << enums::toString(c.type);
    EXPECT_FLOAT_EQ(sk->effectFactor(), c.factor) << enums::toString(c.type);
    EXPECT_EQ(sk->isPercentage(), c.percent) << enums::toString(c.type);
  }
  EXPECT_EQ(Skill::getEffect(Skill::Type::Speed, 4), 100);
}

TEST_F(SkillTest, ReadBackTakesTheTableOfTheTimeOfReading) {
  auto sk = Skill::getInstance(Skill::Type::Speed, 4);
  const JSONNode saved = sk->toJSON();
  EXPECT_EQ(saved.dump(), R"({"type":2,"level":4})");

  // Replaces the row between saving and reading. The saved form holds type and level only, so the
  // skill read back has 4 x 7 = 28 and not the effect it had when saved.
  setRow(gm->skillBasicDatas, "Speed", R"({"effect": 7})");
  auto back = Skill::getInstanceFromJSON(saved);
  EXPECT_EQ(back->type, Skill::Type::Speed);
  EXPECT_EQ(back->level, 4);
  EXPECT_EQ(back->effect(), 28);
}

TEST_F(SkillTest, ReadingStopsAtTheFirstBrokenMember) {
  struct Case {
    const char* json;
    int level;  // level after the failed read
  } cases[] = {
      {R"({"level": 4})", 0},
      {R"({"type": 2})", 0},
      {R"({"type": "2", "level": 4})", 0},
      {R"({"type": 2, "level": 1.5})", 0},
      {R"([2, 4])", 0},
  };
  // The type is read before the level, so a missing or mistyped type leaves the level at 0
  // although a good level follows.
  for (const Case& c : cases) {
    JSONNode node;
    ASSERT_TRUE(JSONNode::parse(c.json, node));
    Skill sk;
    EXPECT_FALSE(sk.parseJSON(node)) << c.json;
    EXPECT_EQ(sk.level, c.level) << c.json;
  }
  // Members read before the failure keep their values.
  JSONNode node;
  ASSERT_TRUE(JSONNode::parse(R"({"type": 5, "level": "x"})", node));
  Skill sk;
  EXPECT_FALSE(sk.parseJSON(node));
  EXPECT_EQ(sk.type, Skill::Type::Armor);
}

TEST_F(SkillTest, RandomTypesCoverTheSixAndNothingElse) {
  bool seen[7] = {};
  // With 600 even draws, missing one of six types is practically impossible. The range is asserted
  // before the draw is used as an index.
  for (int i = 0; i < 600; ++i) {
    const int t = static_cast<int>(Skill::getRandomType());
    ASSERT_GE(t, 1);
    ASSERT_LE(t, 6);
    seen[t] = true;
  }
  for (int t = 1; t <= 6; ++t) EXPECT_TRUE(seen[t]) << t;
}

TEST(StockTest, HoldingLimitAndCostBasis) {
  Stock s;
  s.price = 100.1f;
  EXPECT_TRUE(s.increaseOwnNumber(10, false));
  EXPECT_EQ(s.totalCost, 1001);
  // Selling 5 of 10 removes half of the cost of 1001. What stays is rounded to 500, so the average
  // is 500 / 5 = 100.
  EXPECT_TRUE(s.decreaseOwnNumber(5, false));
  EXPECT_EQ(s.ownNumber(), 5);
  EXPECT_EQ(s.totalCost, 500);  // 500.5 to even
  EXPECT_FLOAT_EQ(s.getAvgBuyPrice(), 100.0f);
  EXPECT_FALSE(s.decreaseOwnNumber(6, false));
  EXPECT_EQ(s.ownNumber(), 5);

  Stock full;
  full.price = 1.0f;
  EXPECT_TRUE(full.increaseOwnNumber(9999, false));
  EXPECT_EQ(full.getRemainCapacity(), 0);
  // At 9999 the holding is full and a further unit is refused, unless the second argument is true,
  // which passes the limit.
  EXPECT_FALSE(full.increaseOwnNumber(1, false));
  EXPECT_EQ(full.ownNumber(), 9999);
  EXPECT_TRUE(full.increaseOwnNumber(1, true));
  EXPECT_EQ(full.ownNumber(), 10000);

  Stock empty;
  EXPECT_TRUE(empty.decreaseOwnNumber(3, true));  // no division by the empty holding
  EXPECT_EQ(empty.totalCost, 0);
  EXPECT_EQ(empty.getAvgBuyPrice(), 0.0f);
}

TEST(StockTest, SavedFormRoundTrips) {
  Stock s;
  s.price = 3.0f;
  s.increaseOwnNumber(7, false);
  Stock back;
  ASSERT_TRUE(back.parseJSON(s.toJSON()));
  EXPECT_EQ(back.ownNumber(), 7);
  EXPECT_EQ(back.totalCost, 21);
  // The price is not saved. The cost of 21 is 7 units at the 3 paid for each.
  EXPECT_EQ(s.toJSON().dump(), R"({"ownNumber":7,"totalCost":21})");
}

}  // namespace
