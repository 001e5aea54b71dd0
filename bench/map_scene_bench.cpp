// The real world-map scene on a late game (30 grown villages, 50 carriages with full guards on
// six-stop routes), headless: a full day's catch-up frame by frame, one steady game second (the
// tick with the carriages moving and the followers' period calls), and a busy frame's update and
// offscreen draw with every view on screen, and the process's peak memory after them.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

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
    engine::SceneManager::loadNow("MapScene");
    g.harness.advance(1.2, 1.0 / 60.0);
    scene = MapScene::Instance.get();
    // Let the start's catch-up end.
    for (int i = 0; i < 2000 && scene && scene->checkingProgressNum() > 0; ++i) g.harness.step();
  }
  MapScene* scene = nullptr;
};

MapGame& mapGame() {
  static MapGame g;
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
  double worst = 0, frames = 0, first = 0, middle = 0, last = 0;
  for (auto _ : state) {
    now += 86400;
    engine::Clock::setFixedUnix(now);
    GameData::Instance->lastCheckProgressTime = DateTime::fromUnixSeconds(now - 86400);
    TempData::Instance()->bCheckProgressByRealTime = true;
    double start = cpuMs();
    const double begin = start;
    g.scene->checkProgressRoutineAndNotify();
    double worstHere = cpuMs() - start;
    first = std::max(first, worstHere);
    int n = 1;
    while (g.scene->checkingProgressNum() > 0 && n < 1000) {
      start = cpuMs();
      late.harness.step();
      const double ms = cpuMs() - start;
      worstHere = std::max(worstHere, ms);
      // The last frame ends the feed with the quiet save.
      if (g.scene->checkingProgressNum() > 0)
        middle = std::max(middle, ms);
      else
        last = std::max(last, ms);
      ++n;
    }
    state.SetIterationTime((cpuMs() - begin) / 1000.0);
    worst = std::max(worst, worstHere);
    frames = std::max(frames, static_cast<double>(n));
  }
  state.counters["frames_max"] = frames;
  state.counters["worst_frame_ms"] = worst;
  state.counters["first_frame_ms"] = first;
  state.counters["middle_frames_ms"] = middle;
  state.counters["last_frame_ms"] = last;
}
BENCHMARK(BM_MapFullDayCatchUp)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_MapSteadySecond(benchmark::State& state) {
  MapGame& g = mapGame();
  LateGame& late = lateGame();
  if (!g.scene) {
    state.SkipWithError("no map scene");
    return;
  }
  double worst = 0;
  // The autosave count-down is the base scene's, not the clock's: kept out of the second.
  g.scene->bAutoSave = false;
  for (auto _ : state) {
    while (g.scene->checkingProgressNum() > 0) late.harness.step();
    const double start = cpuMs();
    g.scene->tick();
    for (int i = 0; i < 10; ++i) g.scene->periodCall(0.1f);
    const double ms = cpuMs() - start;
    worst = std::max(worst, ms);
    state.SetIterationTime(ms / 1000.0);
  }
  state.counters["worst_second_ms"] = worst;
}
BENCHMARK(BM_MapSteadySecond)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_MapBusyFrameUpdate(benchmark::State& state) {
  MapGame& g = mapGame();
  LateGame& late = lateGame();
  if (!g.scene) {
    state.SkipWithError("no map scene");
    return;
  }
  g.scene->focusPos({16.0f, -16.0f});
  for (int i = 0; i < 3; ++i) g.scene->didMouseScrollWheel(false);
  double worst = 0;
  for (auto _ : state) {
    const double start = cpuMs();
    late.harness.step(1.0 / 60.0);
    const double ms = cpuMs() - start;
    worst = std::max(worst, ms);
    state.SetIterationTime(ms / 1000.0);
  }
  state.counters["worst_frame_ms"] = worst;
}
BENCHMARK(BM_MapBusyFrameUpdate)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_MapBusyFrameDraw(benchmark::State& state) {
  MapGame& g = mapGame();
  if (!g.scene) {
    state.SkipWithError("no map scene");
    return;
  }
  auto device = engine::SdlRenderDevice::offscreen(640, 1136);
  // The tile blocks are built in the first frames: the figure is the steady frame.
  for (int i = 0; i < 10; ++i) engine::DrawSystem::renderFrame(*device);
  long calls = 0;
  for (auto _ : state) {
    const long before = device->drawCalls();
    engine::DrawSystem::renderFrame(*device);
    calls = device->drawCalls() - before;
    benchmark::ClobberMemory();
  }
  state.counters["draw_calls"] = static_cast<double>(calls);
}
BENCHMARK(BM_MapBusyFrameDraw)->Unit(benchmark::kMillisecond);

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

}  // namespace
