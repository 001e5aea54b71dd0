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
#include "late_game.h"
#include "world/carriage.h"
#include "world/carriage_event.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/village.h"

namespace {

// Each benchmark calls this before its timed loop, so whatever it costs to get the late game ready
// stays out of the measurement.
LateGame& game() {
  return lateGame();
}

// One call per village covers 86400 seconds. Nothing is reset between iterations, so each goes on
// from the state the last one left.
void BM_VillagesFedOneDay(benchmark::State& state) {
  game();
  for (auto _ : state)
    for (const auto& v : GameData::Instance->villages) benchmark::DoNotOptimize(v->checkProgress(86400));
}
BENCHMARK(BM_VillagesFedOneDay)->Unit(benchmark::kMillisecond);

// Makes 3600 one-second calls per village. The seconds are the outer loop, so every village passes
// a given second before the next begins.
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
    // The fixed clock moves on one second before each save, so no two saves in the loop happen at
    // the same game time.
    engine::Clock::setFixedUnix(++t);
    benchmark::DoNotOptimize(GameData::save());
  }
  int64_t bytes = 0;
  // The folder may hold several files, so the largest size is the one reported.
  for (const auto& e : std::filesystem::directory_iterator(game().home / "SavedGames"))
    bytes = std::max<int64_t>(bytes, static_cast<int64_t>(e.file_size()));
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveLateGame)->Unit(benchmark::kMillisecond);

void BM_LoadLateGame(benchmark::State& state) {
  game();
  // An untimed save first gives load() a record of this game even when this benchmark runs alone.
  GameData::save();
  for (auto _ : state) benchmark::DoNotOptimize(GameData::load(0, false, true));
}
BENCHMARK(BM_LoadLateGame)->Unit(benchmark::kMillisecond);

}  // namespace
