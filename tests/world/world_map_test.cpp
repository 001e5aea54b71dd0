// The committed world map: it loads through the tile map, it is what the generator makes from its
// seed, and it gives the villages the land their economy and their carriages expect.
#include "tools/mapgen/world_map.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_system.h"
#include "engine/render/sprite.h"
#include "engine/render/tilemap_renderer.h"
#include "engine/resources.h"
#include "engine/tilemap.h"
#include "tools/mapgen/village_ground.h"
#include "world/village.h"
#include "world_test_support.h"

namespace {

using T = Const::Terrain;

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// How the map scene reads a cell: the overlay decides, the clear overlay 144 hands over to the ground.
int terrainOf(int groundMapped, int overlayMapped) {
  static const std::map<int, T> overlays = {
      {8, T::Water},   {33, T::Grass},    {36, T::Forest},   {52, T::Forest},    {38, T::Hill},
      {46, T::Hill},   {39, T::Mountain}, {47, T::Mountain}, {41, T::Wasteland}, {44, T::Dry_Forest},
      {49, T::Desert}, {51, T::Lava},     {55, T::Rocky}};
  static const std::map<int, T> grounds = {{0, T::Water},   {4, T::Swamp},   {7, T::Swamp},
                                           {12, T::Lava},   {32, T::Plain},  {40, T::Wasteland},
                                           {48, T::Desert}, {50, T::Wetland}};
  const auto& table = overlayMapped == 144 ? grounds : overlays;
  const int key = overlayMapped == 144 ? groundMapped : overlayMapped;
  auto it = table.find(key);
  return it == table.end() ? -1 : static_cast<int>(it->second);
}

// The land each kind of village stands among.
const std::map<Creature::Kind, std::set<T>>& regions() {
  static const std::map<Creature::Kind, std::set<T>> r = {
      {Creature::Kind::Forest, {T::Forest, T::Grass}},
      {Creature::Kind::Field, {T::Plain, T::Grass}},
      {Creature::Kind::Ice, {T::Mountain, T::Rocky}},
      {Creature::Kind::Cave, {T::Hill, T::Rocky}},
      {Creature::Kind::Sea, {T::Water, T::Plain, T::Wetland}},
      {Creature::Kind::Jungle, {T::Forest, T::Wetland}},
      {Creature::Kind::Undead, {T::Swamp, T::Dry_Forest}},
      {Creature::Kind::Devil, {T::Lava, T::Wasteland, T::Desert}},
  };
  return r;
}

// The sprite names of the terrain sheet the sprite generator wrote into the build tree.
std::set<std::string> terrainSprites() {
  std::ifstream in(std::filesystem::path(WM_GENERATED_ASSETS_DIR) / "Images" / "terrain_atlas.json");
  EXPECT_TRUE(in) << "the sprite generator writes the terrain sheet into the build tree";
  const nlohmann::json sheet = nlohmann::json::parse(in, nullptr, false);
  std::set<std::string> sprites;
  if (sheet.is_object())
    for (const auto& s : sheet.at("sprites")) sprites.insert(s.at("name").get<std::string>());
  return sprites;
}

void expectSpritesDrawn(const engine::TileMap& map) {
  const std::set<std::string> sprites = terrainSprites();
  for (const auto& set : map.tileSets())
    for (const engine::Tile& t : set.tiles) {
      if (!t.sprite.empty()) {
        EXPECT_TRUE(sprites.count(t.sprite)) << t.sprite;
      }
    }
}

class WorldMapTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    const auto text = engine::Resources::text(mapgen::kWorldMapResource);
    ASSERT_TRUE(text.has_value());
    committed = *text;
    ASSERT_TRUE(map.fromXml(committed));
    for (int i = 1; i <= 30; ++i) {
      auto v = Village::getInstance(i);
      ASSERT_NE(v, nullptr) << i;
      villages.push_back(v);
    }
  }

  int cellTerrain(engine::GridCell c) const {
    const engine::Tile* g = map.tileAt(0, c);
    const engine::Tile* o = map.tileAt(1, c);
    if (!g || !o) return -1;
    return terrainOf(g->mappedIndex, o->mappedIndex);
  }
  static engine::GridCell cellOf(const Village& v) { return {v.coordinate.x, v.coordinate.y}; }

  std::string committed;
  engine::TileMap map;
  std::vector<std::shared_ptr<Village>> villages;
};

TEST_F(WorldMapTest, LoadsAsAFreshFullyFoggedMapAndSurvivesTheSavedRoundTrip) {
  EXPECT_EQ(map.width(), 100);
  EXPECT_EQ(map.height(), 100);
  EXPECT_FLOAT_EQ(map.cellSize(), 0.32f);
  EXPECT_FLOAT_EQ(map.origin().x, 0.0f);
  EXPECT_FLOAT_EQ(map.origin().y, 0.0f);
  ASSERT_GE(map.layerCount(), 3);  // ground, overlay, a second overlay
  EXPECT_TRUE(map.handlesOwnData);
  int covered = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) covered += map.isFogCovered({x, y}) ? 1 : 0;
  EXPECT_EQ(covered, 100 * 100);
  // What the map record stores is the tile map's own XML form: reading it back changes nothing.
  EXPECT_EQ(map.toXml(), committed);
}

TEST_F(WorldMapTest, IsWhatTheGeneratorMakesFromItsSeed) {
  const std::string table = readFile(std::filesystem::path(WM_ASSETS_DIR) / "Data" / "villages_data.json");
  const mapgen::WorldMap regenerated =
      mapgen::generateWorldMap(mapgen::readVillageSites(table), mapgen::kWorldSeed);
  EXPECT_TRUE(regenerated.tiles.toXml() == committed)
      << "run wm_mapgen on the assets folder and commit the result";
  // Another seed makes another map: the seed is what the committed file was made from.
  EXPECT_NE(mapgen::generateWorldMap(mapgen::readVillageSites(table), mapgen::kWorldSeed + 1).tiles.toXml(),
            committed);
}

TEST_F(WorldMapTest, EveryCellReadsAsAKnownTerrainAndWaterIsNeverWalked) {
  std::set<std::pair<int, int>> unknown;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      const engine::Tile* g = map.tileAt(0, {x, y});
      const engine::Tile* o = map.tileAt(1, {x, y});
      ASSERT_TRUE(g && o) << x << "," << y;
      const int t = terrainOf(g->mappedIndex, o->mappedIndex);
      if (t < 0) unknown.insert({g->mappedIndex, o->mappedIndex});
      // The scene blocks water ground on its own; the flags must agree so the path search never wades.
      if (g->mappedIndex == 0 || t == static_cast<int>(T::Water)) {
        EXPECT_TRUE(map.isBlocked({x, y})) << x << "," << y;
      }
    }
  EXPECT_TRUE(unknown.empty()) << "ground/overlay pair " << unknown.begin()->first << "/"
                               << unknown.begin()->second;
}

TEST_F(WorldMapTest, NoCellIsALoneSpeckOfItsTerrain) {
  // One-cell puddles, islands and patches read as noise at every zoom.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      const int t = cellTerrain({x, y});
      bool kin = false;
      for (engine::GridCell n : {engine::GridCell{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}})
        kin = kin || (map.inside(n) && cellTerrain(n) == t);
      EXPECT_TRUE(kin) << "cell " << x << "," << y << " of terrain " << t;
    }
}

TEST_F(WorldMapTest, EveryVillageStandsOnOpenLandAtItsTableCell) {
  for (const auto& v : villages) {
    const engine::GridCell c = cellOf(*v);
    ASSERT_TRUE(map.inside(c)) << v->index;
    EXPECT_FALSE(map.isBlocked(c)) << "village " << v->index;
    EXPECT_NE(cellTerrain(c), static_cast<int>(T::Water)) << "village " << v->index;
  }
}

TEST_F(WorldMapTest, TheLandAroundEachVillageIsItsRegions) {
  for (const auto& v : villages) {
    const auto region = regions().find(v->creatureKind);
    ASSERT_NE(region, regions().end()) << v->index;
    std::map<int, int> landform;
    for (const Cell& c : v->getMapNearbyCoordinateList()) ++landform[cellTerrain({c.x, c.y})];
    for (const auto& [terrain, count] : landform)
      EXPECT_TRUE(region->second.count(static_cast<T>(terrain)))
          << "village " << v->index << " has " << count << " cells of terrain " << terrain;
    // Every terrain of the region shows, so the prices differ as the region says.
    for (T t : region->second)
      EXPECT_GT(landform[static_cast<int>(t)], 0)
          << "village " << v->index << " lacks terrain " << static_cast<int>(t);
  }
}

TEST_F(WorldMapTest, EveryVillageReachesEveryOtherOverLand) {
  // Steps are symmetric, so reaching all from the first village joins every pair.
  const engine::GridCell from = cellOf(*villages[0]);
  std::vector<engine::GridCell> path;
  for (size_t i = 1; i < villages.size(); ++i) {
    const engine::GridCell to = cellOf(*villages[i]);
    ASSERT_TRUE(map.findPath(from, to, path)) << "village " << villages[i]->index;
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), to);
    engine::GridCell at = from;
    for (const engine::GridCell& step : path) {
      EXPECT_LE(std::abs(step.x - at.x), 1);
      EXPECT_LE(std::abs(step.y - at.y), 1);
      EXPECT_FALSE(map.isBlocked(step));
      EXPECT_NE(cellTerrain(step), static_cast<int>(T::Water));
      at = step;
    }
  }
}

TEST_F(WorldMapTest, EveryTileIsDrawnFromTheGeneratedTerrainSheet) {
  expectSpritesDrawn(map);
}

TEST_F(WorldMapTest, DrawsThroughTheTileMapRendererWithTheTerrainSheet) {
  engine::SpriteSheets::unloadAll();
  engine::SpriteSheets::clearSearchRoots();
  engine::SpriteSheets::addSearchRoot(WM_GENERATED_ASSETS_DIR);
  engine::GameObject& cam = engine::GameObject::create("MainCamera");
  cam.addComponent<engine::Camera>().orthographicSize = 4.0f;
  auto shared = std::make_shared<engine::TileMap>(map);
  shared->fogVisible = false;
  auto& r = engine::GameObject::create("Tile Map").addComponent<engine::TilemapRenderer>();
  r.map = shared;
  r.sheetPath = "Images/terrain_atlas";
  // The mean colour of the cells round the middle of the view, the camera over the cell.
  auto look = [&](engine::GridCell c) {
    const engine::TilePoint p = shared->cellCenter(c);
    cam.setPosition({p.x, p.y, engine::Camera::kDefaultZ});
    harness.step();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(engine::Screenshot::captureFrame(px, w, h));
    long sum[3] = {0, 0, 0};
    int n = 0;
    for (int y = h / 2 - 8; y <= h / 2 + 8; ++y)
      for (int x = w / 2 - 8; x <= w / 2 + 8; ++x, ++n)
        for (int k = 0; k < 3; ++k) sum[k] += px[(static_cast<size_t>(y) * w + x) * 4 + k];
    return std::array<long, 3>{sum[0] / n, sum[1] / n, sum[2] / n};
  };
  const auto sea = look({1, 1});
  EXPECT_GT(sea[2], sea[0] + 60) << "the open sea is blue";
  const auto field = look(cellOf(*villages[0]));  // the central plains
  EXPECT_GT(field[1], field[0] + 40) << "the plains are green";
  EXPECT_GT(field[1], field[2]);
  const auto waste = look(cellOf(*villages[16]));  // the south-east's wasteland
  EXPECT_GT(waste[0], waste[2] + 40) << "the wasteland is brown";
  engine::SpriteSheets::unloadAll();
}

TEST(WorldMapGenerator, RefusesABrokenVillagesTable) {
  const char* broken[] = {
      "[]",                                          // not an object
      R"({"1": {"axis": [10], "style": 5}})",        // half a cell
      R"({"1": {"axis": [10, 10]}})",                // no style
      R"({"x": {"axis": [10, 10], "style": 5}})",    // no village number
      R"({"1x": {"axis": [10, 10], "style": 5}})",   // not quite a number
      R"({"1": {"axis": ["10", 10], "style": 5}})",  // text for a number
  };
  for (const char* table : broken) EXPECT_THROW(mapgen::readVillageSites(table), std::runtime_error) << table;
  // Off the map, without a style, or two villages sharing the land that sets their prices.
  const char* unplaceable[] = {
      R"({"1": {"axis": [100, 10], "style": 5}})", R"({"1": {"axis": [10, -1], "style": 5}})",
      R"({"1": {"axis": [10, 10], "style": 9}})",
      R"({"1": {"axis": [10, 10], "style": 5}, "2": {"axis": [14, 14], "style": 4}})"};
  for (const char* table : unplaceable)
    EXPECT_THROW(mapgen::generateWorldMap(mapgen::readVillageSites(table)), std::runtime_error) << table;
  EXPECT_THROW(mapgen::generateVillageGround(0, mapgen::kWorldSeed), std::runtime_error);
}

// Each village style's ground: what the generator makes, open under every plot, never fogged.
class VillageGroundTest : public WorldTest {};

TEST_F(VillageGroundTest, EveryStyleHasItsGeneratedGroundUnderThePlots) {
  for (int style = 1; style <= 8; ++style) {
    SCOPED_TRACE("style " + std::to_string(style));
    const auto text = engine::Resources::text(mapgen::villageGroundResource(style));
    ASSERT_TRUE(text.has_value());
    engine::TileMap ground;
    ASSERT_TRUE(ground.fromXml(*text));
    EXPECT_TRUE(mapgen::generateVillageGround(style, mapgen::kWorldSeed).toXml() == *text)
        << "run wm_mapgen and commit";
    ASSERT_GE(ground.layerCount(), 2);
    for (int y = 0; y < ground.height(); ++y)
      for (int x = 0; x < ground.width(); ++x) ASSERT_FALSE(ground.isFogCovered({x, y})) << x << "," << y;
    for (int py = 0; py < 12; ++py)
      for (int px = 0; px < 12; ++px) {
        // The plot's centre as the village scene places it; a plot covers four cells a side.
        const float cx = 1.28f * px + 1.43f, cy = -1.43f - 1.28f * py;
        std::set<std::pair<int, int>> cells;
        for (float dx : {-0.48f, -0.16f, 0.16f, 0.48f})
          for (float dy : {-0.48f, -0.16f, 0.16f, 0.48f}) {
            const engine::GridCell c = ground.cellAt({cx + dx, cy + dy});
            ASSERT_TRUE(ground.inside(c)) << "plot " << px << "," << py;
            cells.insert({c.x, c.y});
            const engine::Tile* g = ground.tileAt(0, c);
            const engine::Tile* o = ground.tileAt(1, c);
            ASSERT_TRUE(g && o);
            EXPECT_EQ(o->mappedIndex, 144) << "something grows on plot " << px << "," << py;
            EXPECT_FALSE(ground.isBlocked(c)) << "plot " << px << "," << py;
            EXPECT_NE(g->mappedIndex, 0) << "plot " << px << "," << py << " is under water";
          }
        EXPECT_EQ(cells.size(), 16u) << "the cells do not line up with plot " << px << "," << py;
      }
    expectSpritesDrawn(ground);
  }
}

}  // namespace
