/*
 * Drives a camera follower and a parallax layer through simulated frames and compares the
 * resulting positions with worked numbers. The fixture builds one camera object carrying both the
 * camera and its mover. Some tests call the mover's methods directly, while others let run()
 * advance the world so that its per-frame work happens. Following is started and stopped through
 * GameManager, which has to reach the same camera object the fixture made.
 */
#include "framework/camera_follow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/render/camera.h"
#include "framework/parallax.h"
#include "framework_test_support.h"
#include "world/game_manager.h"

namespace {

using fwtest::FrameworkTest;

class CameraTest : public FrameworkTest {
 protected:
  CameraTest() {
    engine::GameObject& obj = engine::GameObject::create("MainCamera");
    // Kept inactive while the parts are added, so that main is already set when activation wakes
    // the mover.
    obj.setActive(false);
    cam = &obj.addComponent<engine::Camera>();
    mover = &obj.addComponent<SmoothCamera2D>();
    mover->main = engine::Ref<engine::Camera>(cam);
    obj.setPosition({0, 0, -10});
    obj.setActive(true);
  }
  engine::Camera* cam = nullptr;
  SmoothCamera2D* mover = nullptr;
};

// With a range of 0 to 10 and a view 4 wide, the centre may lie between 2 and 8, so 1 becomes 2
// and 9.5 becomes 8. An oversized view gets (maxX - minX) / 2 across and (minY - maxY) / 2 down:
// the range 2 to 10 gives 4 rather than its middle 6, and -8 to 1 gives -4.5. z passes through
// untouched.
TEST_F(CameraTest, RangeClampKeepsTheViewInsideAndCentresOversizedViewsOnHalfTheExtent) {
  struct Case {
    float minX, maxX, minY, maxY;
    engine::Vec2 view;
    bool check;
    engine::Vec3 in, out;
  };
  const std::vector<Case> cases = {
      {0, 10, -999999, 999999, {4, 4}, true, {1, 0, -10}, {2, 0, -10}},
      {0, 10, -999999, 999999, {4, 4}, true, {9.5f, 0, -10}, {8, 0, -10}},
      {0, 10, -999999, 999999, {4, 4}, true, {5, 0, -10}, {5, 0, -10}},
      // A view as large as the range or larger: half the extent, not the middle.
      {0, 10, -999999, 999999, {12, 4}, true, {-3, 0, -10}, {5, 0, -10}},
      {0, 10, -8, 1, {12, 10}, true, {7, 0, -10}, {5, -4.5f, -10}},
      {2, 10, -8, 1, {8, 9}, true, {7, 0, -3}, {4, -4.5f, -3}},
      {0, 10, -8, 1, {12, 10}, false, {-3, 7, -10}, {-3, 7, -10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.in.x) + "," + std::to_string(c.in.y));
    mover->minX = c.minX;
    mover->maxX = c.maxX;
    mover->minY = c.minY;
    mover->maxY = c.maxY;
    mover->setTargetWorldSize(c.view);
    mover->bCheckBoundary = c.check;
    EXPECT_EQ(mover->checkDestPosition(c.in), c.out);
  }
}

// The steps build on each other: the translate starts from the clamped x of 2, so 2 + 10 = 12 is
// cut back to 8. Only the x range is narrowed here, so y moves freely, and the camera keeps its
// own z of -10 even when a target position brings 3.
TEST_F(CameraTest, WritesAndTranslatesGoThroughTheClamp) {
  mover->minX = 0;
  mover->maxX = 10;
  mover->setTargetWorldSize({4, 4});
  mover->setPosition({1, 3});
  EXPECT_EQ(cam->gameObject().position(), (engine::Vec3{2, 3, -10}));
  mover->translate({10, 1, 0});
  EXPECT_EQ(cam->gameObject().position(), (engine::Vec3{8, 4, -10}));
  mover->setTargetPosition({-5, 0, 3});
  EXPECT_EQ(mover->getTargetPosition(), (engine::Vec3{2, 0, -10}));
  EXPECT_EQ(mover->mode, SmoothCamera2D::Mode::FollowPosition);
}

// Half the view is 4 wide and the edge factor halves that, so the target may stray 2 units before
// the camera has to move. At 3 the destination is only the excess, 3 - 2 = 1, and it is the same
// to the left.
TEST_F(CameraTest, DeadZoneHoldsTheCameraUntilTheTargetLeavesIt) {
  mover->setTargetWorldSize({8, 6});
  mover->edgeFactor = 0.5f;
  engine::GameObject& carriage = engine::GameObject::create("Carriage");
  mover->setTargetObject(&carriage);
  struct Case {
    float dx;
    float destX;
  };
  for (const Case& c : {Case{1.5f, 0.0f}, Case{3.0f, 1.0f}, Case{-3.0f, -1.0f}}) {
    SCOPED_TRACE(c.dx);
    carriage.setPosition({c.dx, 0, 0});
    EXPECT_FLOAT_EQ(mover->getTargetDestination().x, c.destX);
  }
}

TEST_F(CameraTest, EdgeFactorIsClampedWhenTheCameraStarts) {
  for (auto [in, out] : {std::pair{1.4f, 1.0f}, std::pair{-0.2f, 0.0f}, std::pair{0.3f, 0.3f}}) {
    engine::GameObject& obj = engine::GameObject::create("Cam");
    auto& m = obj.addComponent<SmoothCamera2D>();
    m.edgeFactor = in;
    // The clamp belongs to the component's start, so a frame has to pass before the field is read.
    run(0.02);
    EXPECT_FLOAT_EQ(m.edgeFactor, out);
  }
}

TEST_F(CameraTest, FollowingApproachesTheTargetAndStopsWhereItIsWhenDropped) {
  engine::GameObject& carriage = engine::GameObject::create("Carriage");
  carriage.setPosition({6, -2, 0});
  GameManager::makeCameraFollow(&carriage, 0.15f, true);
  run(2.0);
  EXPECT_NEAR(cam->gameObject().position().x, 6.0f, 0.01f);
  EXPECT_NEAR(cam->gameObject().position().y, -2.0f, 0.01f);
  carriage.setPosition({20, -2, 0});
  // Long enough to set off towards 20 but too short to arrive, so a camera that snapped or stood
  // still would fail the bounds below.
  run(0.1);
  GameManager::stopCameraFollow();
  const engine::Vec3 here = cam->gameObject().position();
  EXPECT_GT(here.x, 6.0f);
  EXPECT_LT(here.x, 20.0f);
  run(1.0);
  EXPECT_EQ(cam->gameObject().position(), here);
  // Dropping the target leaves the mode as it was, so the mode alone does not tell whether
  // something is being followed.
  EXPECT_EQ(mover->mode, SmoothCamera2D::Mode::FollowTarget);
}

TEST_F(CameraTest, ParallaxLayerDriftsAtItsSpeedAndStepsItsBaseByItsLength) {
  engine::GameObject& layer = engine::GameObject::create("Clouds");
  auto& px = layer.addComponent<MyParallax>();
  px.speed = 0.5f;
  run(0.02);
  px.length = 20.0f;  // the layer's width; no sprite in a headless test
  struct Step {
    float camX;
    float layerX;  // after one frame at camX, then a second
    float layerXNext;
  };
  // The layer sits at base + camX * 0.5, and the base moves by 20 once the camera's other half
  // lies more than 20 from it. At 40 the distance is exactly 20 and nothing moves; at 41 it is
  // 20.5, so the first frame shows 20.5 and the next 40.5. The step comes after the placing, hence
  // two readings per row. Rows depend on the base left by the row before.
  const std::vector<Step> steps = {
      {-40, -20, -20}, {40, 20, 20}, {41, 20.5f, 40.5f}, {81, 60.5f, 80.5f}, {-1, 39.5f, 19.5f},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.camX);
    cam->gameObject().setPosition({s.camX, 0, -10});
    run(0.01);
    EXPECT_FLOAT_EQ(layer.position().x, s.layerX);
    run(0.01);
    EXPECT_FLOAT_EQ(layer.position().x, s.layerXNext);
  }
}

}  // namespace
