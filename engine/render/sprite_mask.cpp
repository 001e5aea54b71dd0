/*
 * Tests whether world points fall on a mask's sprite, by inverting the sprite's placement into an
 * affine step and reading the texel's alpha there. A snapshot can be taken once and asked about
 * many points, whereas the direct test builds a new one per call.
 */
#include "engine/render/sprite_mask.h"

#include <algorithm>

#include "engine/object.h"

namespace engine {

bool SpriteMask::covers(Vec2 world) const {
  Snapshot s;
  return snapshot(s) && s.covers(world.x, world.y);
}

bool SpriteMask::snapshot(Snapshot& out) const {
  if (!sprite || !sprite->texture) return false;
  const GameObject& o = gameObject();
  // Local (x, y) of the sprite rectangle -> world, then inverted.
  const Vec3 origin =
      o.transformPoint({-sprite->pivotX * sprite->worldWidth(), -sprite->pivotY * sprite->worldHeight(), 0});
  const Vec3 ax = o.transformVector({sprite->worldWidth(), 0, 0});
  const Vec3 ay = o.transformVector({0, sprite->worldHeight(), 0});
  const float det = ax.x * ay.y - ax.y * ay.x;
  // A rectangle flattened to a line or point has no inverse; it covers nothing and `out` is left
  // unfilled.
  if (det == 0.0f) return false;
  out.sprite = sprite.get();
  out.a = ay.y / det;
  out.b = -ay.x / det;
  out.c = -ax.y / det;
  out.d = ax.x / det;
  // Moves the rectangle's corner to (0, 0): for a 2 unit wide unrotated sprite starting at x 3, a
  // is 0.5 and tx -1.5, so world x 4 gives u 0.5.
  out.tx = -(out.a * origin.x + out.b * origin.y);
  out.ty = -(out.c * origin.x + out.d * origin.y);
  const float xs[4] = {origin.x, origin.x + ax.x, origin.x + ay.x, origin.x + ax.x + ay.x};
  const float ys[4] = {origin.y, origin.y + ax.y, origin.y + ay.y, origin.y + ax.y + ay.y};
  out.minX = *std::min_element(xs, xs + 4);
  out.maxX = *std::max_element(xs, xs + 4);
  out.minY = *std::min_element(ys, ys + 4);
  out.maxY = *std::max_element(ys, ys + 4);
  out.cutoff = static_cast<int>(alphaCutoff * 255);
  return true;
}

bool SpriteMask::Snapshot::covers(float wx, float wy) const {
  if (wx < minX || wx > maxX || wy < minY || wy > maxY) return false;
  const float u = a * wx + b * wy + tx, v = c * wx + d * wy + ty;
  if (u < 0 || u >= 1 || v < 0 || v >= 1) return false;
  const int px = sprite->x + static_cast<int>(u * sprite->w);
  // v grows upwards but texture rows grow downwards, so v 0 reads the bottom row, y + h - 1.
  const int py = sprite->y + sprite->h - 1 - static_cast<int>(v * sprite->h);
  return sprite->texture->pixel(px, py).a >= cutoff;
}

}  // namespace engine
