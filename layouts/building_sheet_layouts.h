#pragma once
// The building sheet's window, built under a village scene's UI canvas.
#include "engine/object.h"
#include "layouts/block_grid.h"

class BaseScene;
class BuildingInfoDialog;

// The upgrade cost's row: the caption and each amount, this far apart, centred as a whole.
struct BuildingSheetGrids {
  static constexpr BlockGrid upgradeCost{.columns = BlockGrid::kOneRow, .gapX = 8.0f};
};

struct BuildingSheetLayouts {
  // A new sheet under `canvas`, registered with `scene`; hidden until shown.
  static BuildingInfoDialog& buildBuildingInfoDialog(engine::GameObject& canvas, BaseScene& scene);
  // The scene's sheet, built under its UI canvas on first use (null without a canvas).
  static BuildingInfoDialog* forScene(BaseScene& scene);
};
