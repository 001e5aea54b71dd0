/*
 * Sizes and checks the window through SDL's video subsystem and hooks window events. fitToDisplay
 * and displayAvailable may run before video has been started: each starts it for the query if it
 * is off and then shuts it down again. install turns focus changes into pausing or resuming the
 * current app, and size changes into Display updates. addMediaRoot gives sprites and audio the
 * same folder.
 */
#include "engine/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/audio/audio.h"
#include "engine/render/display.h"
#include "engine/render/draw_system.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"

namespace engine {

void Window::fitToDisplay(AppConfig& config) {
  if (config.headless) return;
  const bool wasInit = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  // A failed start leaves the config's size as it was.
  if (!wasInit && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    // Room for the title bar; the shape of the default class (640 x 1136).
    const int h = std::max(320, static_cast<int>(usable.h * 0.92f));
    // A usable height of 1000 gives 518 by 920. Should the display be only 400 wide, the width
    // leads instead: 400 by 710.
    const int w = std::max(180, h * 640 / 1136);
    if (w > usable.w) {
      config.width = usable.w;
      config.height = usable.w * 1136 / 640;
    } else {
      config.width = w;
      config.height = h;
    }
  }
  if (!wasInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::displayAvailable(std::string* why) {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (why) *why = SDL_GetError();
    return false;
  }
  bool any = SDL_GetNumVideoDisplays() > 0;
  if (!any && why) *why = "no display found";
  // Without a display SDL falls back to drivers that show nothing: the game would run unseen.
  if (any && !driverShowsWindows(why)) any = false;
  // Comes after the driver check, since SDL reports no current driver once video is shut down.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return any;
}

bool Window::driverShowsWindows(std::string* why) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return true;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && SDL_strcasecmp(asked, driver) == 0) return true;
  if (why) *why = std::string("no display found; only SDL's ") + driver + " driver, which shows nothing";
  return false;
}

void Window::install() {
  UiSystem::ensureInstalled();
  // The check by name keeps a second call from adding a second hook, which would handle each event
  // twice.
  if (FrameHooks::has("engine.window.focus")) return;
  FrameHooks::installEventHook("engine.window.focus", [](const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return false;
    App* app = App::current();
    if (!app) return false;
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
      app->setPaused(true);
    else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
      app->setPaused(false);
    else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
      Display::setWindowSize(e.window.data1, e.window.data2);
    return false;  // the app sees window events too
  });
}

void Window::addMediaRoot(const std::string& dir) {
  SpriteSheets::addSearchRoot(dir);
  AudioClips::addSearchRoot(dir);
}

}  // namespace engine
