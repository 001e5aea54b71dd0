// The world model under a late game: the village economy fed a day at once and second by second,
// and saving and loading the whole game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/clock.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/testing/harness.h"
#include "world/carriage.h"
#include "world/carriage_event.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/village.h"

namespace {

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
      while (!c->isMonsterFull()) c->addMonster(Creature::getInstance(Creature::getKey(Creature::Kind(1 + i % 8), 6), Creature::Rarity::Rare));
      c->init();
      for (int f = 0; f < 7; ++f) c->addEvent(c->triggerFight(GameManager::generateEnemies(4, 0, true), false, false));
      GameData::Instance->addCarriage(c);
    }
  }
  ~LateGame() { std::filesystem::remove_all(home); }

  engine::testing::Harness harness;
  std::filesystem::path home;
};

LateGame& game() {
  static LateGame g;
  return g;
}

void BM_VillagesFedOneDay(benchmark::State& state) {
  game();
  for (auto _ : state)
    for (const auto& v : GameData::Instance->villages) benchmark::DoNotOptimize(v->checkProgress(86400));
}
BENCHMARK(BM_VillagesFedOneDay)->Unit(benchmark::kMillisecond);

void BM_VillagesFedSecondBySecondForAnHour(benchmark::State& state) {
  game();
  for (auto _ : state)
    for (int s = 0; s < 3600; ++s)
      for (const auto& v : GameData::Instance->villages) benchmark::DoNotOptimize(v->checkProgress(1));
}
BENCHMARK(BM_VillagesFedSecondBySecondForAnHour)->Unit(benchmark::kMillisecond);

void BM_SaveLateGame(benchmark::State& state) {
  game();
  int64_t t = 1767225600;
  for (auto _ : state) {
    engine::Clock::setFixedUnix(++t);
    benchmark::DoNotOptimize(GameData::save());
  }
  int64_t bytes = 0;
  for (const auto& e : std::filesystem::directory_iterator(game().home / "SavedGames"))
    bytes = std::max<int64_t>(bytes, static_cast<int64_t>(e.file_size()));
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveLateGame)->Unit(benchmark::kMillisecond);

void BM_LoadLateGame(benchmark::State& state) {
  game();
  GameData::save();
  for (auto _ : state) benchmark::DoNotOptimize(GameData::load(0, false, true));
}
BENCHMARK(BM_LoadLateGame)->Unit(benchmark::kMillisecond);

}  // namespace
