/*
 * Keeps the global registry of frame hooks and drives the loop that calls them. Systems install
 * named hooks into one shared list, and each frame walks that list by phase between the world's
 * own steps. An App registers itself as the current one when constructed and clears what an
 * earlier run left; start() then opens the window and loads a scene, and run() or an outside
 * driver calls frame() repeatedly. Window events update the App's size, pause and quit state
 * before hooks or input see them. Hooks outlive the App, whose destructor only runs the shutdown
 * ones.
 */
#include "engine/app.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <thread>
#include <vector>

#include "engine/defer_free.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/render/display.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/window.h"

namespace engine {

namespace {

enum class Slot { Frame, Event, Reset, Shutdown };

struct HookEntry {
  // Unique across all slots: an event hook installed under the name of a frame hook replaces it.
  std::string name;
  Slot slot = Slot::Frame;
  // Only compared for Slot::Frame; the other slots ignore it.
  FramePhase phase = FramePhase::Input;
  int order = 0;
  uint64_t seq = 0;
  FrameHooks::Hook hook;
  FrameHooks::EventHook eventHook;
  // Set by remove() so that a walk already holding this entry in its snapshot skips it.
  bool removed = false;
};

struct HookState {
  std::vector<std::shared_ptr<HookEntry>> entries;  // sorted by (order, seq)
  uint64_t seq = 0;
};

// Allocated once and never deleted, so hooks can still be looked up or removed while static
// objects are being destroyed at exit.
HookState& hooks() {
  static HookState* s = new HookState;
  return *s;
}

// Replacing a hook gives it a new seq, so it moves behind the others of equal order. With orders
// 0, 0, 5 in the list, a new hook of order 0 lands third, before the 5. The list must stay sorted,
// because the walks rely on its order alone.
void insert(std::shared_ptr<HookEntry> e) {
  FrameHooks::remove(e->name);
  auto& h = hooks();
  e->seq = ++h.seq;
  auto pos = std::upper_bound(h.entries.begin(), h.entries.end(), e, [](const auto& a, const auto& b) {
    return a->order != b->order ? a->order < b->order : a->seq < b->seq;
  });
  h.entries.insert(pos, std::move(e));
}

// Hooks may install or remove hooks while running; walk a copy.
template <class F>
void forEach(Slot slot, FramePhase phase, F&& f) {
  // The copied shared_ptrs keep an entry alive even if its own hook removes it. A hook installed
  // during the walk is not in the copy and first runs in the next one.
  const std::vector<std::shared_ptr<HookEntry>> snapshot = hooks().entries;
  for (const auto& e : snapshot) {
    if (e->removed || e->slot != slot || (slot == Slot::Frame && e->phase != phase)) continue;
    try {
      // A true result ends the walk. An exception is logged and the walk goes on with the next
      // hook, so one failing system does not stop the others.
      if (f(*e)) return;
    } catch (const std::exception& ex) {
      Log::error("exception in hook " + e->name + ": " + ex.what());
    } catch (...) {
      Log::error("exception in hook " + e->name);
    }
  }
}

App* gCurrent = nullptr;
std::atomic<bool> gSignalQuit{false};
// Only sets the atomic flag, since little else may be done inside a signal handler; run() reads it
// between frames.
extern "C" void onQuitSignal(int) {
  gSignalQuit = true;
}

}  // namespace

void FrameHooks::install(FramePhase phase, std::string name, Hook hook, int order) {
  auto e = std::make_shared<HookEntry>();
  e->name = std::move(name);
  e->slot = Slot::Frame;
  e->phase = phase;
  e->order = order;
  e->hook = std::move(hook);
  insert(std::move(e));
}

void FrameHooks::installEventHook(std::string name, EventHook hook, int order) {
  auto e = std::make_shared<HookEntry>();
  e->name = std::move(name);
  e->slot = Slot::Event;
  e->order = order;
  e->eventHook = std::move(hook);
  insert(std::move(e));
}

void FrameHooks::installReset(std::string name, Hook hook) {
  auto e = std::make_shared<HookEntry>();
  e->name = std::move(name);
  e->slot = Slot::Reset;
  e->hook = std::move(hook);
  insert(std::move(e));
}

void FrameHooks::installShutdown(std::string name, Hook hook) {
  auto e = std::make_shared<HookEntry>();
  e->name = std::move(name);
  e->slot = Slot::Shutdown;
  e->hook = std::move(hook);
  insert(std::move(e));
}

void FrameHooks::remove(std::string_view name) {
  auto& list = hooks().entries;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if ((*it)->name == name) {
      (*it)->removed = true;
      // Drops only the list's reference; the flag has to be set before this, while the iterator is
      // still valid.
      list.erase(it);
      return;
    }
  }
}

bool FrameHooks::has(std::string_view name) {
  for (const auto& e : hooks().entries) {
    if (e->name == name) return true;
  }
  return false;
}

void FrameHooks::run(FramePhase phase) {
  forEach(Slot::Frame, phase, [](HookEntry& e) {
    if (e.hook) e.hook();
    return false;
  });
}

bool FrameHooks::offerEvent(const SDL_Event& event) {
  bool consumed = false;
  forEach(Slot::Event, FramePhase::Input, [&](HookEntry& e) {
    // A hook that throws leaves this false, so the event is offered to the next hook.
    consumed = e.eventHook && e.eventHook(event);
    return consumed;
  });
  return consumed;
}

void FrameHooks::runResets() {
  forEach(Slot::Reset, FramePhase::Input, [](HookEntry& e) {
    if (e.hook) e.hook();
    return false;
  });
}

void FrameHooks::runShutdowns() {
  forEach(Slot::Shutdown, FramePhase::Input, [](HookEntry& e) {
    if (e.hook) e.hook();
    return false;
  });
}

// ---------------------------------------------------------------------------------------------

App::App(AppConfig config) : config_(std::move(config)), width_(config_.width), height_(config_.height) {
  if (gCurrent) Log::warning("a second App replaces the running one");
  gCurrent = this;
  // A new run starts from nothing.
  World::clear();
  Time::reset();
  Input::reset();
  FrameHooks::runResets();
}

// The order matters: objects go first, while the systems they use still work, then the systems
// shut down while the window still exists, and SDL's video goes last.
App::~App() {
  World::clear();
  FrameHooks::runShutdowns();
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // An App that was replaced by a newer one must not clear the newer one's registration.
  if (gCurrent == this) gCurrent = nullptr;
}

App* App::current() {
  return gCurrent;
}

bool App::start() {
  if (!config_.headless) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      Log::error(std::string("cannot start the video system: ") + SDL_GetError());
      return false;
    }
    // Set before the window is created, so the destructor gives the subsystems back even when a
    // later step of start() fails.
    sdlStarted_ = true;
    window_ =
        SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config_.width,
                         config_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      Log::error(std::string("cannot open the window: ") + SDL_GetError());
      return false;
    }
    // The display may pass its check and SDL still fall back to a driver that shows nothing (a
    // virtual display that went away, an unusable runtime folder): the game would run unseen.
    if (std::string why; !Window::driverShowsWindows(&why)) {
      Log::error("cannot open a display (" + why + ")");
      SDL_DestroyWindow(window_);
      window_ = nullptr;
      return false;
    }
    // The window manager may grant another size than the one requested.
    SDL_GetWindowSize(window_, &width_, &height_);
  }
  // The first scene takes its resolution class from this window, not from the last app's.
  Display::syncWithApp();
  std::string first = config_.firstScene;
  // With no configured scene and an empty build order nothing is loaded, and start() still
  // succeeds.
  if (first.empty() && !SceneManager::buildOrder().empty()) first = SceneManager::buildOrder().front();
  if (!first.empty()) SceneManager::loadNow(first);
  return true;
}

void App::setSize(int width, int height) {
  // At least one pixel each way: setSize(0, -5) gives 1 x 1. Headless, only these numbers change.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  if (window_) SDL_SetWindowSize(window_, width_, height_);
}

void App::setPaused(bool paused) {
  // Minimizing and going to the background can both report the same pause; components hear of it
  // once.
  if (paused_ == paused) return;
  paused_ = paused;
  World::appPause(paused);
}

void App::handleWindowEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    quit_ = true;
  } else if (event.type == SDL_APP_WILLENTERBACKGROUND) {
    setPaused(true);
  } else if (event.type == SDL_APP_DIDENTERFOREGROUND) {
    setPaused(false);
  } else if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_MINIMIZED:
        setPaused(true);
        break;
      case SDL_WINDOWEVENT_RESTORED:
        setPaused(false);
        break;
      // SDL sends this for resizes by the user and for those made through SDL_SetWindowSize, so
      // both end up here.
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        width_ = event.window.data1;
        height_ = event.window.data2;
        break;
      default:
        break;
    }
  }
}

void App::pollEvents() {
  if (!sdlStarted_) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Comes before the hooks, so a hook that consumes the event cannot hide a quit or a resize,
    // and the input below is queued with the size already updated.
    handleWindowEvent(event);
    if (FrameHooks::offerEvent(event)) continue;
    Input::queueSdlEvent(event, width_, height_);
  }
}

void App::frame(double unscaledDelta) {
  const int steps = Time::beginFrame(unscaledDelta);
  {
    // Whatever game code destroys at once during the frame is freed at its end, so no caller up
    // the stack (an input handler, a button in the middle of its click) is left holding freed memory.
    DeferFree deferFree;
    pollEvents();
    Input::update();
    FrameHooks::run(FramePhase::Input);
    for (int i = 0; i < steps; ++i) {
      // Repeated in every step, so a component created in one fixed step is started before the
      // next. When no step is due, the call after the loop does it.
      World::runPendingStarts();
      Time::beginFixedStep();
      World::fixedStep();
      FrameHooks::run(FramePhase::FixedStep);
      Time::endFixedStep();
    }
    World::runPendingStarts();
    World::frame();
    FrameHooks::run(FramePhase::Routines);
    FrameHooks::run(FramePhase::Tweens);
    FrameHooks::run(FramePhase::Contacts);
    FrameHooks::run(FramePhase::EndOfFrame);
  }
  World::flushDestroyed();
  // Loading waits until the hooks and components above have returned, so no scene is replaced
  // under running code. The second flush takes what the load itself marked for destruction, and
  // Draw then shows the new scene in this same frame.
  if (SceneManager::loadPending()) {
    SceneManager::performPendingLoad();
    World::flushDestroyed();
  }
  FrameHooks::run(FramePhase::Draw);
}

int App::run() {
  using clock = std::chrono::steady_clock;
  // Clears a signal left from an earlier run(). quit_ is not cleared, so a quit requested
  // beforehand ends run() without a frame.
  gSignalQuit = false;
  auto oldInt = std::signal(SIGINT, onQuitSignal);
  auto oldTerm = std::signal(SIGTERM, onQuitSignal);
  const auto period = config_.maxFps > 0 ? std::chrono::duration<double>(1.0 / config_.maxFps)
                                         : std::chrono::duration<double>(0.0);
  auto last = clock::now();
  int64_t frames = 0;
  while (!quit_ && !gSignalQuit) {
    const auto now = clock::now();
    const double dt = frames == 0 ? 0.0 : std::chrono::duration<double>(now - last).count();
    last = now;
    frame(dt);
    ++frames;
    if (config_.maxFrames > 0 && frames >= config_.maxFrames) break;
    // The period counts from the frame's start. At 60 fps it is about 16.7 ms: a 5 ms frame sleeps
    // some 11.7 ms, while a 20 ms frame does not sleep and the lost time is not made up.
    if (period.count() > 0) {
      const auto next = now + std::chrono::duration_cast<clock::duration>(period);
      if (clock::now() < next) std::this_thread::sleep_until(next);
    }
  }
  std::signal(SIGINT, oldInt);
  std::signal(SIGTERM, oldTerm);
  return 0;
}

}  // namespace engine
