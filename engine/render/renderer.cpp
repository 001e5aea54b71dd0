/*
 * Holds what world renderers share: boxes around points, the ordered list of layer names, and the
 * mapping of local rectangles onto the frame.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/render/draw_system.h"

namespace engine {
namespace {
std::vector<std::string>& layers() {
  static std::vector<std::string> l{"Default"};
  return l;
}
}  // namespace

Bounds Bounds::around(const Vec3* points, int count) {
  if (count <= 0) return {};
  Vec3 lo = points[0], hi = points[0];
  for (int i = 1; i < count; ++i) {
    lo.x = std::min(lo.x, points[i].x);
    lo.y = std::min(lo.y, points[i].y);
    hi.x = std::max(hi.x, points[i].x);
    hi.y = std::max(hi.y, points[i].y);
  }
  // The box is flat: z comes from the first point and its z extent is 0.
  return {{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, points[0].z},
          {(hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f, 0}};
}

void SortingLayers::define(const std::vector<std::string>& names) {
  layers() = names;
  // A list without "Default" gets it at the front, so defining "Back", "Front" gives Default 0,
  // Back 1, Front 2. value() relies on it being present for its fallback.
  if (std::find(names.begin(), names.end(), "Default") == names.end())
    layers().insert(layers().begin(), "Default");
}

int SortingLayers::value(const std::string& name) {
  const auto& l = layers();
  auto it = std::find(l.begin(), l.end(), name);
  if (it == l.end()) it = std::find(l.begin(), l.end(), "Default");
  return static_cast<int>(it - l.begin());
}

void Renderer::onCreated() {
  DrawSystem::ensureInstalled();
}

void Renderer::quadToFrame(const DrawContext& ctx, float x0, float y0, float x1, float y1,
                           DrawVertex out[4]) const {
  const GameObject& o = gameObject();
  // Local y points up, so y1 is the top edge. Just x and y of out are written; texture coordinates
  // and colour are left to the caller.
  const Vec3 corners[4] = {{x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}};  // top left first
  for (int i = 0; i < 4; ++i) {
    const Vec3 w = o.transformPoint(corners[i]);
    ctx.worldToFrame.apply(w.x, w.y, out[i].x, out[i].y);
  }
}

}  // namespace engine
