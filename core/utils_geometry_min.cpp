/*
 * Measures objects, sets their drawing order and converts screen points to world points. Object
 * calls try the renderer first and fall back to a UI component, while the component overloads pass
 * their owner on. The mouse position runs through screenToWorld, which uses the main camera or,
 * without one, the pointer system's mapping. Null arguments are accepted and give zero or do
 * nothing.
 */
#include "core/utils_geometry_min.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/app.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/pointer.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

using engine::Vec2;
using engine::Vec3;

Vec2 MyUtilsGeometryMin::getBoundarySize(const engine::GameObject* obj) {
  if (!obj) return {};
  if (auto* r = obj->getComponent<engine::Renderer>()) {
    Vec3 s = r->bounds().size();
    return {s.x, s.y};
  }
  // Without a renderer the rect's size is multiplied by the object's own scale, provided both
  // factors are positive: 100 x 50 at scale (2, 2) gives 200 x 100, at (0, 1) it stays 100 x 50.
  if (auto* rt = obj->getComponent<engine::RectTransform>()) {
    Vec2 s = rt->size();
    Vec3 scale = obj->localScale();
    if (scale.x > 0.0f && scale.y > 0.0f) return {s.x * scale.x, s.y * scale.y};
    return s;
  }
  return {};
}

Vec2 MyUtilsGeometryMin::getBoundarySize(const engine::Component* comp) {
  return comp && comp->owner() ? getBoundarySize(comp->owner()) : Vec2{};
}

void MyUtilsGeometryMin::setSortingOrder(engine::GameObject* obj, int z) {
  if (!obj) return;
  if (auto* r = obj->getComponent<engine::Renderer>()) {
    // Renderer orders are 16-bit: out-of-range orders stay at the limit instead of wrapping.
    const int clamped = std::clamp(z, static_cast<int>(std::numeric_limits<int16_t>::min()),
                                   static_cast<int>(std::numeric_limits<int16_t>::max()));
    // An order of 40000 is stored as 32767, so objects beyond the limit share one order and no
    // longer sort among themselves by it.
    r->sortingOrder = static_cast<int16_t>(clamped);
    return;
  }
  // Reached only without a renderer; a canvas gets the order unclamped.
  if (auto* c = obj->getComponent<engine::Canvas>()) c->sortingOrder = z;
}

void MyUtilsGeometryMin::setSortingOrder(engine::Component* comp, int z) {
  if (comp) setSortingOrder(comp->owner(), z);
}

// Reads the renderer's order only, so an object without a renderer gives 0. A clamped order comes
// back as the limit, not as the value first passed.
int MyUtilsGeometryMin::getSortingOrder(const engine::GameObject* obj) {
  if (!obj) return 0;
  if (auto* r = obj->getComponent<engine::Renderer>()) return r->sortingOrder;
  return 0;
}

int MyUtilsGeometryMin::getSortingOrder(const engine::Component* comp) {
  return comp ? getSortingOrder(comp->owner()) : 0;
}

// Gives (0, 0) while there is no current app.
Vec2 MyUtilsGeometryMin::getScreenSize() {
  engine::App* app = engine::App::current();
  if (!app) return {};
  return {static_cast<float>(app->width()), static_cast<float>(app->height())};
}

Vec2 MyUtilsGeometryMin::getWorldSize() {
  if (auto* cam = engine::Camera::main()) return cam->worldSize();
  // Without a camera, the pointer system's own mapping of the screen.
  Vec2 screen = getScreenSize();
  Vec2 a = engine::Pointer::screenToWorld({0.0f, 0.0f});
  Vec2 b = engine::Pointer::screenToWorld(screen);
  // The absolute difference keeps the size positive even if an axis of the mapping runs the other
  // way.
  return {std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Vec3 MyUtilsGeometryMin::screenToWorld(Vec2 screen) {
  if (auto* cam = engine::Camera::main()) {
    Vec3 p = cam->screenToWorldPoint(Vec3(screen, 0.0f));
    // The camera's z is dropped so that the point lies on the plane z = 0, as in the fallback.
    return {p.x, p.y, 0.0f};
  }
  return Vec3(engine::Pointer::screenToWorld(screen), 0.0f);
}

Vec3 MyUtilsGeometryMin::getMousePos() {
  return screenToWorld(engine::Input::mousePosition());
}

bool MyUtilsGeometryMin::isClickingGUI() {
  return engine::EventSystem::isPointerOverGameObject();
}

// Degrees from -180 to 180, the unit getPosWithAngleFromPos expects, so the two can be chained.
float MyUtilsGeometryMin::getAngle(Vec2 a, Vec2 b) {
  return std::atan2(b.y - a.y, b.x - a.x) * 57.29578f;
}

Vec2 MyUtilsGeometryMin::getPosWithAngleFromPos(Vec2 start, float angle, float distance) {
  const float r = angle * 0.017453292f;
  return {start.x + std::cos(r) * distance, start.y + std::sin(r) * distance};
}
