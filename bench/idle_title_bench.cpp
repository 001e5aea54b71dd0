// The title screen left alone in a real window (SDL's dummy video driver unless another is asked for,
// SDL's software renderer): ten seconds of the paced loop, and the share of a core the whole process
// spends on them. Nothing on the title moves, so this is the price of a screen that shows nothing new.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/device.h"
#include "engine/prefs.h"
#include "engine/render/draw_system.h"
#include "engine/render/sdl_render_device.h"
#include "engine/window.h"
#include "framework/online_ui_scene.h"
#include "layouts/layouts.h"
#include "scenes/scenes.h"
#include "scenes/title/main_scene.h"
#include "world/game_data.h"
#include "world/map_data.h"
#include "world/persistent_data.h"

namespace {

double processCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

void BM_IdleTitleTenSeconds(benchmark::State& state) {
  // A virtual display and the software renderer, as on a machine without a graphics driver.
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("SDL_RENDER_DRIVER", "software", 0);
  const std::filesystem::path home =
      std::filesystem::temp_directory_path() / ("wm_bench_idle_" + std::to_string(::getpid()));
  std::filesystem::create_directories(home);
  ::setenv("WAYMARKET_HOME", home.c_str(), 1);
  engine::Device::sources().netClass = (home / "no-net").string();
  engine::Preferences::resetShared();
  GameData::Instance.reset();
  MapData::Instance.reset();
  PersistentData::Instance.reset();
  Scenes::registerAll();
  Scenes::addAssetRoots();
  Layouts::registerAll();
  SceneOnlineUi::installForScenes();
  engine::Window::install();
  engine::AppConfig config;
  config.firstScene = "LoadingScene";
  config.maxFrames = 600;  // ten seconds at the loop's 60 frames a second
  std::vector<double> shares;
  double presented = 0;
  {
    engine::App app(config);
    if (!app.start()) {
      state.SkipWithError("no window");
      return;
    }
    // Through the loading scene to the title, then a second for it to come to rest.
    for (int i = 0; i < 3600 && !MainScene::Instance; ++i) app.frame(1.0 / 60.0);
    if (!MainScene::Instance) {
      state.SkipWithError("the title never opened");
      return;
    }
    for (int i = 0; i < 120; ++i) app.frame(1.0 / 60.0);
    auto* device = dynamic_cast<engine::SdlRenderDevice*>(&engine::DrawSystem::device());
    for (auto _ : state) {
      const long presentedBefore = device ? device->framesPresented() : 0;
      const double cpu0 = processCpuSeconds();
      const auto t0 = std::chrono::steady_clock::now();
      app.run();
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      const double cpu = processCpuSeconds() - cpu0;
      state.SetIterationTime(wall);
      shares.push_back(100.0 * cpu / std::max(wall, 1e-9));
      if (device)
        presented = std::max(presented, static_cast<double>(device->framesPresented() - presentedBefore));
    }
  }
  std::sort(shares.begin(), shares.end());
  if (!shares.empty()) {
    state.counters["core_percent_median"] = shares[shares.size() / 2];
    state.counters["core_percent_max"] = shares.back();
  }
  // Frames copied to the window in the ten seconds (the most of the runs).
  state.counters["frames_presented"] = presented;
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
}
BENCHMARK(BM_IdleTitleTenSeconds)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace
