// Dragging the camera on the world map and in a village as a player does: the left button (the
// one-finger touch of a desktop), the right button and the arrow keys pan; a press that does not
// travel is still a click; a drag is never a click; nothing pans from over a window or a button, and
// the view stays on the map.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/my_utils.h"
#include "engine/pointer.h"
#include "engine/scene.h"
#include "engine/ui/event_system.h"
#include "framework/camera_follow.h"
#include "framework/dialog_ui.h"
#include "map_interact_support.h"
#include "scenes/map/map_loot_spot_view.h"
#include "scenes/village/village_object.h"
#include "scenes/village/village_scene.h"
#include "world/game_manager.h"
#include "world/map_event.h"

namespace {

using engine::Vec2;

constexpr int kLeft = 0;
constexpr int kRight = 1;

// The helpers reach the camera through BaseScene::getCurrBaseScene, so the same drag and the same
// checks serve the map and the village. A scene has to be open before any of them is called,
// through openDone or openVillage.
class CameraDragTest : public mapinteract::MapInteractTest {
 protected:
  // The body of a derived destructor runs before the base destructors, so the scenes are gone
  // before the base fixture takes down what it holds.
  ~CameraDragTest() override { engine::SceneManager::reset(); }

  static Vec2 cameraPos() { return BaseScene::getCurrBaseScene()->getCameraPos(); }
  static Vec2 screenOf(Vec2 world) { return engine::Pointer::worldToScreen(world); }
  // A point of the middle of the screen with nothing of the UI over it.
  Vec2 openGround() {
    // Tries up to 25 points, the exact middle first, and takes the first where the raycast hits no
    // UI. When all are covered it records a failure that does not stop the test and still returns
    // the middle, so the caller has a point to go on with.
    const Vec2 screen = BaseScene::getCurrBaseScene()->getScreenSize();
    for (float fy : {0.5f, 0.4f, 0.6f, 0.3f, 0.7f})
      for (float fx : {0.5f, 0.4f, 0.6f, 0.3f, 0.7f}) {
        const Vec2 p{screen.x * fx, screen.y * fy};
        if (!engine::EventSystem::raycast(p)) return p;
      }
    ADD_FAILURE() << "no open ground on screen";
    return screen * 0.5f;
  }
  // Press at `from`, travel `by` pixels in `steps` frames, hold still a few frames as a hand does,
  // release there.
  void drag(Vec2 from, Vec2 by, int button = kLeft, int steps = 6) {
    // The pointer is put in place before the button goes down, and one frame passes before it
    // moves, so the press is seen at `from` with no travel yet.
    h().movePointer(from);
    h().pressMouse(button);
    h().step();
    for (int i = 1; i <= steps; ++i) {
      // Each position is worked out from `from`, not added to the last one, so rounding does not
      // pile up and the last step lands on from + by. With by {60, 0} and 6 steps the pointer goes
      // 10 pixels a frame; with 60 steps it goes one.
      h().movePointer(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
      h().step();
    }
    h().frames(3);
    h().releaseMouse(button);
    h().step();
  }
  // Callers read cameraPos straight after this with no frame in between, so the test relies on the
  // new position taking effect at once.
  static void centreCamera(Vec2 at) { BaseScene::getCurrBaseScene()->getSmoothCamera()->setPosition(at); }
  // The ground follows the pointer, so the camera goes the opposite way on both axes. `ratio`
  // turns pixels into world units: with a ratio of 0.02, a travel of {70, 30} has to move the
  // camera by {-1.4, -0.6}.
  static void expectMoved(Vec2 before, Vec2 travel, float ratio) {
    const Vec2 now = cameraPos();
    EXPECT_NEAR(now.x - before.x, -travel.x * ratio, 1e-3f);
    EXPECT_NEAR(now.y - before.y, -travel.y * ratio, 1e-3f);
  }
  // The village scene opened from the map with the tours done.
  VillageScene& openVillage() {
    MapScene& m = openDone(true);
    (void)m;
    // The village is chosen before the scene change, so it is there when the new scene loads.
    // Index 29 needs a game with at least thirty villages.
    TempData::Instance()->currVillage = gd().villages[29];
    GameManager::changeScene("VillageScene", GameManager::TRANSITION_BLINDS);
    // The blinds transition has to be over before VillageScene::Instance is read below.
    h().advance(2.5, 0.05);
    VillageScene* v = VillageScene::Instance.get();
    EXPECT_NE(v, nullptr);
    v->bTutorialEnabled = false;
    v->hideAllDialogs();
    h().advance(0.5, 0.05);
    return *v;
  }
};

TEST_F(CameraDragTest, LeftAndRightDragsMoveTheMapByThePointersTravelAtEveryZoom) {
  MapScene& s = openDone(true);
  const Vec2 from = openGround();
  const std::string coordinate = MyUtils::getString("S_COORDINATE");
  const Vec2 centre{16.0f, -16.0f};
  struct Case {
    int wheelSteps;  // backward steps from the focused size
    Vec2 travel;
  };
  // Each backward wheel step doubles the camera size, so 0, 1 and 2 steps give 1, 2 and 4 times
  // DEFAULT_CAMERA_SIZE, which is what 1 << wheelSteps works out below.
  const Case cases[] = {{0, {70.0f, 30.0f}}, {1, {-50.0f, -40.0f}}, {2, {80.0f, 0.0f}}};
  for (const Case& c : cases) {
    // Focusing also brings the size back to the default. Without it the wheel steps of one case
    // would add to those of the case before.
    s.focusPos(centre);
    h().movePointer(from);
    for (int i = 0; i < c.wheelSteps; ++i) {
      h().wheel(-1.0f);
      h().step();
    }
    h().advance(0.1);
    ASSERT_FLOAT_EQ(s.getCameraSize(), MapScene::DEFAULT_CAMERA_SIZE * static_cast<float>(1 << c.wheelSteps));
    // Read after the zoom, because the world distance covered by a pixel grows with the camera
    // size.
    const float ratio = MyUtils::getPixelRatio();
    ASSERT_GT(ratio, 0.0f);
    for (int button : {kLeft, kRight}) {
      SCOPED_TRACE("camera size " + std::to_string(s.getCameraSize()) + ", button " + std::to_string(button));
      // Both buttons start from the same place, well inside the map, so an edge cannot cut the
      // second drag short.
      centreCamera(centre);
      const Vec2 before = cameraPos();
      drag(from, c.travel, button);
      expectMoved(before, c.travel, ratio);
      h().advance(0.1);
      EXPECT_FALSE(hasText(s.effectLayer.get(), coordinate)) << "a drag ending on open ground shows nothing";
    }
  }
  // A press that stays put is still a click on the ground, and moves nothing.
  s.focusPos(centre);
  const Vec2 before = cameraPos();
  // The pointer does move here, 5 pixels in all (4 across, 3 down) over two frames. That is still
  // a click: the camera must stay exactly where it was, and the coordinate label must appear,
  // which the real drags above must not bring up.
  drag(from, {4.0f, -3.0f}, kLeft, 2);
  h().advance(0.1);
  EXPECT_EQ(cameraPos().x, before.x);
  EXPECT_EQ(cameraPos().y, before.y);
  EXPECT_TRUE(hasText(s.effectLayer.get(), coordinate));
}

TEST_F(CameraDragTest, OneFingerKeepsThePointItPutDownUnderItAndNoneThatBeganOverAButtonPans) {
  MapScene& s = openDone(true);
  s.focusPos({16.0f, -16.0f});
  h().advance(0.1);
  const float ratio = MyUtils::getPixelRatio();
  engine::GameObject* btn = h().find("UICanvas/Container/Btn View Info");
  ASSERT_NE(btn, nullptr);
  // The centre of the button's rectangle on the canvas is used directly as a screen position for
  // the finger.
  const Vec2 overButton = dialog_ui::rectOf(btn)->worldRect().center();
  struct Case {
    const char* what;
    Vec2 from;
    bool bPans;
  };
  const Case cases[] = {{"open ground", openGround(), true}, {"a button", overButton, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken anew for each case, since the first one leaves the camera panned and the second is
    // measured from there.
    const Vec2 before = cameraPos();
    const Vec2 travel{-40.0f, 30.0f};
    h().touchDown(1, c.from);
    h().step();
    for (int i = 1; i <= 4; ++i) {
      // Four equal steps of {-10, 7.5} pixels. Finger id 1 is the same in touchDown, touchMove and
      // touchUp, which ties them into one touch.
      h().touchMove(1, c.from + travel * (static_cast<float>(i) / 4.0f));
      h().step();
    }
    h().touchUp(1, c.from + travel);
    h().step();
    if (c.bPans) {
      // The whole travel must show, including the first few pixels that go by before the move is
      // known to be a drag; otherwise the ground would slip from under the finger.
      expectMoved(before, travel, ratio);
    } else {
      EXPECT_EQ(cameraPos().x, before.x);
      EXPECT_EQ(cameraPos().y, before.y);
    }
  }
}

TEST_F(CameraDragTest, ADragMovesTheVillageByThePointersTravelAndTheArrowKeysScrollIt) {
  VillageScene& s = openVillage();
  const Vec2 from = openGround();
  const float ratio = MyUtils::getPixelRatio();
  for (int button : {kLeft, kRight}) {
    SCOPED_TRACE(button);
    centreCamera({8.0f, -8.0f});
    const Vec2 before = cameraPos();
    drag(from, {60.0f, -45.0f}, button);
    expectMoved(before, {60.0f, -45.0f}, ratio);
  }
  centreCamera({8.0f, -8.0f});
  const Vec2 k0 = cameraPos();
  // Both keys are held together and each axis is expected to run at the full cameraScrollSpeed, so
  // the diagonal is not slowed. With a speed of 10, a quarter of a second gives -2.5 in x and +2.5
  // in y. The tolerance leaves room for about a frame of scrolling.
  h().pressKey(SDLK_LEFT);
  h().pressKey(SDLK_UP);
  h().advance(0.25);
  h().releaseKey(SDLK_LEFT);
  h().releaseKey(SDLK_UP);
  h().step();
  EXPECT_NEAR(cameraPos().x - k0.x, -0.25f * s.cameraScrollSpeed, 0.25f);
  EXPECT_NEAR(cameraPos().y - k0.y, 0.25f * s.cameraScrollSpeed, 0.25f);
}

TEST_F(CameraDragTest, APressThatStaysPutSelectsAMapViewAndADragReleasedOverItSelectsNothing) {
  MapScene& s = openDone(true);
  const Cell home = s.getGridAxis(s.getVillageView(29)->position());
  CarriageView* cv = addCarriage(s, 30);
  // A loot spot and the carriage a few cells off the village, clear of it and of each other.
  const Cell spotCell{home.x + 5, home.y + 4};
  // The spot goes into TempData first, because initLootSpots makes the views from what is stored
  // there.
  ASSERT_TRUE(TempData::Instance()->addLootSpot(spotCell, MapLootSpot::getInstance(spotCell)));
  s.initLootSpots();
  ASSERT_FALSE(s.lootSpotList.empty());
  cv->setPosition(s.getGridPos({home.x - 5, home.y + 4}));
  h().advance(0.2);
  struct Case {
    const char* what;
    MapObject* view;
  };
  const Case cases[] = {
      {"village", s.getVillageView(29)}, {"carriage", cv}, {"loot spot", s.lootSpotList.front().get()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int travel : {0, 60}) {
      SCOPED_TRACE(travel);
      // The pass before may have left an object selected and its menu open. Both have to be gone,
      // or the check for an empty selection after the drag would see the old one.
      s.hideUIs(false);
      centreCamera(c.view->position());
      h().advance(0.2);
      // The camera has just been moved onto the view, so the screen position has to be worked out
      // after that and not before.
      const Vec2 at = screenOf(c.view->position());
      // With UI on top the press would not reach the view, and the drag pass would then find
      // nothing selected for the wrong reason.
      ASSERT_EQ(engine::EventSystem::raycast(at), nullptr) << "the view lies under the UI";
      const Vec2 before = cameraPos();
      // Quick enough for a click: the drag is not refused for its length.
      drag(at, {static_cast<float>(travel), static_cast<float>(travel) * 0.5f}, kLeft, 3);
      h().advance(0.2);
      if (travel == 0) {
        EXPECT_EQ(s.selectedObj.get(), c.view);
      } else {
        EXPECT_EQ(s.selectedObj.get(), nullptr);
        EXPECT_FALSE(visible(s.popMenu.get()));
        // Shows that the press was taken as a drag. An empty selection alone would also fit input
        // that got lost.
        EXPECT_GT(Vec2::distance(cameraPos(), before), 0.1f) << "the drag moved the camera";
      }
    }
  }
}

TEST_F(CameraDragTest, APressThatStaysPutSelectsAVillagePlotAndADragOverItSelectsNothing) {
  VillageScene& s = openVillage();
  // No villager walks in front of the plot.
  s.clearVillagers();
  VillageObject* target = nullptr;
  // Takes the first plot whose reference still leads to an object and skips empty ones. The loop
  // runs on to the end, but `!target` keeps the first find.
  for (const auto& [axis, ref] : s.bdDic)
    if (VillageObject* o = ref.get(); o && !target) {
      s.getSmoothCamera()->setPosition(o->gameObject().position().xy());
      target = o;
    }
  ASSERT_NE(target, nullptr);
  h().advance(0.2);
  for (int travel : {0, 60}) {
    SCOPED_TRACE(travel);
    s.hideAllDialogs();
    // The pass without travel leaves the plot selected, and the drag pass expects no selection at
    // all.
    s.resetSelectedObj();
    s.getSmoothCamera()->setPosition(target->gameObject().position().xy());
    h().advance(0.3);
    const Vec2 at = screenOf(target->gameObject().position().xy());
    ASSERT_EQ(engine::EventSystem::raycast(at), nullptr) << "the plot lies under the UI";
    drag(at, {static_cast<float>(travel), static_cast<float>(-travel)}, kLeft, 3);
    h().advance(0.2);
    EXPECT_EQ(s.selectedObj.get(), travel == 0 ? target : nullptr);
  }
}

TEST_F(CameraDragTest, NoDragStartsOverAWindowOrAButton) {
  MapScene& s = openDone(true);
  s.focusPos({16.0f, -16.0f});
  h().advance(0.1);
  engine::GameObject* btn = h().find("UICanvas/Container/Btn View Info");
  ASSERT_NE(btn, nullptr);
  const Vec2 overButton = dialog_ui::rectOf(btn)->worldRect().center();
  for (int button : {kLeft, kRight}) {
    SCOPED_TRACE(button);
    const Vec2 before = cameraPos();
    drag(overButton, {-80.0f, 60.0f}, button);
    // A pan or a glide that sets in late would show within this time, so the camera is compared
    // only after it.
    h().advance(0.7);
    EXPECT_EQ(cameraPos().x, before.x);
    EXPECT_EQ(cameraPos().y, before.y);
  }
  s.showVillageListDlg();
  h().advance(1.0);
  ASSERT_TRUE(s.isShowingPopupDlg());
  // The last visible dialog is the window on top, so its centre is a point the map lies under.
  MyDialog* window = MyDialog::getLastVisibleDialog();
  ASSERT_NE(window, nullptr);
  const Vec2 overWindow = dialog_ui::rectOf(&window->gameObject())->worldRect().center();
  for (int button : {kLeft, kRight}) {
    SCOPED_TRACE(button);
    const Vec2 before = cameraPos();
    drag(overWindow, {90.0f, -50.0f}, button);
    EXPECT_EQ(cameraPos().x, before.x);
    EXPECT_EQ(cameraPos().y, before.y);
  }
}

TEST_F(CameraDragTest, ARightDragReleasedOverAButtonLeavesTheCameraBehind) {
  MapScene& s = openDone(true);
  s.focusPos({16.0f, -16.0f});
  h().advance(0.1);
  const Vec2 from = openGround();
  engine::GameObject* btn = h().find("UICanvas/Container/Btn View Info");
  ASSERT_NE(btn, nullptr);
  const Vec2 overButton = dialog_ui::rectOf(btn)->worldRect().center();
  h().movePointer(from);
  h().pressMouse(kRight);
  h().step();
  // This short move gets the drag going on open ground first. The jump to the button then happens
  // in the middle of a pan.
  h().movePointer(from + Vec2{20.0f, 0.0f});
  h().step();
  h().movePointer(overButton);
  h().step();
  // The release comes while the pointer is over UI. It still has to end the drag, or the moves
  // below, back over open ground, would go on panning with no button down.
  h().releaseMouse(kRight);
  h().step();
  const Vec2 released = cameraPos();
  for (int i = 1; i <= 5; ++i) {
    h().movePointer(from + Vec2{15.0f * static_cast<float>(i), -10.0f * static_cast<float>(i)});
    h().step();
  }
  EXPECT_EQ(cameraPos().x, released.x) << "no button is held";
  EXPECT_EQ(cameraPos().y, released.y);
}

TEST_F(CameraDragTest, ASlowDragMovesTheCameraAsFarAsAQuickOne) {
  MapScene& s = openDone(true);
  const Vec2 from = openGround();
  const float ratio = MyUtils::getPixelRatio();
  // One pixel a frame is less than the smallest move that counts on this screen.
  ASSERT_LT(ratio, BaseScene::MIN_DRAGGING_DISTANCE);
  for (int button : {kLeft, kRight}) {
    SCOPED_TRACE(button);
    s.focusPos({16.0f, -16.0f});
    h().advance(0.1);
    const Vec2 before = cameraPos();
    drag(from, {60.0f, 0.0f}, button, 60);
    // What is gathered but still below the smallest move may be left over at the end, hence a
    // tolerance of two such moves in place of the tight one in expectMoved.
    EXPECT_NEAR(cameraPos().x - before.x, -60.0f * ratio, 2.0f * BaseScene::MIN_DRAGGING_DISTANCE);
  }
}

TEST_F(CameraDragTest, DragsAndArrowKeysKeepTheViewOnTheMap) {
  MapScene& s = openDone(true);
  const Vec2 from = openGround();
  SmoothCamera2D* cam = s.getSmoothCamera();
  ASSERT_NE(cam, nullptr);
  const Vec2 view = MyUtils::getWorldSize();
  // The limits for the camera's centre lie half a view inside the map's borders. For example, with
  // minX 0, maxX 32 and a view 10 wide, the centre may go from 5 to 27.
  const float left = cam->minX + view.x / 2.0f, right = cam->maxX - view.x / 2.0f;
  const float bottom = cam->minY + view.y / 2.0f, top = cam->maxY - view.y / 2.0f;
  const float eps = 1e-3f;
  struct Case {
    const char* what;
    Vec2 travel;  // pointer travel; the camera goes the other way
    SDL_Keycode key;
    Vec2 edge;
  };
  // NAN marks the axis a case does not aim at. That axis is held to the limits only, while the
  // other must end on its edge.
  const Case cases[] = {{"left edge", {2400.0f, 0.0f}, SDLK_LEFT, {left, NAN}},
                        {"right edge", {-2400.0f, 0.0f}, SDLK_RIGHT, {right, NAN}},
                        {"top edge", {0.0f, -2400.0f}, SDLK_UP, {NAN, top}},
                        {"bottom edge", {0.0f, 2400.0f}, SDLK_DOWN, {NAN, bottom}}};
  auto expectAtEdge = [&](const Case& c) {
    const Vec2 p = cameraPos();
    EXPECT_GE(p.x, left - eps);
    EXPECT_LE(p.x, right + eps);
    EXPECT_GE(p.y, bottom - eps);
    EXPECT_LE(p.y, top + eps);
    if (!std::isnan(c.edge.x)) {
      EXPECT_NEAR(p.x, c.edge.x, eps);
    }
    if (!std::isnan(c.edge.y)) {
      EXPECT_NEAR(p.y, c.edge.y, eps);
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int button : {kLeft, kRight}) {
      centreCamera({16.0f, -16.0f});
      // Several strokes, as far as a hand goes on the screen each.
      for (int i = 0; i < 8; ++i) drag(from, c.travel * 0.125f, button, 5);
      expectAtEdge(c);
    }
    centreCamera({16.0f, -16.0f});
    h().pressKey(c.key);
    h().advance(4.0);
    h().releaseKey(c.key);
    h().step();
    expectAtEdge(c);
  }
}

TEST_F(CameraDragTest, ADragStopsTheCameraFollowingACarriage) {
  MapScene& s = openDone(true);
  CarriageView* cv = addCarriage(s, 30);
  // The camera gets a second to follow the carriage, so the drag breaks into a follow that is
  // under way.
  s.makeCameraFollowCarriage(cv);
  h().advance(1.0);
  drag(openGround(), {50.0f, 20.0f});
  EXPECT_EQ(s.followingCarriage.get(), nullptr);
  // Another second passes with the carriage still on the map. A follow that was only paused would
  // pull the camera back to it.
  const Vec2 left = cameraPos();
  h().advance(1.0);
  EXPECT_EQ(cameraPos().x, left.x) << "the camera stays where the drag left it";
}

}  // namespace
