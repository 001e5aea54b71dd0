/*
 * Cuts sprites out of PNG sheets as their JSON atlases describe, and keeps one program-wide store
 * of loaded sheets by resource path. A lookup goes from the path through the store, to disk on
 * first use, then by name inside the sheet. Failed lookups are remembered as well, until the
 * searched folders change or the store is emptied. Sprites share ownership of their sheet's
 * texture, so one handed out earlier keeps its pixels after the sheet is forgotten.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/log.h"
#include "engine/resources.h"

namespace engine {
namespace {
// The state behind the static SpriteSheets calls. A path is in `loaded` or in `missing`, never
// both, because get() returns from either set before it reaches the disk.
struct SheetRegistry {
  std::vector<std::string> roots;
  std::map<std::string, std::shared_ptr<SpriteSheet>> loaded;
  // Sheets no folder had (or that did not load), as of these resource folders.
  std::set<std::string> missing;
  // The Resources::rootsVersion() under which `missing` was gathered; get() empties the set once
  // the two differ.
  uint64_t missingRootsVersion = 0;
  std::function<void(const std::string&)> diskLookHook;
};
SheetRegistry& registry() {
  static SheetRegistry r;
  return r;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::whole(std::shared_ptr<Texture> texture, float pixelsPerUnit,
                                      std::string name) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  // The size is read before the move below empties the pointer. A null texture gives a 0 x 0
  // sprite.
  s->w = texture ? texture->width() : 0;
  s->h = texture ? texture->height() : 0;
  s->texture = std::move(texture);
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  return s;
}

std::shared_ptr<SpriteSheet> SpriteSheet::load(const std::string& pngPath, const std::string& atlasPath) {
  std::ifstream in(atlasPath);
  if (!in) {
    Log::warning("render: cannot read atlas " + atlasPath);
    return nullptr;
  }
  // With exceptions switched off, broken JSON comes back as a discarded value, tested next,
  // instead of throwing.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_array()) {
    Log::warning("render: atlas " + atlasPath + " is not a sprite list");
    return nullptr;
  }
  auto tex = Texture::loadPng(pngPath);
  if (!tex) return nullptr;
  auto sheet = std::shared_ptr<SpriteSheet>(new SpriteSheet());
  sheet->texture_ = tex;
  const float defaultPpu = doc.contains("pixelsPerUnit") && doc["pixelsPerUnit"].is_number()
                               ? doc["pixelsPerUnit"].get<float>()
                               : 100.0f;
  // The try sits inside the loop, so an entry with wrong types costs only itself and the remaining
  // sprites still load.
  for (const auto& e : doc["sprites"]) try {
      if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("rect") ||
          !e["rect"].is_array() || e["rect"].size() != 4) {
        Log::warning("render: atlas " + atlasPath + " has a malformed sprite entry");
        continue;
      }
      auto s = std::make_shared<Sprite>();
      s->name = e["name"].get<std::string>();
      s->texture = tex;
      s->x = e["rect"][0].get<int>();
      s->y = e["rect"][1].get<int>();
      s->w = e["rect"][2].get<int>();
      s->h = e["rect"][3].get<int>();
      // The rectangle must be non-empty and end within the texture: on a 256 pixel wide sheet x
      // 200 with w 56 passes, w 57 is skipped.
      if (s->x < 0 || s->y < 0 || s->w <= 0 || s->h <= 0 || s->x + s->w > tex->width() ||
          s->y + s->h > tex->height()) {
        Log::warning("render: sprite " + s->name + " lies outside its sheet " + pngPath);
        continue;
      }
      if (e.contains("pivot") && e["pivot"].is_array() && e["pivot"].size() == 2) {
        s->pivotX = e["pivot"][0].get<float>();
        s->pivotY = e["pivot"][1].get<float>();
      }
      // A value that is not a number throws here and drops the entry. Zero or less becomes 100,
      // not the sheet's default, since the world size divides by it.
      s->pixelsPerUnit = e.value("pixelsPerUnit", defaultPpu);
      if (!(s->pixelsPerUnit > 0)) s->pixelsPerUnit = 100.0f;
      // When a name repeats, lookup finds the last entry, while the list keeps them all in atlas
      // order.
      sheet->byName_[s->name] = s;
      sheet->list_.push_back(s);
    } catch (const nlohmann::json::exception&) {
      Log::warning("render: atlas " + atlasPath + " has a sprite entry of the wrong types");
    }
  return sheet;
}

std::shared_ptr<Sprite> SpriteSheet::sprite(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

void SpriteSheets::addSearchRoot(const std::string& dir) {
  SheetRegistry& r = registry();
  if (std::find(r.roots.begin(), r.roots.end(), dir) != r.roots.end()) return;
  r.roots.push_back(dir);
  // The new folder may hold a sheet noted as missing. Loaded sheets stay, even if the new folder
  // has the same path.
  r.missing.clear();
}

void SpriteSheets::clearSearchRoots() {
  registry().roots.clear();
  registry().missing.clear();
}

std::shared_ptr<SpriteSheet> SpriteSheets::get(const std::string& resourcePath) {
  SheetRegistry& r = registry();
  auto it = r.loaded.find(resourcePath);
  if (it != r.loaded.end()) return it->second;
  // No climbing out of the asset folders.
  if (resourcePath.find("..") != std::string::npos) {
    Log::warning("render: no sprite sheet " + resourcePath);
    return nullptr;
  }
  if (r.missingRootsVersion != Resources::rootsVersion()) {
    r.missing.clear();
    r.missingRootsVersion = Resources::rootsVersion();
  }
  // Asked for again at every use (a sprite per frame): the disk is not searched each time.
  if (r.missing.count(resourcePath)) {
    Log::warning("render: no sprite sheet " + resourcePath);
    return nullptr;
  }
  // A copy, so that the resource roots appended for this search do not end up in the registry.
  std::vector<std::string> roots = r.roots;
  for (const std::string& extra : Resources::roots()) roots.push_back(extra);
  for (const std::string& root : roots) {
    const std::string base = root + "/" + resourcePath;
    if (r.diskLookHook) r.diskLookHook(base);
    if (std::filesystem::exists(base + ".png") && std::filesystem::exists(base + ".json")) {
      auto sheet = SpriteSheet::load(base + ".png", base + ".json");
      // The first folder holding both files decides: if its sheet fails to load, the path counts
      // as missing and later folders are not tried.
      if (sheet)
        r.loaded[resourcePath] = sheet;
      else
        r.missing.insert(resourcePath);
      return sheet;
    }
  }
  r.missing.insert(resourcePath);
  Log::warning("render: no sprite sheet " + resourcePath);
  return nullptr;
}

std::shared_ptr<Sprite> SpriteSheets::sprite(const std::string& sheetPath, const std::string& spriteName) {
  auto sheet = get(sheetPath);
  if (!sheet) return nullptr;
  auto s = sheet->sprite(spriteName);
  if (!s) Log::warning("render: no sprite " + spriteName + " in " + sheetPath);
  return s;
}

void SpriteSheets::unloadAll() {
  registry().loaded.clear();
  registry().missing.clear();
}

void SpriteSheets::setDiskLookHookForTest(std::function<void(const std::string& base)> hook) {
  registry().diskLookHook = std::move(hook);
}

}  // namespace engine
