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
}
