/*
 * Turns anchors, pivot, anchoredPosition and sizeDelta into sizes, local rectangles and world
 * corners. Sizes resolve upwards, parent by parent, until a canvas or the display gives real
 * numbers; placement goes the same way, since syncPosition places the parents before it writes
 * this object's local position. Outside a Frozen scope this is worked out again on each call, so
 * edits to the fields show at once. Inside one, size and placement are kept per object, stamped
 * with the pass number.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/render/display.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {
uint64_t gFrozenPass = 0;  // 0 while rectangles may change
// Only ever counts up, so a new pass never matches a stamp left by an earlier one and nothing
// needs clearing.
uint64_t gLastPass = 0;
int gFrozenDepth = 0;
}  // namespace

// Scopes nest: only the outermost starts a pass, so an inner one keeps the results already stored.
RectTransform::Frozen::Frozen() {
  if (gFrozenDepth++ == 0) gFrozenPass = ++gLastPass;
}

RectTransform::Frozen::~Frozen() {
  if (--gFrozenDepth == 0) gFrozenPass = 0;
}

RectTransform* RectTransform::parentRect() const {
  GameObject* p = gameObject().parent();
  return p ? p->getComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::parentSize() const {
  if (RectTransform* p = parentRect()) return p->size();
  if (Canvas* c = gameObject().getComponent<Canvas>()) return c->size();
  return {static_cast<float>(Display::width()), static_cast<float>(Display::height())};
}

Vec2 RectTransform::size() const {
  if (gFrozenPass != 0 && sizePass_ == gFrozenPass) return size_;
  Vec2 s;
  if (!parentRect() && gameObject().getComponent<Canvas>()) {
    s = gameObject().getComponent<Canvas>()->size();
  } else {
    const Vec2 ps = parentSize();
    // A parent 400 wide, anchors 0.25 to 0.75 and a sizeDelta of -20 give 400 * 0.5 - 20 = 180.
    s = {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
  }
  if (gFrozenPass != 0) {
    sizePass_ = gFrozenPass;
    size_ = s;
  }
  return s;
}

void RectTransform::setSize(Vec2 s) {
  const Vec2 ps = parentSize();
  sizeDelta = {s.x - ps.x * (anchorMax.x - anchorMin.x), s.y - ps.y * (anchorMax.y - anchorMin.y)};
}

void RectTransform::setWidth(float w) {
  setSize({w, size().y});
}
void RectTransform::setHeight(float h) {
  setSize({size().x, h});
}

Vec2 RectTransform::offsetMin() const {
  return anchoredPosition - Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
  return anchoredPosition + Vec2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::setOffsetMin(Vec2 v) {
  // Read before sizeDelta changes, as the far edge must stay put. With pivot 0.5 and edges at -50
  // and 50, a new minimum of -30 gives sizeDelta 80 and anchoredPosition 10, so the maximum is
  // still 50.
  const Vec2 max = offsetMax();
  sizeDelta = max - v;
  anchoredPosition = v + Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
}

void RectTransform::setOffsetMax(Vec2 v) {
  const Vec2 min = offsetMin();
  sizeDelta = v - min;
  anchoredPosition = min + Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
}

void RectTransform::setInsets(float l, float r, float b, float t) {
  setOffsetMin({l, b});
  setOffsetMax({-r, -t});
}

void RectTransform::stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

UiRect RectTransform::rect() const {
  const Vec2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::syncPosition() {
  if (gFrozenPass != 0) {
    if (syncPass_ == gFrozenPass) return;
    syncPass_ = gFrozenPass;
  }
  RectTransform* p = parentRect();
  if (!p) {
    if (Canvas* c = gameObject().getComponent<Canvas>()) c->syncRoot();
    return;
  }
  p->syncPosition();
  const UiRect pr = p->rect();
  // The anchor point lies between the anchors in proportion to the pivot: 0.2 to 0.6 with pivot
  // 0.5 gives 0.4 of the parent's width.
  const float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
  const float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
  const Vec3 old = gameObject().localPosition();
  gameObject().setLocalPosition(
      {pr.x + pr.width * ax + anchoredPosition.x, pr.y + pr.height * ay + anchoredPosition.y, old.z});
}

void RectTransform::worldCorners(Vec2 out[4]) const {
  const_cast<RectTransform*>(this)->syncPosition();
  const UiRect r = rect();
  const Vec3 c[4] = {{r.x, r.y, 0}, {r.x, r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.y, 0}};
  for (int i = 0; i < 4; ++i) out[i] = gameObject().transformPoint(c[i]).xy();
}

UiRect RectTransform::worldRect() const {
  Vec2 c[4];
  worldCorners(c);
  // A turned or mirrored element's corners come in another order, so all four are compared.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
