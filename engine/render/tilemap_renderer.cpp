#include "engine/render/tilemap_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/object.h"

namespace engine {

Bounds TilemapRenderer::bounds() const {
  if (!map) return {gameObject().position(), {}};
  const TilePoint o = map->origin();
  const float w = map->width() * map->cellSize(), h = map->height() * map->cellSize();
  return {{o.x + w * 0.5f, o.y - h * 0.5f, gameObject().position().z}, {w * 0.5f, h * 0.5f, 0}};
}

const Sprite* TilemapRenderer::spriteFor(const Tile& t) {
  if (t.sprite.empty()) return nullptr;
  auto it = sprites_.find(t.sprite);
  if (it == sprites_.end()) it = sprites_.emplace(t.sprite, SpriteSheets::sprite(sheetPath, t.sprite)).first;
  return it->second.get();
}

void TilemapRenderer::draw(DrawContext& ctx) {
  if (!map || map->width() <= 0 || map->height() <= 0) return;
  // The cells in view: the frame's corners back into the world.
  Affine2D toWorld;
  if (!ctx.worldToFrame.invert(toWorld)) return;
  float wx0, wy0, wx1, wy1;
  toWorld.apply(0, 0, wx0, wy0);
  toWorld.apply(static_cast<float>(ctx.device.logicalWidth()), static_cast<float>(ctx.device.logicalHeight()),
                wx1, wy1);
  const float s = map->cellSize();
  const TilePoint o = map->origin();
  const int cx0 = std::max(0, static_cast<int>(std::floor((std::min(wx0, wx1) - o.x) / s)));
  const int cx1 = std::min(map->width() - 1, static_cast<int>(std::floor((std::max(wx0, wx1) - o.x) / s)));
  const int cy0 = std::max(0, static_cast<int>(std::floor((o.y - std::max(wy0, wy1)) / s)));
  const int cy1 = std::min(map->height() - 1, static_cast<int>(std::floor((o.y - std::min(wy0, wy1)) / s)));
  if (cx0 > cx1 || cy0 > cy1) return;

  auto corners = [&](int x, int y, DrawVertex v[4]) {
    const float left = o.x + x * s, top = o.y - y * s;
    ctx.worldToFrame.apply(left, top, v[0].x, v[0].y);
    ctx.worldToFrame.apply(left + s, top, v[1].x, v[1].y);
    ctx.worldToFrame.apply(left + s, top - s, v[2].x, v[2].y);
    ctx.worldToFrame.apply(left, top - s, v[3].x, v[3].y);
  };
  static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
  for (int l = 0; l < map->layerCount(); ++l) {
    if (!map->layer(l).visible) continue;
    for (int y = cy0; y <= cy1; ++y)
      for (int x = cx0; x <= cx1; ++x) {
        const Tile* t = map->tileAt(l, {x, y});
        if (!t) continue;
        const Sprite* sp = spriteFor(*t);
        if (!sp || !sp->texture) continue;
        DrawVertex v[4];
        corners(x, y, v);
        const Texture& tex = *sp->texture;
        const float u0 = static_cast<float>(sp->x) / tex.width(),
                    u1 = static_cast<float>(sp->x + sp->w) / tex.width();
        const float v0 = static_cast<float>(sp->y) / tex.height(),
                    v1 = static_cast<float>(sp->y + sp->h) / tex.height();
        const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
        for (int k = 0; k < 4; ++k) {
          v[k].u = us[k];
          v[k].v = vs[k];
          v[k].color = Color::white();
        }
        drawWithMaterial(ctx.device, material.get(), &tex, v, 4, kIdx, 6);
      }
  }
  if (!map->fogVisible) return;
  // Fog cells of a row merge into runs: one rectangle each.
  for (int y = cy0; y <= cy1; ++y) {
    int x = cx0;
    while (x <= cx1) {
      const int f = map->fogAt({x, y});
      if (f == TileMap::kFogClear) {
        ++x;
        continue;
      }
      int end = x;
      while (end + 1 <= cx1 && map->fogAt({end + 1, y}) == f) ++end;
      DrawVertex a[4], b[4];
      corners(x, y, a);
      corners(end, y, b);
      const Color c = f == TileMap::kFogThin ? fogColor.withAlpha(fogColor.a * thinFogAlpha) : fogColor;
      DrawVertex v[4] = {a[0], b[1], b[2], a[3]};
      for (auto& k : v) k.color = c;
      ctx.device.drawQuad(nullptr, TextureVariant::Normal, BlendMode::Alpha, v);
      x = end + 1;
    }
  }
}

}  // namespace engine
