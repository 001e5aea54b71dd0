#pragma once
// The world map's two tile sets. Each tile carries the mapped index that the map scene reads to tell
// the terrain of a cell: an overlay decides the terrain, and the overlay "none" leaves it to the ground.
#include <functional>
#include <string>
#include <vector>

#include "engine/tilemap.h"

namespace mapgen {

// Mapped indexes of the ground tiles.
namespace ground {
constexpr int kWater = 0, kSwamp = 4, kSwampDeep = 7, kLava = 12, kPlain = 32, kWasteland = 40, kDesert = 48,
              kWetland = 50;
}
// Mapped indexes of the overlay tiles.
namespace overlay {
constexpr int kShore = 8, kGrass = 33, kForest = 36, kHill = 38, kMountain = 39, kWastePatch = 41,
              kDryForest = 44, kRockyHill = 46, kSnowMountain = 47, kDunes = 49, kLavaPool = 51, kJungle = 52,
              kRocks = 55, kNone = 144;
}

struct TileDef {
  std::string sprite;  // in the terrain sheet; empty for the clear overlay
  int mapped = -1;
  bool collision = false;
};

// Ground tiles, in the order of the "ground" tile set.
const std::vector<TileDef>& groundTiles();
// Overlay tiles, in the order of the "overlay" tile set; the first one is the clear overlay.
const std::vector<TileDef>& overlayTiles();

// Detail tiles for the second overlay layer, which the terrain reading leaves alone: the shore's corners.
const std::vector<TileDef>& detailTiles();

// Adds the three sets to the map; the returned first indexes turn a set position into a global index.
struct TileSetIndexes {
  int groundFirst = 0, overlayFirst = 0, detailFirst = 0;
};
TileSetIndexes addTerrainTileSets(engine::TileMap& map);
// Position in the set of the tile with that sprite name; a name the set lacks is a programming error
// (throws).
int groundTile(const std::string& sprite);
int overlayTile(const std::string& sprite);
int detailTile(const std::string& sprite);

// Sand along the water cells that touch land: a shore overlay for the sides, a detail tile for the
// corners that touch land only diagonally. `water` answers for any cell, outside the map too.
void drawShores(engine::TileMap& map, const TileSetIndexes& sets, int overlayLayer, int detailLayer,
                const std::function<bool(int x, int y)>& water);

}  // namespace mapgen
