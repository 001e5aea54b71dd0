// The texts the windows show of the model records, in English.
#include <gtest/gtest.h>

#include "core/const_colors.h"
#include "core/localization_manager.h"
#include "core/my_utils.h"
#include "world/buff.h"
#include "world/building.h"
#include "world/carriage.h"
#include "world/carriage_event.h"
#include "world/chest.h"
#include "world/creature.h"
#include "world/record_names.h"
#include "world/skill.h"
#include "world/village.h"
#include "world_test_support.h"

namespace {

// Compares the texts of skills, buffs, chests, buildings, carriages and carriage events with exact
// English strings. A test puts basic data into gm where the numbers matter, builds a record and
// reads its text. Where an item or building name is only part of the result, the expected text
// looks it up from the same localization tables, so rewording a name doesn't break the test.
class RecordTextsTest : public WorldTest {};

TEST_F(RecordTextsTest, SkillEffectsAsPercentOrPoints) {
  // The row's effect is per level: 25 at level 3 makes 75, which the two descriptions below show
  // as 7.5% or as 75 pts.
  setRow(gm->skillBasicDatas, "Speed", R"({"effect": 25, "is_percent": true})");
  setRow(gm->skillBasicDatas, "Armor", R"({"effect": 25, "is_percent": false})");
  // Percent effects are counted in tenths of a percent, so 25 reads 2.5%, and 30 reads 3% without
  // a trailing ".0". Other effects print the number as it is.
  struct Case {
    int effect;
    bool percent;
    const char* text;
  } cases[] = {{25, true, "2.5%"}, {30, true, "3%"}, {75, true, "7.5%"}, {75, false, "75 pts"}};
  for (const Case& c : cases) EXPECT_EQ(Skill::getEffectString(c.effect, c.percent), c.text);
  EXPECT_EQ(Skill::getInstance(Skill::Type::Speed, 3)->desc(), "Swift Hooves: carriage speed +7.5%");
  EXPECT_EQ(Skill::getInstance(Skill::Type::Armor, 3)->desc(), "Ironhide: carriage armor +75 pts");
}

TEST_F(RecordTextsTest, BuffNamesAndRemainingTime) {
  auto profit = Buff::getInstance(Buff::Type::Extra_Profit);
  // The factor is a fraction of one: 0.125 must read +12.5%, with the half percent kept.
  profit->targetFactor = 0.125f;
  EXPECT_EQ(profit->name(), "Shrewd Dealing (+12.5% profit)");
  EXPECT_EQ(profit->getRemainTimeString(), "Permanent");
  EXPECT_EQ(profit->desc(), "Shrewd Dealing (+12.5% profit). Time left:Permanent");
  // Here the effect is in whole percent, unlike the skills' tenths, and the duration is in
  // seconds: 14400 / 3600 gives the 4h below. The row is set before the buff is made so that the
  // buff can take its values from it.
  setRow(gm->couponBasicDatas, "Exp_More", R"({"effect": 50, "duration": 14400})");
  auto exp = Buff::getInstance(Buff::Type::Exp_More);
  EXPECT_EQ(exp->name(), "Veteran's Lessons (+50% experience)");
  EXPECT_EQ(exp->getRemainTimeString(), "4h");
  auto popular = Buff::getInstance(Buff::Type::Popular_Item);
  popular->targetItemKey = 101;
  EXPECT_EQ(popular->name(), "In Fashion: " + MyUtils::getString("Item/S_ITEM_NAME_101"));
}

TEST_F(RecordTextsTest, ChestContents) {
  Chest ch;
  ch.itemDic.set(101, 2);
  ch.itemDic.set(203, 5);
  ch.couponType = Coupon::Type::Exp_More;
  const std::string a = MyUtils::getString("Item/S_ITEM_NAME_101");
  const std::string b = MyUtils::getString("Item/S_ITEM_NAME_203");
  // Items come first with their counts, then the coupon, which always counts as one, all joined by
  // ", ". The two cases below pin that no separator is left over when there are no items or
  // nothing at all.
  EXPECT_EQ(ch.desc(), a + " x 2, " + b + " x 5, Veteran's Manual x 1");
  Chest couponOnly;
  couponOnly.couponType = Coupon::Type::Tavern;
  EXPECT_EQ(couponOnly.desc(), "Tavern Voucher x 1");
  EXPECT_EQ(Chest().desc(), "");
}

TEST_F(RecordTextsTest, BuildingNamesAndDescription) {
  EXPECT_EQ(Building::getNameByType(Building::Type::Unknown, 0), "Unknown");
  // A factory is named after what it makes: the item key is mapped to a name, put in upper case
  // and used as the end of the localization key.
  EXPECT_EQ(Building::getNameByType(Building::Type::Factory, 101),
            MyUtils::getString("Name/S_BUILDING_NAME_" +
                               record_names::upper(Building::getMappingNameByItemKey(101))));
  EXPECT_EQ(Building::getNameByKey(999), "Unknown");
  EXPECT_EQ(Building::getNameByKey(3000), MyUtils::getString("Name/S_BUILDING_NAME_MARKET"));
  // The row's 10 workers become room for 12 at level 2, so the 6 set below are half of it, hence
  // the 50% efficiency. The range of 4 is shown as given.
  setRow(gm->buildingBasicDatas, "Market",
         R"({"style": 3, "workers": 10, "value": 100, "range": 4, "cost": 1000})");
  auto market = Building::getInstance(Building::Type::Market, 2, 1);
  market->workers = 6;
  EXPECT_EQ(market->desc(), "Level: 2\nStorage: 60\nWorkers: 6 / 12\nEfficiency: 50%\nRange: 4");
}

TEST_F(RecordTextsTest, CarriageStatisticsAndNames) {
  auto cr = Carriage::getInstance({0, 0}, 1);
  EXPECT_EQ(cr->name, "Carriage #1");
  // The total is earned less bought less maintained: 2500 - 1000 - 500 = 1000, shown in green with
  // a plus sign.
  cr->earnedMoney = 2500;
  cr->buyMoney = 1000;
  cr->maintainMoney = 500;
  // Three fights and one dead guard give 1 / 3, shown with one decimal as 0.3.
  cr->fightWin = 2;
  cr->fightLose = 1;
  cr->guardDeadCount = 1;
  // 3725.9 seconds are 1 h, 2 min and 5.9 s; the text stops at minutes.
  cr->travelTime = 3725.9f;
  Dictionary<std::string, std::string> stats = cr->getStatisticsData();
  ASSERT_EQ(stats.size(), 14u);
  // The dictionary keeps the order in which entries were added, so the first and last keys pin the
  // order of the rows as well as their number.
  EXPECT_EQ(stats.keys().front(), "S_STATISTICS_CARRIAGE_BUY_COUNT");
  EXPECT_EQ(stats.keys().back(), "S_STATISTICS_CARRIAGE_TRIGGER_EVENT_COUNT");
  EXPECT_EQ(stats.at("S_STATISTICS_CARRIAGE_TOTAL_EARN"),
            MyUtils::buildColorfulText("+1000", MyColor::green));
  EXPECT_EQ(stats.at("S_STATISTICS_CARRIAGE_GUARD_DEAD_PER_FIGHT"), "0.3");
  EXPECT_EQ(stats.at("S_STATISTICS_CARRIAGE_TRAVEL_TIME"), "1h 2m");
  // Now 1500 - 1000 - 500 is exactly 0, the edge between gain and loss: it is shown in red and
  // without a sign.
  cr->earnedMoney = 1500;
  EXPECT_EQ(cr->getStatisticsData().at("S_STATISTICS_CARRIAGE_TOTAL_EARN"),
            MyUtils::buildColorfulText("0", MyColor::red));
  EXPECT_EQ(Carriage::getAttrName(Carriage::Attr::Guard), "Guards");
  EXPECT_EQ(cr->getRouterStatusString(), "Stopped");
}

TEST_F(RecordTextsTest, FightStories) {
  auto village = std::make_shared<Village>();
  // The event knows its village only by number, so the village has to be in GameData before the
  // description is asked for.
  village->index = 1;  // Amberford
  GameData::Instance->villages.push_back(village);

  auto ev = CarriageEvent::getInstance(CarriageEvent::Type::Army_Battle);
  ev->villageIdx = 1;
  auto guard = Creature::getInstance(101, Creature::Rarity::Normal);
  // A guard dead for good adds a red sentence to the end of a story that is otherwise a victory.
  guard->bDeadForever = true;
  ev->monsterList.push_back(guard);
  EXPECT_EQ(ev->getDescription(false),
            "The army attacking Amberford was routed! The villagers' happiness rose by 3% and you gained 5 "
            "crystals. " +
                MyUtils::buildColorfulText(guard->name() + " fell for good.", MyColor::red));
  // Read back from a save, the battle names no village.
  auto back = std::make_shared<CarriageEvent>();
  ASSERT_TRUE(back->parseJSON(ev->toJSON()));
  // villageIdx isn't part of the saved form and reads as 0, so the name is empty and the sentence
  // has two spaces in its place.
  EXPECT_EQ(back->villageIdx, 0);
  EXPECT_EQ(back->getDescription(false).rfind("The army attacking  was routed!", 0), 0u);

  auto assault = CarriageEvent::getInstance(CarriageEvent::Type::Assault);
  // Two enemies of the same key and level are told as one group, "2 x name (Lv. 4)", not listed
  // one after the other.
  for (int i = 0; i < 2; ++i) {
    auto en = Creature::getInstance(9002, Creature::Rarity::Normal);
    en->assignLevel(4);
    assault->enemyList.push_back(en);
  }
  assault->bVictory = false;
  assault->lostItemNum = 3;
  const std::string story = assault->getDescription(true);
  // Asked with true, the description opens with a styled heading holding the time of the event;
  // rfind(..., 0) == 0 tests that the story starts with it.
  EXPECT_EQ(story.rfind("<size=18><color=#", 0), 0u) << story;
  EXPECT_NE(story.find("[2026-01-01 00:00:00] "), std::string::npos);
  EXPECT_NE(story.find("2 x " + assault->enemyList[0]->name() + " (Lv. 4)"), std::string::npos) << story;
  EXPECT_NE(story.find("carried off 3 goods"), std::string::npos) << story;
}

}  // namespace
