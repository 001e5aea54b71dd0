#pragma once
// Assets loaded by resource path ("Data/items_data", no extension) from a list of search folders, and
// typed registries where other parts of the engine and the game file sprites, clips, fonts and
// templates by name.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"

namespace engine {

// Named values of one type. Pointers handed out stay valid until that name is removed or replaced.
template <typename T>
class Registry {
 public:
  using Loader = std::function<std::optional<T>(std::string_view name)>;

  T& add(std::string_view name, T value) {
    auto [it, inserted] = items_.insert_or_assign(std::string(name), std::move(value));
    return it->second;
  }
  // The value, or the loader's result for a name not yet known (kept for later calls); nullptr silently.
  T* find(std::string_view name) {
    auto it = items_.find(name);
    if (it != items_.end()) return &it->second;
    if (loader_) {
      if (auto loaded = loader_(name)) return &add(name, std::move(*loaded));
    }
    return nullptr;
  }
  // As find, with a warning when there is nothing under the name.
  T* get(std::string_view name) {
    T* v = find(name);
    if (!v) Log::warning("resource not found: " + std::string(name));
    return v;
  }
  bool has(std::string_view name) const { return items_.find(name) != items_.end(); }
  bool remove(std::string_view name) {
    auto it = items_.find(name);
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
  }
  void clear() { items_.clear(); }
  // Called for names that were never added, so values can be loaded on first use.
  void setLoader(Loader loader) { loader_ = std::move(loader); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : items_) out.push_back(k);
    return out;
  }
  size_t size() const { return items_.size(); }

 private:
  std::map<std::string, T, std::less<>> items_;
  Loader loader_;
};

class Resources {
 public:
  // Folders searched in the order they were added; the first that holds a path wins.
  static void addRoot(std::string folder);
  static void clearRoots();
  static const std::vector<std::string>& roots();
  // Changes whenever the folders do: what was looked up and missing may be there now.
  static uint64_t rootsVersion();

  // Full file path of a resource: the path as written, else with ".json", ".txt" or ".xml" appended.
  // Empty when there is none, or when the path would leave its root ("..", absolute paths).
  static std::string resolve(std::string_view resourcePath);
  static bool exists(std::string_view resourcePath) { return !resolve(resourcePath).empty(); }

  // Text of a resource (a UTF-8 byte-order mark removed), cached after the first read. Empty with a
  // warning when missing; tryText says nothing.
  static std::optional<std::string> text(std::string_view resourcePath);
  static std::optional<std::string> tryText(std::string_view resourcePath);
  static void clearCache();

  // The one registry of each type.
  template <typename T>
  static Registry<T>& registry() {
    static Registry<T> r;
    return r;
  }
};

}  // namespace engine
