/*
 * Expands the open node with the lowest estimated total, notes cost and parent in the nodes
 * themselves, and rebuilds the route by walking those parents back from the target.
 */
#include "core/path_finding.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

std::optional<std::vector<MapNode*>> AStarPathfinding::FindPath(MapNode* startNode, MapNode* targetNode) {
  if (!startNode || !targetNode) return std::nullopt;
  std::vector<MapNode*> open{startNode};
  std::unordered_set<const MapNode*> inOpen{startNode};
  std::unordered_set<const MapNode*> closed;
  while (!open.empty()) {
    // Lowest f, then lowest h; on a full tie the node added first.
    size_t best = 0;
    for (size_t i = 1; i < open.size(); ++i) {
      const MapNode* n = open[i];
      const MapNode* b = open[best];
      if (n->fCost() < b->fCost() || (n->fCost() == b->fCost() && n->hCost < b->hCost)) best = i;
    }
    MapNode* current = open[best];
    // Erasing shifts the later nodes down and so keeps the order of insertion, which the tie rule
    // above relies on; swapping with the last element would break it.
    open.erase(open.begin() + static_cast<std::ptrdiff_t>(best));
    inOpen.erase(current);
    closed.insert(current);
    if (current == targetNode) return RetracePath(startNode, targetNode);

    for (MapNode* n : current->neighbours) {
      // Only neighbours are tested for walkable, so a blocked start still searches, while a
      // blocked target other than the start is never reached.
      if (!n || !n->walkable || closed.count(n)) continue;
      const int newCost = current->gCost + GetDistance(current, n);
      const bool known = inOpen.count(n) > 0;
      // A node outside the open list is taken whatever its gCost says: the initial 0 would
      // otherwise beat every new cost.
      if (newCost < n->gCost || !known) {
        n->gCost = newCost;
        n->hCost = GetDistance(n, targetNode);
        n->parent = current;
        if (!known) {
          open.push_back(n);
          inOpen.insert(n);
        }
      }
    }
  }
  return std::nullopt;
}

std::vector<MapNode*> AStarPathfinding::RetracePath(MapNode* startNode, MapNode* endNode) {
  std::vector<MapNode*> path;
  for (MapNode* n = endNode; n && n != startNode; n = n->parent) path.push_back(n);
  std::reverse(path.begin(), path.end());
  return path;
}

int AStarPathfinding::GetDistance(const MapNode* nodeA, const MapNode* nodeB) const {
  const int dx = std::abs(nodeA->gridX - nodeB->gridX);
  const int dy = std::abs(nodeA->gridY - nodeB->gridY);
  // The shorter axis is covered diagonally and the rest straight: 3 by 1 cells gives 14 + 20 = 34.
  const int lo = std::min(dx, dy);
  const int hi = std::max(dx, dy);
  return 14 * lo + 10 * (hi - lo);
}
