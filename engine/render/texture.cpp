/*
 * Holds RGBA pixels and tells back ends when their uploaded copies go out of date. Each texture
 * has an id and a version; update raises the version by one and logs the block it touched, and
 * changedSince joins the logged blocks into one rectangle to send again. The listener list and the
 * log are shared by all textures and have no lock, so textures must not be used from several
 * threads at once.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/log.h"
#include "engine/render/texture_changes.h"

namespace engine {
namespace {
uint64_t gNextId = 1;
struct Listener {
  void* owner;
  Texture::DestroyListener fn;
  bool onChange;  // before the pixels change, else when the texture goes
};
// Kept to the very end: textures held by other statics go after it.
std::vector<Listener>& listeners() {
  static auto* l = new std::vector<Listener>();
  return *l;
}

// The blocks each texture's last updates changed, oldest first, each with the version it made.
struct Change {
  uint64_t version;
  TextureArea area;
};
// Allocated once and not deleted, so the destructor of a static texture can still erase its entry
// at exit.
std::unordered_map<uint64_t, std::vector<Change>>& changeLog() {
  static auto* log = new std::unordered_map<uint64_t, std::vector<Change>>();
  return *log;
}
}  // namespace

// Listeners run inside a loop over the shared list, so they must not add or remove listeners. They
// get the id alone, since the object is already going.
Texture::~Texture() {
  for (const Listener& l : listeners())
    if (!l.onChange) l.fn(l.owner, id_);
  changeLog().erase(id_);
}

TextureArea changedSince(const Texture& texture, uint64_t version) {
  if (version >= texture.version()) return {};
  const TextureArea whole{0, 0, texture.width(), texture.height()};
  // Versions in the log are consecutive, so checking the oldest entry is enough: a log starting at
  // 5 answers for version 4 and later, while version 3 gets the whole texture.
  auto it = changeLog().find(texture.id());
  // Every version after `version` must be on record, else nobody knows what changed.
  if (it == changeLog().end() || it->second.empty() || it->second.front().version > version + 1) return whole;
  // Starts inside out so the first block sets all four edges. The result is a bounding box and may
  // take in unchanged pixels: 2 by 2 blocks at (0,0) and (10,10) give 12 by 12.
  int x0 = texture.width(), y0 = texture.height(), x1 = 0, y1 = 0;
  for (const Change& c : it->second) {
    if (c.version <= version || c.area.w <= 0 || c.area.h <= 0) continue;
    x0 = std::min(x0, c.area.x), y0 = std::min(y0, c.area.y);
    x1 = std::max(x1, c.area.x + c.area.w), y1 = std::max(y1, c.area.y + c.area.h);
  }
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

void Texture::addDestroyListener(void* owner, DestroyListener listener) {
  listeners().push_back({owner, listener, false});
}

void Texture::addChangeListener(void* owner, DestroyListener listener) {
  listeners().push_back({owner, listener, true});
}

void Texture::removeDestroyListener(void* owner) {
  auto& l = listeners();
  std::erase_if(l, [owner](const Listener& x) { return x.owner == owner; });
}

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string name)
    : width_(width), height_(height), rgba_(std::move(rgba)), name_(std::move(name)), id_(gNextId++) {
  // A short buffer is filled up with transparent black and a long one cut, so pixel and update can
  // index up to the full size.
  rgba_.resize(static_cast<size_t>(width_) * height_ * 4, 0);
}

namespace {
// An RGBA copy of a decoded surface, which it frees.
std::shared_ptr<Texture> fromSurface(SDL_Surface* raw, const std::string& name) {
  if (!raw) {
    Log::warning("render: cannot read image " + name + ": " + IMG_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) {
    Log::warning("render: cannot convert image " + name);
    return nullptr;
  }
  std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may be larger than its width times 4.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&pixels[static_cast<size_t>(y) * rgba->w * 4],
                static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  auto tex = std::make_shared<Texture>(rgba->w, rgba->h, std::move(pixels), name);
  SDL_FreeSurface(rgba);
  return tex;
}
}  // namespace

std::shared_ptr<Texture> Texture::loadPng(const std::string& path) {
  return fromSurface(IMG_Load(path.c_str()), path);
}

std::shared_ptr<Texture> Texture::decodeImage(std::string_view bytes, const std::string& name) {
  if (bytes.empty()) {
    Log::warning("render: no image data in " + name);
    return nullptr;
  }
  // The bytes are wrapped, not copied, and must live until decoding ends here. The 1 passed to
  // IMG_Load_RW makes it close the stream on failure too.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return fromSurface(rw ? IMG_Load_RW(rw, 1) : nullptr, name);
}

bool Texture::savePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                      width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  if (!ok) Log::warning("render: cannot write image " + path + ": " + IMG_GetError());
  return ok;
}

Color32 Texture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Texture::update(int x, int y, int w, int h, const uint8_t* rgba, int pitch) {
  for (const Listener& l : listeners())
    if (l.onChange) l.fn(l.owner, id_);
  for (int row = 0; row < h; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= height_) continue;
    for (int col = 0; col < w; ++col) {
      const int tx = x + col;
      if (tx < 0 || tx >= width_) continue;
      std::memcpy(&rgba_[(static_cast<size_t>(ty) * width_ + tx) * 4], rgba + row * pitch + col * 4, 4);
    }
  }
  // A block wholly outside still takes a version and logs an empty area, which keeps the log
  // without gaps. On a texture 100 wide, x = -2 and w = 5 logs x 0, width 3.
  ++version_;
  const int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
  const int x1 = std::clamp(x + std::max(0, w), 0, width_), y1 = std::clamp(y + std::max(0, h), 0, height_);
  // A page of glyphs grows by many small blocks; past this many a copy is sent whole.
  constexpr size_t kKeptChanges = 64;
  std::vector<Change>& changes = changeLog()[id_];
  // Dropping the oldest entry makes changedSince answer with the whole texture for versions before
  // it.
  if (changes.size() == kKeptChanges) changes.erase(changes.begin());
  changes.push_back({version_, {x0, y0, x1 - x0, y1 - y0}});
}

}  // namespace engine
