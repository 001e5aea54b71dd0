/*
 * Drives an App frame by frame for tests. Input methods build an InputEvent and queue it; nothing
 * reacts until step() runs a frame, so an action such as clickAt() queues, steps, queues again and
 * steps again. click() looks an object up by path, asks the locators for its screen point and
 * falls back to calling its pointer hooks. Locators and text readers live in two lists shared by
 * every Harness in the process, sorted by order, and the first one that answers ends the search.
 */
#include "engine/testing/harness.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/log.h"

namespace engine::testing {

namespace {

template <class Fn>
struct Named {
  std::string name;
  int order = 0;
  Fn fn;
};

std::vector<Named<Harness::Locator>>& locators() {
  // Allocated once and never freed, so code running in static destructors can still reach the
  // list.
  static auto* l = new std::vector<Named<Harness::Locator>>;
  return *l;
}

std::vector<Named<Harness::TextReader>>& readers() {
  static auto* r = new std::vector<Named<Harness::TextReader>>;
  return *r;
}

template <class Fn>
void installNamed(std::vector<Named<Fn>>& list, std::string name, Fn fn, int order) {
  // The old entry goes before the position is searched, so a name occurs at most once and
  // reinstalling with another order moves it.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& n) { return n.name == name; }),
             list.end());
  if (!fn) return;  // installing nothing removes
  // upper_bound puts a newcomer behind entries of equal order: with orders 0, 0, 5, a new 0 lands
  // third, so the earlier installed ones are asked first.
  auto pos =
      std::upper_bound(list.begin(), list.end(), order, [](int o, const auto& n) { return o < n.order; });
  list.insert(pos, Named<Fn>{std::move(name), order, std::move(fn)});
}

// The position defaults to what Input currently reports; mouse button and touch events overwrite
// it.
InputEvent event(InputEvent::Kind kind) {
  InputEvent e;
  e.kind = kind;
  e.position = Input::mousePosition();
  return e;
}

}  // namespace

AppConfig Harness::defaultConfig() {
  AppConfig c;
  c.headless = true;
  c.maxFps = 0;
  return c;
}

// The lambda changes the by-value parameter before app_ is built from it, so a config asking for a
// window still runs headless.
Harness::Harness(AppConfig config)
    : app_([&] {
        config.headless = true;
        return config;
      }()) {
  app_.start();
}

Harness::~Harness() = default;

void Harness::step(double dt) {
  app_.frame(dt);
}

void Harness::advance(double seconds, double frameDt) {
  if (frameDt <= 0.0) frameDt = 1.0 / 60.0;
  // Whole frames, then the remainder, counted in frames so rounding never adds one.
  const double count = seconds / frameDt;
  // The small addend absorbs division error: 0.3 / 0.1 comes out just below 3 and would otherwise
  // be cut to 2. With 0.25 seconds at 0.1, two whole frames run and then one of 0.05. Zero or
  // negative seconds run no frame.
  const int64_t whole = static_cast<int64_t>(count + 1e-9);
  for (int64_t i = 0; i < whole; ++i) step(frameDt);
  const double rest = seconds - static_cast<double>(whole) * frameDt;
  if (rest > 1e-9) step(rest);
}

void Harness::frames(int count, double dt) {
  for (int i = 0; i < count; ++i) step(dt);
}

void Harness::movePointer(Vec2 screen) {
  InputEvent e = event(InputEvent::Kind::PointerMove);
  e.position = screen;
  Input::queue(e);
  // Later events this frame read the new position.
  pointer_ = screen;
}

void Harness::pressMouse(int button) {
  InputEvent e = event(InputEvent::Kind::MouseDown);
  e.position = pointer_;
  e.button = button;
  Input::queue(e);
}

void Harness::releaseMouse(int button) {
  InputEvent e = event(InputEvent::Kind::MouseUp);
  e.position = pointer_;
  e.button = button;
  Input::queue(e);
}

void Harness::wheel(float steps) {
  InputEvent e = event(InputEvent::Kind::Wheel);
  e.wheel = steps;
  Input::queue(e);
}

void Harness::pressKey(KeyCode key) {
  InputEvent e = event(InputEvent::Kind::KeyDown);
  e.key = key;
  Input::queue(e);
}

void Harness::releaseKey(KeyCode key) {
  InputEvent e = event(InputEvent::Kind::KeyUp);
  e.key = key;
  Input::queue(e);
}

void Harness::touchDown(int64_t finger, Vec2 screen) {
  InputEvent e = event(InputEvent::Kind::TouchDown);
  e.fingerId = finger;
  e.position = screen;
  Input::queue(e);
}

void Harness::touchMove(int64_t finger, Vec2 screen) {
  InputEvent e = event(InputEvent::Kind::TouchMove);
  e.fingerId = finger;
  e.position = screen;
  Input::queue(e);
}

void Harness::touchUp(int64_t finger, Vec2 screen) {
  InputEvent e = event(InputEvent::Kind::TouchUp);
  e.fingerId = finger;
  e.position = screen;
  Input::queue(e);
}

// Press and release sit in separate frames, so the world advances by two default steps.
void Harness::clickAt(Vec2 screen, int button) {
  movePointer(screen);
  pressMouse(button);
  step();
  releaseMouse(button);
  step();
}

void Harness::tapKey(KeyCode key) {
  pressKey(key);
  step();
  releaseKey(key);
  step();
}

GameObject* Harness::find(std::string_view path) const {
  return World::find(path, true);
}

// True means the click was sent, not that something reacted to it.
bool Harness::click(std::string_view path, int button) {
  GameObject* target = find(path);
  if (!target || !target->activeInHierarchy()) {
    Log::warning("harness: nothing to click at " + std::string(path));
    return false;
  }
  if (std::optional<Vec2> at = locate(*target)) {
    clickAt(*at, button);
    return true;
  }
  // No locator knows it: call its pointer hooks as the collider system would.
  Ref<GameObject> ref(target);
  PointerEvent e;
  e.button = button;
  e.screenPosition = pointer_;
  e.worldPosition = Vec3(target->position().xy(), 0.0f);
  auto dispatch = [&](void (Component::*hook)(const PointerEvent&)) {
    // The target is fetched through the Ref on each dispatch, because the frame between press and
    // click may destroy it; the remaining hooks are then skipped.
    if (GameObject* o = ref.get()) o->notifyComponents("pointer", [&](Component& c) { (c.*hook)(e); });
  };
  dispatch(&Component::onPointerDown);
  step();
  dispatch(&Component::onPointerClick);
  dispatch(&Component::onPointerUp);
  step();
  return true;
}

std::optional<std::string> Harness::text(std::string_view path) const {
  GameObject* o = find(path);
  if (!o) return std::nullopt;
  // An empty string counts as an answer and stops the search; only nullopt passes the object to
  // the next reader.
  for (const auto& r : readers()) {
    if (auto t = r.fn(*o)) return t;
  }
  return std::nullopt;
}

void Harness::installLocator(std::string name, Locator locator, int order) {
  installNamed(locators(), std::move(name), std::move(locator), order);
}

void Harness::installTextReader(std::string name, TextReader reader, int order) {
  installNamed(readers(), std::move(name), std::move(reader), order);
}

std::optional<Vec2> Harness::locate(GameObject& object) {
  for (const auto& l : locators()) {
    if (auto p = l.fn(object)) return p;
  }
  return std::nullopt;
}

}  // namespace engine::testing
