#pragma once
// The village sheet's window with its pop panels, built under a scene's UI canvas.
#include "engine/object.h"
#include "layouts/block_grid.h"

class BaseScene;
class VillageInfoDialog;

struct VillageSheetLayouts {
  // A new sheet under `canvas`, registered with `scene`; hidden until shown.
  static VillageInfoDialog& buildVillageInfoDialog(engine::GameObject& canvas, BaseScene& scene);
  // The scene's sheet, built under its UI canvas on first use (null without a canvas).
  static VillageInfoDialog* forScene(BaseScene& scene);
};

// Where the sheet's blocks sit in the lists of its panels.
struct VillageSheetGrids {
  // The products strip is as wide as all its products side by side.
  static constexpr BlockGrid products{.columns = 5, .left = 10.0f, .top = 10.0f, .right = 10.0f};
  static constexpr BlockGrid quest{.left = 20.0f, .bottom = 40.0f};
  static constexpr BlockGrid coupons{.columns = 5, .left = 10.0f, .top = 10.0f, .bottom = 5.0f};
  static constexpr BlockGrid goods{.columns = 4, .left = 10.0f, .top = 10.0f, .bottom = 5.0f};
  // Two ingredients or more, "=" and the product, three a row under the title.
  static constexpr BlockGrid recipe{.columns = 3, .gapX = 55.0f, .left = 15.0f, .top = 75.0f};
  static constexpr BlockGrid carriages{.left = 10.0f, .top = 10.0f, .bottom = 5.0f};
  static constexpr BlockGrid buildings{.left = 15.0f, .top = 15.0f, .bottom = 15.0f};
  static constexpr BlockGrid monsters{
      .columns = 3, .gapX = 15.0f, .left = 15.0f, .top = 8.0f, .bottom = 8.0f};
  static constexpr BlockGrid priceChanges{.columns = 5, .left = 5.0f, .top = 5.0f};
};
