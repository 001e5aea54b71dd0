/*
 * Places a sprite's rectangle around its pivot, then uses that rectangle both for the world bounds
 * and for the textured quad it draws. Flipping takes two halves that must agree: localRect()
 * mirrors the geometry and draw() mirrors the texture coordinates.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/object.h"

namespace engine {

bool SpriteRenderer::localRect(float& x0, float& y0, float& x1, float& y1) const {
  if (!sprite) return false;
  const float w = sprite->worldWidth(), h = sprite->worldHeight();
  x0 = -sprite->pivotX * w;
  y0 = -sprite->pivotY * h;
  x1 = x0 + w;
  y1 = y0 + h;
  // Swapping and negating keeps x0 below x1: with width 2 and pivot 0.25, -0.5..1.5 becomes
  // -1.5..0.5.
  if (flipX) {
    std::swap(x0, x1);
    x0 = -x0;
    x1 = -x1;
  }
  if (flipY) {
    std::swap(y0, y1);
    y0 = -y0;
    y1 = -y1;
  }
  return true;
}

Bounds SpriteRenderer::bounds() const {
  float x0, y0, x1, y1;
  const Vec3 pos = gameObject().position();
  // Without a sprite the bounds shrink to a zero-size box at the object's position.
  if (!localRect(x0, y0, x1, y1)) return {pos, {}};
  const GameObject& o = gameObject();
  const Vec3 pts[4] = {o.transformPoint({x0, y0, 0}), o.transformPoint({x1, y0, 0}),
                       o.transformPoint({x1, y1, 0}), o.transformPoint({x0, y1, 0})};
  Bounds b = Bounds::around(pts, 4);
  b.center.z = pos.z;
  return b;
}

void SpriteRenderer::draw(DrawContext& ctx) {
  if (!sprite || !sprite->texture || color.a <= 0.0f) return;
  float x0, y0, x1, y1;
  localRect(x0, y0, x1, y1);  // already mirrored about the pivot when flipped
  DrawVertex v[4];
  quadToFrame(ctx, x0, y0, x1, y1, v);
  const Texture& t = *sprite->texture;
  float u0 = static_cast<float>(sprite->x) / t.width(),
        u1 = static_cast<float>(sprite->x + sprite->w) / t.width();
  float v0 = static_cast<float>(sprite->y) / t.height(),
        v1 = static_cast<float>(sprite->y + sprite->h) / t.height();
  // The mirrored rectangle still runs from low to high, so only this swap turns the picture itself
  // around.
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    v[i].u = us[i];
    v[i].v = vs[i];
    v[i].color = color;
  }
  static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
  drawWithMaterial(ctx.device, material.get(), &t, v, 4, kIdx, 6);
}

}  // namespace engine
