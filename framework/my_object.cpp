/*
 * Turns pointer input on a world object into press, hold, swipe and click callbacks, and derives
 * its area, drawing order and jumps from its position. Left clicks come either from the engine's
 * pointer events or, with _bDetectLeftClickByMousePos, from polling in onFrame; the flag shuts one
 * path so that a press is not reported twice. Both paths meet in didMouseDown, didMouseUp and
 * detectClicking, which share bPressed, pressedTime and the gesture flags. A landing jump
 * recomputes the drawing order before its callback runs.
 */
#include "framework/my_object.h"

#include <cmath>

#include "core/my_utils.h"
#include "core/numeric.h"
#include "engine/collider.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/tween_targets.h"
#include "framework/my_scene.h"
#include "framework/utils_delay.h"
#include "framework/utils_layout.h"

using engine::Vec2;
using engine::Vec3;

namespace {

std::string vecText(Vec2 v) {
  return "(" + MyUtilsFormat::formatFloatFixed(v.x, 2) + ", " + MyUtilsFormat::formatFloatFixed(v.y, 2) + ")";
}

engine::Collider* colliderOf(const MyObject& obj) {
  return obj.owner() ? obj.owner()->getComponent<engine::Collider>() : nullptr;
}

}  // namespace

MyObject::~MyObject() = default;

void MyObject::onCreated() {
  scene = engine::Ref<MyScene>(MyScene::getCurrScene());
}

// --- Pointer input ---

void MyObject::onPointerDown(const engine::PointerEvent& e) {
  if (_bDetectLeftClickByMousePos || e.button != 0) return;
  if (!MyUtils::isClickingGUI()) didMouseDown(0);
}

void MyObject::onPointerClick(const engine::PointerEvent& e) {
  if (_bDetectLeftClickByMousePos || e.button != 0) return;
  // The camera's drag keeps the world point under the pointer, so a drag often ends on the object it
  // began on: that is no click.
  MyScene* s = scene.get();
  if (!MyUtils::isClickingGUI() && !(s && s->isDraggingCamera())) detectClicking();
}

void MyObject::onPointerUp(const engine::PointerEvent& e) {
  if (_bDetectLeftClickByMousePos || e.button != 0) return;
  if (bPressed) didMouseUp(0);
}

void MyObject::onFrame() {
  // The hold clock runs for the left button alone, and only with long press detection on. Swipes
  // are tracked from this block, so under the same conditions.
  if (bPressed && _bDetectLongPress && mouseDownButtonIdx == 0) {
    pressedTime += engine::Time::deltaTime();
    const bool swipeAllowed = !bSwiping || _bIgnoreSwipe;
    if (pressedTime >= LONG_PRESS_DURATION && !bLongPressTriggered && swipeAllowed) {
      bLongPressTriggered = true;
      didLongPressed();
    }
    didMouseMove();
    MyScene* s = scene.get();
    // The indicator waits until the press is too long for a click, and bTriggered keeps it away
    // once the long press has fired.
    if (pressedTime > SINGLE_CLICK_MAX_DURATION && !bTriggered && (!bSwiping || _bIgnoreSwipe) &&
        _bShowLongPressingIndicator && s && !s->isPressingIndicatorVisible()) {
      s->showPressingIndicator(engine::Input::mousePosition());
    }
  }
  if (!_bDetectClickEvent) return;

  if (_bDetectLeftClickByMousePos) {
    if (engine::Input::getButtonDown("Fire1") && !MyUtils::isClickingGUI() && isMousePosInside())
      didMouseDown(0);
    // The press has to start inside the area, but the release counts wherever the pointer is by
    // then.
    if (bPressed && engine::Input::getButtonUp("Fire1")) {
      didMouseUp(0);
      MyScene* s = scene.get();
      if (!(s && s->isDraggingCamera())) detectClicking();
    }
  }

  if (MyUtils::isPlatformPC() || _bDetectRightClickEvent) {
    if (engine::Input::getMouseButtonDown(1) && !MyUtils::isClickingGUI() && isMousePosInside())
      didMouseDown(1);
    if (bPressed && engine::Input::getMouseButtonUp(1)) {
      didMouseUp(1);
      didRightClick();
    }
  }
}

void MyObject::didMouseDown(int buttonIdx) {
  bPressed = true;
  bLongPressTriggered = false;
  bTriggered = false;
  bSwiping = false;
  mouseDownPos = engine::Input::mousePosition();
  mouseDownButtonIdx = buttonIdx;
  if (onMouseDownCB) onMouseDownCB(this);
}

void MyObject::didMouseMove() {
  if (!bPressed) return;
  Vec2 p = engine::Input::mousePosition();
  // Each axis is tested alone: a move of (12, 12) pixels is no swipe although it is about 17 long,
  // while (16, 0) is one. bSwiping then holds until the release, even if the pointer returns.
  if (std::fabs(p.x - mouseDownPos.x) > SWIPE_DISTANCE || std::fabs(p.y - mouseDownPos.y) > SWIPE_DISTANCE) {
    bSwiping = true;
    MyScene* s = scene.get();
    if (s && s->isPressingIndicatorVisible()) s->hidePressingIndicator();
  }
}

void MyObject::didMouseUp(int buttonIdx) {
  (void)buttonIdx;
  bPressed = false;
  bTriggered = false;
  bSwiping = false;
  pressedTime = 0.0f;
  if (onMouseUpCB) onMouseUpCB(this);
  if (MyScene* s = scene.get()) s->hidePressingIndicator();
}

// With double click detection the first click is still reported at once, and it opens a window of
// DOUBLE_CLICK_DETECT_DURATION. A second click inside the window reports a double click instead of
// a click, so the double click handler runs after the click handler of the same pair. A third
// click starts a new pair.
void MyObject::detectClicking() {
  if (!_bDetectDoubleClickEvent) {
    if (pressedTime < SINGLE_CLICK_MAX_DURATION) didClick();
    return;
  }
  // A timeout left running could clear bClicking in the middle of the next pair.
  stopDetectClickingRoutine();
  if (!bClicking) {
    if (pressedTime < SINGLE_CLICK_MAX_DURATION) didClick();
    bClicking = true;
    startDetectClickingRoutine();
  } else {
    didDoubleClick();
    bClicking = false;
  }
}

void MyObject::startDetectClickingRoutine() {
  // The click callback may have switched the object off, and then no timeout would come: the
  // window is closed at once, or a click much later would count as the second of a pair.
  if (owner() && gameObject().activeInHierarchy()) {
    detectClickingRoutine = engine::startRoutine(*this, detectClickingTimeout());
  } else {
    bClicking = false;
  }
}

void MyObject::stopDetectClickingRoutine() {
  detectClickingRoutine.stop();
  detectClickingRoutine = {};
}

engine::Routine MyObject::detectClickingTimeout() {
  co_await engine::wait(DOUBLE_CLICK_DETECT_DURATION);
  bClicking = false;
}

void MyObject::didClick() {
  if (onClickCB) onClickCB(this);
  bTriggered = true;
}

void MyObject::didRightClick() {
  if (onRightClickCB) onRightClickCB(this);
  bTriggered = true;
}

void MyObject::didDoubleClick() {
  if (onDoubleClickCB) onDoubleClickCB(this);
  bTriggered = true;
}

void MyObject::didLongPressed() {
  if (onLongPressCB) onLongPressCB(this);
  bTriggered = true;
}

// --- Visibility, area and drawing order ---

bool MyObject::isValid() const {
  return owner() != nullptr;
}

bool MyObject::isVisible() const {
  return isValid() && gameObject().activeInHierarchy();
}

void MyObject::setVisible(bool bShowIt) {
  if (isValid()) gameObject().setActive(bShowIt);
}

Vec2 MyObject::getSize() {
  Vec2 size = MyUtils::getBoundarySize(this);
  if (size.x == 0.0f || size.y == 0.0f) {
    logWarning("the size is incorrect! " + (owner() ? gameObject().name() : std::string("null")) + " (" +
               demangledTypeName(typeid(*this)) + "), size: " + vecText(size));
  }
  return size;
}

Vec2 MyObject::getCenterBottomPos() {
  if (!isValid()) return {};
  Vec3 p = gameObject().position();
  return {p.x, p.y - getSize().y * 0.5f};
}

Vec2 MyObject::getActualCenter() {
  if (!isValid()) return {};
  return gameObject().position().xy();
}

MyRect MyObject::getResponsibleArea() {
  return getResponsibleArea({}, {});
}

// sizeOffset widens the area equally on both sides but raises only its top. With a bottom centre
// of (5, 2) and a size of 4 by 3 the area is x 3, y 2, 4 by 3; a sizeOffset of (2, 1) makes it x
// 2, y 2, 6 by 4.
MyRect MyObject::getResponsibleArea(Vec2 posOffset, Vec2 sizeOffset) {
  Vec2 c = getCenterBottomPos();
  Vec2 s = getSize();
  const float w = s.x + sizeOffset.x;
  const float h = s.y + sizeOffset.y;
  return {c.x - w / 2.0f + posOffset.x, c.y + posOffset.y, w, h};
}

bool MyObject::isMousePosInside() {
  return getResponsibleArea().contains(MyUtils::getMousePos().xy());
}

int MyObject::initSortingOrder() {
  return initSortingOrder(sortingOffset);
}

int MyObject::initSortingOrder(int offset) {
  const float h = MyUtils::getWorldSize().y;
  // The lower the bottom edge, the larger the step count: at world height 10 a bottom at y 2 gives
  // 8 times the factor, one at y 6 gives 4 times. The order does not follow the object, so it has
  // to be computed again after a move.
  const float steps = (h - getCenterBottomPos().y) * static_cast<float>(CommonConst::SORTING_ORDER_FACTOR);
  const int z = numeric::addWrap(offset, numeric::toInt(steps));
  setSortingOrder(z);
  if (isValid()) {
    if (engine::GameObject* shadow = gameObject().findChild("Shadow"))
      MyUtilsLayout::setSortingOrder(shadow, z - 1);
  }
  return z;
}

void MyObject::setSortingOrder(int z) {
  MyUtilsLayout::setSortingOrder(this, z);
}

int MyObject::getSortingOrder() {
  return MyUtilsLayout::getSortingOrder(this);
}

// --- Jumps ---

void MyObject::jumpTo(Vec2 endPos, float power, float duration, MyCallback callback) {
  // For an object that is gone the callback is not run, so callers cannot count on it for cleanup.
  if (!isValid()) return;
  engine::Ref<MyObject> self(this);
  engine::tweenJump(gameObject(), Vec3(endPos, 0.0f), power * 0.8f, 1, duration)
      .setEase(engine::Ease::Linear)
      .onComplete([self, callback = std::move(callback)] {
        // The tween dies with the object, but the callback must never reach a gone one.
        MyObject* obj = self.get();
        if (!obj) return;
        obj->afterJump();
        if (callback) callback();
      });
}

void MyObject::afterJump() {
  initSortingOrder();
}

void MyObject::jump(float offsetX, float offsetY, float power, float duration, MyCallback callback) {
  if (!isValid()) return;
  Vec3 p = gameObject().position();
  jumpTo({p.x + offsetX, p.y + offsetY}, power, duration, std::move(callback));
}

// The sideways distance equals the power: Left with power 2 moves by -2. Unknown picks a side at
// random, and any other value goes right.
void MyObject::jumpByDirection(CommonConst::Direction dir, float power, float duration, MyCallback callback) {
  float factor = 1.0f;
  if (dir == CommonConst::Direction::Left) {
    factor = -1.0f;
  } else if (dir == CommonConst::Direction::Unknown) {
    factor = MyUtils::chance(50) ? 1.0f : -1.0f;
  }
  jump(factor * power, 0.0f, power, duration, std::move(callback));
}

void MyObject::jumpFromPos(Vec2 fromPos, float distance, float power, float duration, MyCallback callback) {
  if (!isValid()) return;
  Vec2 here = gameObject().position().xy();
  // The angle runs from fromPos to the object, so the target lies on the far side, `distance`
  // further away. jump adds the position again, hence the difference is what it gets.
  Vec2 target = MyUtils::getPosWithAngleFromPos(here, MyUtils::getAngle(fromPos, here), distance);
  Vec2 diff = target - here;
  jump(diff.x, diff.y, power, duration, std::move(callback));
}

void MyObject::jumpRandomly() {
  jumpRandomly(Vec2{}, 1.0f, 1.0f);
}

void MyObject::jumpRandomly(float power) {
  jumpRandomly(Vec2{}, power, power);
}

void MyObject::jumpRandomly(Vec2 offset, float power) {
  jumpRandomly(offset, power, power);
}

void MyObject::jumpRandomly(Vec2 offset, float powerX, float powerY) {
  const float a = MyUtils::randomWithin(-0.5f, 0.5f);
  // The vertical range is uneven, so landings tend to fall below the start: with power 2 the
  // object ends -1 to 1 sideways and -1 to 0.4 in height, plus the offset.
  const float b = MyUtils::randomWithin(-0.5f, 0.2f);
  jump(offset.x + a * powerX, offset.y + b * powerY, powerY, 0.5f);
}

bool MyObject::chance(int successNum) {
  return MyUtils::chance(successNum);
}

// --- Collider ---

void MyObject::setTriggerFlag(bool value) {
  // Without a collider this and the other collider calls do nothing, and isTriggerable answers
  // false.
  if (auto* c = colliderOf(*this)) c->isTrigger = value;
}

bool MyObject::isTriggerable() {
  if (auto* c = colliderOf(*this)) return c->isTrigger;
  return false;
}

void MyObject::removeCollider() {
  if (auto* c = colliderOf(*this)) engine::destroy(*c);
}

void MyObject::enableCollider() {
  if (auto* c = colliderOf(*this)) c->setEnabled(true);
}

void MyObject::disableCollider() {
  if (auto* c = colliderOf(*this)) c->setEnabled(false);
}

// Turns the collider back on but does not switch it off first; that is the caller's part. Of two
// overlapping calls, the first to expire enables it.
void MyObject::restoreColliderAfter(float delay) {
  engine::Ref<MyObject> self(this);
  delayProcess(delay, [self] {
    if (MyObject* obj = self.get()) obj->enableCollider();
  });
}

// --- Delayed calls ---

engine::RoutineHandle MyObject::delayProcess(float delay, MyCallback callback) {
  return MyUtilsDelay::delayProcess(delay, std::move(callback), this);
}

void MyObject::addTempRoutine(const std::string& key, engine::RoutineHandle handle) {
  if (!tmpRoutines) tmpRoutines = std::make_unique<RoutineDic>();
  // A key in use is refused and the first handle stays, so a key has to be removed before it is
  // registered again.
  if (tmpRoutines->contains(key)) {
    logError("the routine key is already registered! key: " + key);
    return;
  }
  tmpRoutines->add(key, handle);
}

void MyObject::removeTempRoutine(const std::string& key) {
  if (tmpRoutines) tmpRoutines->erase(key);
}

void MyObject::clearAllTempRoutines() {
  if (!tmpRoutines) return;
  // Stopping may run nothing of ours, but take the handles out first all the same.
  RoutineDic pending = std::move(*tmpRoutines);
  tmpRoutines->clear();
  for (auto& [key, handle] : pending) handle.stop();
}

void MyObject::removeAllChildren() {
  if (!isValid()) return;
  for (engine::GameObject* child : gameObject().children()) engine::destroy(*child);
}

// Looks at direct children and removes the first match; others of the same name stay. False means
// no parent or no match.
bool MyObject::removeChild(engine::GameObject* parent, const std::string& childName) {
  if (!parent) return false;
  for (engine::GameObject* child : parent->children()) {
    if (child->name() == childName) {
      engine::destroy(*child);
      return true;
    }
  }
  return false;
}
