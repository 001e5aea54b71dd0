/*
 * Checks the MyUtils geometry helpers, first on plain vectors and rectangles, then on game
 * objects: their size, area, overlap, random points inside them, the device's safe area and
 * conversions through the main camera. The object cases build sprites, UI rects and a camera with
 * the helpers of the display fixture, because the functions under test look for a renderer, a
 * collider or a UI rect on the object they get. Expected values follow from the sizes and
 * positions set in each case, and most are compared with a tolerance.
 */
#include <gtest/gtest.h>

#include "core/my_utils.h"
#include "display_test_support.h"
#include "engine/collider.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/render/display.h"
#include "framework/utils_layout.h"

using displaytest::expectNear;
using engine::Vec2;
using engine::Vec3;

namespace {

// Adds nothing to the display fixture but a suite name of its own. The tests on plain values use
// TEST, since they need no display.
class GeometryTest : public displaytest::DisplayTest {};

TEST(GeometryLine, PointsBetweenTwoPointsStayOnTheSegmentUnlessAskedByDistanceFromTheStart) {
  const Vec2 a{0, 0}, b{4, 0};
  struct Case {
    // Percent is held between 0 and 1, and PosBetween2PosByDistance stops at b, but
    // getPosByDistance does not: 10 along a segment of length 4 gives x = 10. The last row adds 2
    // * (cos 90, sin 90) to (1, 1), which is (1, 3).
    const char* what;
    Vec2 got, want;
  } cases[] = {
      {"percent above 1 gives b", MyUtils::getPosBetween2Pos(a, b, 1.5f), b},
      {"negative percent gives a", MyUtils::getPosBetween2Pos(a, b, -1.0f), a},
      {"half way", MyUtils::getPosBetween2Pos(a, b, 0.5f), {2, 0}},
      {"distance longer than the segment stops at b", MyUtils::getPosBetween2PosByDistance(a, b, 10.0f), b},
      {"distance inside the segment", MyUtils::getPosBetween2PosByDistance(a, b, 1.0f), {1, 0}},
      {"by distance goes past b", MyUtils::getPosByDistance(a, b, 10.0f), {10, 0}},
      {"along 90 degrees", MyUtils::getPosWithAngleFromPos({1, 1}, 90.0f, 2.0f), {1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectNear(c.got, c.want);
  }
}

TEST(GeometryLine, AnglesAreDegreesFromTheFirstPointToTheSecond) {
  // Angles below the x axis are negative, so straight down is -90 and not 270.
  struct Case {
    Vec2 to;
    float degrees;
  } cases[] = {{{0, 1}, 90.0f}, {{-1, 0}, 180.0f}, {{1, 1}, 45.0f}, {{0, -1}, -90.0f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(MyUtils::getAngle({0, 0}, c.to), c.degrees, 1e-3f) << c.to.x << "," << c.to.y;
  }
  EXPECT_FLOAT_EQ(MyUtils::getDistance(0, 0, 3, 4), 5.0f);
}

TEST(GeometryRect, OverlapIsNegativeOnAnAxisWhereTheRectanglesMiss) {
  using R = MyUtils::Rect;
  // In the first row x runs from the larger start, 20, to the smaller end, 10, which gives width
  // -10, while the height is still 10. A caller therefore has to check both width and height
  // before treating the result as a real overlap.
  struct Case {
    R a, b, want;
  } cases[] = {
      {{0, 0, 10, 10}, {20, 0, 10, 10}, {20, 0, -10, 10}},
      {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
      {{0, 0, 10, 10}, {2, 2, 3, 3}, {2, 2, 3, 3}},
  };
  for (const Case& c : cases) {
    const R r = MyUtils::getOverlapRect(c.a, c.b);
    EXPECT_FLOAT_EQ(r.x, c.want.x);
    EXPECT_FLOAT_EQ(r.y, c.want.y);
    EXPECT_FLOAT_EQ(r.width, c.want.width);
    EXPECT_FLOAT_EQ(r.height, c.want.height);
  }
  // The second vector of Bounds holds half sizes: x starts at 1 - 3 = -2 and the width is 2 * 3 =
  // 6.
  const R fromBounds = MyUtils::bounds2Rect(engine::Bounds{{1, 2, 0}, {3, 4, 0}});
  EXPECT_FLOAT_EQ(fromBounds.x, -2.0f);
  EXPECT_FLOAT_EQ(fromBounds.y, -2.0f);
  EXPECT_FLOAT_EQ(fromBounds.width, 6.0f);
  EXPECT_FLOAT_EQ(fromBounds.height, 8.0f);
  // The rectangle is the box around the ellipse, with centre (5, 10) and radii 5 and 10. (9, 19)
  // lies in the box but not in the ellipse: (4/5)² + (9/10)² = 1.45, which is above 1.
  EXPECT_TRUE(MyUtils::isPosInsideEllipse({5, 10}, {0, 0, 10, 20}));
  EXPECT_FALSE(MyUtils::isPosInsideEllipse({9, 19}, {0, 0, 10, 20}));
}

TEST_F(GeometryTest, BoundarySizeScalesAUiRectOnlyByPositiveScales) {
  engine::GameObject& panel = ui("panel", {100, 50});
  // The rows with a zero or negative scale return the plain 100 by 50, so a panel flattened to
  // height 0 still reports 50.
  struct Case {
    Vec3 scale;
    Vec2 want;
  } cases[] = {
      {{2, 2, 1}, {200, 100}}, {{-1, 1, 1}, {100, 50}}, {{1, 0, 1}, {100, 50}}, {{1, 1, 1}, {100, 50}}};
  for (const Case& c : cases) {
    panel.setLocalScale(c.scale);
    expectNear(MyUtils::getBoundarySize(&panel), c.want);
  }
  // A renderer wins, in world units.
  engine::GameObject& s = spriteObj("sprite", 2, 1);
  expectNear(MyUtils::getBoundarySize(&s), {2, 1});
  expectNear(MyUtils::getBoundarySize(&engine::GameObject::create("bare")), {0, 0});
  // The cast chooses the overload; a bare nullptr would fit more than one pointer type.
  expectNear(MyUtils::getBoundarySize(static_cast<const engine::Component*>(nullptr)), {0, 0});
}

TEST_F(GeometryTest, RectAreaOfAUiObjectStartsAtItsPivotCorner) {
  engine::GameObject& o = ui("o", {40, 20});
  ui_place::setPosition(o, {100, 100, 0});
  expectNear(o.position().xy(), {100, 100});
  // The pivot of this object is its middle, so the area starts half a size before the position:
  // 100 - 40 / 2 = 80 and 100 - 20 / 2 = 90.
  const MyUtils::Rect r = MyUtils::getRectArea(&o);
  EXPECT_FLOAT_EQ(r.x, 80.0f);
  EXPECT_FLOAT_EQ(r.y, 90.0f);
  EXPECT_FLOAT_EQ(r.width, 40.0f);
  EXPECT_FLOAT_EQ(r.height, 20.0f);

  // With the pivot at {0, 0} the position is the left bottom corner itself, and the centre is 10 +
  // 100 / 2 = 60 by 10 + 40 / 2 = 30.
  engine::GameObject& corner = ui("corner", {100, 40}, {0, 0});
  ui_place::setPosition(corner, {10, 10, 0});
  expectNear(MyUtils::getCenterPos(&corner), {60, 30});
  expectNear(MyUtils::getRightTopPos(&corner), {110, 50});
  expectNear(MyUtils::getLeftBottomPos(&corner), {10, 10});
}

TEST_F(GeometryTest, PointInsideAnAreaUsesRendererThenColliderThenUiRect) {
  engine::GameObject& flat = spriteObj("flat", 2, 2, {0, 0, 0});
  engine::GameObject& deep = spriteObj("deep", 2, 2, {0, 0, 5});
  engine::GameObject& box = engine::GameObject::create("box");
  box.addComponent<engine::BoxCollider>(Vec2{2, 2});
  box.setPosition({10, 0, 0});
  engine::GameObject& panel = ui("panel", {100, 40}, {0, 0});
  ui_place::setPosition(panel, {0, 0, 0});
  // Each object offers one source: flat and deep a renderer, box only a collider, panel only its
  // rect. The box spans x from 9 to 11, so 10.5 is inside and 12.5 is not. Renderer bounds are
  // compared in z as well, which is why deep fails at a point that flat holds.
  struct Case {
    const char* what;
    Vec2 p;
    const engine::GameObject* area;
    bool inside;
  } cases[] = {
      {"renderer at z 0", {0.5f, 0.5f}, &flat, true},
      {"renderer edge counts", {1.0f, 1.0f}, &flat, true},
      {"renderer drawn at z 5 never holds a flat point", {0.5f, 0.5f}, &deep, false},
      {"collider bounds", {10.5f, 0.5f}, &box, true},
      {"outside the collider", {12.5f, 0.5f}, &box, false},
      {"ui rect edge", {100, 40}, &panel, true},
      {"beyond the ui rect", {101, 40}, &panel, false},
      {"nothing to test against", {0, 0}, &engine::GameObject::create("bare"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(MyUtils::isPosInsideArea(c.p, c.area), c.inside) << c.what;
}

TEST_F(GeometryTest, ObjectsWhoseBoundsJustTouchIntersect) {
  // a covers x from -1 to 1 and b from 1 to 3, so they share only the edge at 1; c starts at 1.5.
  engine::GameObject& a = spriteObj("a", 2, 2, {0, 0, 0});
  engine::GameObject& touching = spriteObj("b", 2, 2, {2, 0, 0});
  engine::GameObject& apart = spriteObj("c", 2, 2, {2.5f, 0, 0});
  EXPECT_TRUE(MyUtils::isObjectsIntersected(&a, &touching));
  EXPECT_FALSE(MyUtils::isObjectsIntersected(&a, &apart));
  EXPECT_FALSE(MyUtils::isObjectsIntersected(&a, &engine::GameObject::create("no renderer")));
  EXPECT_FALSE(MyUtils::isObjectsIntersected(&a, nullptr));

  engine::LogCapture log;
  // The collider check does not fall back to renderer bounds: the same two sprites that intersect
  // above have no colliders, so it logs and returns false.
  EXPECT_FALSE(MyUtils::isCollidersIntersected(&a, &touching));
  EXPECT_TRUE(log.contains("collider1 or collider2 is null!"));
}

TEST_F(GeometryTest, CollidersGiveSizeAndPositionOrTheirNeutralValues) {
  engine::GameObject& box = engine::GameObject::create("box");
  box.addComponent<engine::BoxCollider>(Vec2{2, 4});
  box.setPosition({2, 3, 0});
  expectNear(MyUtils::getColliderSize(&box), {2, 4});
  expectNear(MyUtils::getColliderPosition(&box), {2, 3});
  MyUtils::changeBoxColliderSize(&box, {6, 1});
  expectNear(MyUtils::getColliderSize(&box), {6, 1});

  engine::GameObject& bare = engine::GameObject::create("bare");
  // -9999 on both axes stands for "no collider"; a caller has to test for it before using the
  // result as a position.
  expectNear(MyUtils::getColliderPosition(&bare), {-9999, -9999});
  expectNear(MyUtils::getColliderSize(&bare), {0, 0});
  engine::LogCapture log;
  MyUtils::changeBoxColliderSize(&bare, {1, 1});
  MyUtils::changeBoxColliderSize(static_cast<engine::GameObject*>(nullptr), {1, 1});
  EXPECT_TRUE(log.contains("there is no box collider component!"));
  EXPECT_TRUE(log.contains("there is no game object!"));
}

TEST_F(GeometryTest, RandomPointInAPolygonIsTheOriginWhenItHoldsItElseAPointInside) {
  engine::GameObject& aroundOrigin = engine::GameObject::create("around");
  aroundOrigin.addComponent<engine::PolygonCollider>(std::vector<Vec2>{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
  // Repeated because a random point would hardly be the origin five times: the origin is tried
  // before anything is drawn at random.
  for (int i = 0; i < 5; ++i) expectNear(MyUtils::getRandomPosWithinPolygon(&aroundOrigin), {0, 0});

  // A triangle far from the origin: half its bounding box lies outside it.
  engine::GameObject& far = engine::GameObject::create("far");
  // The triangle has area 8 in a bounding box of 16. Points drawn from the box without a check
  // would all land inside only about once in a million runs of these 20 draws.
  auto& tri = far.addComponent<engine::PolygonCollider>(std::vector<Vec2>{{10, 10}, {14, 10}, {10, 14}});
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(tri.overlapPoint(MyUtils::getRandomPosWithinPolygon(&far)));

  engine::LogCapture log;
  expectNear(MyUtils::getRandomPosWithinPolygon(&engine::GameObject::create("none")), {0, 0});
  EXPECT_TRUE(log.contains("there is no polygon collider"));
}

TEST_F(GeometryTest, RandomPointsStayInsideThePaddedBoundary) {
  engine::GameObject& s = spriteObj("s", 4, 2, {10, 20, 0});
  // The sprite covers x 8 to 12 and y 19 to 21; the padding of 0.5 comes off every side, leaving
  // 8.5 to 11.5 and 19.5 to 20.5. The local variant measures from the centre, so its limits are
  // 1.5 and 0.5 either way.
  for (int i = 0; i < 50; ++i) {
    const Vec2 p = MyUtils::getRandomPosWithin(&s, 0.5f);
    EXPECT_GE(p.x, 8.5f);
    EXPECT_LE(p.x, 11.5f);
    EXPECT_GE(p.y, 19.5f);
    EXPECT_LE(p.y, 20.5f);
    const Vec2 l = MyUtils::getRandomLocalPosWithin(&s, 0.5f);
    EXPECT_LE(std::fabs(l.x), 1.5f);
    EXPECT_LE(std::fabs(l.y), 0.5f);
  }
}

TEST_F(GeometryTest, NotchedOnlyWhenTheSafeAreaDoesNotStartAtTheBottom) {
  engine::Device::setScreen(640, 1136);
  // This area is also shorter than the screen, 1100 of 1136, but the gap is at the top. Only a
  // start above 0 counts as notched.
  engine::Device::setSafeArea({0, 0, 640, 1100});
  EXPECT_FALSE(MyUtils::isNotched());
  engine::Device::setSafeArea({0, 34, 640, 1068});
  EXPECT_TRUE(MyUtils::isNotched());
  EXPECT_FLOAT_EQ(MyUtils::getSafeAreaY(), 34.0f);
  engine::Device::setScreen(640, 1136);
}

TEST_F(GeometryTest, CameraConversionsGoThroughTheMainCamera) {
  // The camera size is half the visible height, so 5 shows 10 world units over the height of the
  // display in pixels.
  engine::Camera& cam = camera(5.0f);
  cam.gameObject().setPosition({3, 4, -10});
  const float h = static_cast<float>(engine::Display::height());
  const float w = static_cast<float>(engine::Display::width());
  EXPECT_FLOAT_EQ(MyUtils::getPixelRatio(), 10.0f / h);
  expectNear(MyUtils::getWorldSize(), {10.0f / h * w, 10.0f});
  EXPECT_FLOAT_EQ(MyUtils::getCameraSize(), 5.0f);
  const engine::Bounds b = MyUtils::getCameraBounds();
  expectNear(b.center.xy(), {3, 4});
  expectNear(b.size().xy(), {w / h * 10.0f, 10.0f});

  // The middle of the screen maps to the camera's x and y, but z is set to 0 rather than taken
  // from the camera at -10.
  const Vec3 centre = MyUtils::getWorldPos({w / 2, h / 2});
  expectNear(centre.xy(), {3, 4});
  EXPECT_EQ(centre.z, 0.0f);
  // x = 5 is 2 units right of the camera, and one unit is h / 10 pixels. The world z of 7 does not
  // reach the result. The tolerance is wider because pixel values are large for a float.
  const Vec3 back = MyUtils::getScreenPos({5, 4, 7});
  expectNear(back.xy(), {w / 2 + 2.0f * h / 10.0f, h / 2}, 1e-2f);
  EXPECT_EQ(back.z, 0.0f);
  const Vec3 c = MyUtils::getCameraCenter(&cam);
  expectNear(c.xy(), {3, 4});
  EXPECT_FLOAT_EQ(c.z, -10.0f + cam.nearClipPlane);
}

TEST_F(GeometryTest, SpriteActualSizeIsInPixelsOrWorldUnits) {
  engine::GameObject& o = engine::GameObject::create("o");
  // 64 by 32 pixels at 32 pixels per unit make 2 by 1 world units.
  o.addComponent<engine::SpriteRenderer>().sprite = displaytest::makeSprite(64, 32, 32.0f);
  expectNear(MyUtils::getSpriteActualSize(&o, false), {64, 32});
  expectNear(MyUtils::getSpriteActualSize(&o, true), {2, 1});
  // A sprite renderer without a sprite gives way to the image.
  engine::GameObject& both = ui("both", {10, 10});
  both.addComponent<engine::SpriteRenderer>();
  both.addComponent<engine::Image>().sprite = displaytest::makeSprite(20, 10);
  // The size is that of the image's sprite, 20 by 10, and not of the 10 by 10 rect it is shown in.
  expectNear(MyUtils::getSpriteActualSize(&both, false), {20, 10});
  expectNear(MyUtils::getSpriteActualSize(&engine::GameObject::create("none"), false), {0, 0});
}

}  // namespace
