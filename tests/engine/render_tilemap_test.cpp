#include <gtest/gtest.h>

#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_system.h"
#include "engine/render/tilemap_renderer.h"
#include "engine/testing/harness.h"
#include "render_fixture.h"

using namespace engine;

TEST(TilemapRenderer, DrawsTilesInViewAndFogOverThem) {
  engine::testing::Harness h;
  render_fixture::useSheet();
  GameObject::create("MainCamera").addComponent<Camera>().orthographicSize = 5.68f;  // 100 pixels a unit
  auto map = std::make_shared<TileMap>(10, 10, 1.0f);
  map->setOrigin({-5, 5});
  const int first = map->addTileSet(
      "ground", {Tile{-1, 0, false, "red"}, Tile{-1, 1, false, "blue"}, Tile{-1, 2, false, "missing"}});
  const int layer = map->addLayer("Ground");
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) map->setTile(layer, {x, y}, first);
  map->setTile(layer, {6, 5}, first + 1);
  map->setTile(layer, {4, 5}, first + 2);  // its sprite is missing: nothing drawn there
  map->coverAllFog();
  map->uncoverFog({5, 5}, 2, false);
  GameObject& o = GameObject::create("Map");
  auto& r = o.addComponent<TilemapRenderer>();
  r.map = map;
  r.sheetPath = "Images/test_sheet";
  r.fogColor = Color::fromBytes(10, 10, 10);
  h.step();

  std::vector<uint8_t> px;
  int w = 0, hh = 0;
  ASSERT_TRUE(Screenshot::captureFrame(px, w, hh));
  auto at = [&](float wx, float wy) {
    const int x = static_cast<int>(320 + wx * 100), y = static_cast<int>(568 - wy * 100);
    const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    return Color32{p[0], p[1], p[2], 255};
  };
  struct Probe {
    const char* what;
    float x, y;
    Color32 expected;
  };
  const Probe probes[] = {
      {"clear tile", 0.5f, -0.5f, render_fixture::kRed},
      {"another tile", 1.5f, -0.5f, render_fixture::kBlue},
      {"covered by fog", -2.5f, 3.5f, Color32{10, 10, 10, 255}},
  };
  for (const Probe& p : probes) EXPECT_EQ(at(p.x, p.y), p.expected) << p.what;
  const Color32 missing = at(-0.5f, -0.5f);
  EXPECT_NE(missing, render_fixture::kRed);  // the background shows through

  // Fog hidden: the tiles beneath show.
  map->fogVisible = false;
  ASSERT_TRUE(Screenshot::captureFrame(px, w, hh));
  EXPECT_EQ(at(-2.5f, 3.5f), render_fixture::kRed);
  EXPECT_FLOAT_EQ(r.bounds().size().x, 10.0f);

  // The flattened blocks follow a changed tile and a hidden layer at once.
  map->setTile(layer, {5, 5}, first + 1);
  ASSERT_TRUE(Screenshot::captureFrame(px, w, hh));
  EXPECT_EQ(at(0.5f, -0.5f), render_fixture::kBlue);
  EXPECT_EQ(at(-2.5f, 3.5f), render_fixture::kRed);
  map->setLayerVisible(layer, false);
  ASSERT_TRUE(Screenshot::captureFrame(px, w, hh));
  EXPECT_NE(at(0.5f, -0.5f), render_fixture::kBlue);
  EXPECT_NE(at(-2.5f, 3.5f), render_fixture::kRed);
}

TEST(TilemapRenderer, BlockCellSizeHalvesTheTilesWhileTheyStayAsLargeAsShown) {
  struct Case {
    int native;
    float onScreen;
    int expected;
  };
  const Case cases[] = {
      {32, 64.0f, 32},                                // zoomed in: never above the tiles' own size
      {32, 20.0f, 32},                                // 16 would be smaller than shown
      {32, 16.0f, 16}, {32, 5.0f, 8}, {32, 0.5f, 4},  // never under 4
      {30, 5.0f, 15},                                 // an odd size is not halved further
      {0, 10.0f, 1},                                  // no sprite known
  };
  for (const Case& c : cases)
    EXPECT_EQ(TilemapRenderer::blockCellPixels(c.native, c.onScreen), c.expected)
        << c.native << " " << c.onScreen;
}

namespace {

// A square map of red ground tiles, and the renderer that draws it from the test sheet.
std::shared_ptr<TileMap> redMap(int side, TilePoint origin) {
  auto map = std::make_shared<TileMap>(side, side, 1.0f);
  map->setOrigin(origin);
  const int first = map->addTileSet("ground", {Tile{-1, 0, false, "red"}});
  const int layer = map->addLayer("Ground");
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) map->setTile(layer, {x, y}, first);
  return map;
}
TilemapRenderer& rendererOf(const std::shared_ptr<TileMap>& map) {
  auto& r = GameObject::create("Map").addComponent<TilemapRenderer>();
  r.map = map;
  r.sheetPath = "Images/test_sheet";
  return r;
}

}  // namespace

TEST(TilemapRenderer, BlocksOutOfViewAreForgotten) {
  engine::testing::Harness h;
  render_fixture::useSheet();
  GameObject& camObj = GameObject::create("MainCamera");
  camObj.addComponent<Camera>().orthographicSize = 5.68f;
  auto map = redMap(64, {-5, 5});
  map->fogVisible = false;  // every block in view is drawn
  TilemapRenderer& r = rendererOf(map);
  std::vector<uint8_t> px;
  int w = 0, hh = 0;
  ASSERT_TRUE(Screenshot::captureFrame(px, w, hh));
  const int inView = r.cachedBlockCount();
  EXPECT_GT(inView, 0);
  EXPECT_LT(inView, 64);                         // only what the camera sees
  camObj.setPosition({500.0f, 500.0f, -10.0f});  // nothing of the map in view
  for (uint64_t i = 0; i <= TilemapRenderer::kKeepFrames + 60; ++i)
    ASSERT_TRUE(Screenshot::captureFrame(px, w, hh));
  EXPECT_EQ(r.cachedBlockCount(), 0);
}

TEST(TilemapRenderer, BlocksUnderThickFogAreNeitherBuiltNorDrawn) {
  engine::testing::Harness h;
  render_fixture::useSheet();
  GameObject::create("MainCamera").addComponent<Camera>().orthographicSize = 5.68f;
  auto map = redMap(32, {-16, 16});
  map->coverAllFog();
  map->uncoverFog({12, 12}, 1, false);  // inside the block of cells 8..15
  TilemapRenderer& r = rendererOf(map);
  std::vector<uint8_t> px;
  int w = 0, hh = 0;
  ASSERT_TRUE(Screenshot::captureFrame(px, w, hh));
  // Only the block with the clear cells (and their thin rim) is made.
  EXPECT_EQ(r.cachedBlockCount(), 1);
  // A thin fog lets the tiles show through: every block in view is needed again.
  r.fogColor = r.fogColor.withAlpha(0.5f);
  ASSERT_TRUE(Screenshot::captureFrame(px, w, hh));
  EXPECT_GT(r.cachedBlockCount(), 1);
}
