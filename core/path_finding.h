#pragma once
// A* search over grid cells whose nodes and neighbour lists the caller builds. The search writes the
// costs and parents into the caller's nodes and leaves them there: reset them before searching again.
#include <optional>
#include <vector>

class MapNode {
 public:
  MapNode(bool walkable, int gridX, int gridY) : walkable(walkable), gridX(gridX), gridY(gridY) {}

  int fCost() const { return gCost + hCost; }

  bool walkable;
  int gridX;
  int gridY;
  int gCost = 0;
  int hCost = 0;
  MapNode* parent = nullptr;
  std::vector<MapNode*> neighbours;  // set by the caller
};

class AStarPathfinding {
 public:
  // The steps after the start up to the target; empty when start is the target, nothing when the
  // target cannot be reached.
  std::optional<std::vector<MapNode*>> FindPath(MapNode* startNode, MapNode* targetNode);
  std::vector<MapNode*> RetracePath(MapNode* startNode, MapNode* endNode);
  // A straight step costs 10, a diagonal one 14.
  int GetDistance(const MapNode* nodeA, const MapNode* nodeB) const;
};
