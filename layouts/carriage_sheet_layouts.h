#pragma once
// The carriage sheet and its pop panels (upgrade, statistics, guards, fight records, drop, coupons).
#include "engine/object.h"
#include "layouts/block_grid.h"

class BaseScene;
class CarriageInfoDialog;

// Where the sheet's pop panels put their rows and blocks.
struct CarriageSheetGrids {
  static constexpr BlockGrid upgrades{.top = 15.0f, .bottom = 15.0f};
  static constexpr BlockGrid coupons{.columns = 5, .left = 10.0f, .top = 10.0f, .bottom = 5.0f};
  static constexpr BlockGrid statistics{.left = 15.0f, .top = 15.0f, .bottom = 15.0f};
  static constexpr BlockGrid guards{
      .columns = 3, .gapX = 2.0f, .gapY = 2.0f, .left = 15.0f, .top = 15.0f, .bottom = 15.0f};
};

struct CarriageSheetLayouts {
  static CarriageInfoDialog& build(engine::GameObject& canvas, BaseScene& scene);
  // The scene's sheet: the one on its canvas, or one built there now.
  static CarriageInfoDialog* dialogOf(BaseScene& scene);
};
