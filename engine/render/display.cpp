/*
 * Picks a logical render size from the window's shape, or takes a fixed one, and maps points
 * between window and logical pixels. Results are worked out per call from the sizes held here, so
 * a change shows at the next query. Both point conversions go through viewport, which keeps them
 * inverse to each other.
 */
#include "engine/render/display.h"

#include <algorithm>
#include <cmath>

#include "engine/app.h"

namespace engine {
namespace {
int gWindowW = 640, gWindowH = 1136;
// Zero means no fixed size; setResolution clamps to at least 1, so a set size can't be mistaken
// for it.
int gFixedW = 0, gFixedH = 0;
}  // namespace

Vec2 Display::renderSizeForRatio(float r) {
  if (r > 2.1f) return {640, 1385};
  if (r > 1.99f) return {640, 1280};
  if (r > 1.59f) return {640, 1136};
  return {768, 1024};
}

void Display::setWindowSize(int width, int height) {
  gWindowW = std::max(1, width);
  gWindowH = std::max(1, height);
}

void Display::setResolution(int width, int height) {
  gFixedW = std::max(1, width);
  gFixedH = std::max(1, height);
}

void Display::syncWithApp() {
  if (App* app = App::current()) setWindowSize(app->width(), app->height());
}

void Display::resetResolution() {
  gFixedW = gFixedH = 0;
}
int Display::windowWidth() {
  return gWindowW;
}
int Display::windowHeight() {
  return gWindowH;
}

int Display::width() {
  if (gFixedW > 0) return gFixedW;
  return static_cast<int>(renderSizeForRatio(static_cast<float>(gWindowH) / gWindowW).x);
}

int Display::height() {
  if (gFixedH > 0) return gFixedH;
  return static_cast<int>(renderSizeForRatio(static_cast<float>(gWindowH) / gWindowW).y);
}

// The smaller scale fits both axes, and the space left over is split between the two sides. A
// 1000x1136 window has ratio 1.136, so 768x1024 is scaled by 1.109 to 852x1136 and starts at x =
// 74.
IntRect Display::viewport() {
  const float scale =
      std::min(static_cast<float>(gWindowW) / width(), static_cast<float>(gWindowH) / height());
  const int w = static_cast<int>(std::floor(width() * scale)),
            h = static_cast<int>(std::floor(height() * scale));
  return {(gWindowW - w) / 2, (gWindowH - h) / 2, w, h};
}

Vec2 Display::windowToScreen(Vec2 window) {
  const IntRect v = viewport();
  // Window y is bottom-up; the viewport is top-down.
  const float bottom = static_cast<float>(gWindowH - (v.y + v.h));
  return {(window.x - v.x) * width() / static_cast<float>(v.w),
          (window.y - bottom) * height() / static_cast<float>(v.h)};
}

Vec2 Display::screenToWindow(Vec2 screen) {
  const IntRect v = viewport();
  const float bottom = static_cast<float>(gWindowH - (v.y + v.h));
  return {screen.x * v.w / static_cast<float>(width()) + v.x,
          screen.y * v.h / static_cast<float>(height()) + bottom};
}

}  // namespace engine
