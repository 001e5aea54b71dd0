/*
 * Moves content in two ways. A MyScrollRect coroutine lifts the UI content in timed steps until
 * its overflow has passed, and a drag cancels it. A Scrollable turns pointer movement, polled in
 * onFrame or passed in through onStart, onScrolling and onEnd, into calls to shift, which limits
 * the step, adds it to overallDiffPos and moves the object at once or by a tween. Both drag paths
 * share bScrolling and lastPos.
 */
#include "framework/scroll_area.h"

#include "core/my_utils.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/tween_targets.h"
#include "engine/ui/rect_transform.h"

// --- MyScrollRect ---

void MyScrollRect::onUiDragBegin(const engine::UiPointerData& e) {
  // The base is named explicitly because a virtual call would come back here through the
  // onBeginDragUi override.
  engine::ScrollRect::onBeginDragUi(e);
  stopAutoScrolling();
  // Called after the stop, so an auto-scroll started by the callback is not cancelled.
  if (onBeginDragCB) onBeginDragCB();
}

void MyScrollRect::startAutoScrolling(float speed, float delay) {
  autoScrollingSpeed = speed;
  engine::RectTransform* c = content.get();
  engine::RectTransform* v = viewport ? viewport.get() : gameObject().getComponent<engine::RectTransform>();
  if (!c || !v) return;
  const float distance = c->size().y - v->size().y;
  if (distance <= 0) return;
  // Ends a running routine first, so that two never push the same content.
  stopAutoScrolling();
  autoScrollingRoutine = engine::startRoutine(*this, autoScroll(distance, delay));
}

engine::Routine MyScrollRect::autoScroll(float distance, float delay) {
  co_await engine::wait(delay);
  // A speed of zero or less would never get there.
  if (autoScrollingSpeed <= 0) co_return;
  // The speed is per step of 0.1 seconds, not per second: distance 100 at speed 2 takes 50 steps,
  // about 5 seconds.
  float moved = 0;
  while (moved < distance) {
    co_await engine::wait(0.1f);
    engine::RectTransform* c = content.get();
    if (!c) co_return;
    // A UI element's local place is its anchored position.
    c->anchoredPosition.y += autoScrollingSpeed;
    moved += autoScrollingSpeed;
  }
}

// --- Scrollable ---

engine::Vec2 Scrollable::areaSize() const {
  if (sizeOverride.x > 0 || sizeOverride.y > 0) return sizeOverride;
  return MyUtils::getBoundarySize(&gameObject());
}

void Scrollable::onFrame() {
  if (bDisable || bDisableMouseScrolling) return;
  const engine::Vec3 m = MyUtils::getMousePos();
  const engine::Vec2 pointer{m.x, m.y};
  if (engine::Input::getButtonDown("Fire1")) {
    const engine::Vec3 c = gameObject().position();
    const engine::Vec2 s = areaSize();
    const bool inside = std::fabs(pointer.x - c.x) <= s.x / 2 && std::fabs(pointer.y - c.y) <= s.y / 2;
    if (inside && !MyUtils::isClickingGUI()) {
      bScrolling = true;
      lastPos = pointer;
    }
  } else if (engine::Input::getButtonUp("Fire1")) {
    bScrolling = false;
  } else if (bScrolling) {
    shift(pointer - lastPos, false);
    lastPos = pointer;
  }
}

void Scrollable::onStart(engine::Vec2 pos) {
  bScrolling = true;
  lastPos = pos;
}

void Scrollable::onScrolling(engine::Vec2 pos) {
  if (!bScrolling) return;
  shift(pos - lastPos, false);
  lastPos = pos;
}

void Scrollable::onEnd(engine::Vec2) {
  bScrolling = false;
}

void Scrollable::shift(engine::Vec2 d, bool bAnimate) {
  if (bAnimate) {
    if (bAnimating) return;
    bAnimating = true;
  }
  const engine::Vec2 size = areaSize();
  const engine::Vec2 D = overallDiffPos;
  if (bHorizontal && totalWidth > size.x) {
    // The total offset stays between lo and 0. With size 10 and total 30, lo is -20.1: at offset
    // -18 a step of -5 is cut to -2.1, and at -3 a step of 5 is cut to 3.
    const float lo = size.x - (totalWidth + 0.1f);
    if (D.x + d.x < lo) {
      d.x = lo - D.x;
    } else if (D.x + d.x > 0) {
      d.x = -D.x;
    }
  } else {
    d.x = 0;
  }
  if (bVertical && totalHeight > size.y) {
    const float lo = size.y - (totalHeight + 0.1f);
    if (D.y + d.y < lo) {
      d.y = lo - D.y;
    } else if (D.y + d.y > 0) {
      d.y = -D.y;
    }
  } else {
    d.y = 0;
  }
  if (d.x == 0 && d.y == 0) {
    bAnimating = false;
    return;
  }
  // Counted before the tween has run, so the next limit check starts from the target place.
  overallDiffPos = overallDiffPos + d;
  const engine::Vec3 p = gameObject().position();
  const engine::Vec3 to{p.x + d.x, p.y + d.y, 0};
  if (bAnimate) {
    // The object may be destroyed before the tween ends, so the callback goes through a Ref
    // instead of this.
    engine::Ref<Scrollable> self(this);
    engine::tweenMove(gameObject(), to, SHIFT_DURATION).onComplete([self, d] {
      if (Scrollable* s = self.get()) {
        s->bAnimating = false;
        if (s->onShift) s->onShift(d);
      }
    });
    return;
  }
  gameObject().setPosition(to);
  bAnimating = false;
  if (onShift) onShift(d);
}

// --- MyInputField ---

void MyInputField::onUiDeselect() {
  // Names the field, never its content: it may hold a password.
  MyBehaviour::log("deselected... " + gameObject().name());
  if (deselectCB) deselectCB(this);
}
