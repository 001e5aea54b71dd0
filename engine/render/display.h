#pragma once
// The screen the game draws on: a logical render size (its resolution class by aspect ratio) shown in
// the window scaled and letterboxed. Screen positions are logical pixels, origin bottom left, y up;
// window positions are the window's pixels in the same orientation, as input reports them.
#include "engine/object_math.h"
#include "engine/render/render_device.h"

namespace engine {

class Display {
 public:
  // Portrait render sizes by height / width: up to 1.59, up to 1.99, up to 2.1, above.
  static Vec2 renderSizeForRatio(float heightOverWidth);

  // The window's size in pixels; without an explicit resolution the render size follows its ratio.
  static void setWindowSize(int width, int height);
  // Fixes the render size (until reset).
  static void setResolution(int width, int height);
  static void resetResolution();
  // Takes the window size from the running app, if any.
  static void syncWithApp();
  static int windowWidth();
  static int windowHeight();
  // The logical render size.
  static int width();
  static int height();

  // Where the frame lands in the window (pixels, origin top left, as drawn).
  static IntRect viewport();
  static Vec2 windowToScreen(Vec2 window);
  static Vec2 screenToWindow(Vec2 screen);
};

}  // namespace engine
