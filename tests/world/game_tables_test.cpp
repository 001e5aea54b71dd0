// The model built from tables made by hand: what it reads is the tables it is handed, with no game
// manager behind them.
#include "world/game_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/random.h"
#include "engine/testing/harness.h"
#include "world/achievement.h"
#include "world/building.h"
#include "world/coupon.h"
#include "world/creature.h"
#include "world/game_manager.h"
#include "world/skill.h"

namespace {

class HandMadeTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::seed(2024);
    setRow(tables.creatureBasicDatas, "101", R"({"attr": [5, 1, 4]})");
    for (Skill::Type t : Skill::getAllTypes())
      setRow(tables.skillBasicDatas, std::string(enums::name(t)), R"({"effect": 40, "is_percent": true})");
    setRow(tables.buildingBasicDatas, "Market", R"({"style": 2, "value": 7, "range": 4, "cost": 900})");
    setRow(tables.couponBasicDatas, "Exp_More",
           R"({"color": "ff0000", "target": "carriage", "effect": 50, "duration": 600})");
    setRow(tables.achievementBasicDatas, "CRAFT_ITEM_COUNT", R"({"goal": [3, 9, 27], "reward": [1, 2, 3]})");
  }

  static void setRow(JSONNode& table, const std::string& name, const std::string& json) {
    JSONNode row;
    ASSERT_TRUE(JSONNode::parse(json, row)) << json;
    table.set(name, row);
  }

  engine::testing::Harness harness;
  GameTables tables;
};

TEST_F(HandMadeTablesTest, TheModelReadsTheTablesItIsHanded) {
  auto cr = Creature::getInstance(101, Creature::Rarity::Rare, tables);
  ASSERT_NE(cr, nullptr);
  // A rare creature adds 2 to each of its table points.
  EXPECT_EQ(cr->pCon, 7);
  EXPECT_EQ(cr->pAtt, 3);
  EXPECT_EQ(cr->pDef, 6);
  EXPECT_EQ(cr->maxHp, 70);
  ASSERT_NE(cr->skill, nullptr);
  EXPECT_EQ(cr->skill->effect(), 80);  // level 2 x 40
  EXPECT_TRUE(cr->skill->isPercentage());
  EXPECT_EQ(Skill::getEffect(Skill::Type::Speed, 3, tables), 120);

  auto b = Building::getInstance(Building::Type::Market, 1, 0, tables);
  EXPECT_EQ(b->baseCost, 900);
  EXPECT_EQ(b->range, 4);
  EXPECT_EQ(b->specialVal, 7);
  EXPECT_GE(b->style, 1);
  EXPECT_LE(b->style, 2);
  EXPECT_EQ(Building::getPrototypeCost(Building::Type::Market, tables), 900);

  auto c = Coupon::getInstance(Coupon::Type::Exp_More, tables);
  EXPECT_EQ(c->colorHex, "ff0000");
  EXPECT_EQ(c->target, "carriage");
  EXPECT_EQ(c->effect, 50);
  EXPECT_EQ(c->duration, 600);

  auto a = Achievement::getInstance(Achievement::Type::CRAFT_ITEM_COUNT, tables);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getGoalByLevel(1), 9);

  // Nothing made a game manager behind the model's back: the run has no tables of its own.
  EXPECT_FALSE(currentGameTables().creatureBasicDatas.isObject());
  EXPECT_EQ(Creature::getInstance(101, Creature::Rarity::Rare)->pCon, 0);
}

TEST_F(HandMadeTablesTest, HandedTablesWinOverTheRuns) {
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(&currentGameTables(), &gm->tables);
  setRow(gm->creatureBasicDatas, "101", R"({"attr": [3, 3, 4]})");

  EXPECT_EQ(Creature::getInstance(101, Creature::Rarity::Normal)->maxHp, 30);
  EXPECT_EQ(Creature::getInstance(101, Creature::Rarity::Normal, tables)->maxHp, 50);
  // A skill read back from a record uses the run's tables, which have no skills here.
  auto sk = Skill::getInstance(Skill::Type::Trade, 2, tables);
  EXPECT_EQ(sk->effect(), 80);
  Skill reread;
  reread.parseJSON(sk->toJSON());
  EXPECT_EQ(reread.effect(), 0);
}

}  // namespace
