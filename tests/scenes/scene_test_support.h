#pragma once
// A headless game scene on the real layouts, tables and save files, in a data folder of its own,
// on a fixed wall clock.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game_session.h"
#include "core/localization_service.h"
#include "engine/clock.h"
#include "engine/credentials.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/routine.h"
#include "engine/template.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "framework/camera_follow.h"
#include "framework/my_dialog.h"
#include "layouts/base_scene_parts.h"
#include "layouts/layouts.h"
#include "layouts/village_layouts.h"
#include "scenes/base/base_scene.h"
#include "scenes/scenes.h"
#include "scenes/village/village_scene.h"
#include "world/game_data.h"
#include "world/map_data.h"
#include "world/persistent_data.h"
#include "world/temp_data.h"

namespace scenetest {

// 2026-03-01 12:00:00 UTC.
inline constexpr int64_t kStartUnix = 1772366400;

class TestScene : public SceneInstance<TestScene> {
 public:
  int shifts = 0;
  void didShiftCamera() override { ++shifts; }
};

// A dialog whose escape behaviour a case chooses.
class EscDialog : public MyDialog {
 public:
  bool bCanEscape = true;
  bool bHandlesEscape = false;
  int escapes = 0;
  bool isEscapable() override { return bCanEscape; }
  bool processEscapeFunc() override {
    ++escapes;
    return bHandlesEscape;
  }
};

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    std::string templ = ::testing::TempDir() + "wm-scenes-XXXXXX";
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    home_ = ::mkdtemp(buf.data());
    ::setenv("WAYMARKET_HOME", home_.c_str(), 1);
    engine::Clock::setFixedUnix(kStartUnix);
    engine::Preferences::resetShared();
    engine::Credentials::resetShared();
    LocalizationService::shared().reset();
    Scenes::addAssetRoots();
    engine::Random::seed(7);
    // Whatever an earlier test left of its run goes before this one starts.
    GameSession::reset();
    harness_ = std::make_unique<engine::testing::Harness>();
    Layouts::registerAll();
  }
  ~SceneTest() override {
    // The harness's end resets the game's session.
    harness_.reset();
    engine::Templates::reset();
    engine::Preferences::resetShared();
    engine::Credentials::resetShared();
    LocalizationService::shared().reset();
    engine::Clock::reset();
    ::unsetenv("WAYMARKET_HOME");
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
  }

  // A scene with its canvas and the shared parts, created as the engine creates a scene's controller;
  // `configure` sets layout fields before the set-up runs.
  template <class Scene = TestScene, class Configure>
  Scene& makeScene(Configure configure, const std::string& name = "The Scene Controller") {
    if (!engine::World::find("MainCamera", true)) {
      engine::GameObject& cam = engine::GameObject::create("MainCamera");
      cam.addComponent<engine::Camera>();
      cam.addComponent<SmoothCamera2D>();
      cam.setPosition({10.0f, -10.0f, engine::Camera::kDefaultZ});
      cam.setSurvivesSceneChange(true);
    }
    engine::GameObject& canvas = engine::Canvas::create("UI Canvas");
    engine::GameObject& obj = engine::GameObject::create(name);
    obj.setActive(false);
    Scene& s = obj.addComponent<Scene>();
    s.UICanvas = &canvas;
    BaseScenePartLayouts::attach(s);
    configure(s);
    obj.setActive(true);
    return s;
  }
  template <class Scene = TestScene>
  Scene& makeScene() {
    return makeScene<Scene>([](Scene&) {});
  }
  // A village scene on bare layers, its tutorial over; `bWithParts` also attaches the figures' and
  // waypoints' parts of its layout.
  VillageScene& makeVillageScene(bool bWithParts = false) {
    VillageScene& s = makeScene<VillageScene>([bWithParts](VillageScene& v) {
      for (auto* slot : {&v.gridLayer, &v.wildLayer, &v.buildingLayer, &v.monsterLayer, &v.spotLayer,
                         &v.objectLayer, &v.effectLayer})
        *slot = &engine::GameObject::create("Layer");
      if (bWithParts) VillageLayouts::attachParts(v);
    });
    harness().step(0.01);
    completeTutorial();
    s.bTutorialEnabled = false;
    return s;
  }
  // Leaves the scene as a scene change would: its objects go, the managers stay.
  void leaveScene(BaseScene& s) {
    engine::GameObject* canvas = s.UICanvas.get();
    engine::World::destroy(s.gameObject());
    if (canvas) engine::World::destroy(*canvas);
    harness_->step(0.01);
  }
  EscDialog& makeDialog(BaseScene& s, const std::string& name) {
    engine::GameObject& obj = engine::GameObject::create(name, s.UICanvas.get());
    obj.setActive(false);
    obj.addComponent<engine::RectTransform>().sizeDelta = {400.0f, 300.0f};
    EscDialog& d = obj.addComponent<EscDialog>();
    d.bPlaySoundEffect = false;
    d.animMode = MyDialog::AnimationMode::Immediately;
    obj.setActive(true);
    return d;
  }

  static void completeTutorial() { GameData::Instance->setTutorialCompleted(); }
  static TempData& temp() { return *TempData::Instance(); }

  engine::testing::Harness& harness() { return *harness_; }
  // Whole seconds of scene time in steps of `dt`.
  void run(double seconds, double dt = 0.1) { harness_->advance(seconds, dt); }

 private:
  std::string home_;
  std::unique_ptr<engine::testing::Harness> harness_;
};

}  // namespace scenetest
