/*
 * Presses, moves and releases the pointer over a draggable element and checks which callbacks
 * fire, in which order, and that the colour and the shared current-drag state are restored.
 */
#include "framework/drag_drop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework_test_support.h"

namespace {

using fwtest::FrameworkTest;

TEST_F(FrameworkTest, DraggedElementReleasedNearItsPressIsAClick) {
  struct Case {
    float moveBy;
    std::vector<std::string> events;
  };
  // The distance that still counts as a click lies between 8 and 12. The end callback fires in
  // both cases and comes before the click.
  for (const Case& c : {Case{8, {"end", "click"}}, Case{12, {"end"}}}) {
    SCOPED_TRACE(c.moveBy);
    engine::GameObject& obj = engine::GameObject::create("Item Block");
    obj.addComponent<engine::RectTransform>().setSize({40, 40});
    auto& img = obj.addComponent<engine::Image>();
    auto& d = obj.addComponent<DraggableGUI>();
    std::vector<std::string> events;
    d.onEndCallback.addListener([&] { events.push_back("end"); });
    d.onLeftClickCallback.addListener([&] { events.push_back("click"); });
    d.onBeginCallback.addListener([&] { events.push_back("begin"); });
    run(0.02);
    engine::UiPointerData e;
    harness.movePointer({100, 100});
    harness.pressMouse();
    harness.step(0.02);
    // The harness changes the mouse state, but the element's own pointer handlers are called by
    // hand, after a frame has taken that state in.
    d.onPointerDownUi(e);
    EXPECT_EQ(img.color, d.draggingColor);
    harness.movePointer({100 + c.moveBy, 100});
    harness.step(0.02);
    harness.releaseMouse();
    harness.step(0.02);
    d.onPointerUpUi(e);
    EXPECT_EQ(events, c.events);  // released before the drag delay: no begin
    EXPECT_EQ(img.color, d.orgColor);
    EXPECT_EQ(DraggableGUI::getCurrentDraggingObject(), nullptr);
    // Removed with a frame to spare, so the next case starts without this element.
    engine::World::destroy(obj);
    run(0.02);
  }
}

}  // namespace
