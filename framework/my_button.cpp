#include "framework/my_button.h"

#include "core/my_utils.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/template.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "framework/my_scene.h"
#include "framework/sound_manager.h"
#include "framework/utils_delay.h"
#include "framework/utils_sprite.h"

namespace {
engine::Vec2 toVec2(engine::Vec3 v) {
  return {v.x, v.y};
}

// Red, green and blue scaled, alpha kept.
engine::Color darken(engine::Color c, float factor) {
  return engine::Color(c.r * factor, c.g * factor, c.b * factor, c.a);
}

void playClickSound(const std::string& name) {
  if (!name.empty()) SoundManager::play(name);
}

// The press is over: the hold and its flags cleared.
void endPress(MyButton& b) {
  b.bPressed = false;
  b.bLongPressTriggered = false;
  b.bTriggered = false;
  b.pressedTime = 0;
}
}  // namespace

const engine::CallTableBase* MyButton::callTable() const {
  static const engine::CallTable<MyButton> table({{"dummyClick", &MyButton::dummyClick}});
  return &table;
}

void MyButton::remapReferences(const engine::CloneMap& map) {
  map.remap(targetObject);
  map.remap(displayImageObject);
}

void MyButton::onCreated() {
  engine::Button::onCreated();
  setEnabled(true);
  if (!targetObject) targetObject = engine::Ref<engine::GameObject>(gameObject());
  if (!displayImageObject) {
    for (engine::GameObject* child : gameObject().children()) {
      if (child->name() == "Image") {
        displayImageObject = engine::Ref<engine::GameObject>(child);
        break;
      }
    }
  }
  if (displayImageObject) orgDisplayImgColor = MyUtilsSprite::getColor(displayImageObject.get());
}

void MyButton::onPointerDownUi(const engine::UiPointerData& e) {
  engine::Button::onPointerDownUi(e);
  // Switched off (`MyDialog::disableButton`): it no longer reacts, so the press is nobody's.
  if (!interactable) return;
  if (bPlayPressEffect) highlight();
  mouseDownPos = toVec2(MyUtils::screenToWorld(e.position));
  bPressed = true;
  bLongPressTriggered = false;
  bTriggered = false;
  bDragging = false;
  bRepeated = false;
  // A fresh hold: an earlier press whose release never came (the button was hidden while held)
  // must not make this click look held.
  pressedTime = 0;
  pressFrame = engine::Time::frameCount();
  triggerPressingInterval = KEEP_PRESSING_INTERVAL;
  didMouseDown(e.button);
}

void MyButton::didMouseDown(int buttonIdx) {
  mouseDownButtonIdx = buttonIdx;
  if (onMouseDownCB) onMouseDownCB(this);
}

void MyButton::onFrame() {
  engine::Button::onFrame();
  // A long frame that the press came in (a window drawn for the first time) is not held time.
  if (bPressed && mouseDownButtonIdx == 0 && engine::Time::frameCount() != pressFrame) {
    pressedTime += engine::Time::deltaTime();
    if (pressedTime > LONG_PRESS_DURATION && !bLongPressTriggered) {
      bLongPressTriggered = true;
      didLongPressed();
    }
    if (onKeepPressingCB && triggerPressingInterval > 0 && pressedTime > triggerPressingInterval) {
      // The hold time starts over for the next repeat, so the release alone cannot tell.
      pressedTime = 0;
      bRepeated = true;
      triggerPressingInterval = std::max(triggerPressingInterval / 2.0f, KEEP_PRESSING_INTERVAL_MIN);
      onKeepPressingCB(this);
    }
  }
  showPressingIndicatorIfHeld();
}

// Hidden while held: its release goes nowhere, so the hold ends here.
void MyButton::onDeactivated() {
  engine::Button::onDeactivated();
  if (!bPressed) return;
  if (bPlayPressEffect) unhighlight();
  bPressed = false;
  bLongPressTriggered = false;
  pressedTime = 0;
}

void MyButton::showPressingIndicatorIfHeld() {
  if (!bShowPressingIndicator || pressedTime <= CLICK_MAX_DURATION || bTriggered) return;
  MyScene* s = scene.get();
  if (!s || s->isPressingIndicatorVisible()) return;
  s->showPressingIndicator(engine::Input::mousePosition());
}

void MyButton::onPointerUpUi(const engine::UiPointerData& e) {
  engine::Button::onPointerUpUi(e);
  if (!interactable && !bPressed) return;
  if (bPlayPressEffect) unhighlight();
  const int button = e.button;
  // The click may rebuild the row this button stands on: nothing of it is read after its handlers.
  const engine::Ref<MyButton> self(this);
  if (!bDetectDragging) {
    didMouseUp(button);
    if (self) endPress(*this);
    return;
  }
  // Decided a moment later, so that a drag that began on the button is not taken for a click.
  MyUtilsDelay::delayProcess(DRAG_DECISION_DELAY, [self, button] {
    MyButton* b = self.get();
    if (!b) return;
    const engine::Vec2 now = toVec2(MyUtils::getMousePos());
    const engine::Vec2 d = now - b->mouseDownPos;
    if (std::sqrt(d.x * d.x + d.y * d.y) > MIN_DRAG_DISTANCE) {
      b->bDragging = true;
      return;
    }
    b->didMouseUp(button);
  });
  endPress(*this);
}

void MyButton::didMouseUp(int buttonIdx) {
  // Each callback may destroy the button: what comes after reads only what was taken before.
  const engine::Ref<MyButton> self(this);
  const engine::Ref<MyScene> owner = scene;
  if (onMouseUpCB) onMouseUpCB(this);
  if (self) {
    if (buttonIdx == 1) {
      if (onRightClickCB) onRightClickCB(this);
    } else if (buttonIdx == 0 && pressedTime < CLICK_MAX_DURATION && !bRepeated) {
      didClick();
    }
  }
  if (MyScene* s = owner.get()) s->hidePressingIndicator();
}

void MyButton::sendClick(engine::Ref<engine::GameObject> target, const std::string& method, int param,
                         float delaySeconds) {
  if (delaySeconds > 0) {
    // The target may be gone when the wait ends: then there is nobody to tell.
    MyUtilsDelay::delayProcess(delaySeconds, [target, method, param] {
      if (engine::GameObject* t = target.get()) engine::callByName(*t, method, param);
    });
    return;
  }
  if (engine::GameObject* t = target.get()) engine::callByName(*t, method, param);
}

void MyButton::didClick() {
  if (bHandleClickBySelf) return;
  // The handler may destroy this button (a row rebuilt by its own click): the sound is taken first.
  const engine::Ref<MyButton> self(this);
  const std::string sound = bPlaySound ? soundEffectName : std::string();
  if (!targetObject || targetMethodName.empty()) {
    logWarning("targetObject is null or targetMethodName is empty!");
  } else {
    sendClick(targetObject, targetMethodName, targetMethodParam, delay);
  }
  playClickSound(sound);
  if (self) bTriggered = true;
}

void MyButton::didLongPressed() {
  if (onLongPressCB) onLongPressCB(this);
  bTriggered = true;
}

void MyButton::highlight() {
  engine::GameObject* img = displayImageObject.get();
  if (!img) return;
  if (auto* group = img->getComponent<engine::CanvasGroup>()) {
    group->alpha = PRESSED_COLOR_FACTOR;
    return;
  }
  MyUtilsSprite::setColor(img, darken(orgDisplayImgColor, PRESSED_COLOR_FACTOR));
}

void MyButton::unhighlight() {
  engine::GameObject* img = displayImageObject.get();
  if (!img) return;
  if (auto* group = img->getComponent<engine::CanvasGroup>()) {
    group->alpha = 1.0f;
    return;
  }
  MyUtilsSprite::setColor(img, orgDisplayImgColor);
}

// --- TabButton ---

void TabButton::savePosition() {
  const engine::Vec3 p = gameObject().localPosition();
  normalPos = {p.x, p.y};
}

void TabButton::select() {
  bSeleceted = true;
  updateDisplayAsSelected();
}

void TabButton::unselect() {
  bSeleceted = false;
  updateDisplayAsUnselected();
}

void TabButton::updateDisplayAsSelected() {
  gameObject().setLocalPosition({normalPos.x, normalPos.y + shiftDistance, 0});
}

void TabButton::updateDisplayAsUnselected() {
  gameObject().setLocalPosition({normalPos.x, normalPos.y, 0});
}

void TabButton::didClick() {
  const engine::GameObject* t = targetObject.get();
  log("[didClick] targetObject: " + (t ? t->name() : std::string("null")) + ", targetMethodName: " +
      targetMethodName + ", targetMethodParam: " + std::to_string(targetMethodParam));
  if (bHandleClickBySelf) return;
  const engine::Ref<TabButton> self(this);
  MyButton::didClick();
  if (!self) return;
  bSeleceted = true;
  updateDisplayAsSelected();
}

// --- MySpriteButton ---

void MySpriteButton::onStarted() {
  if (!targetObject) targetObject = engine::Ref<engine::GameObject>(gameObject());
  if (!displaySpriteRender) displaySpriteRender = gameObject().getComponent<engine::SpriteRenderer>();
  if (auto* r = displaySpriteRender.get()) orgDisplayColor = r->color;
}

void MySpriteButton::onPointerDown(const engine::PointerEvent&) {
  if (MyUtils::isClickingGUI()) return;
  auto* r = displaySpriteRender.get();
  if (bPlayPressEffect && r) r->color = darken(orgDisplayColor, PRESSED_COLOR_FACTOR);
}

void MySpriteButton::onPointerUp(const engine::PointerEvent&) {
  if (MyUtils::isClickingGUI()) return;
  auto* r = displaySpriteRender.get();
  if (bPlayPressEffect && r) r->color = orgDisplayColor;
}

void MySpriteButton::onPointerClick(const engine::PointerEvent&) {
  if (MyUtils::isClickingGUI()) return;
  if (bPlaySound) playClickSound(soundEffectName);
  if (!targetObject || targetMethodName.empty()) {
    logWarning("targetObject is null or targetMethodName is empty!");
    return;
  }
  MyButton::sendClick(targetObject, targetMethodName, targetMethodParam, delay);
}

// --- Pointer handlers ---

void MyMouseClickHandler::onUiPointerDown(const engine::UiPointerData& e) {
  leftPressedTime = 0;
  bLeftPressed = false;
  bLongPressTriggered = false;
  if (e.button == 0) bLeftPressed = true;
}

void MyMouseClickHandler::onUiPointerUp(const engine::UiPointerData& e) {
  if (e.button == 0) bLeftPressed = false;
}

void MyMouseClickHandler::onFrame() {
  if (!bLeftPressed) return;
  leftPressedTime += engine::Time::deltaTime();
  if (leftPressedTime >= LONG_PRESS_DURATION && !bLongPressTriggered) {
    bLongPressTriggered = true;
    longPress.invoke(&gameObject());
  }
}

void MyMouseClickHandler::onUiPointerClick(const engine::UiPointerData& e) {
  if (e.button == 2) {
    middleClick.invoke(&gameObject());
  } else if (e.button == 1) {
    rightClick.invoke(&gameObject());
  } else if (e.button == 0 && !bLongPressTriggered) {
    leftClick.invoke(&gameObject());
  }
}

void MyMouseOverHandler::onUiPointerEnter(const engine::UiPointerData&) {
  onMouseEnter.invoke(&gameObject());
}

void MyMouseOverHandler::onUiPointerExit(const engine::UiPointerData&) {
  onMouseLeave.invoke(&gameObject());
}
