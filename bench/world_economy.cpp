// The world model under a late game: the village economy fed a day at once and second by second,
// and saving and loading the whole game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

LateGame& game() {
  return lateGame();
}

// The catch-up after a day away: every village fed 86400 s in one call.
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

// One game second for all villages, timed on its own.
double feedOneSecond() {
  const auto t0 = std::chrono::steady_clock::now();
  for (const auto& v : GameData::Instance->villages) benchmark::DoNotOptimize(v->checkProgress(1));
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The second in which every village takes its development step (and its economy tick): the
// villages share the phase of their periods, so all 30 step in the same second.
void BM_DevelopmentStepSecond(benchmark::State& state) {
  game();
  for (auto _ : state) {
    for (const auto& v : GameData::Instance->villages)
      v->checkProgress(Village::DEVELOP_PERIOD - 1 - v->devElaspedTime);
    state.SetIterationTime(feedOneSecond());
  }
}
BENCHMARK(BM_DevelopmentStepSecond)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// Whole development periods fed second by second, each second timed. The seconds fall in three
// kinds: the one with the development step (and a tick), the 59 other tick seconds and the rest.
// The time reported is the worst kind's median, so that a moment the shared machine took away does
// not count as the game's; the slowest single second is reported beside it.
void BM_WorstGameSecond(benchmark::State& state) {
  game();
  std::vector<double> step, tick, plain;
  double slowest = 0.0;
  for (auto _ : state) {
    for (int s = 0; s < Village::DEVELOP_PERIOD; ++s) {
      const Village& first = *GameData::Instance->villages.front();
      const bool bStep = first.devElaspedTime + 1 == Village::DEVELOP_PERIOD;
      const bool bTick = (first.elapsedTime + 1) % Village::ECONOMY_TICK == 0;
      const double t = feedOneSecond();
      slowest = std::max(slowest, t);
      (bStep ? step : bTick ? tick : plain).push_back(t);
    }
    state.SetIterationTime(std::max({median(step), median(tick), median(plain)}));
  }
  state.counters["step_second_ms"] = median(step) * 1e3;
  state.counters["tick_second_ms"] = median(tick) * 1e3;
  state.counters["plain_second_us"] = median(plain) * 1e6;
  state.counters["slowest_single_second_ms"] = slowest * 1e3;
}
BENCHMARK(BM_WorstGameSecond)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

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
