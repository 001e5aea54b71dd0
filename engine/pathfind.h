#pragma once
// A* over a grid of walkable cells. Buffers are kept between searches, so repeated searches on the same
// grid size allocate nothing.
#include <cstdint>
#include <vector>

namespace engine {

struct GridCell {
  int x = 0, y = 0;
  friend bool operator==(GridCell a, GridCell b) { return a.x == b.x && a.y == b.y; }
  friend bool operator!=(GridCell a, GridCell b) { return !(a == b); }
};

struct PathOptions {
  bool diagonal = true;     // eight neighbours (a diagonal step costs 14, a straight one 10), else four
  bool cutCorners = false;  // a diagonal step may pass beside a blocked cell
};

class GridPathfinder {
 public:
  static constexpr int kStraightCost = 10;
  static constexpr int kDiagonalCost = 14;

  // `walkable` holds width x height bytes, row by row, non-zero where a cell may be entered. The start
  // cell itself need not be walkable (a traveller standing there may leave it). On success `path` runs
  // from the first cell after the start to the goal (empty when start is the goal); on failure it is
  // empty and the result false.
  bool find(int width, int height, const uint8_t* walkable, GridCell start, GridCell goal,
            std::vector<GridCell>& path, PathOptions options = {});
  // Cost of the last path found (in straight-step units of 10), -1 after a failed search.
  int lastCost() const { return lastCost_; }

 private:
  struct OpenEntry {
    int f, h, index;
  };
  std::vector<int> g_;
  std::vector<int> parent_;
  std::vector<uint32_t> seen_;    // == stamp_: g_ and parent_ are valid for this search
  std::vector<uint32_t> closed_;  // == stamp_: settled in this search
  std::vector<OpenEntry> heap_;
  uint32_t stamp_ = 0;
  int lastCost_ = -1;
};

}  // namespace engine
