// The world clock on a late game with fifty carriages on six-stop routes, read back from its record
// as a game is when the player comes back: a full day's catch-up driven frame by frame as the
// routines run it, and one steady second of the map's tick.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "../tests/world/world_clock_support.h"
#include "engine/routine.h"
#include "late_game.h"
#include "world/background_save.h"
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
    // Read back from its record first, as a game is when the player comes back to it.
    GameData::parseJsonString(GameData::getJsonString(false));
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
// Frames are the main thread's CPU time: the feed's save is written by another thread, which
// neither stalls the frame nor should be counted in it. Each frame's worst over the iterations is
// reported as frame_NN_ms, next to the wall time of the worst frame.
void BM_FullDayCatchUpFrameByFrame(benchmark::State& state) {
  ClockGame& g = clockGame();
  TempData::Instance()->bHasVisitedAllVillages = state.range(0) == 1;
  LateGame& late = lateGame();
  int64_t now = 1767225600;
  double worst = 0, worstWall = 0, frames = 0, total = 0, first = 0, last = 0, middle = 0;
  std::vector<double> byFrame;
  auto note = [&](size_t i, double ms) {
    if (byFrame.size() <= i) byFrame.resize(i + 1, 0.0);
    byFrame[i] = std::max(byFrame[i], ms);
  };
  for (auto _ : state) {
    // The previous day's save is on disk before this day's frames are timed.
    BackgroundSave::wait();
    now += 86400;
    engine::Clock::setFixedUnix(now);
    GameData::Instance->lastCheckProgressTime = DateTime::fromUnixSeconds(now - 86400);
    const double begin = threadCpuMs();
    double start = begin;
    double wall = wallMs();
    // Frame 1: the feed itself and every run up to its first wait.
    g.clock.checkProgressRoutine(-1, true);
    int n = 1;
    double frameMs = threadCpuMs() - start;
    worstWall = std::max(worstWall, wallMs() - wall);
    double worstHere = frameMs;
    first = std::max(first, frameMs);
    note(0, frameMs);
    while (g.clock.checkingProgressNum > 0 && n < 1000) {
      start = threadCpuMs();
      wall = wallMs();
      late.harness.step();
      frameMs = threadCpuMs() - start;
      worstWall = std::max(worstWall, wallMs() - wall);
      worstHere = std::max(worstHere, frameMs);
      // The last frame ends the feed with the quiet save.
      if (g.clock.checkingProgressNum > 0)
        middle = std::max(middle, frameMs);
      else
        last = std::max(last, frameMs);
      note(static_cast<size_t>(n), frameMs);
      ++n;
    }
    state.SetIterationTime((threadCpuMs() - begin) / 1000.0);
    worst = std::max(worst, worstHere);
    frames = std::max(frames, static_cast<double>(n));
    total += static_cast<double>(n);
  }
  BackgroundSave::wait();
  state.counters["frames_max"] = frames;
  state.counters["frames_avg"] = total / static_cast<double>(state.iterations());
  state.counters["worst_frame_ms"] = worst;
  state.counters["worst_frame_wall_ms"] = worstWall;
  state.counters["first_frame_ms"] = first;
  state.counters["middle_frames_ms"] = middle;
  state.counters["last_frame_ms"] = last;
  for (size_t i = 0; i < byFrame.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%02zu_ms", i + 1);
    state.counters[name] = byFrame[i];
  }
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
