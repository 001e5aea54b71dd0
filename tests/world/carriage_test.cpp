// Carriages: derived attributes, levels and upgrade points, route, events and buffs, cargo, fights
// on the road and the saved form.
#include "world/carriage.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/my_utils.h"
#include "world/carriage_event.h"
#include "world/chest.h"
#include "world/creature.h"
#include "world/item.h"
#include "world/map_event.h"
#include "world/replay_action.h"
#include "world/temp_data.h"
#include "world/trade_spot.h"
#include "world_test_support.h"

namespace {

// Adds two light goods and two guard skills to the tables of WorldTest, small enough to work out
// the expected numbers by hand. Carriage::init recomputes the derived attributes, so the tests
// call it after changing upgrades or guards and before reading the result.
class CarriageTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // One unit of these goods takes 1 space and 1 weight.
    setRow(gm->itemBasicDatas, "101",
           R"({"kind":"Mineral","price":100,"weight":1,"size":1,"produce_speed":100,"recipe":{}})");
    setRow(gm->itemBasicDatas, "102",
           R"({"kind":"Mineral","price":50,"weight":1,"size":1,"produce_speed":100,"recipe":{}})");
    Item::reloadCatalogue();
    // In these tests each level 1 Capacity guard adds 50 to the base capacity of 1000: one gives
    // 1050, two give 1100 and three give 1150.
    setRow(gm->skillBasicDatas, "Capacity", R"({"effect": 50, "is_percent": true})");
    // Without this skill a level 1 carriage with a level 3 guard would cost 10 + 3 * 5 = 25. The
    // table of derived attributes expects 20 with it, a fifth less.
    setRow(gm->skillBasicDatas, "Maintain", R"({"effect": 200, "is_percent": true})");
    gm->init(false);
  }

  // Unknown leaves the creature with whatever skill getInstance gave it. The key 101 names a
  // creature here and has nothing to do with the good 101.
  std::shared_ptr<Creature> guard(int level, Skill::Type skill = Skill::Type::Unknown) {
    auto cr = Creature::getInstance(101, Creature::Rarity::Normal);
    cr->assignLevel(level);
    if (skill != Skill::Type::Unknown) cr->skill = Skill::getInstance(skill, 1);
    return cr;
  }

  // A fight record as the simulation leaves it: copies numbered by position.
  std::shared_ptr<CarriageEvent> fightOf(const Carriage& cr, bool victory,
                                         std::initializer_list<int> deadForever) {
    // The record holds copies, so marking one dead leaves the carriage's own guard untouched until
    // settleFight carries the result over. Guids start at "1" while deadForever holds positions
    // from 0: {0, 2} marks the copies "1" and "3". The enemy's "1001" stays clear of them.
    auto ev = CarriageEvent::getInstance(CarriageEvent::Type::Assault);
    int i = 0;
    for (const auto& g : cr.monsterList) {
      auto c = g->copy();
      c->setGuid(std::to_string(++i));
      ev->monsterList.push_back(c);
    }
    for (int d : deadForever) ev->monsterList[d]->bDeadForever = true;
    auto enemy = Creature::getInstance(9001, Creature::Rarity::Normal);
    enemy->setGuid("1001");
    ev->enemyList.push_back(enemy);
    ev->bVictory = victory;
    return ev;
  }
};

TEST_F(CarriageTest, NewCarriageAttributes) {
  auto cr = Carriage::getInstance({5, 6}, 1);
  EXPECT_EQ(cr->maxCapacity, 1000);
  EXPECT_EQ(cr->remainCapacity, 1000);
  EXPECT_EQ(cr->maxLoading, 2000);
  EXPECT_EQ(cr->speed, 100);
  EXPECT_EQ(cr->armor, 0);
  EXPECT_EQ(cr->maintainCost, 10);
  EXPECT_EQ(cr->maxMonsters, 2);
  EXPECT_FLOAT_EQ(cr->lostPercent, 0.30f);
  EXPECT_EQ(cr->currAxis, (Cell{5, 6}));
  EXPECT_FALSE(cr->hasDestination());
  EXPECT_FALSE(cr->guid().empty());
  // The dictionary has five entries before any upgrade, as many as the attributes these tests
  // upgrade.
  EXPECT_EQ(cr->upgradedDic.size(), 5u);
}

// The rows show the rates: an upgrade level adds 50 to capacity, 100 to loading, 5 to speed or one
// guard place, and upkeep is 10 per carriage level plus 5 per guard level. The carriage level
// alone leaves capacity at its base, so level 4 with Capacity 2 gives 1000 + 2 * 50 = 1100.
TEST_F(CarriageTest, DerivedAttributesFollowUpgradesSkillsAndGuards) {
  struct Case {
    const char* what;
    int level, spent;
    std::vector<std::pair<Carriage::Attr, int>> upgrades;
    std::vector<std::pair<int, Skill::Type>> guards;  // level, skill
    int capacity, loading, speed, maintain, maxMonsters;
  } cases[] = {
      {"three spent points",
       4,
       3,
       {{Carriage::Attr::Capacity, 2}, {Carriage::Attr::Speed, 1}},
       {},
       1100,
       2000,
       105,
       40,
       2},
      {"maintain skill and guard upkeep", 1, 0, {}, {{3, Skill::Type::Maintain}}, 1000, 2000, 100, 20, 2},
      {"capacity skills add up",
       1,
       0,
       {{Carriage::Attr::Guard, 1}},
       {{1, Skill::Type::Capacity}, {1, Skill::Type::Capacity}},
       1100,
       2000,
       100,
       20,
       3},
      {"loading", 2, 1, {{Carriage::Attr::Loading, 1}}, {}, 1000, 2100, 100, 20, 2},
  };
  for (const Case& c : cases) {
    auto cr = Carriage::getInstance({0, 0}, c.level);
    for (auto [attr, lv] : c.upgrades) cr->incrUpgradedAttr(attr, lv);
    cr->upgradePts -= c.spent;
    // The first init makes the guard limit follow the upgrades before guards come aboard. The
    // second one counts the skills and upkeep of those guards into the attributes.
    cr->init();
    for (auto [lv, skill] : c.guards) ASSERT_TRUE(cr->addMonster(guard(lv, skill))) << c.what;
    cr->init();
    EXPECT_EQ(cr->maxCapacity, c.capacity) << c.what;
    EXPECT_EQ(cr->maxLoading, c.loading) << c.what;
    EXPECT_EQ(cr->speed, c.speed) << c.what;
    EXPECT_EQ(cr->maintainCost, c.maintain) << c.what;
    EXPECT_EQ(cr->maxMonsters, c.maxMonsters) << c.what;
  }
}

TEST_F(CarriageTest, ArmorSetsTheLostShareAndTheGuardsDefence) {
  struct Case {
    int armor;
    float lost;
  } cases[] = {{0, 0.30f}, {73, 0.03f}, {200, 0.03f}};
  // The share falls from 0.30 to a floor of 0.03, already reached at armor 73, so armor 200 saves
  // no more goods.
  for (const Case& c : cases)
    EXPECT_NEAR(Carriage::calculateItemLostPercent(c.armor), c.lost, 1e-4f) << c.armor;
  auto cr = Carriage::getInstance({0, 0}, 1);
  auto g = guard(1);
  // Read before the guard joins, because init adds the armor bonus to guards already aboard. The
  // level 1 carriage gets Armor 7 without owning a point: incrUpgradedAttr does not ask for
  // payment.
  const int plainDef = g->def;
  cr->addMonster(g);
  cr->incrUpgradedAttr(Carriage::Attr::Armor, 7);
  cr->init();
  EXPECT_EQ(g->def, plainDef + 2);  // 7 / 3
  // The guard refers back through a weak pointer, so guard and carriage do not keep each other
  // alive.
  EXPECT_EQ(g->belongCarriage.lock(), cr);
}

// Experience is a running total that gaining a level does not use up. Its cap of 999999999 lies
// between the needs of levels 138 and 139, which makes 138 the highest level a carriage can reach.
TEST_F(CarriageTest, ExperienceCurveAndLevels) {
  const int req[] = {0, 5936, 23024, 55512};
  for (int lv = 1; lv <= 4; ++lv) EXPECT_EQ(Carriage::calculateReqExp(lv), req[lv - 1]) << lv;
  EXPECT_LT(Carriage::calculateReqExp(138), 999999999);
  EXPECT_GT(Carriage::calculateReqExp(139), 999999999);

  struct Assign {
    int asked, level, exp, points;
  } assigns[] = {{0, 1, 0, 0}, {1, 1, 0, 0}, {4, 4, 55512, 3}};
  // An asked level of 0 becomes 1. A carriage made at a higher level starts with exactly the
  // experience that level needs and one point for each level gained, so level 4 has 55512 and 3
  // points.
  for (const Assign& a : assigns) {
    auto cr = Carriage::getInstance({0, 0}, a.asked);
    EXPECT_EQ(cr->level, a.level);
    EXPECT_EQ(cr->exp, a.exp);
    EXPECT_EQ(cr->upgradePts, a.points);
  }

  auto cr = Carriage::getInstance({0, 0}, 1);
  // 23023 is enough for level 2 but one short of level 3, so one level is gained. 23024 meets the
  // next need exactly, and that suffices.
  cr->exp = 23023;
  EXPECT_EQ(cr->attemptBatchLevelUp(), 1);
  cr->exp = 23024;
  EXPECT_EQ(cr->attemptBatchLevelUp(), 1);
  EXPECT_EQ(cr->level, 3);
  EXPECT_EQ(cr->upgradePts, 2);
  EXPECT_EQ(cr->attemptBatchLevelUp(), 0);
  cr->exp = 999999999;
  // One call gains at most 100 levels, here from 3 to 103. A caller that wants the rest has to
  // call again.
  EXPECT_EQ(cr->attemptBatchLevelUp(), 100);
  EXPECT_EQ(cr->attemptBatchLevelUp(), 35);  // the rest, up to the highest reachable level
  EXPECT_EQ(cr->level, 138);
}

TEST_F(CarriageTest, ExperienceCapsAndTrading) {
  auto cr = Carriage::getInstance({0, 0}, 1);
  // Trading gives one point per 200 of money, cut toward zero, so 199 and -50 both give 0.
  EXPECT_EQ(cr->increaseExpByTrading(199), 0);
  EXPECT_EQ(cr->increaseExpByTrading(1000), 5);
  EXPECT_EQ(cr->increaseExpByTrading(-50), 0);
  cr->exp = 999999999;
  EXPECT_EQ(cr->increaseExp(1), 0);
  cr->exp = 999999989;
  // The return value is the 50 asked for, although the stored total grows by only 10 before it
  // meets the cap. A carriage already at the cap gets 0, as checked above.
  EXPECT_EQ(cr->increaseExp(50), 50);
  EXPECT_EQ(cr->exp, 999999999);

  auto trader = Carriage::getInstance({0, 0}, 1);
  trader->gainTradeExp(101, 1000);  // bought
  EXPECT_EQ(trader->exp, 5);
  // The reverse deal takes back 1200 / 200 = 6 points, one more than the purchase gave, and the
  // total may drop below zero.
  trader->gainTradeExp(101, -1200);  // sold back in the same visit
  EXPECT_EQ(trader->exp, -1);
  trader->gainTradeExp(101, 1000);  // bought again: same sign as the first deal
  EXPECT_EQ(trader->exp, 4);

  auto refund = Carriage::getInstance({0, 0}, 1);
  refund->exp = 3;
  // The history is filled in directly, so the first deal made here already runs against it: 3 - 5
  // = -2. Negative experience costs no level.
  refund->tradeHistoryDic.set(102, 1000);
  refund->gainTradeExp(102, -1000);
  EXPECT_EQ(refund->exp, -2);
  EXPECT_EQ(refund->attemptBatchLevelUp(), 0);
  EXPECT_EQ(refund->level, 1);
}

TEST_F(CarriageTest, UpgradePointCostsAndReturn) {
  struct Case {
    Carriage::Attr attr;
    int lv, points;
  } cases[] = {{Carriage::Attr::Guard, 0, 2},
               {Carriage::Attr::Guard, 3, 8},
               {Carriage::Attr::Capacity, 9, 1},
               {Carriage::Attr::Capacity, 10, 2},
               {Carriage::Attr::Armor, 25, 3}};
  // A Guard level costs 2 * (lv + 1) points: 2 from level 0, 8 from level 3. The other rows fit 1
  // + lv / 10 in whole numbers, so the price first rises at level 10.
  for (const Case& c : cases) EXPECT_EQ(Carriage::getNextUpgradeAttrReqPoints(c.attr, c.lv), c.points);

  auto cr = Carriage::getInstance({0, 0}, 13);
  cr->incrUpgradedAttr(Carriage::Attr::Speed, 12);
  // Level 13 brought 12 points. The test sets the rest to 0 itself, and all 12 then count as
  // consumed.
  cr->upgradePts = 0;
  EXPECT_EQ(cr->getConsumedUpgradePts(), 12);
  // A full refund takes three steps: the levels are cleared, the points go back to the 12 that
  // level 13 grants, and init brings the speed back to its base.
  cr->clearUpgradedAttr();
  cr->resetUpgradePts();
  cr->init();
  EXPECT_EQ(cr->upgradePts, 12);
  EXPECT_EQ(cr->getUpradedAttrLevel(), 0);
  EXPECT_EQ(cr->speed, 100);
  cr->decrUpgradePts(50);
  EXPECT_EQ(cr->upgradePts, 0);
}

TEST_F(CarriageTest, RouteStops) {
  auto cr = Carriage::getInstance({0, 0}, 1);
  std::vector<std::shared_ptr<TradeSpot>> spots;
  for (int i = 1; i <= 6; ++i) {
    auto s = std::make_shared<TradeSpot>();
    s->villageIdx = i;
    spots.push_back(s);
    EXPECT_TRUE(cr->addTradeSpot(s));
  }
  // Six stops fill a route, so the seventh is refused.
  EXPECT_FALSE(cr->addTradeSpot(std::make_shared<TradeSpot>()));
  // With true a stop moves one place toward the front, with false toward the back. The first and
  // the last stop therefore cannot move outward, and index 6 names no stop.
  EXPECT_FALSE(cr->shiftTradeSpot(0, true));
  EXPECT_FALSE(cr->shiftTradeSpot(5, false));
  EXPECT_FALSE(cr->shiftTradeSpot(6, true));
  EXPECT_TRUE(cr->shiftTradeSpot(1, true));
  EXPECT_EQ(cr->getTradeSpot(0), spots[1]);
  EXPECT_EQ(cr->getTradeSpot(6), nullptr);

  cr->clearTradeSpots();
  for (int i = 0; i < 3; ++i) cr->addTradeSpot(spots[i]);
  // Index 2 is the last of three stops. A route in Processing wraps from there to 0.
  cr->proceedSpotIndex = 2;
  cr->proceedNextSpot();
  EXPECT_EQ(cr->proceedSpotIndex, 2) << "a stopped route does not move on";
  cr->routerStatus = Carriage::TradeRouterStatus::Processing;
  cr->proceedNextSpot();
  EXPECT_EQ(cr->proceedSpotIndex, 0);
  EXPECT_TRUE(cr->isAutoTrading());
  EXPECT_FALSE(cr->isIdle());
  EXPECT_TRUE(cr->removeTradeSpot(spots[0]));
  EXPECT_FALSE(cr->removeTradeSpot(spots[0]));
}

TEST_F(CarriageTest, EventsKeepTheLastSevenAndBuffsKeepTheFirstObject) {
  auto cr = Carriage::getInstance({0, 0}, 1);
  std::vector<std::shared_ptr<CarriageEvent>> events;
  // Eight events meet room for seven: events[0] falls out and the others keep their order.
  for (int i = 0; i < 8; ++i) {
    events.push_back(CarriageEvent::getInstance(CarriageEvent::Type::Assault));
    cr->addEvent(events.back());
  }
  ASSERT_EQ(cr->getEvents().size(), 7u);
  EXPECT_EQ(cr->getEvents().front(), events[1]);
  EXPECT_EQ(cr->getLastEvent(), events[7]);

  auto held = Buff::getInstance(Buff::Type::Exp_More);
  cr->addBuff(held);
  auto later = Buff::getInstance(Buff::Type::Exp_More);
  later->startTime = MyUtils::adjustDateTime(held->startTime, 60.0f);
  auto earlier = Buff::getInstance(Buff::Type::Exp_More);
  earlier->startTime = MyUtils::adjustDateTime(held->startTime, -600.0f);
  // A second buff of a held type is merged into the first: the held object takes a later start and
  // ignores an earlier one. getBuff returns it even while hasBuff refuses it.
  cr->addBuff(later);
  cr->addBuff(earlier);
  EXPECT_EQ(cr->getBuff(Buff::Type::Exp_More), held);
  EXPECT_EQ(held->startTime, later->startTime);
  EXPECT_FALSE(cr->hasBuff(Buff::Type::Exp_More)) << "a start ahead of the clock reads as a clock set back";
  // The held start lies 60 seconds ahead. Moving the clock on by 120 puts it 60 seconds in the
  // past, and the buff counts.
  engine::Clock::advance(120);
  EXPECT_TRUE(cr->hasBuff(Buff::Type::Exp_More));
  EXPECT_TRUE(cr->removeBuff(Buff::Type::Exp_More));
  EXPECT_FALSE(cr->hasBuff(Buff::Type::Exp_More));
}

TEST_F(CarriageTest, PricesAndStatistics) {
  EXPECT_EQ(Carriage::getBuyCost(1, 1), 20000);
  EXPECT_EQ(Carriage::getBuyCost(1, 3), 30000);
  EXPECT_EQ(Carriage::getSellMoney(3), 5000);
  EXPECT_EQ(Carriage::getSpriteName(1, 2), "carriage_t1_2");
  auto cr = Carriage::getInstance({0, 0}, 1);
  cr->earnedMoney = 500;
  cr->buyMoney = 300;
  cr->maintainMoney = 200;
  // The statistic is net of purchases and upkeep: 500 - 300 - 200 = 0.
  EXPECT_EQ(cr->getStatisticsTotalEarnedMoney(), 0);
}

TEST_F(CarriageTest, CargoCountsWorthAndLimits) {
  auto cr = Carriage::getInstance({0, 0}, 1);
  EXPECT_FALSE(cr->incrItem(101, 0, 0));
  EXPECT_FALSE(cr->incrItem(101, 1001, 0));  // one unit more than the space
  EXPECT_FALSE(cr->incrItem(101, 1500000000, 0)) << "a huge count must not wrap into fitting";
  // Refused loads must leave both the free space and the update flag as they were.
  EXPECT_EQ(cr->remainCapacity, 1000);
  EXPECT_FALSE(cr->bDidUpdateItems);

  // The third argument is the worth of the whole lot, so a unit stands at 100.5. Removing 3 takes
  // 301.5, rounded to 302, off the 1005.
  ASSERT_TRUE(cr->incrItem(101, 10, 1005));
  EXPECT_TRUE(cr->decrItem(101, 3));
  EXPECT_EQ(cr->getItemNumber(101), 7);
  EXPECT_EQ(cr->getItemWorth(101), 703);  // 301.5 to even
  // Asking for more than is aboard is refused whole. Removing the last unit drops the good from
  // both dictionaries.
  EXPECT_FALSE(cr->decrItem(101, 8));
  EXPECT_TRUE(cr->decrItem(101, 7));
  EXPECT_FALSE(cr->itemDic.contains(101));
  EXPECT_FALSE(cr->itemWorthDic.contains(101));
  EXPECT_EQ(cr->remainCapacity, 1000);
  EXPECT_EQ(cr->remainLoading, 2000);

  // A gift still gets a worth entry, with 0 in it. The total price further down comes from the
  // catalogue instead: 3 * 50 = 150.
  ASSERT_TRUE(cr->incrItem(102, 5, 0));  // a gift
  EXPECT_TRUE(cr->itemWorthDic.contains(102));
  EXPECT_EQ(cr->getItemAvgPrice(102), 0.0f);
  EXPECT_TRUE(cr->decrItem(102, 2));
  EXPECT_EQ(cr->getItemWorth(102), 0);
  EXPECT_EQ(cr->getTotalItemNumber(), 3);
  EXPECT_EQ(cr->getTotalItemPrice(), 150);

  // Unlike incrItem, loadItem takes what fits and returns the count. Three gifts aboard leave 997
  // spaces, and 997 * 2.5 is the 2492.5 that gets rounded.
  EXPECT_EQ(cr->loadItem(101, 2000, 2.5f), 997);
  EXPECT_EQ(cr->getItemWorth(101), 2492);  // 2492.5 to even
  EXPECT_EQ(cr->remainCapacity, 0);
  EXPECT_EQ(cr->loadItem(101, 1, 1.0f), 0);

  // A lowered maximum leaves the free space below 0: nothing loads.
  cr->clearItems();
  cr->incrItem(101, 900, 0);
  cr->maxCapacity = 800;
  // Recomputes the free space from the maximum as set here. Calling init instead would derive
  // maxCapacity anew and undo the lowered value.
  cr->updateCapacityAndLoading();
  EXPECT_EQ(cr->remainCapacity, -100);
  EXPECT_EQ(cr->loadItem(102, 5, 1.0f), 0);
}

TEST_F(CarriageTest, ChestsLoadAsFarAsTheyFit) {
  auto small = Carriage::getInstance({0, 0}, 1);
  // 996 units leave 4 spaces, so 4 of the chest's 10 units move and take 4/10 of its worth, 400 of
  // 1000. The false result tells that goods stayed behind.
  small->incrItem(102, 996, 0);
  Chest ch;
  ch.itemDic.set(101, 10);
  ch.itemWorthDic.set(101, 1000);
  EXPECT_FALSE(small->loadChestItems(ch));
  EXPECT_EQ(small->getItemNumber(101), 4);
  EXPECT_EQ(small->getItemWorth(101), 400);
  EXPECT_EQ(ch.getItemNumber(101), 6);
  EXPECT_EQ(ch.getItemWorth(101), 600);

  auto other = Carriage::getInstance({0, 0}, 1);
  EXPECT_TRUE(other->loadChestItems(ch));
  EXPECT_EQ(other->getItemNumber(101), 6);
  EXPECT_FLOAT_EQ(other->getItemAvgPrice(101), 100.0f);
  EXPECT_TRUE(ch.itemDic.empty());
  EXPECT_TRUE(ch.itemWorthDic.empty());
}

// Growth is slow, 14 enemies at 1000000 and 27 at ten times that, and it ends at 40, which even
// INT_MAX does not pass.
TEST(CarriageAssaultTest, EnemyNumberGrowsWithTheCargoValue) {
  struct Case {
    int value, enemies;
  } cases[] = {{0, 1},        {100, 2},    {1000, 3},     {10000, 4},     {20000, 5},
               {50000, 6},    {100000, 7}, {1000000, 14}, {10000000, 27}, {40000000, 40},
               {INT_MAX, 40}, {-5000, 0}};  // a wrapped worth: the NaN power reads as none, the enemy list
                                            // still has one
  for (const Case& c : cases) {
    EXPECT_EQ(Carriage::calculateAssaultEnemyNumber(c.value), c.enemies) << c.value;
  }
}

TEST_F(CarriageTest, LostFightTakesGoodsAndGuardsAndRecomputes) {
  auto cr = Carriage::getInstance({4, 4}, 1);
  cr->incrUpgradedAttr(Carriage::Attr::Guard, 1);
  // Raises the guard limit from 2 to 3 before the loop below puts three guards aboard.
  cr->init();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(cr->addMonster(guard(2, Skill::Type::Capacity)));
  cr->init();
  EXPECT_EQ(cr->maxCapacity, 1150);
  cr->incrItem(101, 5, 500);
  cr->incrItem(102, 1, 50);
  auto kept = cr->getMonster(1);

  // TempData is one shared object, and a spot left on this cell would take in the goods and spoil
  // the counts below.
  TempData::Instance()->clearLootSpots();
  auto ev = fightOf(*cr, false, {0, 2});
  // The second argument lets a lost fight cost goods; a map-event fight passes false. No init
  // follows, since settleFight itself has to bring the attributes up to date.
  cr->settleFight(ev, true);
  EXPECT_EQ(ev->lostItemNum, 2);  // 1.5 of five rounds to 2; one unit loses none
  EXPECT_EQ(cr->getItemNumber(101), 3);
  EXPECT_EQ(cr->getItemNumber(102), 1);
  ASSERT_EQ(cr->getMonstersNumber(), 1);
  // The survivor is the same object as before the fight, not the copy from the record.
  EXPECT_EQ(cr->getMonster(0), kept);
  EXPECT_EQ(cr->guardDeadCount, 2);
  EXPECT_EQ(cr->fightLose, 1);
  EXPECT_EQ(cr->getLastEvent(), ev);
  // The dead guards' skills and upkeep are no longer counted.
  EXPECT_EQ(cr->maxCapacity, 1050);
  EXPECT_EQ(cr->maintainCost, 20);
  EXPECT_EQ(cr->remainCapacity, 1050 - 4);
  // The robbers wait at the carriage's cell with what they took.
  auto spot = TempData::Instance()->lootSpotDic.get(Cell{4, 4}, nullptr);
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(spot->enemyList.size(), 1u);
  EXPECT_EQ(spot->itemDic.get(101, 0), 2);
  // Worth moves in proportion to the units: 2 of 5 take 200 of 500.
  EXPECT_EQ(spot->itemWorthDic.get(101, 0), 200);
  EXPECT_FALSE(spot->itemDic.contains(102));
  // Lost again on the same cell: the robbers already there keep these goods too.
  cr->settleFight(fightOf(*cr, false, {}), true);
  EXPECT_EQ(cr->getItemNumber(101), 2);
  EXPECT_EQ(TempData::Instance()->lootSpotDic.get(Cell{4, 4}, nullptr), spot);
  EXPECT_EQ(spot->itemDic.get(101, 0), 3);
  EXPECT_EQ(spot->itemWorthDic.get(101, 0), 300);
  // The next test loses a fight on this same cell and expects a spot without goods.
  TempData::Instance()->clearLootSpots();
}

TEST_F(CarriageTest, WonFightAlsoRemovesGuardsThatFellForGood) {
  auto cr = Carriage::getInstance({4, 4}, 1);
  cr->addMonster(guard(1, Skill::Type::Capacity));
  cr->addMonster(guard(1));
  cr->init();
  cr->incrItem(101, 5, 500);
  // The guard that falls, at position 0, is the one with the Capacity skill, so the maximum has to
  // drop from 1050 to 1000 after a victory too.
  auto ev = fightOf(*cr, true, {0});
  cr->settleFight(ev, true);
  EXPECT_EQ(cr->fightWin, 1);
  EXPECT_EQ(cr->getItemNumber(101), 5);
  EXPECT_EQ(ev->lostItemNum, 0);
  EXPECT_EQ(cr->getMonstersNumber(), 1);
  EXPECT_EQ(cr->guardDeadCount, 1);
  EXPECT_EQ(cr->maxCapacity, 1000);

  // A lost map-event fight loses no goods and leaves a loot spot without goods.
  auto ev2 = fightOf(*cr, false, {});
  cr->settleFight(ev2, false);
  EXPECT_EQ(cr->getItemNumber(101), 5);
  EXPECT_EQ(cr->getMonstersNumber(), 1);
  auto spot = TempData::Instance()->lootSpotDic.get(Cell{4, 4}, nullptr);
  ASSERT_NE(spot, nullptr);
  EXPECT_TRUE(spot->itemDic.empty());
  EXPECT_EQ(spot->enemyList.size(), 1u);
}

TEST_F(CarriageTest, GuardExperienceWithTheExpBuff) {
  setRow(gm->couponBasicDatas, "Exp_More", R"({"effect": 50, "duration": 14400})");
  auto cr = Carriage::getInstance({0, 0}, 1);
  auto a = guard(1), b = guard(1);
  cr->addMonster(a);
  cr->addMonster(b);
  cr->addBuff(Buff::getInstance(Buff::Type::Exp_More));
  // The keys are positions in the guard list, and 5 has no guard, so its entry is passed over. The
  // buff adds half: 15 becomes 22.5 and 100 becomes 150.
  Dictionary<int, int> exp{{0, 15}, {1, 100}, {5, 1000}};
  cr->increaseMonstersExp(&exp);
  EXPECT_EQ(a->exp, 22);  // 22.5 to even
  EXPECT_EQ(b->exp, 150);
  EXPECT_FALSE(a->bDidLevelUp);
  EXPECT_TRUE(b->bDidLevelUp);
  EXPECT_EQ(b->level, 2) << "one level per fight";
  // Null stands for no experience and must be accepted.
  cr->increaseMonstersExp(nullptr);
}

TEST_F(CarriageTest, SavedFormRoundTripsAndReplaysStillResolve) {
  auto cr = Carriage::getInstance({3, 4}, 2);
  cr->name = "Wagon";
  cr->destAxis = {7, 8};
  cr->incrUpgradedAttr(Carriage::Attr::Capacity, 1);
  cr->upgradePts = 0;
  cr->addMonster(guard(2, Skill::Type::Capacity));
  cr->init();
  cr->incrItem(101, 5, 505);
  cr->addBuff(Buff::getInstance(Buff::Type::Exp_More));
  cr->elapsedTime = 1.5f;
  cr->fightWin = 3;

  auto ev = fightOf(*cr, true, {});
  ev->mapEventType = 2;
  // One blow each way between the guard "1" and the enemy "1001". Actions name fighters by guid,
  // so a replay that was read back resolves only if the event's fighters kept theirs.
  for (auto [owner, target, enemy] : {std::tuple{"1", "1001", false}, std::tuple{"1001", "1", true}}) {
    auto act = ReplayAction::getInstance(ReplayAction::Type::Attack, owner, target);
    act->hurtPts = 4;
    act->bEnemyTurn = enemy;
    ev->actList.push_back(act);
  }
  ev->init();
  cr->addEvent(ev);

  const JSONNode saved = cr->toJSON();
  auto back = Carriage::getInstanceFromJSON(saved);
  // Comparing the whole saved forms covers the written members without naming them. The carriage's
  // own guid is not among them: the copy has a new one and the forms are still equal. An event
  // does keep its guid.
  EXPECT_EQ(back->toJSON(), saved);
  EXPECT_FALSE(back->guid().empty());
  EXPECT_NE(back->guid(), cr->guid());
  EXPECT_EQ(back->maxCapacity, cr->maxCapacity);
  EXPECT_EQ(back->remainCapacity, cr->remainCapacity);
  // The back link has to be set again for guards that were read from a save.
  EXPECT_EQ(back->getMonster(0)->belongCarriage.lock(), back);
  EXPECT_EQ(back->destAxis, (Cell{7, 8}));

  ASSERT_EQ(back->getEvents().size(), 1u);
  const std::shared_ptr<CarriageEvent> evBack = back->getEvents()[0];
  EXPECT_EQ(evBack->guid(), ev->guid());
  ASSERT_EQ(evBack->actList.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const auto& act = evBack->actList[i];
    EXPECT_EQ(act->index, i);
    auto owner = evBack->findFighter(act->ownerGuid);
    auto target = evBack->findFighter(act->targetGuid);
    ASSERT_NE(owner, nullptr) << act->ToString();
    ASSERT_NE(target, nullptr) << act->ToString();
    // The robber is the human in this fight, so the striker's kind must agree with the turn flag.
    EXPECT_EQ(owner->isHuman(), act->bEnemyTurn);
    EXPECT_GT(target->maxHp, 0);
  }
  EXPECT_EQ(evBack->villageIdx, 0);
  EXPECT_TRUE(evBack->expDic.empty());
}

TEST_F(CarriageTest, ReadingNeedsEveryMemberButTheCells) {
  auto cr = Carriage::getInstance({3, 4}, 1);
  cr->destAxis = {7, 8};
  JSONNode noDestX = cr->toJSON();
  // One missing coordinate drops the whole destination, although dest_y is still there, and the
  // reading succeeds.
  noDestX.remove("dest_x");
  auto back = Carriage::getInstanceFromJSON(noDestX);
  EXPECT_FALSE(back->hasDestination());
  EXPECT_EQ(back->currAxis, (Cell{3, 4}));

  JSONNode noFights = cr->toJSON();
  // A missing counter makes parseJSON return false, yet what it read before that point stays in
  // the object. After a failure the carriage is partly filled and should be thrown away.
  noFights.remove("fightLose");
  Carriage broken;
  EXPECT_FALSE(broken.parseJSON(noFights));
  EXPECT_EQ(broken.name, cr->name);  // read before the failure

  JSONNode wrongKind = cr->toJSON();
  // An object in place of the guard array must fail too, not pass as an empty list.
  wrongKind.set("monsterList", JSONNode::object());
  EXPECT_FALSE(Carriage().parseJSON(wrongKind));
}

}  // namespace
