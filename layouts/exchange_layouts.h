#pragma once
// The exchange window between two touching carriages, on the map's canvas.
#include "layouts/block_grid.h"

namespace engine {
class GameObject;
}
class ExchangeDialog;

// Where the window puts its carriage tabs (one row) and the two carriages' goods and guards.
struct ExchangeGrids {
  static constexpr BlockGrid carriageTabs{.columns = BlockGrid::kOneRow, .gapX = 5.0f};
  // The last row's gap is not kept below it: 10 of padding less the 8 of the gap.
  static constexpr BlockGrid goods{
      .columns = 5, .gapX = 8.0f, .gapY = 8.0f, .left = 10.0f, .top = 10.0f, .bottom = 2.0f};
  static constexpr BlockGrid guards{
      .columns = 3, .gapX = 8.0f, .gapY = 8.0f, .left = 10.0f, .top = 10.0f, .bottom = 2.0f};
};

struct ExchangeLayouts {
  // The window, hidden, on the map scene's canvas (the map's current scene owns it).
  static ExchangeDialog& buildExchangeDialog(engine::GameObject& canvas);
};
