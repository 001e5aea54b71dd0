#pragma once
// A late game for the benchmarks: 30 grown villages with full markets and fifty carriages with full
// guards and a full log of fights, on a fixed clock and seed, saving under a private folder.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/clock.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/testing/harness.h"
#include "world/building.h"
#include "world/carriage.h"
#include "world/carriage_event.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/item.h"
#include "world/trade_rule.h"
#include "world/trade_spot.h"
#include "world/village.h"

struct LateGame {
  LateGame() {
    engine::Resources::addRoot(WM_ASSETS_DIR);
    engine::Random::seed(7);
    engine::Random::seedShuffle(7);
    engine::Clock::setFixedUnix(1767225600);
    home = std::filesystem::temp_directory_path() / ("wm_bench_world_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    ::setenv("WAYMARKET_HOME", home.c_str(), 1);
    GameManager::Instance()->init(true);
    GameData::reset();
    // Grown villages: from 2 to all 10 goods learned, every land fully built, goods brought in that
    // the village does not make (ingredients among them) and a day of economy behind.
    for (const auto& v : GameData::Instance->villages) {
      const size_t learned = std::min(v->possibleItemKeys.size(), static_cast<size_t>(2 + v->index % 9));
      for (size_t k = 0; k < learned; ++k) v->unlockItem(v->possibleItemKeys[k], false, false);
      v->activity = 20000;
      v->develop(200, true);
      for (const auto& bd : v->getBuildingList())
        if (bd->type != Building::Type::Unknown)
          for (int i = 0; i < 4; ++i) bd->upgrade();
      v->init(false);
      for (int key : v->possibleItemKeys)
        if (const auto recipe = Item::getPrototypeRecipe(key))
          for (const auto& [ingredient, count] : *recipe)
            v->incrItem(ingredient, static_cast<float>(count * 4));
      for (int key : Item::getAllKeysByTier(1 + v->index % 3))
        if ((key + v->index) % 5 == 0 && !v->isItemUnlocked(key)) v->incrItem(key, 12.5f);
      v->checkProgress(86400);
    }
    // Fifty carriages with full guards and a full log of seven fights each, replays included.
    for (int i = 0; static_cast<int>(GameData::Instance->carriages.size()) < 50 && i < 50; ++i) {
      auto c = Carriage::getInstance(Cell{10 + i, 10 + i % 7}, 5);
      while (!c->isMonsterFull())
        c->addMonster(
            Creature::getInstance(Creature::getKey(Creature::Kind(1 + i % 8), 6), Creature::Rarity::Rare));
      c->init();
      for (int f = 0; f < 7; ++f)
        c->addEvent(c->triggerFight(GameManager::generateEnemies(4, 0, true), false, false));
      GameData::Instance->addCarriage(c);
    }
  }
  engine::testing::Harness harness;
  std::filesystem::path home;
};

// Never destroyed: ending its world from a static destructor at exit would run the engine's shutdown
// after statics it uses (made later, so gone first) and crash. Only its folder goes at exit.
inline LateGame& lateGame() {
  static LateGame* g = [] {
    auto* game = new LateGame();
    std::atexit([] { std::filesystem::remove_all(lateGame().home); });
    return game;
  }();
  return *g;
}

// CPU time of the process, for per-frame figures that other processes' load does not inflate.
inline double cpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Wall time, for frames whose work may go on other threads.
inline double wallMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// CPU time of the calling thread: a frame's own cost, without work handed to other threads.
inline double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// A route rule: `number` of `itemKey`, sold or bought.
inline std::shared_ptr<TradeRule> rule(int itemKey, int number, bool bSelling) {
  auto r = TradeRule::getInstance();
  r->itemKey = itemKey;
  r->number = number;
  r->bSelling = bSelling;
  return r;
}

// The late game's carriages on running six-stop routes: buy what a stop makes, sell it at the next.
inline void giveSixStopRoutes(GameData& gd) {
  gd.setMoney(50000000);
  auto productOf = [&](int number) {
    auto v = gd.getVillage(number - 1);
    for (const auto& [k, n] : v->getItemDicForTrade())
      if (n > 0) return k;
    return 101;
  };
  for (int i = 0; i < gd.getCarriageNumber(); ++i) {
    auto c = gd.getCarriage(i);
    c->clearTradeSpots();
    for (int s = 0; s < 6; ++s) {
      const int here = 1 + (i + s * 5) % 30;
      const int before = 1 + (i + (s + 5) % 6 * 5) % 30;
      auto spot = TradeSpot::getInstance(here);
      spot->ruleDic.set(0, rule(productOf(before), 20, true));
      spot->ruleDic.set(1, rule(productOf(here), 20, false));
      c->addTradeSpot(spot);
    }
    c->routerStatus = Carriage::TradeRouterStatus::Processing;
    c->proceedSpotIndex = 0;
  }
}
