#pragma once
// A picture in memory (RGBA, rows top first). Back ends upload it when they first draw it, so sprites
// load and measure the same with or without a window.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.h"

namespace engine {

class Texture {
 public:
  Texture(int width, int height, std::vector<uint8_t> rgba, std::string name = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  // Back ends drop their uploaded copies when a texture goes.
  using DestroyListener = void (*)(void* owner, uint64_t id);
  static void addDestroyListener(void* owner, DestroyListener listener);
  // Told before the pixels change (a back end may still have to draw the old ones).
  static void addChangeListener(void* owner, DestroyListener listener);
  // Removes the owner's listeners of both kinds.
  static void removeDestroyListener(void* owner);
  // Decodes a PNG file; nullptr with a warning when it cannot be read.
  static std::shared_ptr<Texture> loadPng(const std::string& path);
  // Decodes an image held in memory (a download); nullptr with a warning when it cannot be read.
  static std::shared_ptr<Texture> decodeImage(std::string_view bytes, const std::string& name);
  // Writes RGBA pixels as a PNG file.
  static bool savePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  const std::vector<uint8_t>& pixels() const { return rgba_; }
  Color32 pixel(int x, int y) const;
  // Replaces a block of pixels; back ends upload the change before the next draw.
  void update(int x, int y, int w, int h, const uint8_t* rgba, int pitch);
  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }
  // Pixels whose nearest-neighbour sampling must stay crisp (sprites, glyphs) or may be smoothed.
  bool pixelArt = true;

 private:
  int width_, height_;
  std::vector<uint8_t> rgba_;
  std::string name_;
  uint64_t id_;
  uint64_t version_ = 1;
};

}  // namespace engine
