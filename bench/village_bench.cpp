// The village scene's hot paths: the plot rebuild after a job check (up to 144 views made anew,
// which must stay well under one frame, 16.7 ms), one village second of 40 wandering figures that
// restart their moves every 0.05 s against the 169 waypoints, and the software-drawn frame of those
// figures next to a copy of the frame's bytes.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "draw_bench_support.h"
#include "engine/app.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/render/draw_system.h"
#include "engine/render/sdl_render_device.h"
#include "engine/resources.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "framework/camera_follow.h"
#include "layouts/base_scene_parts.h"
#include "layouts/layouts.h"
#include "layouts/village_layouts.h"
#include "scenes/village/creature_view.h"
#include "scenes/village/directional_spot.h"
#include "scenes/village/village_scene.h"
#include "world/building.h"
#include "world/creature.h"
#include "world/village.h"
#include "world/villager.h"

namespace {

// A village scene on a fresh save in a throw-away home, half its land built.
class VillageBench {
 public:
  VillageBench() {
    std::string templ = std::filesystem::temp_directory_path().string() + "/wm-bench-village-XXXXXX";
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    home_ = ::mkdtemp(buf.data());
    ::setenv("WAYMARKET_HOME", home_.c_str(), 1);
    for (const char* root : {WM_ASSETS_DIR, WM_GENERATED_ASSETS_DIR}) engine::Resources::addRoot(root);
    engine::Random::seed(5);
    // The shipped log level hides the per-view lines; they must cost nothing then.
    engine::Log::setMinLevel(engine::LogLevel::Warning);
    harness_ = std::make_unique<engine::testing::Harness>();
    Layouts::registerAll();
    engine::GameObject& cam = engine::GameObject::create("MainCamera");
    cam.addComponent<engine::Camera>();
    cam.addComponent<SmoothCamera2D>();
    engine::GameObject& canvas = engine::Canvas::create("UI Canvas");
    engine::GameObject& obj = engine::GameObject::create("The Scene Controller");
    obj.setActive(false);
    scene = &obj.addComponent<VillageScene>();
    scene->UICanvas = &canvas;
    for (auto* slot : {&scene->gridLayer, &scene->wildLayer, &scene->buildingLayer, &scene->monsterLayer,
                       &scene->spotLayer, &scene->objectLayer, &scene->effectLayer})
      *slot = &engine::GameObject::create("Layer");
    BaseScenePartLayouts::attach(*scene);
    VillageLayouts::attachParts(*scene);
    obj.setActive(true);
    harness_->step(0.01);
    if (scene->village)
      for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 6; ++y) {
          auto bd = Building::getInstance(Building::Type::Residence, 1, 0);
          bd->axis = {x, y};
          scene->village->setBuilding({x, y}, bd);
        }
    scene->updatePlots();
  }
  ~VillageBench() {
    harness_.reset();
    engine::Log::setMinLevel(engine::LogLevel::Info);
    ::unsetenv("WAYMARKET_HOME");
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
  }
  engine::testing::Harness& harness() { return *harness_; }
  VillageScene* scene = nullptr;

 private:
  std::string home_;
  std::unique_ptr<engine::testing::Harness> harness_;
};

void BM_VillagePlotRebuild(benchmark::State& state) {
  VillageBench b;
  for (auto _ : state) {
    b.scene->updatePlots();
    b.harness().step(0.0);
  }
  state.counters["views"] = static_cast<double>(b.scene->bdDic.size() + b.scene->wildDic.size());
}
BENCHMARK(BM_VillagePlotRebuild)->Unit(benchmark::kMillisecond);

void addFortyFigures(VillageScene& s) {
  s.updateAppearedSpots();
  s.clearMonsters();
  const int key = Creature::getKey(Creature::Kind::Forest, 1);
  for (int i = 0; i < BaseScene::MAX_MONSTERS; ++i) {
    CreatureView* cs = s.createMonster(Villager::getInstance(key), false, false);
    if (!cs) break;
    cs->gameObject().setParent(s.monsterLayer.get(), false);
    if (!s.appearedSpots.empty())
      cs->setPosition(s.appearedSpots[static_cast<size_t>(i) % s.appearedSpots.size()]->position());
    cs->bIsVillger = true;
  }
}

void BM_VillageFortyFiguresOneSecond(benchmark::State& state) {
  VillageBench b;
  VillageScene& s = *b.scene;
  addFortyFigures(s);
  for (auto _ : state) b.harness().advance(1.0, 1.0 / 60.0);
  state.counters["figures"] = static_cast<double>(s.monsters.size());
  state.counters["spots"] = static_cast<double>(s.spotDic.size());
}
BENCHMARK(BM_VillageFortyFiguresOneSecond)->Unit(benchmark::kMillisecond);

void BM_VillageFortyFiguresDraw(benchmark::State& state) {
  VillageBench b;
  VillageScene& s = *b.scene;
  addFortyFigures(s);
  b.harness().advance(1.0, 1.0 / 60.0);
  drawbench::drawSteadyFrames(state);
}
BENCHMARK(BM_VillageFortyFiguresDraw)->Unit(benchmark::kMillisecond);

// The figures walking between frames: only the frame's unchanged beginning comes from the kept picture.
void BM_VillageFortyFiguresDrawMoving(benchmark::State& state) {
  VillageBench b;
  VillageScene& s = *b.scene;
  addFortyFigures(s);
  b.harness().advance(1.0, 1.0 / 60.0);
  engine::FrameHooks::remove("engine.draw");
  drawbench::drawMovingFrames(state, [&] { b.harness().step(1.0 / 60.0); });
  engine::DrawSystem::ensureInstalled();
}
BENCHMARK(BM_VillageFortyFiguresDrawMoving)->Unit(benchmark::kMillisecond);

// The floor a drawn frame cannot go under: one copy of its bytes.
void BM_VillageFrameMemcpyFloor(benchmark::State& state) {
  drawbench::memcpyFloor(state);
}
BENCHMARK(BM_VillageFrameMemcpyFloor)->Unit(benchmark::kMillisecond);

}  // namespace
