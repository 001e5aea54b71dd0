/*
 * Drives a scrollable area, a password field and an auto-scrolling view, letting engine time pass
 * with run() between calls and checks. The shift test collects the offsets reported through
 * onShift and compares them with the running total and the object's position. The input field test
 * watches the log and the deselect callback together, and the auto-scroll test reads the content's
 * position on both sides of its one move.
 */
#include "framework/scroll_area.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "framework_test_support.h"

namespace {

using fwtest::FrameworkTest;

// Content 10 wide in an area of 4 can travel 6.1 here: the first step takes 5, the second is cut
// to the 1.1 left, and the third reports nothing. A height of 2 fits inside 4, so the vertical
// shift is refused.
TEST_F(FrameworkTest, ScrollableShiftsStopAtTheContentEdgesAndWaitForTheirAnimation) {
  engine::GameObject& area = engine::GameObject::create("Scroll Area");
  auto& s = area.addComponent<Scrollable>();
  s.sizeOverride = {4, 4};
  s.reset(10, 2);  // wider than the area, not taller
  std::vector<float> shifts;
  s.onShift = [&](engine::Vec2 d) {
    shifts.push_back(d.x);
    EXPECT_EQ(d.y, 0.0f);
  };
  struct Step {
    void (Scrollable::*op)();
    float expected;  // NAN: no shift reported
  };
  const std::vector<Step> steps = {
      {&Scrollable::shiftRight, -5.0f}, {&Scrollable::shiftRight, -1.1f}, {&Scrollable::shiftRight, NAN},
      {&Scrollable::shiftLeft, 5.0f},   {&Scrollable::shiftUpper, NAN},  // no room on y
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    shifts.clear();
    (s.*steps[i].op)();
    run(0.35);
    // NAN is unequal even to itself, so the rows without a shift need isnan rather than a
    // comparison.
    if (std::isnan(steps[i].expected)) {
      EXPECT_TRUE(shifts.empty());
    } else {
      ASSERT_EQ(shifts.size(), 1u);
      EXPECT_NEAR(shifts[0], steps[i].expected, 1e-5f);
    }
  }
  // The reported shifts add up: -5 - 1.1 + 5 = -1.1.
  EXPECT_NEAR(s.getOverallDiffPos().x, -1.1f, 1e-5f);
  EXPECT_NEAR(area.position().x, -1.1f, 1e-4f);

  // Asked again while the animation runs: ignored.
  shifts.clear();
  s.shiftRight();
  s.shiftRight();
  run(0.35);
  ASSERT_EQ(shifts.size(), 1u);
  EXPECT_NEAR(s.getOverallDiffPos().x, -6.1f, 1e-5f);
}

TEST_F(FrameworkTest, InputFieldDeselectLogNamesTheFieldNotItsText) {
  std::vector<std::string> logged;
  engine::Log::setSink(
      [&](engine::LogLevel, engine::LogColor, std::string_view m) { logged.emplace_back(m); });
  engine::GameObject& obj = engine::GameObject::create("Password Field");
  obj.addComponent<engine::RectTransform>();
  auto& field = obj.addComponent<MyInputField>();
  field.contentType = engine::InputContentType::Password;
  field.setText("hunter22");
  MyInputField* got = nullptr;
  field.deselectCB = [&](MyInputField* f) { got = f; };
  field.onDeselectUi();
  // The sink writes into a local vector by reference, so it must be taken out before the test
  // returns.
  engine::Log::setSink(nullptr);
  EXPECT_EQ(got, &field);
  bool named = false;
  for (const auto& m : logged) {
    EXPECT_EQ(m.find("hunter22"), std::string::npos) << m;
    named = named || m.find("deselected... Password Field") != std::string::npos;
  }
  EXPECT_TRUE(named);
}

// The overflow is 101 - 100 = 1, so a single step of 2 covers it and the routine ends. Nothing has
// moved at 1.05 seconds, the step shows by 1.15, and another second adds nothing.
TEST_F(FrameworkTest, AutoScrollMovesUpByItsSpeedUntilTheOverflowIsCovered) {
  engine::GameObject& view = engine::GameObject::create("Scroll View");
  auto& vrt = view.addComponent<engine::RectTransform>();
  vrt.setSize({100, 100});
  engine::GameObject& content = engine::GameObject::create("Content", &view);
  auto& crt = content.addComponent<engine::RectTransform>();
  crt.setSize({100, 101});
  auto& sr = view.addComponent<MyScrollRect>();
  sr.content = engine::Ref<engine::RectTransform>(crt);
  sr.viewport = engine::Ref<engine::RectTransform>(vrt);
  sr.movementType = engine::MovementType::Unrestricted;
  const float y0 = crt.anchoredPosition.y;
  sr.startAutoScrolling(2, 1);
  run(1.05);
  EXPECT_FLOAT_EQ(crt.anchoredPosition.y, y0);
  run(0.1);
  EXPECT_FLOAT_EQ(crt.anchoredPosition.y, y0 + 2);
  run(1.0);
  EXPECT_FLOAT_EQ(crt.anchoredPosition.y, y0 + 2);
  EXPECT_FALSE(sr.autoScrollingRoutine.isRunning());
}

}  // namespace
