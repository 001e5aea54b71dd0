#pragma once
// A grid map of tile layers over tile sets, with a fog layer, cell <-> world conversion, path search
// and an XML form that keeps every layer and the fog.
//
// Cells are (x, y) with x to the right and y downwards; cell (0, 0) is the top-left one and the map's
// top-left corner sits at `origin` in world space, where y grows upwards.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pathfind.h"

namespace engine {

struct TilePoint {
  float x = 0, y = 0;
};

struct Tile {
  int index = -1;        // global index, what a layer cell holds
  int mappedIndex = -1;  // the tile's index in its set's mapping (what game rules read)
  bool collision = false;
  std::string sprite;  // sprite name for drawing
};

struct TileSet {
  std::string name;
  int firstIndex = 0;  // global index of tiles[0]
  std::vector<Tile> tiles;
};

struct TileLayer {
  std::string name;
  bool visible = true;
  std::vector<int> cells;  // width x height, row by row; kEmpty where there is no tile
};

// One fog cell whose level changed, for the renderer (fade tells it to fade the change in).
struct FogChange {
  GridCell cell;
  bool fade = false;
};

class TileMap {
 public:
  static constexpr int kEmpty = -1;
  static constexpr int kFogCovered = -1;
  static constexpr int kFogClear = 0;
  static constexpr int kFogThin = 1;  // the soft rim just outside a sight radius
  static constexpr float kDefaultCellSize = 0.32f;
  static constexpr int kMaxSide = 4096;

  TileMap() = default;
  TileMap(int width, int height, float cellSize = kDefaultCellSize);

  // Clears every layer to empty and covers the whole fog; tile sets and layer names stay.
  void resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  bool inside(GridCell c) const { return inside(c.x, c.y); }

  float cellSize() const { return cellSize_; }
  void setCellSize(float s) { cellSize_ = s; }
  TilePoint origin() const { return origin_; }
  void setOrigin(TilePoint p) { origin_ = p; }
  // Whether the map keeps its own saved data (fog included) rather than being rebuilt from its template.
  bool handlesOwnData = true;
  std::string name = "Tile Map";
  std::string fogName = "Fog of War";
  bool fogVisible = true;

  // World centre of a cell: (s x + s/2, -(s y + s/2)) from the origin.
  TilePoint cellCenter(GridCell c) const;
  // The cell under a world point, each coordinate truncated toward zero (so points just above or left
  // of the map land in row or column 0). Not clamped to the map.
  GridCell cellAt(TilePoint p) const;

  // Appends a tile set; its tiles get consecutive global indexes. Returns the first one.
  int addTileSet(std::string setName, std::vector<Tile> tiles);
  const std::vector<TileSet>& tileSets() const { return tileSets_; }
  int tileCount() const { return static_cast<int>(tiles_.size()); }
  const Tile* tile(int index) const;

  int addLayer(std::string layerName);
  int layerCount() const { return static_cast<int>(layers_.size()); }
  const TileLayer& layer(int i) const { return layers_.at(static_cast<size_t>(i)); }
  void setLayerVisible(int i, bool visible) { layers_.at(static_cast<size_t>(i)).visible = visible; }
  int layerIndex(std::string_view layerName) const;  // -1 when there is none

  // Global tile index at a cell, kEmpty outside the map or for a missing layer.
  int tileIndexAt(int layer, GridCell c) const;
  const Tile* tileAt(int layer, GridCell c) const;
  // False (and nothing changed) for a cell outside the map, a missing layer or an unknown tile index.
  bool setTile(int layer, GridCell c, int index);

  // A cell is blocked when a tile on any layer carries the collision flag; outside the map counts as blocked.
  bool isBlocked(GridCell c) const;

  int fogAt(GridCell c) const;  // kFogCovered outside the map
  bool isFogCovered(GridCell c) const { return fogAt(c) == kFogCovered; }
  void coverAllFog();
  // Clears the fog within `radius` cells (Euclidean) of the centre and thins it on the rim just beyond.
  // Fog never comes back this way: a cell only becomes clearer.
  void uncoverFog(GridCell center, int radius, bool fade);
  // The fog cells changed since the last call; a cover-all is reported through fogRevision() alone.
  std::vector<FogChange> takeFogChanges();
  uint32_t fogRevision() const { return fogRevision_; }
  // Grows whenever a layer cell, a layer or a tile set changes (drawing caches follow it).
  uint32_t tileRevision() const { return tileRevision_; }

  // Route between two cells over cells that are not blocked; see GridPathfinder::find.
  bool findPath(GridCell from, GridCell to, std::vector<GridCell>& path, PathOptions options = {}) const;
  int lastPathCost() const { return pathfinder_.lastCost(); }

  std::string toXml() const;
  // Replaces the whole map with the XML form; on malformed input logs a warning and keeps the map as it was.
  bool fromXml(std::string_view xml);

 private:
  void rebuildBlocked() const;

  int width_ = 0, height_ = 0;
  float cellSize_ = kDefaultCellSize;
  TilePoint origin_;
  std::vector<TileSet> tileSets_;
  std::vector<Tile> tiles_;  // by global index; gaps hold index -1
  std::vector<TileLayer> layers_;
  std::vector<int8_t> fog_;
  size_t clearCells_ = 0;  // of fog_; when all are, uncovering has nothing left to do
  std::vector<FogChange> fogChanges_;
  uint32_t fogRevision_ = 0;
  uint32_t tileRevision_ = 0;

  mutable std::vector<uint8_t> walkable_;
  mutable bool walkableDirty_ = true;
  mutable GridPathfinder pathfinder_;
};

}  // namespace engine
