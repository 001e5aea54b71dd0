#include "tools/mapgen/tile_catalog.h"

#include <stdexcept>

namespace mapgen {
namespace {

std::vector<engine::Tile> toTiles(const std::vector<TileDef>& defs) {
  std::vector<engine::Tile> out;
  for (const TileDef& d : defs)
    out.push_back(engine::Tile{-1, d.mapped, d.collision, d.sprite.empty() ? "" : "tile_" + d.sprite});
  return out;
}

int find(const std::vector<TileDef>& defs, const std::string& sprite) {
  for (size_t i = 0; i < defs.size(); ++i)
    if (defs[i].sprite == sprite) return static_cast<int>(i);
  throw std::logic_error("no terrain tile named " + sprite);
}

}  // namespace

const std::vector<TileDef>& groundTiles() {
  // Water and lava are never entered; the map scene also treats any water ground as blocked.
  static const std::vector<TileDef> tiles = {
      {"water_a", ground::kWater, true},   {"water_b", ground::kWater, true},
      {"plain_a", ground::kPlain},         {"plain_b", ground::kPlain},
      {"wasteland_a", ground::kWasteland}, {"wasteland_b", ground::kWasteland},
      {"stone", ground::kWasteland},       {"desert_a", ground::kDesert},
      {"desert_b", ground::kDesert},       {"wetland_a", ground::kWetland},
      {"wetland_b", ground::kWetland},     {"swamp_a", ground::kSwamp},
      {"swamp_b", ground::kSwampDeep},     {"lava_a", ground::kLava, true},
      {"lava_b", ground::kLava, true},
  };
  return tiles;
}

const std::vector<TileDef>& overlayTiles() {
  static const std::vector<TileDef> tiles = {
      {"", overlay::kNone},
      {"grass_a", overlay::kGrass},
      {"grass_b", overlay::kGrass},
      {"forest", overlay::kForest},
      {"forest_b", overlay::kForest},
      {"jungle", overlay::kJungle},
      {"jungle_b", overlay::kJungle},
      {"dry_forest", overlay::kDryForest},
      {"hill", overlay::kHill},
      {"hill_b", overlay::kHill},
      {"hill_rock", overlay::kRockyHill},
      {"hill_rock_b", overlay::kRockyHill},
      {"mountain", overlay::kMountain, true},
      {"mountain_b", overlay::kMountain, true},
      {"mountain_snow", overlay::kSnowMountain, true},
      {"mountain_snow_b", overlay::kSnowMountain, true},
      {"waste_patch", overlay::kWastePatch},
      {"dunes", overlay::kDunes},
      {"lava_pool", overlay::kLavaPool, true},
      {"rocks", overlay::kRocks},
      {"rocks_b", overlay::kRocks},
      {"rocks_snow", overlay::kRocks},
      {"rocks_snow_b", overlay::kRocks},
      {"shore_1", overlay::kShore, true},
      {"shore_2", overlay::kShore, true},
      {"shore_3", overlay::kShore, true},
      {"shore_4", overlay::kShore, true},
      {"shore_5", overlay::kShore, true},
      {"shore_6", overlay::kShore, true},
      {"shore_7", overlay::kShore, true},
      {"shore_8", overlay::kShore, true},
      {"shore_9", overlay::kShore, true},
      {"shore_10", overlay::kShore, true},
      {"shore_11", overlay::kShore, true},
      {"shore_12", overlay::kShore, true},
      {"shore_13", overlay::kShore, true},
      {"shore_14", overlay::kShore, true},
      {"shore_15", overlay::kShore, true},
  };
  return tiles;
}

TileSetIndexes addTerrainTileSets(engine::TileMap& map) {
  TileSetIndexes out;
  out.groundFirst = map.addTileSet("ground", toTiles(groundTiles()));
  out.overlayFirst = map.addTileSet("overlay", toTiles(overlayTiles()));
  return out;
}

int groundTile(const std::string& sprite) {
  return find(groundTiles(), sprite);
}
int overlayTile(const std::string& sprite) {
  return find(overlayTiles(), sprite);
}

}  // namespace mapgen
