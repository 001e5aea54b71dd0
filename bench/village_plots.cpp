// The village scene's plot rebuild after a job check: up to 144 views made anew, which must stay
// well under one frame (16.7 ms).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/resources.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "framework/camera_follow.h"
#include "layouts/base_scene_parts.h"
#include "layouts/layouts.h"
#include "scenes/village/village_scene.h"
#include "world/building.h"
#include "world/village.h"

namespace {

// The scene is built once, outside the timed loop, so an iteration holds just updatePlots() and
// the zero-length step after it.
void BM_VillagePlotRebuild(benchmark::State& state) {
  std::string templ = std::filesystem::temp_directory_path().string() + "/wm-bench-village-XXXXXX";
  // mkdtemp() writes the chosen name over the trailing XXXXXX, so it needs a writable buffer
  // ending in NUL rather than the string's own constant text.
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  const std::string home = ::mkdtemp(buf.data());
  ::setenv("WAYMARKET_HOME", home.c_str(), 1);
  for (const char* root : {WM_ASSETS_DIR, WM_GENERATED_ASSETS_DIR}) engine::Resources::addRoot(root);
  {
    // The harness lives in this inner block so that it is destroyed, with the scene, before the
    // variable is unset and the home directory deleted.
    engine::testing::Harness h;
    Layouts::registerAll();
    engine::GameObject& cam = engine::GameObject::create("MainCamera");
    cam.addComponent<engine::Camera>();
    cam.addComponent<SmoothCamera2D>();
    engine::GameObject& canvas = engine::Canvas::create("UI Canvas");
    engine::GameObject& obj = engine::GameObject::create("The Scene Controller");
    // The object stays inactive until the canvas, the layers and the layout parts are in place;
    // setActive(true) comes after them.
    obj.setActive(false);
    VillageScene& s = obj.addComponent<VillageScene>();
    s.UICanvas = &canvas;
    for (auto* slot : {&s.gridLayer, &s.wildLayer, &s.buildingLayer, &s.monsterLayer, &s.spotLayer,
                       &s.objectLayer, &s.effectLayer})
      *slot = &engine::GameObject::create("Layer");
    BaseScenePartLayouts::attach(s);
    obj.setActive(true);
    h.step(0.01);
    // Half the land built, the rest wild: both kinds of view are made.
    if (s.village)
      for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 6; ++y) {
          // Twelve columns by six rows give 72 buildings, half of the 144 plots. Each cell asks
          // for its own building because the axis is written into it.
          auto bd = Building::getInstance(Building::Type::Residence, 1, 0);
          bd->axis = {x, y};
          s.village->setBuilding({x, y}, bd);
        }
    for (auto _ : state) {
      s.updatePlots();
      // A step of 0.0 runs a frame without advancing game time, and its cost counts towards the
      // measured rebuild.
      h.step(0.0);
    }
    state.counters["views"] = static_cast<double>(s.bdDic.size() + s.wildDic.size());
  }
  ::unsetenv("WAYMARKET_HOME");
  // With an error code passed in, a failed removal is ignored instead of throwing at the end of
  // the run.
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
}
BENCHMARK(BM_VillagePlotRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
