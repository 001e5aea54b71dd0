// The player's actions as world rules, without a scene: the exchange between carriages, the hire,
// the orders on a village's land and the rewards of map fights. Each refusal changes nothing and
// says why; each action that is done reports what it paid or moved.
#include <functional>
#include <memory>
#include <string>

#include "world/carriage.h"
#include "world/creature.h"
#include "world/exchange.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/map_event.h"
#include "world/map_rewards.h"
#include "world/note.h"
#include "world/quest.h"
#include "world/tavern.h"
#include "world/temp_data.h"
#include "world/trade_spot.h"
#include "world/village.h"
#include "world/village_orders.h"
#include "world/working_job.h"
#include "world_test_support.h"

namespace {

// Calls the rules for exchange, hire, village orders and map rewards directly on the global game,
// with one village and two carriages in contact. `GameData` and `TempData` are singletons, so
// `SetUp` resets both before it takes the village and adds the carriages. The table tests share
// one pattern: build a state in which the action would succeed, apply the case's `change`, note
// the values, act and compare. A refusal can thus be traced to that one change.
class PlayerActionsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Must come before the village is fetched, which belongs to the new game.
    GameData::reset();
    TempData::reset();
    v = gd().getVillage(0);
    v->clearQuest();
    v->clearBuffs();
    // Enough that a lack of money arises only where a test lowers the sum.
    gd().setMoney(100000000);
    a = carriage("A");
    b = carriage("B");
    // Contact is listed on both sides, so goods and guards could move either way.
    a->tmpNearbyCarriages = {b};
    b->tmpNearbyCarriages = {a};
  }

 public:
  static GameData& gd() { return *GameData::Instance; }
  static TempData& td() { return *TempData::Instance(); }

  std::shared_ptr<Carriage> carriage(const std::string& name) {
    auto c = Carriage::getInstance(v->coordinate, 1);
    c->name = name;
    gd().addCarriage(c);
    return c;
  }

  // Public, because the lambdas in the case tables reach these through a reference to
  // `PlayerActionsTest`, which C++ does not allow a derived test class for protected members.
  std::shared_ptr<Village> v;
  std::shared_ptr<Carriage> a, b;
};

// --- The exchange ---

TEST_F(PlayerActionsTest, GoodsMoveWithTheirShareOfWorthOrNotAtAll) {
  const int key = Item::getAllKeysByTier(1).at(0);
  const int size = Item::getPrototypeSize(key);
  // `change` stands for what happens between the player seeing the cargo and confirming the move.
  const struct {
    const char* name;
    std::function<void(PlayerActionsTest&)> change;
    ExchangeRefusal why;
  } cases[] = {
      {"done", [](PlayerActionsTest&) {}, ExchangeRefusal::None},
      {"parted", [](PlayerActionsTest& t) { t.a->tmpNearbyCarriages.clear(); },
       ExchangeRefusal::NotInContact},
      {"sold at a stop", [key](PlayerActionsTest& t) { t.a->decrItem(key, 1); },
       ExchangeRefusal::SourceChanged},
      {"receiver full", [size](PlayerActionsTest& t) { t.b->remainCapacity = 2 * size; },
       ExchangeRefusal::NoRoom},
  };
  for (const auto& k : cases) {
    a->clearItems();
    b->clearItems();
    a->tmpNearbyCarriages = {b};
    ASSERT_TRUE(a->incrItem(key, 3, 100));
    // Taken before the change, as a player would have seen them. In the sold case the carriage
    // then holds 2 units while 3 were seen, so the move is refused.
    const int seenCount = a->getItemNumber(key), seenWorth = a->getItemWorth(key);
    k.change(*this);
    // Copied after the change, so that a refusal is measured against the state the exchange
    // actually met.
    const auto cargoA = a->itemDic, worthA = a->itemWorthDic;
    // Moves one unit, or three in the full case, where there is room for two. Nothing moves then,
    // not even the two that would fit.
    const ExchangeResult r =
        Exchange::moveGoods(a, b, key, 1 + (k.why == ExchangeRefusal::NoRoom ? 2 : 0), seenCount, seenWorth);
    EXPECT_EQ(r.refusal, k.why) << k.name;
    if (k.why == ExchangeRefusal::None) {
      EXPECT_EQ(r.worth, 33) << "33.33... rounded half to even";
      EXPECT_EQ(b->getItemWorth(key), 33);
      // The giver keeps the rest, 100 - 33 = 67, so rounding neither creates nor loses worth.
      EXPECT_EQ(a->getItemWorth(key), 67);
      EXPECT_EQ(a->getItemNumber(key), 2);
    } else {
      EXPECT_TRUE(a->itemDic == cargoA && a->itemWorthDic == worthA) << k.name;
      EXPECT_EQ(b->getItemNumber(key), 0) << k.name;
    }
  }
}

TEST_F(PlayerActionsTest, AGuardMovesOnlyWhileItIsThereAndTheReceiverHasRoom) {
  auto guard = Creature::getInstance(101, Creature::Rarity::Normal);
  ASSERT_TRUE(a->addMonster(guard));
  // Gone from the giver: not moved.
  auto stranger = Creature::getInstance(102, Creature::Rarity::Normal);
  EXPECT_EQ(Exchange::moveGuard(a, b, stranger).refusal, ExchangeRefusal::GuardGone);
  // Filled to whatever limit the carriage has, so the test does not depend on the number.
  while (!b->isMonsterFull())
    ASSERT_TRUE(b->addMonster(Creature::getInstance(103, Creature::Rarity::Normal)));
  EXPECT_EQ(Exchange::moveGuard(a, b, guard).refusal, ExchangeRefusal::GuardsFull);
  EXPECT_EQ(a->getMonster(0), guard);
  // Frees a single place; the same call that was refused now succeeds.
  b->removeMonsterAt(0);
  const ExchangeResult r = Exchange::moveGuard(a, b, guard);
  EXPECT_TRUE(r);
  EXPECT_EQ(a->getMonstersNumber(), 0) << "even the last guard may go";
  // The guard's link to its carriage has to follow the move, not just the two guard lists.
  EXPECT_EQ(guard->belongCarriage.lock(), b);
}

// --- The hire ---

TEST_F(PlayerActionsTest, AHireIsPaidOnlyWhenItHappens) {
  const struct {
    const char* name;
    std::function<void(PlayerActionsTest&, const std::shared_ptr<Creature>&)> change;
    HireRefusal why;
  } cases[] = {
      {"done", [](PlayerActionsTest&, const std::shared_ptr<Creature>&) {}, HireRefusal::None},
      {"offer drawn again",
       [](PlayerActionsTest& t, const std::shared_ptr<Creature>& m) { t.v->removeMonster(m); },
       HireRefusal::NotOffered},
      {"no crystals", [](PlayerActionsTest& t, const std::shared_ptr<Creature>&) { t.gd().setCrystal(0); },
       HireRefusal::NoCrystal},
      {"guards full",
       [](PlayerActionsTest& t, const std::shared_ptr<Creature>&) {
         while (!t.a->isMonsterFull()) t.a->addMonster(Creature::getInstance(103, Creature::Rarity::Normal));
       },
       HireRefusal::CarriageFull},
  };
  // Each round begins with an empty carriage, a new offer, a new quest and 1000 crystals, since
  // the case before may have used up or spoiled them.
  for (const auto& k : cases) {
    while (a->getMonstersNumber() > 0) a->removeMonsterAt(0);
    auto monster = Creature::getInstance(101, Creature::Rarity::Normal);
    v->addMonster(monster);
    auto q = Quest::getInstance(Quest::Type::Hire, v->index);
    // A target of 10 keeps the quest running, so one hire shows as progress 1.
    q->targetNum = 10;
    q->progress = 0;
    v->quest = q;
    gd().setCrystal(1000);
    k.change(*this, monster);
    // Read after the change, because a case may itself have emptied the crystals or filled the
    // guards.
    const int crystals = gd().crystal(), guards = a->getMonstersNumber();
    // Refused offers stay in the list from case to case, so the count is compared with its earlier
    // value and not with a fixed number.
    const size_t offered = v->monsterList.size();
    const int price = monster->getHireCost();
    const HireResult r = Tavern::hire(gd(), *v, a, monster, price);
    EXPECT_EQ(r.refusal, k.why) << k.name;
    // Payment, guard, offer and quest progress belong together: a hire changes all four, and a
    // refusal leaves all four alone.
    if (r) {
      EXPECT_EQ(r.crystalsPaid, price);
      EXPECT_EQ(gd().crystal(), crystals - price);
      EXPECT_EQ(a->getMonstersNumber(), guards + 1);
      EXPECT_EQ(v->monsterList.size(), offered - 1);
      EXPECT_EQ(q->progress, 1);
    } else {
      EXPECT_EQ(gd().crystal(), crystals) << k.name;
      EXPECT_EQ(a->getMonstersNumber(), guards) << k.name;
      EXPECT_EQ(v->monsterList.size(), offered) << k.name;
      EXPECT_EQ(q->progress, 0) << k.name;
    }
  }
}

// --- Orders on the land ---

TEST_F(PlayerActionsTest, OrdersAreCheckedFirstAndPaidAtTheJobsEnd) {
  // -1 means not found yet. The scan keeps the first match of each sort: a plot with nothing built
  // on it, wild land touching the village's own, and wild land that does not.
  Cell plot{-1, -1}, wild{-1, -1}, island{-1, -1};
  for (int x = 0; x < 12; ++x)
    for (int y = 0; y < 12; ++y) {
      auto bd = v->getBuilding({x, y});
      if (bd && bd->type == Building::Type::Unknown && plot.x < 0) plot = {x, y};
      if (!bd && v->isWildConnected({x, y}) && wild.x < 0) wild = {x, y};
      if (!bd && !v->isWildConnected({x, y}) && island.x < 0) island = {x, y};
    }
  // With {-1, -1} left in place the later refusals could come from a bad cell and not from the
  // rule under test.
  ASSERT_GE(plot.x, 0);
  ASSERT_GE(wild.x, 0);
  ASSERT_GE(island.x, 0);
  const int money = gd().money();
  EXPECT_EQ(VillageOrders::orderReclaim(*v, island).refusal, OrderRefusal::NotConnected);
  // Leaves too little for the residence, and the sum is put back right after, so the later orders
  // are not refused for the same reason.
  gd().setMoney(1);
  EXPECT_EQ(VillageOrders::orderBuild(*v, plot, Building::Type::Residence, 0).refusal, OrderRefusal::NoMoney);
  gd().setMoney(money);
  const int land = VillageOrders::reclaimedLand(*v);
  EXPECT_EQ(VillageOrders::reclaimCost(*v), land * 250);
  // The price follows the land held when the order is given. As the running job counts as land,
  // the next reclaim would cost 250 more: with 30 cells 7500, then 7750.
  const OrderResult reclaim = VillageOrders::orderReclaim(*v, wild);
  ASSERT_TRUE(reclaim);
  EXPECT_EQ(reclaim.cost, land * 250);
  EXPECT_EQ(VillageOrders::reclaimedLand(*v), land + 1) << "a running reclaim counts already";
  const OrderResult build = VillageOrders::orderBuild(*v, plot, Building::Type::Residence, 0);
  ASSERT_TRUE(build);
  EXPECT_EQ(build.job->bdType, Building::Type::Residence);
  EXPECT_EQ(gd().money(), money) << "nothing is paid on the order";
  // The 10-job limit of the village.
  v->clearJobs();
  // The jobs were cleared just before, so the count to ten starts at none and the wild cell is
  // free again. Only accepted upgrades are counted.
  int ordered = 0;
  for (int x = 0; x < 12 && ordered < 10; ++x)
    for (int y = 0; y < 12 && ordered < 10; ++y)
      if (v->getBuilding({x, y})) ordered += VillageOrders::orderUpgrade(*v, *v->getBuilding({x, y})) ? 1 : 0;
  ASSERT_EQ(ordered, 10);
  // This cell was accepted earlier, so the refusal comes from the full job list.
  EXPECT_EQ(VillageOrders::orderReclaim(*v, wild).refusal, OrderRefusal::JobRefused);
}

TEST_F(PlayerActionsTest, BuildingLimitsCountRunningBuilds) {
  for (const auto& bd : v->getBuildingList(Building::Type::Association)) v->removeBuilding(bd->axis);
  v->init(false);
  // Two free plots are needed, so that the second order fails on the limit and not on an occupied
  // cell.
  Cell plots[2] = {{-1, -1}, {-1, -1}};
  int n = 0;
  // Both loops stop at two finds, which also keeps the index inside the array.
  for (int x = 0; x < 12 && n < 2; ++x)
    for (int y = 0; y < 12 && n < 2; ++y)
      if (auto bd = v->getBuilding({x, y}); bd && bd->type == Building::Type::Unknown) plots[n++] = {x, y};
  ASSERT_EQ(n, 2);
  EXPECT_TRUE(VillageOrders::orderBuild(*v, plots[0], Building::Type::Association, 0));
  // The first association is still only a job, not a building, yet it uses up the limit.
  EXPECT_EQ(VillageOrders::orderBuild(*v, plots[1], Building::Type::Association, 0).refusal,
            OrderRefusal::LimitReached);
  // A refused order must not leave a job behind on its plot.
  EXPECT_EQ(v->getWorkingJob(plots[1]), nullptr);
}

TEST_F(PlayerActionsTest, ACarriageIsBoughtAtTheVillageAndPaidAtOnce) {
  // The price depends on the number of carriages owned, so both are read before the purchase
  // raises that number.
  const int owned = gd().getCarriageNumber();
  const int cost = Carriage::getBuyCost(owned, 2);
  const int money = gd().money();
  const OrderResult r = VillageOrders::buyCarriage(*v, 2);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.cost, cost);
  // Unlike a build or a reclaim, the money goes with the order itself.
  EXPECT_EQ(gd().money(), money - cost);
  EXPECT_EQ(r.carriage->level, 2);
  EXPECT_EQ(r.carriage->tmpContactingVillage.lock(), v);
  // One short of the price just paid.
  gd().setMoney(cost - 1);
  EXPECT_EQ(VillageOrders::buyCarriage(*v, 2).refusal, OrderRefusal::NoMoney);
  // One more than at the start, so the refused purchase added nothing.
  EXPECT_EQ(gd().getCarriageNumber(), owned + 1);
}

// A destruction that cannot happen takes no money; one that does takes the shown cost and loss.
TEST_F(PlayerActionsTest, ADestructionIsPaidOnlyWhenTheBuildingGoes) {
  std::shared_ptr<Building> residence;
  for (const auto& bd : v->getBuildingList(Building::Type::Residence)) residence = bd;
  ASSERT_TRUE(residence);
  // Copied, as the cell is needed while the building is off the land.
  const Cell axis = residence->axis;
  v->happiness = 500;
  // Cleared meanwhile: refused, nothing paid.
  v->removeBuilding(axis);
  const int money = gd().money();
  // Cost and loss of happiness are passed in as shown to the player: 1000 money and 20 happiness.
  EXPECT_EQ(VillageOrders::destroyBuilding(*v, residence, 1000, 20).refusal, OrderRefusal::NotThere);
  EXPECT_EQ(gd().money(), money);
  EXPECT_EQ(v->happiness, 500);
  // The same object goes back on its cell, so the next refusal can only be about the money, 999
  // against 1000.
  v->setBuilding(axis, residence);
  gd().setMoney(999);
  EXPECT_EQ(VillageOrders::destroyBuilding(*v, residence, 1000, 20).refusal, OrderRefusal::NoMoney);
  EXPECT_EQ(v->getBuilding(axis), residence);
  gd().setMoney(money);
  ASSERT_TRUE(VillageOrders::destroyBuilding(*v, residence, 1000, 20));
  EXPECT_EQ(gd().money(), money - 1000);
  // 500 - 20; the two refusals before took nothing off.
  EXPECT_EQ(v->happiness, 480);
  // The ground stays the village's own as an empty plot and does not turn back into wild land.
  EXPECT_EQ(v->getBuilding(axis)->type, Building::Type::Unknown);
}

TEST_F(PlayerActionsTest, DestroyingTheAssociationTakesTheVillageOffEveryRoute) {
  // Set on the land directly, without an order or a job, together with the flag that goes with it.
  std::shared_ptr<Building> assoc = Building::getInstance(Building::Type::Association, 1, 0);
  Cell plot{-1, -1};
  for (int x = 0; x < 12 && plot.x < 0; ++x)
    for (int y = 0; y < 12 && plot.x < 0; ++y)
      if (auto bd = v->getBuilding({x, y}); bd && bd->type == Building::Type::Unknown) plot = {x, y};
  ASSERT_GE(plot.x, 0);
  v->setBuilding(plot, assoc);
  v->bHasAssociation = true;
  ASSERT_TRUE(a->addTradeSpot(TradeSpot::getInstance(v->index)));
  // A stop at another village, which has to survive; clearing the whole route would be wrong.
  ASSERT_TRUE(a->addTradeSpot(TradeSpot::getInstance(v->index + 1)));
  ASSERT_TRUE(VillageOrders::destroyBuilding(*v, assoc, 1, 0));
  EXPECT_FALSE(v->bHasAssociation);
  // Fatal on a mismatch, because the next line reads the first entry.
  ASSERT_EQ(a->tradeSpotList.size(), 1u);
  EXPECT_EQ(a->tradeSpotList[0]->villageIdx, v->index + 1);
}

// --- Rewards of map fights ---

TEST_F(PlayerActionsTest, AWonLootSpotPaysOnceAndWhatDoesNotFitWaitsInAChest) {
  const int key = Item::getAllKeysByTier(1).at(0);
  const Cell cell{40, 40};
  // `loaded` and `chested` add up to the spot's 5 units in each case, so nothing is lost on the
  // way.
  const struct {
    const char* name;
    int room;  // units of the good the carriage can take
    bool bCarriage;
    int loaded, chested;
  } cases[] = {
      {"all fits", 100, true, 5, 0}, {"none fits", 0, true, 0, 5}, {"carriage sold", 100, false, 0, 5}};
  for (const auto& k : cases) {
    td().clearChests();
    a->clearItems();
    // Turns units of the good into space; 0 units means that nothing fits.
    a->remainCapacity = k.room * Item::getPrototypeSize(key);
    auto spot = MapLootSpot::getInstance(cell);
    spot->itemDic.set(key, 5);
    spot->itemWorthDic.set(key, 500);
    // The spot has to be registered on its cell, since settling it removes it there and later
    // calls are measured by that.
    ASSERT_TRUE(td().addLootSpot(cell, spot));
    // A null carriage stands for one sold during the fight; the goods then go to the chest as a
    // whole.
    const LootOutcome r = MapRewards::settleLootSpot(true, k.bCarriage ? a : nullptr, spot);
    ASSERT_TRUE(r) << k.name;
    EXPECT_EQ(a->getItemNumber(key), k.loaded) << k.name;
    EXPECT_EQ(r.leftInChest.get(key, 0), k.chested) << k.name;
    // When all goods fit no chest is expected, so a missing one counts as 0 units.
    auto chest = td().chestDic.get(cell, nullptr);
    EXPECT_EQ(chest ? chest->itemDic.get(key, 0) : 0, k.chested) << k.name;
    EXPECT_EQ(td().lootSpotDic.get(cell, nullptr), nullptr) << k.name;
    // Passes `a` even in the sold case, so a second payment would show up in its cargo.
    EXPECT_EQ(MapRewards::settleLootSpot(true, a, spot).refusal, RewardRefusal::Gone) << "paid once";
    EXPECT_EQ(a->getItemNumber(key), k.loaded) << k.name;
  }
}

TEST_F(PlayerActionsTest, AMapEventEndsItsQuestAndNoteAndIsSettledOnce) {
  const struct {
    bool bVictory;
    bool bStockFull;
  } cases[] = {{true, false}, {true, true}, {false, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.bVictory ? "won" : "lost") + (k.bStockFull ? ", stock full" : ""));
    // Leftovers of the case before would upset the checks for an empty event list and a missing
    // chest.
    gd().clearMapEvents();
    td().clearChests();
    auto event = MapEvent::getInstance(MapEvent::Type::Cave);
    event->axis = {30, 31};
    ASSERT_TRUE(gd().addMapEvent(event));
    auto q = Quest::getInstance(Quest::Type::Explore_Dungeon, v->index);
    // Quest and note both point at the event by its guid; this is what lets the settlement find
    // and end them.
    q->targetGuid = event->guid();
    q->targetNum = 1;
    q->progress = 0;
    v->quest = q;
    auto note = Note::getInstance(Note::Type::Unknown, event->guid());
    note->targetGuid = event->guid();
    gd().addNote(note);
    const Coupon::Type coupon = MapEvent::getRewardCouponType(event->type);
    while (gd().getCouponNumber(coupon) > 0) gd().consumeCoupon(coupon);
    // Adds until the stock refuses. It was emptied just before, so the case starts either with
    // none or with a full stock.
    if (k.bStockFull)
      while (gd().addCoupon(coupon)) {
      }
    const int coupons = gd().getCouponNumber(coupon);
    const EventOutcome r = MapRewards::settleMapEvent(k.bVictory, event);
    ASSERT_TRUE(r);
    EXPECT_EQ(r.questVillage, v);
    EXPECT_TRUE(r.bNoteRemoved);
    EXPECT_TRUE(gd().mapEvents.empty());
    // An event type may have no coupon to give, in which case there is nothing to compare.
    if (k.bVictory && coupon != Coupon::Type::Unknown) {
      EXPECT_EQ(r.coupon, coupon);
      // With a full stock the coupon is not lost but put into a chest on the event's cell, and the
      // stock count stays the same.
      EXPECT_EQ(r.bCouponInChest, k.bStockFull);
      EXPECT_EQ(gd().getCouponNumber(coupon), k.bStockFull ? coupons : coupons + 1);
      auto chest = td().chestDic.get(event->axis, nullptr);
      EXPECT_EQ(chest != nullptr, k.bStockFull);
    }
    // A lost fight ends event, quest and note just as a won one does, but pays no coupon.
    if (!k.bVictory) {
      EXPECT_EQ(gd().getCouponNumber(coupon), coupons);
    }
    // The event has left the game's list, so a second call finds nothing to settle, whatever the
    // outcome of the fight.
    EXPECT_EQ(MapRewards::settleMapEvent(k.bVictory, event).refusal, RewardRefusal::Gone);
  }
}

}  // namespace
