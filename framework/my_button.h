#pragma once
// The UI button of every window: press highlight, a click sent by name with one int to a target,
// click sound, long press, accelerating repeats while held and the press/release callbacks of
// buttons that show something only while held. Also the tab button, the world-sprite button and
// two pointer handlers that forward UI pointer events to event lists wired in templates.
#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "core/my_behaviour.h"
#include "engine/callable.h"
#include "engine/object_math.h"
#include "engine/ref.h"
#include "engine/render/color.h"
#include "engine/ui/controls.h"
#include "engine/ui/ui_event.h"

class MyScene;
namespace engine {
class SpriteRenderer;
}

class MyButton : public engine::Button {
 public:
  using OnLongPressedDelegate = std::function<void(MyButton*)>;
  using OnRightClickDelegate = std::function<void(MyButton*)>;
  using OnPointerDownDelegate = std::function<void(MyButton*)>;
  using OnPointerUpDelegate = std::function<void(MyButton*)>;
  using OnKeepPressingDelegate = std::function<void(MyButton*)>;

  static constexpr float KEEP_PRESSING_INTERVAL = 1.0f;
  static constexpr float KEEP_PRESSING_INTERVAL_MIN = 0.01f;
  static constexpr float PRESSED_COLOR_FACTOR = 0.7f;
  static constexpr float MIN_DRAG_DISTANCE = 0.04f;
  static constexpr float LONG_PRESS_DURATION = 0.5f;
  static constexpr float CLICK_MAX_DURATION = 0.15f;
  static constexpr float DRAG_DECISION_DELAY = 0.03f;

  OnLongPressedDelegate onLongPressCB;
  OnRightClickDelegate onRightClickCB;
  OnPointerDownDelegate onMouseDownCB;
  OnPointerUpDelegate onMouseUpCB;
  OnKeepPressingDelegate onKeepPressingCB;
  engine::Ref<MyScene> scene;
  engine::Ref<engine::GameObject> targetObject;
  std::string targetMethodName = "dummyClick";
  int targetMethodParam = 0;
  std::any tempData;
  int tempValue = 0;
  float delay = 0.0f;
  bool bPlaySound = true;
  std::string soundEffectName = "click/click1_sound";
  bool bPlayPressEffect = true;
  engine::Ref<engine::GameObject> displayImageObject;
  bool bDetectDragging = false;
  bool bHandleClickBySelf = false;
  bool bShowPressingIndicator = false;
  bool bPressed = false;
  bool bLongPressTriggered = false;
  bool bTriggered = false;
  bool bDragging = false;
  // A repeat fired during this press: its release is not a click as well.
  bool bRepeated = false;
  float pressedTime = 0.0f;
  // The frame the press arrived in: its delta is time from before the press.
  int64_t pressFrame = -1;
  float triggerPressingInterval = KEEP_PRESSING_INTERVAL;
  engine::Color orgDisplayImgColor = engine::Color::white();
  engine::Vec2 mouseDownPos;
  int mouseDownButtonIdx = 0;

  void onCreated() override;
  void onFrame() override;
  void onDeactivated() override;
  virtual void highlight();
  virtual void unhighlight();
  virtual void didMouseDown(int buttonIdx);
  virtual void didMouseUp(int buttonIdx);
  virtual void didClick();
  virtual void didLongPressed();
  void onPointerDownUi(const engine::UiPointerData& e) override;
  void onPointerUpUi(const engine::UiPointerData& e) override;
  // The base's own click event stays as it is; the button's click is decided on release.
  void onPointerClickUi(const engine::UiPointerData& e) override { engine::Button::onPointerClickUi(e); }

  bool isLongPressed() const { return bLongPressTriggered; }
  bool isDragging() const { return bDragging; }
  void dummyClick() {}
  static void log(const std::string& s) { MyBehaviour::log(s); }
  static void logWarning(const std::string& s) { MyBehaviour::logWarning(s); }
  static void logError(const std::string& s) { MyBehaviour::logError(s); }

  const engine::CallTableBase* callTable() const override;
  std::unique_ptr<engine::Component> clone() const override { return std::make_unique<MyButton>(*this); }
  void remapReferences(const engine::CloneMap& map) override;

  // Sends `method(param)` to `target` now, or after `delaySeconds` on a throw-away host; a delayed
  // send to a target that is gone by then does nothing. Shared with the sprite button.
  static void sendClick(engine::Ref<engine::GameObject> target, const std::string& method, int param,
                        float delaySeconds);

  MyButton() = default;
  MyButton(const MyButton&) = default;

 private:
  void showPressingIndicatorIfHeld();
};

class TabButton : public MyButton {
 public:
  float shiftDistance = 30.0f;
  engine::Vec2 normalPos;
  bool bSeleceted = false;

  void onCreated() override { MyButton::onCreated(); }
  void onStarted() override { MyButton::onStarted(); }
  void didClick() override;
  void savePosition();
  void select();
  void unselect();
  bool isSelected() const { return bSeleceted; }
  void updateDisplayAsSelected();
  void updateDisplayAsUnselected();
  std::unique_ptr<engine::Component> clone() const override { return std::make_unique<TabButton>(*this); }
};

// The click-by-name idea for a sprite in the world, on the collider pointer calls.
class MySpriteButton : public MyBehaviour {
 public:
  static constexpr float PRESSED_COLOR_FACTOR = 0.7f;
  engine::Ref<engine::GameObject> targetObject;
  std::string targetMethodName;
  int targetMethodParam = 0;
  float delay = 0.0f;
  bool bPlaySound = true;
  std::string soundEffectName = "click/click1_sound";
  bool bPlayPressEffect = true;
  engine::Ref<engine::SpriteRenderer> displaySpriteRender;
  engine::Color orgDisplayColor = engine::Color::white();

  void onStarted() override;
  void onPointerDown(const engine::PointerEvent& e) override;
  void onPointerUp(const engine::PointerEvent& e) override;
  void onPointerClick(const engine::PointerEvent& e) override;
};

class MyMouseClickHandler : public MyBehaviour,
                            public engine::PointerClickHandler,
                            public engine::PointerUpHandler,
                            public engine::PointerDownHandler {
 public:
  static constexpr float LONG_PRESS_DURATION = 0.5f;
  engine::UiEvent<engine::GameObject*> leftClick;
  engine::UiEvent<engine::GameObject*> middleClick;
  engine::UiEvent<engine::GameObject*> rightClick;
  engine::UiEvent<engine::GameObject*> longPress;
  float leftPressedTime = 0.0f;
  bool bLeftPressed = false;
  bool bLongPressTriggered = false;

  void onFrame() override;
  virtual void onUiPointerClick(const engine::UiPointerData& e);
  virtual void onUiPointerUp(const engine::UiPointerData& e);
  virtual void onUiPointerDown(const engine::UiPointerData& e);
  void onPointerClickUi(const engine::UiPointerData& e) override { onUiPointerClick(e); }
  void onPointerUpUi(const engine::UiPointerData& e) override { onUiPointerUp(e); }
  void onPointerDownUi(const engine::UiPointerData& e) override { onUiPointerDown(e); }
};

class MyMouseOverHandler : public MyBehaviour,
                           public engine::PointerEnterHandler,
                           public engine::PointerExitHandler {
 public:
  engine::UiEvent<engine::GameObject*> onMouseEnter;
  engine::UiEvent<engine::GameObject*> onMouseLeave;
  virtual void onUiPointerEnter(const engine::UiPointerData& e);
  virtual void onUiPointerExit(const engine::UiPointerData& e);
  void onPointerEnterUi(const engine::UiPointerData& e) override { onUiPointerEnter(e); }
  void onPointerExitUi(const engine::UiPointerData& e) override { onUiPointerExit(e); }
};
