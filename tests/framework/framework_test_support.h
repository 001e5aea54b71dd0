/*
 * Gives the framework tests one journal that scenes, dialogs and tests write to, so the order of
 * calls across objects can be compared as plain strings. FrameworkTest creates scenes and dialogs
 * whose journal pointers lead to its own member, and run() moves the harness clock that drives
 * them. Sounds come from WAV files written under a per-process directory, which the constructor
 * registers as a clip search root. The destructor clears routines and the world in its body, while
 * the journal and the harness, being members, still exist.
 */
#pragma once
// A headless world with a scene controller that writes down what it is told, dialog-like registrants,
// and a silent sound device whose clips have known lengths.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/files.h"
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
    // The entry goes in before the base runs, so whatever the base tick journals comes after it.
    note("tick");
    MyScene::tick();
  }
  void periodCall(float interval) override {
    // Four characters keep two decimals for intervals below ten: 0.25 becomes "0.250000" and is
    // noted as "period 0.25".
    note("period " + std::to_string(interval).substr(0, 4));
    MyScene::periodCall(interval);
  }
  // The input handlers from here to growl() only take notes; the base versions are not called.
  void didMouseDown(engine::Vec3) override { note("down"); }
  void didMouseUp(engine::Vec3) override { note("up"); }
  void didClick(engine::Vec3) override { note("click"); }
  void didDoubleClick(engine::Vec3) override { note("double"); }
  void didMouseScrollWheel(bool bForward) override { note(bForward ? "wheel+" : "wheel-"); }
  // The cast cuts toward zero, so 2.9 is noted as "pinch 2" and -0.5 as "pinch 0".
  void didPinch(float diff) override { note("pinch " + std::to_string(static_cast<int>(diff))); }
  void growl(const std::string& msgKey, bool, float, MyCallback, float, bool) override {
    note("growl " + msgKey);
  }
  // The indicator without its template: shown and hidden on request, with the time it was shown.
  void showPressingIndicator(engine::Vec2) override {
    note("indicator show");
    indicatorVisible = true;
    indicatorShownAt = engine::Time::time();
  }
  void hidePressingIndicator() override {
    // A hide while nothing is shown leaves no entry, so "indicator hide" stands for a real change;
    // a repeated show is noted each time.
    if (indicatorVisible) note("indicator hide");
    indicatorVisible = false;
  }
  bool isPressingIndicatorVisible() override { return indicatorVisible; }
  bool indicatorVisible = false;
  // Stays at -1 until the first show; hiding does not reset it.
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
    // The will callback runs before the active state changes and the did callback after it; either
    // may be empty.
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
    // A fixed seed gives each test the same random sequence.
    engine::Random::seed(7);
    // Process ids come round again, so an earlier run may have left clips under this very name.
    engine::Files::removeDir(clipDir_);
    engine::AudioClips::unloadAll();
    engine::AudioClips::clearSearchRoots();
    engine::AudioClips::addSearchRoot(clipDir_);
  }
  ~FrameworkTest() override {
    // Routines go before the world, so none is left waiting on an object that has been destroyed.
    engine::Routines::clear();
    engine::World::clear();
    engine::AudioClips::unloadAll();
    engine::AudioClips::clearSearchRoots();
    engine::Files::removeDir(clipDir_);
    engine::Files::removeDir(home_);
  }

  // A silent PCM clip of the given length under a resource path ("Sounds/coin_sound").
  void addClip(const std::string& resourcePath, float seconds) {
    const uint32_t rate = 8000, byteRate = rate * 2;
    // 16-bit mono takes two bytes a sample, so 0.1 s is 1600 bytes. Clearing the low bit keeps the
    // size to whole samples.
    const auto dataSize = static_cast<uint32_t>(seconds * static_cast<float>(byteRate)) & ~1u;
    std::string b;
    // WAV numbers are little-endian whatever the host: 8000, or 0x1F40, goes out as 40 1F 00 00.
    auto u32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](uint16_t v) {
      b += static_cast<char>(v & 0xFF);
      b += static_cast<char>(v >> 8);
    };
    b += "RIFF";
    // The RIFF size leaves out its own eight-byte header: 4 for "WAVE", 24 for the format chunk
    // and 8 for the data header make 36.
    u32(36 + dataSize);
    b += "WAVEfmt ";
    u32(16);
    // PCM format and one channel; after the two rates come 2 bytes per sample frame and 16 bits
    // per sample.
    u16(1);
    u16(1);
    u32(rate);
    u32(byteRate);
    u16(2);
    u16(16);
    b += "data";
    u32(dataSize);
    b += std::string(dataSize, '\0');
    const std::string file = clipDir_ + "/" + resourcePath + ".wav";
    engine::Files::createDirs(file.substr(0, file.rfind('/')));
    // A failed ASSERT returns from this helper only; the calling test goes on, already marked as
    // failed.
    ASSERT_TRUE(engine::Files::write(file, b));
  }
  // One-shot sound objects alive now.
  static int oneShots() {
    int n = 0;
    for (engine::GameObject* root : engine::World::roots()) n += root->name() == "One shot audio";
    return n;
  }

  template <class Scene = RecordingScene>
  Scene& makeScene(const std::string& name = "The Scene Controller") {
    // The object stays inactive until the journal is set, so calls made on activation are recorded
    // too. Scene types not derived from RecordingScene have no journal member, hence the
    // compile-time check.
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

  // Per process: ctest runs the cases side by side.
  static std::string scratch(const char* what) {
    return ::testing::TempDir() + what + "_" + std::to_string(::getpid());
  }
  std::string home_ = scratch("wm_framework_home");
  engine::testing::Harness harness;
  std::string clipDir_ = scratch("wm_framework_clips");
  Journal journal;
};

}  // namespace fwtest
