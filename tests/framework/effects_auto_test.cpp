/*
 * Checks components that act by themselves when their object becomes active: one hides it, one
 * places it on the screen and one sets its drawing order. Since activation triggers the work, the
 * tests mostly build the object inactive, fill in the fields and only then switch it on. Delayed
 * variants are also run past their time after the object has been destroyed.
 */
#include "framework/effects_auto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/my_utils.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "framework/utils_layout.h"
#include "framework_test_support.h"

namespace {

using fwtest::FrameworkTest;

TEST_F(FrameworkTest, AutoHideHidesAtOnceOrLaterAndForgetsAnObjectThatWent) {
  engine::GameObject& now = engine::GameObject::create("Now");
  // Added to an active object with the delay left alone, so the hiding is over before addComponent
  // returns.
  now.addComponent<AutoHide>();
  EXPECT_FALSE(now.activeSelf());

  engine::GameObject& later = engine::GameObject::create("Later");
  later.setActive(false);
  later.addComponent<AutoHide>().delay = 2.0f;
  later.setActive(true);
  run(1.9);
  EXPECT_TRUE(later.activeSelf());
  run(0.2);
  EXPECT_FALSE(later.activeSelf());

  // Gone before its time: the delayed hide finds nothing and does nothing.
  engine::GameObject& gone = engine::GameObject::create("Gone");
  gone.setActive(false);
  gone.addComponent<AutoHide>().delay = 0.5f;
  gone.setActive(true);
  engine::World::destroy(gone);
  run(1.0);
}

// The 100 x 50 panel with a padding of 10 ends at screen.x - 110 and screen.y - 60 in the top
// right. In the bottom left an offset of -50 would push it off the screen, so the padding wins and
// the corner stays at 10.
TEST_F(FrameworkTest, AutoPositionPlacesTheLowerLeftCornerWithinThePadding) {
  struct Case {
    CommonConst::HorizontalAlignment h;
    CommonConst::VerticalAlignment v;
    engine::Vec2 offset;
    engine::Vec2 corner;
  };
  using HA = CommonConst::HorizontalAlignment;
  using VA = CommonConst::VerticalAlignment;
  const engine::Vec2 screen = MyUtils::getScreenSize();
  const std::vector<Case> cases = {
      {HA::Right, VA::Top, {0, 0}, {screen.x - 110, screen.y - 60}},
      {HA::Left, VA::Bottom, {-50, 0}, {10, 10}},
      {HA::Center, VA::Middle, {0, 0}, {(screen.x - 100) / 2, (screen.y - 50) / 2}},
  };
  for (const Case& c : cases) {
    engine::GameObject& obj = engine::GameObject::create("Panel");
    obj.setActive(false);
    auto& rt = obj.addComponent<engine::RectTransform>();
    rt.setSize({100, 50});
    // With the pivot in the lower left, position() is the very corner the cases list.
    rt.pivot = {0, 0};
    auto& a = obj.addComponent<AutoPositionAdjustment>();
    a.horizonalAlignemnt = c.h;
    a.verticalAlignment = c.v;
    a.offset = c.offset;
    a.padding = 10;
    obj.setActive(true);
    EXPECT_FLOAT_EQ(obj.position().x, c.corner.x);
    EXPECT_FLOAT_EQ(obj.position().y, c.corner.y);
  }
}

// The order grows by 300 for each world unit below the top edge, plus the offset: 1 unit gives 300
// + 7 = 307 and half a unit 150 + 7 = 157. A child goes one above its parent's order.
TEST_F(FrameworkTest, AutoSortingOrderPutsLowerObjectsInFront) {
  const float H = MyUtils::getWorldSize().y;
  struct Case {
    float bottom;
    int order;
  };
  for (const Case& c : {Case{H - 1.0f, 307}, Case{H - 0.5f, 157}}) {
    engine::GameObject& obj = engine::GameObject::create("Tree");
    obj.setActive(false);
    obj.setPosition({0, c.bottom, 0});
    obj.addComponent<engine::SpriteRenderer>();
    auto& s = obj.addComponent<AutoSortingOrder>();
    s.offset = 7;
    // The child has to exist before activation, since that is when the orders are handed out.
    engine::GameObject& shadow = engine::GameObject::create("Shadow", &obj);
    shadow.addComponent<engine::SpriteRenderer>();
    s.bIncludeChildren = true;
    obj.setActive(true);
    EXPECT_EQ(MyUtilsLayout::getSortingOrder(&obj), c.order);
    EXPECT_EQ(MyUtilsLayout::getSortingOrder(&shadow), c.order + 1);
  }
  // A delayed order for an object that is gone by then does nothing.
  engine::GameObject& gone = engine::GameObject::create("Gone");
  gone.setActive(false);
  gone.addComponent<AutoSortingOrder>().delayTime = 0.3f;
  gone.setActive(true);
  engine::World::destroy(gone);
  run(0.5);
}

}  // namespace
