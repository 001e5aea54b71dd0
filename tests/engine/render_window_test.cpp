#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/object.h"
#include "engine/render/display.h"
#include "engine/render/draw_system.h"
#include "engine/scene.h"
#include "engine/window.h"

using namespace engine;

namespace {
struct PauseProbe : Component {
  std::vector<bool> seen;
  void onAppPause(bool paused) override { seen.push_back(paused); }
};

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
