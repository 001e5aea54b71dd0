#pragma once
// The game's window: portrait, resizable, sized to fit the display, drawn at the resolution class its
// aspect ratio picks (HiDPI windows draw at their full pixel size, letterboxed). Losing focus or being
// minimised pauses the app; coming back resumes it.
#include <string>

#include "engine/app.h"

namespace engine {

class Window {
 public:
  // Sets the window size of a windowed config to the largest portrait window of the default class's
  // shape that fits the display's usable area. Headless configs are left alone.
  static void fitToDisplay(AppConfig& config);
  // Whether a window can be opened at all (a video system with at least one display); when not,
  // `why` gets the reason.
  static bool displayAvailable(std::string* why);
  // Whether the video driver in use shows windows. SDL's offscreen and dummy drivers show nothing;
  // they count only when SDL_VIDEODRIVER names them. When not, `why` gets the reason.
  static bool driverShowsWindows(std::string* why);
  // Installs the pause-on-focus-loss hook and starts the drawing pass (idempotent).
  static void install();
  // A folder holding generated or hand-written media (Images/, Sounds/, BGMs/).
  static void addMediaRoot(const std::string& dir);
};

}  // namespace engine
