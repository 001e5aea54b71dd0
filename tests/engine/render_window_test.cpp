/*
 * Runs the app with a real SDL window on drivers that need no screen. The first test starts an
 * App, pushes events into SDL's queue and steps frames to see pause, resume and quit arrive; the
 * second starts one App for each driver setting and checks which are refused. Scenes and
 * environment variables belong to the whole process, so they are reset or put back afterwards.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/render/display.h"
#include "engine/render/draw_system.h"
#include "engine/scene.h"
#include "engine/window.h"

using namespace engine;

namespace {
// Keeps each pause call in order, so a repeated or missing call shows up as well as a wrong value.
struct PauseProbe : Component {
  std::vector<bool> seen;
  void onAppPause(bool paused) override { seen.push_back(paused); }
};

// The event only waits in SDL's queue; the app reacts in the next frame call, so each push is
// followed by one.
void pushWindowEvent(Uint8 kind) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = kind;
  e.window.windowID = 1;
  SDL_PushEvent(&e);
}
}  // namespace

TEST(Window, FitsTheDisplayPortraitAndPausesOnFocusLoss) {
  // The dummy video driver stands in for a display; the tests set it.
  AppConfig config;
  config.maxFps = 0;
  Window::fitToDisplay(config);
  EXPECT_GT(config.height, config.width);
  EXPECT_NEAR(static_cast<float>(config.height) / config.width, 1136.0f / 640.0f, 0.02f);

  Window::install();
  SceneManager::reset();
  SceneManager::registerScene("WindowTest", [] { GameObject::create("Probe").addComponent<PauseProbe>(); });
  {
    // The inner scope ends the App, and its window with it, before the scenes are reset.
    App app(config);
    ASSERT_TRUE(app.start());
    ASSERT_NE(app.window(), nullptr);
    app.frame(1.0 / 60);
    EXPECT_TRUE(DrawSystem::device().drawsPixels());  // the window's renderer
    EXPECT_EQ(Display::width(), 640);
    EXPECT_EQ(Display::height(), 1136);
    auto* probe = World::find("Probe")->getComponent<PauseProbe>();
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    app.frame(1.0 / 60);
    EXPECT_TRUE(app.paused());
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    app.frame(1.0 / 60);
    EXPECT_FALSE(app.paused());
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, false}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    app.frame(1.0 / 60);
    EXPECT_TRUE(app.quitRequested());
  }
  SceneManager::reset();
}

// The display check passed, then SDL fell back to a driver that shows nothing when the window was
// made: the app refuses to start unseen, unless that driver is the one SDL_VIDEODRIVER asks for.
TEST(Window, AWindowOnADriverThatShowsNothingIsRefusedUnlessAskedFor) {
  // set tells a variable that was absent from one that was empty, since both are stored with an
  // empty value.
  struct Saved {
    const char* name;
    std::string value;
    bool set;
  };
  std::vector<Saved> saved;
  for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* v = std::getenv(name);
    // The value is copied because later setenv and unsetenv calls may invalidate the pointer
    // getenv returned.
    saved.push_back({name, v ? v : "", v != nullptr});
  }
  struct Case {
    const char* driver;  // SDL_VIDEODRIVER, nullptr: not set
    bool starts;
  };
  const Case cases[] = {{nullptr, false}, {"dummy", true}, {"offscreen", true}};
  SceneManager::reset();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver ? c.driver : "no driver named");
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    if (c.driver)
      ::setenv("SDL_VIDEODRIVER", c.driver, 1);
    else
      ::unsetenv("SDL_VIDEODRIVER");
    AppConfig config;
    config.maxFps = 0;
    LogCapture log;
    App app(config);
    EXPECT_EQ(app.start(), c.starts) << log.text();
    EXPECT_EQ(app.window() != nullptr, c.starts);
    // Both messages are tied to the outcome: a refused start must log them, and a start on a
    // driver asked for by name must log neither.
    EXPECT_EQ(log.contains("cannot open a display"), !c.starts) << log.text();
    EXPECT_EQ(log.contains("shows nothing"), !c.starts) << log.text();
  }
  for (const Saved& s : saved) {
    if (s.set)
      ::setenv(s.name, s.value.c_str(), 1);
    else
      ::unsetenv(s.name);
  }
  SceneManager::reset();
}
