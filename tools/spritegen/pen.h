#pragma once
// Drawing in a 16 x 16 design frame that is shrunk toward a foot point, so one body plan can be drawn
// small for a weak creature and full size for a strong one.
#include <cstdint>
#include <vector>

#include "tools/spritegen/canvas.h"

namespace tools {

class Pen {
 public:
  // `scale` 1 draws the frame as is; smaller shrinks it toward (footX, footY).
  Pen(Canvas& c, float scale, float footX = 8.0f, float footY = 15.5f)
      : c_(c), s_(scale), fx_(footX), fy_(footY) {}

  Pt at(float x, float y) const { return {fx_ + (x - fx_) * s_, fy_ + (y - fy_) * s_}; }
  void ellipse(float cx, float cy, float rx, float ry, char key);
  void poly(std::vector<Pt> pts, char key);
  void box(float x, float y, float w, float h, char key);
  // A one-pixel line between two frame points.
  void seg(float x0, float y0, float x1, float y1, char key);
  // A single pixel at a frame point.
  void dot(float x, float y, char key);
  Canvas& canvas() { return c_; }

 private:
  Canvas& c_;
  float s_, fx_, fy_;
};

// Pixels of colour `fill` whose lower-right neighbour is not `fill` turn `shadeKey`: a rim of shadow that
// gives every shape the same light from the top left.
void rimShade(Canvas& c, char fill, char shadeKey);
// Recolours pixels of colour `from` to `to` where the predicate holds.
void recolor(Canvas& c, char from, char to, bool (*where)(int x, int y));
// A small deterministic hash for picking variants without a random generator.
uint32_t artHash(uint32_t v);

}  // namespace tools
