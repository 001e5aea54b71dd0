// The scene's loading indicator, tips, camera operations with the shaker, and the online services'
// requests carried out on the current scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "framework/camera_follow.h"
#include "framework/flying_text.h"
#include "framework/indicator.h"
#include "framework/online_ui_scene.h"
#include "framework/tooltip.h"
#include "layouts/common_widgets.h"
#include "world/game_data.h"

namespace {

using fwtest::DialogTest;
using fwtest::RecordingScene;

// The constructor makes the scene and registers a bare loading indicator, just a transform and the
// component, under the path the scene loads it from. It has to be registered before a test first
// shows the indicator, because the scene makes it only then.
class SceneOverlaysTest : public DialogTest {
 protected:
  SceneOverlaysTest() : scene(makeUiScene()) {
    engine::Templates::add(dialog_ui::commonTemplatePath("LoadingIndicator"), [](engine::GameObject& root) {
      root.addComponent<engine::RectTransform>();
      root.addComponent<MyLoadingIndicator>();
    });
  }
  // Before the first show there is no indicator at all, which counts as not shown.
  bool loadingShown() const { return scene.loadingIndicator && scene.loadingIndicator->isVisible(); }

  RecordingScene& scene;
};

TEST_F(SceneOverlaysTest, LoadingIndicatorIsMadeOnceAndASecondShowWhileUpChangesNothing) {
  scene.showLoadingIndicator(2.0f, false);
  ASSERT_TRUE(loadingShown());
  // Kept as a plain pointer only to compare identities later: the same address after hiding and
  // showing means that the object was reused.
  MyLoadingIndicator* first = scene.loadingIndicator.get();
  scene.showLoadingIndicator(5.0f, true);
  // The second call asked for 5 s and looping, but the running indicator keeps its 2 s without a
  // loop. New values are taken only by a show that follows a hide, as checked further down.
  EXPECT_FLOAT_EQ(first->duration, 2.0f);
  EXPECT_FALSE(first->bLoop);
  scene.hideLoadingIndicator();
  EXPECT_FALSE(loadingShown());
  scene.showLoadingIndicator(5.0f, true);
  EXPECT_EQ(scene.loadingIndicator.get(), first) << "shown again, not made again";
  EXPECT_TRUE(loadingShown());
  EXPECT_FLOAT_EQ(first->duration, 5.0f);
  EXPECT_TRUE(first->bLoop);
}

TEST_F(SceneOverlaysTest, AutoHideTakesTheMaskAndIndicatorAwayAfterItsDelayThenCallsBack) {
  scene.showMask();
  // Looping, so that only the delayed call takes it away.
  scene.showLoadingIndicator(1.0f, true);
  int called = 0;
  scene.autoHideLoading(MyScene::AUTO_HIDE_LOADING_DURATION, [&called] { ++called; });
  // Stops just short of the delay. The 0.2 s further down bring the total to 3.1 s and past it, so
  // the hiding and the callback must both fall between 2.9 s and 3.1 s.
  run(2.9);
  EXPECT_TRUE(loadingShown());
  EXPECT_EQ(called, 0);
  // The scene's heartbeat may have put the mask away meanwhile; up again just before the delay ends.
  scene.showMask();
  ASSERT_TRUE(scene.bgMask->activeSelf());
  run(0.2);
  EXPECT_FALSE(loadingShown());
  EXPECT_FALSE(scene.bgMask->activeSelf());
  EXPECT_EQ(called, 1);
}

// The count lives in the saved game and goes up only when a tip is really shown. With a limit of
// 3, five calls show three tips and leave the count at 3; with a limit of 0 nothing is shown or
// counted.
TEST_F(SceneOverlaysTest, TipShowsUpToItsLimitPerSavedGameAndCountsEachShow) {
  // A fresh saved game starts the test with no tips counted, whatever an earlier test has left in
  // this shared pointer.
  GameData::Instance = std::make_shared<GameData>();
  struct Case {
    std::string key;
    int maxCount;
    int calls;
    int shown;
    int countAfter;
  };
  const Case cases[] = {
      {"S_TIP_CLICK_EVENT_TO_VIEW", 3, 5, 3, 3},
      {"S_TIP_WILL_LOST_CHESTS", 1, 2, 1, 1},
      {"S_TIP_NEVER", 0, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The journal collects across cases, so it is emptied before each count.
    journal.clear();
    for (int i = 0; i < c.calls; ++i) scene.tip(c.key, c.maxCount);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "growl " + c.key), c.shown);
    EXPECT_EQ(GameData::Instance->getTipCount(c.key), c.countAfter);
  }
  // Takes the saved game away for the last check, and also leaves none behind for the tests that
  // follow.
  GameData::Instance.reset();
  journal.clear();
  engine::LogCapture log;
  scene.tip("S_TIP_CLICK_EVENT_TO_VIEW");
  EXPECT_TRUE(journal.empty()) << "no saved game, no tip";
}

TEST_F(SceneOverlaysTest, ABlockerShownAgainAnimatesItsNewTextFromTheStart) {
  // A blocker whose text animates with dots, as the game's own one does.
  engine::Templates::add(
      dialog_ui::commonTemplatePath("AnimatingTextMaskBlock"), [](engine::GameObject& root) {
        root.addComponent<engine::RectTransform>().sizeDelta = {160.0f, 72.0f};
        engine::GameObject& label = engine::GameObject::create("Text", &root);
        label.addComponent<engine::RectTransform>();
        auto& t = label.addComponent<engine::Text>();
        // The component animates through this reference, so the label has to exist before it is
        // set.
        root.addComponent<MyAnimatingTextMaskBlock>().txtobj = engine::Ref<engine::Text>(t);
      });
  scene.showSavingMaskBlock(false);
  // Long enough for the dots to have advanced; without that, the counter of 0 checked after the
  // second show would prove nothing.
  run(0.5);
  auto* anim = scene.animatingTextMaskBlock->getComponent<MyAnimatingTextMaskBlock>();
  ASSERT_NE(anim, nullptr);
  EXPECT_GT(anim->counter, 0);
  scene.showCheckingMaskBlock(false);
  // Read without a run() in between, so the restart has to happen in the call itself and not at
  // the next step of the animation.
  EXPECT_EQ(anim->counter, 0);
  EXPECT_EQ(anim->displayText, "Checking");
  // The template is 160 wide, so the 180 comes from the request for this text.
  EXPECT_FLOAT_EQ(dialog_ui::uiSize(scene.animatingTextMaskBlock.get()).x, 180.0f);
  run(0.5);
  // Only the beginning is compared, because the number of dots depends on how far the animation
  // has come.
  EXPECT_TRUE(anim->txtobj->text().starts_with("Checking")) << anim->txtobj->text();
}

// The steps build on each other and their order matters: each counts the tooltips that the earlier
// ones left. A call clears the world and the UI tooltips alike unless its last argument is false,
// which gives 1, 2, 1, 2 and 0.
TEST_F(SceneOverlaysTest, TooltipsGoToTheirLayersAndClearTheOthersUnlessAskedNotTo) {
  CommonWidgetLayouts::registerAll();
  engine::GameObject& layer = engine::GameObject::create("UI Layer");
  // World tooltips are put under this layer, so it has to be set before the first one is asked
  // for.
  scene.uiLayer = &layer;
  engine::GameObject& carriage = engine::GameObject::create("Carriage");
  engine::GameObject& button = engine::GameObject::create("Stamina", canvas);
  button.addComponent<engine::RectTransform>();
  struct Step {
    const char* name;
    std::function<void()> call;
    size_t left;
  };
  const Step steps[] = {
      {"world tooltip", [&] { scene.tooltip("Carrying salt", &carriage); }, 1},
      {"second one kept",
       [&] {
         // The final false keeps the tooltip from the step before, so two remain.
         scene.tooltip("Guarded", &carriage, {0.0f, 1.0f}, 0, 80, "FFFFFF", false);
       },
       2},
      {"UI tooltip clears first", [&] { scene.tooltipUI("Stamina", &button); }, 1},
      {"UI one kept",
       [&] {
         scene.tooltipUI("Full", &button, {0.0f, 0.0f}, true, 24, "FFFFFF", false);
       },
       2},
      {"all cleared", [&] { scene.clearTooltip(); }, 0},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.name);
    st.call();
    run(0.02);
    EXPECT_EQ(Tooltip::container.size(), st.left);
  }
  scene.tooltip("Carrying salt", &carriage);
  run(0.02);
  ASSERT_EQ(Tooltip::container.size(), 1u);
  // The carriage is outside the canvas, yet its tooltip belongs to the UI layer and not to the
  // object it describes.
  EXPECT_EQ(Tooltip::container[0]->gameObject().parent(), &layer);
  // The container is shared by all scenes, so it is emptied here to keep this test's tooltip from
  // being counted in another.
  Tooltip::container.clear();
}

TEST_F(SceneOverlaysTest, FlyingTextRisesFromItsPointOnTheCanvasAndHandsItOver) {
  engine::GameObject* made = nullptr;
  scene.showFlyingText("+120", {300.0f, 400.0f}, 30, engine::Color::white(),
                       {.callback = [&made](engine::GameObject* o) { made = o; }});
  // No time has run yet, so the object is handed over within the call, before the text starts to
  // move.
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->parent(), canvas);
  EXPECT_FLOAT_EQ(made->position().z, 0.0f);
  // It starts on its point and rises 60 pixels in its second, whatever the layout does meanwhile.
  const struct {
    double after;
    // The waits add up, so the heights are those at 0 s, 0.5 s and 0.95 s. At 60 pixels a second
    // that is 400, 400 + 30 and 400 + 57; the last reading is taken just before the text's second
    // is over.
    float y;
  } steps[] = {{0.0, 400.0f}, {0.5, 430.0f}, {0.45, 457.0f}};
  for (const auto& st : steps) {
    run(st.after);
    const engine::UiRect r = made->getComponent<engine::RectTransform>()->worldRect();
    EXPECT_NEAR(r.center().x, 300.0f, 0.5f) << st.after;
    // 1.5 pixels are 0.025 s of rising, which leaves room for the step in which the last frame
    // fell.
    EXPECT_NEAR(r.center().y, st.y, 1.5f) << st.after;
  }
}

// Each case names only the options it changes, and the fields after it list the full expected
// outcome, so a default that shifts shows up even in the cases that do not mention it.
TEST_F(SceneOverlaysTest, FlyingTextTakesTheOptionsItIsGivenAndTheDefaultsForTheRest) {
  const struct {
    const char* name;
    FlyingTextOptions options;
    float distance, duration;
    bool bAutoResize, bAutoFadeOut, bCreateShadow, bShowBG, bBold;
  } cases[] = {
      {"defaults", {}, 60.0f, 1.0f, true, false, true, false, false},
      {"status bar",
       {.distance = 20.0f, .duration = 1.5f, .bAutoResize = false, .bAutoFadeOut = true},
       20.0f,
       1.5f,
       false,
       true,
       true,
       false,
       false},
      {"bold, plain",
       {.bBold = true, .bCreateShadow = false, .bShowBG = true},
       60.0f,
       1.0f,
       true,
       false,
       false,
       true,
       true},
  };
  for (const auto& c : cases) {
    engine::GameObject* made = nullptr;
    // The cases are const, so the callback that hands over the object is added to a copy.
    FlyingTextOptions options = c.options;
    options.callback = [&made](engine::GameObject* o) { made = o; };
    scene.showFlyingText("+5", {100.0f, 100.0f}, 30, engine::Color::white(), options);
    ASSERT_NE(made, nullptr) << c.name;
    const auto* ft = made->getComponent<FlyingText>();
    ASSERT_NE(ft, nullptr) << c.name;
    EXPECT_FLOAT_EQ(ft->distance, c.distance) << c.name;
    EXPECT_FLOAT_EQ(ft->duration, c.duration) << c.name;
    EXPECT_EQ(ft->bAutoResize, c.bAutoResize) << c.name;
    EXPECT_EQ(ft->bAutoFadeOut, c.bAutoFadeOut) << c.name;
    EXPECT_EQ(ft->bCreateShadow, c.bCreateShadow) << c.name;
    EXPECT_EQ(ft->bShowBG, c.bShowBG) << c.name;
    const auto* t = made->getComponent<engine::Text>();
    ASSERT_NE(t, nullptr) << c.name;
    // Bold is done with tags in the text itself, so it shows up in the string that is read back.
    EXPECT_EQ(t->text(), c.bBold ? "<b>+5</b>" : "+5") << c.name;
    // Longer than the longest duration among the cases, 1.5 s, so one text has run its course
    // before the next is made.
    run(2.0);
  }
}

// Adds a main camera with its mover to the scene, which the camera operations need. Tests on the
// other fixture have no camera.
class SceneCameraOpsTest : public DialogTest {
 protected:
  SceneCameraOpsTest() : scene(makeUiScene()) {
    engine::GameObject& obj = engine::GameObject::create("MainCamera");
    // Kept inactive while the components are added and placed, so that the mover first becomes
    // active with its camera and its starting position already set.
    obj.setActive(false);
    cam = &obj.addComponent<engine::Camera>();
    mover = &obj.addComponent<SmoothCamera2D>();
    mover->main = engine::Ref<engine::Camera>(cam);
    obj.setPosition({0, 0, -10});
    obj.setActive(true);
  }
  // A mover without a target holds NO_POSITION, and the x coordinate alone is enough to tell.
  bool targetCleared() const { return mover->getTargetPosition().x == SmoothCamera2D::NO_POSITION; }

  RecordingScene& scene;
  engine::Camera* cam = nullptr;
  SmoothCamera2D* mover = nullptr;
};

// The moves come at 0, 0.2 and 0.4 s, and each starts the half second anew, so the target goes at
// 0.9 s. It must still be there at 0.85 s and be gone at 0.95 s; a wait left over from the first
// move would have cleared it at 0.5 s.
TEST_F(SceneCameraOpsTest, ASeriesOfMovesKeepsTheTargetHalfASecondAfterTheLast) {
  scene.moveCamera({1.0f, 0.0f});
  run(0.2);
  scene.moveCamera({2.0f, 0.0f});
  run(0.2);
  scene.moveCamera({3.0f, 1.0f});
  EXPECT_FLOAT_EQ(mover->getTargetPosition().x, 3.0f);
  run(0.45);
  EXPECT_FALSE(targetCleared()) << "0.85 s after the first move the target is still there";
  run(0.1);
  EXPECT_TRUE(targetCleared());
  const engine::Vec2 reached = scene.getCameraPos();
  EXPECT_GT(reached.x, 0.5f);
  run(1.0);
  // Clearing the target stops the camera where it is; it neither goes on to the last target nor
  // returns to its start.
  EXPECT_FLOAT_EQ(scene.getCameraPos().x, reached.x) << "the camera stays where it got to";
}

TEST_F(SceneCameraOpsTest, RestoreEndsAtTheOriginAtSizeFiveFollowingNothing) {
  scene.resizeCamera(3.0f, {4.0f, 2.0f}, 0.0f, 0.3f);
  run(0.5);
  EXPECT_NEAR(cam->orthographicSize, 3.0f, 1e-4);
  // The duration is handed back to the caller, while the movement itself still needs the run
  // below.
  EXPECT_EQ(scene.restoreCamera(0.3f), 0.3f);
  run(0.5);
  EXPECT_NEAR(cam->orthographicSize, 5.0f, 1e-4);
  EXPECT_EQ(mover->mode, SmoothCamera2D::Mode::Unknown);
  EXPECT_NEAR(scene.getCameraPos().x, 0.0f, 1e-4);
  EXPECT_NEAR(scene.getCameraPos().y, 0.0f, 1e-4);
}

TEST_F(SceneCameraOpsTest, ShakeRunsForItsTimeWithinItsRadiusThenPutsTheObjectBack) {
  engine::GameObject& holder = engine::GameObject::create("Shake Holder", &cam->gameObject());
  holder.setActive(false);
  // A resting place away from zero shows that the shake is added to the object's own position and
  // that the end returns to it, not to the origin.
  holder.setLocalPosition({0.5f, -0.25f, 0.0f});
  CameraShake& shaker = holder.addComponent<CameraShake>();
  holder.setActive(true);
  scene.cameraShaker = &shaker;
  scene.shakeCamera();
  bool moved = false;
  // Sampled every 0.01 s for 0.4 s, so the bound is checked all along the shake and not just at
  // its end.
  for (int i = 0; i < 40; ++i) {
    run(0.01);
    const engine::Vec3 p = holder.localPosition();
    const float dx = p.x - 0.5f, dy = p.y + 0.25f, dz = p.z;
    // Compares squares to spare the root: the radius 0.05 gives 0.0025, and the small addition
    // allows for rounding.
    EXPECT_LE(dx * dx + dy * dy + dz * dz, 0.05f * 0.05f + 1e-6f);
    if (dx != 0.0f || dy != 0.0f) moved = true;
  }
  // Without this, a shaker that does nothing would pass the bound as well.
  EXPECT_TRUE(moved);
  run(0.2);
  EXPECT_FLOAT_EQ(shaker.shakeDuration, 0.0f);
  EXPECT_FLOAT_EQ(holder.localPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(holder.localPosition().y, -0.25f);
}

// This fixture makes neither a camera nor a shaker, so each operation has to end in a warning and
// do nothing more.
TEST_F(SceneOverlaysTest, CameraOperationsWithoutCameraOrShakerOnlyWarn) {
  struct Case {
    const char* name;
    std::function<void(MyScene&)> call;
    const char* warning;
  };
  const Case cases[] = {
      {"move",
       [](MyScene& s) {
         s.moveCamera({1.0f, 1.0f});
       },
       "there is no SmoothCamera2D component!"},
      {"disable", [](MyScene& s) { s.disableCamera(); }, "there is no SmoothCamera2D component!"},
      {"set",
       [](MyScene& s) {
         s.setCameraPosition({1.0f, 1.0f});
       },
       "there is no SmoothCamera2D component!"},
      {"shake", [](MyScene& s) { s.shakeCamera(); }, "camera shaker is null!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so a warning from the case before cannot make this one pass.
    engine::LogCapture log;
    c.call(scene);
    // Goes past the half second after which a move clears its target, so that anything delayed
    // also runs without a camera.
    run(0.6);
    EXPECT_TRUE(log.contains(c.warning));
  }
}

// The installed UI is global, so the destructor removes it again; otherwise later tests would
// reach a scene that is gone. The base class makes the scene before the installation and outlives
// the removal.
class SceneOnlineUiTest : public SceneOverlaysTest {
 protected:
  SceneOnlineUiTest() { SceneOnlineUi::installForScenes(); }
  ~SceneOnlineUiTest() override { OnlineUi::install(nullptr); }
  std::string alertText() { return dialog_ui::getText(scene.getAlertDlg()->desc.get()); }
};

TEST_F(SceneOnlineUiTest, RequestsReachTheCurrentScenesAlertMaskAndIndicator) {
  OnlineUi& ui = OnlineUi::get();
  int closed = 0;
  ui.alert("Server is busy.", [&closed] { ++closed; });
  run(0.3);
  ASSERT_TRUE(ui.isShowingAlert());
  EXPECT_EQ(alertText(), "Server is busy.");
  // Replaces the text and the closing action of the alert that is already up. The amounts tell the
  // outcomes apart: 1 would be the first action, 11 both, and 10 only the new one.
  ui.updateAlertDialog("Try again later.", [&closed] { closed += 10; });
  EXPECT_EQ(alertText(), "Try again later.");
  scene.getAlertDlg()->doOkay();
  run(0.5);
  EXPECT_EQ(closed, 10) << "the replaced closing action runs, not the first";
  EXPECT_FALSE(ui.isShowingAlert());

  ui.showAlertMask();
  EXPECT_TRUE(scene.alertMask->activeSelf());
  ui.hideAlertMask();
  EXPECT_FALSE(scene.alertMask->activeSelf());
  ui.showLoadingIndicator();
  EXPECT_TRUE(loadingShown());
  ui.hideLoadingIndicator();
  EXPECT_FALSE(loadingShown());
}

// The alert's closing action stands for skipping the video, so only a tap on its button may run
// it. When the video ends by itself, the modal is taken down through hideVideoModal(), which must
// close the alert silently.
TEST_F(SceneOnlineUiTest, VideoCountsDownOnTheAlertAndOnlyTheButtonSkips) {
  OnlineUi& ui = OnlineUi::get();
  struct Case {
    const char* name;
    bool tapSkip;
    int skips;
  };
  const Case cases[] = {{"watched to the end", false, 0}, {"skipped", true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int skipped = 0;
    ui.showVideoModal(5, [&skipped] { ++skipped; });
    run(0.3);
    EXPECT_EQ(alertText(), "5");
    ui.updateVideoModal(4);
    EXPECT_EQ(alertText(), "4");
    if (c.tapSkip) {
      scene.getAlertDlg()->doOkay();
      run(0.5);
      // The tap has already closed the alert, so this second request to hide finds nothing up and
      // must not count another skip.
      ui.hideVideoModal();
    } else {
      ui.hideVideoModal();
      run(0.5);
    }
    EXPECT_EQ(skipped, c.skips);
    EXPECT_FALSE(ui.isShowingAlert());
  }
}

}  // namespace
