#pragma once
// The world map generator: 100 by 100 cells of terrain regions grown around the villages of the
// villages table, a coast all round, inland lakes, and passes cut so every village reaches every other.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/tilemap.h"

namespace mapgen {

constexpr int kWorldSide = 100;
constexpr uint32_t kWorldSeed = 20261229;
// The resource the map scene loads its tile map from (under the assets root, ".xml" appended).
inline constexpr const char* kWorldMapResource = "Maps/MapScene";
// Manhattan radius of the cells whose terrain sets a village's prices.
constexpr int kLandformRadius = 4;

// Terrain kinds, numbered as the game numbers them.
enum Terrain : int {
  kNoTerrain = -1,
  kWater = 0,
  kLava,
  kPlain,
  kGrass,
  kForest,
  kDryForest,
  kWasteland,
  kWetland,
  kSwamp,
  kDesert,
  kHill,
  kRocky,
  kMountain,
  kTerrainCount
};

bool isBlockingTerrain(int terrain);

struct VillageSite {
  int index = 0;  // village number, 1 to 30
  int x = 0, y = 0;
  int style = 0;  // 1 to 8, the village's monster kind
};

// The villages of the villages table's JSON text; throws std::runtime_error on a malformed table.
std::vector<VillageSite> readVillageSites(const std::string& json);

// The terrains a village of that style stands among (its region's landform).
const std::vector<int>& regionTerrains(int style);

struct WorldMap {
  std::vector<int> terrain;  // kWorldSide x kWorldSide, row by row
  engine::TileMap tiles;
  int terrainAt(int x, int y) const { return terrain[static_cast<size_t>(y * kWorldSide + x)]; }
};

// Same sites and seed, same map, byte for byte.
WorldMap generateWorldMap(const std::vector<VillageSite>& villages, uint32_t seed = kWorldSeed);

}  // namespace mapgen
