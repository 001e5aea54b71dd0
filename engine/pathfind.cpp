/*
 * Finds a cheapest path with A*, using integer costs. find() checks its input, settles cells in
 * heap order until the goal comes up, then follows parent links back to build the path. Raising
 * stamp_ makes the marks of earlier searches stale at once, so the buffers need no clearing. They
 * belong to the instance, so one instance must not run two searches at the same time.
 */
#include "engine/pathfind.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

// Min-heap order: lower f first, then lower h (nearer the goal), then the older entry.
struct Later {
  template <typename E>
  bool operator()(const E& a, const E& b) const {
    // The standard heap functions keep the largest element in front, so the test is reversed to
    // bring the lowest f there.
    if (a.f != b.f) return a.f > b.f;
    if (a.h != b.h) return a.h > b.h;
    return a.index > b.index;
  }
};

// The exact cost on an empty grid, so it never overestimates and the goal's cost is final once
// settled. For dx = 3, dy = -5 it is 14 * 3 + 10 * 2 = 62 with diagonals, 80 without.
int heuristic(int dx, int dy, bool diagonal) {
  dx = std::abs(dx);
  dy = std::abs(dy);
  if (!diagonal) return GridPathfinder::kStraightCost * (dx + dy);
  int lo = std::min(dx, dy), hi = std::max(dx, dy);
  return GridPathfinder::kDiagonalCost * lo + GridPathfinder::kStraightCost * (hi - lo);
}

}  // namespace

bool GridPathfinder::find(int width, int height, const uint8_t* walkable, GridCell start, GridCell goal,
                          std::vector<GridCell>& path, PathOptions options) {
  path.clear();
  lastCost_ = -1;
  auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < width && y < height; };
  if (width <= 0 || height <= 0 || !inside(start.x, start.y) || !inside(goal.x, goal.y)) return false;
  // Comes before the goal's walkable test, so standing on a blocked goal still succeeds.
  if (start == goal) {
    lastCost_ = 0;
    return true;
  }
  if (!walkable[goal.y * width + goal.x]) return false;

  const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
  // Buffers only grow; a smaller grid uses their front part.
  if (g_.size() < n) {
    g_.resize(n);
    parent_.resize(n);
    seen_.assign(n, 0);
    closed_.assign(n, 0);
  }
  if (++stamp_ == 0) {  // wrapped: old stamps could read as current
    std::fill(seen_.begin(), seen_.end(), 0);
    std::fill(closed_.begin(), closed_.end(), 0);
    stamp_ = 1;
  }
  heap_.clear();

  const int startIdx = start.y * width + start.x, goalIdx = goal.y * width + goal.x;
  auto open = [&](int idx, int x, int y, int g, int from) {
    int h = heuristic(goal.x - x, goal.y - y, options.diagonal);
    seen_[idx] = stamp_;
    g_[idx] = g;
    parent_[idx] = from;
    // A cell reached again more cheaply is pushed a second time; the older entry stays in the heap
    // and is skipped when popped.
    heap_.push_back({g + h, h, idx});
    std::push_heap(heap_.begin(), heap_.end(), Later{});
  };
  open(startIdx, start.x, start.y, 0, -1);

  // Straight steps must stay first: both dirs and the d >= 4 test depend on that order.
  static constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
  static constexpr int kDy[8] = {0, 0, 1, -1, 1, -1, 1, -1};
  const int dirs = options.diagonal ? 8 : 4;
  auto passable = [&](int x, int y) { return inside(x, y) && walkable[y * width + x]; };

  while (!heap_.empty()) {
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    OpenEntry cur = heap_.back();
    heap_.pop_back();
    if (closed_[cur.index] == stamp_) continue;  // a stale entry for a cell already settled
    closed_[cur.index] = stamp_;
    if (cur.index == goalIdx) break;
    const int cx = cur.index % width, cy = cur.index / width, cg = g_[cur.index];
    for (int d = 0; d < dirs; ++d) {
      int nx = cx + kDx[d], ny = cy + kDy[d];
      if (!passable(nx, ny)) continue;
      bool diag = d >= 4;
      if (diag && !options.cutCorners && (!passable(cx + kDx[d], cy) || !passable(cx, cy + kDy[d]))) continue;
      int ni = ny * width + nx;
      if (closed_[ni] == stamp_) continue;
      int ng = cg + (diag ? kDiagonalCost : kStraightCost);
      if (seen_[ni] == stamp_ && g_[ni] <= ng) continue;
      open(ni, nx, ny, ng, cur.index);
    }
  }
  if (closed_[goalIdx] != stamp_) return false;

  lastCost_ = g_[goalIdx];
  // The start is left out, and its parent of -1 is never followed.
  for (int i = goalIdx; i != startIdx; i = parent_[i]) path.push_back({i % width, i / width});
  std::reverse(path.begin(), path.end());
  return true;
}

}  // namespace engine
