// From the start of the game to the first drawn frame of the title: the real work of the loading
// scene, the change to the title and its first offscreen frame, on a fresh data folder. The loading
// scene's light intro is a timed animation of its own; the figure counts only the work, the
// intro's designed seconds are passed on the game's clock.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/device.h"
#include "engine/prefs.h"
#include "engine/render/draw_system.h"
#include "engine/render/sdl_render_device.h"
#include "engine/testing/harness.h"
#include "framework/online_ui_scene.h"
#include "layouts/layouts.h"
#include "scenes/scenes.h"
#include "scenes/title/main_scene.h"
#include "world/game_data.h"
#include "world/map_data.h"
#include "world/persistent_data.h"

namespace {

void BM_StartToFirstTitleFrame(benchmark::State& state) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("wm_bench_start_" + std::to_string(::getpid()));
  Scenes::addAssetRoots();
  Layouts::registerAll();
  SceneOnlineUi::installForScenes();
  int run = 0;
  double gameSeconds = 0.0;
  for (auto _ : state) {
    // A new player each time: no save, no preferences, no network.
    const std::filesystem::path home = root / std::to_string(run++);
    std::filesystem::create_directories(home);
    ::setenv("WAYMARKET_HOME", home.c_str(), 1);
    engine::Device::sources().netClass = (home / "no-net").string();
    engine::Preferences::resetShared();
    GameData::Instance.reset();
    MapData::Instance.reset();
    PersistentData::Instance.reset();
    const auto t0 = std::chrono::steady_clock::now();
    {
      // Each app's end ends its session, scene list included.
      Scenes::registerAll();
      engine::AppConfig config = engine::testing::Harness::defaultConfig();
      config.firstScene = "LoadingScene";
      engine::testing::Harness h(config);
      auto device = engine::SdlRenderDevice::offscreen(640, 1136);
      gameSeconds = 0.0;
      while (!MainScene::Instance && gameSeconds < 10.0) {
        h.step(1.0 / 60.0);
        gameSeconds += 1.0 / 60.0;
      }
      engine::DrawSystem::renderFrame(*device);
      const auto t1 = std::chrono::steady_clock::now();
      state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
      if (!MainScene::Instance) state.SkipWithError("the title never opened");
    }
  }
  state.counters["intro_game_seconds"] = gameSeconds;
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_StartToFirstTitleFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
