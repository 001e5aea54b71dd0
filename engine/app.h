#pragma once
// The application loop and the points where the engine's systems plug in.
//
// One frame, in order:
//   1. Time::beginFrame                  scaled/real time and the fixed steps due
//   2. SDL events (windowed)             each offered to the Events hooks, input ones queued
//   3. Input::update                     this frame's polled state
//   4. FramePhase::Input hooks           pointer-on-collider dispatch, the UI event system, HTTP polling
//   5. fixed steps (0..8)                each: onStarted for new components, onFixedStep, FixedStep hooks
//   6. onStarted for new components, then onFrame for every active, enabled component
//   7. FramePhase::Routines hooks        routine resumption
//   8. FramePhase::Tweens hooks
//   9. FramePhase::Contacts hooks        contact enter/stay/exit
//  10. FramePhase::EndOfFrame hooks      end-of-frame waits
//  11. deferred destruction, then a requested scene load (engine/scene.h)
//  12. FramePhase::Draw hooks            the drawing back end (headless too: it picks its own back end)
//
// Hooks are global, not per App: a system installs its hook once (lazily on first use is fine, e.g.
// the first routine started) and it runs in every App and Harness frame from then on. Installing
// under a name that exists replaces it. Reset hooks run when an App or Harness starts, so systems
// can drop the state of a previous run (tests).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

union SDL_Event;
struct SDL_Window;

namespace engine {

enum class FramePhase { Input, FixedStep, Routines, Tweens, Contacts, EndOfFrame, Draw };

class FrameHooks {
 public:
  using Hook = std::function<void()>;
  // Returns true when it consumed the event (it is then not queued as input).
  using EventHook = std::function<bool(const SDL_Event&)>;

  // Hooks of one phase run by ascending `order`, then by installation.
  static void install(FramePhase phase, std::string name, Hook hook, int order = 0);
  static void installEventHook(std::string name, EventHook hook, int order = 0);
  static void installReset(std::string name, Hook hook);
  // Runs when an App ends, before the window goes (the drawing back end frees its renderer here).
  static void installShutdown(std::string name, Hook hook);
  static void remove(std::string_view name);
  static bool has(std::string_view name);

  // Loop side.
  static void run(FramePhase phase);
  static bool offerEvent(const SDL_Event& event);
  static void runResets();
  static void runShutdowns();
};

struct AppConfig {
  bool headless = false;
  int width = 640;  // window size in pixels (portrait)
  int height = 1136;
  std::string title = "Waymarket";
  // The first scene (engine/scene.h); empty loads the first of the build order, if any.
  std::string firstScene;
  // Stop after this many frames (0: run until quit).
  int64_t maxFrames = 0;
  // run() paces frames to at most this many per second; 0 runs unpaced.
  int maxFps = 60;
};

class App {
 public:
  explicit App(AppConfig config = {});
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The running app, or nullptr.
  static App* current();

  // Opens the window (unless headless) and loads the first scene. False when SDL fails.
  bool start();
  // Frames with real time until quit or maxFrames; returns the process exit code.
  int run();
  // One frame of the given real seconds (the harness drives this directly).
  void frame(double unscaledDelta);
  void requestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  // onAppPause(paused) to every component whose object is active; repeated states are dropped.
  void setPaused(bool paused);
  bool paused() const { return paused_; }

  bool headless() const { return config_.headless; }
  SDL_Window* window() const { return window_; }
  // Window size in pixels (the configured size when headless).
  int width() const { return width_; }
  int height() const { return height_; }
  void setSize(int width, int height);
  const AppConfig& config() const { return config_; }

 private:
  void pollEvents();
  void handleWindowEvent(const SDL_Event& event);

  AppConfig config_;
  SDL_Window* window_ = nullptr;
  bool sdlStarted_ = false;
  bool quit_ = false;
  bool paused_ = false;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
