#pragma once
// A map or village-land cell: the tile map's grid cell, so world code and the map share one type.
// Its text form "(x, y)" names the members of cell-keyed dictionaries in saved records.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/pathfind.h"

using Cell = engine::GridCell;

inline std::string cellText(Cell c) {
  return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

template <>
struct std::hash<engine::GridCell> {
  size_t operator()(const engine::GridCell& c) const noexcept {
    return std::hash<uint64_t>{}((static_cast<uint64_t>(static_cast<uint32_t>(c.x)) << 32) |
                                 static_cast<uint32_t>(c.y));
  }
};
