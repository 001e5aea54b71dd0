/*
 * Answers questions about where things are and how large they are, in screen pixels or world
 * units. Screen points reach world space through the main camera, or through the pointer system's
 * mapping when there is no camera. Object queries look for a renderer, collider or rect transform
 * and measure the one they find first, so the order of those lookups decides the result. Corners
 * and random points are built on getCenterPos and getBoundarySize, and a change to either moves
 * them all. Nothing is cached here: each call reads the current state of the engine.
 */
#include "core/utils_geometry.h"

#include <algorithm>
#include <cmath>

#include "core/utils_log.h"
#include "engine/collider.h"
#include "engine/device.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/pointer.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

using engine::Bounds;
using engine::Vec2;
using engine::Vec3;
using HA = CommonConst::HorizontalAlignment;
using VA = CommonConst::VerticalAlignment;

namespace {

// Lets the component overloads forward without a check of their own: a null component becomes a
// null object, which the object overloads already handle.
engine::GameObject* ownerOf(const engine::Component* comp) {
  return comp ? comp->owner() : nullptr;
}

// Two boxes meet when their ranges overlap on all three axes. The comparisons include equality, so
// boxes with x ranges 0..2 and 2..4 count as meeting. Depth matters too: boxes that cover each
// other on screen but have separate z ranges do not meet.
bool boundsIntersect(const Bounds& a, const Bounds& b) {
  const Vec3 amin = a.min(), amax = a.max(), bmin = b.min(), bmax = b.max();
  return amin.x <= bmax.x && bmin.x <= amax.x && amin.y <= bmax.y && bmin.y <= amax.y && amin.z <= bmax.z &&
         bmin.z <= amax.z;
}

// Points on a face count as inside, and z is tested like x and y.
bool boundsContain3(const Bounds& b, Vec3 p) {
  const Vec3 lo = b.min(), hi = b.max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

}  // namespace

// ---- screen, camera, pointer ----

float MyUtilsGeometry::getSafeAreaY() {
  return engine::Device::safeArea().y;
}

// Looks only at the y offset of the safe area, so an inset that leaves this offset at 0 gives
// false.
bool MyUtilsGeometry::isNotched() {
  return getSafeAreaY() != 0.0f;
}

Vec2 MyUtilsGeometry::getScreenSize() {
  return {static_cast<float>(engine::Display::width()), static_cast<float>(engine::Display::height())};
}

// Height over width, so portrait screens are above 1: 1080 x 1920 gives about 1.78. A zero width
// gives 0 instead of a division by zero.
float MyUtilsGeometry::getScreenRatio() {
  const Vec2 s = getScreenSize();
  return s.x != 0.0f ? s.y / s.x : 0.0f;
}

// The orthographic size is half the visible height, hence the factor 2: size 5 on a screen 1000
// pixels high gives 0.01.
float MyUtilsGeometry::getPixelRatio() {
  const engine::Camera* cam = engine::Camera::main();
  const float h = static_cast<float>(engine::Display::height());
  if (!cam || h <= 0.0f) return 0.0f;
  return 2.0f * cam->orthographicSize / h;
}

Vec2 MyUtilsGeometry::getWorldSize() {
  const Vec2 screen = getScreenSize();
  if (engine::Camera::main()) {
    const float ratio = getPixelRatio();
    return {ratio * screen.x, ratio * screen.y};
  }
  // Without a camera, the pointer system's own mapping of the screen.
  const Vec2 a = engine::Pointer::screenToWorld({0.0f, 0.0f});
  // Mapping two opposite corners and taking absolute differences gives the size wherever the world
  // origin lies and whichever way the axes run.
  const Vec2 b = engine::Pointer::screenToWorld(screen);
  return {std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

float MyUtilsGeometry::getCameraSize() {
  const engine::Camera* cam = engine::Camera::main();
  return cam ? cam->orthographicSize : 0.0f;
}

// Bounds takes a centre and half sizes, hence the final 0.5. With size 5 on a 500 x 1000 screen
// the visible area is 5 x 10 and the extents are (2.5, 5). The box has no depth and sits at the
// camera's own z, so a test that includes z can miss objects lying on another plane.
Bounds MyUtilsGeometry::getCameraBounds() {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return {};
  const Vec2 s = getScreenSize();
  const float ortho = cam->orthographicSize;
  const float w = s.y != 0.0f ? s.x / s.y * 2.0f * ortho : 0.0f;
  return {cam->gameObject().position(), Vec3(w, 2.0f * ortho, 0.0f) * 0.5f};
}

// Uses the camera passed in, not the main one, and gives the point on its near plane, so z is not
// forced to 0 as in getWorldPos.
Vec3 MyUtilsGeometry::getCameraCenter(const engine::Camera* camera) {
  if (!camera) return {};
  const Vec2 s = getScreenSize();
  return camera->screenToWorldPoint({s.x / 2.0f, s.y / 2.0f, camera->nearClipPlane});
}

Vec3 MyUtilsGeometry::getWorldPos(Vec2 screenPos) {
  if (const engine::Camera* cam = engine::Camera::main()) {
    // The converted z depends on the camera, so it is dropped and the point lands on the plane z =
    // 0, where isPosInsideArea tests too.
    const Vec3 p = cam->screenToWorldPoint(Vec3(screenPos, 0.0f));
    return {p.x, p.y, 0.0f};
  }
  return Vec3(engine::Pointer::screenToWorld(screenPos), 0.0f);
}

// The reverse of getWorldPos, with the same fallback; the depth from the camera is discarded.
Vec3 MyUtilsGeometry::getScreenPos(Vec3 worldPos) {
  if (const engine::Camera* cam = engine::Camera::main()) {
    const Vec3 p = cam->worldToScreenPoint(worldPos);
    return {p.x, p.y, 0.0f};
  }
  return Vec3(engine::Pointer::worldToScreen(worldPos.xy()), 0.0f);
}

Vec3 MyUtilsGeometry::getMousePos() {
  return getWorldPos(engine::Input::mousePosition());
}

// Asks the event system first and casts a ray at the mouse position only when that says no, so
// either one is enough.
bool MyUtilsGeometry::isClickingGUI() {
  if (engine::EventSystem::isPointerOverGameObject()) return true;
  return IsPointerOverUIObject();
}

bool MyUtilsGeometry::IsPointerOverUIObject() {
  return engine::EventSystem::raycast(engine::Input::mousePosition()) != nullptr;
}

engine::GameObject* MyUtilsGeometry::getSelectedGUI() {
  return engine::EventSystem::currentSelected();
}

// Objects with a rect transform are tested against the raw screen point, others against the mouse
// position in world units. Both go through isPosInsideArea, so what counts as the object's area is
// decided there.
bool MyUtilsGeometry::isClickingObj(const engine::GameObject* obj) {
  if (!obj) return false;
  if (obj->getComponent<engine::RectTransform>()) return isPosInsideArea(engine::Input::mousePosition(), obj);
  return isPosInsideArea(getMousePos().xy(), obj);
}

// ---- distances, angles, points on a line ----

float MyUtilsGeometry::getDistance(Vec2 a, Vec2 b) {
  return Vec2::distance(a, b);
}

float MyUtilsGeometry::getDistance(float x1, float y1, float x2, float y2) {
  return getDistance({x1, y1}, {x2, y2});
}

float MyUtilsGeometry::getRadian(Vec2 a, Vec2 b) {
  return std::atan2(b.y - a.y, b.x - a.x);
}

// Degrees counter-clockwise from the positive x axis, from -180 to 180: from (0, 0) to (0, 5) is
// 90, to (0, -5) is -90.
float MyUtilsGeometry::getAngle(Vec2 a, Vec2 b) {
  return getRadian(a, b) * 57.29578f;
}

// Takes degrees, as getAngle returns them, and converts to radians for cos and sin. From (1, 1)
// with angle 90 and distance 2 the result is about (1, 3).
Vec2 MyUtilsGeometry::getPosWithAngleFromPos(Vec2 start, float angle, float distance) {
  const float r = angle * 0.017453292f;
  return {start.x + std::cos(r) * distance, start.y + std::sin(r) * distance};
}

// The distance is not limited by b: from (0, 0) towards (3, 4) with distance 10 the result is
// about (6, 8), past b. Use getPosBetween2PosByDistance to stop at b.
Vec2 MyUtilsGeometry::getPosByDistance(Vec2 a, Vec2 b, float distance) {
  return getPosWithAngleFromPos(a, getAngle(a, b), distance);
}

// The share is clamped to 0..1, so the result never leaves the segment;
// getPosBetween2PosByDistance relies on this.
Vec2 MyUtilsGeometry::getPosBetween2Pos(Vec2 a, Vec2 b, float percent) {
  const float p = std::clamp(percent, 0.0f, 1.0f);
  return a + (b - a) * p;
}

Vec2 MyUtilsGeometry::getPosBetween2PosByDistance(Vec2 a, Vec2 b, float distance) {
  const float d = getDistance(a, b);
  // Two equal points: nowhere to go but the start.
  if (d == 0.0f) return a;
  // The distance becomes a share of the segment: 10 along a segment of length 5 is 2, which is
  // clamped to 1 and gives b. A negative distance gives a.
  return getPosBetween2Pos(a, b, distance / d);
}

// ---- centre, corners, edges ----

Vec2 MyUtilsGeometry::getCenterPos(const engine::GameObject* obj) {
  if (!obj) return {};
  if (auto* rt = obj->getComponent<engine::RectTransform>()) {
    const engine::UiRect r = rt->rect();
    const Vec3 p = obj->position();
    const Vec3 s = obj->lossyScale();
    // The position of a rect transform is its pivot, so the centre lies (0.5 - pivot) of the
    // scaled size away. With x = 10, width 100, scale 1 and pivot 0 the centre is at 60; with
    // pivot 0.5 it is the position itself.
    return {p.x + r.width * s.x * (0.5f - rt->pivot.x), p.y + r.height * s.y * (0.5f - rt->pivot.y)};
  }
  // The centre of the bounds is the middle of what is drawn, which differs from the position when
  // the pivot is off centre.
  if (auto* renderer = obj->getComponent<engine::Renderer>()) return renderer->bounds().center.xy();
  return obj->position().xy();
}

// Moves from the centre by half the size along each axis; Center and Middle leave their axis
// alone. As y points up, Top adds and Bottom subtracts: centre (10, 10) and size (4, 2) give (8,
// 11) for Left and Top. The named corner and edge methods below only choose the arguments.
Vec2 MyUtilsGeometry::_getPositionByAlignment(const engine::GameObject* obj, HA h, VA v) {
  const Vec2 c = getCenterPos(obj);
  const Vec2 s = getBoundarySize(obj);
  float x = c.x, y = c.y;
  if (h == HA::Left)
    x = c.x - s.x / 2.0f;
  else if (h == HA::Right)
    x = c.x + s.x / 2.0f;
  if (v == VA::Top)
    y = c.y + s.y / 2.0f;
  else if (v == VA::Bottom)
    y = c.y - s.y / 2.0f;
  return {x, y};
}

Vec2 MyUtilsGeometry::getCenterTopPos(const engine::GameObject* obj) {
  return _getPositionByAlignment(obj, HA::Center, VA::Top);
}
Vec2 MyUtilsGeometry::getCenterBottomPos(const engine::GameObject* obj) {
  return _getPositionByAlignment(obj, HA::Center, VA::Bottom);
}
Vec2 MyUtilsGeometry::getLeftTopPos(const engine::GameObject* obj) {
  return _getPositionByAlignment(obj, HA::Left, VA::Top);
}
Vec2 MyUtilsGeometry::getLeftMiddlePos(const engine::GameObject* obj) {
  return _getPositionByAlignment(obj, HA::Left, VA::Middle);
}
Vec2 MyUtilsGeometry::getLeftBottomPos(const engine::GameObject* obj) {
  return _getPositionByAlignment(obj, HA::Left, VA::Bottom);
}
Vec2 MyUtilsGeometry::getRightTopPos(const engine::GameObject* obj) {
  return _getPositionByAlignment(obj, HA::Right, VA::Top);
}
Vec2 MyUtilsGeometry::getRightMiddlePos(const engine::GameObject* obj) {
  return _getPositionByAlignment(obj, HA::Right, VA::Middle);
}
Vec2 MyUtilsGeometry::getRightBottomPos(const engine::GameObject* obj) {
  return _getPositionByAlignment(obj, HA::Right, VA::Bottom);
}

// ---- sizes ----

Vec2 MyUtilsGeometry::getBoundarySize(const engine::GameObject* obj) {
  if (!obj) return {};
  // The renderer's bounds are taken as they are, with no scale applied on top. They win over a
  // rect transform on the same object.
  if (auto* r = obj->getComponent<engine::Renderer>()) return r->bounds().size().xy();
  if (auto* rt = obj->getComponent<engine::RectTransform>()) {
    const engine::UiRect r = rt->rect();
    const Vec3 scale = obj->localScale();
    // Only the object's own scale counts here, not that of its parents. If either factor is zero
    // or negative the plain size is returned, so the result is neither mirrored nor collapsed: 100
    // x 50 with scale (-1, 1) stays 100 x 50.
    if (scale.x > 0.0f && scale.y > 0.0f) return {r.width * scale.x, r.height * scale.y};
    return {r.width, r.height};
  }
  return {};
}

Vec2 MyUtilsGeometry::getBoundarySize(const engine::Component* comp) {
  return getBoundarySize(ownerOf(comp));
}

// The size of the sprite itself, whatever the object's scale. An image is consulted only when no
// sprite renderer supplies a sprite. In world units the pixels are divided by the sprite's
// density: 200 x 100 pixels at 100 per unit give 2 x 1.
Vec2 MyUtilsGeometry::getSpriteActualSize(const engine::GameObject* obj, bool bWorldSize) {
  if (!obj) return {};
  const engine::Sprite* sprite = nullptr;
  if (auto* sr = obj->getComponent<engine::SpriteRenderer>(); sr && sr->sprite) sprite = sr->sprite.get();
  if (!sprite) {
    if (auto* img = obj->getComponent<engine::Image>(); img && img->sprite) sprite = img->sprite.get();
  }
  if (!sprite) return {};
  Vec2 size(static_cast<float>(sprite->w), static_cast<float>(sprite->h));
  if (bWorldSize && sprite->pixelsPerUnit != 0.0f) size = size / sprite->pixelsPerUnit;
  return size;
}

Vec2 MyUtilsGeometry::getSpriteActualSize(const engine::Component* comp) {
  return getSpriteActualSize(ownerOf(comp), true);
}

Vec2 MyUtilsGeometry::getColliderSize(const engine::GameObject* obj) {
  if (!obj) return {};
  if (auto* c = obj->getComponent<engine::Collider>()) return c->bounds().size();
  return {};
}

Vec2 MyUtilsGeometry::getColliderSize(const engine::Component* comp) {
  return getColliderSize(ownerOf(comp));
}

Vec2 MyUtilsGeometry::getColliderPosition(const engine::GameObject* obj) {
  if (obj) {
    if (auto* c = obj->getComponent<engine::Collider>()) return c->bounds().center();
  }
  // (0, 0) could be the position of a real collider, so a missing one is reported by this far-off
  // point; callers must test for it before using the result.
  return {-9999.0f, -9999.0f};
}

Vec2 MyUtilsGeometry::getColliderPosition(const engine::Component* comp) {
  return getColliderPosition(ownerOf(comp));
}

void MyUtilsGeometry::changeBoxColliderSize(engine::GameObject* obj, Vec2 size) {
  if (!obj) {
    MyUtilsLog::logWarning("there is no game object!");
    return;
  }
  auto* box = obj->getComponent<engine::BoxCollider>();
  if (!box) {
    MyUtilsLog::logWarning("there is no box collider component!");
    return;
  }
  box->size = size;
}

// The vector from the middle of the drawn sprite to the object's position. For an unrotated sprite
// 2 units high with its pivot at the bottom centre it is (0, -1).
Vec2 MyUtilsGeometry::getPivotOffset(const engine::Component* comp) {
  engine::GameObject* obj = ownerOf(comp);
  if (!obj) return {};
  auto* sr = obj->getComponent<engine::SpriteRenderer>();
  if (!sr) return {};
  return obj->position().xy() - sr->bounds().center.xy();
}

// ---- containment, intersection, random points ----

bool MyUtilsGeometry::isPosInsideArea(Vec2 pos, const engine::GameObject* area) {
  if (!area) return false;
  // The point is placed at z = 0, so a renderer whose depth range does not include 0 contains no
  // point at all. When a renderer is present, the collider and rect transform are not consulted.
  if (auto* r = area->getComponent<engine::Renderer>()) return boundsContain3(r->bounds(), Vec3(pos, 0.0f));
  if (auto* c = area->getComponent<engine::Collider>()) return c->bounds().contains(pos);
  if (auto* rt = area->getComponent<engine::RectTransform>()) {
    const engine::UiRect r = rt->rect();
    const Vec3 p = area->position();
    return r.x + p.x <= pos.x && pos.x <= r.xMax() + p.x && r.y + p.y <= pos.y && pos.y <= r.yMax() + p.y;
  }
  return false;
}

// Scales the offset from the centre by the half axes and compares with the unit circle; the edge
// counts as inside. In a 4 x 2 rectangle the offset (1, 0.5) gives 0.25 + 0.25 and is inside,
// while the corner (2, 1) gives 2 and is outside. Width and height must not be 0, since both are
// divisors.
bool MyUtilsGeometry::isPosInsideEllipse(Vec2 pos, const Rect& rect) {
  const Vec2 c = rect.center();
  const float hw = rect.width / 2.0f, hh = rect.height / 2.0f;
  const float dx = pos.x - c.x, dy = pos.y - c.y;
  return dx * dx / (hw * hw) + dy * dy / (hh * hh) <= 1.0f;
}

// Compares bounding boxes, not drawn outlines, so transparent corners can meet. Objects without a
// renderer never intersect.
bool MyUtilsGeometry::isObjectsIntersected(const engine::GameObject* a, const engine::GameObject* b) {
  if (!a || !b) return false;
  auto* ra = a->getComponent<engine::Renderer>();
  auto* rb = b->getComponent<engine::Renderer>();
  if (!ra || !rb) return false;
  return boundsIntersect(ra->bounds(), rb->bounds());
}

bool MyUtilsGeometry::isCollidersIntersected(const engine::GameObject* a, const engine::GameObject* b) {
  if (!a || !b) return false;
  auto* ca = a->getComponent<engine::Collider>();
  auto* cb = b->getComponent<engine::Collider>();
  if (!ca || !cb) {
    MyUtilsLog::logWarning("collider1 or collider2 is null!");
    return false;
  }
  // Also a comparison of bounding boxes: round or rotated colliders can give true while their
  // shapes are still apart.
  return ca->bounds().overlaps(cb->bounds());
}

// The point is relative to the object's centre, around (0, 0): size 10 with padding 1 draws from
// -4 to 4. Keep the padding below half the size, or the lower limit passes the upper one.
Vec2 MyUtilsGeometry::getRandomLocalPosWithin(const engine::GameObject* obj, float padding) {
  const Vec2 s = getBoundarySize(obj);
  const float x = engine::Random::range(padding - s.x / 2.0f, s.x / 2.0f - padding);
  const float y = engine::Random::range(padding - s.y / 2.0f, s.y / 2.0f - padding);
  return {x, y};
}

// Like getRandomLocalPosWithin, but shifted to the object's centre, with the same limit on
// padding.
Vec2 MyUtilsGeometry::getRandomPosWithin(const engine::GameObject* obj, float padding) {
  const Vec2 s = getBoundarySize(obj);
  const Vec2 c = getCenterPos(obj);
  const float x = engine::Random::range(c.x - s.x / 2.0f + padding, c.x + s.x / 2.0f - padding);
  const float y = engine::Random::range(c.y - s.y / 2.0f + padding, c.y + s.y / 2.0f - padding);
  return {x, y};
}

Vec2 MyUtilsGeometry::getRandomPosWithinPolygon(const engine::GameObject* obj) {
  auto* poly = obj ? obj->getComponent<engine::PolygonCollider>() : nullptr;
  if (!poly) {
    MyUtilsLog::logWarning("there is no polygon collider");
    return {};
  }
  const engine::Bounds2D b = poly->bounds();
  Vec2 p;
  if (poly->overlapPoint(p)) return p;
  // Draws points from the bounding box until one falls inside the polygon. The number of tries is
  // bounded so that a very thin shape cannot hang the game; if all of them miss, the last point
  // drawn is returned.
  for (int i = 0; i < 101; ++i) {
    const float x = engine::Random::range(b.min.x, b.max.x);
    const float y = engine::Random::range(b.min.y, b.max.y);
    p = {x, y};
    if (poly->overlapPoint(p)) break;
  }
  return p;
}

// ---- rectangles ----

MyUtilsGeometry::Rect MyUtilsGeometry::bounds2Rect(const Bounds& b) {
  // Goes from centre and half sizes to lower-left corner and full sizes: centre (5, 5) with
  // extents (2, 1) gives (3, 4, 4, 2). Depth is dropped.
  return {b.center.x - b.extents.x, b.center.y - b.extents.y, 2.0f * b.extents.x, 2.0f * b.extents.y};
}

MyUtilsGeometry::Rect MyUtilsGeometry::getOverlapRect(const Bounds& a, const Bounds& b) {
  return getOverlapRect(bounds2Rect(a), bounds2Rect(b));
}

// The larger of the lower edges to the smaller of the upper ones: x ranges 0..4 and 3..6 give x =
// 3 and width 1. Rectangles that are apart give a negative width or height, as 0..2 and 5..7 give
// width -3, so check both signs before using the result as an area.
MyUtilsGeometry::Rect MyUtilsGeometry::getOverlapRect(const Rect& a, const Rect& b) {
  const float x = std::max(a.x, b.x);
  const float y = std::max(a.y, b.y);
  return {x, y, std::min(a.xMax(), b.xMax()) - x, std::min(a.yMax(), b.yMax()) - y};
}

MyUtilsGeometry::Rect MyUtilsGeometry::getRectArea(const engine::GameObject* obj) {
  if (!obj) return {};
  const Vec3 p = obj->position();
  const float scale = obj->lossyScale().x;
  const Vec2 s = getBoundarySize(obj) * scale;
  // The position is the pivot, so the lower-left corner lies the pivot's share of the size below
  // and to the left of it: 5 units for size 10 and pivot 0.5.
  if (auto* rt = obj->getComponent<engine::RectTransform>())
    return {p.x - s.x * rt->pivot.x, p.y - s.y * rt->pivot.y, s.x, s.y};
  return {p.x, p.y, s.x, s.y};
}
