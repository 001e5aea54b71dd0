// Carriage travel: the step time, runs animated or placed at once, upkeep and road draws, paths to
// the stops, the trade at a stop and a new game's carriage on a two-stop route.
#include "world/carriage_travel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "core/numeric.h"
#include "engine/routine.h"
#include "world/carriage.h"
#include "world/carriage_event.h"
#include "world/game_manager.h"
#include "world/item.h"
#include "world/temp_data.h"
#include "world/trade_rule.h"
#include "world/trade_spot.h"
#include "world/village.h"
#include "world/world_clock.h"
#include "world_clock_fixture.h"
#include "world_clock_support.h"
#include "world_test_support.h"

namespace {

// Runs CarriageTravel against a fake host whose views record animated runs, jumps and flying
// items. A test gives out time through the clock or straight to checkProgress, steps frames until
// the routines end, then reads both the carriage's data and what the view recorded.
class CarriageTravelTest : public wm_test::WorldClockFixture {
 protected:
  CarriageTravel& carriageAt(Cell axis, int speed) { return carriageView(axis, speed); }
  // Views stand in the order in which their carriages were made since the last clear.
  wm_test::FakeCarriageView& viewOf(size_t i) { return *host.views.at(i); }

  // Frames until the feed's runs have all ended.
  int runFeed(int maxFrames = 400) {
    // The frame cap ends the loop if a run never closes, so a test fails on its checks instead of
    // hanging.
    int frames = 0;
    while (clock->checkingProgressNum > 0 && frames < maxFrames) {
      harness.step();
      ++frames;
    }
    return frames;
  }

  static std::shared_ptr<TradeRule> rule(int itemKey, int number, bool bSelling) {
    auto r = TradeRule::getInstance();
    r->itemKey = itemKey;
    r->number = number;
    r->bSelling = bSelling;
    return r;
  }
};

TEST_F(CarriageTravelTest, CellTimeFromSpeed) {
  struct Case {
    int speed;
    float interval;
    int triggerFightLoop;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // A step takes 100 / speed seconds but at least 0.01, and the loop is the number of steps in 180
  // seconds: 270 at speed 150, while 1.8 at speed 1 rounds to 2. Speeds of 0 and below never step,
  // which shows as infinity and a loop of 0.
  const Case cases[] = {
      {100, 1.0f, 180},      {150, 0.6666667f, 270}, {70, 1.4285715f, 126}, {200, 0.5f, 360},
      {20000, 0.01f, 18000}, {1, 100.0f, 2},         {0, inf, 0},           {-5, inf, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    const float interval = CarriageTravel::getProgressInterval(c.speed);
    // Infinity is checked by itself because EXPECT_FLOAT_EQ would also accept the largest finite
    // floats, which lie within its tolerance of infinity.
    if (std::isinf(c.interval)) {
      EXPECT_TRUE(std::isinf(interval));
    } else {
      EXPECT_FLOAT_EQ(interval, c.interval);
    }
    EXPECT_EQ(CarriageTravel::getTriggerFightLoop(interval), c.triggerFightLoop);
  }
}

TEST_F(CarriageTravelTest, ShortRunsAreAnimatedLongOnesPlacedAtOnce) {
  struct Case {
    int speed;
    int seconds;
    int steps;
    bool bAnimated;
    float elapsedLeft;
  };
  // The limit is 60 steps, not 60 seconds: speed 200 passes it at 31 seconds with 62 steps. Speed
  // 50 needs 2 seconds for a step, so a single second stays in elapsedTime, as does all the time
  // at speed 0.
  const Case cases[] = {
      {100, 1, 1, true, 0.0f},   {100, 60, 60, true, 0.0f},  {100, 61, 61, false, 0.0f},
      {200, 30, 60, true, 0.0f}, {200, 31, 62, false, 0.0f}, {50, 1, 0, true, 1.0f},
      {0, 100, 0, true, 100.0f},
  };
  for (const Case& c : cases) {
    // The trace packs both inputs into one number: speed 200 and 31 seconds read as 200031.
    SCOPED_TRACE(c.speed * 1000 + c.seconds);
    // The host outlives a case, so the old travels, views, carriages and counters go first.
    // Otherwise viewOf(0) would still be the previous case's view.
    host.travels.clear();
    host.views.clear();
    gd().clearCarriages();
    host.fadedFogReveals = host.plainFogReveals = 0;
    CarriageTravel& cv = carriageAt(Cell{0, 50}, c.speed);
    // The target lies 99 cells away in the same row, so the number of steps is also the x reached,
    // and the path left over has 99 minus that many cells.
    cv.dataobj->destAxis = Cell{99, 50};
    cv.dataobj->maintainCost = 0;

    clock->checkProgressRoutine(c.seconds, false);
    runFeed();

    const auto& view = viewOf(0);
    EXPECT_FLOAT_EQ(cv.dataobj->elapsedTime, c.elapsedLeft);
    // Each step driven is worth one experience point.
    EXPECT_EQ(cv.dataobj->exp, c.steps);
    EXPECT_EQ(cv.dataobj->passedProgressLoop, c.steps);
    if (c.steps == 0) {
      EXPECT_EQ(view.animatedRuns, 0);
      EXPECT_TRUE(view.jumps.empty());
      EXPECT_EQ(cv.dataobj->currAxis, (Cell{0, 50}));
      continue;
    }
    const Cell last{c.steps, 50};
    EXPECT_EQ(cv.dataobj->currAxis, last);
    if (c.bAnimated) {
      ASSERT_EQ(view.animatedRuns, 1);
      EXPECT_EQ(static_cast<int>(view.lastAnimated.size()), c.steps);
      // An animated run lasts one second in all, however many steps it has: 60 steps get 1/60
      // second each.
      EXPECT_FLOAT_EQ(view.lastAnimatedInterval, 1.0f / static_cast<float>(c.steps));
      EXPECT_TRUE(view.jumps.empty());
      EXPECT_EQ(host.fadedFogReveals, c.steps);
    } else {
      EXPECT_EQ(view.animatedRuns, 0);
      // A placed run shows one jump to the last cell, but the fog still opens once for every step
      // on the way.
      EXPECT_EQ(view.jumps, std::vector<Cell>{last});
      EXPECT_EQ(host.plainFogReveals, c.steps);
    }
    EXPECT_FALSE(host.map.isFogCovered(last));
    EXPECT_EQ(static_cast<int>(cv.path.size()), 99 - c.steps);
  }
}

TEST_F(CarriageTravelTest, UpkeepEvery180SecondsOfStepsAndNoAssaultWhenEmpty) {
  struct Case {
    int speed;
    int seconds;
    int charges;
  };
  // Upkeep falls due on the step after 180 seconds' worth of steps, hence none at 180 and one at
  // 181. Speed 150 makes 271 steps in 181 seconds, one past its 270. Speed 50 makes 200 steps in
  // 400 seconds and passes both 90 and 180.
  const Case cases[] = {{100, 180, 0}, {100, 181, 1}, {100, 361, 2}, {150, 181, 1}, {50, 400, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed * 1000 + c.seconds);
    host.travels.clear();
    host.views.clear();
    gd().clearCarriages();
    CarriageTravel& cv = carriageAt(Cell{20, 20}, c.speed);
    // No destination is set, so a carriage that stands still pays as well.
    cv.dataobj->maintainCost = 70;
    gd().setMoney(1000);

    clock->checkProgressRoutine(c.seconds, false);
    const int frames = runFeed();

    EXPECT_EQ(gd().money(), 1000 - 70 * c.charges);
    EXPECT_EQ(cv.dataobj->maintainMoney, 70 * c.charges);
    EXPECT_EQ(cv.dataobj->fightWin + cv.dataobj->fightLose, 0);
    // Each upkeep step waits a frame.
    EXPECT_EQ(frames, c.charges);
    if (c.charges > 0) {
      // Two charges within one run show as a single sum of -140, not as two pops.
      EXPECT_EQ(host.moneyPops, std::vector<int>{-70 * c.charges});
    }
    host.moneyPops.clear();
  }
  // Upkeep may take the money below 0.
  gd().setMoney(10);
  CarriageTravel& cv = carriageAt(Cell{30, 30}, 100);
  cv.dataobj->maintainCost = 70;
  // With 180 steps counted, the next one is due for upkeep, and a second at speed 100 is one step:
  // 10 - 70 = -60.
  cv.dataobj->passedProgressLoop = 180;
  cv.checkProgress(1);
  EXPECT_EQ(gd().money(), -60);
}

TEST_F(CarriageTravelTest, PathToTheNextStopSkipsStopsAtTheStartCell) {
  struct Case {
    std::vector<int> stops;
    int startStop;  // the carriage stands at this stop's village
    int expectedIndex;
    bool bPathEmpty;
  };
  const Case cases[] = {
      {{1, 2, 3}, 0, 1, false},  // at stop 0's village: heads for stop 1
      {{2, 1, 3}, 1, 0, false},  // heads for stop 0
      {{1, 1}, 0, 0, true},      // every stop is here: after ten skips the path is asked for this cell
  };
  for (const Case& c : cases) {
    host.travels.clear();
    host.views.clear();
    gd().clearCarriages();
    const Cell start = village(c.stops[static_cast<size_t>(c.startStop)])->coordinate;
    CarriageTravel& cv = carriageAt(start, 100);
    // The route's index starts at 0 in each case, so in the second one the stop at index 0 is
    // elsewhere and nothing is skipped, although the carriage stands at stop 1.
    for (int idx : c.stops) cv.dataobj->addTradeSpot(TradeSpot::getInstance(idx));
    cv.dataobj->routerStatus = Carriage::TradeRouterStatus::Processing;
    // The answer is true even when the path comes out empty. Ten skips around the two stops of the
    // last case end at index 0 again.
    EXPECT_TRUE(cv.generatePath());
    EXPECT_EQ(cv.dataobj->proceedSpotIndex, c.expectedIndex);
    EXPECT_EQ(cv.path.empty(), c.bPathEmpty);
    if (!c.bPathEmpty) {
      EXPECT_EQ(cv.path.back(), village(c.stops[static_cast<size_t>(c.expectedIndex)])->coordinate);
      EXPECT_EQ(cv.dataobj->destAxis, cv.path.back());
    }
  }
  // No route and no destination: no path; a wrong target is refused.
  CarriageTravel& idle = carriageAt(Cell{5, 5}, 100);
  EXPECT_FALSE(idle.generatePath());
  EXPECT_TRUE(idle.findPath(Cell{5, 5}, Cell{-9999, 3}).empty());
  const std::vector<Cell> adjacent{Cell{6, 5}};
  // A path leaves out the start cell and ends with the target, so a neighbour gives one cell and
  // the start itself gives none.
  EXPECT_EQ(idle.findPath(Cell{5, 5}, Cell{6, 5}), adjacent);
  EXPECT_TRUE(idle.findPath(Cell{5, 5}, Cell{5, 5}).empty());
  // The map's columns end at 99, so x 100 lies outside.
  EXPECT_TRUE(idle.findPath(Cell{5, 5}, Cell{100, 5}).empty());
}

TEST_F(CarriageTravelTest, AViewThatCannotRunTheRoutineStillEndsTheFeed) {
  CarriageTravel& hidden = carriageAt(Cell{10, 10}, 100);
  carriageAt(Cell{20, 20}, 100);
  // An inactive object cannot run the routine. Its run must still be taken off the count, or
  // runFeed would stop only at its frame cap.
  viewOf(0).host->gameObject().setActive(false);
  clock->checkProgressRoutine(5, false);
  runFeed();
  EXPECT_EQ(clock->checkingProgressNum, 0);
  // Its time waits for it.
  EXPECT_FLOAT_EQ(hidden.dataobj->elapsedTime, 5.0f);
  // The second carriage drives its five steps, untouched by the hidden one.
  EXPECT_EQ(viewOf(1).carriage->passedProgressLoop, 5);
}

TEST_F(CarriageTravelTest, CarriagesOnTheSameLegShareOneSearch) {
  host.map.addTileSet("walls", {engine::Tile{0, 0, true, ""}});
  const int layer = host.map.addLayer("Ground");
  for (int y = 0; y < 99; ++y) host.map.setTile(layer, Cell{50, y}, 0);  // a wall with a gap at the bottom
  CarriageTravel& first = carriageAt(Cell{40, 10}, 100);
  CarriageTravel& second = carriageAt(Cell{40, 10}, 100);
  CarriageTravel& walledIn = carriageAt(Cell{40, 10}, 100);
  // Read after the carriages are made, so that only searches from here on are counted.
  const int searches = host.pathSearches;
  const std::vector<Cell> route = first.findPath(Cell{40, 10}, Cell{60, 10});
  // The same start and target bring back the route already found, although another carriage asks.
  EXPECT_EQ(second.findPath(Cell{40, 10}, Cell{60, 10}), route);
  EXPECT_EQ(host.pathSearches, searches + 1);
  EXPECT_EQ(route.back(), (Cell{60, 10}));
  for (const Cell& c : route) EXPECT_FALSE(host.map.isBlocked(c));
  // A target nobody reaches is not searched again at every step either.
  EXPECT_TRUE(walledIn.findPath(Cell{40, 10}, Cell{50, 5}).empty());
  EXPECT_TRUE(walledIn.findPath(Cell{40, 10}, Cell{50, 5}).empty());
  EXPECT_EQ(host.pathSearches, searches + 2);
}

TEST_F(CarriageTravelTest, LegsFoundWhenTheMapOpensAreTheOnesTheCarriageThenDrives) {
  host.map.addTileSet("walls", {engine::Tile{0, 0, true, ""}});
  const int layer = host.map.addLayer("Ground");
  const std::vector<int> stops{1, 2, 2, 3};  // the second stop at village 2 is passed, not driven to
  auto onAVillage = [&](Cell c) {
    for (int idx : stops)
      if (village(idx)->coordinate == c) return true;
    return false;
  };
  // Stops that lie in the wall's column keep their cell open, since a blocked stop could not be
  // reached. The bottom row leaves a way around.
  for (int y = 0; y < 99; ++y)
    if (!onAVillage(Cell{50, y})) host.map.setTile(layer, Cell{50, y}, 0);
  // The cells a carriage drives from village 1 around its route, and the searches on the way.
  auto drive = [&](bool bWarm, int& searchesAtLoad) {
    host.travels.clear();
    host.views.clear();
    gd().clearCarriages();
    clock = std::make_unique<WorldClock>(host);
    CarriageTravel& cv = carriageAt(village(stops[0])->coordinate, 100);
    for (int idx : stops) cv.dataobj->addTradeSpot(TradeSpot::getInstance(idx));
    cv.dataobj->routerStatus = Carriage::TradeRouterStatus::Processing;
    // Searches are split at the warming: those up to it go to searchesAtLoad, later ones are
    // returned with the cells.
    const int before = host.pathSearches;
    if (bWarm) clock->warmRoutePaths();
    searchesAtLoad = host.pathSearches - before;
    std::vector<Cell> cells;
    for (int run = 0; run < 12; ++run) {
      // The time stays within the limit for animated runs, because the cells are gathered from
      // lastAnimated, which a placed run does not fill.
      cv.checkProgress(CarriageTravel::MAX_DISPLAYED_LOOP);
      // The routine has to end before more time is given. The view keeps the latest run only, so
      // its cells are collected after every round.
      for (int f = 0; f < 100 && cv.progressRoutine.isRunning(); ++f) harness.step();
      const auto& moved = viewOf(0).lastAnimated;
      cells.insert(cells.end(), moved.begin(), moved.end());
    }
    return std::make_pair(cells, host.pathSearches - before - searchesAtLoad);
  };
  int coldAtLoad = 0, warmAtLoad = 0;
  const auto [coldCells, coldSearches] = drive(false, coldAtLoad);
  const auto [warmCells, warmSearches] = drive(true, warmAtLoad);
  // Three legs: 1 to 2, 2 to 3 (from both stops there) and 3 back to 1, each searched once.
  EXPECT_EQ(coldSearches, 3);
  EXPECT_EQ(warmAtLoad, 3);
  // This holds only if warming works out the same start and target cells that the carriage asks
  // for on the road, the doubled stop included.
  EXPECT_EQ(warmSearches, 0);
  EXPECT_EQ(warmCells, coldCells);
  // The drive went around the whole route.
  for (int idx : {2, 3, 1})
    EXPECT_NE(std::find(coldCells.begin(), coldCells.end(), village(idx)->coordinate), coldCells.end())
        << idx;
  for (const Cell& c : coldCells) EXPECT_FALSE(host.map.isBlocked(c)) << cellText(c);
}

// The four goods are alike in price, weight and size, so free room and slot order decide which of
// them gets traded.
class TradeAtStopTest : public CarriageTravelTest {
 protected:
  void SetUp() override {
    CarriageTravelTest::SetUp();
    for (const char* key : {"101", "102", "103", "104"})
      setRow(gm->itemBasicDatas, key,
             R"({"kind":"Mineral","price":100,"weight":1,"size":1,"produce_speed":100,"recipe":{}})");
    // The rows above reach Item only through this reload, so it comes after them.
    Item::reloadCatalogue();
    v = village(1);
    v->happiness = 0;  // tax 0.1
    v->quest.reset();
    v->possibleItemKeys.clear();  // no unlock changes a price during a stop
  }

  // The village's stock and free room, the carriage's cargo and free room.
  void prepare(CarriageTravel& cv, int villageRoom, int cargoRoom,
               const std::vector<std::pair<int, int>>& stock, const std::vector<std::pair<int, int>>& cargo) {
    // The stock goes in before the free room is set. In the other order, adding units would use up
    // part of the room the case asks for.
    v->clearItems();
    for (const auto& [k, n] : stock) v->incrItem(k, static_cast<float>(n));
    v->remainCapacity = static_cast<float>(villageRoom);
    v->remainLoading = 100000.0f;
    Carriage& c = *cv.dataobj;
    c.clearItems();
    int used = 0;
    for (const auto& [k, n] : cargo) used += n;
    // The room comes on top of the cargo: 8 units aboard and a cargoRoom of 3 make a maximum of
    // 11. It has to take effect before the incrItem calls below, which refuse what does not fit.
    // The large loading limit leaves space as the one bound.
    c.maxCapacity = used + cargoRoom;
    c.maxLoading = 100000;
    c.updateCapacityAndLoading();
    // Each unit is booked at a worth of 100. A failed assertion leaves prepare but not the test
    // that called it.
    for (const auto& [k, n] : cargo) ASSERT_TRUE(c.incrItem(k, n, n * 100));
  }

  std::shared_ptr<Village> v;
};

TEST_F(TradeAtStopTest, SellsInDescendingSlotsThenBuysAscending) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::shared_ptr<TradeRule>>> rules;  // slot -> rule
    int villageRoom, cargoRoom;
    std::vector<std::pair<int, int>> stock, cargo;
    std::vector<std::pair<int, int>> cargoAfter;
    std::vector<std::pair<int, int>> sold, bought;  // good -> units, for the sums
  };
  // Rules are listed out of slot order on purpose of the check: the slot number decides, not the
  // order of insertion. In the last case slot 4 sells 4 of 102 into a room of 6, and slot 2 sells
  // only 2 of 101. That frees 6 spaces beside the 3 already there, so slot 0 buys all 9 of 103 and
  // slot 3 gets nothing.
  const Case cases[] = {
      {"the last slot sells first",
       {{2, rule(101, 5, true)}, {4, rule(102, 5, true)}},
       5,
       0,
       {},
       {{101, 5}, {102, 5}},
       {{101, 5}, {102, 0}},
       {{102, 5}},
       {}},
      {"the first slot buys first",
       {{3, rule(102, 5, false)}, {0, rule(101, 5, false)}},
       100,
       5,
       {{101, 20}, {102, 20}},
       {},
       {{101, 5}, {102, 0}},
       {},
       {{101, 5}}},
      {"sales make room for purchases",
       {{0, rule(101, 5, false)}, {5, rule(102, 5, true)}},
       100,
       0,
       {{101, 20}},
       {{102, 5}},
       {{101, 5}, {102, 0}},
       {{102, 5}},
       {{101, 5}}},
      {"sell 2, buy 0, sell 4, buy 3",
       {{2, rule(101, 4, true)}, {0, rule(103, 9, false)}, {4, rule(102, 4, true)}, {3, rule(104, 3, false)}},
       6,
       3,
       {{103, 10}, {104, 10}},
       {{101, 4}, {102, 4}},
       {{101, 2}, {102, 0}, {103, 9}, {104, 0}},
       {{102, 4}, {101, 2}},
       {{103, 9}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.travels.clear();
    host.views.clear();
    gd().clearCarriages();
    CarriageTravel& cv = carriageAt(v->coordinate, 100);
    cv.dataobj->extraProfitFactor = 0.05f;
    prepare(cv, c.villageRoom, c.cargoRoom, c.stock, c.cargo);
    auto spot = TradeSpot::getInstance(v->index);
    for (const auto& [slot, r] : c.rules) spot->ruleDic.set(slot, r);
    gd().setMoney(100000);
    // Activity and prices are read before the stop is played, since trading changes the village.
    const int activity = v->activity;
    int paid = 0, cost = 0, gain = 0, soldUnits = 0, boughtUnits = 0;
    for (const auto& [k, n] : c.sold) {
      // The carriage receives 1 - 0.1 tax + 0.05 extra profit = 0.95 of the price, while activity
      // grows by 1.05 of it. At a price of 100, five units would pay 475 and count 525. Rounding
      // is done per deal, not on the sum.
      paid += numeric::roundToInt(0.95f * static_cast<float>(n * v->getItemPrice(k)));
      gain += numeric::roundToInt(1.05f * static_cast<float>(n * v->getItemPrice(k)));
      soldUnits += n;
    }
    for (const auto& [k, n] : c.bought) {
      cost += n * v->getItemPrice(k);
      boughtUnits += n;
    }

    // The result is the net money of the whole stop, negative when purchases outweigh sales.
    const int money = cv.didArriveSpot(spot, true);

    for (const auto& [k, n] : c.cargoAfter) EXPECT_EQ(cv.dataobj->getItemNumber(k), n) << k;
    EXPECT_EQ(money, paid - cost);
    EXPECT_EQ(gd().money(), 100000 + paid - cost);
    EXPECT_EQ(v->activity - activity, gain + cost);
    // sellCount counts deals while sellItems counts units. In the last case that is 2 deals and 6
    // units.
    EXPECT_EQ(cv.dataobj->sellCount, static_cast<int>(c.sold.size()));
    EXPECT_EQ(cv.dataobj->sellItems, soldUnits);
    EXPECT_EQ(cv.dataobj->buyItems, boughtUnits);
    EXPECT_EQ(cv.dataobj->earnedMoney, paid);
    EXPECT_EQ(cv.dataobj->buyMoney, cost);
    // One flying item is shown per good bought, whatever the number of units; sales show none.
    EXPECT_EQ(viewOf(0).flyingItems.size(), c.bought.size());
  }
}

TEST_F(TradeAtStopTest, RefusedDeals) {
  CarriageTravel& cv = carriageAt(v->coordinate, 100);
  prepare(cv, 100, 10, {{101, 20}}, {{102, 5}});
  const int local = v->getItemPrice(101);
  const int catalogue = Item::getInstance(101)->price;
  Dictionary<int, int> traded;
  // Money for the catalogue price but not the local one buys nothing.
  if (local > catalogue) {
    // This money is short for three units at the local price. The deal is refused whole and not
    // cut down to the units it would cover.
    gd().setMoney(3 * catalogue);
    EXPECT_EQ(cv.processDeal(*v, 101, 3, false, traded), 0);
    EXPECT_EQ(cv.dataobj->getItemNumber(101), 0);
    EXPECT_EQ(gd().money(), 3 * catalogue);
  }
  gd().setMoney(100000);
  // A village under attack trades nothing.
  v->bUnderAttack = true;
  // The rule is one the carriage could otherwise carry out, as it has 5 units of 102 and the
  // village has room, so the attack alone stops it.
  auto spot = TradeSpot::getInstance(v->index);
  spot->ruleDic.set(0, rule(102, 5, true));
  EXPECT_EQ(cv.didArriveSpot(spot, false), 0);
  EXPECT_EQ(cv.dataobj->getItemNumber(102), 5);
  v->bUnderAttack = false;
  // Selling what the carriage lacks, or into a full village.
  EXPECT_EQ(cv.processDeal(*v, 103, 5, true, traded), 0);
  v->remainCapacity = 0.0f;
  EXPECT_EQ(cv.processDeal(*v, 102, 5, true, traded), 0);
  // A refused deal must not enter the record of goods traded at this stop.
  EXPECT_TRUE(traded.empty());
}

TEST_F(CarriageTravelTest, RemovingAVillageTakesItsStopsOffEveryRoute) {
  auto c = Carriage::getInstance(Cell{1, 1}, 1);
  // Village 3 is on the route twice, so both of its stops have to go.
  for (int idx : {3, 5, 3}) c->addTradeSpot(TradeSpot::getInstance(idx));
  c->proceedSpotIndex = 2;
  // updateAllCarriagesRouter goes through the carriages of the game data, so this one has to be
  // added there first.
  gd().addCarriage(c);
  GameManager::updateAllCarriagesRouter(3);
  ASSERT_EQ(c->getTradeSpotsCount(), 1);
  EXPECT_EQ(c->getTradeSpot(0)->villageIdx, 5);
  // The old index 2 lies past the end of the one stop left and has to come back into range.
  EXPECT_EQ(c->proceedSpotIndex, 0);
}

TEST_F(CarriageTravelTest, OneCatchUpRunFollowsTheWholeRoute) {
  // The carriage's recorded cell stays where the run began until the run ends; the stops are
  // judged from where each leg starts.
  auto a = village(1), b = village(2);
  const int good = a->getItemDicForTrade().begin()->first;
  CarriageTravel& cv = carriageAt(a->coordinate, Carriage::BASE_SPEED);
  auto buy = TradeSpot::getInstance(a->index);
  buy->ruleDic.set(0, rule(good, 1, false));
  auto sell = TradeSpot::getInstance(b->index);
  sell->ruleDic.set(0, rule(good, 1, true));
  cv.dataobj->addTradeSpot(buy);
  cv.dataobj->addTradeSpot(sell);
  cv.dataobj->routerStatus = Carriage::TradeRouterStatus::Processing;
  // 100 seconds at base speed are more than 60 steps, so the run is placed at once and shows as a
  // single jump, even though it passes several stops.
  cv.checkProgress(100);
  EXPECT_EQ(viewOf(0).jumps.size(), 1u);
  // The carriage buys at the start, sells at the far stop and is back to buy again, all within
  // this one run.
  EXPECT_GE(cv.dataobj->buyCount, 2);
  EXPECT_GE(cv.dataobj->sellCount, 1);
}

TEST_F(CarriageTravelTest, NewGameCarriageTradesAtBothStopsOfItsRoute) {
  auto a = village(1), b = village(2);
  int good = 0;
  // At least 20 units in stock cover two purchases of 10. If no good has that many, good stays 0
  // and the assertion after the loop ends the test.
  for (const auto& [k, n] : a->getItemDicForTrade())
    if (n >= 20) {
      good = k;
      break;
    }
  ASSERT_NE(good, 0);
  CarriageTravel& cv = carriageAt(a->coordinate, Carriage::BASE_SPEED);
  Carriage& c = *cv.dataobj;
  auto buy = TradeSpot::getInstance(a->index);
  buy->ruleDic.set(0, rule(good, 10, false));
  auto sell = TradeSpot::getInstance(b->index);
  sell->ruleDic.set(0, rule(good, 10, true));
  c.addTradeSpot(buy);
  c.addTradeSpot(sell);
  c.routerStatus = Carriage::TradeRouterStatus::Processing;
  const int money = gd().money();

  // A minute of ticks: out to the far stop, back to buy, out again to sell.
  for (int s = 0; s < 90; ++s) {
    // A tick gives out time and the step lets the routine it started move on, so the two have to
    // alternate.
    clock->tick();
    harness.step();
  }
  EXPECT_GE(c.buyCount, 1);
  EXPECT_GE(c.sellCount, 1);
  EXPECT_GT(viewOf(0).animatedRuns, 0);

  // Three hours away: a catch-up of the carriage's share.
  engine::Clock::setFixedUnix(1767225600 + 90 + 10800);
  TempData::Instance()->bCheckProgressByRealTime = true;
  // Of the 10800 seconds away the carriage is given 540, one twentieth. That is far beyond 60
  // steps, so the catch-up has to leave a jump in the view.
  clock->checkProgressRoutineAndNotify();
  const int frames = runFeed();
  EXPECT_GE(frames, 1);
  EXPECT_FALSE(viewOf(0).jumps.empty());

  EXPECT_GE(c.sellCount, 2);
  EXPECT_GE(c.buyCount, 2);
  int lost = 0;
  for (const auto& ev : c.getEvents()) lost += ev->lostItemNum;
  // No unit may appear or vanish: what is aboard, sold or lost to robbers adds up to what was
  // bought. The losses are summed from the kept events, and a carriage keeps the last seven.
  EXPECT_EQ(c.getItemNumber(good) + c.sellItems + lost, c.buyItems);
  EXPECT_GT(c.earnedMoney, 0);
  // The player's money must change by exactly what the carriage booked, with upkeep counted
  // alongside the deals.
  EXPECT_EQ(gd().money(), money + c.earnedMoney - c.buyMoney - c.maintainMoney);
  EXPECT_EQ(c.overallElapsedTime, 90 + 540);
  EXPECT_FALSE(host.map.isFogCovered(a->coordinate));
  EXPECT_FALSE(host.map.isFogCovered(b->coordinate));
  EXPECT_EQ(clock->checkingProgressNum, 0);
}

}  // namespace
