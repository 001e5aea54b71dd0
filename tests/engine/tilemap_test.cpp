/*
 * Exercises the grid map through its public calls: cell and world conversion, tiles and blocking,
 * fog, XML saving and loading, and path search. The tests mostly start from makeMap, which gives
 * five tiles in two sets and three empty layers, then change single cells and read the result
 * back. Path search on random maps is held against an independent Dijkstra search: referenceCost
 * says what the cheapest route costs, and walk checks that the returned cells are legal and adds
 * up their cost. Random content comes from fixed seeds, so a failing map can be built again.
 */
#include "engine/tilemap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <queue>

#include "engine/log.h"
#include "engine/random.h"

using engine::GridCell;
using engine::PathOptions;
using engine::Tile;
using engine::TileMap;

namespace {

// Tiles: 0 grass, 1 water (blocked), 2 forest; overlay set: 3 hill, 4 rock (blocked).
TileMap makeMap(int w, int h) {
  TileMap m(w, h);
  // Indices run on across sets in the order they are added, so this set takes 0 to 2 and the next
  // one 3 and 4. The tests use these numbers directly; adding a tile here shifts those of the
  // overlay set.
  m.addTileSet("terrain",
               {{-1, 32, false, "terrain_32"}, {-1, 0, true, "terrain_0"}, {-1, 36, false, "terrain_36"}});
  m.addTileSet("overlay", {{-1, 38, false, "overlay_38"}, {-1, 55, true, ""}});
  m.addLayer("Ground");
  m.addLayer("Overlay");
  m.addLayer("Overlay 2");
  return m;
}

// Plain Dijkstra over the same step costs, as the yardstick for the A* costs.
int referenceCost(const TileMap& m, GridCell from, GridCell to, PathOptions opt) {
  if (from == to) return 0;
  const int w = m.width(), h = m.height();
  std::vector<int> dist(static_cast<size_t>(w * h), INT32_MAX);
  using Item = std::pair<int, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> q;
  // Cells are keyed as y * w + x and decoded with % and /: on a map 5 wide, (2,3) is 17, and 17 %
  // 5 = 2, 17 / 5 = 3.
  dist[static_cast<size_t>(from.y * w + from.x)] = 0;
  q.push({0, from.y * w + from.x});
  auto free = [&](int x, int y) { return m.inside(x, y) && !m.isBlocked({x, y}); };
  while (!q.empty()) {
    auto [d, i] = q.top();
    q.pop();
    // The queue cannot lower the cost of an entry, so a cheaper way to a cell is pushed as a
    // second one. The dearer entry surfaces later and is dropped here.
    if (d > dist[static_cast<size_t>(i)]) continue;
    int x = i % w, y = i / w;
    // Step costs are positive, so the first live entry popped for the goal already holds its
    // lowest cost.
    if (GridCell{x, y} == to) return d;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        if ((dx == 0 && dy == 0) || (!opt.diagonal && dx != 0 && dy != 0)) continue;
        if (!free(x + dx, y + dy)) continue;
        bool diag = dx != 0 && dy != 0;
        // Without corner cutting both cells beside a diagonal must be free: (0,0) to (1,1) needs
        // (1,0) and (0,1).
        if (diag && !opt.cutCorners && (!free(x + dx, y) || !free(x, y + dy))) continue;
        int nd = d + (diag ? 14 : 10);
        size_t ni = static_cast<size_t>((y + dy) * w + x + dx);
        if (nd < dist[ni]) {
          dist[ni] = nd;
          q.push({nd, static_cast<int>(ni)});
        }
      }
  }
  return -1;
}

// Checks the path is a chain of legal steps from `from` to `to`; returns its cost.
int walk(const TileMap& m, GridCell from, GridCell to, const std::vector<GridCell>& path, PathOptions opt) {
  int cost = 0;
  GridCell at = from;
  for (GridCell c : path) {
    int dx = c.x - at.x, dy = c.y - at.y;
    // The last condition rejects a cell listed twice in a row, or a path that begins with the
    // start itself.
    EXPECT_TRUE(std::abs(dx) <= 1 && std::abs(dy) <= 1 && (dx || dy)) << "jump to " << c.x << "," << c.y;
    EXPECT_FALSE(m.isBlocked(c)) << c.x << "," << c.y;
    bool diag = dx != 0 && dy != 0;
    if (diag) {
      EXPECT_TRUE(opt.diagonal);
      if (!opt.cutCorners) {
        EXPECT_FALSE(m.isBlocked({at.x + dx, at.y}) || m.isBlocked({at.x, at.y + dy}));
      }
    }
    cost += diag ? 14 : 10;
    at = c;
  }
  EXPECT_EQ(at, to);
  return cost;
}

}  // namespace

TEST(TileMap, CellWorldConversion) {
  // No tile sets or layers are needed, as the conversion depends only on origin and cell size.
  // World y falls as the row number rises, hence the negative y values below.
  TileMap m(100, 100);
  struct Case {
    float x, y;
    GridCell cell;
  };
  // The quotient by the cell size of 0.32 is truncated toward zero: 0.33 gives 1.03 and cell 1,
  // -0.1 gives -0.31 and cell 0, -0.5 gives -1.56 and cell -1. NaN and infinity must also give
  // fixed results, since casting them to int unchecked is undefined in C++.
  const Case toCell[] = {
      {0.33f, -0.65f, {1, 2}},     {0.0f, 0.0f, {0, 0}},   {0.3199f, -0.3199f, {0, 0}},
      {0.32f, -0.32f, {1, 1}},     {-0.1f, 0.1f, {0, 0}},  // just outside the top-left corner: truncated to 0
      {31.99f, -31.99f, {99, 99}}, {-0.5f, 0.0f, {-1, 0}}, {NAN, INFINITY, {0, INT32_MIN}},
  };
  for (const auto& c : toCell) {
    GridCell got = m.cellAt({c.x, c.y});
    EXPECT_EQ(got, c.cell) << c.x << "," << c.y << " -> " << got.x << "," << got.y;
  }
  auto centre = m.cellCenter({0, 0});
  EXPECT_FLOAT_EQ(centre.x, 0.16f);
  EXPECT_FLOAT_EQ(centre.y, -0.16f);
  // Every cell's centre maps back to the cell, also with the map moved away from the origin.
  for (engine::TilePoint origin : {engine::TilePoint{0, 0}, engine::TilePoint{-16.0f, 16.0f}}) {
    // The map is 100 * 0.32 = 32 units wide, so the second origin puts its middle at the world's
    // zero point and covers cells on both sides of it.
    m.setOrigin(origin);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) ASSERT_EQ(m.cellAt(m.cellCenter({x, y})), (GridCell{x, y}));
  }
}

TEST(TileMap, TilesLayersAndCollision) {
  TileMap m = makeMap(4, 3);
  EXPECT_EQ(m.tileCount(), 5);
  EXPECT_EQ(m.tileSets()[1].firstIndex, 3);
  EXPECT_EQ(m.tile(4)->mappedIndex, 55);
  // One past the last tile yields null, so a caller can test an index by looking it up.
  EXPECT_EQ(m.tile(5), nullptr);
  EXPECT_EQ(m.layerIndex("Overlay"), 1);
  EXPECT_EQ(m.layerIndex("none"), -1);

  EXPECT_FALSE(m.isBlocked({0, 0}));  // empty everywhere
  ASSERT_TRUE(m.setTile(0, {1, 1}, 1));
  ASSERT_TRUE(m.setTile(0, {2, 1}, 0));
  ASSERT_TRUE(m.setTile(1, {2, 1}, 4));  // a blocking overlay over free ground
  EXPECT_TRUE(m.isBlocked({1, 1}));
  EXPECT_TRUE(m.isBlocked({2, 1}));
  // kEmpty is a valid value to write and is how a tile is removed. The cell is free again because
  // the grass left on layer 0 does not block.
  ASSERT_TRUE(m.setTile(1, {2, 1}, TileMap::kEmpty));
  EXPECT_FALSE(m.isBlocked({2, 1}));
  // Cells off the map count as blocked, so code that asks about a neighbour at the edge needs no
  // bounds check of its own.
  EXPECT_TRUE(m.isBlocked({-1, 0}));
  EXPECT_TRUE(m.isBlocked({4, 0}));

  // Refused writes change nothing.
  EXPECT_FALSE(m.setTile(0, {1, 1}, 5));
  EXPECT_FALSE(m.setTile(3, {1, 1}, 0));
  EXPECT_FALSE(m.setTile(0, {4, 1}, 0));
  EXPECT_EQ(m.tileIndexAt(0, {1, 1}), 1);
  EXPECT_EQ(m.tileAt(0, {1, 1})->sprite, "terrain_0");
  EXPECT_EQ(m.tileAt(2, {1, 1}), nullptr);
}

TEST(TileMap, FogUncoversWithinRadiusAndNeverComesBack) {
  TileMap m = makeMap(30, 30);
  EXPECT_TRUE(m.isFogCovered({10, 10}));
  m.uncoverFog({10, 10}, 5, true);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      int d2 = (x - 10) * (x - 10) + (y - 10) * (y - 10);
      // Distances are compared squared. Radius 5 clears up to 25 and leaves a thin rim up to 6 * 6
      // = 36, so (15,10) is clear, (16,10) thin and (17,10), at 49, covered.
      int expected = d2 <= 25 ? TileMap::kFogClear : d2 <= 36 ? TileMap::kFogThin : TileMap::kFogCovered;
      ASSERT_EQ(m.fogAt({x, y}), expected) << x << "," << y;
    }
  auto changes = m.takeFogChanges();
  EXPECT_FALSE(changes.empty());
  EXPECT_TRUE(changes.front().fade);
  // Taking the changes also empties the list, so a second reader in the same frame would get
  // nothing.
  EXPECT_TRUE(m.takeFogChanges().empty());

  // A second sight whose rim crosses cleared land leaves it clear; a thin cell inside it clears.
  uint32_t rev = m.fogRevision();
  m.uncoverFog({16, 10}, 0, false);  // rim covers (15,10), clear already
  EXPECT_EQ(m.fogAt({15, 10}), TileMap::kFogClear);
  EXPECT_EQ(m.fogAt({16, 10}), TileMap::kFogClear);
  EXPECT_EQ(m.fogAt({17, 10}), TileMap::kFogThin);
  EXPECT_GT(m.fogRevision(), rev);
  rev = m.fogRevision();
  m.uncoverFog({10, 10}, 5, false);  // nothing new: no change reported
  EXPECT_EQ(m.fogRevision(), rev);
  // The thinned cells are (17,10), (16,9) and (16,11), at squared distances 49, 37 and 37 from the
  // first sight and so still covered until then. The repeated sight at (10,10) adds no entry.
  EXPECT_EQ(m.takeFogChanges().size(), 4u);  // the (16,10) sight: its centre cleared, three rim cells thinned

  // At the map's corner the sight is simply cut.
  m.uncoverFog({0, 29}, 20, false);
  EXPECT_EQ(m.fogAt({0, 29}), TileMap::kFogClear);
  // 14 * 14 + 14 * 14 = 392, just inside 20 * 20 = 400.
  EXPECT_EQ(m.fogAt({14, 15}), TileMap::kFogClear);

  m.coverAllFog();
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_TRUE(m.isFogCovered({x, y}));
  EXPECT_TRUE(m.isFogCovered({-3, 2}));
}

TEST(TileMap, FogClearedEverywhereUncoversAgainAfterACoverOrALoad) {
  // Once every cell is clear uncovering has nothing to do; covering or loading fog starts it again.
  TileMap m = makeMap(8, 6);
  // The farthest cell, (0,0), is at squared distance 16 + 9 = 25, so radius 20 clears the whole
  // map.
  m.uncoverFog({4, 3}, 20, false);
  m.takeFogChanges();
  const uint32_t rev = m.fogRevision();
  m.uncoverFog({1, 1}, 2, false);
  EXPECT_EQ(m.fogRevision(), rev);
  EXPECT_TRUE(m.takeFogChanges().empty());

  m.coverAllFog();
  m.uncoverFog({1, 1}, 0, false);
  EXPECT_EQ(m.fogAt({1, 1}), TileMap::kFogClear);
  EXPECT_EQ(m.fogAt({2, 1}), TileMap::kFogThin);
  // The centre and its four direct neighbours. The cells that coverAllFog reset are not in the
  // list, so whoever draws the fog cannot learn of a full cover from these changes alone.
  EXPECT_EQ(m.takeFogChanges().size(), 5u);

  // A saved map whose fog is all clear but one thin cell.
  TileMap clear = makeMap(8, 6);
  clear.uncoverFog({4, 3}, 20, false);
  std::string xml = clear.toXml();
  TileMap loaded = makeMap(8, 6);
  ASSERT_TRUE(loaded.fromXml(xml));
  loaded.uncoverFog({0, 0}, 3, false);
  EXPECT_TRUE(loaded.takeFogChanges().empty());
  TileMap thin = makeMap(8, 6);
  thin.uncoverFog({4, 3}, 20, false);
  thin.coverAllFog();
  thin.uncoverFog({0, 0}, 0, false);  // (0,0) clear, its neighbours thin, the rest covered
  // Loads into the map that was just entirely clear. Whatever it remembers about having nothing
  // left to uncover must be worked out again from the loaded fog, or the next call would do
  // nothing.
  ASSERT_TRUE(loaded.fromXml(thin.toXml()));
  loaded.uncoverFog({1, 0}, 0, false);
  EXPECT_EQ(loaded.fogAt({1, 0}), TileMap::kFogClear);
  EXPECT_EQ(loaded.fogAt({2, 0}), TileMap::kFogThin);
}

TEST(TileMap, XmlRoundTripKeepsEveryLayerAndTheFog) {
  engine::Random::seed(7);
  TileMap m = makeMap(37, 23);  // not square: rows and columns must not be swapped
  m.setCellSize(0.32f);
  m.setOrigin({-1.25f, 3.5f});
  // These characters have a meaning in XML and must be escaped on writing and restored on reading.
  m.name = "World <Map> & \"more\"";
  m.fogName = "Fog";
  m.fogVisible = false;
  m.handlesOwnData = false;
  m.setLayerVisible(2, false);
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x) {
      m.setTile(0, {x, y}, engine::Random::range(0, 3));
      m.setTile(1, {x, y}, engine::Random::range(0, 4) == 0 ? engine::Random::range(3, 5) : TileMap::kEmpty);
      if (engine::Random::range(0, 10) == 0) m.setTile(2, {x, y}, engine::Random::range(0, 5));
    }
  m.uncoverFog({5, 5}, 4, true);
  m.uncoverFog({30, 20}, 2, false);

  std::string xml = m.toXml();
  // Starts with none of the sets, layers or sizes given to m, so what is compared below has to
  // come from the XML.
  TileMap back;
  ASSERT_TRUE(back.fromXml(xml));
  ASSERT_EQ(back.width(), 37);
  ASSERT_EQ(back.height(), 23);
  // Exact equality is intended: the size is written with nine significant digits, as 0.319999993,
  // which is enough to restore the same float.
  EXPECT_EQ(back.cellSize(), 0.32f);
  EXPECT_EQ(back.origin().x, -1.25f);
  EXPECT_EQ(back.origin().y, 3.5f);
  EXPECT_EQ(back.name, m.name);
  EXPECT_EQ(back.fogName, "Fog");
  EXPECT_FALSE(back.fogVisible);
  EXPECT_FALSE(back.handlesOwnData);
  ASSERT_EQ(back.layerCount(), 3);
  ASSERT_EQ(back.tileCount(), m.tileCount());
  for (int i = 0; i < m.tileCount(); ++i) {
    EXPECT_EQ(back.tile(i)->mappedIndex, m.tile(i)->mappedIndex);
    EXPECT_EQ(back.tile(i)->collision, m.tile(i)->collision);
    EXPECT_EQ(back.tile(i)->sprite, m.tile(i)->sprite);
  }
  for (int l = 0; l < 3; ++l) {
    EXPECT_EQ(back.layer(l).name, m.layer(l).name);
    EXPECT_EQ(back.layer(l).visible, m.layer(l).visible);
    EXPECT_EQ(back.layer(l).cells, m.layer(l).cells) << "layer " << l;
  }
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x) {
      ASSERT_EQ(back.fogAt({x, y}), m.fogAt({x, y})) << x << "," << y;
      ASSERT_EQ(back.isBlocked({x, y}), m.isBlocked({x, y}));
    }
  // Saving the loaded map must give identical text, which also covers written values that have no
  // comparison of their own above.
  EXPECT_EQ(back.toXml(), xml);
}

TEST(TileMap, MalformedXmlLeavesMapUnchanged) {
  TileMap good = makeMap(3, 2);
  good.setTile(0, {1, 1}, 2);
  // Gives the fog rows "0,1,-1" and "1,-1,-1": 0 is clear, 1 thin and -1 covered. The cell (1,1)
  // is at squared distance 2, beyond the rim.
  good.uncoverFog({0, 0}, 0, false);
  const std::string xml = good.toXml();
  // Replaces the first match only. The search texts repeat the exact layout toXml writes, so a
  // change of that layout has to be carried over to the cases below.
  auto edit = [&](const std::string& from, const std::string& to) {
    std::string s = xml;
    auto at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return s.replace(at, from.size(), to);
  };
  const std::pair<const char*, std::string> broken[] = {
      {"not xml", "<tilemap"},
      {"other root", "<map/>"},
      {"version", edit("version=\"1\"", "version=\"9\"")},
      {"zero width", edit("width=\"3\"", "width=\"0\"")},
      {"huge", edit("width=\"3\"", "width=\"100000\"")},
      {"short layer", edit("-1,-1,-1\n-1,2,-1", "-1,-1,-1\n-1,2")},
      {"long layer", edit("-1,-1,-1\n-1,2,-1", "-1,-1,-1\n-1,2,-1,0")},
      {"unknown tile", edit("-1,2,-1", "-1,99,-1")},
      {"junk number", edit("-1,2,-1", "-1,2x,-1")},
      {"fog value", edit("0,1,-1\n1,-1,-1", "0,1,-1\n1,-1,-5")},
      {"overlapping sets", edit("firstIndex=\"3\"", "firstIndex=\"1\"")},
      {"cell size", edit("cellSize=\"0.319999993\"", "cellSize=\"-1\"")},
  };
  for (const auto& [what, text] : broken) {
    // Differs from the saved 3 by 2 map in size, and its marked cell lies outside that map, so a
    // load that gave up halfway would show.
    TileMap m = makeMap(5, 5);
    m.setTile(0, {4, 4}, 1);
    engine::LogCapture log;
    EXPECT_FALSE(m.fromXml(text)) << what;
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1) << what;
    EXPECT_EQ(m.width(), 5) << what;
    EXPECT_EQ(m.tileIndexAt(0, {4, 4}), 1) << what;
  }
}

TEST(TileMap, PathCostsMatchReferenceSearchOnRandomMaps) {
  const PathOptions modes[] = {{true, false}, {false, false}, {true, true}};
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    engine::Random::seed(seed);
    int w = engine::Random::range(5, 40), h = engine::Random::range(5, 40);
    TileMap m = makeMap(w, h);
    int blockedPercent = engine::Random::range(10, 45);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        m.setTile(0, {x, y}, engine::Random::range(0, 100) < blockedPercent ? 1 : 0);
    for (int trial = 0; trial < 15; ++trial) {
      // Braces evaluate their arguments from left to right, so x is drawn before y with any
      // compiler and a seed keeps giving the same cells.
      GridCell a{engine::Random::range(0, w), engine::Random::range(0, h)};
      GridCell b{engine::Random::range(0, w), engine::Random::range(0, h)};
      for (const auto& opt : modes) {
        std::vector<GridCell> path;
        bool found = m.findPath(a, b, path, opt);
        int want = referenceCost(m, a, b, opt);
        // Must stop the test on a mismatch, since the checks below rely on both searches agreeing
        // that a route exists.
        ASSERT_EQ(found, want >= 0) << "seed " << seed << " trial " << trial;
        if (!found) {
          EXPECT_TRUE(path.empty());
          EXPECT_EQ(m.lastPathCost(), -1);
          continue;
        }
        // Costs are compared, not cells, because several routes may be equally cheap. The reported
        // cost is checked apart from the cost of the cells returned.
        EXPECT_EQ(walk(m, a, b, path, opt), want) << "seed " << seed << " trial " << trial;
        EXPECT_EQ(m.lastPathCost(), want);
      }
    }
  }
}

TEST(TileMap, PathEdgeCases) {
  TileMap m = makeMap(6, 6);
  // Starts with a leftover cell to show that findPath clears the vector, even when there is
  // nothing to walk.
  std::vector<GridCell> path{{9, 9}};
  EXPECT_TRUE(m.findPath({2, 2}, {2, 2}, path));
  EXPECT_TRUE(path.empty());
  EXPECT_TRUE(m.findPath({2, 2}, {3, 2}, path));
  EXPECT_EQ(path, (std::vector<GridCell>{{3, 2}}));

  // The start may stand on a blocked cell; the goal may not.
  m.setTile(0, {2, 2}, 1);
  EXPECT_TRUE(m.findPath({2, 2}, {4, 2}, path));
  EXPECT_EQ(path.size(), 2u);
  EXPECT_FALSE(m.findPath({4, 2}, {2, 2}, path));
  EXPECT_TRUE(path.empty());
  EXPECT_FALSE(m.findPath({0, 0}, {6, 0}, path));

  // A walled-in goal, and a diagonal gap that only corner cutting passes.
  TileMap w = makeMap(5, 5);
  // Blocks both cells beside the start, leaving the diagonal to (1,1) as its only way out.
  for (GridCell c : {GridCell{1, 0}, GridCell{0, 1}}) w.setTile(0, c, 1);
  EXPECT_FALSE(w.findPath({0, 0}, {4, 4}, path));
  EXPECT_TRUE(w.findPath({0, 0}, {4, 4}, path, {true, true}));
  EXPECT_EQ(path.front(), (GridCell{1, 1}));

  // The searcher reuses its buffers across map sizes.
  TileMap big = makeMap(60, 60), small = makeMap(3, 3);
  EXPECT_TRUE(big.findPath({0, 0}, {59, 59}, path));
  EXPECT_EQ(big.lastPathCost(), 59 * 14);
  EXPECT_TRUE(small.findPath({0, 0}, {2, 0}, path));
  EXPECT_EQ(small.lastPathCost(), 20);
  // Runs on the large map again after the small one, so values left from either earlier search
  // would show in the cost: 59 straight steps of 10 make 590.
  EXPECT_TRUE(big.findPath({59, 0}, {0, 0}, path));
  EXPECT_EQ(big.lastPathCost(), 590);
}
