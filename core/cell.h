#pragma once
// A map or village-land cell: two 32-bit integers. Its text form "(x, y)" names the members of
// cell-keyed dictionaries in saved records.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct Cell {
  int32_t x = 0;
  int32_t y = 0;

  constexpr Cell() = default;
  constexpr Cell(int32_t x_, int32_t y_) : x(x_), y(y_) {}
  constexpr bool operator==(const Cell&) const = default;

  std::string toString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
};

template <>
struct std::hash<Cell> {
  size_t operator()(const Cell& c) const noexcept {
    return std::hash<uint64_t>{}((static_cast<uint64_t>(static_cast<uint32_t>(c.x)) << 32) |
                                 static_cast<uint32_t>(c.y));
  }
};
