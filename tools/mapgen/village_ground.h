#pragma once
// The ground under a village scene, one map per village style: the 12 by 12 plots on open ground of
// the style, framed by a band of the style's countryside.
#include <cstdint>
#include <string>

#include "engine/tilemap.h"

namespace mapgen {

constexpr int kVillageStyles = 8;
constexpr int kPlotCells = 4;  // a plot is 1.28 world units, four cells
constexpr int kPlots = 12;
constexpr int kVillageBorderCells = 8;
constexpr int kVillageGroundSide = kPlots * kPlotCells + 2 * kVillageBorderCells;
// Plot (0, 0) is centred at (1.43, -1.43), so its top-left corner is at (0.79, -0.79); the map starts
// the border's width further out, and its cells line up with the plots.
constexpr float kPlotGridLeft = 0.79f;

// "Maps/VillageScene_<style>"
std::string villageGroundResource(int style);

engine::TileMap generateVillageGround(int style, uint32_t seed);

}  // namespace mapgen
