// The scene base: the autosave count-down, the background save, the escape chain, pop menu
// placement, the message log and the tutorial engine.
#include <SDL.h>

#include "core/my_utils.h"
#include "engine/render/particle_system.h"
#include "engine/render/tilemap_renderer.h"
#include "engine/scene.h"
#include "engine/ui/rect_transform.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "framework/text_widgets.h"
#include "framework/utils_layout.h"
#include "scene_test_support.h"
#include "scenes/base/bg_mask.h"
#include "world/game_manager.h"

using namespace scenetest;

namespace {

// Counts after the base class has finished its own tick, so a test that sees n ticks knows the
// base scene's work for all n is done.
class TickingScene : public SceneInstance<TickingScene> {
 public:
  int ticks = 0;
  void tick() override {
    BaseScene::tick();
    ++ticks;
  }
};

// The helpers drive a scene by ticks rather than by seconds, so the expected count-downs don't
// depend on how long a tick lasts.
class BaseSceneTest : public SceneTest {
 protected:
  // Runs the scene until it has ticked `n` more times; the state is read right after the last tick.
  void runTicks(TickingScene& s, int n) {
    // The target is relative to the ticks already run, so calls can follow each other: 79 ticks
    // and then 1 more make 80.
    const int target = s.ticks + n;
    // The wall clock moves with the scene's time, as it does in play.
    for (int guard = 0; s.ticks < target && guard < n * 40 + 40; ++guard) {
      // 0.125 is exact in binary, so the added steps gather no rounding error. The guard allows 40
      // steps, or 5 seconds, for each tick plus 5 seconds spare, and ends the loop if the scene
      // never ticks.
      engine::Clock::advance(0.125);
      harness().step(0.125);
    }
    // Catches a scene that stopped ticking as well as a step that ticked more than once. In a
    // helper, ASSERT leaves only the helper, so the calling test still goes on to its own checks.
    ASSERT_EQ(s.ticks, target);
  }
  // A save shows up as one more file, so a test with several cases deletes the files before each
  // one to count from 0.
  static int saves() { return GameData::getFileCount(); }
  // The mask reference can be empty, which counts as not shown. The check covers the parents too,
  // since an active mask under an inactive parent can't be seen.
  static bool savingMaskShown(BaseScene& s) {
    engine::GameObject* m = s.animatingTextMaskBlock.get();
    return m && m->activeInHierarchy();
  }
};

// --- Autosave ---

TEST_F(BaseSceneTest, AutosaveCountsDownOnlyOnceTheTutorialIsComplete) {
  struct Case {
    const char* name;
    bool bTutorialComplete;
    bool bAutoSave;
    int ticks;
    int countDown;
    int saves;
  };
  // The count starts at 180 and loses 1 a tick. After 179 ticks it is 1 with no save; the 180th
  // brings it to 0, which saves and sets it back to 180. Without autosave it keeps falling, so 200
  // ticks give 180 - 200 = -20. While the tutorial runs it stays at 180.
  const Case cases[] = {
      {"tutorial running", false, true, 200, 180, 0},
      {"one tick before", true, true, 179, 1, 0},
      {"the 180th tick", true, true, 180, 180, 1},
      {"a scene that does not autosave", true, false, 200, -20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData::deleteAllFiles();
    TickingScene& s = makeScene<TickingScene>([&](TickingScene& sc) { sc.bAutoSave = c.bAutoSave; });
    // The count outlives a scene, so each case has to put it back; otherwise it would begin where
    // the case before stopped, such as at 1.
    temp().autoSaveCountDown = Const::AUTO_SAVE_DATA_INTERVAL;
    if (c.bTutorialComplete) completeTutorial();
    // A step too short to tick lets the scene settle first. A tick here would not be among those
    // runTicks counts and would put every expected count-down off by one.
    harness().step(0.01);
    runTicks(s, c.ticks);
    EXPECT_EQ(temp().autoSaveCountDown, c.countDown);
    EXPECT_EQ(saves(), c.saves);
    // This must be read straight after the last tick, with no further step, because the mask
    // belongs to the save that tick has just made.
    EXPECT_EQ(savingMaskShown(s), c.saves > 0) << "the autosave shows the Saving mask";
    leaveScene(s);
    // The game data is dropped only after its scene has been left, and the next case doesn't
    // inherit this one's progress.
    GameData::Instance.reset();
  }
}

// The count-down belongs to the app's temporary data and not to a scene, so the ticks of several
// scenes add up: 100 in the first and 79 in the second leave 1.
TEST_F(BaseSceneTest, TheCountDownRunsOnAcrossSceneChanges) {
  TickingScene& map = makeScene<TickingScene>();
  completeTutorial();
  EXPECT_EQ(temp().autoSaveCountDown, 180) << "it starts at 180 with the app";
  runTicks(map, 100);
  leaveScene(map);
  TickingScene& village = makeScene<TickingScene>();
  runTicks(village, 79);
  EXPECT_EQ(temp().autoSaveCountDown, 1);
  EXPECT_EQ(saves(), 0);
  runTicks(village, 1);
  EXPECT_EQ(temp().autoSaveCountDown, 180);
  EXPECT_EQ(saves(), 1);
  leaveScene(village);

  // A scene that does not autosave counts below 0; the next one that does saves at its first tick.
  TickingScene& title = makeScene<TickingScene>([](TickingScene& s) { s.bAutoSave = false; });
  // 180 - 185 = -5: the count passes 0 without a save and without being set back.
  runTicks(title, 185);
  EXPECT_EQ(temp().autoSaveCountDown, -5);
  EXPECT_EQ(saves(), 1);
  leaveScene(title);
  TickingScene& again = makeScene<TickingScene>();
  // One tick takes -5 to -6 and still has to save, so the test for a due save must accept values
  // below 0 and not just 0 itself.
  runTicks(again, 1);
  EXPECT_EQ(temp().autoSaveCountDown, 180);
  EXPECT_EQ(saves(), 2);
}

// Both rounds go to the background and come back. The two app flags change either way; only the
// save depends on the tutorial.
TEST_F(BaseSceneTest, TheBackgroundSavesQuietlyOnlyAfterTheTutorial) {
  for (bool bComplete : {false, true}) {
    SCOPED_TRACE(bComplete ? "tutorial complete" : "tutorial running");
    GameData::deleteAllFiles();
    TestScene& s = makeScene();
    if (bComplete) completeTutorial();
    harness().step(0.01);
    harness().pauseApp(true);
    harness().step(0.01);
    EXPECT_TRUE(temp().bAppEnterBackground);
    EXPECT_EQ(GameData::getFileCount(), bComplete ? 1 : 0);
    engine::GameObject* mask = s.animatingTextMaskBlock.get();
    // The mask may never have been made or may be inactive; either will do.
    EXPECT_FALSE(mask && mask->activeInHierarchy()) << "no saving mask in the background";
    harness().pauseApp(false);
    harness().step(0.01);
    EXPECT_FALSE(temp().bAppEnterBackground);
    // The return is recorded in a flag of its own, apart from the background flag that is cleared
    // at the same time.
    EXPECT_TRUE(temp().bHaveReturnApp);
    leaveScene(s);
    GameData::Instance.reset();
  }
}

// --- Escape ---

TEST_F(BaseSceneTest, EscapeRunsTheFirstStepOfTheChainThatApplies) {
  // Each value names the one thing put in the way of the key. All but Nothing and Paused also
  // leave both dialogs open, so a key that goes too far down the chain shows up as a closed
  // dialog.
  enum class Setup {
    Nothing,
    Tutorial,
    TutorialPanel,
    Progress,
    Dialog,
    DialogHandlesIt,
    StuckDialog,
    Paused
  };
  struct Case {
    const char* name;
    Setup setup;
  };
  const Case cases[] = {
      {"nothing to escape", Setup::Nothing},
      {"a running tutorial blocks everything", Setup::Tutorial},
      {"the tutorial panel", Setup::TutorialPanel},
      {"the progress bar, before the dialog", Setup::Progress},
      {"the top dialog closes", Setup::Dialog},
      {"the top dialog uses the key itself", Setup::DialogHandlesIt},
      {"a dialog that cannot be escaped", Setup::StuckDialog},
      {"a paused scene resumes", Setup::Paused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestScene& s = makeScene();
    harness().step(0.01);
    // The order of the show calls makes the stack: the dialog shown last is on top and is the one
    // Escape should reach first.
    EscDialog& below = makeDialog(s, "Below");
    EscDialog& top = makeDialog(s, "Top");
    below.show();
    top.show();
    // The cancel callback holds this by reference, so it lives outside the switch, where it is
    // still valid when the key is pressed later.
    bool bCancelled = false;
    switch (c.setup) {
      case Setup::Nothing:
        top.hide(MyDialog::AnimationMode::Immediately);
        below.hide(MyDialog::AnimationMode::Immediately);
        break;
      case Setup::Tutorial:
        s.showTutorial(101);
        break;
      case Setup::TutorialPanel:
        s.showTutMessage("Welcome", false);
        break;
      case Setup::Progress:
        s.showProgress("Working", 3.0f, "", {}, {}, [&] { bCancelled = true; });
        break;
      case Setup::DialogHandlesIt:
        top.bHandlesEscape = true;
        break;
      case Setup::StuckDialog:
        top.bCanEscape = false;
        break;
      case Setup::Paused:
        // Both dialogs go first, so that the key finds none to act on and the result rests on the
        // pause alone.
        top.hide(MyDialog::AnimationMode::Immediately);
        below.hide(MyDialog::AnimationMode::Immediately);
        s.pause(false);
        break;
      default:
        break;
    }
    harness().step(0.01);
    // Read after the setup and its step, so a message logged by the setup itself is not taken for
    // the answer to the key.
    const size_t logBefore = temp().msgList.size();
    harness().tapKey(SDLK_ESCAPE);
    harness().step(0.01);

    // For the Dialog case this gives top hidden and below visible. A dialog that handles the key
    // itself stays visible although its counter rises.
    const bool bDialogsUp = c.setup != Setup::Nothing && c.setup != Setup::Paused;
    EXPECT_EQ(top.isVisible(), bDialogsUp && c.setup != Setup::Dialog);
    EXPECT_EQ(below.isVisible(), bDialogsUp) << "one escape closes one dialog at most";
    // A count of 0 in the tutorial, panel and progress cases shows that the key was used up before
    // the dialogs were asked. The stuck dialog is not asked either; the player gets a message
    // instead.
    EXPECT_EQ(top.escapes, (c.setup == Setup::Dialog || c.setup == Setup::DialogHandlesIt) ? 1 : 0);
    EXPECT_EQ(bCancelled, c.setup == Setup::Progress);
    if (c.setup == Setup::Progress) {
      EXPECT_FALSE(s.isShowingProgress());
    }
    if (c.setup == Setup::TutorialPanel) {
      EXPECT_FALSE(s.tutorialPanel->activeSelf());
    }
    if (c.setup == Setup::Tutorial) {
      EXPECT_TRUE(s.isShowingTutorial());
    }
    EXPECT_FALSE(s.isPaused()) << "escape leaves no scene paused";
    if (c.setup == Setup::StuckDialog) {
      ASSERT_EQ(temp().msgList.size(), logBefore + 1);
      EXPECT_EQ(temp().msgList.front()->text, "This window cannot be closed right now.");
    } else {
      EXPECT_EQ(temp().msgList.size(), logBefore);
    }
    // The list of visible dialogs is shared by the whole class and not held by the scene, so it is
    // emptied here before the next case builds its own stack.
    s.hideTutorial();
    MyDialog::clearVisibleDialogs(true);
    leaveScene(s);
  }
}

TEST_F(BaseSceneTest, AClickOnTheBackgroundMaskReachesTheScene) {
  TestScene& s = makeScene([](TestScene& sc) { sc.bClickBgMaskHideDialog = true; });
  harness().step(0.01);
  EXPECT_EQ(GameManager::getCurrScene(), &s) << "the current scene is the game scene";
  EscDialog& d = makeDialog(s, "Sheet");
  d.show();
  harness().step(0.01);
  ASSERT_TRUE(s.bgMask && s.bgMask->activeInHierarchy());
  ASSERT_NE(s.bgMask->getComponent<BgMask>(), nullptr);
  // The handler is called directly rather than through a pointer click, so this covers the road
  // from the mask to the scene but not the hit test.
  s.bgMask->getComponent<BgMask>()->doClick();
  harness().step(0.01);
  EXPECT_FALSE(d.isVisible());
}

// --- Pop menu and pop info ---

TEST_F(BaseSceneTest, PopPanelsOpenAboveTheObjectWithinTheirRange) {
  struct Case {
    const char* name;
    engine::Vec3 obj;
    float minX, maxX;
    engine::Vec3 expected;
  };
  // An object 1 unit high; a panel 4 by 3 units.
  const Case cases[] = {
      {"in the middle", {10, -10, 0}, 0.5f, 29.5f, {8, -6.65f, 0}},
      {"near the right edge", {40, -10, 0}, 0.5f, 29.5f, {29.5f, -6.65f, 0}},
      {"near the left edge", {0.2f, -10, 0}, 0.5f, 29.5f, {0.5f, -6.65f, 0}},
      {"at the top of the world: below it", {10, -1, -1}, 0.5f, 29.5f, {8, -1.35f, -1}},
      {"just low enough to stay above", {10, -3.4f, 0}, 0.5f, 29.5f, {8, -0.05f, 0}},
      {"pop info near the right edge", {70, -10, 0}, 0.0f, 62.0f, {62, -6.65f, 0}},
      {"pop info near the left edge", {1, -10, 0}, 0.0f, 62.0f, {0, -6.65f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The result is the panel's top left corner. x is the object's x less half the width, then
    // held in the range: 10 - 2 = 8, while 40 - 2 = 38 becomes 29.5. y is 0.35 plus the height 3
    // above the object: -10 + 3.35 = -6.65. From y = -1 that would be 2.35, past the top of the
    // world at 0, so the panel goes 0.35 below instead, at -1.35.
    const engine::Vec3 p = BaseScene::popPanelPosition(c.obj, 1.0f, {4.0f, 3.0f}, c.minX, c.maxX);
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
    EXPECT_EQ(p.z, c.expected.z);
  }
}

TEST_F(BaseSceneTest, PopMenuRowsCallTheSceneByName) {
  TestScene& s = makeScene();
  harness().step(0.01);
  engine::GameObject& target = engine::GameObject::create("Target");
  target.setPosition({10.0f, -10.0f, 0.0f});
  // Each entry pairs a label with the name of the scene method its row calls. The rows keep the
  // order in which the entries were set.
  BaseScene::PopMenuOptions options;
  options.set("S_NO", "hidePopInfo");
  options.set("Close", "doClosePopMenu");
  s.showPopMenu(&target, &options);
  harness().step(0.01);
  MyPopupPanel* menu = s.popMenu.get();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->trigger.get(), &target);
  engine::GameObject* rows = menu->gameObject().findChild("Buttons Panel");
  ASSERT_EQ(rows->childCount(), 2u);
  EXPECT_EQ(dialog_ui::getText(rows->child(0)->findChild("Text")), MyUtils::getString("S_NO"))
      << "keys localised";
  EXPECT_EQ(dialog_ui::getText(rows->child(1)->findChild("Text")), "Close") << "plain labels as they are";
  // The row height is taken from the template, so the expected sizes follow when the template's
  // layout changes.
  const float h = MyUtils::getBoundarySize(menu->gameObject().findChild("Button Template")).y;
  // Each row takes its height plus 5, and the panel adds 10 around them, so an empty menu is still
  // 10 high, as the last check expects.
  EXPECT_NEAR(dialog_ui::uiSize(&menu->gameObject()).y, (h + 5) * 2 + 10, 0.01f);
  EXPECT_NEAR(rows->child(0)->position().y - rows->child(1)->position().y, h + 5, 0.01f)
      << "rows h + 5 apart";
  EXPECT_EQ(rows->child(1)->name(), "doClosePopMenu") << "rows are named after what they call";
  // The path ends in the row's name, which is the method name, so renaming the rows would break
  // this click.
  ASSERT_TRUE(harness().click(rows->child(1)->path()));
  harness().step(0.01);
  EXPECT_FALSE(menu->isVisible()) << "the row called doClosePopMenu";

  // Null options stand for no rows. The same panel is filled again, so the menu and rows pointers
  // from above stay in use and the old rows must be gone.
  s.showPopMenu(&target, nullptr);
  harness().step(0.01);
  EXPECT_EQ(rows->childCount(), 0u);
  EXPECT_NEAR(dialog_ui::uiSize(&menu->gameObject()).y, 10, 0.01f);
}

// --- The message log ---

TEST_F(BaseSceneTest, EveryToastGoesToTheMessageLogLocalised) {
  struct Case {
    const char* key;
    std::string logged;
  };
  TestScene& s = makeScene();
  harness().step(0.01);
  // A key is looked up with or without its group in front, as in "System/"; text that is no key
  // goes into the log unchanged.
  const Case cases[] = {
      {"S_POPMSG_CANNOT_ESCAPE_DIALOG", "This window cannot be closed right now."},
      {"System/S_SYS_IDLE_TOO_LONG", "You have been away for a long time. The game will restart."},
      {"S_SYS_FINISH_TUTORIAL_FIRST", "Please finish the tutorial first."},
      {"The function is disabled!", "The function is disabled!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    s.growl(c.key);
    ASSERT_FALSE(temp().msgList.empty());
    EXPECT_EQ(temp().msgList.front()->text, c.logged);
  }
  s.growl("S_POPMSG_SOMETHING_APPEAR", engine::Color::white(), engine::Color::black());
  EXPECT_EQ(temp().msgList.front()->text, "Something has appeared on the map!") << "the coloured toast too";
  temp().clearMessage();
  for (int i = 1; i <= 101; ++i) s.growl("line " + std::to_string(i), false);
  ASSERT_EQ(temp().msgList.size(), 100u);
  EXPECT_EQ(temp().msgList.front()->text, "line 101");
  EXPECT_EQ(temp().msgList.back()->text, "line 2") << "the 101st pushes the first out";
}

// --- Tutorial engine ---

TEST_F(BaseSceneTest, AStepAdvancesOnlyFromTheAwaitedOne) {
  struct Case {
    int current;
    bool bRunning;
    bool bIncludeNext;
    bool advanced;
  };
  // The call awaits step 109. With bIncludeNext step 110 counts as well and moves on to 111, while
  // 108 and 112 are refused. An idle tutorial never advances, even at 109.
  const Case cases[] = {
      {109, true, true, true},   {110, true, true, true},   {108, true, true, false},
      {112, true, true, false},  {110, true, false, false}, {109, true, false, true},
      {109, false, true, false},
  };
  TestScene& s = makeScene();
  harness().step(0.01);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.current) + (c.bRunning ? " running" : " idle") +
                 (c.bIncludeNext ? " +next" : ""));
    s.showTutorial(c.current);
    // Hiding ends the run but keeps the step number, which is why an idle case still expects its
    // own number afterwards.
    if (!c.bRunning) s.hideTutorial();
    EXPECT_EQ(s.attemptShowNextTutorial(109, c.bIncludeNext), c.advanced);
    EXPECT_EQ(s.getTutorialState(), c.advanced ? c.current + 1 : c.current);
    EXPECT_EQ(s.isShowingTutorial(), c.bRunning);
  }
  s.showTutorial(1);
  EXPECT_FALSE(s.isEscapable());
  s.hideTutorial();
  EXPECT_TRUE(s.isEscapable());
}

TEST_F(BaseSceneTest, TheMessagePanelFitsItsText) {
  TestScene& s = makeScene();
  harness().step(0.01);
  engine::GameObject* panel = s.tutorialPanel.get();
  ASSERT_NE(panel, nullptr);
  engine::GameObject* scroll = panel->findChild("Scrollable Panel");
  engine::GameObject* text = panel->findChild("Scrollable Panel/Viewport/Display Panel/Text");
  std::string longText;
  // 60 times 29 characters make 1740, enough to push the panel to its upper limit.
  for (int i = 0; i < 60; ++i) longText += "a long sentence that goes on ";
  struct Case {
    const char* name;
    std::string msg;
  };
  const Case cases[] = {
      {"one word", "Hi"}, {"three lines", "First line\nSecond line\nThird line"}, {"very long", longText}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.showTutMessage(c.msg, true);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(s.isPaused()) << "the scene runs on under the message";
    // The height can be measured only once the message is shown, as it is the height of the text
    // now in the panel.
    const float h = MyUtilsLayout::getActualHeight(text);
    // The panel is the text height plus 20, but at least 64 and at most 400: a text 30 high gives
    // 64 and not 50, and one 100 high gives 120.
    EXPECT_NEAR(dialog_ui::uiSize(scroll).y, std::clamp(h + 20.0f, 64.0f, 400.0f), 0.01f);
  }
  // The panel still holds the long text from the last case. This proves the limit of 400 was
  // really reached, which the clamped comparison above would not show by itself.
  EXPECT_NEAR(dialog_ui::uiSize(scroll).y, 400.0f, 0.01f);
  // A click on the message shows the next step.
  s.showTutorial(5);
  s.showTutMessage("Next", true);
  s.doClickTutPanel();
  EXPECT_EQ(s.getTutorialState(), 6);
  // An empty message shows nothing.
  s.showTutMessage("", true);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(BaseSceneTest, InvertedPointersSitHigher) {
  TestScene& s = makeScene();
  harness().step(0.01);
  s.showFingerIndicator(engine::Vec2{3.0f, -4.0f}, false);
  // Only the distance between the plain and the inverted pointer is checked, so the pointer's own
  // offset from the point may change freely.
  const float plain = s.fingerIndicator->position().y;
  s.showFingerIndicator(engine::Vec2{3.0f, -4.0f}, true);
  EXPECT_NEAR(s.fingerIndicator->position().y - plain, 0.8f, 1e-4f);
  EXPECT_LT(s.fingerIndicator->localScale().y, 0.0f) << "flipped";
  bool bPlaced = false;
  s.showFingerIndicatorUI(engine::Vec2{200.0f, 300.0f}, false, [&] { bPlaced = true; });
  // There is no step in between, so the callback must have run before the call returned.
  EXPECT_TRUE(bPlaced);
  const float plainUI = dialog_ui::uiWorldPosition(s.fingerIndicatorUI.get()).y;
  s.showFingerIndicatorUI(engine::Vec2{200.0f, 300.0f}, true);
  EXPECT_NEAR(dialog_ui::uiWorldPosition(s.fingerIndicatorUI.get()).y - plainUI, 210.0f, 0.01f);
  // Just below the alert mask.
  EXPECT_EQ(s.fingerIndicatorUI->siblingIndex() + 1, s.alertMask->siblingIndex());
  s.hideAllIndicators();
  EXPECT_FALSE(s.fingerIndicator->activeSelf());
  EXPECT_FALSE(s.fingerIndicatorUI->activeSelf());
  // Pointing at an object needs the arrow shown once before.
  engine::GameObject& target = engine::GameObject::create("Target");
  s.showArrowIndicator(&target, {0.0f, 1.0f});
  EXPECT_FALSE(s.arrowIndicator);
}

// The instance is kept for each scene class. A second object of the class neither replaces the
// first nor, once destroyed, leaves the class pointing at itself.
TEST_F(BaseSceneTest, EachSceneClassKeepsItsFirstObject) {
  TestScene& first = makeScene();
  harness().step(0.01);
  EXPECT_EQ(TestScene::Instance.get(), &first);
  engine::GameObject& other = engine::GameObject::create("Another");
  other.addComponent<TestScene>();
  harness().step(0.01);
  EXPECT_EQ(TestScene::Instance.get(), &first) << "the first object wins";
  engine::World::destroy(other);
  leaveScene(first);
  EXPECT_EQ(TestScene::Instance.get(), nullptr) << "none while the scene is not open";
}

}  // namespace

namespace {

// --- Camera drag ---

TEST_F(BaseSceneTest, OnlyMovesPastTheThresholdDragTheCamera) {
  TestScene& s = makeScene([](TestScene& sc) {
    sc.bMouseShift = true;
    sc.bKeyboardShift = true;
  });
  harness().step(0.01);
  engine::GameObject* cam = engine::World::find("MainCamera", true);
  // The ratio is world units per pixel. Pointer moves are given in pixels, so a world distance is
  // divided by it, and a pixel distance is multiplied by it to get the camera's move.
  const float ratio = MyUtils::getPixelRatio();
  ASSERT_GT(ratio, 0.0f);
  struct Case {
    const char* name;
    float worldMove;
    bool bDrags;
  };
  // The two moves lie on either side of the 0.01 unit threshold, so a finger that trembles on a
  // tap doesn't shift the map.
  const Case cases[] = {{"a hair under 0.01 units", 0.0099f, false}, {"0.05 units", 0.05f, true}};
  const engine::Vec2 start{300.0f, 500.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int shiftsBefore = s.shifts;
    const engine::Vec3 before = cam->position();
    harness().touchDown(1, start);
    harness().step(0.01);
    harness().touchMove(1, start + engine::Vec2{c.worldMove / ratio, 0.0f});
    harness().step(0.01);
    EXPECT_EQ(s.shifts > shiftsBefore, c.bDrags);
    // An exact comparison is meant: below the threshold the camera may not move by even the
    // smallest amount.
    EXPECT_EQ(cam->position().x != before.x, c.bDrags);
    harness().touchUp(1, start);
    harness().step(0.01);
  }
  // The right button drags the other way of the pointer.
  const engine::Vec3 before = cam->position();
  // The pointer goes to the start before the button is pressed, so the drag measures just the 30
  // pixels that follow.
  harness().movePointer(start);
  harness().pressMouse(1);
  harness().step(0.01);
  harness().movePointer(start + engine::Vec2{30.0f, 0.0f});
  harness().step(0.01);
  // The camera moves against the pointer, which makes the ground seem to follow it: 30 pixels to
  // the right give -30 times the ratio.
  EXPECT_NEAR(cam->position().x - before.x, -30.0f * ratio, 1e-3f);
  harness().releaseMouse(1);
  harness().step(0.01);
  // Arrow keys: 12 units a second; not while a dialog is up.
  const engine::Vec3 k0 = cam->position();
  harness().pressKey(SDLK_RIGHT);
  harness().step(0.1);
  EXPECT_NEAR(cam->position().x - k0.x, 1.2f, 0.05f);
  EscDialog& d = makeDialog(s, "Sheet");
  d.show();
  // The key is still held. The position is read again after the dialog opens, so any movement in
  // the next step would be caused by that key.
  const engine::Vec3 k1 = cam->position();
  harness().step(0.1);
  EXPECT_EQ(cam->position().x, k1.x);
  // Released by hand so that the held key doesn't reach into later steps.
  harness().releaseKey(SDLK_RIGHT);
}

// --- Effects and world objects ---

TEST_F(BaseSceneTest, EffectsReuseTheirObjectUnlessAskedForANewOne) {
  // The template has to be there before the first effect is played, since effects are made from it
  // by name: "Sparks" is found under "Particle Effects/".
  engine::Templates::add("Particle Effects/Sparks",
                         [](engine::GameObject& root) { root.addComponent<engine::ParticleSystem>(); });
  engine::GameObject* effects = nullptr;
  TestScene& s = makeScene([&](TestScene& sc) {
    effects = &engine::GameObject::create("Effect Layer");
    sc.effectLayer = effects;
    sc.objectLayer = &engine::GameObject::create("Object Layer");
  });
  harness().step(0.01);
  s.playParticleEffect("Sparks", engine::Vec2{1.0f, 2.0f});
  s.playParticleEffect("Sparks", engine::Vec2{3.0f, 4.0f});
  ASSERT_EQ(effects->childCount(), 1u) << "the same name is replayed";
  // The one object has moved from x = 1 to x = 3, so a replay also takes the new position.
  EXPECT_EQ(effects->child(0)->position().x, 3.0f);
  EXPECT_TRUE(effects->child(0)->getComponent<engine::ParticleSystem>()->isPlaying());
  s.playParticleEffect("Sparks", engine::Vec2{5.0f, 6.0f}, true);
  EXPECT_EQ(effects->childCount(), 2u);
  // Two objects came from this name and one call takes away just one of them. The count is read
  // after a step, when the removal has taken effect.
  s.removeParticleEffect("Sparks");
  harness().step(0.01);
  EXPECT_EQ(effects->childCount(), 1u);

  engine::GameObject& house = engine::GameObject::create("House 1", s.objectLayer.get());
  EXPECT_EQ(s.findObject("House 1"), &house);
  // With the immediate flag off, neither this nor the removal may change the house at once; it has
  // to be found still active.
  s.hideObject("House 1", false);
  s.removeObject("House 1", true, false);
  EXPECT_TRUE(house.activeSelf()) << "only the immediate hide acts";
  s.hideObject("House 1", true);
  EXPECT_FALSE(house.activeSelf());
}

}  // namespace

namespace {

// --- The scene's saved tile map ---

TEST_F(BaseSceneTest, TheSavedTileMapReplacesTheTemplatesOnlyWhenThereIsOne) {
  TestScene& s = makeScene();
  harness().step(0.01);
  ASSERT_TRUE(MapData::Instance) << "the start-up loads the map record";
  engine::GameObject& ground = engine::GameObject::create("Ground");
  auto& tm = ground.addComponent<engine::TilemapRenderer>();
  tm.map = std::make_shared<engine::TileMap>(4, 3);
  tm.map->addLayer("Ground");
  // The text form is taken before any loading and serves to compare whole maps, layers and fog
  // included, rather than just their sizes.
  const std::string templ = tm.map->toXml();

  s.loadMapData(false);
  EXPECT_EQ(tm.map->toXml(), templ) << "no saved entry: the template stays";

  // The size differs from the 4 by 3 template and some fog is uncovered, so neither a map left in
  // place nor a load that loses the fog could pass.
  engine::TileMap saved(6, 5);
  saved.addLayer("Ground");
  saved.uncoverFog({2, 2}, 1, false);
  // The entry is stored under the scene's own map name, the same one loadMapData has to look for.
  MapData::Instance->setData(s.getMapDataName(), saved.toXml());
  s.loadMapData(false);
  EXPECT_EQ(tm.map->width(), 6);
  EXPECT_EQ(tm.map->toXml(), saved.toXml()) << "the saved map, fog included";
}

}  // namespace

namespace {

// --- The title scene as the save road finds it ---

class LoginScene : public BaseScene {
 public:
  // Static, because the scene manager builds the scene and the test has no object of its own to
  // count on. It is set back to 0 for each case.
  static inline int logins = 0;
  void didLogin(bool) override { ++logins; }
};

TEST_F(BaseSceneTest, ALoginRecordGoesToTheSceneLoadedAsTheTitle) {
  for (const char* name : {"MainScene", "MapScene"}) {
    // Both names get the same builder, so the name under which the scene was loaded is the only
    // thing that can make it the title.
    engine::SceneManager::registerScene(name, [] {
      engine::GameObject& canvas = engine::Canvas::create("UI Canvas");
      engine::GameObject& obj = engine::GameObject::create("The Scene Controller");
      // The object stays inactive until the component has its canvas, so the scene doesn't wake up
      // with UICanvas still empty.
      obj.setActive(false);
      obj.addComponent<LoginScene>().UICanvas = &canvas;
      obj.setActive(true);
    });
  }
  struct Case {
    const char* scene;
    bool bTitle;
  };
  for (const Case& c : {Case{"MainScene", true}, Case{"MapScene", false}}) {
    SCOPED_TRACE(c.scene);
    LoginScene::logins = 0;
    ASSERT_TRUE(engine::SceneManager::loadNow(c.scene));
    harness().step(0.01);
    ASSERT_NE(GameManager::getCurrScene(), nullptr);
    EXPECT_EQ(BaseScene::getTitleScene() != nullptr, c.bTitle);
    temp().bSkipParseRecord = true;
    // With the skip flag set the record is not parsed, and the result is false in both cases. On
    // the title the login is still reported and the flag cleared; elsewhere the flag stays set for
    // a later call.
    EXPECT_FALSE(GameManager::parsePlayerRecord(JSONNode::object(), true));
    EXPECT_EQ(LoginScene::logins, c.bTitle ? 1 : 0);
    EXPECT_EQ(temp().bSkipParseRecord, !c.bTitle) << "the skip is spent only on the title";
  }
  // The registered scenes belong to the shared scene manager, so it is reset to keep them out of
  // other tests.
  engine::SceneManager::reset();
}

}  // namespace
