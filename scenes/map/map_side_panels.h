#pragma once
// The arithmetic of the world map's side panels: sizes changed by the four size buttons in steps of
// 80 within their limits, blocks per row and the height of the panels' content. The panels
// themselves belong to MapScene (map_side_panels.cpp).
#include "engine/object_math.h"

struct MapSidePanels {
  static constexpr float SIZE_STEP = 80.0f;
  static constexpr float MIN_SIZE = 80.0f;
  static constexpr float MAX_WIDTH = 320.0f;

  // The carriage panel stands at the left edge, the village panel at the right one.
  enum class Side { Carriages, Villages, Other };

  // The size after the size button `param` (1: the inner edge to the left, 2: to the right,
  // 3: higher, at most maxHeight, 4: lower); a panel of neither side keeps its size.
  static engine::Vec2 adjustedSize(Side side, int param, engine::Vec2 size, float maxHeight);
  // Whole blocks in a row of the panel; at least one, so that a narrow panel still lists them.
  static int blocksPerRow(float panelWidth, float blockWidth);
  // The block's place under "Display Panel", from its top-left corner.
  static engine::Vec2 blockPosition(int index, int perRow, engine::Vec2 blockSize);
  static int rows(int count, int perRow);
};
