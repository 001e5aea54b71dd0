// The world clock: feeds and the carriages' share, map events from fed time, army attacks, their end
// and their battles.
#include "world/world_clock.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/log.h"
#include "engine/routine.h"
#include "world/carriage.h"
#include "world/carriage_event.h"
#include "world/creature.h"
#include "world/map_event.h"
#include "world/replay_action.h"
#include "world/temp_data.h"
#include "world/village.h"
#include "world_clock_support.h"
#include "world_test_support.h"

namespace {

// Saved times are written as offsets from it: at(kNow - 30) is thirty seconds ago.
constexpr int64_t kNow = 1767225600;  // the fixture's clock

class WorldClockTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    GameData::reset();
    TempData::reset();
    clock = std::make_unique<WorldClock>(host);
  }
  void TearDown() override {
    // Travels go first, as they were built on a view and on the clock. Routines are cleared before
    // the base class takes its own part down.
    host.travels.clear();
    host.views.clear();
    clock.reset();
    engine::Routines::clear();
    WorldTest::TearDown();
  }

  GameData& gd() { return *GameData::Instance; }
  // Takes the number counted from 1, as in Village::index, while getVillage counts from 0:
  // village(1) is getVillage(0).
  std::shared_ptr<Village> village(int number) { return gd().getVillage(number - 1); }
  static DateTime at(int64_t unix) { return DateTime::fromUnixSeconds(unix); }

  // A carriage that never steps: its fed time stays in elapsedTime.
  CarriageTravel& standingCarriage() {
    auto c = Carriage::getInstance(Cell{10, 10}, 1);
    c->speed = 0;
    gd().addCarriage(c);
    return wm_test::addCarriageView(host, *clock, c);
  }

  // The age of createdTime sets how much of the 86400-second attack has passed. The village's
  // bUnderAttack is not set here, so tests that need it set it themselves.
  std::shared_ptr<HumanArmy> addArmy(int villageIdx, int64_t createdUnix) {
    auto army = HumanArmy::getInstance(villageIdx);
    army->createdTime = at(createdUnix);
    EXPECT_TRUE(gd().addHumanArmy(army));
    return army;
  }

  wm_test::FakeMapHost host;
  std::unique_ptr<WorldClock> clock;
};

TEST_F(WorldClockTest, CatchUpFeedsVillagesAllAndCarriagesTheirShare) {
  struct Case {
    int seconds;
    bool bByRealTime;
    int carriageSeconds;
    bool bMask;
  };
  // By real time a carriage gets a twentieth of the seconds, with halves rounded to the even
  // number: 30 / 20 = 1.5 gives 2, and 50 / 20 = 2.5 gives 2 as well. That share has no one-day
  // cap, so 200000 gives 10000. Otherwise the carriage gets the full seconds, capped at 86400.
  const Case cases[] = {
      {10, true, 0, false},        {11, true, 1, false},  {30, true, 2, false},
      {50, true, 2, false},        {70, true, 4, false},  {86400, true, 4320, true},
      {200000, true, 10000, true}, {30, false, 30, true}, {200000, false, 86400, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    CarriageTravel& cv = standingCarriage();
    gd().lastCheckProgressTime = at(kNow - c.seconds);
    gd().mapCheckElaspedTime = 0;
    // Read again for each case, because the villages keep their progress from one case to the
    // next.
    const int devBefore = village(1)->devElaspedTime;
    host.masksShown = 0;
    TempData::Instance()->bCheckProgressByRealTime = c.bByRealTime;

    clock->checkProgressRoutineAndNotify();

    // The feed uses the flag up, which is why the loop sets it again for each case.
    EXPECT_FALSE(TempData::Instance()->bCheckProgressByRealTime);
    EXPECT_EQ(cv.dataobj->overallElapsedTime, c.carriageSeconds);
    // The last check moves up to now even after a capped feed: of 200000 seconds the villages get
    // 86400, and the other 113600 are not kept for later.
    EXPECT_EQ(gd().lastCheckProgressTime, at(kNow));
    EXPECT_EQ(village(1)->devElaspedTime, (devBefore + std::min(c.seconds, 86400)) % Village::DEVELOP_PERIOD);
    EXPECT_EQ(host.masksShown, c.bMask ? 1 : 0);
    EXPECT_EQ(clock->checkingProgressNum, 0);
    // Leaves the next case with a single carriage, again dropping travels before views.
    host.travels.clear();
    host.views.clear();
    gd().clearCarriages();
  }
}

// A run that ends inside the call that started it could bring the working count to zero while
// other carriages are still to be started. The feed must still close once, after the last of them.
TEST_F(WorldClockTest, AFeedWhoseRunsAllEndAtOnceEndsOnce) {
  // Fast carriages work off a long share without a single wait.
  for (int i = 0; i < 3; ++i) standingCarriage().dataobj->speed = 10000;
  clock->checkProgressRoutine(30, false);
  EXPECT_EQ(clock->checkingProgressNum, 0);
  EXPECT_EQ(host.masksShown, 1);
  // Three carriages but one hide: closing per carriage would give three.
  EXPECT_EQ(host.masksHidden, 1);
  EXPECT_EQ(host.carriageBlocks, 1);  // the long run's rebuild before the quiet save
  // 30 seconds at speed 10000 come to 3000 loops for each carriage, all finished before
  // checkProgressRoutine returned.
  for (const auto& cv : host.travels) EXPECT_EQ(cv->dataobj->passedProgressLoop, 3000);
}

TEST_F(WorldClockTest, NothingToFeedChangesNothing) {
  for (int seconds : {0, -5}) {
    // For -5 the last check lies five seconds in the future, as after the clock was set back.
    const DateTime last = at(kNow - seconds);
    gd().lastCheckProgressTime = last;
    gd().mapCheckElaspedTime = 100;
    // Passing -1 makes the routine work out the seconds from the last check, so it returns 0 or -5
    // here. The next call passes the same number directly and must be refused alike.
    EXPECT_EQ(clock->checkProgressRoutine(-1, false), seconds);
    EXPECT_EQ(clock->checkProgressRoutine(seconds, false), seconds);
    EXPECT_EQ(gd().lastCheckProgressTime, last);
    EXPECT_EQ(gd().mapCheckElaspedTime, 100);
  }
}

TEST_F(WorldClockTest, TickFeedsOneSecondOnlyWhileNoCarriageWorks) {
  gd().lastCheckProgressTime = at(kNow);
  clock->tick();
  EXPECT_EQ(gd().lastCheckProgressTime, at(kNow + 1));
  // Stands for a carriage still working off an earlier feed. The tick then leaves the last check
  // where it is.
  clock->checkingProgressNum = 1;
  clock->tick();
  EXPECT_EQ(gd().lastCheckProgressTime, at(kNow + 1));
}

TEST_F(WorldClockTest, MapEventAttemptsPerFeed) {
  struct Case {
    int elapsedBefore;
    int seconds;
    int eventsBefore;
    int cellsPerVillage;
    int eventsAfter;
    int elapsedAfter;
    bool bFullLogged;
  };
  // One attempt costs 10800 seconds and the rest is carried: 10000 + 1000 = 11000 leaves 200. A
  // feed is capped at 86400 first, so 200000 makes exactly eight attempts and leaves 0, where the
  // uncapped time would leave 5600.
  const Case cases[] = {
      {0, 10799, 0, 10, 0, 10799, false},   // below one attempt
      {10000, 1000, 0, 10, 1, 200, false},  // the carry makes one attempt
      {0, 200000, 0, 10, 6, 0, true},       // a day's eight attempts: six events, the rest dropped
      {0, 200000, 0, 0, 0, 0, false},       // no free cell: the attempts are spent all the same
      {0, 32400, 5, 10, 6, 0, true},        // three attempts, one place left
      {0, 11300, 6, 10, 6, 500, true},      // full: the time is still used up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    gd().clearMapEvents();
    for (int i = 0; i < c.eventsBefore; ++i) {
      auto ev = MapEvent::getInstance(MapEvent::Type::Cave);
      // Column 90 lies clear of the cells handed out below, whose x is a village index of at most
      // 30, so these events take no free cell away.
      ev->axis = Cell{90, i};
      gd().addMapEvent(ev);
    }
    for (const auto& v : gd().villages) {
      // Replaces the real surroundings with a known number of cells, in a separate column for each
      // village. With 0 cells no attempt can find a place.
      v->nearbyWalkableAxisList.clear();
      for (int k = 0; k < c.cellsPerVillage; ++k) v->nearbyWalkableAxisList.push_back(Cell{v->index, k});
    }
    gd().mapCheckElaspedTime = c.elapsedBefore;
    engine::LogCapture log;
    const auto last = clock->attemptGenerateMapEvents(c.seconds);
    EXPECT_EQ(static_cast<int>(gd().mapEvents.size()), c.eventsAfter);
    EXPECT_EQ(gd().mapCheckElaspedTime, c.elapsedAfter);
    EXPECT_EQ(log.contains("map events are full!"), c.bFullLogged);
    // The returned event is non-null just when this feed added one, so a full map or a lack of
    // free cells gives null.
    EXPECT_EQ(last != nullptr, c.eventsAfter > c.eventsBefore);
    if (last) {
      EXPECT_NE(last->type, MapEvent::Type::Unknown);
    }
  }
}

TEST_F(WorldClockTest, ArmyAttackThresholds) {
  struct Case {
    int visited;
    int level;  // of village 1; the others stay at level 1, so this is the average creature level
    int armiesElsewhere;
    bool bStarts;
    const char* log;
  };
  // Both limits are exclusive: 10 visited villages or an average level of 10 is refused, and 11 of
  // each is enough.
  const Case cases[] = {
      {10, 11, 0, false, "visited villages number is too small! 10"},
      {11, 10, 0, false, "average creature level is too low! 10"},
      {11, 11, 0, true, nullptr},
      {30, 40, 0, true, nullptr},
      {30, 11, 3, false, nullptr},  // three attacks run already
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.visited * 100 + c.level);
    gd().clearHuamnArmies();
    host.marks.clear();
    for (const auto& v : gd().villages) {
      v->bVisited = v->index <= c.visited;
      v->bUnderAttack = false;
      v->level = 1;
    }
    // Has to follow the loop, which puts every village back to level 1.
    village(1)->level = c.level;
    // The one case with armies has all 30 villages visited, so 31 + i runs past the last village
    // and 27, 28 and 29 are used instead.
    for (int i = 0; i < c.armiesElsewhere; ++i)
      addArmy(c.visited + 1 + i > 30 ? 27 + i : c.visited + 1 + i, kNow);
    const size_t before = gd().armies.size();
    engine::LogCapture log;

    clock->triggerHumanArmy(100);

    // An assertion that stops the test, since armies.back() below needs the new army to be there.
    ASSERT_EQ(gd().armies.size(), before + (c.bStarts ? 1 : 0));
    if (c.log) {
      EXPECT_TRUE(log.contains(c.log)) << log.text();
    }
    if (!c.bStarts) continue;
    // The clock picks the target itself, so the test reads it from the army and checks that it is
    // a visited village.
    const int idx = gd().armies.back()->attackVillageIdx;
    EXPECT_TRUE(village(idx)->bVisited);
    EXPECT_TRUE(village(idx)->bUnderAttack);
    EXPECT_TRUE(host.marks[idx].bFighting);
    EXPECT_TRUE(host.marks[idx].bFightSFX);
    EXPECT_EQ(host.marks[idx].remainTime, 86400);
    EXPECT_EQ(host.marks[idx].notices, 1);
  }
}

TEST_F(WorldClockTest, RebuiltMarksEndAttacksWhoseTimeRanOut) {
  village(7)->bUnderAttack = true;  // a mark without an army
  addArmy(3, kNow - 1000);
  addArmy(5, kNow - 90000);
  addArmy(9, kNow - 86401);
  // Without stock beforehand, the looting check at the end would prove nothing.
  ASSERT_FALSE(village(5)->getItemDicForTrade().empty());

  clock->initHumanArmies(true);

  ASSERT_EQ(gd().armies.size(), 1u);
  EXPECT_EQ(gd().armies[0]->attackVillageIdx, 3);
  EXPECT_TRUE(village(3)->bUnderAttack);
  // 86400 - 1000 seconds are left. The army of village 9, one second over the limit, is already
  // ended.
  EXPECT_EQ(host.marks[3].remainTime, 85400);
  EXPECT_EQ(host.marks[3].notices, 1);
  // A rebuilt mark shows the fight without its sound, unlike an attack that has just started.
  EXPECT_FALSE(host.marks[3].bFightSFX);
  for (int idx : {5, 7, 9}) {
    SCOPED_TRACE(idx);
    EXPECT_FALSE(village(idx)->bUnderAttack);
    EXPECT_FALSE(host.marks[idx].bFighting);
    EXPECT_EQ(host.marks[idx].remainTime, -1);
    EXPECT_EQ(host.marks[idx].notices, 0);
  }
  // Looted: the stock is gone.
  EXPECT_TRUE(village(5)->getItemDicForTrade().empty() ||
              village(5)->getItemDicForTrade().begin()->second == 0);
  // One message for each ended army, villages 5 and 9. The stray mark on village 7 is removed
  // silently, as no attack ended there.
  EXPECT_EQ(host.growls.size(), 2u);
}

TEST_F(WorldClockTest, TimeUpReleasesTheDefendersAndLoots) {
  // Exactly the full length of an attack, so no time remains.
  auto army = addArmy(4, kNow - 86400);
  village(4)->bUnderAttack = true;
  auto c = Carriage::getInstance(village(4)->coordinate, 1);
  // The host records released carriages by name, so this one needs a name to be recognised by.
  c->name = "Defender";
  c->bJoinBattle = true;
  gd().addCarriage(c);
  army->addFightingCarriage(c);

  clock->battleTimeUp(village(4));

  EXPECT_TRUE(gd().armies.empty());
  EXPECT_FALSE(village(4)->bUnderAttack);
  EXPECT_FALSE(c->bJoinBattle);
  EXPECT_EQ(host.releasedFromBattle, std::vector<std::string>{"Defender"});
  ASSERT_EQ(host.growls.size(), 1u);
  EXPECT_NE(host.growls[0].find(village(4)->name()), std::string::npos);
  // A second time-up of the same village has no army left to end.
  clock->battleTimeUp(village(4));
  // Still the one message from the first call, so nothing was looted or announced twice.
  EXPECT_EQ(host.growls.size(), 1u);
}

TEST_F(WorldClockTest, BattleOutcomeIsAppliedOnceWhenDecidedAndSaved) {
  struct Case {
    bool bDefended;  // a strong guard joins; nobody joins otherwise
    bool bReplayPanel;
    bool bVictory;
  };
  // The third case repeats the victory with no replay panel, where no close callback will ever
  // come.
  const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bDefended * 10 + c.bReplayPanel);
    gd().clearHuamnArmies();
    gd().clearCarriages();
    host.replays.clear();
    host.replayCloseCallbacks.clear();
    host.growls.clear();
    host.crystalsFlown = 0;
    host.bReplayPanel = c.bReplayPanel;
    auto army = addArmy(2, kNow - 100);
    village(2)->bUnderAttack = true;
    std::shared_ptr<Creature> guard;
    std::shared_ptr<Carriage> cr;
    if (c.bDefended) {
      cr = Carriage::getInstance(village(2)->coordinate, 1);
      guard = Creature::getInstance(Creature::getKey(Creature::Kind(1), 12), Creature::Rarity::Rare);
      guard->assignLevel(8);
      // Sets the opponents for the guard by hand. The undefended case keeps the army's own list,
      // as it is lost with nobody there to fight.
      army->enemyList = GameManager::generateEnemies(1, 0, true);
      cr->addMonster(guard);
      cr->init();
      cr->bJoinBattle = true;
      gd().addCarriage(cr);
      army->addFightingCarriage(cr);
    }
    // Taken just before the battle, because rewards from earlier cases stay in the same game.
    const int crystals = gd().crystal();
    const int happiness = village(2)->happiness;
    const int guardExp = guard ? guard->exp : 0;

    auto cev = clock->startBattle(army);

    ASSERT_NE(cev, nullptr);
    EXPECT_EQ(cev->bVictory, c.bVictory);
    EXPECT_EQ(cev->type, CarriageEvent::Type::Army_Battle);
    EXPECT_EQ(cev->villageIdx, 2);
    // Each action's index equals its place in the list, counted from 0 without gaps.
    for (size_t i = 0; i < cev->actList.size(); ++i) EXPECT_EQ(cev->actList[i]->index, static_cast<int>(i));
    // Decided and applied before anyone watches the replay.
    EXPECT_TRUE(gd().armies.empty());
    EXPECT_FALSE(village(2)->bUnderAttack);
    EXPECT_EQ(gd().crystal(), crystals + (c.bVictory ? 5 : 0));
    if (c.bVictory) {
      EXPECT_EQ(village(2)->happiness, happiness + 30);
    } else {
      EXPECT_TRUE(village(2)->getItemDicForTrade().empty() ||
                  village(2)->getItemDicForTrade().begin()->second == 0);
    }
    // Together with the guard's raised exp below, this shows the experience was already handed
    // out, with none left to give again.
    EXPECT_TRUE(cev->expDic.empty());
    if (cr) {
      EXPECT_FALSE(cr->bJoinBattle);
      EXPECT_EQ(cr->getLastEvent(), cev);
      EXPECT_GT(guard->exp, guardExp);
    }
    // Holds without a panel too, since the host records the request before it refuses.
    ASSERT_EQ(host.replays.size(), 1u);
    EXPECT_TRUE(host.replays[0].second);

    // The save holds the outcome with the army gone.
    {
      // load() puts another game into Instance. The current one is held here and restored below,
      // because the army, village and carriage of this case belong to it.
      auto current = GameData::Instance;
      // The test never saves by itself, so finding the outcome here means startBattle had already
      // written it.
      ASSERT_NE(GameData::load(0, false, true), nullptr);
      EXPECT_TRUE(GameData::Instance->armies.empty());
      EXPECT_EQ(GameData::Instance->crystal(), crystals + (c.bVictory ? 5 : 0));
      GameData::Instance = current;
    }

    // Closing the replay only shows it; applying again changes nothing.
    const int after = gd().crystal();
    for (auto& close : host.replayCloseCallbacks) close();
    // Without a panel no callback ran above, yet the 5 crystals must have flown: the clock then
    // shows the result at once. The balance itself changed earlier, in startBattle.
    EXPECT_EQ(host.crystalsFlown, c.bVictory ? 5 : 0);
    EXPECT_FALSE(host.growls.empty());
    // Applies the same event a second time. bApplied must be false and the crystals unchanged, so
    // a repeated call can't pay the reward twice.
    const auto again = clock->processBattleResult(
        cev, village(2), cr ? std::vector{cr} : std::vector<std::shared_ptr<Carriage>>{});
    EXPECT_FALSE(again.bApplied);
    EXPECT_EQ(gd().crystal(), after);
  }
  // A null army is a permitted argument and gives no event.
  EXPECT_EQ(clock->startBattle(nullptr), nullptr);
}

}  // namespace
