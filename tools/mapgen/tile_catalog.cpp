/*
 * Holds the terrain tile tables and turns sprite names into tile positions. addTerrainTileSets
 * copies the tables into a map in table order, so a position found by name plus the set's first
 * index gives the tile number that setTile takes. That is why the sets must be added before
 * drawShores or a generator places tiles. drawShores uses the same lookup to pick shore pieces
 * from bit masks written into the sprite names.
 */
#include "tools/mapgen/tile_catalog.h"

#include <stdexcept>

namespace mapgen {
namespace {

// Keeps the order of defs, since the find functions return positions in defs that are used as
// offsets into the added set. An empty sprite stays empty instead of becoming a bare "tile_".
std::vector<engine::Tile> toTiles(const std::vector<TileDef>& defs) {
  std::vector<engine::Tile> out;
  for (const TileDef& d : defs)
    out.push_back(engine::Tile{-1, d.mapped, d.collision, d.sprite.empty() ? "" : "tile_" + d.sprite});
  return out;
}

// A linear search that returns the first match, so a repeated sprite name would make the later
// entry unreachable by name.
int find(const std::vector<TileDef>& defs, const std::string& sprite) {
  for (size_t i = 0; i < defs.size(); ++i)
    if (defs[i].sprite == sprite) return static_cast<int>(i);
  throw std::logic_error("no terrain tile named " + sprite);
}

}  // namespace

// Several drawings may share one mapped index: "stone" looks different but reads as wasteland.
// Inserting or moving an entry shifts the tile numbers of those after it, and so changes the
// generated maps.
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

// The clear overlay must stay at position 0, because the village generator uses overlayFirst
// itself to mean no overlay. The number in a shore name is the mask of land sides that drawShores
// computes, from 1 to 15.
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

const std::vector<TileDef>& detailTiles() {
  static const std::vector<TileDef> tiles = [] {
    std::vector<TileDef> t;
    // Mask 0 has no tile because drawShores places no detail when no corner is set. The names must
    // match the ones it builds.
    for (int mask = 1; mask < 16; ++mask)
      t.push_back({"shore_corner_" + std::to_string(mask), overlay::kShore, true});
    return t;
  }();
  return tiles;
}

TileSetIndexes addTerrainTileSets(engine::TileMap& map) {
  TileSetIndexes out;
  out.groundFirst = map.addTileSet("ground", toTiles(groundTiles()));
  out.overlayFirst = map.addTileSet("overlay", toTiles(overlayTiles()));
  out.detailFirst = map.addTileSet("detail", toTiles(detailTiles()));
  return out;
}

int groundTile(const std::string& sprite) {
  return find(groundTiles(), sprite);
}
int overlayTile(const std::string& sprite) {
  return find(overlayTiles(), sprite);
}

int detailTile(const std::string& sprite) {
  return find(detailTiles(), sprite);
}

// Visits each water cell and asks about its eight neighbours, so `water` is called with
// coordinates one step outside the map. A shore replaces whatever overlay the cell had, so this
// has to run after the overlays are laid.
void drawShores(engine::TileMap& map, const TileSetIndexes& sets, int overlayLayer, int detailLayer,
                const std::function<bool(int x, int y)>& water) {
  static constexpr int kDx[4] = {0, 1, 0, -1}, kDy[4] = {-1, 0, 1, 0};  // north, east, south, west
  // Corners north-east, south-east, south-west, north-west, each between two of the sides above.
  static constexpr int kCx[4] = {1, 1, -1, -1}, kCy[4] = {-1, 1, 1, -1};
  for (int y = 0; y < map.height(); ++y)
    for (int x = 0; x < map.width(); ++x) {
      if (!water(x, y)) continue;
      int sides = 0, corners = 0;
      // Bit d stands for the side at kDx[d], kDy[d]. Land to the north and east gives 1 | 2 = 3,
      // hence "shore_3".
      for (int d = 0; d < 4; ++d)
        if (!water(x + kDx[d], y + kDy[d])) sides |= 1 << d;
      for (int d = 0; d < 4; ++d) {
        // The remainder closes the circle: corner 3, north-west, lies between west (3) and north
        // (0).
        const int a = d, b = (d + 1) % 4;  // the two sides beside corner d
        // A corner counts only if both sides beside it are water, as a land side already brings
        // its own shore. Land at the south-west alone sets bit 2, hence "shore_corner_4".
        if (!water(x + kCx[d], y + kCy[d]) && !(sides & (1 << a)) && !(sides & (1 << b))) corners |= 1 << d;
      }
      // Both tiles can fall on one cell, for example with land to the north and at the south-west
      // corner; the separate layers keep one from replacing the other.
      if (sides)
        map.setTile(overlayLayer, {x, y}, sets.overlayFirst + overlayTile("shore_" + std::to_string(sides)));
      if (corners)
        map.setTile(detailLayer, {x, y},
                    sets.detailFirst + detailTile("shore_corner_" + std::to_string(corners)));
    }
}

}  // namespace mapgen
