/*
 * Draws the part of a tile map inside the frame, then the fog over it. draw turns the frame's
 * corners into a range of cells and passes it to drawBlocks, or tile by tile to drawTile when a
 * material is set. drawBlocks builds flattened pictures within a pixel budget and falls back to
 * single tiles for a block with no picture yet. ageBlocks must run before it, as that throws out
 * stale blocks and sets the native cell size new ones start from. Cells are placed by the map's
 * own origin, not by the object's position.
 */
#include "engine/render/tilemap_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/object.h"

namespace engine {

Bounds TilemapRenderer::bounds() const {
  // Without a map the bounds are an empty box at the object. With one, the origin is the top left
  // corner, so the centre lies half a width right and half a height down.
  if (!map) return {gameObject().position(), {}};
  const TilePoint o = map->origin();
  const float w = map->width() * map->cellSize(), h = map->height() * map->cellSize();
  return {{o.x + w * 0.5f, o.y - h * 0.5f, gameObject().position().z}, {w * 0.5f, h * 0.5f, 0}};
}

const Sprite* TilemapRenderer::spriteFor(const Tile& t) {
  if (t.sprite.empty()) return nullptr;
  auto it = sprites_.find(t.sprite);
  // Whatever the lookup returns is stored, a null too, so each name is looked up once. The
  // returned pointer belongs to sprites_ and ends with clearSpriteCache.
  if (it == sprites_.end()) it = sprites_.emplace(t.sprite, SpriteSheets::sprite(sheetPath, t.sprite)).first;
  return it->second.get();
}

const Sprite* TilemapRenderer::spriteAt(int layer, int x, int y) {
  const Tile* t = map->tileAt(layer, {x, y});
  if (!t) return nullptr;
  const Sprite* sp = spriteFor(*t);
  return sp && sp->texture && sp->w > 0 && sp->h > 0 ? sp : nullptr;
}

int TilemapRenderer::blockCellPixels(int nativePixels, float onScreen) {
  // For 32 pixel tiles shown 10 wide, 16 is still at least 10 but 8 is not, so the answer is 16.
  // Shown 3 wide, halving stops at 4.
  int p = std::max(1, nativePixels);
  while (p % 2 == 0 && p / 2 >= 4 && static_cast<float>(p / 2) >= onScreen) p /= 2;
  return p;
}

void TilemapRenderer::dropBlocksIfStale() {
  uint64_t layers = 0;
  for (int l = 0; l < map->layerCount() && l < 64; ++l)
    if (map->layer(l).visible) layers |= uint64_t{1} << l;
  // One bit per layer records which were visible, since buildBlock bakes only those in; another
  // map, tile revision or set of bits puts the pictures out of date.
  if (blocksMap_ == map.get() && blocksRevision_ == map->tileRevision() && blocksLayers_ == layers) return;
  blocks_.clear();
  blocksMap_ = map.get();
  blocksRevision_ = map->tileRevision();
  blocksLayers_ = layers;
  nativeCellPixels_ = 0;
  for (const TileSet& set : map->tileSets())
    for (const Tile& t : set.tiles)
      if (const Sprite* sp = spriteFor(t)) nativeCellPixels_ = std::max(nativeCellPixels_, sp->w);
}

void TilemapRenderer::buildBlock(Block& b, int bx, int by, int cellPixels) {
  const int p = cellPixels;
  const int x0 = bx * kBlockCells, y0 = by * kBlockCells;
  // Blocks at the right and bottom edges are cut: on a map 20 cells wide, block 2 starts at 16 and
  // holds 4 columns.
  const int nx = std::min(kBlockCells, map->width() - x0), ny = std::min(kBlockCells, map->height() - y0);
  const int tw = nx * p, th = ny * p;
  std::vector<uint8_t> px(static_cast<size_t>(tw) * static_cast<size_t>(th) * 4, 0);
  std::vector<int> sampleX(static_cast<size_t>(p)), sampleY(static_cast<size_t>(p));
  for (int l = 0; l < map->layerCount(); ++l) {
    if (!map->layer(l).visible) continue;
    for (int cy = 0; cy < ny; ++cy)
      for (int cx = 0; cx < nx; ++cx) {
        const Sprite* sp = spriteAt(l, x0 + cx, y0 + cy);
        if (!sp) continue;
        const Texture& tex = *sp->texture;
        const std::vector<uint8_t>& src = tex.pixels();
        // Nearest sampling at the middle of each target pixel, as the tile would be drawn.
        for (int i = 0; i < p; ++i) {
          // With a 16 pixel sprite and p = 8, i = 0 reads offset 1 and i = 7 offset 15. The clamp
          // keeps a sprite that runs past its sheet within the texture.
          sampleX[static_cast<size_t>(i)] =
              std::clamp(sp->x + (2 * i + 1) * sp->w / (2 * p), 0, tex.width() - 1);
          sampleY[static_cast<size_t>(i)] =
              std::clamp(sp->y + (2 * i + 1) * sp->h / (2 * p), 0, tex.height() - 1);
        }
        for (int py = 0; py < p; ++py) {
          const uint8_t* row = &src[static_cast<size_t>(sampleY[static_cast<size_t>(py)]) *
                                    static_cast<size_t>(tex.width()) * 4];
          uint8_t* d =
              &px[(static_cast<size_t>(cy * p + py) * static_cast<size_t>(tw) + static_cast<size_t>(cx * p)) *
                  4];
          for (int i = 0; i < p; ++i, d += 4) {
            const uint8_t* sc = row + static_cast<size_t>(sampleX[static_cast<size_t>(i)]) * 4;
            const int sa = sc[3];
            if (sa == 0) continue;
            if (sa == 255) {
              d[0] = sc[0], d[1] = sc[1], d[2] = sc[2], d[3] = 255;
              continue;
            }
            // Straight-alpha "over", as the blend of a tile drawn on top.
            const int da = d[3] * (255 - sa) / 255;
            // sa is above 0 here, so oa is too and can be divided by. Source 200 at alpha 128 over
            // 100 at alpha 255 gives da 127, oa 255 and (200 * 128 + 100 * 127) / 255 = 150.
            const int oa = sa + da;
            for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>((sc[k] * sa + d[k] * da) / oa);
            d[3] = static_cast<uint8_t>(oa);
          }
        }
      }
  }
  bool opaque = true;
  for (size_t i = 3; i < px.size() && opaque; i += 4) opaque = px[i] == 255;
  b.opaque = opaque;
  b.texture = std::make_shared<Texture>(tw, th, std::move(px), "tile block");
  b.cellPixels = cellPixels;
}

void TilemapRenderer::drawTile(DrawContext& ctx, int layer, int x, int y) {
  const Sprite* sp = spriteAt(layer, x, y);
  if (!sp) return;
  static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
  DrawVertex v[4];
  cellCorners(ctx, x, y, x, y, v);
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

void TilemapRenderer::cellCorners(const DrawContext& ctx, int x0, int y0, int x1, int y1,
                                  DrawVertex v[4]) const {
  const float s = map->cellSize();
  const TilePoint o = map->origin();
  // The range includes x1 and y1, hence the + 1. Rows count downward while world y goes up, so y
  // is subtracted.
  const float left = o.x + x0 * s, top = o.y - y0 * s, right = o.x + (x1 + 1) * s,
              bottom = o.y - (y1 + 1) * s;
  ctx.worldToFrame.apply(left, top, v[0].x, v[0].y);
  ctx.worldToFrame.apply(right, top, v[1].x, v[1].y);
  ctx.worldToFrame.apply(right, bottom, v[2].x, v[2].y);
  ctx.worldToFrame.apply(left, bottom, v[3].x, v[3].y);
}

void TilemapRenderer::ageBlocks() {
  dropBlocksIfStale();
  // Counts calls, and each block's lastFrame is compared with it. A block last drawn at 100 stays
  // at 180, as 100 + 120 is not below 180, and goes at 240.
  ++frame_;
  // Runs on frames with nothing in view too, so a camera that left the map frees its blocks.
  if (frame_ % 60 == 0)
    for (auto it = blocks_.begin(); it != blocks_.end();)
      it = it->second.lastFrame + kKeepFrames < frame_ ? blocks_.erase(it) : std::next(it);
}

bool TilemapRenderer::hiddenByFog(int x0, int y0, int x1, int y1) const {
  // See-through fog leaves the tiles showing, so they must still be drawn; one cell in the range
  // that is not fully covered has the same effect.
  if (!map->fogVisible || fogColor.a < 1.0f) return false;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (map->fogAt({x, y}) != TileMap::kFogCovered) return false;
  return true;
}

void TilemapRenderer::drawBlocks(DrawContext& ctx, int cx0, int cy0, int cx1, int cy1) {
  // The length of one world x step in the frame, so a turned view gives the same size.
  const float onScreen = std::hypot(ctx.worldToFrame.a, ctx.worldToFrame.b) * map->cellSize();
  const int want = blockCellPixels(nativeCellPixels_, onScreen);
  // Rounded up, so 20 columns make 3 blocks and each pair of bx and by gets its own key.
  const int perRow = (map->width() + kBlockCells - 1) / kBlockCells;
  int64_t budget = kBuildPixelsPerFrame;
  for (int by = cy0 / kBlockCells; by <= cy1 / kBlockCells; ++by)
    for (int bx = cx0 / kBlockCells; bx <= cx1 / kBlockCells; ++bx) {
      const int x0 = bx * kBlockCells, y0 = by * kBlockCells;
      const int x1 = std::min(map->width(), x0 + kBlockCells) - 1,
                y1 = std::min(map->height(), y0 + kBlockCells) - 1;
      // Under thick fog the block is neither built nor drawn: the fog covers all of it in view.
      if (hiddenByFog(std::max(x0, cx0), std::max(y0, cy0), std::min(x1, cx1), std::min(y1, cy1))) continue;
      // A new entry has cellPixels 0, which never equals want (at least 1), so it is built as soon
      // as the budget allows.
      Block& b = blocks_[by * perRow + bx];
      b.lastFrame = frame_;
      // The budget is tested before building, so the last block may overrun it and one build is
      // always possible. At 32 pixels a cell, a full block over 4 layers costs 256 * 256 * 4 =
      // 262144, which allows four.
      if (b.cellPixels != want && budget > 0) {
        buildBlock(b, bx, by, want);
        budget -= static_cast<int64_t>(b.texture->width()) * b.texture->height() * map->layerCount();
      }
      if (!b.texture) {
        // Not built yet (the frame's budget is spent): its tiles one by one.
        for (int l = 0; l < map->layerCount(); ++l)
          if (map->layer(l).visible)
            for (int y = std::max(y0, cy0); y <= std::min(y1, cy1); ++y)
              for (int x = std::max(x0, cx0); x <= std::min(x1, cx1); ++x) drawTile(ctx, l, x, y);
        continue;
      }
      DrawVertex v[4];
      // The picture holds the whole block, so its corners are not cut to the view; cutting them
      // would squeeze it.
      cellCorners(ctx, x0, y0, x1, y1, v);
      const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
      for (int k = 0; k < 4; ++k) {
        v[k].u = us[k];
        v[k].v = vs[k];
        v[k].color = Color::white();
      }
      ctx.device.drawQuad(b.texture.get(), TextureVariant::Normal,
                          b.opaque ? BlendMode::Opaque : BlendMode::Alpha, v);
    }
}

void TilemapRenderer::draw(DrawContext& ctx) {
  if (!map || map->width() <= 0 || map->height() <= 0) return;
  if (ctx.device.drawsPixels() && !material) ageBlocks();
  // The cells in view: the frame's corners back into the world.
  Affine2D toWorld;
  if (!ctx.worldToFrame.invert(toWorld)) return;
  float wx0, wy0, wx1, wy1;
  toWorld.apply(0, 0, wx0, wy0);
  toWorld.apply(static_cast<float>(ctx.device.logicalWidth()), static_cast<float>(ctx.device.logicalHeight()),
                wx1, wy1);
  const float s = map->cellSize();
  const TilePoint o = map->origin();
  // floor and not a plain cast, which rounds toward zero: a view ending at cell -0.5 gives cx1 =
  // -1 and nothing is drawn, where a cast would give column 0.
  const int cx0 = std::max(0, static_cast<int>(std::floor((std::min(wx0, wx1) - o.x) / s)));
  const int cx1 = std::min(map->width() - 1, static_cast<int>(std::floor((std::max(wx0, wx1) - o.x) / s)));
  const int cy0 = std::max(0, static_cast<int>(std::floor((o.y - std::max(wy0, wy1)) / s)));
  const int cy1 = std::min(map->height() - 1, static_cast<int>(std::floor((o.y - std::min(wy0, wy1)) / s)));
  if (cx0 > cx1 || cy0 > cy1) return;

  // Headless, nothing is drawn: the tiles cost nothing there.
  if (ctx.device.drawsPixels() && !material) {
    drawBlocks(ctx, cx0, cy0, cx1, cy1);
  } else if (ctx.device.drawsPixels()) {
    for (int l = 0; l < map->layerCount(); ++l)
      if (map->layer(l).visible)
        for (int y = cy0; y <= cy1; ++y)
          for (int x = cx0; x <= cx1; ++x) drawTile(ctx, l, x, y);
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
      // Only cells of equal value join: covered, covered, thin, clear gives two rectangles.
      int end = x;
      while (end + 1 <= cx1 && map->fogAt({end + 1, y}) == f) ++end;
      DrawVertex v[4];
      cellCorners(ctx, x, y, end, y, v);
      const Color c = f == TileMap::kFogThin ? fogColor.withAlpha(fogColor.a * thinFogAlpha) : fogColor;
      for (auto& k : v) k.color = c;
      ctx.device.drawQuad(nullptr, TextureVariant::Normal, BlendMode::Alpha, v);
      x = end + 1;
    }
  }
}

}  // namespace engine
