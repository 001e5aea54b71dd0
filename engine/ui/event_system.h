#pragma once
// Pointer and keyboard events for the UI: each frame the pointer is cast into the canvases (front
// element first, skipping what groups and masks exclude) and the handlers up the hit object's
// parents get enter, exit, down, up, click, drag and scroll. It also keeps the selected object.
#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace engine {

struct UiPointerData {
  Vec2 position;       // screen (logical pixels, origin bottom left)
  Vec2 delta;          // movement since the last frame
  Vec2 pressPosition;  // where the press began
  int button = 0;
};

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void onPointerEnterUi(const UiPointerData& e) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void onPointerExitUi(const UiPointerData& e) = 0;
};
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDownUi(const UiPointerData& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUpUi(const UiPointerData& e) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClickUi(const UiPointerData& e) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onBeginDragUi(const UiPointerData& e) = 0;
  virtual void onDragUi(const UiPointerData& e) = 0;
  virtual void onEndDragUi(const UiPointerData& e) = 0;
};
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void onScrollUi(const UiPointerData& e, Vec2 wheel) = 0;
};
// Things that can be selected hear when they gain and lose the selection.
class SelectHandler {
 public:
  virtual ~SelectHandler() = default;
  virtual void onSelectUi() = 0;
  virtual void onDeselectUi() = 0;
};
// The selected object may take typed text and keys.
class TextInputHandler {
 public:
  virtual ~TextInputHandler() = default;
  virtual bool acceptsText() const = 0;
  virtual void onTextInput(const std::string& utf8) = 0;
};

class EventSystem {
 public:
  // Pixels a pressed pointer must move before a drag begins.
  static constexpr float kDragThreshold = 10.0f;

  static void ensureInstalled();
  // The frame's pointer and key processing (the loop's Input phase runs it).
  static void process();
  // The front UI object under a screen point, or nullptr.
  static GameObject* raycast(Vec2 screen);
  // Whether the pointer is over a UI element now.
  static bool isPointerOverGameObject();
  static GameObject* currentSelected();
  // Selects (nullptr clears); the old selection hears its deselect first.
  static void setSelectedGameObject(GameObject* object);
  // Text typed into the selected object (SDL text input and tests).
  static void typeText(const std::string& utf8);
  // The pointer position in screen coordinates this frame.
  static Vec2 pointerPosition();
  static void reset();
};

}  // namespace engine
