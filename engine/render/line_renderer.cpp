/*
 * Builds a strip of quads along the points, two vertices per point, and hands it to
 * drawWithMaterial. worldPoints feeds both bounds and draw, so they agree on closed loops and
 * local points. The blend value t follows the distance along the line and drives width, colour and
 * texture alike.
 */
#include "engine/render/line_renderer.h"

#include <cmath>

#include "engine/object.h"

namespace engine {

std::vector<Vec3> LineRenderer::worldPoints() const {
  std::vector<Vec3> pts;
  pts.reserve(positions.size() + 1);
  for (const Vec3& p : positions) pts.push_back(useWorldSpace ? p : gameObject().transformPoint(p));
  // Two points or fewer enclose nothing, so no closing point is added.
  if (loop && pts.size() > 2) pts.push_back(pts.front());
  return pts;
}

Bounds LineRenderer::bounds() const {
  const std::vector<Vec3> pts = worldPoints();
  if (pts.empty()) return {gameObject().position(), {}};
  Bounds b = Bounds::around(pts.data(), static_cast<int>(pts.size()));
  // The line reaches half its width to each side of its points, so the wider end sets the margin.
  const float w = std::max(startWidth, endWidth) * 0.5f;
  b.extents.x += w;
  b.extents.y += w;
  return b;
}

void LineRenderer::draw(DrawContext& ctx) {
  const std::vector<Vec3> pts = worldPoints();
  if (pts.size() < 2) return;
  // Total length for blending width and colour along the line.
  std::vector<float> along(pts.size(), 0.0f);
  for (size_t i = 1; i < pts.size(); ++i)
    along[i] = along[i - 1] + Vec2::distance(pts[i].xy(), pts[i - 1].xy());
  // The 1 avoids dividing by zero when all points coincide; t is then 0 throughout.
  const float total = along.back() > 0 ? along.back() : 1.0f;
  std::vector<DrawVertex> verts;
  std::vector<int> idx;
  for (size_t i = 0; i < pts.size(); ++i) {
    // The offset at a point is perpendicular to the mean direction of its two segments.
    Vec2 dir;
    if (i > 0) dir += pts[i].xy() - pts[i - 1].xy();
    if (i + 1 < pts.size()) dir += pts[i + 1].xy() - pts[i].xy();
    const float len = dir.length();
    // This is dir turned a quarter to the left: (1, 0) gives (0, 1). Without a direction the
    // offset is straight up.
    const Vec2 n = len > 0 ? Vec2{-dir.y / len, dir.x / len} : Vec2{0, 1};
    const float t = along[i] / total;
    const float half = (startWidth + (endWidth - startWidth) * t) * 0.5f;
    const Color c = Color::lerp(startColor, endColor, t);
    for (int side : {1, -1}) {
      DrawVertex v;
      ctx.worldToFrame.apply(pts[i].x + n.x * half * side, pts[i].y + n.y * half * side, v.x, v.y);
      v.u = t;
      v.v = side > 0 ? 0.0f : 1.0f;
      v.color = c;
      verts.push_back(v);
    }
    if (i > 0) {
      const int b = static_cast<int>(i) * 2;
      // Two triangles join this point's pair of vertices to the pair before; for i = 1 they are 0,
      // 1, 3 and 0, 3, 2.
      for (int k : {b - 2, b - 1, b + 1, b - 2, b + 1, b}) idx.push_back(k);
    }
  }
  const Texture* tex = sprite ? sprite->texture.get() : nullptr;
  if (tex) {
    const float u0 = static_cast<float>(sprite->x) / tex->width(),
                u1 = static_cast<float>(sprite->x + sprite->w) / tex->width();
    const float v0 = static_cast<float>(sprite->y) / tex->height(),
                v1 = static_cast<float>(sprite->y + sprite->h) / tex->height();
    // Maps 0..1 onto the sprite's part of the texture: x 64 and w 32 in a width of 256 give u from
    // 0.25 to 0.375.
    for (auto& v : verts) {
      v.u = u0 + (u1 - u0) * v.u;
      v.v = v0 + (v1 - v0) * v.v;
    }
  }
  drawWithMaterial(ctx.device, material.get(), tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                   static_cast<int>(idx.size()));
}

}  // namespace engine
