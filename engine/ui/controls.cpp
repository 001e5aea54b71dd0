/*
 * Drives the controls from the event system's handler calls and a per-frame hook. A control's
 * handler first lets Selectable update the hovered and pressed state, then checks that it may be
 * used, and only then fires its own events. Slider values all pass through set() and input text
 * through setText(), which store and redraw before they notify, and notify only on a real change.
 * An input field's focus is tied to the event system's selection, and each can trigger the other,
 * so the focus flag guards against going round twice.
 */
#include "engine/ui/controls.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/text/utf8.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"

namespace engine {

// ---- Selectable

void Selectable::onCreated() {
  UiSystem::ensureInstalled();
  applyTint();
}

// Repeated each frame because `interactable`, the colours or a group above can change without any
// call to this control.
void Selectable::onFrame() {
  applyTint();
}

bool Selectable::isInteractable() const {
  if (!interactable) return false;
  bool groupInteractable = true;
  // The returned value, whether the groups block raycasts, is dropped on purpose: it matters for
  // hit tests, not for use.
  UiSystem::groupsAllow(gameObject(), groupInteractable);
  return groupInteractable;
}

Graphic* Selectable::target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return gameObject().getComponent<Graphic>();
}

// Disabled wins over pressed, and pressed over hovered. With colorTint off the graphic keeps the
// tint it last had.
void Selectable::applyTint() {
  Graphic* g = target();
  if (!g || !colorTint) return;
  if (!isInteractable())
    g->tint = colors.disabledColor;
  else if (pressed_)
    g->tint = colors.pressedColor;
  else if (hovered_)
    g->tint = colors.highlightedColor;
  else
    g->tint = colors.normalColor;
}

void Selectable::onPointerEnterUi(const UiPointerData&) {
  hovered_ = true;
  applyTint();
}
// The pressed state stays, so a control held while the pointer slides off keeps its pressed colour
// until the release.
void Selectable::onPointerExitUi(const UiPointerData&) {
  hovered_ = false;
  applyTint();
}
void Selectable::onPointerDownUi(const UiPointerData&) {
  if (!isInteractable()) return;
  pressed_ = true;
  applyTint();
}
// Not tied to being interactable: a control disabled while held must still lose its pressed state.
void Selectable::onPointerUpUi(const UiPointerData&) {
  pressed_ = false;
  applyTint();
}

// ---- Button

std::unique_ptr<Component> Button::clone() const {
  return std::make_unique<Button>(*this);
}

void Button::onPointerClickUi(const UiPointerData&) {
  if (isInteractable()) onClick.invoke();
}
void Button::onPointerDownUi(const UiPointerData& e) {
  Selectable::onPointerDownUi(e);
  if (isInteractable()) onPress.invoke();
}
void Button::onPointerUpUi(const UiPointerData& e) {
  // Read before the base handler clears it. A button that was disabled at the press and enabled
  // before the release therefore fires no onRelease.
  const bool was = pressed_;
  Selectable::onPointerUpUi(e);
  if (was && isInteractable()) onRelease.invoke();
}
void Button::onPointerEnterUi(const UiPointerData& e) {
  Selectable::onPointerEnterUi(e);
  if (isInteractable()) onEnter.invoke();
}
void Button::onPointerExitUi(const UiPointerData& e) {
  Selectable::onPointerExitUi(e);
  if (isInteractable()) onExit.invoke();
}

// ---- Slider

std::unique_ptr<Component> Slider::clone() const {
  return std::make_unique<Slider>(*this);
}

// The bounds may be given in either order. NaN becomes the lower bound, since it would pass
// through the clamp and never equal the stored value. Rounding follows the clamp, and by default
// halves go to the even number: 2.5 becomes 2 and 3.5 becomes 4.
void Slider::set(float v, bool notify) {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::nearbyint(v);
  if (v == value_) {
    // The range or the rects may have changed though the value did not, so the visuals are still
    // placed.
    updateVisuals();
    return;
  }
  value_ = v;
  updateVisuals();
  if (notify) onValueChanged.invoke(value_);
}

void Slider::setValue(float v) {
  set(v, true);
}
void Slider::setValueWithoutNotify(float v) {
  set(v, false);
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  // Also works for a reversed range: from 10 to 0, a value of 7.5 gives 0.25.
  return (value_ - minValue) / (maxValue - minValue);
}

void Slider::setNormalizedValue(float n) {
  setValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f));
}

// Only the horizontal anchors move. At 0.25 the fill spans 0 to 0.25 of its parent's width and the
// handle sits at 0.25.
void Slider::updateVisuals() {
  const float n = normalizedValue();
  if (RectTransform* f = fillRect.get()) {
    f->anchorMin = {0, f->anchorMin.y};
    f->anchorMax = {n, f->anchorMax.y};
  }
  if (RectTransform* h = handleRect.get()) {
    h->anchorMin = {n, h->anchorMin.y};
    h->anchorMax = {n, h->anchorMax.y};
  }
}

void Slider::fromPointer(Vec2 screen) {
  RectTransform* rt = gameObject().getComponent<RectTransform>();
  if (!rt) return;
  const UiRect r = rt->worldRect();
  if (r.width <= 0) return;
  // On a rect at x = 100 with width 200, a pointer at 150 gives 0.25. A pointer dragged past
  // either side is clamped to that end.
  setNormalizedValue((screen.x - r.x) / r.width);
}

void Slider::onPointerDownUi(const UiPointerData& e) {
  Selectable::onPointerDownUi(e);
  if (isInteractable()) fromPointer(e.position);
}

void Slider::onDragUi(const UiPointerData& e) {
  if (isInteractable()) fromPointer(e.position);
}

// ---- InputField

std::unique_ptr<Component> InputField::clone() const {
  return std::make_unique<InputField>(*this);
}

void InputField::onCreated() {
  Selectable::onCreated();
  refresh();
}

// Works on code points, so the limit cannot cut a multi-byte character in two. Dropped characters
// do not count: with a limit of 3, "a", a newline and "bcd" give "abc".
std::string InputField::filter(const std::string& t) const {
  std::u32string cps = utf8ToCodepoints(t);
  std::u32string out;
  for (char32_t c : cps) {
    if (c == U'\r' || c == U'\n' || c == U'\t') continue;  // single line
    out.push_back(c);
  }
  if (characterLimit > 0 && out.size() > static_cast<size_t>(characterLimit)) out.resize(characterLimit);
  return codepointsToUtf8(out);
}

void InputField::setText(const std::string& t) {
  const std::string v = filter(t);
  // Compared after filtering, so a character typed at the limit changes nothing and fires no
  // event.
  if (v == text_) {
    refresh();
    return;
  }
  text_ = v;
  refresh();
  onValueChanged.invoke(text_);
}

std::string InputField::shownText() const {
  if (contentType != InputContentType::Password) return text_;
  // One mask character per code point; text_ and the events keep the real text.
  std::u32string mask(utf8Length(text_), asteriskChar);
  return codepointsToUtf8(mask);
}

void InputField::refresh() {
  if (Text* t = textComponent.get()) t->setText(shownText());
  if (Graphic* p = placeholder.get()) p->gameObject().setActive(text_.empty());
}

void InputField::activateInputField() {
  if (focused_ || !isInteractable()) return;
  // Set before selecting, because the selection calls back into onSelectUi() and so into this
  // method, which must then return at once.
  focused_ = true;
  if (EventSystem::currentSelected() != &gameObject()) EventSystem::setSelectedGameObject(&gameObject());
  // Comes after the selection change, in which a field losing focus stops text input; the other
  // order would leave this one without it.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void InputField::deactivateInputField() {
  if (!focused_) return;
  // Cleared before the listeners run, so a listener that ends editing again does not fire
  // onEndEdit twice.
  focused_ = false;
  if (Text* t = textComponent.get()) t->caretVisible = false;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
  onEndEdit.invoke(text_);
}

// Needed besides onSelectUi(): after Enter the field is still selected, so pressing it again
// brings no select call.
void InputField::onPointerClickUi(const UiPointerData&) {
  activateInputField();
}

void InputField::onSelectUi() {
  activateInputField();
}

// onDeselect fires even if editing had already ended, and after onEndEdit if it had not.
void InputField::onDeselectUi() {
  deactivateInputField();
  onDeselect.invoke(text_);
}

void InputField::onDeactivated() {
  if (focused_) deactivateInputField();
  if (EventSystem::currentSelected() == &gameObject()) EventSystem::setSelectedGameObject(nullptr);
}

void InputField::onTextInput(const std::string& utf8) {
  setText(text_ + utf8);
}

void InputField::onFrame() {
  Selectable::onFrame();
  if (Text* t = textComponent.get()) {
    // Half a second on, half off.
    t->caretVisible = focused_ && std::fmod(Time::unscaledTime(), 1.0f) < 0.5f;
    t->caretColor = t->color;
  }
  if (!focused_) return;
  if (Input::getKeyDown(SDLK_BACKSPACE) && !text_.empty()) {
    std::u32string cps = utf8ToCodepoints(text_);
    // Removes a whole code point, however many bytes it takes.
    cps.pop_back();
    setText(codepointsToUtf8(cps));
  }
  if (Input::getKeyDown(SDLK_RETURN) || Input::getKeyDown(SDLK_KP_ENTER)) deactivateInputField();
}

}  // namespace engine
