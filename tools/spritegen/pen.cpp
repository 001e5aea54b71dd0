/*
 * Shapes given in frame coordinates are mapped through `at` and then handed to the canvas as a
 * polygon, a line or a single pixel. `ellipse` and `box` only build point lists and leave the
 * mapping to `poly`. `rimShade` and `recolor` work on pixels already drawn, comparing colours, and
 * `artHash` is plain arithmetic.
 */
#include "tools/spritegen/pen.h"

#include <cmath>

namespace tools {

void Pen::ellipse(float cx, float cy, float rx, float ry, char key) {
  std::vector<Pt> pts;
  for (int i = 0; i < 24; ++i) {
    // 24 steps of 15 degrees close the circle; the points stay unmapped here, or `poly` would
    // shrink them twice.
    const float a = i * 0.26179939f;
    pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  poly(std::move(pts), key);
}

void Pen::poly(std::vector<Pt> pts, char key) {
  for (Pt& p : pts) p = at(p.x, p.y);
  c_.polygon(pts, key);
}

void Pen::box(float x, float y, float w, float h, char key) {
  poly({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, key);
}

void Pen::seg(float x0, float y0, float x1, float y1, char key) {
  const Pt a = at(x0, y0), b = at(x1, y1);
  // Floor, not a plain cast: -0.5 belongs to pixel -1, and a cast would give 0.
  c_.line(static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
          static_cast<int>(std::floor(b.x)), static_cast<int>(std::floor(b.y)), key);
}

void Pen::dot(float x, float y, char key) {
  const Pt p = at(x, y);
  c_.set(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)), key);
}

void rimShade(Canvas& c, char fill, char shadeKey) {
  const Rgba f = paletteColor(fill);
  std::vector<std::pair<int, int>> hits;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.get(x, y) == f && (!(c.get(x + 1, y) == f) || !(c.get(x, y + 1) == f))) hits.push_back({x, y});
  for (auto [x, y] : hits) c.set(x, y, shadeKey);
}

void recolor(Canvas& c, char from, char to, bool (*where)(int x, int y)) {
  const Rgba f = paletteColor(from);
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.get(x, y) == f && where(x, y)) c.set(x, y, to);
}

uint32_t artHash(uint32_t v) {
  // Each step can be undone, so distinct inputs give distinct results; 0 stays 0.
  v ^= v >> 16;
  v *= 0x7feb352dU;
  v ^= v >> 15;
  v *= 0x846ca68bU;
  v ^= v >> 16;
  return v;
}

}  // namespace tools
