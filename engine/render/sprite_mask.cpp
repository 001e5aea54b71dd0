#include "engine/render/sprite_mask.h"

#include "engine/object.h"

namespace engine {

bool SpriteMask::covers(Vec2 world) const {
  if (!sprite || !sprite->texture) return false;
  const Vec3 local = gameObject().inverseTransformPoint({world.x, world.y, 0});
  const float u = local.x / sprite->worldWidth() + sprite->pivotX;
  const float v = local.y / sprite->worldHeight() + sprite->pivotY;
  if (u < 0 || u >= 1 || v < 0 || v >= 1) return false;
  const int px = sprite->x + static_cast<int>(u * sprite->w);
  const int py = sprite->y + sprite->h - 1 - static_cast<int>(v * sprite->h);
  return sprite->texture->pixel(px, py).a >= static_cast<int>(alphaCutoff * 255);
}

}  // namespace engine
