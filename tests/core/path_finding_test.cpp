#include "core/path_finding.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A width x height grid with eight neighbours per cell; cells listed in `walls` cannot be entered.
class Grid {
 public:
  Grid(int width, int height, std::initializer_list<std::pair<int, int>> walls = {}) : width_(width) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) nodes_.push_back(std::make_unique<MapNode>(true, x, y));
    for (auto [x, y] : walls) at(x, y)->walkable = false;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if ((dx || dy) && nx >= 0 && ny >= 0 && nx < width && ny < height)
              at(x, y)->neighbours.push_back(at(nx, ny));
          }
  }
  MapNode* at(int x, int y) { return nodes_[y * width_ + x].get(); }

 private:
  int width_;
  std::vector<std::unique_ptr<MapNode>> nodes_;
};

TEST(PathFinding, OpenGridTakesDiagonalsAndStraightSteps) {
  Grid grid(5, 5);
  AStarPathfinding finder;
  const auto path = finder.FindPath(grid.at(0, 0), grid.at(4, 2));
  ASSERT_TRUE(path);
  ASSERT_EQ(path->size(), 4u);
  EXPECT_EQ(path->back(), grid.at(4, 2));
  EXPECT_EQ(grid.at(4, 2)->gCost, 48);
  // Each step moves to a neighbouring cell, starting next to the start.
  const MapNode* prev = grid.at(0, 0);
  for (const MapNode* n : *path) {
    EXPECT_LE(std::abs(n->gridX - prev->gridX), 1);
    EXPECT_LE(std::abs(n->gridY - prev->gridY), 1);
    prev = n;
  }
}

TEST(PathFinding, WallsStartAtTargetAndUnreachableTargets) {
  AStarPathfinding finder;
  {
    Grid grid(3, 3);
    const auto path = finder.FindPath(grid.at(1, 1), grid.at(1, 1));
    ASSERT_TRUE(path);
    EXPECT_TRUE(path->empty());
  }
  {
    // The target is walled in on every side.
    Grid grid(5, 5, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}});
    EXPECT_FALSE(finder.FindPath(grid.at(0, 0), grid.at(2, 2)));
  }
  {
    // A wall across the middle with one gap forces the way through the gap.
    Grid grid(5, 5, {{0, 2}, {1, 2}, {2, 2}, {3, 2}});
    const auto path = finder.FindPath(grid.at(0, 0), grid.at(0, 4));
    ASSERT_TRUE(path);
    bool throughGap = false;
    for (const MapNode* n : *path) throughGap |= n->gridX == 4 && n->gridY == 2;
    EXPECT_TRUE(throughGap);
    EXPECT_EQ(grid.at(0, 4)->gCost, finder.GetDistance(grid.at(0, 0), grid.at(3, 1)) + 14 + 14 +
                                        finder.GetDistance(grid.at(3, 3), grid.at(0, 4)));
  }
}

TEST(PathFinding, Distances) {
  MapNode a(true, 0, 0), b(true, 3, 1), c(true, -2, -2);
  AStarPathfinding finder;
  EXPECT_EQ(finder.GetDistance(&a, &b), 14 + 20);
  EXPECT_EQ(finder.GetDistance(&b, &a), 34);
  EXPECT_EQ(finder.GetDistance(&a, &c), 28);
  EXPECT_EQ(finder.GetDistance(&a, &a), 0);
}

}  // namespace
