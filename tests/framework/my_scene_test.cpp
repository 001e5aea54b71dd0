/*
 * Checks the scene's heartbeat and period calls, its dialog registry, masks, pause rules, set-up
 * and the lookup of the current scene. Time moves only when a test calls run(); the scene and its
 * dialogs then write ticks and period calls into the shared journal, which the tests count or
 * compare in order. The waits are chosen just short of and just past a due moment, so their
 * running sums matter more than the single values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/template.h"
#include "framework_test_support.h"

namespace {

using fwtest::FrameworkTest;
using fwtest::RecordingScene;
using fwtest::TestDialog;

class MySceneTest : public FrameworkTest {
 protected:
  MySceneTest() {
    // Empty builders are enough: the scene only needs these names to yield objects for its masks
    // and paused label.
    engine::Templates::add("Common/BgMask", [](engine::GameObject&) {});
    engine::Templates::add("Common/AlertMask", [](engine::GameObject&) {});
    engine::Templates::add("Common/PausedLabel", [](engine::GameObject&) {});
    addClip("Sounds/pause_sound", 0.5f);
  }
  // The templates are registered globally, so they are taken out again before another test runs.
  ~MySceneTest() override { engine::Templates::reset(); }
  // Entries of the journal, in order, that begin with `prefix`.
  std::vector<std::string> only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& j : journal)
      if (j.rfind(prefix, 0) == 0) out.push_back(j);
    return out;
  }
};

TEST_F(MySceneTest, FirstPeriodCallAfterATenthAndOneTickASecondAlthoughStartUpStartsItTwice) {
  RecordingScene& scene = makeScene();
  // The sums are 0.09, 0.11, 0.99, 1.01 and 2.01 s, one step on each side of the first period call
  // at 0.1 s and of the first tick at 1 s.
  run(0.09);
  EXPECT_TRUE(journal.empty());
  run(0.02);
  // One entry, not two: a second routine left running from start-up would show up here and in the
  // tick counts.
  EXPECT_EQ(journal, (std::vector<std::string>{"period 0.10"}));
  run(0.88);
  EXPECT_EQ(countOf("tick"), 0);
  run(0.02);
  EXPECT_EQ(countOf("tick"), 1);
  run(1.0);
  EXPECT_EQ(countOf("tick"), 2);
  EXPECT_TRUE(scene.tickRoutine.isRunning());
}

TEST_F(MySceneTest, APeriodOfZeroAtStartUpNeverCallsTheSceneOrItsDialogs) {
  RecordingScene& scene = makeScene();
  // Set before any time has run, so the first period call has not happened yet.
  scene.periodCallDuration = 0.0f;
  TestDialog& dlg = makeDialog(scene, "A");
  dlg.show();
  run(2.05);
  EXPECT_TRUE(only("period").empty());
  EXPECT_TRUE(only("A period").empty());
  // The heartbeat does not depend on the period: two ticks in 2.05 s.
  EXPECT_EQ(countOf("A tick"), 2);
}

TEST_F(MySceneTest, APeriodChangedToZeroWhileRunningStopsWithoutSpinning) {
  RecordingScene& scene = makeScene();
  // The first call came at 0.1 s, so the wait for the second is already under way.
  run(0.15);
  EXPECT_EQ(only("period").size(), 1u);
  scene.periodCallDuration = 0.0f;
  run(1.0);
  EXPECT_EQ(only("period").size(), 2u);  // the wait begun before the change still ends
  EXPECT_FALSE(scene.periodCallRoutine.isRunning());
}

TEST_F(MySceneTest, CallsGoToVisibleDialogsInRegistrationOrder) {
  RecordingScene& scene = makeScene();
  TestDialog& a = makeDialog(scene, "A");
  TestDialog& b = makeDialog(scene, "B");
  TestDialog& c = makeDialog(scene, "C");
  // Registered dialogs start hidden.
  EXPECT_FALSE(a.isVisible());
  EXPECT_FALSE(scene.isShowingPopupDlg());
  c.show();
  a.show();
  run(1.02);
  EXPECT_EQ(only("A tick").size() + only("C tick").size(), 2u);
  std::vector<std::string> ticks;
  for (const auto& j : journal)
    if (j.find(" tick") != std::string::npos) ticks.push_back(j);
  // C was shown first, but A was registered first, and registration decides.
  EXPECT_EQ(ticks, (std::vector<std::string>{"A tick", "C tick"}));
  EXPECT_EQ(countOf("B period"), 0);
  // About ten calls fit into 1.02 s; the bound leaves room for frame rounding.
  EXPECT_GE(countOf("A period"), 9);
  // A zero scale hides a dialog just as well.
  c.gameObject().setLocalScale({0.0f, 1.0f, 1.0f});
  // B was never shown and C has no width, which leaves A.
  EXPECT_EQ(scene.getCurrVisibleDialogs(), (std::vector<MySceneDialog*>{&a}));
  (void)b;
}

TEST_F(MySceneTest, ADialogThatHidesAnotherDuringItsTickChangesNeitherThePassNorTheOrder) {
  RecordingScene& scene = makeScene();
  struct Hider : TestDialog {
    TestDialog* other = nullptr;
    void tick() override {
      TestDialog::tick();
      // H is registered before B, so B is hidden while its own tick in the same pass is still to
      // come.
      if (other) other->hide();
    }
  };
  engine::GameObject& obj = engine::GameObject::create("H");
  Hider& h = obj.addComponent<Hider>();
  h.journal = &journal;
  h.tag = "H";
  scene.registerDialog(&h);
  TestDialog& b = makeDialog(scene, "B");
  h.other = &b;
  h.show();
  b.show();
  run(1.02);
  EXPECT_EQ(countOf("H tick"), 1);
  // The pass goes on with the dialogs that were visible when it began, so B still gets this tick.
  EXPECT_EQ(countOf("B tick"), 1);
  run(1.0);
  // Hidden since the first pass, B gets nothing from the second.
  EXPECT_EQ(countOf("B tick"), 1);
}

TEST_F(MySceneTest, RegistryMisuseOnlyWarns) {
  RecordingScene& scene = makeScene();
  TestDialog& a = makeDialog(scene, "A");
  engine::LogCapture log;
  scene.registerDialog(&a);
  scene.registerDialog(nullptr);
  // Neither the duplicate nor the null pointer was added.
  EXPECT_EQ(scene.registerdDlgList.size(), 1u);
  scene.unregisterDialog(&a);
  scene.unregisterDialog(&a);
  EXPECT_TRUE(log.contains("already registed! dlg: A"));
  EXPECT_TRUE(log.contains("dlg parameter is null!"));
  EXPECT_TRUE(log.contains("the dialog is not registed yet! dlg: A"));
  EXPECT_TRUE(scene.registerdDlgList.empty());
}

TEST_F(MySceneTest, TheBackgroundMaskFollowsTheVisibleDialogs) {
  RecordingScene& scene = makeScene();
  ASSERT_TRUE(scene.bgMask);
  ASSERT_TRUE(scene.alertMask);
  EXPECT_FALSE(scene.bgMask->activeSelf());
  TestDialog& alert = makeDialog(scene, "Alert");
  TestDialog& other = makeDialog(scene, "Other");
  // From here on the scene treats this dialog as its alert, which showing it alone depends on.
  scene.alertDlg = &alert;

  // The alert alone never raises the mask.
  alert.show();
  EXPECT_FALSE(scene.bgMask->activeSelf());
  other.show();
  EXPECT_TRUE(scene.bgMask->activeSelf());
  // The alert is still a visible registered dialog: the mask stays up.
  other.hide();
  EXPECT_TRUE(scene.bgMask->activeSelf());
  alert.hide();
  EXPECT_FALSE(scene.bgMask->activeSelf());

  // A destroyed dialog left in the registry neither ticks nor keeps the mask up.
  TestDialog& gone = makeDialog(scene, "Gone");
  gone.show();
  other.show();
  // Destroyed without hide(), so the registry still holds its entry when the mask is worked out
  // again by other.hide().
  engine::World::destroyNow(gone.gameObject());
  other.hide();
  EXPECT_FALSE(scene.bgMask->activeSelf());
  journal.clear();
  run(1.01);
  EXPECT_EQ(countOf("Gone tick"), 0);
}

TEST_F(MySceneTest, PauseAndResumeRules) {
  RecordingScene& scene = makeScene();
  run(0.5);
  scene.bPausable = false;
  EXPECT_FALSE(scene.pause(false));
  // 1.05 s in total: the tick arrives on time, so the refused pause did not hold up the heartbeat.
  run(0.55);
  EXPECT_EQ(countOf("tick"), 1);

  scene.bPausable = true;
  EXPECT_TRUE(scene.pause(true));
  // Pausing a paused scene is refused, and the label from the first call stays up.
  EXPECT_FALSE(scene.pause(false));
  ASSERT_TRUE(scene.lblPaused);
  EXPECT_TRUE(scene.lblPaused->activeSelf());
  journal.clear();
  run(3.0);
  // Neither ticks nor period calls in 3 s of pause.
  EXPECT_TRUE(journal.empty());

  EXPECT_TRUE(scene.resume());
  EXPECT_FALSE(scene.isPaused());
  EXPECT_FALSE(scene.lblPaused->activeSelf());
  // Resuming a running scene restarts the heartbeat: the next tick comes a full second later.
  run(0.7);
  EXPECT_TRUE(scene.resume());
  // 1.65 s after the first resume but 0.95 s after the second. Without the restart a tick would
  // have come in between.
  run(0.95);
  EXPECT_EQ(countOf("tick"), 0);
  run(0.1);
  EXPECT_EQ(countOf("tick"), 1);
}

TEST_F(MySceneTest, SwitchPausePlaysItsSoundUntilTheSceneIsLeft) {
  RecordingScene& scene = makeScene();
  scene.doSwitchPause();
  EXPECT_TRUE(scene.isPaused());
  EXPECT_EQ(oneShots(), 1);
  scene.doSwitchPause();
  EXPECT_FALSE(scene.isPaused());
  EXPECT_EQ(oneShots(), 2);
  // After leaving, the switch neither changes the pause state nor plays a sound.
  scene.onExit();
  EXPECT_TRUE(scene.isLeaving());
  scene.doSwitchPause();
  EXPECT_FALSE(scene.isPaused());
  EXPECT_EQ(oneShots(), 2);
}

TEST_F(MySceneTest, APauseButtonWithoutItsImageOnlyWarns) {
  struct WithButton : RecordingScene {
    engine::Ref<engine::GameObject> button;
    engine::GameObject* getPauseButton() override { return button.get(); }
  };
  auto& scene = makeScene<WithButton>();
  scene.button = &engine::GameObject::create("Pause Button");
  engine::LogCapture log;
  scene.doSwitchPause();
  // The pause takes effect in spite of the warning.
  EXPECT_TRUE(scene.isPaused());
  EXPECT_TRUE(log.contains("cannot find the image object!"));
}

TEST_F(MySceneTest, TheCurrentSceneIsTheLastCreatedWhileItExists) {
  EXPECT_EQ(MyScene::getCurrScene(), nullptr);
  RecordingScene& first = makeScene();
  EXPECT_EQ(MyScene::getCurrScene(), &first);
  RecordingScene& second = makeScene("Other Controller");
  EXPECT_EQ(MyScene::getCurrScene(), &second);
  // Gone: the controller object by its name answers.
  engine::World::destroyNow(second.gameObject());
  // The first scene carries the default controller name, which is how it is found; the second had
  // a name of its own.
  EXPECT_EQ(MyScene::getCurrScene(), &first);
  engine::World::destroyNow(first.gameObject());
  EXPECT_EQ(MyScene::getCurrScene(), nullptr);
}

TEST_F(MySceneTest, SetUpPlacesTheMasksAndHandlesTheLayoutPanels) {
  engine::GameObject& canvas = engine::GameObject::create("UICanvas");
  engine::GameObject::create("first child", &canvas);
  engine::GameObject& preview = engine::GameObject::create("Preview");
  engine::GameObject& tutorial = engine::GameObject::create("Tutorial");
  engine::GameObject& adjustable = engine::GameObject::create("Adjustable");
  adjustable.setPosition({3.0f, 4.0f, 0.0f});
  engine::GameObject& obj = engine::GameObject::create("The Scene Controller");
  // The object stays inactive while the panels are assigned, because set-up runs on activation and
  // has to find them already in place.
  obj.setActive(false);
  auto& scene = obj.addComponent<RecordingScene>();
  scene.UICanvas = &canvas;
  scene.previewPanel = &preview;
  scene.tutorialPanel = &tutorial;
  scene.adjustablePanel = &adjustable;
  obj.setActive(true);
  ASSERT_TRUE(scene.bgMask && scene.alertMask);
  EXPECT_EQ(scene.bgMask->parent(), &canvas);
  // First among its siblings, so the rest of the canvas draws over it, whereas the alert mask
  // comes last and covers the rest.
  EXPECT_EQ(scene.bgMask->siblingIndex(), 0);
  EXPECT_EQ(scene.alertMask->siblingIndex(), static_cast<int>(canvas.childCount()) - 1);
  EXPECT_FALSE(tutorial.activeSelf());
  // Set-up remembers where the panel was placed, with z dropped.
  EXPECT_EQ(scene.orgAdjustablePanelPos, (engine::Vec2{3.0f, 4.0f}));
  // The preview panel is gone after a frame, which empties the scene's reference to it.
  harness.step();
  EXPECT_FALSE(scene.previewPanel);
  // The paused label lies just above the background mask.
  scene.showPausedLabel();
  ASSERT_TRUE(scene.lblPaused);
  EXPECT_EQ(scene.lblPaused->siblingIndex(), 1);
}

}  // namespace
