// The world clock on a late game with fifty carriages on six-stop routes: a full day's catch-up
// driven frame by frame as the routines run it, and one steady second of the map's tick.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <memory>

#include "../tests/world/world_clock_support.h"
#include "engine/routine.h"
#include "late_game.h"
#include "world/temp_data.h"
#include "world/trade_rule.h"
#include "world/trade_spot.h"
#include "world/world_clock.h"

namespace {

// The late game's carriages on six-stop routes: buy what a stop makes, sell it at the next.
struct ClockGame {
  ClockGame() {
    LateGame& g = lateGame();
    (void)g;
    GameData& gd = *GameData::Instance;
    giveSixStopRoutes(gd);
    for (int i = 0; i < gd.getCarriageNumber(); ++i) wm_test::addCarriageView(host, clock, gd.getCarriage(i));
    TempData::Instance()->bHasVisitedAllVillages = false;
  }

  wm_test::FakeMapHost host;
  WorldClock clock{host};
};

ClockGame& clockGame() {
  static ClockGame g;
  return g;
}

// Argument 1: every village visited, so nothing lifts fog any more, as in most late games.
void BM_FullDayCatchUpFrameByFrame(benchmark::State& state) {
  ClockGame& g = clockGame();
  TempData::Instance()->bHasVisitedAllVillages = state.range(0) == 1;
  LateGame& late = lateGame();
  int64_t now = 1767225600;
  double worst = 0, frames = 0, total = 0, first = 0, last = 0, middle = 0;
  for (auto _ : state) {
    now += 86400;
    engine::Clock::setFixedUnix(now);
    GameData::Instance->lastCheckProgressTime = DateTime::fromUnixSeconds(now - 86400);
    double start = cpuMs();
    const double begin = start;
    // Frame 1: the feed itself and every run up to its first wait.
    g.clock.checkProgressRoutine(-1, true);
    int n = 1;
    double frameMs = cpuMs() - start;
    double worstHere = frameMs;
    first = std::max(first, frameMs);
    while (g.clock.checkingProgressNum > 0 && n < 1000) {
      start = cpuMs();
      late.harness.step();
      frameMs = cpuMs() - start;
      worstHere = std::max(worstHere, frameMs);
      // The last frame ends the feed with the quiet save.
      if (g.clock.checkingProgressNum > 0)
        middle = std::max(middle, frameMs);
      else
        last = std::max(last, frameMs);
      ++n;
    }
    state.SetIterationTime((cpuMs() - begin) / 1000.0);
    worst = std::max(worst, worstHere);
    frames = std::max(frames, static_cast<double>(n));
    total += static_cast<double>(n);
  }
  state.counters["frames_max"] = frames;
  state.counters["frames_avg"] = total / static_cast<double>(state.iterations());
  state.counters["worst_frame_ms"] = worst;
  state.counters["first_frame_ms"] = first;
  state.counters["middle_frames_ms"] = middle;
  state.counters["last_frame_ms"] = last;
}
BENCHMARK(BM_FullDayCatchUpFrameByFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_SteadySecondFiftyCarriagesMoving(benchmark::State& state) {
  ClockGame& g = clockGame();
  TempData::Instance()->bHasVisitedAllVillages = state.range(0) == 1;
  LateGame& late = lateGame();
  double worst = 0;
  for (auto _ : state) {
    // A run still waiting at a road event holds the tick back, as on the map.
    while (g.clock.checkingProgressNum > 0) late.harness.step();
    const double start = cpuMs();
    g.clock.tick();
    const double ms = cpuMs() - start;
    worst = std::max(worst, ms);
    state.SetIterationTime(ms / 1000.0);
  }
  state.counters["worst_second_ms"] = worst;
}
BENCHMARK(BM_SteadySecondFiftyCarriagesMoving)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
