#pragma once
// Draws a tile map: its visible layers with each tile's sprite from one sheet, then the fog over it
// (covered cells dark, the thin rim half dark). Only the cells in view are drawn.
//
// The layers of each block of 8 by 8 cells are flattened into one picture at about the size the
// block is shown, so a frame blits a few dozen pictures instead of thousands of tiles (the software
// renderer pays per blit). Blocks are rebuilt when a tile or a layer's visibility changes, when the
// zoom asks for another size (a few per frame; until then the old picture is stretched), and
// forgotten once out of view for a while.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/tilemap.h"

namespace engine {

class TilemapRenderer : public Renderer {
 public:
  std::shared_ptr<TileMap> map;
  std::string sheetPath = "Images/main_atlas";
  Color fogColor = Color(0.05f, 0.06f, 0.1f, 1.0f);
  float thinFogAlpha = 0.5f;

  Bounds bounds() const override;
  void draw(DrawContext& ctx) override;
  std::unique_ptr<Component> clone() const override { return std::make_unique<TilemapRenderer>(*this); }
  // Forgets looked-up sprites and flattened blocks (after the sheet or the tile sets change).
  void clearSpriteCache() {
    sprites_.clear();
    blocks_.clear();
  }

  static constexpr int kBlockCells = 8;
  // Pixels of block building allowed in one frame (a few milliseconds).
  static constexpr int64_t kBuildPixelsPerFrame = 1 << 20;
  // Frames a block out of view is kept.
  static constexpr uint64_t kKeepFrames = 120;
  int cachedBlockCount() const { return static_cast<int>(blocks_.size()); }
  // Pixels a cell takes in a block built for cells `onScreen` pixels wide: the tiles' own size halved
  // while it stays at least as large (and 4 or more).
  static int blockCellPixels(int nativePixels, float onScreen);

 private:
  struct Block {
    std::shared_ptr<Texture> texture;
    int cellPixels = 0;
    bool opaque = false;  // no see-through pixel: copied, not blended
    uint64_t lastFrame = 0;
  };
  const Sprite* spriteFor(const Tile& t);
  const Sprite* spriteAt(int layer, int x, int y);
  void dropBlocksIfStale();
  void ageBlocks();
  void buildBlock(Block& b, int bx, int by, int cellPixels);
  void drawTile(DrawContext& ctx, int layer, int x, int y);
  // Whether the fog is drawn opaque over every cell of the range, so what lies beneath never shows.
  bool hiddenByFog(int x0, int y0, int x1, int y1) const;
  void drawBlocks(DrawContext& ctx, int cx0, int cy0, int cx1, int cy1);
  // Frame corners of the cells x0..x1, y0..y1: top left, top right, bottom right, bottom left.
  void cellCorners(const DrawContext& ctx, int x0, int y0, int x1, int y1, DrawVertex v[4]) const;
  std::map<std::string, std::shared_ptr<Sprite>> sprites_;
  std::unordered_map<int, Block> blocks_;
  const TileMap* blocksMap_ = nullptr;
  uint32_t blocksRevision_ = 0;
  uint64_t blocksLayers_ = 0;
  uint64_t frame_ = 0;
  int nativeCellPixels_ = 0;
};

}  // namespace engine
