/*
 * Maps resource paths to files under a list of root folders and keeps the text it has read. text
 * calls tryText, which looks in the cache first and otherwise goes through resolve, where the path
 * is checked and the roots are searched. The state is process-wide and has no lock, and a change
 * of roots empties the cache.
 */
#include "engine/resources.h"

#include "engine/files.h"

namespace engine {
namespace {

std::vector<std::string> gRoots;
uint64_t gRootsVersion = 0;
std::map<std::string, std::string, std::less<>> gCache;

constexpr const char* kExtensions[] = {"", ".json", ".txt", ".xml"};

// Only plain relative paths inside a root: no "..", no absolute path, no empty segments.
bool safePath(std::string_view p) {
  if (p.empty() || p.front() == '/' || p.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // With <=, a trailing slash is caught: for "a/" start becomes 2, equal to the size, and the
  // empty segment there is rejected.
  while (start <= p.size()) {
    size_t end = p.find('/', start);
    if (end == std::string_view::npos) end = p.size();
    std::string_view seg = p.substr(start, end - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

void Resources::addRoot(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  gRoots.push_back(std::move(folder));
  gCache.clear();
  ++gRootsVersion;
}

void Resources::clearRoots() {
  gRoots.clear();
  gCache.clear();
  ++gRootsVersion;
}

const std::vector<std::string>& Resources::roots() {
  return gRoots;
}

uint64_t Resources::rootsVersion() {
  return gRootsVersion;
}

std::string Resources::resolve(std::string_view resourcePath) {
  if (!safePath(resourcePath)) return {};
  // Roots are the outer loop, so an .xml match in the first root beats an exact name in the
  // second.
  for (const auto& root : gRoots)
    for (const char* ext : kExtensions) {
      std::string full = root + "/" + std::string(resourcePath) + ext;
      if (Files::isFile(full)) return full;
    }
  return {};
}

std::optional<std::string> Resources::tryText(std::string_view resourcePath) {
  // Misses are not stored and are searched for again; "x" and "x.json" get separate entries even
  // for one file.
  if (auto it = gCache.find(resourcePath); it != gCache.end()) return it->second;
  std::string file = resolve(resourcePath);
  if (file.empty()) return std::nullopt;
  auto data = Files::read(file);
  if (!data) return std::nullopt;
  if (data->compare(0, 3, "\xEF\xBB\xBF") == 0) data->erase(0, 3);
  return gCache.emplace(std::string(resourcePath), std::move(*data)).first->second;
}

std::optional<std::string> Resources::text(std::string_view resourcePath) {
  auto t = tryText(resourcePath);
  if (!t) Log::warning("resource not found: " + std::string(resourcePath));
  return t;
}

void Resources::clearCache() {
  gCache.clear();
}

}  // namespace engine
