// The real world-map scene on a late game (30 grown villages, 50 carriages with full guards on
// six-stop routes), headless: a full day's catch-up frame by frame, one steady game second (the
// tick with the carriages moving and the followers' period calls; back to back, and with a second of
// frames between two as in play) and a busy frame's update (without the draw pass) at 10, 25 and 50
// carriages, the offscreen draw with every view on screen next to a copy of the frame's bytes, and
// the process's peak memory after them.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "draw_bench_support.h"
#include "engine/app.h"
#include "engine/render/camera.h"
#include "engine/render/draw_system.h"
#include "engine/render/sdl_render_device.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/window.h"
#include "late_game.h"
#include "layouts/layouts.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_scene.h"
#include "scenes/scenes.h"
#include "world/background_save.h"
#include "world/temp_data.h"
#include "world/trade_rule.h"
#include "world/trade_spot.h"

namespace {

struct MapGame {
  MapGame() {
    LateGame& g = lateGame();
    GameData& gd = *GameData::Instance;
    gd.bNewGame = false;
    gd.setTutorialCompleted();
    giveSixStopRoutes(gd);
    for (int i = 0; i < gd.getCarriageNumber(); ++i)
      gd.getCarriage(i)->currAxis = gd.getVillage(i % 30)->coordinate;
    engine::Resources::addRoot(WM_GENERATED_ASSETS_DIR);
    engine::Window::addMediaRoot(WM_GENERATED_ASSETS_DIR);
    engine::Window::addMediaRoot(WM_ASSETS_DIR);
    Layouts::registerAll();
    Scenes::registerAll();
    double cpu = threadCpuMs();
    engine::SceneManager::loadNow("MapScene");
    openFrames.push_back(threadCpuMs() - cpu);
    // The frames after the map opened, one by one, as the first catch-up runs in them.
    for (int i = 0; i < 72; ++i) {
      cpu = threadCpuMs();
      g.harness.step(1.0 / 60.0);
      openFrames.push_back(threadCpuMs() - cpu);
    }
    scene = MapScene::Instance.get();
    // Let the start's catch-up end.
    for (int i = 0; i < 2000 && scene && scene->checkingProgressNum() > 0; ++i) {
      cpu = threadCpuMs();
      g.harness.step();
      openFrames.push_back(threadCpuMs() - cpu);
    }
    all = gd.getCarriageList();
  }
  // The first n carriages only, the map scene loaded again around them.
  void useCarriages(int n) {
    GameData& gd = *GameData::Instance;
    if (gd.getCarriageNumber() == n) return;
    gd.getCarriageList().assign(all.begin(), all.begin() + std::min<size_t>(all.size(), n));
    LateGame& late = lateGame();
    engine::SceneManager::loadNow("MapScene");
    late.harness.advance(1.2, 1.0 / 60.0);
    scene = MapScene::Instance.get();
    for (int i = 0; i < 2000 && scene && scene->checkingProgressNum() > 0; ++i) late.harness.step();
  }
  MapScene* scene = nullptr;
  std::vector<std::shared_ptr<Carriage>> all;
  // The main thread's CPU milliseconds of the map's opening (the load first), frame by frame.
  std::vector<double> openFrames;
};

MapGame& mapGame(int carriages = 50) {
  static MapGame g;
  g.useCarriages(carriages);
  return g;
}

void BM_MapFullDayCatchUp(benchmark::State& state) {
  MapGame& g = mapGame();
  LateGame& late = lateGame();
  if (!g.scene) {
    state.SkipWithError("no map scene");
    return;
  }
  int64_t now = 1767225600 + 100000;
  double worst = 0, frames = 0, first = 0, middle = 0, last = 0, cpuMiddle = 0, cpuLast = 0;
  double laterLast = 0;
  std::vector<double> firstRun;  // the first catch-up's frames in CPU ms, the call that starts it first
  bool bFirstRun = true;
  for (auto _ : state) {
    now += 86400;
    engine::Clock::setFixedUnix(now);
    GameData::Instance->lastCheckProgressTime = DateTime::fromUnixSeconds(now - 86400);
    TempData::Instance()->bCheckProgressByRealTime = true;
    double start = wallMs();
    const double begin = start;
    const double cpuFirst = threadCpuMs();
    g.scene->checkProgressRoutineAndNotify();
    if (bFirstRun) firstRun.push_back(threadCpuMs() - cpuFirst);
    double worstHere = wallMs() - start;
    first = std::max(first, worstHere);
    int n = 1;
    while (g.scene->checkingProgressNum() > 0 && n < 1000) {
      start = wallMs();
      const double cpuStart = threadCpuMs();
      late.harness.step();
      const double ms = wallMs() - start;
      const double cpu = threadCpuMs() - cpuStart;
      worstHere = std::max(worstHere, ms);
      if (bFirstRun) firstRun.push_back(cpu);
      // The last frame ends the feed with the quiet save.
      if (g.scene->checkingProgressNum() > 0) {
        middle = std::max(middle, ms);
        cpuMiddle = std::max(cpuMiddle, cpu);
      } else {
        last = std::max(last, ms);
        cpuLast = std::max(cpuLast, cpu);
        if (!bFirstRun) laterLast = std::max(laterLast, cpu);
      }
      ++n;
    }
    state.SetIterationTime((wallMs() - begin) / 1000.0);
    worst = std::max(worst, worstHere);
    frames = std::max(frames, static_cast<double>(n));
    bFirstRun = false;
  }
  // The first catch-up after the map opened, frame by frame (CPU ms), and the later ones' last frame.
  for (size_t i = 0; i < firstRun.size() && i < 40; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "first_run_f%02zu_cpu_ms", i);
    state.counters[name] = firstRun[i];
  }
  state.counters["later_runs_last_frame_cpu_ms"] = laterLast;
  // The map's opening: its load, the first frame after it and the worst of the frames that follow.
  if (!g.openFrames.empty()) {
    state.counters["open_load_cpu_ms"] = g.openFrames[0];
    if (g.openFrames.size() > 1) state.counters["open_first_frame_cpu_ms"] = g.openFrames[1];
    state.counters["open_worst_frame_cpu_ms"] = *std::max_element(
        g.openFrames.begin() + std::min<size_t>(1, g.openFrames.size()), g.openFrames.end());
  }
  state.counters["frames_max"] = frames;
  state.counters["worst_frame_ms"] = worst;
  state.counters["first_frame_ms"] = first;
  state.counters["middle_frames_ms"] = middle;
  state.counters["last_frame_ms"] = last;
  // The same frames in the main thread's CPU time, which other processes' load does not inflate.
  state.counters["middle_frames_cpu_ms"] = cpuMiddle;
  state.counters["last_frame_cpu_ms"] = cpuLast;
  // The feed's save may still be writing off the frame; it ends before the next benchmark.
  BackgroundSave::wait();
}
BENCHMARK(BM_MapFullDayCatchUp)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// One game second (the clock's tick, the carriages moving, the followers' period calls) after
// another. With `framesBetween` a second of frames runs between two, as in play: the carriages'
// moves are animated to their end and a new leg starts from the stop's cell; without it the views
// fall ever further behind their carriages, and the legs start from cells play never leaves from.
void steadySeconds(benchmark::State& state, bool framesBetween) {
  MapGame& g = mapGame(static_cast<int>(state.range(0)));
  LateGame& late = lateGame();
  if (!g.scene) {
    state.SkipWithError("no map scene");
    return;
  }
  double worst = 0, first = -1;
  // The autosave count-down is the base scene's, not the clock's: kept out of the second.
  g.scene->bAutoSave = false;
  // Only the measured seconds move the game.
  if (framesBetween) {
    g.scene->stopTickRoutine();
    g.scene->stopPeriodCall();
  }
  for (auto _ : state) {
    while (g.scene->checkingProgressNum() > 0) late.harness.step();
    if (framesBetween) late.harness.advance(1.0);
    // A quiet save from the frames above is written off the frame: it is not this second's, so it
    // ends first, and the second counts the main thread's time only.
    BackgroundSave::wait();
    const double start = threadCpuMs();
    g.scene->tick();
    for (int i = 0; i < 10; ++i) g.scene->periodCall(0.1f);
    const double ms = threadCpuMs() - start;
    worst = std::max(worst, ms);
    if (first < 0) first = ms;
    state.SetIterationTime(ms / 1000.0);
  }
  if (framesBetween) {
    g.scene->startTickRoutine();
    g.scene->startPeriodCall();
  }
  state.counters["worst_second_ms"] = worst;
  // The first second after the map scene loaded around these carriages.
  state.counters["first_second_ms"] = first;
}

void BM_MapSteadySecond(benchmark::State& state) {
  steadySeconds(state, false);
}
BENCHMARK(BM_MapSteadySecond)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// The frame without its draw pass (that is the draw benchmark's, with pixels).
void BM_MapBusyFrameUpdate(benchmark::State& state) {
  MapGame& g = mapGame(static_cast<int>(state.range(0)));
  LateGame& late = lateGame();
  if (!g.scene) {
    state.SkipWithError("no map scene");
    return;
  }
  g.scene->focusPos({16.0f, -16.0f});
  for (int i = 0; i < 3; ++i) g.scene->didMouseScrollWheel(false);
  late.harness.step(1.0 / 60.0);
  engine::FrameHooks::remove("engine.draw");
  double worst = 0;
  for (auto _ : state) {
    // The main thread's time: a save written off the frame is not the frame's, and the process's
    // clock would hand its worker's time to whichever frame the kernel accounts it in.
    const double start = threadCpuMs();
    late.harness.step(1.0 / 60.0);
    const double ms = threadCpuMs() - start;
    worst = std::max(worst, ms);
    state.SetIterationTime(ms / 1000.0);
  }
  engine::DrawSystem::ensureInstalled();
  state.counters["worst_frame_ms"] = worst;
}
BENCHMARK(BM_MapBusyFrameUpdate)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

void BM_MapBusyFrameDraw(benchmark::State& state) {
  MapGame& g = mapGame();
  if (!g.scene) {
    state.SkipWithError("no map scene");
    return;
  }
  drawbench::drawSteadyFrames(state);
}
BENCHMARK(BM_MapBusyFrameDraw)->Unit(benchmark::kMillisecond);

// The carriages driving between frames: each frame's draw timed alone.
void BM_MapBusyFrameDrawMoving(benchmark::State& state) {
  MapGame& g = mapGame();
  LateGame& late = lateGame();
  if (!g.scene) {
    state.SkipWithError("no map scene");
    return;
  }
  engine::FrameHooks::remove("engine.draw");
  drawbench::drawMovingFrames(state, [&] { late.harness.step(1.0 / 60.0); });
  engine::DrawSystem::ensureInstalled();
}
BENCHMARK(BM_MapBusyFrameDrawMoving)->Unit(benchmark::kMillisecond);

// The floor a drawn frame cannot go under: one copy of its bytes.
void BM_MapFrameMemcpyFloor(benchmark::State& state) {
  drawbench::memcpyFloor(state);
}
BENCHMARK(BM_MapFrameMemcpyFloor)->Unit(benchmark::kMillisecond);

// The process's peak resident memory once the late game has run on the map and drawn its frames
// (the benchmarks above ran first, so their high-water mark counts).
double peakResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0.0;
}

void BM_MapLateGamePeakMemory(benchmark::State& state) {
  MapGame& g = mapGame();
  if (!g.scene) {
    state.SkipWithError("no map scene");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(g.scene);
  state.counters["peak_rss_mb"] = peakResidentMegabytes();
}
BENCHMARK(BM_MapLateGamePeakMemory)->Iterations(1);

// Last: its game runs on with the views moving, which changes what the rows above would see.
void BM_MapSteadySecondInPlay(benchmark::State& state) {
  steadySeconds(state, true);
}
BENCHMARK(BM_MapSteadySecondInPlay)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace
