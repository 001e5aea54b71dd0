#pragma once
// Draws a tile map: its visible layers with each tile's sprite from one sheet, then the fog over it
// (covered cells dark, the thin rim half dark). Only the cells in view are drawn.
#include <map>
#include <memory>
#include <string>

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
  // Forgets looked-up sprites (after the sheet or the tile sets change).
  void clearSpriteCache() { sprites_.clear(); }

 private:
  const Sprite* spriteFor(const Tile& t);
  std::map<std::string, std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
