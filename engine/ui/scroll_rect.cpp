/*
 * Moves the content by its anchoredPosition in answer to drags, the wheel, setters and a per-frame
 * step. Lasting position changes go through moveTo, which puts back a disabled axis, clamps when
 * asked and fires onValueChanged. overshoot measures how far a position lies outside the
 * viewport's limits, and clamping, rubber-banding and spring-back all work from it. A drag leaves
 * its smoothed velocity behind, and onFrame spends it after release.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"

namespace engine {

void ScrollRect::onCreated() {
  UiSystem::ensureInstalled();
  if (RectTransform* c = content.get()) prevContent_ = c->anchoredPosition;
}

RectTransform* ScrollRect::view() const {
  if (RectTransform* v = viewport.get()) return v;
  return gameObject().getComponent<RectTransform>();
}

Vec2 ScrollRect::overshoot(Vec2 anchored) const {
  RectTransform* c = content.get();
  RectTransform* v = view();
  if (!c || !v) return {};
  // The content's rectangle in the viewport's space, at the given anchored position.
  const Vec2 saved = c->anchoredPosition;
  // Moved only to be measured: the second sync puts the object's local position back, not just the
  // field.
  c->anchoredPosition = anchored;
  c->syncPosition();
  const UiRect cr = c->worldRect();
  c->anchoredPosition = saved;
  c->syncPosition();
  const UiRect vr = v->worldRect();
  // Signed distance per axis: with a view from 0 to 100, content from 10 to 210 gives 10 and
  // content from -130 to 70 gives -30.
  Vec2 out;
  // Content smaller than the view keeps to its top left.
  if (cr.width <= vr.width)
    out.x = cr.x - vr.x;
  else if (cr.x > vr.x)
    out.x = cr.x - vr.x;
  else if (cr.xMax() < vr.xMax())
    out.x = cr.xMax() - vr.xMax();
  if (cr.height <= vr.height)
    out.y = cr.yMax() - vr.yMax();
  else if (cr.yMax() < vr.yMax())
    out.y = cr.yMax() - vr.yMax();
  else if (cr.y > vr.y)
    out.y = cr.y - vr.y;
  return out;
}

void ScrollRect::moveTo(Vec2 anchored) {
  RectTransform* c = content.get();
  if (!c) return;
  if (!horizontal) anchored.x = c->anchoredPosition.x;
  if (!vertical) anchored.y = c->anchoredPosition.y;
  if (movementType == MovementType::Clamped) anchored = anchored - overshoot(anchored);
  // An idle view gets here each frame through onFrame, so without this test listeners would fire
  // every time.
  if (anchored == c->anchoredPosition) return;
  c->anchoredPosition = anchored;
  c->syncPosition();
  onValueChanged.invoke(normalizedPosition());
}

Vec2 ScrollRect::contentOffset() const {
  RectTransform* c = content.get();
  return c ? c->anchoredPosition : Vec2{};
}

void ScrollRect::setContentOffset(Vec2 p) {
  moveTo(p);
}

Vec2 ScrollRect::normalizedPosition() const {
  RectTransform* c = content.get();
  RectTransform* v = view();
  if (!c || !v) return {};
  const UiRect cr = c->worldRect(), vr = v->worldRect();
  Vec2 n;
  // Content 300 wide in a view of 100, with its left edge 50 outside, gives 50 / 200 = 0.25.
  // Content that fits has no range and reports 0.
  n.x = cr.width > vr.width ? (vr.x - cr.x) / (cr.width - vr.width) : 0.0f;
  n.y = cr.height > vr.height ? (vr.y - cr.y) / (cr.height - vr.height) : 0.0f;
  return n;
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
  RectTransform* c = content.get();
  RectTransform* v = view();
  if (!c || !v) return;
  const UiRect cr = c->worldRect(), vr = v->worldRect();
  Vec2 a = c->anchoredPosition;
  if (cr.width > vr.width) a.x += (vr.x - p.x * (cr.width - vr.width)) - cr.x;
  if (cr.height > vr.height) a.y += (vr.y - p.y * (cr.height - vr.height)) - cr.y;
  const MovementType keep = movementType;
  // Lifts the clamp for this one move, so p lands as given even outside 0..1.
  movementType = MovementType::Unrestricted;
  moveTo(a);
  movementType = keep;
}

void ScrollRect::onPointerDownUi(const UiPointerData&) {
  velocity_ = {};
}

void ScrollRect::onBeginDragUi(const UiPointerData& e) {
  RectTransform* c = content.get();
  if (!c) return;
  dragging_ = true;
  velocity_ = {};
  dragStartContent = c->anchoredPosition;
  dragStartPointer = e.position;
  prevContent_ = c->anchoredPosition;
  onBeginDrag.invoke();
}

void ScrollRect::onDragUi(const UiPointerData& e) {
  RectTransform* c = content.get();
  if (!dragging_ || !c) return;
  // Measured from the start of the drag, not from the last event, so the damping below does not
  // build up.
  Vec2 target = dragStartContent + (e.position - dragStartPointer);
  if (movementType == MovementType::Elastic) {
    // Past the edge the content follows the finger less and less.
    const Vec2 over = overshoot(target);
    const Vec2 viewSize = view() ? view()->size() : Vec2{1, 1};
    // Starts at 0.55 of the pull and flattens towards one view size: 100 past the edge of a 200
    // view shows as about 43.
    auto rubber = [](float o, float size) {
      return (1 - 1 / (std::fabs(o) * 0.55f / std::max(size, 1.0f) + 1)) * size * (o < 0 ? -1.0f : 1.0f);
    };
    if (over.x != 0) target.x = target.x - over.x + rubber(over.x, viewSize.x);
    if (over.y != 0) target.y = target.y - over.y + rubber(over.y, viewSize.y);
  }
  moveTo(target);
}

void ScrollRect::onEndDragUi(const UiPointerData&) {
  dragging_ = false;
}

void ScrollRect::onScrollUi(const UiPointerData&, Vec2 wheel) {
  RectTransform* c = content.get();
  if (!c) return;
  velocity_ = {};
  // Wheel away from the user shows what is above: the content moves down.
  Vec2 delta{wheel.x * scrollSensitivity, -wheel.y * scrollSensitivity};
  if (!vertical && horizontal) delta = {-wheel.y * scrollSensitivity, 0};
  Vec2 target = c->anchoredPosition + delta;
  if (movementType != MovementType::Unrestricted) target = target - overshoot(target);
  moveTo(target);
}

void ScrollRect::onFrame() {
  RectTransform* c = content.get();
  if (!c) return;
  const float dt = Time::unscaledDeltaTime();
  if (dt <= 0) return;
  if (dragging_) {
    // The velocity the content had while dragged, smoothed, for the throw on release.
    const Vec2 frameVel = (c->anchoredPosition - prevContent_) / dt;
    // At 0.02 s a frame the velocity moves a fifth of the way to the new value; the cap keeps
    // frames longer than 0.1 s from overshooting it.
    velocity_ = velocity_ + (frameVel - velocity_) * std::min(1.0f, dt * 10.0f);
    prevContent_ = c->anchoredPosition;
    return;
  }
  Vec2 pos = c->anchoredPosition;
  const Vec2 over = overshoot(pos);
  for (int axis = 0; axis < 2; ++axis) {
    float& p = axis == 0 ? pos.x : pos.y;
    float& v = axis == 0 ? velocity_.x : velocity_.y;
    const float o = axis == 0 ? over.x : over.y;
    if (movementType == MovementType::Elastic && o != 0) {
      // Spring back over about `elasticity` seconds.
      const float k = std::min(1.0f, dt / std::max(elasticity, 0.001f));
      // With elasticity 0.1 and dt 0.02, k is 0.2, so 50 outside loses 10 this frame. Once less
      // than half a unit would remain, the rest goes at once, so the spring comes to an end.
      p -= o * k;
      v = 0;
      if (std::fabs(o * (1 - k)) < 0.5f) p = p - o * (1 - k);
    } else if (inertia) {
      // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135 a speed
      // of 1000 is 135 after one second.
      v *= std::pow(decelerationRate, dt);
      if (std::fabs(v) < 1.0f) v = 0;
      p += v * dt;
    } else {
      v = 0;
    }
  }
  prevContent_ = pos;
  moveTo(pos);
  if (movementType == MovementType::Clamped) {
    // An axis that is in range but not where it was sent was held back by moveTo, so its velocity
    // ends instead of pushing at the edge.
    const Vec2 still = overshoot(c->anchoredPosition);
    if (still.x == 0 && c->anchoredPosition.x != pos.x) velocity_.x = 0;
    if (still.y == 0 && c->anchoredPosition.y != pos.y) velocity_.y = 0;
  }
}

}  // namespace engine
