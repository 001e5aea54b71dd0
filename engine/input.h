#pragma once
// Polled input state, one snapshot per frame. SDL events and the test harness both queue raw
// events; the loop applies the queue once per frame, after clearing last frame's edges.
// Screen positions are pixels with the origin at the bottom-left corner, y up.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/object_math.h"

union SDL_Event;

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int64_t fingerId = 0;
  Vec2 position;       // screen pixels
  Vec2 deltaPosition;  // movement since last frame
  TouchPhase phase = TouchPhase::Began;
};

// Key codes are SDL key codes (SDLK_*).
using KeyCode = int32_t;

struct InputEvent {
  enum class Kind { MouseDown, MouseUp, PointerMove, Wheel, TouchDown, TouchMove, TouchUp, KeyDown, KeyUp };
  Kind kind = Kind::PointerMove;
  int button = 0;      // mouse button: 0 left, 1 right, 2 middle
  Vec2 position;       // pointer or touch position (screen pixels)
  float wheel = 0.0f;  // wheel steps, positive away from the user
  int64_t fingerId = 0;
  KeyCode key = 0;
};

class Input {
 public:
  static constexpr int kMouseButtons = 3;

  // Mouse buttons: went down this frame / held / went up this frame.
  static bool getMouseButtonDown(int button);
  static bool getMouseButton(int button);
  static bool getMouseButtonUp(int button);
  static Vec2 mousePosition();
  // Wheel movement this frame (y: positive away from the user).
  static Vec2 mouseScrollDelta();
  // "Mouse ScrollWheel" is the wheel's y this frame; other names read 0.
  static float getAxis(std::string_view name);

  static int touchCount();
  static Touch getTouch(int index);  // a default Touch when out of range

  static bool getKeyDown(KeyCode key);
  static bool getKey(KeyCode key);
  static bool getKeyUp(KeyCode key);
  static bool anyKeyDown();

  // Virtual buttons: "Fire1" is the left mouse button, "Fire2" the right one.
  static bool getButtonDown(std::string_view name);
  static bool getButton(std::string_view name);
  static bool getButtonUp(std::string_view name);

  // Feeding.
  static void queue(const InputEvent& event);
  // Translates one SDL event (mouse, wheel, finger, key) into the queue; windowHeight flips y.
  // Returns whether it was an input event.
  static bool queueSdlEvent(const SDL_Event& event, int windowWidth, int windowHeight);
  // The loop's step: forget last frame's edges, then apply the queue.
  static void update();
  // Nothing held, nothing queued (a new app or harness).
  static void reset();
};

}  // namespace engine
