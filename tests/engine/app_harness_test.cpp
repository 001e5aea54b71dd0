/*
 * Drives the engine's frame loop through the test harness and through a headless app, checking the
 * order of work inside a frame and what is cleared between runs. Hooks and Recorder components
 * append short strings to a journal, and the tests compare that journal with the expected
 * sequence. Hooks, scenes, the world, time and display size are reached through static calls and
 * outlive a single test, so tests reset what they touch. Recorders hold a pointer to their
 * journal, which therefore has to outlive the objects that write to it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/app.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/render/display.h"
#include "engine/scene.h"
#include "engine/testing/harness.h"
#include "engine/time.h"
#include "recorder.h"

using engine::FrameHooks;
using engine::FramePhase;
using engine::GameObject;
using engine::Ref;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

// Entries line up by index with the phases array in PhasesRunInFrameOrder; TearDown also walks
// this list, so a hook named here is removed after each fixture test.
const char* const kHookNames[] = {"t-input",    "t-fixed", "t-routines", "t-tweens",
                                  "t-contacts", "t-end",   "t-draw"};

class Loop : public ::testing::Test {
 protected:
  // Hooks capture the fixture or a test's locals by reference, so one left installed would run
  // against dead objects in a later test. The world is cleared here while the journal still
  // exists, because removed Recorders write to it.
  void TearDown() override {
    for (const char* n : kHookNames) FrameHooks::remove(n);
    FrameHooks::remove("t-a");
    FrameHooks::remove("t-b");
    FrameHooks::remove("t-c");
    FrameHooks::remove("t-reset");
    engine::testing::Harness::installLocator("t-locator", nullptr);
    engine::World::clear();
  }
  Journal j;
  engine::testing::Harness h;
};

TEST_F(Loop, PhasesRunInFrameOrder) {
  const FramePhase phases[] = {FramePhase::Input,  FramePhase::FixedStep, FramePhase::Routines,
                               FramePhase::Tweens, FramePhase::Contacts,  FramePhase::EndOfFrame,
                               FramePhase::Draw};
  // The name is captured by value since the loop variable is gone by the time the hook runs.
  for (size_t i = 0; i < std::size(phases); ++i) {
    const std::string name = kHookNames[i];
    FrameHooks::install(phases[i], name, [this, name] { j.push_back(name); });
  }
  GameObject& o = GameObject::create("O");
  o.addComponent<Recorder>(&j, "c");
  // Destroyed at the end-of-frame phase: gone before drawing.
  FrameHooks::install(FramePhase::EndOfFrame, "t-end", [this, &o] {
    // This hook replaces the one the loop installed under the same name, so it has to log the name
    // itself to keep its place in the sequence.
    j.push_back("t-end");
    engine::destroy(o);
  });
  // Drops anything logged during setup, leaving just the events of the one step.
  j.clear();
  // A step of 0.04 is long enough for two fixed steps, and the component's fixed call comes before
  // the hook in both. The object is destroyed at the end of the frame, so its removal is logged
  // before the draw hook.
  h.step(0.04);
  EXPECT_EQ(
      j, (Journal{"t-input", "c:started", "c:fixed", "t-fixed", "c:fixed", "t-fixed", "c:frame", "t-routines",
                  "t-tweens", "t-contacts", "t-end", "c:deactivated", "c:removed", "t-draw"}));
}

TEST_F(Loop, InputStateIsReadyForInputHooks) {
  bool sawPress = false;
  FrameHooks::install(FramePhase::Input, "t-input", [&] { sawPress = engine::Input::getMouseButtonDown(0); });
  h.pressMouse();
  h.step();
  EXPECT_TRUE(sawPress);
}

TEST_F(Loop, HooksOrderReplaceAndSurviveThrows) {
  // Hooks are installed as b, a, c but run by their order number: a at -1, c at 1, b at 5. The
  // throwing hook sits between the other two, so seeing b in the journal proves the phase carried
  // on after the exception.
  FrameHooks::install(
      FramePhase::Tweens, "t-b", [this] { j.push_back("b"); }, 5);
  FrameHooks::install(
      FramePhase::Tweens, "t-a", [this] { j.push_back("a"); }, -1);
  FrameHooks::install(
      FramePhase::Tweens, "t-c", [] { throw std::runtime_error("hook broke"); }, 1);
  engine::LogCapture log;
  h.step();
  EXPECT_EQ(j, (Journal{"a", "b"}));
  EXPECT_TRUE(log.contains("hook broke"));
  j.clear();
  // Same name: replaced, not doubled; a hook may remove another mid-phase.
  FrameHooks::install(
      FramePhase::Tweens, "t-a",
      [this] {
        // At order -1 this runs ahead of b at 5, so b is gone before its turn even in the first of
        // the two steps, and the journal holds a2 twice with no b.
        j.push_back("a2");
        FrameHooks::remove("t-b");
      },
      -1);
  h.step();
  h.step();
  EXPECT_EQ(j, (Journal{"a2", "a2"}));
  EXPECT_FALSE(FrameHooks::has("t-b"));
}

TEST_F(Loop, ResetHooksRunForEachNewHarness) {
  int resets = 0;
  FrameHooks::installReset("t-reset", [&] { ++resets; });
  { engine::testing::Harness again; }
  // The fixture's own harness was built before the hook was installed, so only the second one
  // counts.
  EXPECT_EQ(resets, 1);
}

TEST_F(Loop, NewHarnessStartsFromEmptyWorldAndZeroTime) {
  GameObject::create("Leftover");
  h.advance(1.0);
  // Built while the fixture's harness is still alive, after that one has left an object behind and
  // advanced the clock.
  engine::testing::Harness fresh;
  EXPECT_EQ(engine::World::find("Leftover", true), nullptr);
  EXPECT_EQ(engine::Time::frameCount(), 0);
  EXPECT_EQ(engine::Time::time(), 0.0f);
}

TEST_F(Loop, ClickWithoutLocatorReportsClickBeforeUp) {
  GameObject& panel = GameObject::create("Panel");
  GameObject& button = GameObject::create("Button", &panel);
  button.addComponent<Recorder>(&j, "b");
  // A step of zero length lets the new component start without moving time, and the journal is
  // then cleared of those startup entries.
  h.step(0.0);
  j.clear();
  EXPECT_TRUE(h.click("Panel/Button"));
  EXPECT_EQ(enginetest::only(j, "down").size(), 1u);
  Journal pointer;
  // Keeps just these three entries, so other events the click may log do not affect the order
  // check.
  for (const auto& e : j) {
    if (e == "b:down" || e == "b:click" || e == "b:up") pointer.push_back(e);
  }
  EXPECT_EQ(pointer, (Journal{"b:down", "b:click", "b:up"}));

  button.setActive(false);
  engine::LogCapture log;
  // A click reports failure both for an inactive object and for a path that does not exist.
  EXPECT_FALSE(h.click("Panel/Button"));
  EXPECT_FALSE(h.click("Panel/Missing"));
}

TEST_F(Loop, ClickWithLocatorGoesThroughPolledInput) {
  GameObject& target = GameObject::create("Target");
  // The locator gives a screen position for the target and nothing for other objects; with it
  // installed, the click arrives as mouse state that the input hook can poll.
  engine::testing::Harness::installLocator("t-locator", [&](GameObject& o) -> std::optional<engine::Vec2> {
    if (&o == &target) return engine::Vec2(123, 45);
    return std::nullopt;
  });
  std::vector<std::string> seen;
  FrameHooks::install(FramePhase::Input, "t-input", [&] {
    if (engine::Input::getMouseButtonDown(0)) seen.push_back("down");
    if (engine::Input::getMouseButtonUp(0)) seen.push_back("up");
    // The position is checked from the frame of the press onward, so the release must happen at
    // the same point.
    if (!seen.empty()) {
      EXPECT_EQ(engine::Input::mousePosition(), engine::Vec2(123, 45));
    }
  });
  target.addComponent<Recorder>(&j, "t");
  EXPECT_TRUE(h.click("Target"));
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
  EXPECT_TRUE(enginetest::only(j, "click").empty());  // the pointer systems decide, not the harness
}

TEST_F(Loop, SceneRequestedInFrameLoadsBeforeDraw) {
  engine::SceneManager::reset();
  engine::SceneManager::registerScene("A", [] { GameObject::create("In A"); });
  engine::SceneManager::registerScene("B", [] { GameObject::create("In B"); });
  engine::SceneManager::loadNow("A");
  bool drawnWithB = false;
  FrameHooks::install(FramePhase::Draw, "t-draw",
                      [&] { drawnWithB = engine::World::find("In B") != nullptr; });
  // The request is made partway through the frame, after input and before draw, so the single step
  // must swap scenes before drawing.
  FrameHooks::install(FramePhase::Routines, "t-routines", [] { engine::SceneManager::load("B"); });
  h.step();
  EXPECT_TRUE(drawnWithB);
  EXPECT_EQ(engine::World::find("In A"), nullptr);
  engine::SceneManager::reset();
}

TEST(AppRun, HeadlessRunStopsAfterFramesAndClears) {
  engine::SceneManager::reset();
  engine::SceneManager::registerScene("Start", [] { GameObject::create("Root"); });
  // Declared outside the block because the Recorder logs its removal when the app goes away.
  Journal j;
  int64_t frames = 0;
  {
    engine::AppConfig config;
    config.headless = true;
    config.maxFrames = 3;
    config.maxFps = 0;
    engine::App app(config);
    ASSERT_TRUE(app.start());
    EXPECT_EQ(engine::App::current(), &app);
    // Added between start and run, so the component sees all three frames.
    engine::World::find("Root")->addComponent<Recorder>(&j, "r");
    EXPECT_EQ(app.run(), 0);
    // Read while the app still exists; the checks after the block cover what its destruction
    // leaves behind.
    frames = engine::Time::frameCount();
  }
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(engine::App::current(), nullptr);
  EXPECT_EQ(engine::World::objectCount(), 0u);
  EXPECT_EQ(enginetest::only(j, "frame").size(), 3u);
  EXPECT_EQ(j.back(), "r:removed");
  engine::SceneManager::reset();
}

}  // namespace

// The first scene is built for the window the app opens, whatever size the app before it had.
TEST(AppRun, TheFirstSceneSeesItsOwnWindowSize) {
  struct Case {
    int width, height;
    engine::Vec2 render;
  };
  engine::Display::resetResolution();
  // Neighbouring cases expect different sizes, so a value kept from the previous app would fail:
  // the second would see 768x1024 instead of 640x1136. A 760x620 window expects 768x1024, so the
  // scene sees the render size, not the window size.
  for (const Case& c :
       {Case{760, 620, {768, 1024}}, Case{640, 1136, {640, 1136}}, Case{600, 800, {768, 1024}}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine::SceneManager::reset();
    engine::Vec2 seen;
    // The size is taken inside the scene builder, which runs during start, so it shows what the
    // first scene itself would read.
    engine::SceneManager::registerScene("Start", [&seen] {
      seen = {static_cast<float>(engine::Display::width()), static_cast<float>(engine::Display::height())};
    });
    engine::AppConfig config;
    config.headless = true;
    config.maxFps = 0;
    config.width = c.width;
    config.height = c.height;
    config.firstScene = "Start";
    engine::App app(config);
    ASSERT_TRUE(app.start());
    EXPECT_EQ(seen, c.render);
  }
  engine::SceneManager::reset();
  // Display size is shared, so it is set explicitly rather than left at the last case's 600x800
  // for later tests.
  engine::Display::setWindowSize(640, 1136);
}
