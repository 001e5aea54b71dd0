/*
 * Draws pixel art from palette letters into an array stored row by row. The shape methods end in
 * set(), which ignores points outside the canvas, so a shape may hang over an edge. The letter
 * form of set() looks the colour up first, so an unknown letter throws even for a point outside.
 * Shapes overwrite what is there, so later calls cover earlier ones. outline() belongs at the end,
 * after the last shape that it should surround.
 */
#include "tools/spritegen/canvas.h"

#include <cmath>
#include <stdexcept>

namespace tools {

Rgba paletteColor(char key) {
  switch (key) {
    case '.':
      return {0, 0, 0, 0};
    case 'k':
      return {26, 28, 44, 255};  // outline, near black
    case 'd':
      return {51, 60, 87, 255};  // dark slate
    case 'g':
      return {86, 108, 134, 255};  // slate
    case 'l':
      return {148, 176, 194, 255};  // light slate
    case 'w':
      return {244, 244, 244, 255};  // white
    case 'W':
      return {255, 255, 255, 255};  // pure white (masks, blocks)
    case 'r':
      return {177, 62, 83, 255};  // red
    case 'R':
      return {115, 39, 62, 255};  // dark red
    case 'o':
      return {239, 125, 87, 255};  // orange
    case 'y':
      return {255, 205, 117, 255};  // yellow
    case 'Y':
      return {209, 150, 58, 255};  // gold shade
    case 'G':
      return {167, 240, 112, 255};  // light green
    case 'n':
      return {56, 183, 100, 255};  // green
    case 'N':
      return {37, 113, 121, 255};  // teal
    case 'b':
      return {41, 54, 111, 255};  // navy
    case 'B':
      return {59, 93, 201, 255};  // blue
    case 'c':
      return {65, 166, 246, 255};  // sky
    case 'C':
      return {115, 239, 247, 255};  // cyan
    case 'p':
      return {110, 60, 140, 255};  // purple
    case 'm':
      return {200, 110, 210, 255};  // pink
    case 'u':
      return {143, 86, 59, 255};  // brown
    case 'U':
      return {93, 58, 42, 255};  // dark brown
    case 's':
      return {242, 199, 155, 255};  // skin, sand
    default:
      throw std::runtime_error(std::string("unknown palette letter '") + key + "'");
  }
}

Canvas Canvas::fromAscii(const std::vector<std::string>& rows) {
  // Checked first because the width is taken from rows[0].
  if (rows.empty()) throw std::runtime_error("empty picture");
  Canvas c(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < c.h_; ++y) {
    if (static_cast<int>(rows[y].size()) != c.w_)
      throw std::runtime_error("ragged picture at row " + std::to_string(y));
    for (int x = 0; x < c.w_; ++x) c.set(x, y, rows[y][x]);
  }
  return c;
}

Rgba Canvas::get(int x, int y) const {
  // Points outside read as transparent, so outline() can look at all four neighbours of an edge
  // pixel without a check of its own.
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return {};
  return px_[static_cast<size_t>(y) * w_ + x];
}

void Canvas::set(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  px_[static_cast<size_t>(y) * w_ + x] = c;
}

void Canvas::rect(int x, int y, int w, int h, char key) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) set(i, j, key);
}

void Canvas::disc(float cx, float cy, float r, char key) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      if (dx * dx + dy * dy <= r * r) set(x, y, key);
    }
}

void Canvas::polygon(const std::vector<Pt>& pts, char key) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      // Tests the pixel's centre: each polygon edge that crosses its row to the right flips
      // inside, so an odd number of crossings fills the pixel.
      const float px = x + 0.5f, py = y + 0.5f;
      bool inside = false;
      // j trails i and starts at the last point, which closes the shape. With no points the loop
      // body never runs, so the wrapped value of j isn't used.
      for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        // One end must lie below the centre and the other not, so a level edge is skipped and the
        // division can't be by zero.
        if ((pts[i].y > py) != (pts[j].y > py) &&
            px < (pts[j].x - pts[i].x) * (py - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
          inside = !inside;
      }
      if (inside) set(x, y, key);
    }
}

void Canvas::line(int x0, int y0, int x1, int y1, char key) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // err tracks the distance from the ideal line in whole numbers. Both ends are drawn, and a line
  // from a point to itself sets one pixel.
  int err = dx + dy;
  for (;;) {
    set(x0, y0, key);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Canvas::shade(char key, const std::function<bool(int, int)>& where) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (opaque(x, y) && where(x, y)) set(x, y, key);
}

void Canvas::erase(const std::function<bool(int, int)>& where) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (where(x, y)) set(x, y, Rgba{});
}

void Canvas::outline(char key) {
  // The edge pixels are collected first; drawn at once, they would count as opaque and the outline
  // would spread across the canvas.
  std::vector<bool> edge(px_.size(), false);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (!opaque(x, y) && (opaque(x - 1, y) || opaque(x + 1, y) || opaque(x, y - 1) || opaque(x, y + 1)))
        edge[static_cast<size_t>(y) * w_ + x] = true;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (edge[static_cast<size_t>(y) * w_ + x]) set(x, y, key);
}

void Canvas::stamp(const Canvas& other, int x, int y) {
  for (int j = 0; j < other.h_; ++j)
    for (int i = 0; i < other.w_; ++i)
      if (other.opaque(i, j)) set(x + i, y + j, other.get(i, j));
}

Canvas Canvas::scaled(int factor) const {
  Canvas c(w_ * factor, h_ * factor);
  // Integer division picks the source pixel: at factor 2, columns 6 and 7 both read column 3.
  for (int y = 0; y < c.h_; ++y)
    for (int x = 0; x < c.w_; ++x) c.set(x, y, get(x / factor, y / factor));
  return c;
}

std::vector<uint8_t> Canvas::rgba() const {
  std::vector<uint8_t> out;
  out.reserve(px_.size() * 4);
  for (const Rgba& p : px_) out.insert(out.end(), {p.r, p.g, p.b, p.a});
  return out;
}

}  // namespace tools
