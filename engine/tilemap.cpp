/*
 * Keeps a grid of tile layers and a fog of war, answers which cells block movement, and saves and
 * loads the map as XML. Layer cells, fog and the walkable cache are row-major arrays of the same
 * size, with cell (x, y) at y * width_ + x. Tiles from all sets share one index space, and layers
 * store those indices. Edits mark the walkable cache stale; isBlocked and findPath rebuild it when
 * next asked. Revision counters rise with changes to tiles or fog, and uncoverFog also queues
 * cells for takeFogChanges.
 */
#include "engine/tilemap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <pugixml.hpp>
#include <sstream>

#include "engine/log.h"

namespace engine {
namespace {

constexpr int kXmlVersion = 1;
// Large enough for any map we ship, small enough that a broken file cannot ask for gigabytes.
constexpr int64_t kMaxCells = int64_t{1} << 22;

// Truncation toward zero that is defined for every float.
int truncToInt(float v) {
  // A float outside int's range has no defined conversion, so both ends clamp and NaN gives 0.
  // 2147483520 is the largest float below 2^31.
  if (std::isnan(v)) return 0;
  if (v >= 2147483520.0f) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

std::string floatText(float v) {
  char buf[32];
  // Nine significant digits bring the same float back when the text is read again.
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

bool validSize(int64_t w, int64_t h) {
  // The cell limit is 4194304, the area of a 2048 x 2048 map.
  return w > 0 && h > 0 && w <= TileMap::kMaxSide && h <= TileMap::kMaxSide && w * h <= kMaxCells;
}

// Rows of comma-separated integers, one text line per map row.
template <typename T>
std::string gridText(const std::vector<T>& cells, int width) {
  std::string out;
  out.reserve(cells.size() * 3 + 1);
  out.push_back('\n');
  for (size_t i = 0; i < cells.size(); ++i) {
    out += std::to_string(static_cast<int>(cells[i]));
    out.push_back((i + 1) % static_cast<size_t>(width) == 0 ? '\n' : ',');
  }
  return out;
}

// Reads exactly `count` integers in [lo, hi] separated by commas and white space.
bool parseGrid(const char* text, size_t count, int lo, int hi, std::vector<int>& out) {
  out.clear();
  out.reserve(count);
  const char* p = text;
  for (;;) {
    while (*p == ',' || *p == ' ' || *p == '\n' || *p == '\r' || *p == '\t') ++p;
    if (!*p) break;
    char* end = nullptr;
    long v = std::strtol(p, &end, 10);
    // strtol saturates on overflow, so a huge number falls outside [lo, hi] and is refused here.
    if (end == p || v < lo || v > hi || out.size() >= count) return false;
    out.push_back(static_cast<int>(v));
    p = end;
    // A number must end at a separator or the end of the text: 12x is refused instead of being
    // read as 12.
    if (*p && *p != ',' && *p != ' ' && *p != '\n' && *p != '\r' && *p != '\t') return false;
  }
  return out.size() == count;
}

bool parseInt(const pugi::xml_node& n, const char* attr, int64_t& out) {
  pugi::xml_attribute a = n.attribute(attr);
  if (!a) return false;
  const char* s = a.value();
  char* end = nullptr;
  long long v = std::strtoll(s, &end, 10);
  if (end == s || *end) return false;
  out = v;
  return true;
}

}  // namespace

TileMap::TileMap(int width, int height, float cellSize) : cellSize_(cellSize) {
  resize(width, height);
}

// Starts the grid over at the new size: each layer is emptied and fog covers everything, while
// tile sets and the layers themselves stay. A refused size leaves a 0 x 0 map, not the old one.
void TileMap::resize(int width, int height) {
  if (!validSize(width, height)) {
    Log::warning("tile map size refused: " + std::to_string(width) + " x " + std::to_string(height));
    width = height = 0;
  }
  width_ = width;
  height_ = height;
  const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
  for (auto& l : layers_) l.cells.assign(n, kEmpty);
  fog_.assign(n, static_cast<int8_t>(kFogCovered));
  clearCells_ = 0;
  fogChanges_.clear();
  ++fogRevision_;
  ++tileRevision_;
  walkableDirty_ = true;
}

TilePoint TileMap::cellCenter(GridCell c) const {
  // Grid rows grow downward and world y grows upward, hence the minus. With cell size 0.32 and the
  // origin at 0, cell (2, 1) has its centre at (0.80, -0.48).
  const float s = cellSize_;
  float x = s * static_cast<float>(c.x) + s / 2.0f;
  float y = -(s * static_cast<float>(c.y) + s / 2.0f);
  return {origin_.x + x, origin_.y + y};
}

GridCell TileMap::cellAt(TilePoint p) const {
  // Reverses cellCenter: (0.80, -0.48) gives 2.5 and 1.5, so cell (2, 1). The result is not
  // clamped to the map.
  float x = (p.x - origin_.x) / cellSize_;
  float y = -(p.y - origin_.y) / cellSize_;
  return {truncToInt(x), truncToInt(y)};
}

int TileMap::addTileSet(std::string setName, std::vector<Tile> tiles) {
  TileSet set;
  set.name = std::move(setName);
  set.firstIndex = static_cast<int>(tiles_.size());
  for (size_t i = 0; i < tiles.size(); ++i) {
    // Indices run on from the tiles already there: after three tiles, a set of two gets 3 and 4.
    // The set and tiles_ each hold a copy.
    tiles[i].index = set.firstIndex + static_cast<int>(i);
    tiles_.push_back(tiles[i]);
  }
  set.tiles = std::move(tiles);
  tileSets_.push_back(std::move(set));
  ++tileRevision_;
  walkableDirty_ = true;
  return tileSets_.back().firstIndex;
}

const Tile* TileMap::tile(int index) const {
  // Entries with a negative index are gaps between the sets of a loaded file and count as no tile.
  // The pointer refers into tiles_, so do not keep it across addTileSet or fromXml.
  if (index < 0 || index >= static_cast<int>(tiles_.size()) || tiles_[static_cast<size_t>(index)].index < 0)
    return nullptr;
  return &tiles_[static_cast<size_t>(index)];
}

int TileMap::addLayer(std::string layerName) {
  TileLayer l;
  l.name = std::move(layerName);
  l.cells.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), kEmpty);
  layers_.push_back(std::move(l));
  ++tileRevision_;
  return static_cast<int>(layers_.size()) - 1;
}

int TileMap::layerIndex(std::string_view layerName) const {
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].name == layerName) return static_cast<int>(i);
  return -1;
}

int TileMap::tileIndexAt(int layer, GridCell c) const {
  if (layer < 0 || layer >= layerCount() || !inside(c)) return kEmpty;
  return layers_[static_cast<size_t>(layer)].cells[static_cast<size_t>(c.y * width_ + c.x)];
}

const Tile* TileMap::tileAt(int layer, GridCell c) const {
  return tile(tileIndexAt(layer, c));
}

bool TileMap::setTile(int layer, GridCell c, int index) {
  if (layer < 0 || layer >= layerCount() || !inside(c)) return false;
  // kEmpty erases the cell; any other index must name an existing tile, so layers never hold one
  // that tile() cannot find.
  if (index != kEmpty && !tile(index)) return false;
  int& cell = layers_[static_cast<size_t>(layer)].cells[static_cast<size_t>(c.y * width_ + c.x)];
  if (cell != index) ++tileRevision_;
  cell = index;
  walkableDirty_ = true;
  return true;
}

void TileMap::rebuildBlocked() const {
  const size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  walkable_.assign(n, 1);
  for (const auto& l : layers_)
    for (size_t i = 0; i < n; ++i) {
      const Tile* t = tile(l.cells[i]);
      // One colliding tile in any layer blocks the cell, whatever the other layers hold; the
      // layer's visible flag plays no part.
      if (t && t->collision) walkable_[i] = 0;
    }
  walkableDirty_ = false;
}

bool TileMap::isBlocked(GridCell c) const {
  if (!inside(c)) return true;
  if (walkableDirty_) rebuildBlocked();
  return walkable_[static_cast<size_t>(c.y * width_ + c.x)] == 0;
}

int TileMap::fogAt(GridCell c) const {
  if (!inside(c)) return kFogCovered;
  return fog_[static_cast<size_t>(c.y * width_ + c.x)];
}

void TileMap::coverAllFog() {
  std::fill(fog_.begin(), fog_.end(), static_cast<int8_t>(kFogCovered));
  clearCells_ = 0;
  fogChanges_.clear();
  ++fogRevision_;
}

void TileMap::uncoverFog(GridCell center, int radius, bool fade) {
  if (radius < 0 || clearCells_ == fog_.size()) return;
  // Squared distances decide the level: radius 2 clears up to 4 and thins up to 9. Offset (2, 0)
  // gives 4 and clears, (2, 1) gives 5 and becomes thin, (3, 1) gives 10 and stays as it was.
  const int64_t r2 = int64_t{radius} * radius, rim2 = int64_t{radius + 1} * (radius + 1);
  bool changed = false;
  for (int y = center.y - radius - 1; y <= center.y + radius + 1; ++y)
    for (int x = center.x - radius - 1; x <= center.x + radius + 1; ++x) {
      if (!inside(x, y)) continue;
      int64_t dx = x - center.x, dy = y - center.y, d2 = dx * dx + dy * dy;
      int level = d2 <= r2 ? kFogClear : d2 <= rim2 ? kFogThin : kFogCovered;
      int8_t& cell = fog_[static_cast<size_t>(y * width_ + x)];
      // Covered is the thickest fog although its value is the lowest.
      bool clearer = level != kFogCovered && (cell == kFogCovered || level < cell);
      if (!clearer) continue;
      // A cell that is clear already never gets here, so each is counted once.
      if (level == kFogClear) ++clearCells_;
      cell = static_cast<int8_t>(level);
      // The entry holds the cell and fade but not the level, and a cell that goes from thin to
      // clear before the queue is taken appears twice.
      fogChanges_.push_back({{x, y}, fade});
      changed = true;
    }
  if (changed) ++fogRevision_;
}

std::vector<FogChange> TileMap::takeFogChanges() {
  std::vector<FogChange> out;
  out.swap(fogChanges_);
  return out;
}

bool TileMap::findPath(GridCell from, GridCell to, std::vector<GridCell>& path, PathOptions options) const {
  // The pathfinder gets the raw array, so the cache must be fresh before its pointer is passed.
  if (walkableDirty_) rebuildBlocked();
  return pathfinder_.find(width_, height_, walkable_.data(), from, to, path, options);
}

std::string TileMap::toXml() const {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("tilemap");
  root.append_attribute("version") = kXmlVersion;
  root.append_attribute("name") = name.c_str();
  root.append_attribute("width") = width_;
  root.append_attribute("height") = height_;
  root.append_attribute("cellSize") = floatText(cellSize_).c_str();
  root.append_attribute("originX") = floatText(origin_.x).c_str();
  root.append_attribute("originY") = floatText(origin_.y).c_str();
  root.append_attribute("handlesOwnData") = handlesOwnData ? 1 : 0;
  for (const auto& set : tileSets_) {
    pugi::xml_node s = root.append_child("tileset");
    s.append_attribute("name") = set.name.c_str();
    // Tiles are written without their own index; fromXml numbers them by position from this one,
    // so their order matters.
    s.append_attribute("firstIndex") = set.firstIndex;
    for (const auto& t : set.tiles) {
      pugi::xml_node n = s.append_child("tile");
      n.append_attribute("mapped") = t.mappedIndex;
      n.append_attribute("collision") = t.collision ? 1 : 0;
      if (!t.sprite.empty()) n.append_attribute("sprite") = t.sprite.c_str();
    }
  }
  for (const auto& l : layers_) {
    pugi::xml_node n = root.append_child("layer");
    n.append_attribute("name") = l.name.c_str();
    n.append_attribute("visible") = l.visible ? 1 : 0;
    n.append_child(pugi::node_pcdata).set_value(gridText(l.cells, width_).c_str());
  }
  pugi::xml_node f = root.append_child("fog");
  f.append_attribute("name") = fogName.c_str();
  f.append_attribute("visible") = fogVisible ? 1 : 0;
  f.append_child(pugi::node_pcdata).set_value(gridText(fog_, width_).c_str());
  std::ostringstream os;
  doc.save(os, "  ", pugi::format_default, pugi::encoding_utf8);
  return os.str();
}

bool TileMap::fromXml(std::string_view xml) {
  auto refuse = [](const std::string& why) {
    Log::warning("cannot read the tile map: " + why);
    return false;
  };
  pugi::xml_document doc;
  pugi::xml_parse_result res =
      doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!res) return refuse(res.description());
  pugi::xml_node root = doc.child("tilemap");
  if (!root) return refuse("no tilemap element");
  int64_t version = 0, w = 0, h = 0;
  if (!parseInt(root, "version", version) || version != kXmlVersion) return refuse("unknown version");
  if (!parseInt(root, "width", w) || !parseInt(root, "height", h) || !validSize(w, h))
    return refuse("bad size");
  float cell = std::strtof(root.attribute("cellSize").as_string("0.32"), nullptr);
  // Written as a negation so that NaN is refused too.
  if (!(cell > 0.0f) || !std::isfinite(cell)) return refuse("bad cell size");

  // Everything is read into a separate map, so a refusal at any point leaves this one as it was.
  TileMap m;
  m.width_ = static_cast<int>(w);
  m.height_ = static_cast<int>(h);
  m.cellSize_ = cell;
  m.origin_ = {std::strtof(root.attribute("originX").as_string("0"), nullptr),
               std::strtof(root.attribute("originY").as_string("0"), nullptr)};
  if (!std::isfinite(m.origin_.x) || !std::isfinite(m.origin_.y)) return refuse("bad origin");
  m.name = root.attribute("name").as_string();
  m.handlesOwnData = root.attribute("handlesOwnData").as_int(1) != 0;
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);

  for (pugi::xml_node s : root.children("tileset")) {
    TileSet set;
    set.name = s.attribute("name").as_string();
    int64_t first = 0;
    // Sets must come in rising order without overlap, and first is bounded before the resize below
    // allocates. After a set ending at index 4, a first index of 8 leaves 5 to 7 as gaps.
    if (!parseInt(s, "firstIndex", first) || first < static_cast<int64_t>(m.tiles_.size()) ||
        first > kMaxCells)
      return refuse("tile set '" + set.name + "' overlaps or has a bad first index");
    set.firstIndex = static_cast<int>(first);
    m.tiles_.resize(static_cast<size_t>(first));  // gaps keep index -1
    for (pugi::xml_node t : s.children("tile")) {
      Tile tile;
      tile.index = set.firstIndex + static_cast<int>(set.tiles.size());
      tile.mappedIndex = t.attribute("mapped").as_int(-1);
      tile.collision = t.attribute("collision").as_int(0) != 0;
      tile.sprite = t.attribute("sprite").as_string();
      set.tiles.push_back(tile);
      m.tiles_.push_back(tile);
      if (static_cast<int64_t>(m.tiles_.size()) > kMaxCells) return refuse("too many tiles");
    }
    m.tileSets_.push_back(std::move(set));
  }
  const int maxTile = static_cast<int>(m.tiles_.size()) - 1;
  std::vector<int> values;
  for (pugi::xml_node l : root.children("layer")) {
    TileLayer layer;
    layer.name = l.attribute("name").as_string();
    layer.visible = l.attribute("visible").as_int(1) != 0;
    if (!parseGrid(l.child_value(), n, kEmpty, maxTile, values))
      return refuse("layer '" + layer.name + "' is malformed");
    // The range test in parseGrid lets an index in a gap through, so each one is looked up as
    // well.
    for (int v : values)
      if (v != kEmpty && !m.tile(v)) return refuse("layer '" + layer.name + "' names a missing tile");
    layer.cells = values;
    m.layers_.push_back(std::move(layer));
  }
  pugi::xml_node f = root.child("fog");
  if (f) {
    m.fogName = f.attribute("name").as_string("Fog of War");
    m.fogVisible = f.attribute("visible").as_int(1) != 0;
    // 127 is the largest value an int8_t cell can hold.
    if (!parseGrid(f.child_value(), n, kFogCovered, 127, values)) return refuse("fog is malformed");
    m.fog_.assign(values.begin(), values.end());
    // uncoverFog returns early when this count reaches the number of cells, so it must match the
    // loaded fog.
    m.clearCells_ = static_cast<size_t>(std::count(m.fog_.begin(), m.fog_.end(), kFogClear));
  } else {
    m.fog_.assign(n, static_cast<int8_t>(kFogCovered));
  }

  // The move below overwrites both counters with those of m. Counting on from this map's own
  // numbers means a caller that remembers revision 7 finds 8 after loading.
  uint32_t revision = fogRevision_ + 1;
  const uint32_t tiles = tileRevision_ + 1;
  *this = std::move(m);
  fogRevision_ = revision;
  tileRevision_ = tiles;
  walkableDirty_ = true;
  return true;
}

}  // namespace engine
