#pragma once
// Runs the application loop without a window for tests: time moves only in exact steps, input is
// fed by the test, objects are found and clicked by path.
//
// Clicking by path needs to know where an object is on screen. Systems that know (the UI's rect
// transforms, the world camera) install a locator; the first locator that answers wins. The
// pointer is then moved there, pressed for one frame and released on the next, so the UI event
// system and the collider pointer system see a real click. When no locator answers, the harness
// calls the object's own pointer hooks directly (down; then click and up) for a bare engine test.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/app.h"
#include "engine/input.h"
#include "engine/object.h"

namespace engine::testing {

class Harness {
 public:
  // Screen position (pixels, origin bottom-left) of an object, or nullopt when this locator does
  // not handle it.
  using Locator = std::function<std::optional<Vec2>(GameObject&)>;
  // Visible text of an object, or nullopt when this reader does not handle it.
  using TextReader = std::function<std::optional<std::string>(GameObject&)>;

  // Starts a fresh world: objects cleared, time and input reset, reset hooks run, then the first
  // scene (when given) loaded.
  explicit Harness(AppConfig config = defaultConfig());
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  static AppConfig defaultConfig();
  App& app() { return app_; }

  // One frame of `dt` real seconds.
  void step(double dt = 1.0 / 60.0);
  // Frames of `frameDt` until `seconds` of real time have passed; the last frame is shortened so the
  // total is exact.
  void advance(double seconds, double frameDt = 1.0 / 60.0);
  void frames(int count, double dt = 1.0 / 60.0);

  // Input, applied at the next frame.
  void movePointer(Vec2 screen);
  void pressMouse(int button = 0);
  void releaseMouse(int button = 0);
  void wheel(float steps);
  void pressKey(KeyCode key);
  void releaseKey(KeyCode key);
  void touchDown(int64_t finger, Vec2 screen);
  void touchMove(int64_t finger, Vec2 screen);
  void touchUp(int64_t finger, Vec2 screen);
  // Press on one frame, release on the next (two frames run).
  void clickAt(Vec2 screen, int button = 0);
  void tapKey(KeyCode key);

  // Object lookup (inactive ones included); nullptr when missing.
  GameObject* find(std::string_view path) const;
  // Clicks the object at `path`; false when it is missing or inactive.
  bool click(std::string_view path, int button = 0);
  // The object's text through the installed readers; nullopt when missing or unread.
  std::optional<std::string> text(std::string_view path) const;

  void pauseApp(bool paused) { app_.setPaused(paused); }

  // Installing under an existing name replaces; installing nullptr removes.
  static void installLocator(std::string name, Locator locator, int order = 0);
  static void installTextReader(std::string name, TextReader reader, int order = 0);
  static std::optional<Vec2> locate(GameObject& object);

 private:
  App app_;
  Vec2 pointer_;
};

}  // namespace engine::testing
