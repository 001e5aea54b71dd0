#pragma once
// Sprites cut from sheets: a PNG and its JSON atlas listing each sprite's rectangle (pixels, origin top
// left), pivot (0..1 from the bottom left) and pixels per world unit.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  int x = 0, y = 0, w = 0, h = 0;
  float pivotX = 0.5f, pivotY = 0.5f;
  float pixelsPerUnit = 100.0f;

  float worldWidth() const { return w / pixelsPerUnit; }
  float worldHeight() const { return h / pixelsPerUnit; }
  // A sprite over a whole texture.
  static std::shared_ptr<Sprite> whole(std::shared_ptr<Texture> texture, float pixelsPerUnit,
                                       std::string name = {});
};

class SpriteSheet {
 public:
  // Reads "<dir>/<name>.png" with "<dir>/<name>.json"; nullptr with a warning on failure.
  static std::shared_ptr<SpriteSheet> load(const std::string& pngPath, const std::string& atlasPath);
  std::shared_ptr<Sprite> sprite(const std::string& name) const;
  const std::vector<std::shared_ptr<Sprite>>& sprites() const { return list_; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }

 private:
  std::shared_ptr<Texture> texture_;
  std::vector<std::shared_ptr<Sprite>> list_;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> byName_;
};

// Sheets by resource path ("Images/main_atlas"), searched in its own folders, then the resource roots.
class SpriteSheets {
 public:
  static void addSearchRoot(const std::string& dir);
  static void clearSearchRoots();
  // The sheet, loaded on first use; nullptr with a warning when no folder has it (or it does not
  // load). A missing sheet is not looked for on disk again until the folders change or unloadAll.
  static std::shared_ptr<SpriteSheet> get(const std::string& resourcePath);
  // A sprite by name in a sheet; nullptr with a warning naming both when missing.
  static std::shared_ptr<Sprite> sprite(const std::string& sheetPath, const std::string& spriteName);
  // Forgets loaded sheets, and which were missing (tests, scene unloads).
  static void unloadAll();
  // Test hook: called with "<folder>/<resource path>" at every look on disk for a sheet.
  static void setDiskLookHookForTest(std::function<void(const std::string& base)> hook);
};

}  // namespace engine
