/*
 * Generates the ground of one village style: open land under the plots, with a frame of
 * countryside around it. A first pass decides which cells are wild and which are sea, a second
 * picks a ground and an overlay for each cell, and drawShores then edges the water. The choices
 * come from hashes and noise over the cell position and a seed mixed with the style, so the same
 * arguments give the same map.
 */
#include "tools/mapgen/village_ground.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "tools/mapgen/noise.h"
#include "tools/mapgen/tile_catalog.h"

namespace mapgen {
namespace {

constexpr int S = kVillageGroundSide;
// Both limits are inclusive: the plots cover the cells from kGridFirst to kGridLast on each axis.
constexpr int kGridFirst = kVillageBorderCells, kGridLast = kVillageBorderCells + kPlots * kPlotCells - 1;

// What a cell shows: its ground tile and its overlay (empty for none).
struct Look {
  std::string ground, overlay;
};

// The open ground the plots stand on.
std::string openGround(int style, bool alt) {
  switch (style) {
    case 1:
      return alt ? "wasteland_b" : "wasteland_a";  // undead
    case 6:
      return alt ? "wasteland_b" : "wasteland_a";  // cave
    case 7:
      return alt ? "wasteland_b" : "wasteland_a";  // devil
    case 8:
      return "stone";  // ice
    default:
      return alt ? "plain_b" : "plain_a";
  }
}

// The countryside beyond the plots; `n` picks among the style's looks, `b` is the second drawing.
Look wild(int style, float n, const std::string& b, bool alt) {
  // The noise n changes slowly from cell to cell, so each look forms patches, and a higher
  // threshold gives the first look more room. alt and b vary only the drawing. Every name returned
  // must exist in the tile tables, or the lookup throws.
  switch (style) {
    case 1:
      return n < 0.45f ? Look{"swamp_a", ""} : Look{"wasteland_a", "dry_forest"};
    case 2:
      return n < 0.4f ? Look{alt ? "wetland_b" : "wetland_a", ""} : Look{"wetland_a", "jungle" + b};
    case 3:
      return n < 0.5f ? Look{"plain_a", alt ? "grass_b" : "grass_a"} : Look{"plain_a", "forest" + b};
    case 4:
      return n < 0.35f ? Look{"plain_a", "grass_a"} : Look{"plain_a", "forest" + b};
    case 5:
      return n < 0.6f ? Look{"plain_a", alt ? "grass_b" : "grass_a"} : Look{"plain_a", "forest" + b};
    case 6:
      return n < 0.5f ? Look{"wasteland_a", "rocks" + b} : Look{"wasteland_a", "hill_rock" + b};
    case 7:
      return n < 0.4f ? Look{alt ? "lava_b" : "lava_a", ""} : Look{"wasteland_a", "rocks" + b};
    case 8:
      return n < 0.45f ? Look{"stone", "rocks_snow" + b} : Look{"stone", "mountain_snow" + b};
    default:
      return {"plain_a", ""};
  }
}

}  // namespace

std::string villageGroundResource(int style) {
  return "Maps/VillageScene_" + std::to_string(style);
}

engine::TileMap generateVillageGround(int style, uint32_t seed) {
  if (style < 1 || style > kVillageStyles)
    throw std::runtime_error("no village style " + std::to_string(style));
  // Gives each style its own noise, so that villages do not share one frame shape.
  const uint32_t s = seed + static_cast<uint32_t>(style) * 104729u;
  // Which cells are countryside: beyond the plots, with a wandering edge so the frame is not ruled.
  std::vector<uint8_t> wildCell(static_cast<size_t>(S) * S, 0), water(static_cast<size_t>(S) * S, 0);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      // Steps outside the plot square, counted along the farther axis: 2 cells left and 3 above
      // gives 3, and a cell among the plots gives 0.
      const int out = std::max({kGridFirst - x, x - kGridLast, kGridFirst - y, y - kGridLast, 0});
      if (out == 0) continue;
      // The noise shifts the distance by -3 up to just under 3. A cell 5 or more steps out is
      // therefore always wild, since 5 - 3 is above 1.5, while nearer ones depend on the noise.
      const float edge = out + (fbm(x / 4.0f, y / 4.0f, s ^ 0xE1u, 2) - 0.5f) * 6.0f;
      wildCell[static_cast<size_t>(y * S + x)] = edge > 1.5f;
      // A sea village looks out over the water on its south and east.
      if (style == 3 && (x > kGridLast + 1 || y > kGridLast + 1) && edge > 3.0f)
        water[static_cast<size_t>(y * S + x)] = 1;
    }
  engine::TileMap map(S, S, engine::TileMap::kDefaultCellSize);
  // Steps back from the plot grid's left edge by the width of the border, since cell 0 lies in the
  // frame.
  const float left = kPlotGridLeft - kVillageBorderCells * map.cellSize();
  map.setOrigin({left, -left});
  map.name = "Tile Map";
  const TileSetIndexes sets = addTerrainTileSets(map);
  const int groundLayer = map.addLayer("Ground");
  const int overlayLayer = map.addLayer("Overlay");
  const int detailLayer = map.addLayer("Detail");
  // Cells beyond the map count as sea for style 3, so open water at the map's rim gets no shore
  // there. The range test comes first and keeps the index inside the vector.
  auto isWater = [&](int x, int y) {
    return x < 0 || y < 0 || x >= S || y >= S ? style == 3 : water[static_cast<size_t>(y * S + x)] != 0;
  };
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      const uint32_t h = mix(static_cast<uint32_t>(x), static_cast<uint32_t>(y), s);
      // One cell in five on average takes the alternate ground; b uses higher bits of the same
      // hash, so the two picks do not move in step.
      const bool alt = h % 5 == 0;
      const std::string b = (h >> 8) % 3 == 0 ? "_b" : "";
      Look look{openGround(style, alt), ""};
      // Water is tested first because sea cells are marked wild as well: they need an edge above
      // 3, past the 1.5 for countryside.
      if (isWater(x, y)) {
        look = {h % 4 == 0 ? "water_b" : "water_a", ""};
      } else if (wildCell[static_cast<size_t>(y * S + x)]) {
        look = wild(style, fbm(x / 3.0f, y / 3.0f, s ^ 0x77u, 2), b, alt);
      }
      map.setTile(groundLayer, {x, y}, sets.groundFirst + groundTile(look.ground));
      map.setTile(overlayLayer, {x, y},
                  look.overlay.empty() ? sets.overlayFirst : sets.overlayFirst + overlayTile(look.overlay));
    }
  // Must follow the loop above, which would otherwise overwrite the shores with its own overlays.
  drawShores(map, sets, overlayLayer, detailLayer, isWater);
  // Nothing in a village is hidden.
  map.uncoverFog({S / 2, S / 2}, S, false);
  map.takeFogChanges();
  map.fogVisible = false;
  return map;
}

}  // namespace mapgen
