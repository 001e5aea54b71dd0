// Fights: damage, the round-by-round simulation, experience and enemy groups.
#include <gtest/gtest.h>

#include "world/carriage_event.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/replay_action.h"
#include "world/village.h"
#include "world_test_support.h"

namespace {

// Sets up fights by hand and checks what GameManager makes of them. The fixture's fighter() sets
// level, hit points, attack and defence directly, so a test controls the numbers its result
// depends on. Guards go into the event's monsterList and their opponents into enemyList;
// simulateFight returns the blows as replay actions and leaves the victory flag and the experience
// in the event. Damage, experience and enemy groups are also tested on their own, without a
// simulated fight.
class FightTest : public WorldTest {
 protected:
  static std::shared_ptr<Creature> fighter(const std::string& guid, int level, int hp, int att, int def) {
    auto c = std::make_shared<Creature>();
    c->setGuid(guid);
    c->level = level;
    c->maxHp = c->hp = hp;
    c->att = att;
    c->def = def;
    c->kind = Creature::Kind::Human;
    c->type = 1;
    return c;
  }
};

TEST_F(FightTest, Damage) {
  struct Case {
    int att;
    int def;
    int damage;
  };
  // The expected values fit attack less half the defence, cut to a whole number and never below 1:
  // 7 against 3 is 5.5, so 5, and 100 against 199 is 0.5, so 1.
  const Case cases[] = {
      {100, 0, 100},
      {100, 50, 75},
      {100, 199, 1},
      {100, 200, 1},
      {10, 1000, 1},
      {7, 3, 5},
      {0, 0, 1},   // 0 / 0: a defined result, at least 1
      {0, 10, 1},  // division by zero gives infinity; still 1
      {2000000000, 0, 2000000000},
  };
  for (const Case& c : cases) {
    auto a = fighter("1", 1, 1, c.att, 0);
    auto t = fighter("1001", 1, 1, 0, c.def);
    EXPECT_EQ(Creature::calculateDamage(*a, *t), c.damage) << c.att << " vs " << c.def;
  }
}

TEST_F(FightTest, SidesWithoutFightersDecideAtOnce) {
  // Guards are looked at as the losing side when absent: an empty monsterList is a defeat with no
  // blows and no experience, while an empty enemyList below is a win.
  CarriageEvent noGuards;
  noGuards.enemyList.push_back(fighter("1001", 1, 10, 5, 0));
  EXPECT_TRUE(GameManager::simulateFight(noGuards, false, false).empty());
  EXPECT_FALSE(noGuards.bVictory);
  EXPECT_TRUE(noGuards.expDic.empty());

  CarriageEvent noEnemies;
  noEnemies.monsterList.push_back(fighter("1", 1, 10, 5, 0));
  EXPECT_TRUE(GameManager::simulateFight(noEnemies, false, false).empty());
  EXPECT_TRUE(noEnemies.bVictory);
}

TEST_F(FightTest, UndecidedAfterNinetyNineRoundsCountsAsWon) {
  CarriageEvent ev;
  // Attack 1 against defence 100 falls to the minimum damage of 1, so 99 rounds take 99 of 1000000
  // hit points and neither side can fall. Two blows a round give the 198 actions.
  ev.monsterList.push_back(fighter("1", 1, 1000000, 1, 100));
  ev.enemyList.push_back(fighter("1001", 1, 1000000, 1, 100));
  const auto acts = GameManager::simulateFight(ev, false, false);
  EXPECT_TRUE(ev.bVictory);
  EXPECT_EQ(acts.size(), 2u * 99u);
  for (const auto& a : acts) EXPECT_EQ(a->hurtPts, 1);
}

TEST_F(FightTest, BlowsAndFallenFighters) {
  CarriageEvent ev;
  ev.monsterList.push_back(fighter("1", 1, 100, 50, 0));
  ev.monsterList.push_back(fighter("2", 1, 1, 1, 0));
  ev.enemyList.push_back(fighter("1001", 1, 40, 10, 0));
  const auto acts = GameManager::simulateFight(ev, false, false);
  EXPECT_TRUE(ev.bVictory);
  ASSERT_FALSE(acts.empty());
  EXPECT_EQ(acts[0]->ownerGuid, "1");
  EXPECT_FALSE(acts[0]->bEnemyTurn);
  // The enemy fell to the first blow and never struck.
  for (const auto& a : acts) EXPECT_FALSE(a->bEnemyTurn);
  // Experience is entered for both guards, though one blow of 50 against 40 hit points settled the
  // fight.
  EXPECT_EQ(ev.expDic.size(), 2u);
}

TEST_F(FightTest, ExperienceSharedByLevel) {
  CarriageEvent ev;
  ev.monsterList.push_back(fighter("1", 5, 10, 1, 0));
  ev.monsterList.push_back(fighter("2", 2, 10, 1, 0));
  for (int lv : {2, 3, 4}) ev.enemyList.push_back(fighter("100" + std::to_string(lv), lv, 0, 1, 0));
  // The result is keyed by position in monsterList, not by guid. The default of -1 tells a missing
  // entry from an earned 0, which matters for the empty enemy list below.
  const Dictionary<int, int> exp = GameManager::calculateExp(ev);
  EXPECT_EQ(exp.get(0, -1), 152);
  EXPECT_EQ(exp.get(1, -1), 190);
  ev.enemyList.clear();
  EXPECT_EQ(GameManager::calculateExp(ev).get(0, -1), 0);
}

TEST_F(FightTest, EnemyGroups) {
  GameData::Instance->villages.clear();  // average level 1
  EXPECT_EQ(GameManager::getAvgCreatureLv(), 1);
  // A request for 0 enemies still yields one, so a group is not empty here.
  EXPECT_EQ(GameManager::generateEnemies(0, 0, false).size(), 1u);
  for (int run = 0; run < 20; ++run) {
    const auto group = GameManager::generateEnemies(5, 0, false);
    ASSERT_EQ(group.size(), 5u);
    for (const auto& c : group) {
      EXPECT_EQ(c->level, group.front()->level);
      EXPECT_TRUE(c->level == 1 || c->level == 2) << c->level;
      EXPECT_LE(c->type, 2);
      EXPECT_EQ(c->kind, Creature::Kind::Human);
    }
  }
  for (int i = 0; i < 30; ++i) {
    auto v = std::make_shared<Village>();
    v->level = 2;
    GameData::Instance->villages.push_back(v);
  }
  EXPECT_EQ(GameManager::getAvgCreatureLv(), 31);
}

}  // namespace
