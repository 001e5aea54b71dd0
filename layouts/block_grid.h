#pragma once
// Where a window's blocks sit in their list area: a grid of `columns` from the list's top-left
// corner, blocks `gap` apart, with the padding the list keeps around them. The windows' layouts name
// one grid for each of their lists; the windows place their blocks and size their lists by it.
#include "engine/object_math.h"

struct BlockGrid {
  // Columns enough for any row: the grid is a single row.
  static constexpr int kOneRow = 1 << 30;

  int columns = 1;
  float gapX = 5.0f, gapY = 5.0f;
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;

  // The top-left corner of block `index` of size `block` (y grows upwards, so rows go down).
  engine::Vec2 at(int index, engine::Vec2 block) const {
    const int col = index % columns, row = index / columns;
    return {(block.x + gapX) * static_cast<float>(col) + left,
            -top - (block.y + gapY) * static_cast<float>(row)};
  }
  int rows(int count) const { return (count + columns - 1) / columns; }
  // The list's height over `rows` rows of blocks `blockHeight` tall, and its width over `cols`.
  float height(int rows, float blockHeight) const {
    return top + (blockHeight + gapY) * static_cast<float>(rows) + bottom;
  }
  float width(int cols, float blockWidth) const {
    return left + (blockWidth + gapX) * static_cast<float>(cols) + right;
  }
};
