#pragma once
// A headless world with a scene controller that writes down what it is told, dialog-like registrants,
// and a silent sound device whose clips have known lengths.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/testing/harness.h"
#include "engine/time.h"
#include "framework/my_scene.h"
#include "framework/sound_manager.h"

namespace fwtest {

using Journal = std::vector<std::string>;

class RecordingScene : public MyScene {
 public:
  Journal* journal = nullptr;
  void note(const std::string& s) {
    if (journal) journal->push_back(s);
  }
  void tick() override {
    note("tick");
    MyScene::tick();
  }
  void periodCall(float interval) override {
    note("period " + std::to_string(interval).substr(0, 4));
    MyScene::periodCall(interval);
  }
  void didMouseDown(engine::Vec3) override { note("down"); }
  void didMouseUp(engine::Vec3) override { note("up"); }
  void didClick(engine::Vec3) override { note("click"); }
  void didDoubleClick(engine::Vec3) override { note("double"); }
  void didMouseScrollWheel(bool bForward) override { note(bForward ? "wheel+" : "wheel-"); }
  void didPinch(float diff) override { note("pinch " + std::to_string(static_cast<int>(diff))); }
  void growl(const std::string& msgKey, bool, float, MyCallback, float, bool) override { note("growl " + msgKey); }
  // The indicator without its template: shown and hidden on request, with the time it was shown.
  void showPressingIndicator(engine::Vec2) override {
    note("indicator show");
    indicatorVisible = true;
    indicatorShownAt = engine::Time::time();
  }
  void hidePressingIndicator() override {
    if (indicatorVisible) note("indicator hide");
    indicatorVisible = false;
  }
  bool isPressingIndicatorVisible() override { return indicatorVisible; }
  bool indicatorVisible = false;
  float indicatorShownAt = -1.0f;
};

// The smallest thing a scene registers: it ticks when visible.
class TestDialog : public MySceneDialog {
 public:
  Journal* journal = nullptr;
  std::string tag;
  void tick() override {
    if (journal) journal->push_back(tag + " tick");
  }
  void periodCall(float) override {
    if (journal) journal->push_back(tag + " period");
  }
  // As the dialog base does around its animations.
  void show() {
    if (willShowCB) willShowCB(this);
    gameObject().setActive(true);
    if (didShowCB) didShowCB(this);
  }
  void hide() {
    if (willHideCB) willHideCB(this);
    gameObject().setActive(false);
    if (didHideCB) didHideCB(this);
  }
};

class FrameworkTest : public ::testing::Test {
 protected:
  FrameworkTest() {
    setenv("WAYMARKET_HOME", home_.c_str(), 1);
    engine::Random::seed(7);
    auto backend = std::make_unique<SilentSoundBackend>();
    sound = backend.get();
    SoundManager::setBackend(std::move(backend));
  }
  ~FrameworkTest() override {
    engine::Routines::clear();
    engine::World::clear();
    SoundManager::setBackend(nullptr);
  }

  template <class Scene = RecordingScene>
  Scene& makeScene(const std::string& name = "The Scene Controller") {
    engine::GameObject& obj = engine::GameObject::create(name);
    obj.setActive(false);
    Scene& s = obj.addComponent<Scene>();
    if constexpr (std::is_base_of_v<RecordingScene, Scene>) s.journal = &journal;
    obj.setActive(true);
    return s;
  }
  TestDialog& makeDialog(MyScene& scene, const std::string& tag) {
    engine::GameObject& obj = engine::GameObject::create(tag);
    TestDialog& d = obj.addComponent<TestDialog>();
    d.journal = &journal;
    d.tag = tag;
    scene.registerDialog(&d);
    return d;
  }
  // Frames of dt until `seconds` have passed.
  void run(double seconds, double dt = 0.01) { harness.advance(seconds, dt); }
  int countOf(const std::string& entry) const {
    int n = 0;
    for (const auto& j : journal) n += j == entry;
    return n;
  }

  std::string home_ = ::testing::TempDir() + "wm_framework_home";
  engine::testing::Harness harness;
  SilentSoundBackend* sound = nullptr;
  Journal journal;
};

}  // namespace fwtest
