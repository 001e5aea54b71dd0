#include "framework/utils_layout.h"

#include <gtest/gtest.h>

#include "core/display_test_support.h"
#include "core/my_utils.h"
#include "engine/log.h"
#include "engine/ui/layout.h"
#include "framework/utils_layout.h"

using displaytest::expectNear;
using engine::GameObject;
using engine::Vec2;

namespace {

class LayoutTest : public displaytest::DisplayTest {
 protected:
  // A UI object whose content prefers the given width.
  GameObject& preferring(const std::string& name, Vec2 size, float preferredWidth) {
    GameObject& o = ui(name, size, {0, 1});
    o.addComponent<engine::LayoutElement>().preferredWidth = preferredWidth;
    return o;
  }
};

TEST(LayoutRows, RowsRoundUpForAPartialRow) {
  struct Case {
    int count, perRow, rows;
  } cases[] = {{10, 4, 3}, {8, 4, 2}, {0, 4, 0}, {1, 4, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(MyUtilsLayout::getRows(c.count, c.perRow), c.rows) << c.count << "/" << c.perRow;
}

TEST_F(LayoutTest, SettingASizeKeepsThePivotPointInPlace) {
  struct Case {
    Vec2 pivot;
    float leftMoves, rightMoves;
  } cases[] = {{{0, 1}, 0, 50}, {{0.5f, 0.5f}, -25, 25}, {{1, 0}, -50, 0}};
  for (const Case& c : cases) {
    GameObject& o = ui("o", {100, 40}, c.pivot);
    auto* rt = o.getComponent<engine::RectTransform>();
    const Vec2 min = rt->offsetMin(), max = rt->offsetMax();
    MyUtilsLayout::setUIWidth(&o, 150);
    EXPECT_FLOAT_EQ(MyUtilsLayout::getUIWidth(&o), 150.0f);
    EXPECT_FLOAT_EQ(rt->offsetMin().x - min.x, c.leftMoves);
    EXPECT_FLOAT_EQ(rt->offsetMax().x - max.x, c.rightMoves);
    EXPECT_FLOAT_EQ(MyUtilsLayout::getUIHeight(&o), 40.0f);
  }
}

TEST_F(LayoutTest, InsetsOfAStretchedRectAndTheirNeutralValue) {
  GameObject& parent = ui("parent", {300, 200});
  GameObject& inner = ui("inner", {0, 0}, {0.5f, 0.5f}, &parent);
  inner.getComponent<engine::RectTransform>()->stretch();
  inner.getComponent<engine::RectTransform>()->setOffsetMax({-10, -20});
  EXPECT_FLOAT_EQ(MyUtilsLayout::getRTTop(&inner), 20.0f);
  EXPECT_FLOAT_EQ(MyUtilsLayout::getRTRight(&inner), 10.0f);
  EXPECT_TRUE(MyUtilsLayout::isStretch(inner.getComponent<engine::RectTransform>()));
  MyUtilsLayout::setRTLeftRight(&inner, 4, 6);
  EXPECT_FLOAT_EQ(MyUtilsLayout::getRTLeft(&inner), 4.0f);
  EXPECT_FLOAT_EQ(MyUtilsLayout::getRTRight(&inner), 6.0f);
  EXPECT_FLOAT_EQ(MyUtilsLayout::getRTTop(&inner), 20.0f);

  engine::LogCapture log;
  EXPECT_FLOAT_EQ(MyUtilsLayout::getRTTop(&GameObject::create("world")), -1.0f);
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
  EXPECT_FLOAT_EQ(MyUtilsLayout::getActualWidth(&GameObject::create("world2")), -1.0f);
  EXPECT_FLOAT_EQ(MyUtilsLayout::getActualHeight(&GameObject::create("world3")), -1.0f);
}

TEST_F(LayoutTest, SiblingIndexFollowsTheReferenceAndNeverGoesBelowZero) {
  GameObject& parent = ui("parent", {10, 10});
  GameObject& a = ui("a", {1, 1}, {0.5f, 0.5f}, &parent);
  GameObject& b = ui("b", {1, 1}, {0.5f, 0.5f}, &parent);
  GameObject& c = ui("c", {1, 1}, {0.5f, 0.5f}, &parent);
  MyUtilsLayout::assignUISiblingIndex(&c, &a, -1);
  EXPECT_EQ(c.siblingIndex(), 0);
  MyUtilsLayout::assignUISiblingIndex(&c, &b, 1);
  EXPECT_EQ(c.siblingIndex(), 2);

  engine::LogCapture log;
  MyUtilsLayout::assignUISiblingIndex(nullptr, &a, 0);
  MyUtilsLayout::assignUISiblingIndex(&c, nullptr, 0);
  EXPECT_TRUE(log.contains("gobj is null!"));
  EXPECT_TRUE(log.contains("refObj is null"));
}

TEST_F(LayoutTest, SortingOrderReachesDirectChildrenOnlyAndReportsTheObjectItself) {
  GameObject& root = spriteObj("root", 1, 1);
  GameObject& child = spriteObj("child", 1, 1);
  child.setParent(&root);
  GameObject& canvasChild = GameObject::create("canvas child", &root);
  auto& canvasComp = canvasChild.addComponent<engine::Canvas>();
  GameObject& grandchild = spriteObj("grandchild", 1, 1);
  grandchild.setParent(&child);
  EXPECT_TRUE(MyUtilsLayout::setSortingOrder(&root, 5, true));
  EXPECT_EQ(MyUtilsLayout::getSortingOrder(&root), 5);
  EXPECT_EQ(MyUtilsLayout::getSortingOrder(&child), 5);
  EXPECT_EQ(canvasComp.sortingOrder, 5);
  EXPECT_EQ(MyUtilsLayout::getSortingOrder(&grandchild), 0);
  EXPECT_EQ(MyUtilsLayout::getSortingOrder(&canvasChild), 0);  // a canvas is not read back

  GameObject& plain = GameObject::create("plain");
  GameObject& plainChild = spriteObj("plain child", 1, 1);
  plainChild.setParent(&plain);
  EXPECT_FALSE(MyUtilsLayout::setSortingOrder(&plain, 7, true));
  EXPECT_EQ(MyUtilsLayout::getSortingOrder(&plainChild), 7);
  // Renderer orders are 16 bit.
  MyUtilsLayout::setSortingOrder(root.getComponent<engine::SpriteRenderer>(), 40000);
  EXPECT_EQ(MyUtilsLayout::getSortingOrder(&root), 32767);
}

TEST_F(LayoutTest, ValueFollowsTheFieldAndAWideFieldIsCutToItsOwnWidthWhenAsked) {
  GameObject& row = ui("row", {400, 40});
  GameObject& field = preferring("field", {100, 30}, 120);
  field.setParent(&row);
  GameObject& value = ui("value", {50, 30}, {0, 1}, &row);
  ui_place::setLocalPosition(field, {10, 5, 0});
  ui_place::setLocalPosition(value, {0, -7, 3});

  MyUtilsLayout::repositionFieldAndValue(&field, &value, 6);
  expectNear(ui_place::localPosition(value).xy(), {10 + 120 + 6, -7});
  EXPECT_FLOAT_EQ(ui_place::localPosition(value).z, 3.0f);

  MyUtilsLayout::repositionFieldAndValue(&field, &value, 6, true, true);
  expectNear(ui_place::localPosition(value).xy(), {10 + 100 + 6, 5});
  // The position survives the rect's own placement.
  engine::UiSystem::layoutAll();
  expectNear(value.localPosition().xy(), {116, 5});
}

TEST_F(LayoutTest, RightAlignedPairMovesTheFieldLeftOfTheValue) {
  GameObject& panel = ui("panel", {200, 40});
  GameObject& image = preferring("Image", {20, 20}, 20);
  image.setParent(&panel);
  GameObject& text = preferring("Text", {30, 20}, 30);
  text.setParent(&panel);
  ui_place::setLocalPosition(image, {0, 4, 0});
  EXPECT_FLOAT_EQ(MyUtilsLayout::repositionImageAndTextRight(&panel, 5), 55.0f);
  expectNear(ui_place::localPosition(image).xy(), {-35, 4});
}

TEST_F(LayoutTest, RepositionAfterEndOfFrameWaitsForTheFrameAndNeedsAnActiveText) {
  GameObject& field = ui("field", {100, 30}, {0, 1});
  auto& text = field.addComponent<engine::Text>();
  text.setText("Price:");
  GameObject& value = ui("value", {50, 30}, {0, 1});
  MyUtilsLayout::repositionFieldAndValueAfterEndOfFrame(&text, &value, 4);
  EXPECT_FLOAT_EQ(ui_place::localPosition(value).x, 0.0f);
  harness.step();
  const float w = MyUtilsLayout::getActualWidth(&field);
  EXPECT_GT(w, 0.0f);
  EXPECT_FLOAT_EQ(ui_place::localPosition(value).x, ui_place::localPosition(field).x + w + 4);

  engine::LogCapture log;
  field.setActive(false);
  MyUtilsLayout::repositionFieldAndValueAfterEndOfFrame(&text, &value, 4);
  MyUtilsLayout::repositionFieldAndValueAfterEndOfFrame(nullptr, &value, 4);
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 2);
  EXPECT_TRUE(log.contains("Text component is null or it's not active."));
}

TEST_F(LayoutTest, InitFieldAndValueWritesTheLabelWithAColon) {
  GameObject& field = ui("field", {300, 30}, {0, 1});
  auto& label = field.addComponent<engine::Text>();
  GameObject& value = ui("value", {50, 30}, {0, 1});
  auto& valueText = value.addComponent<engine::Text>();
  MyUtilsLayout::initFieldAndValue(&field, "Level", &value, "12", 3);
  EXPECT_EQ(label.text(), "Level:");
  EXPECT_EQ(valueText.text(), "12");
  EXPECT_FLOAT_EQ(ui_place::localPosition(value).x,
                  ui_place::localPosition(field).x + MyUtilsLayout::getActualWidth(&field) + 3);
}

}  // namespace
