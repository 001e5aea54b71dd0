#pragma once
// A late game for the benchmarks: 30 grown villages with full markets and fifty carriages with full
// guards and a full log of fights, on a fixed clock and seed, saving under a private folder.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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
    // Grown villages: every land fully built and a stock in every market.
    for (const auto& v : GameData::Instance->villages) {
      v->activity = 20000;
      v->develop(200, true);
      for (const auto& bd : v->getBuildingList())
        if (bd->type != Building::Type::Unknown)
          for (int i = 0; i < 4; ++i) bd->upgrade();
      v->init(false);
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
  ~LateGame() { std::filesystem::remove_all(home); }

  engine::testing::Harness harness;
  std::filesystem::path home;
};

inline LateGame& lateGame() {
  static LateGame g;
  return g;
}
