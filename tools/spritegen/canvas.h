#pragma once
// A small pixel-art canvas over one shared palette, so every sheet looks like one game.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tools {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

// The palette: one letter per colour, '.' is transparent. ASCII art uses the same letters.
Rgba paletteColor(char key);

struct Pt {
  float x, y;
};

class Canvas {
 public:
  Canvas() = default;
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h) {}
  // Rows of palette letters, all of one length; throws std::runtime_error on a ragged picture or an unknown
  // letter.
  static Canvas fromAscii(const std::vector<std::string>& rows);

  int width() const { return w_; }
  int height() const { return h_; }
  Rgba get(int x, int y) const;
  void set(int x, int y, Rgba c);
  void set(int x, int y, char key) { set(x, y, paletteColor(key)); }
  bool opaque(int x, int y) const { return get(x, y).a > 0; }

  void rect(int x, int y, int w, int h, char key);
  // Pixel centres inside the circle.
  void disc(float cx, float cy, float r, char key);
  void polygon(const std::vector<Pt>& pts, char key);
  void line(int x0, int y0, int x1, int y1, char key);
  // Recolours opaque pixels where the predicate holds (shading a side, a highlight band).
  void shade(char key, const std::function<bool(int x, int y)>& where);
  // Clears pixels (notches, holes).
  void erase(const std::function<bool(int x, int y)>& where);
  // Draws the outline colour on every clear pixel that touches an opaque one (4-neighbours).
  void outline(char key = 'k');
  // Copies another canvas on top, clear pixels left alone.
  void stamp(const Canvas& other, int x, int y);
  // Each pixel becomes a block of factor x factor: pixel art at a larger size.
  Canvas scaled(int factor) const;
  std::vector<uint8_t> rgba() const;

 private:
  int w_ = 0, h_ = 0;
  std::vector<Rgba> px_;
};

}  // namespace tools
