#pragma once
// A picture of the whole map drawn with the terrain tiles, for looking the map over.
#include <string>
#include <vector>

#include "tools/mapgen/world_map.h"

namespace mapgen {

struct CellRect {
  int x0 = 0, y0 = 0, x1 = kWorldSide, y1 = kWorldSide;  // x1, y1 excluded
};

// `cellPixels` per cell (the tiles are 32 pixels; smaller sizes sample them) of the cells in `area`.
// Villages get a marker.
bool writeOverview(const engine::TileMap& tm, const std::vector<VillageSite>& villages,
                   const std::string& pngPath, int cellPixels, CellRect area = {});

}  // namespace mapgen
