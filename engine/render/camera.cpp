/*
 * Converts between world positions and logical pixels for an orthographic view. Each conversion
 * scales by pixelsPerUnit, so they agree at whatever size Display reports. Creating a camera also
 * sets up pointer mapping, the harness locator and the draw hooks, which ask Camera::main for the
 * camera each time they run.
 */
#include "engine/render/camera.h"

#include "engine/object.h"
#include "engine/pointer.h"
#include "engine/render/display.h"
#include "engine/render/draw_system.h"
#include "engine/render/renderer.h"
#include "engine/testing/harness.h"
#include "engine/tree_cache.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// The name wins over tree order, but an inactive or disabled MainCamera is passed over like any
// other.
Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : componentsInTree<Camera>()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject().name() == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

// Neither lambda keeps a camera: main is looked up per call, so a switch of cameras takes effect
// at once. Without a camera, screen and world points are taken as equal.
void Camera::installPointerMapping() {
  // Input reports window pixels; colliders live in the world of the main camera.
  Pointer::setScreenToWorld([](Vec2 window) {
    const Vec2 screen = Display::windowToScreen(window);
    Camera* c = Camera::main();
    return c ? c->screenToWorldPoint({screen.x, screen.y, 0}).xy() : screen;
  });
  Pointer::setWorldToScreen([](Vec2 world) {
    Camera* c = Camera::main();
    const Vec2 screen = c ? c->worldToScreenPoint({world.x, world.y, 0}).xy() : world;
    return Display::screenToWindow(screen);
  });
}

namespace {
// Where the harness clicks a world object: its picture's centre, else its position, through the camera.
std::optional<Vec2> locateInWorld(GameObject& o) {
  Camera* c = Camera::main();
  if (!c) return std::nullopt;
  if (o.getComponentInParent<RectTransform>()) return std::nullopt;  // UI: the canvas knows
  Vec3 p = o.position();
  if (Renderer* r = o.getComponent<Renderer>()) p = r->bounds().center;
  const Vec3 screen = c->worldToScreenPoint(p);
  return Display::screenToWindow(screen.xy());
}
}  // namespace

void Camera::onCreated() {
  testing::Harness::installLocator("engine.camera", locateInWorld, 10);
  installPointerMapping();
  DrawSystem::ensureInstalled();
  Vec3 p = gameObject().localPosition();
  // Only a depth of exactly 0 is replaced; a camera placed at another z keeps it.
  if (p.z == 0.0f) {
    p.z = kDefaultZ;
    gameObject().setLocalPosition(p);
  }
}

// Size 5 at height 1136 gives 1136 / 10 = 113.6. The lower bound keeps a zero or negative size
// from dividing by zero or flipping the view.
float Camera::pixelsPerUnit() const {
  const float size = orthographicSize > 0.0001f ? orthographicSize : 0.0001f;
  return Display::height() / (2.0f * size);
}

Vec2 Camera::worldSize() const {
  const float ppu = pixelsPerUnit();
  return {Display::width() / ppu, Display::height() / ppu};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  const Vec3 cam = gameObject().position();
  const float ppu = pixelsPerUnit();
  return {(world.x - cam.x) * ppu + Display::width() * 0.5f,
          (world.y - cam.y) * ppu + Display::height() * 0.5f, world.z - cam.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  const Vec3 cam = gameObject().position();
  const float ppu = pixelsPerUnit();
  return {(screen.x - Display::width() * 0.5f) / ppu + cam.x,
          (screen.y - Display::height() * 0.5f) / ppu + cam.y, cam.z + screen.z};
}

// Agrees with worldToScreenPoint except that y is flipped: at 113.6 pixels per unit and height
// 1136, a point one unit above the camera lands 568 - 113.6 = 454.4 from the top.
Affine2D Camera::worldToFrame() const {
  const Vec3 cam = gameObject().position();
  const float ppu = pixelsPerUnit();
  return {ppu, 0, 0, -ppu, Display::width() * 0.5f - cam.x * ppu, Display::height() * 0.5f + cam.y * ppu};
}

}  // namespace engine
