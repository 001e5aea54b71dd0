/*
 * Turns pointer presses into drags of world objects and UI elements, and marks the UI areas a drag
 * passes over. Draggable starts and ends a drag in onFrame but moves in the fixed step.
 * DraggableGUI starts and ends on pointer events but moves in onFrame, with bWorking and bDragging
 * carrying the state between them. After a short wait it publishes itself as the current dragged
 * element, which DroppableGUI polls each frame to colour itself and fill in passingObj.
 */
#include "framework/drag_drop.h"

#include <cmath>

#include "core/my_utils.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/tween_targets.h"
#include "engine/ui/rect_transform.h"
#include "framework/utils_sprite.h"

namespace {
engine::Vec2 pointerScreen() {
  return engine::Input::mousePosition();
}
}  // namespace

// --- Draggable ---

bool Draggable::isPointerInside(engine::Vec2 world) const {
  return MyUtils::isPosInsideArea(world, &gameObject());
}

void Draggable::onFrame() {
  const engine::Vec3 m = MyUtils::getMousePos();
  // The GUI test comes on top of the area test so that a press on an overlay does not grab the
  // world object beneath it.
  if (engine::Input::getButtonDown("Fire1") && isPointerInside({m.x, m.y}) && !MyUtils::isClickingGUI())
    OnDrag();
  if (engine::Input::getButtonUp("Fire1") && bDragging) {
    bDragging = false;
    OnDrop();
  }
}

void Draggable::OnDrag() {
  bDragging = true;
  const engine::Vec3 p = gameObject().position();
  if (engine::Camera* cam = engine::Camera::main()) {
    const engine::Vec3 c = cam->gameObject().position();
    distance = std::sqrt((p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y) + (p.z - c.z) * (p.z - c.z));
  }
  const engine::Vec3 m = MyUtils::getMousePos();
  // Keeping the grip point stops the object from jumping to the pointer. Gripped at (2.5, 1.2)
  // with the object at (2, 1), the offset is (0.5, 0.2), and a pointer at (3.5, 1.2) puts the
  // object at (3, 1).
  offset = {m.x - p.x, m.y - p.y};
  lastDragPos = {p.x, p.y};
  if (onDragCB) onDragCB();
}

void Draggable::OnDrop() {
  if (onDropCB) onDropCB();
}

bool Draggable::OnDragging() {
  if (!bDragging) return false;
  // An orthographic camera's ray through the pointer meets every depth at the pointer's x and y.
  const engine::Vec3 m = MyUtils::getMousePos();
  const engine::Vec2 point{m.x - offset.x, m.y - offset.y};
  // The comparison is with the last applied position, so slow movement adds up until one axis
  // passes the threshold.
  if (std::fabs(point.x - lastDragPos.x) > MIN_DRAG_DISTANCE ||
      std::fabs(point.y - lastDragPos.y) > MIN_DRAG_DISTANCE) {
    gameObject().setPosition({point.x, point.y, 0});
    lastDragPos = point;
    if (onDraggingCB) onDraggingCB(point);
    return true;
  }
  return false;
}

// --- DraggableGUI ---

void DraggableGUI::onStarted() {
  size = MyUtils::getBoundarySize(&gameObject());
  screenSize = MyUtils::getScreenSize();
  orgParent = engine::Ref<engine::GameObject>(gameObject().parent());
}

void DraggableGUI::onUiPointerDown(const engine::UiPointerData&) {
  if (!engine::Input::getButtonDown("Fire1")) return;
  // Taken even while dragging is disabled, because click detection on release needs it.
  startMousePos = pointerScreen();
  if (!bDisableDrag) onDrag();
}

void DraggableGUI::onDrag() {
  // A press during the return tween is ignored; otherwise orgPos would be overwritten with a point
  // halfway back.
  if (bWorking || bReverting) return;
  bWorking = true;
  bSkipOnce = true;
  if (bAdjustColor) MyUtilsSprite::setColor(&gameObject(), draggingColor);
  const engine::Vec3 p = gameObject().position();
  orgPos = {p.x, p.y};
  gameObject().setAsLastSibling();
  willDragRoutine.stop();
  willDragRoutine = engine::startRoutine(*this, readyToDrag(detectingDelay));
}

// The element already follows the pointer during the wait; only currDraggingObj and
// onBeginCallback are held back. A release within the delay stops the routine, so neither happens,
// though onEndCallback still fires.
engine::Routine DraggableGUI::readyToDrag(float delay) {
  co_await engine::wait(delay);
  currDraggingObj = engine::Ref<DraggableGUI>(this);
  onBeginCallback.invoke();
}

void DraggableGUI::onFrame() {
  if (!bWorking) return;
  const engine::Vec2 m = pointerScreen();
  if (bDragging) {
    shiftPos(m - lastDragPos);
    lastDragPos = m;
    onDraggingCallback.invoke();
  }
  if (engine::Input::getButtonDown("Fire1")) {
    const engine::Vec3 p = gameObject().position();
    lastPos = {p.x, p.y};
    lastDragPos = m;
    bDragging = true;
  }
  if (engine::Input::getButtonUp("Fire1")) {
    currDraggingObj = nullptr;
    bDragging = false;
  }
}

void DraggableGUI::shiftPos(engine::Vec2 off) {
  // The first delta is dropped because bDragging can still be set from the previous drag, and the
  // delta would then span the pointer's whole travel in between.
  if (bSkipOnce) {
    bSkipOnce = false;
    return;
  }
  const float f = boundaryFactor;
  const float w = size.x, h = size.y, W = screenSize.x, H = screenSize.y;
  float x = lastPos.x + (bHorizontal ? off.x : 0.0f);
  float y = lastPos.y + (bVertical ? off.y : 0.0f);
  // With w = 100, f = 0.5 and W = 800, x stays between -50 and 750. std::clamp needs a lower bound
  // that is not above the upper one, which std::max ensures.
  x = std::clamp(x, -w * f, std::max(-w * f, W - w * f));
  y = std::clamp(y, h * f, std::max(h * f, h + H - h * f));
  // Storing the clamped position forgets any overshoot: at the limit 750, a delta of +40 stays at
  // 750 and a following -10 gives 740 at once.
  lastPos = {x, y};
  gameObject().setPosition({x, y, 0});
}

void DraggableGUI::onUiPointerUp(const engine::UiPointerData&) {
  if (engine::Input::getButtonUp("Fire1")) {
    willDragRoutine.stop();
    onDrop();
    const engine::Vec2 m = pointerScreen();
    if (std::fabs(m.x - startMousePos.x) <= CLICK_TOLERANCE &&
        std::fabs(m.y - startMousePos.y) <= CLICK_TOLERANCE) {
      onLeftClickCallback.invoke();
    }
    currDraggingObj = nullptr;
  } else if (engine::Input::getButtonUp("Fire2")) {
    onRightClickCallback.invoke();
  }
}

void DraggableGUI::onDrop() {
  if (!bWorking) return;
  bWorking = false;
  // Cleared before the callback, so a revert() begun inside onEndCallback keeps its own flag.
  bReverting = false;
  if (bAdjustColor) MyUtilsSprite::setColor(&gameObject(), orgColor);
  onEndCallback.invoke();
}

bool DraggableGUI::isActuallyDragging() const {
  const engine::Vec2 m = pointerScreen();
  // The exact opposite of the click test in onUiPointerUp: 10 off is still a click, 11 is a drag.
  return std::fabs(m.x - startMousePos.x) > CLICK_TOLERANCE ||
         std::fabs(m.y - startMousePos.y) > CLICK_TOLERANCE;
}

void DraggableGUI::revert(std::function<void()> callback) {
  bReverting = true;
  // The element may be gone before the tween ends; then neither the parent nor the callback is
  // touched.
  engine::Ref<DraggableGUI> self(this);
  engine::tweenMove(gameObject(), {orgPos.x, orgPos.y, gameObject().position().z}, REVERT_DURATION)
      .onComplete([self, callback] {
        DraggableGUI* d = self.get();
        if (!d) return;
        d->bReverting = false;
        if (engine::GameObject* p = d->orgParent.get()) d->gameObject().setParent(p);
        if (callback) callback();
      });
}

// --- Droppable ---

void Droppable::changeColor() {
  MyUtilsSprite::setColor(&gameObject(), draggingOverColor);
}

void Droppable::restoreColor() {
  MyUtilsSprite::setColor(&gameObject(), originalColor);
}

void DroppableGUI::onFrame() {
  DraggableGUI* dragged = DraggableGUI::getCurrentDraggingObject();
  if (!dragged) return;
  if (isContainDraggableObject(dragged)) {
    if (bUpdateColor) MyUtilsSprite::setColor(&gameObject(), draggingOverColor);
    dragged->passingObj = engine::Ref<DroppableGUI>(this);
  } else if (bUpdateColor) {
    MyUtilsSprite::setColor(&gameObject(), originalColor);
  }
}

// Tests the pointer, not the rectangle of the dragged element, which is why the argument is
// ignored.
bool DroppableGUI::isContainDraggableObject(DraggableGUI*) const {
  return MyUtils::isPosInsideArea(pointerScreen(), &gameObject());
}

void DroppableGUI::changeColor() {
  if (bUpdateColor) MyUtilsSprite::setColor(&gameObject(), draggingOverColor);
}

void DroppableGUI::restoreColor() {
  if (bUpdateColor) MyUtilsSprite::setColor(&gameObject(), originalColor);
}
