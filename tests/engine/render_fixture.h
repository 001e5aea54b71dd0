/*
 * Draws a 64 x 16 sheet in memory, saves it as a PNG with a JSON description in a temporary
 * folder, and makes that folder the one the sprite sheets are searched in. writeSheet makes the
 * files and returns the folder above Images; useSheet calls it and swaps the search roots; sprite
 * then looks names up, so a test calls useSheet first.
 */
#pragma once
// A small sprite sheet written for drawing tests: flat colours make pixel probes exact.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace render_fixture {

inline const engine::Color32 kRed{220, 40, 40, 255};
inline const engine::Color32 kBlue{40, 60, 220, 255};
inline const engine::Color32 kGreen{40, 200, 80, 255};

// "Images/test_sheet": red, blue, split (left red, right blue) and a 16 x 16 disc, 16 pixels a unit.
inline std::filesystem::path writeSheet() {
  // One folder per process: ctest runs tests side by side.
  const auto root = std::filesystem::temp_directory_path() / ("wm_render_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "Images");
  const int w = 64, h = 16;
  // Zero alpha everywhere, so the corners around the disc stay transparent.
  std::vector<uint8_t> px(w * h * 4, 0);
  auto set = [&](int x, int y, engine::Color32 c) {
    uint8_t* p = &px[(y * w + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
  };
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      set(x, y, kRed);
      set(16 + x, y, kBlue);
      set(32 + x, y, x < 8 ? kRed : kBlue);
      const float dx = x + 0.5f - 8, dy = y + 0.5f - 8;
      // Measured at pixel centres: (0, 7) gives 56.25 + 0.25 = 56.5 and is drawn, (0, 0) gives
      // 112.5 and is not.
      if (dx * dx + dy * dy <= 64) set(48 + x, y, engine::Color32{255, 255, 255, 255});
    }
  engine::Texture::savePng((root / "Images/test_sheet.png").string(), w, h, px);
  std::ofstream json(root / "Images/test_sheet.json");
  // The last three entries are broken on purpose: "outside" ends at 60 + 16 = 76, past the width
  // of 64.
  json << R"({"pixelsPerUnit": 16, "sprites": [
    {"name": "red", "rect": [0, 0, 16, 16], "pivot": [0.5, 0.5]},
    {"name": "blue", "rect": [16, 0, 16, 16], "pivot": [0.5, 0.5]},
    {"name": "split", "rect": [32, 0, 16, 16], "pivot": [0.5, 0.5]},
    {"name": "disc", "rect": [48, 0, 16, 16], "pivot": [0.5, 0.5], "pixelsPerUnit": 8},
    {"name": "outside", "rect": [60, 0, 16, 16]},
    {"name": "typed", "rect": ["x", 0, 1, 1]},
    {"name": "shapeless", "rect": "wrong"}
  ]})";
  return root;
}

inline void useSheet() {
  const auto root = writeSheet();
  engine::SpriteSheets::unloadAll();
  engine::SpriteSheets::clearSearchRoots();
  engine::SpriteSheets::addSearchRoot(root.string());
}

inline std::shared_ptr<engine::Sprite> sprite(const std::string& name) {
  return engine::SpriteSheets::sprite("Images/test_sheet", name);
}

}  // namespace render_fixture
