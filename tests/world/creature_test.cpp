// Creatures: levels and experience, attributes and damage, random weights, costs and the two saved
// forms with their copies.
#include "world/creature.h"

#include <gtest/gtest.h>

#include <vector>

#include "world_test_support.h"

namespace {

class CreatureTest : public WorldTest {
 protected:
  // The check is EXPECT, not ASSERT, because ASSERT returns without a value and would not compile
  // in a function that returns a node. A text that is not JSON is therefore reported here,
  // separately from a record that Creature itself turns down.
  JSONNode parse(const char* json) {
    JSONNode n;
    EXPECT_TRUE(JSONNode::parse(json, n)) << json;
    return n;
  }
};

// The cases use plain TEST, so no fixture sets up a world first. A figure of -1 means that column
// is not checked for the level. The requirements fit 100 * L * (L - 1) / 3, rounded: level 2 gives
// 66.67, so 67, and level 5 gives 666.67, so 667. The dead figures fit 100 + 9.1 * L cut to a
// whole number: 109.1 gives 109 at level 1.
TEST(CreatureRulesTest, ExperienceCurves) {
  struct Case {
    int level, req, dead;
  } cases[] = {{1, 0, 109},  {2, 67, -1},     {3, 200, -1},  {4, 400, -1},
               {5, 667, -1}, {10, 3000, 191}, {50, -1, 555}, {100, 330000, 1010}};
  for (const Case& c : cases) {
    if (c.req >= 0) {
      EXPECT_EQ(Creature::calculateReqExp(c.level), c.req) << "level " << c.level;
    }
    if (c.dead >= 0) {
      EXPECT_EQ(Creature::getDeadExp(c.level), c.dead) << "level " << c.level;
    }
  }
}

// Each level above 3 takes off a tenth: level 5 is two above, so 100 * 0.8 = 80. Level 12 would
// leave exactly 10 on paper; the expected 9 pins the float result being cut down, not rounded.
// From ten levels up nothing is gained, and the result never goes negative.
TEST(CreatureRulesTest, GainedExperienceFallsWithTheLevelGap) {
  struct Case {
    int lv, gained;
  } cases[] = {{2, 100}, {3, 100}, {5, 80}, {12, 9}, {13, 0}, {40, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(Creature::calculateGainedExp(100, c.lv, 3, 0.1f), c.gained) << "level " << c.lv;
  }
}

TEST(CreatureRulesTest, DamageIsAttackLessHalfDefenceButAtLeastOne) {
  // Halves are cut after the subtraction: 10 - 2.5 = 7.5 gives 7, whereas halving 5 in integers
  // first would give 8. The last four cases would come to 1 or less and land on the floor of 1.
  struct Case {
    int att, def, damage;
  } cases[] = {{10, 4, 8}, {10, 5, 7}, {10, 20, 1}, {10, 40, 1}, {1, 0, 1}, {0, 0, 1}, {0, 7, 1}};
  for (const Case& c : cases) {
    Creature a, t;
    a.att = c.att;
    t.def = c.def;
    EXPECT_EQ(Creature::calculateDamage(a, t), c.damage) << c.att << " vs " << c.def;
  }
}

TEST(CreatureRulesTest, WeightArrays) {
  // Plain weights fall by one from 25. The second argument is shared out over the top third of the
  // types, with the remainder going to the first of them: for 12 types the last four are 17, 16,
  // 15, 14, and 5 points add 2, 1, 1, 1.
  EXPECT_EQ(Creature::getTypeWeightArray(12, 5),
            (std::vector<int>{25, 24, 23, 22, 21, 20, 19, 18, 19, 17, 16, 15}));
  EXPECT_EQ(Creature::getTypeWeightArray(3, 2), (std::vector<int>{25, 24, 25}));
  EXPECT_EQ(Creature::getTypeWeightArray(5, 0), (std::vector<int>{25, 24, 23, 22, 21}));
  // Below three types there is no top third to raise: the plain weights, not a division by zero.
  engine::LogCapture log;
  EXPECT_EQ(Creature::getTypeWeightArray(2, 3), (std::vector<int>{25, 24}));
  // Counted before the next call, so the single warning belongs to the two-type case alone.
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(Creature::getTypeWeightArray(1, 1), (std::vector<int>{25}));
  // The bonus is spread the same way over the last three rarities: 4 points add 2, 1, 1 to 75, 15,
  // 3.
  EXPECT_EQ(Creature::getRarityWeightArray(4), (std::vector<int>{532, 375, 77, 16, 4}));
  EXPECT_EQ(Creature::getRarityWeightArray(0), (std::vector<int>{532, 375, 75, 15, 3}));
}

TEST(CreatureRulesTest, RandomTypesStayWithinTheCap) {
  // A fixed seed makes the 200 draws per cap the same on each run.
  engine::Random::seed(7);
  for (int maxType : {1, 2, 5, 12}) {
    for (int i = 0; i < 200; ++i) {
      const int t = Creature::getRandomTypeByWeight(maxType, 4);
      ASSERT_GE(t, 1);
      ASSERT_LE(t, maxType);
    }
  }
  const int human = Creature::getRandomHumanKey(2);
  EXPECT_TRUE(human == 9001 || human == 9002) << human;
}

TEST(CreatureRulesTest, CostsAndTexts) {
  EXPECT_EQ(Creature::getHireCost(12, Creature::Rarity::Legendary), 117);
  EXPECT_EQ(Creature::getHireCost(1, Creature::Rarity::Normal), 3);
  EXPECT_EQ(Creature::getHireCost(4, Creature::Rarity::Rare), 21);
  EXPECT_EQ(Creature::getTypeDisplayStr(1), "FF");
  EXPECT_EQ(Creature::getTypeDisplayStr(12), "SS");
  EXPECT_EQ(Creature::getTypeDisplayStr(13), "");
  EXPECT_EQ(Creature::getSpriteName(101), "undead_101");
  EXPECT_EQ(Creature::getSpriteName(9001), "human_9001");
  EXPECT_EQ(Creature::getColorByRarity(Creature::Rarity::Epic), "CF46BD");
  // Keys here are kind * 100 + type, so 812 is type 12 of kind 8, and 8 * 12 makes the 96.
  EXPECT_EQ(Creature::getAllKeys().size(), 96u);
  EXPECT_EQ(Creature::getAllKeys().back(), 812);
}

TEST_F(CreatureTest, AttributesRoundHalfToEvenByLevel) {
  setRow(gm->creatureBasicDatas, "101", R"({"attr": [3, 5, 4]})");
  auto cr = Creature::getInstance(101, Creature::Rarity::Normal);
  ASSERT_NE(cr, nullptr);
  EXPECT_EQ(cr->con, 3);
  EXPECT_EQ(cr->maxHp, 30);
  // Level 2 multiplies the points by 1.5. Both 4.5 and 7.5 are needed to pin the rounding: half up
  // would turn 4.5 into 5, and cutting would turn 7.5 into 7. Hit points are ten times con.
  cr->assignLevel(2);
  EXPECT_EQ(cr->con, 4);  // 4.5 to even
  EXPECT_EQ(cr->att, 8);  // 7.5 to even
  EXPECT_EQ(cr->def, 6);
  EXPECT_EQ(cr->hp, 40);
  EXPECT_EQ(cr->exp, 67);
  EXPECT_EQ(cr->getMaintainCost(), 10);
}

TEST_F(CreatureTest, ExperienceCapsAndOneLevelPerAttempt) {
  auto cr = Creature::getInstance(101, Creature::Rarity::Normal);
  cr->exp = 999999999;
  EXPECT_EQ(cr->increaseExp(1), 0);
  // Only 10 points fit under the cap, yet the call reports the full 100; at the cap itself it
  // reports 0.
  cr->exp = 999999989;
  EXPECT_EQ(cr->increaseExp(100), 100);
  EXPECT_EQ(cr->exp, 999999999);

  auto c2 = Creature::getInstance(101, Creature::Rarity::Normal);
  // 400 is exactly the requirement of level 4, so three attempts succeed and the fourth stops
  // short of 667. Passing true levels up regardless and lifts the experience to that 667.
  c2->increaseExp(400);
  EXPECT_TRUE(c2->attemptLevelUp(false));
  EXPECT_EQ(c2->level, 2);
  EXPECT_TRUE(c2->attemptLevelUp(false));
  EXPECT_TRUE(c2->attemptLevelUp(false));
  EXPECT_FALSE(c2->attemptLevelUp(false));
  EXPECT_EQ(c2->level, 4);
  EXPECT_TRUE(c2->attemptLevelUp(true));
  EXPECT_EQ(c2->exp, Creature::calculateReqExp(5));
}

TEST_F(CreatureTest, MakingCreatures) {
  EXPECT_EQ(Creature::getInstance(Creature::Kind::Unknown, 5, Creature::Rarity::Normal, false), nullptr);
  EXPECT_EQ(Creature::getInstance(Creature::Kind::Undead, 0, Creature::Rarity::Normal, false), nullptr);
  auto human = Creature::getInstance(9012, Creature::Rarity::Normal);
  ASSERT_NE(human, nullptr);
  EXPECT_TRUE(human->isHuman());
  EXPECT_EQ(human->type, 12);
  EXPECT_EQ(human->skill, nullptr);
  EXPECT_FALSE(human->guid().empty());

  // The row must be in place before either creature is made. Its sum, 5 + 9 + 4 = 18, is the total
  // expected of the tavern creature below.
  setRow(gm->creatureBasicDatas, "205", R"({"attr": [5, 9, 4]})");
  auto rare = Creature::getInstance(205, Creature::Rarity::Rare);
  ASSERT_NE(rare->skill, nullptr);
  EXPECT_EQ(rare->skill->level, 2);
  EXPECT_EQ(rare->pCon, 7);  // two rarity steps above Normal
  auto tavern = Creature::getInstance(Creature::Kind::Jungle, 5, Creature::Rarity::Normal, true);
  EXPECT_EQ(tavern->getTotalGrowAttrPoints(), 18);  // randomising keeps the total
}

TEST_F(CreatureTest, FullFormKeepsIdentity) {
  setRow(gm->creatureBasicDatas, "101", R"({"attr": [4, 3, 3]})");
  auto normal = Creature::getInstance(101, Creature::Rarity::Normal);
  // Differs from the table's 4, so reading 6 back proves the saved value was used.
  normal->pCon = 6;
  normal->assignLevel(7);
  auto back = Creature::getInstanceFromJSON(normal->toJSON());
  EXPECT_EQ(back->guid(), normal->guid());
  EXPECT_EQ(back->pCon, 6);
  EXPECT_EQ(back->level, 7);
  EXPECT_EQ(back->exp, normal->exp);

  auto rare = Creature::getInstance(101, Creature::Rarity::Rare);
  auto rareBack = Creature::getInstanceFromJSON(rare->toJSON());
  // 4 from the table plus two rarity steps; 8 here would mean loading had added the steps again.
  EXPECT_EQ(rareBack->pCon, 6);
  ASSERT_NE(rareBack->skill, nullptr);
  EXPECT_EQ(rareBack->skill->type, rare->skill->type);
  EXPECT_EQ(rareBack->skill->level, rare->skill->level);

  // A copy carries nothing of the fight state.
  normal->bDeadForever = true;
  normal->hp = 1;
  auto copy = normal->copy();
  EXPECT_FALSE(copy->bDeadForever);
  EXPECT_EQ(copy->hp, copy->maxHp);
  EXPECT_EQ(copy->guid(), normal->guid());
}

TEST_F(CreatureTest, BrokenFullFormsFailWithoutInit) {
  // In turn: no guid, a level given as text, no loseCount.
  const char* broken[] = {
      R"({"kind":1,"type":1,"rarity":1,"exp":0,"level":1,"pCon":1,"pAtt":1,"pDef":1,"killCount":0,"loseCount":0})",
      R"({"guid":"g","kind":1,"type":1,"rarity":1,"exp":0,"level":"1","pCon":1,"pAtt":1,"pDef":1,"killCount":0,"loseCount":0})",
      R"({"guid":"g","kind":1,"type":1,"rarity":1,"exp":0,"level":3,"pCon":1,"pAtt":1,"pDef":1,"killCount":0})",
  };
  for (const char* json : broken) {
    Creature cr;
    EXPECT_FALSE(cr.parseJSON(parse(json))) << json;
    EXPECT_EQ(cr.maxHp, 0) << "init must not run: " << json;
  }
}

TEST_F(CreatureTest, ShortFormTakesTheLevelsRequirement) {
  auto cr = Creature::getInstance(9003, Creature::Rarity::Normal);
  cr->assignLevel(5);
  cr->bDeadForever = true;
  // The short form carries neither experience nor guid, so the experience must be worked out from
  // the level on reading.
  const JSONNode simple = cr->toSimpleJSON();
  EXPECT_EQ(simple.dump(), "{\"k\":9003,\"l\":5,\"pc\":" + std::to_string(cr->pCon) +
                               ",\"pa\":" + std::to_string(cr->pAtt) + ",\"pd\":" + std::to_string(cr->pDef) +
                               ",\"die\":true,\"kp\":true}");
  auto back = Creature::getInstanceFromSimpleJSON(simple);
  EXPECT_EQ(back->key(), 9003);
  EXPECT_EQ(back->level, 5);
  EXPECT_EQ(back->exp, Creature::calculateReqExp(5));
  EXPECT_TRUE(back->bDeadForever);
  EXPECT_EQ(back->maxHp, cr->maxHp);
}

// A creature keeps the points it was made with through both saved forms; a record written before
// the points were kept ("bKeepGrowPts", "kp") takes the table's again.
TEST_F(CreatureTest, BothFormsKeepTheGrowPointsAndOlderRecordsTakeTheTables) {
  setRow(gm->creatureBasicDatas, "101", R"({"attr": [4, 3, 3]})");
  auto spread = Creature::getInstance(101, Creature::Rarity::Normal);
  // The sum stays 10 like the table's 4, 3, 3, but each value differs, so a mix-up of the two
  // sources shows in each.
  spread->pCon = 5;
  spread->pAtt = 1;
  spread->pDef = 4;
  spread->assignLevel(6);
  JSONNode full = spread->toJSON(), simple = spread->toSimpleJSON();
  auto points = [](const Creature& c) { return std::vector<int>{c.pCon, c.pAtt, c.pDef, c.maxHp}; };
  EXPECT_EQ(points(*Creature::getInstanceFromJSON(full)), points(*spread));
  EXPECT_EQ(points(*Creature::getInstanceFromSimpleJSON(simple)), points(*spread));
  EXPECT_EQ(points(*spread->copy()), points(*spread)) << "a fight's copy fights as the guard";
  // Only the marker goes; the saved 5, 1, 4 remain in the record and must be ignored without it.
  full.remove("bKeepGrowPts");
  simple.remove("kp");
  for (const auto& old : {Creature::getInstanceFromJSON(full), Creature::getInstanceFromSimpleJSON(simple)}) {
    EXPECT_EQ(old->pCon, 4);
    EXPECT_EQ(old->pAtt, 3);
    EXPECT_EQ(old->pDef, 3);
  }
}

}  // namespace
