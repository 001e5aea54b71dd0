/*
 * Queued events become the state that the getters read. queue() just stores an event; update()
 * clears the one-frame flags and then applies the queue in arrival order, so queueing alone does
 * not change what the getters answer. Held buttons, held keys and open touches carry over from
 * frame to frame. The one shared state has no lock, so feeding and reading belong on the same
 * thread.
 */
#include "engine/input.h"

#include <SDL.h>

#include <algorithm>
#include <unordered_set>

namespace engine {

namespace {

struct TouchState {
  Touch touch;
  Vec2 frameStart;  // position at the start of this frame
  // An ended touch stays listed for the frame in which it ended; the next update() drops it.
  bool ended = false;
};

struct InputState {
  bool held[Input::kMouseButtons] = {};
  bool down[Input::kMouseButtons] = {};
  bool up[Input::kMouseButtons] = {};
  Vec2 pointer;
  Vec2 wheel;
  std::vector<TouchState> touches;
  std::unordered_set<KeyCode> keysHeld;
  std::unordered_set<KeyCode> keysDown;
  std::unordered_set<KeyCode> keysUp;
  std::vector<InputEvent> queue;
};

InputState& state() {
  static InputState* s = new InputState;
  return *s;
}

// The -1 that stands for an unknown button name or SDL button fails here, so such buttons read as
// not pressed.
bool validButton(int b) {
  return b >= 0 && b < Input::kMouseButtons;
}

int virtualButton(std::string_view name) {
  if (name == "Fire1") return 0;
  if (name == "Fire2") return 1;
  return -1;
}

// Ended entries are skipped, so a finger id used again within the same frame gets a new entry.
TouchState* findTouch(int64_t id) {
  for (auto& t : state().touches) {
    if (t.touch.fingerId == id && !t.ended) return &t;
  }
  return nullptr;
}

void apply(const InputEvent& e) {
  auto& s = state();
  switch (e.kind) {
    case InputEvent::Kind::MouseDown:
      s.pointer = e.position;
      if (validButton(e.button)) {
        // A press and release within one frame leave down and up both true and held false, so a
        // fast click is not lost.
        s.down[e.button] = true;
        s.held[e.button] = true;
      }
      break;
    case InputEvent::Kind::MouseUp:
      s.pointer = e.position;
      if (validButton(e.button)) {
        s.up[e.button] = true;
        s.held[e.button] = false;
      }
      break;
    case InputEvent::Kind::PointerMove:
      s.pointer = e.position;
      break;
    case InputEvent::Kind::Wheel:
      // Adds up, as several wheel events may arrive in one frame: 1, 1 and -1 give 1.
      s.wheel.y += e.wheel;
      break;
    case InputEvent::Kind::TouchDown: {
      if (TouchState* t = findTouch(e.fingerId)) t->ended = true;  // a lost up: start over
      TouchState t;
      t.touch.fingerId = e.fingerId;
      t.touch.position = e.position;
      t.touch.phase = TouchPhase::Began;
      t.frameStart = e.position;
      s.touches.push_back(t);
      break;
    }
    case InputEvent::Kind::TouchMove:
      if (TouchState* t = findTouch(e.fingerId)) {
        t->touch.position = e.position;
        // Measured from the start of the frame, not from the last move: going from x 10 over 14 to
        // 19 gives 9.
        t->touch.deltaPosition = e.position - t->frameStart;
        // A new touch keeps Began for its whole first frame, even when it moves at once.
        if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
      }
      break;
    case InputEvent::Kind::TouchUp:
      if (TouchState* t = findTouch(e.fingerId)) {
        t->touch.position = e.position;
        t->touch.deltaPosition = e.position - t->frameStart;
        // A touch that begins and ends in one frame therefore shows as Ended without a Began.
        t->touch.phase = TouchPhase::Ended;
        t->ended = true;
      }
      break;
    case InputEvent::Kind::KeyDown:
      // A second down for a key already held gives no new edge.
      if (!s.keysHeld.count(e.key)) {
        s.keysDown.insert(e.key);
        s.keysHeld.insert(e.key);
      }
      break;
    case InputEvent::Kind::KeyUp:
      // An up without a known down, such as after reset(), is ignored.
      if (s.keysHeld.erase(e.key)) s.keysUp.insert(e.key);
      break;
  }
}

}  // namespace

bool Input::getMouseButtonDown(int button) {
  return validButton(button) && state().down[button];
}
bool Input::getMouseButton(int button) {
  return validButton(button) && state().held[button];
}
bool Input::getMouseButtonUp(int button) {
  return validButton(button) && state().up[button];
}
Vec2 Input::mousePosition() {
  return state().pointer;
}
Vec2 Input::mouseScrollDelta() {
  return state().wheel;
}

float Input::getAxis(std::string_view name) {
  return name == "Mouse ScrollWheel" ? state().wheel.y : 0.0f;
}

int Input::touchCount() {
  return static_cast<int>(state().touches.size());
}

// Indexes hold for one frame, since update() removes ended touches and shifts the others.
Touch Input::getTouch(int index) {
  const auto& t = state().touches;
  if (index < 0 || static_cast<size_t>(index) >= t.size()) return {};
  return t[index].touch;
}

bool Input::getKeyDown(KeyCode key) {
  return state().keysDown.count(key) > 0;
}
bool Input::getKey(KeyCode key) {
  return state().keysHeld.count(key) > 0;
}
bool Input::getKeyUp(KeyCode key) {
  return state().keysUp.count(key) > 0;
}
bool Input::anyKeyDown() {
  const auto& s = state();
  return !s.keysDown.empty() || s.down[0] || s.down[1] || s.down[2];
}

bool Input::getButtonDown(std::string_view name) {
  return getMouseButtonDown(virtualButton(name));
}
bool Input::getButton(std::string_view name) {
  return getMouseButton(virtualButton(name));
}
bool Input::getButtonUp(std::string_view name) {
  return getMouseButtonUp(virtualButton(name));
}

void Input::queue(const InputEvent& event) {
  state().queue.push_back(event);
}

// SDL counts y from the top, so in a window 600 high a mouse y of 20 becomes 580.
bool Input::queueSdlEvent(const SDL_Event& event, int windowWidth, int windowHeight) {
  InputEvent e;
  auto mouseButton = [](uint8_t b) {
    return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1;
  };
  const float h = static_cast<float>(windowHeight);
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches also arrive as the primary button (SDL's touch-to-mouse events), as on a phone.
      e.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
      e.button = mouseButton(event.button.button);
      e.position = {static_cast<float>(event.button.x), h - static_cast<float>(event.button.y)};
      break;
    case SDL_MOUSEMOTION:
      e.kind = InputEvent::Kind::PointerMove;
      e.position = {static_cast<float>(event.motion.x), h - static_cast<float>(event.motion.y)};
      break;
    case SDL_MOUSEWHEEL:
      e.kind = InputEvent::Kind::Wheel;
      // A flipped wheel reports the opposite sign; negating it gives the same direction for both
      // settings.
      e.wheel = static_cast<float>(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                                   : event.wheel.y);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      e.kind = event.type == SDL_FINGERDOWN ? InputEvent::Kind::TouchDown
               : event.type == SDL_FINGERUP ? InputEvent::Kind::TouchUp
                                            : InputEvent::Kind::TouchMove;
      // In an 800 by 600 window a finger at 0.25, 0.25 lands at x 200 and y 600 - 150 = 450.
      e.fingerId = static_cast<int64_t>(event.tfinger.fingerId);
      // Finger coordinates are normalised to the window, y down.
      e.position = {event.tfinger.x * static_cast<float>(windowWidth), h - event.tfinger.y * h};
      break;
    case SDL_KEYDOWN:
      // Auto-repeat is dropped but still counts as an input event for the caller.
      if (event.key.repeat) return true;
      e.kind = InputEvent::Kind::KeyDown;
      e.key = event.key.keysym.sym;
      break;
    case SDL_KEYUP:
      e.kind = InputEvent::Kind::KeyUp;
      e.key = event.key.keysym.sym;
      break;
    default:
      return false;
  }
  queue(e);
  return true;
}

void Input::update() {
  auto& s = state();
  std::fill(std::begin(s.down), std::end(s.down), false);
  std::fill(std::begin(s.up), std::end(s.up), false);
  s.wheel = {};
  s.keysDown.clear();
  s.keysUp.clear();
  // Touches that ended last frame are gone; the rest start a new frame still.
  s.touches.erase(
      std::remove_if(s.touches.begin(), s.touches.end(), [](const TouchState& t) { return t.ended; }),
      s.touches.end());
  // The current position becomes the base for this frame's delta; without a new event the touch
  // stays Stationary with no movement.
  for (auto& t : s.touches) {
    t.frameStart = t.touch.position;
    t.touch.deltaPosition = {};
    t.touch.phase = TouchPhase::Stationary;
  }
  std::vector<InputEvent> events;
  events.swap(s.queue);
  for (const auto& e : events) apply(e);
}

void Input::reset() {
  auto& s = state();
  // Held keys and buttons vanish without an up edge.
  s = InputState{};
}

}  // namespace engine
