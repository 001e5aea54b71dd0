/*
 * Feeds taps, touches and wheel turns to a scene and checks the clicks, pinches and wheel calls it
 * reports, then which clicks on world objects it permits. play() turns a list of taps into presses
 * and releases at set frames, and the scene's journal holds what came of them. The permission
 * tests call the scene directly and read refusals from the "growl" entries. The last test uses a
 * plain MyScene with the real widget templates to follow the pressing indicator as it fills.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/template.h"
#include "engine/ui/canvas.h"
#include "framework/indicator.h"
#include "framework/my_object.h"
#include "framework_test_support.h"
#include "layouts/common_widgets.h"

namespace {

using fwtest::FrameworkTest;
using fwtest::Journal;
using fwtest::RecordingScene;

// A pointer script: presses and releases at centisecond marks, run in frames of 0.01 s.
struct Tap {
  int pressCs;
  int releaseCs;
  engine::Vec2 at;
};

class SceneInputTest : public FrameworkTest {
 protected:
  // The refusal in ClickPermissionOfWorldObjects plays this clip, and the test counts it as
  // playing.
  SceneInputTest() { addClip("Sounds/error/error1_sound", 0.4f); }
  void play(const std::vector<Tap>& taps, int endCs) {
    // endCs is included, so a mark equal to it is still played.
    for (int cs = 0; cs <= endCs; ++cs) {
      for (const auto& t : taps) {
        if (t.pressCs == cs) {
          harness.movePointer(t.at);
          harness.pressMouse(0);
        }
        if (t.releaseCs == cs) {
          harness.movePointer(t.at);
          harness.releaseMouse(0);
        }
      }
      // Input for a mark is queued first and then handled in this one frame of 0.01 s.
      harness.step(0.01);
    }
  }
  // Compares whole entries, so "down", "up" and anything an object writes are left out.
  std::vector<std::string> gestures() const {
    std::vector<std::string> out;
    for (const auto& j : journal)
      if (j == "click" || j == "double") out.push_back(j);
    return out;
  }
};

TEST_F(SceneInputTest, ClicksAndDoubleClicksOnTheBackground) {
  const engine::Vec2 p{200.0f, 300.0f};
  const engine::Vec2 far{201.5f, 300.0f};
  struct Case {
    const char* name;
    bool detectDouble;
    std::vector<Tap> taps;
    std::vector<std::string> expected;
  };
  // The time between releases decides: marks 2 and 22 are 0.2 s apart and make a double click, 2
  // and 37 are 0.35 s apart and make two clicks. A quick second tap too far away yields no gesture
  // at all.
  const Case cases[] = {
      {"no detection: two quick releases", false, {{0, 2, p}, {10, 12, p}}, {"click", "click"}},
      {"0 and 0.2 s at one spot", true, {{0, 2, p}, {20, 22, p}}, {"click", "double"}},
      {"0 and 0.35 s", true, {{0, 2, p}, {35, 37, p}}, {"click", "click"}},
      {"0 and 0.2 s, 1.5 units apart", true, {{0, 2, p}, {20, 22, far}}, {"click"}},
      {"0, 0.2 and 0.25 s", true, {{0, 2, p}, {20, 22, p}, {25, 27, p}}, {"click", "double", "click"}},
      // The first click's window ends at 0.3 s and closes the third tap's window early.
      {"four taps pressed 0.05 s before each release",
       true,
       {{0, 5, p}, {10, 15, p}, {20, 25, p}, {35, 40, p}},
       {"click", "double", "click", "click"}},
      {"a long press still clicks", true, {{0, 300, p}}, {"click"}},
  };
  for (const auto& c : cases) {
    journal.clear();
    RecordingScene& scene = makeScene();
    scene._bDetectDoubleClickEvent = c.detectDouble;
    // Runs 1 s beyond the last release, so a late gesture would still be recorded.
    play(c.taps, 100 + c.taps.back().releaseCs);
    EXPECT_EQ(gestures(), c.expected) << c.name;
    // Each tap reports its press and release, even one that yields no gesture.
    EXPECT_EQ(countOf("down"), static_cast<int>(c.taps.size())) << c.name;
    EXPECT_EQ(countOf("up"), static_cast<int>(c.taps.size())) << c.name;
    engine::World::destroyNow(scene.gameObject());
  }
}

TEST_F(SceneInputTest, PinchIsThePreviousFingerDistanceMinusTheCurrentOne) {
  makeScene();
  harness.touchDown(1, {100.0f, 0.0f});
  harness.touchDown(2, {0.0f, 0.0f});
  harness.step(0.01);
  // Drops whatever the first frame with two fingers wrote, so that counting starts with both at
  // rest.
  journal.clear();
  // Still fingers: a zero every frame.
  harness.frames(3, 0.01);
  EXPECT_EQ(countOf("pinch 0"), 3);
  journal.clear();
  harness.touchMove(1, {90.0f, 0.0f});
  harness.step(0.01);
  harness.touchMove(1, {110.0f, 0.0f});
  harness.step(0.01);
  // 100 - 90 = 10 as the fingers close in, then 90 - 110 = -20 as they part.
  EXPECT_EQ(journal, (std::vector<std::string>{"pinch 10", "pinch -20"}));
  harness.touchUp(2, {0.0f, 0.0f});
  harness.step(0.01);
  journal.clear();
  harness.frames(2, 0.01);
  // With one finger left there is no pinch, not even a zero.
  EXPECT_EQ(countOf("pinch 0"), 0);
}

TEST_F(SceneInputTest, OneWheelCallPerFrameWithAMovingAxis) {
  makeScene();
  harness.wheel(1.0f);
  // Two turns before the same frame give one call; the idle frame after them gives none. Only the
  // sign is reported, not the amount.
  harness.wheel(2.0f);
  harness.step(0.01);
  harness.step(0.01);
  harness.wheel(-1.0f);
  harness.step(0.01);
  EXPECT_EQ(journal, (std::vector<std::string>{"wheel+", "wheel-"}));
}

TEST_F(SceneInputTest, ClickPermissionOfWorldObjects) {
  RecordingScene& scene = makeScene();
  engine::GameObject& targetObj = engine::GameObject::create("target");
  MyObject& target = targetObj.addComponent<MyObject>();
  MyObject& other = engine::GameObject::create("other").addComponent<MyObject>();
  fwtest::TestDialog& dlg = makeDialog(scene, "dlg");

  EXPECT_TRUE(scene.isAbleToClickObject(&other));
  scene.indicatedTarget = &targetObj;
  // Another object while a target is indicated: the refusal toast and the error sound.
  EXPECT_FALSE(scene.isAbleToClickObject(&other));
  EXPECT_EQ(journal, (std::vector<std::string>{"growl S_POPMSG_DISABLE_UI_TEMPORARILY"}));
  ASSERT_EQ(oneShots(), 1);
  // The sound is started once, for the refused click alone.
  EXPECT_EQ(SoundManager::getPlayingCount("error/error1_sound"), 1);
  EXPECT_TRUE(scene.isAbleToClickObject(&target));
  // The target with a dialog open: refused without a word.
  journal.clear();
  dlg.show();
  // An open dialog outranks the indicated target.
  EXPECT_FALSE(scene.isAbleToClickObject(&target));
  EXPECT_TRUE(journal.empty());
}

TEST_F(SceneInputTest, GuardedClicksAndTheBackActionDuringATutorial) {
  RecordingScene& scene = makeScene();
  MyObject& obj = engine::GameObject::create("obj").addComponent<MyObject>();
  int calls = 0;
  scene.doBack();
  scene.onClickObjectRoutine(&obj, [&] { ++calls; });
  EXPECT_TRUE(journal.empty());
  // Outside a tutorial the guarded click runs its callback, and the back action raises no toast.
  EXPECT_EQ(calls, 1);

  scene.bTutorialEnabled = true;
  scene.doBack();
  scene.onClickObjectRoutine(&obj, [&] { ++calls; });
  // One toast for the back action and one for the refused click.
  EXPECT_EQ(countOf("growl S_POPMSG_DISABLE_UI_TEMPORARILY"), 2);
  EXPECT_EQ(calls, 1);
  // The last argument lets this click through although the tutorial is on.
  scene.onClickObjectRoutine(
      &obj, [&] { ++calls; }, true);
  EXPECT_EQ(calls, 2);
  // No callback is no call.
  scene.onClickObjectRoutine(&obj, nullptr, true);
}

}  // namespace

namespace {

TEST_F(FrameworkTest, ThePressingIndicatorStartsEmptyAtEachShowAndFillsAgainAfterAFullRun) {
  // Drops the templates in place so that the real widget layouts are the ones registered, and the
  // indicator is built as in the game.
  engine::Templates::reset();
  CommonWidgetLayouts::registerAll();
  MyScene& scene = makeScene<MyScene>();
  scene.UICanvas = &engine::Canvas::create("UI Canvas");
  EXPECT_FALSE(scene.isPressingIndicatorVisible());
  scene.showPressingIndicator({10, 20});
  ASSERT_TRUE(scene.pressingIndicator);
  MyPressingIndicator& ind = *scene.pressingIndicator.get();
  // Stops partway: a full run takes 0.5 s, so the indicator has something to reset.
  run(0.3);
  scene.hidePressingIndicator();
  EXPECT_FALSE(scene.isPressingIndicatorVisible());

  // Shown again: from empty at the new place.
  scene.showPressingIndicator({50, 60});
  EXPECT_TRUE(scene.isPressingIndicatorVisible());
  EXPECT_FLOAT_EQ(ind.percent, 0.0f);
  EXPECT_EQ(ind.gameObject().position(), (engine::Vec3{50, 60, 0}));
  // Longer than the 0.5 s run.
  run(0.6);
  EXPECT_FALSE(scene.isPressingIndicatorVisible());  // full, then gone by itself

  // After a full run it fills again rather than staying full.
  scene.showPressingIndicator({5, 5});
  EXPECT_FLOAT_EQ(ind.percent, 0.0f);
  run(0.2);
  // 0.2 s of 0.5 s is 0.4; the tolerance allows for whole frames.
  EXPECT_NEAR(ind.percent, 0.4f, 0.05f);
  EXPECT_TRUE(scene.isPressingIndicatorVisible());
  engine::Templates::reset();
}

}  // namespace
