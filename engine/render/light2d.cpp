/*
 * Draws a light as plain geometry: a global one as a multiplied quad over the whole view, a point
 * one as an additive fan. What lies below is changed only through the blend mode, so the light has
 * to be drawn after it.
 */
#include "engine/render/light2d.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"

namespace engine {

Bounds Light2D::bounds() const {
  const Vec3 p = gameObject().position();
  if (lightType == LightType::Global) return {p, {1e6f, 1e6f, 0}};
  return {p, {outerRadius, outerRadius, 0}};
}

void Light2D::draw(DrawContext& ctx) {
  RenderDevice& d = ctx.device;
  if (lightType == LightType::Global) {
    // Full light leaves the view as it is; less multiplies it down.
    const Color c(std::clamp(color.r * intensity, 0.0f, 1.0f), std::clamp(color.g * intensity, 0.0f, 1.0f),
                  std::clamp(color.b * intensity, 0.0f, 1.0f), 1.0f);
    // After the clamp a global light can only darken: white at intensity 0.5 halves the view,
    // while intensity 2 is cut to 1 and draws nothing.
    if (c.r >= 1 && c.g >= 1 && c.b >= 1) return;
    DrawVertex v[4];
    // The corners are in logical frame pixels, not world units, so the quad fills the view
    // wherever the camera is.
    const float w = static_cast<float>(d.logicalWidth()), h = static_cast<float>(d.logicalHeight());
    v[0] = {0, 0, 0, 0, c};
    v[1] = {w, 0, 1, 0, c};
    v[2] = {w, h, 1, 1, c};
    v[3] = {0, h, 0, 1, c};
    d.drawQuad(nullptr, TextureVariant::Normal, BlendMode::Multiply, v);
    return;
  }
  // A fan whose rim fades to nothing.
  const Vec3 p = gameObject().position();
  const int segments = 24;
  std::vector<DrawVertex> verts;
  std::vector<int> idx;
  DrawVertex centre;
  ctx.worldToFrame.apply(p.x, p.y, centre.x, centre.y);
  centre.color = Color(color.r, color.g, color.b, std::clamp(intensity, 0.0f, 1.0f) * 0.6f);
  verts.push_back(centre);
  // 25 rim points close 24 segments, the last repeating the first angle. The centre is vertex 0
  // and rim point i is vertex i + 1, so each triangle joins the centre with rim points i - 1 and
  // i.
  for (int i = 0; i <= segments; ++i) {
    const float a = 6.2831853f * i / segments;
    DrawVertex v;
    ctx.worldToFrame.apply(p.x + std::cos(a) * outerRadius, p.y + std::sin(a) * outerRadius, v.x, v.y);
    v.color = Color(color.r, color.g, color.b, 0);
    verts.push_back(v);
    if (i > 0) {
      idx.push_back(0);
      idx.push_back(i);
      idx.push_back(i + 1);
    }
  }
  d.drawTriangles(nullptr, TextureVariant::Normal, BlendMode::Additive, verts.data(),
                  static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
}

}  // namespace engine
