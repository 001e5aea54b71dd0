// Achievement goals and rewards by level, and chests' lookups and saved forms.
#include <gtest/gtest.h>

#include "core/my_utils.h"
#include "world/achievement.h"
#include "world/chest.h"
#include "world_test_support.h"

namespace {

// Checks how achievements climb through goal and reward lists, and what achievements and chests
// keep across a save. The achievement tests run on WorldTest because they read gm's tables and
// GameData's statistics; where a test sets a table row, it does so before asking for the record.
// The chest tests need no world and fill a plain Chest by hand.
class AchievementTest : public WorldTest {};

TEST_F(AchievementTest, GoalsAndRewardsByLevel) {
  setRow(gm->achievementBasicDatas, "CRAFT_ITEM_COUNT",
         R"({"goal": [10, 100, 1000], "reward": [5, 10, 20]})");
  auto a = Achievement::getInstance(Achievement::Type::CRAFT_ITEM_COUNT);
  ASSERT_NE(a, nullptr);
  struct Case {
    int level, goal, reward;
    bool won;
  } cases[] = {
      {-1, 0, 0, false}, {0, 10, 5, false}, {2, 1000, 20, false}, {3, 1000, 0, true}, {7, 1000, 0, true}};
  // The level indexes both lists: level 2 is the last of three entries, and from level 3 on the
  // achievement is won. Level -1 lies before the list and gives zeros without counting as won.
  for (const Case& c : cases) {
    a->level = c.level;
    EXPECT_EQ(a->getGoal(), c.goal) << c.level;
    EXPECT_EQ(a->getReward(), c.reward) << c.level;
    EXPECT_EQ(a->isWon(), c.won) << c.level;
  }
}

TEST_F(AchievementTest, LevelsRiseOnlyWhenTheStatisticReachesAPositiveGoal) {
  setRow(gm->achievementBasicDatas, "CRAFT_ITEM_COUNT", R"({"goal": [10, 0], "reward": [5, 10]})");
  auto a = Achievement::getInstance(Achievement::Type::CRAFT_ITEM_COUNT);
  EXPECT_FALSE(a->levelUp());  // a statistic of 0
  // This record takes its value from the SELL_ITEM_COUNT statistic, despite its own name. Ten
  // exactly meets the first goal, so reaching it is enough.
  GameData::Instance->statisticsDic.set("SELL_ITEM_COUNT", 10);
  EXPECT_EQ(a->value(), 10);
  EXPECT_TRUE(a->levelUp());
  EXPECT_EQ(a->level, 1);
  EXPECT_EQ(a->updatedTime, MyUtils::getNowDate());
  EXPECT_FALSE(a->levelUp());  // a goal of 0 is never reached

  // A record without a table row has no goal at all.
  gm->achievementBasicDatas = JSONNode::object();
  auto none = Achievement::getInstance(Achievement::Type::CRAFT_ITEM_COUNT);
  EXPECT_EQ(none->getGoal(), 0);
  EXPECT_FALSE(none->isReachedGoal());
}

TEST_F(AchievementTest, OnlyTheCraftingRecordIsMade) {
  EXPECT_EQ(Achievement::getInstance(Achievement::Type::ENDING), nullptr);
  EXPECT_EQ(Achievement::getInstance(Achievement::Type::Unknown), nullptr);
}

TEST_F(AchievementTest, SavedFormRoundTripsWithTheZeroDate) {
  auto a = Achievement::getInstance(Achievement::Type::CRAFT_ITEM_COUNT);
  EXPECT_EQ(a->toJSON().dump(), R"({"type":1,"level":0,"updatedTime":"0001-01-01 00:00:00"})");
  a->level = 2;
  a->updatedTime = MyUtils::getNowDate();
  Achievement back;
  ASSERT_TRUE(back.parseJSON(a->toJSON()));
  EXPECT_EQ(back.level, 2);
  EXPECT_EQ(back.updatedTime, a->updatedTime);
  // The saved form holds just type, level and date, so the goals have to come from the table
  // again.
  EXPECT_EQ(back.goalList, a->goalList);
  JSONNode broken;
  // Without updatedTime the record is refused.
  ASSERT_TRUE(JSONNode::parse(R"({"type":1,"level":2})", broken));
  EXPECT_FALSE(Achievement().parseJSON(broken));
}

TEST(ChestTest, AveragePriceNeedsBothCountAndWorth) {
  Chest ch;
  ch.itemDic.set(101, 3);
  ch.itemWorthDic.set(101, 100);
  ch.itemDic.set(203, 5);  // no worth entry
  // The worth is the total for the stack, so 3 pieces worth 100 average 33.33.
  EXPECT_FLOAT_EQ(ch.getItemAvgPrice(101), 100.0f / 3.0f);
  EXPECT_EQ(ch.getItemAvgPrice(203), 0.0f);
  EXPECT_EQ(ch.getItemAvgPrice(999), 0.0f);
  EXPECT_EQ(ch.getItemNumber(999), 0);
}

TEST(ChestTest, SavedFormRoundTripsInOrder) {
  Chest ch;
  ch.type = Chest::Type::Recipe;
  // 203 goes in before 101 so that a sorted dictionary would show up in the saved text.
  ch.itemDic.set(203, 5);
  ch.itemDic.set(101, 2);
  ch.itemWorthDic.set(203, 50);
  ch.couponType = Coupon::Type::Exp_More;
  ch.recipeItemKey = 305;
  const JSONNode saved = ch.toJSON();
  EXPECT_EQ(
      saved.dump(),
      R"({"type":3,"itemDic":{"203":5,"101":2},"itemWorthDic":{"203":50},"couponType":2,"recipeItemKey":305})");
  Chest back;
  ASSERT_TRUE(back.parseJSON(saved));
  EXPECT_EQ(back.toJSON(), saved);

  JSONNode broken;
  // itemWorthDic is an array where an object is needed. Parsing stops there without undoing
  // earlier fields, so a chest whose parse failed is partly filled.
  ASSERT_TRUE(JSONNode::parse(R"({"type":1,"itemDic":{"101":2},"itemWorthDic":[]})", broken));
  Chest partial;
  EXPECT_FALSE(partial.parseJSON(broken));
  EXPECT_EQ(partial.getItemNumber(101), 2);  // read before the failure
}

}  // namespace
