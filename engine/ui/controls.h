#pragma once
// Interactive controls: buttons, sliders and input fields, on one selectable base that tints its
// target graphic by state and answers only while it and its canvas groups are interactable.
#include <string>

#include "engine/component.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_event.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor = Color(0.96f, 0.96f, 0.96f, 1);
  Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1);
  Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
};

class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // empty: the graphic on the same object
  ColorBlock colors;
  bool colorTint = true;

  void onCreated() override;
  void onFrame() override;
  // Interactable itself and through every canvas group above it.
  bool isInteractable() const;
  bool isPressed() const { return pressed_; }
  bool isHovered() const { return hovered_; }

  void onPointerEnterUi(const UiPointerData& e) override;
  void onPointerExitUi(const UiPointerData& e) override;
  void onPointerDownUi(const UiPointerData& e) override;
  void onPointerUpUi(const UiPointerData& e) override;
  void onSelectUi() override {}
  void onDeselectUi() override {}

 protected:
  Graphic* target() const;
  void applyTint();
  bool pressed_ = false;
  bool hovered_ = false;
};

class Button : public Selectable, public PointerClickHandler {
 public:
  UiEvent<> onClick;
  UiEvent<> onPress;
  UiEvent<> onRelease;
  UiEvent<> onEnter;
  UiEvent<> onExit;

  void onPointerClickUi(const UiPointerData& e) override;
  void onPointerDownUi(const UiPointerData& e) override;
  void onPointerUpUi(const UiPointerData& e) override;
  void onPointerEnterUi(const UiPointerData& e) override;
  void onPointerExitUi(const UiPointerData& e) override;
  std::unique_ptr<Component> clone() const override;
};

class Slider : public Selectable, public DragHandler {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamped (and rounded with whole numbers); a change fires onValueChanged, from code too.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float n);

  void onPointerDownUi(const UiPointerData& e) override;
  void onBeginDragUi(const UiPointerData& e) override { (void)e; }
  void onDragUi(const UiPointerData& e) override;
  void onEndDragUi(const UiPointerData& e) override { (void)e; }
  std::unique_ptr<Component> clone() const override;

 private:
  void set(float v, bool notify);
  void fromPointer(Vec2 screen);
  void updateVisuals();
  float value_ = 0.0f;
};

enum class InputContentType { Standard, Password };

class InputField : public Selectable, public PointerClickHandler, public TextInputHandler {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  int characterLimit = 0;  // 0: no limit; counted in characters, not bytes
  InputContentType contentType = InputContentType::Standard;
  char32_t asteriskChar = U'*';
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;
  UiEvent<const std::string&> onDeselect;

  const std::string& text() const { return text_; }
  // Applies the limit and the content type; a change fires onValueChanged.
  void setText(const std::string& t);
  bool isFocused() const { return focused_; }
  void activateInputField();
  // Ends editing: onEndEdit with the text, once per focus.
  void deactivateInputField();

  void onCreated() override;
  void onFrame() override;
  void onDeactivated() override;
  void onPointerClickUi(const UiPointerData& e) override;
  void onSelectUi() override;
  void onDeselectUi() override;
  bool acceptsText() const override { return focused_ && isInteractable(); }
  void onTextInput(const std::string& utf8) override;
  std::unique_ptr<Component> clone() const override;

  // What the text component shows (masked for passwords).
  std::string shownText() const;

 private:
  std::string filter(const std::string& t) const;
  void refresh();
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
