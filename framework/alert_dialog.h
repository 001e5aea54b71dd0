#pragma once
// The alert: a message with one button, an optional custom panel under it, a closable delay with
// its triangle icon, and the refusal to hide until it has been shown. The confirm, prompt and
// description dialogs build on it. Also the alert mask's click and the plain popup panel.
#include <functional>
#include <string>

#include "engine/render/color.h"
#include "engine/text/text_layout.h"
#include "framework/my_dialog.h"

class MyAlertDialog : public MyDialog {
 public:
  static constexpr float PADDING_X = 30.0f;
  static constexpr float PADDING_Y = 300.0f;
  static constexpr const char* DEFAULT_BG_COLOR = "8CE9FF";
  static constexpr const char* DEFAULT_BUTTON_COLOR = "2AD6FF";

  enum class Mode { Unknown = 0, Alert = 1, Confirm = 2, Prompt = 3 };
  using OnHideDelegate = std::function<void()>;

  Mode mode = Mode::Unknown;
  engine::Ref<engine::GameObject> desc;
  engine::Ref<engine::GameObject> btnOkay;
  engine::Ref<engine::GameObject> custPanel;
  engine::Ref<engine::GameObject> iconTriangle;
  OnHideDelegate onHideCB;
  float totalHeightOffset = 60.0f;
  float maxWidth = 800.0f;
  bool bHideable = false;

  void onCreated() override;
  void onFixedStep() override;
  void detectKeyCode() override {}
  using MyDialog::hide;
  using MyDialog::show;
  bool hide(AnimationMode mode) override;
  void didHide() override;
  void setClosableDelay(float val) override;
  virtual void doOkay();
  virtual void adjustContentHeight();
  virtual void setBgColor(const engine::Color& color);
  virtual void resetBgColor();
  virtual void setButtonColor(const engine::Color& color);
  virtual void resetButtonColor();

  // The message is already localised; false when the show was refused.
  bool show(const std::string& msg, engine::TextAnchor alignment, engine::GameObject* aCustPanel,
            bool bAddDescShadow);
  void updateMessage(const std::string& msg);
  void updateCustPanel(engine::GameObject* aCustPanel);
  void setHideable(bool val) { bHideable = val; }
  float getDescriptionHeight() const;
  // The hide was accepted and has started (or the dialog is already going): presses in the
  // meantime must not run a callback again.
  bool isClosing() const { return bClosing; }

  const engine::CallTableBase* callTable() const override;

 protected:
  // Set when a hide is accepted, cleared by the next show.
  bool bClosing = false;
  void setLabel(engine::GameObject* btn, const std::string* text, const char* defaultKey);
  void setDescShadow(bool on);
};

// The alert mask: a click closes an alert or a description popup.
class MyAlertMask : public engine::Component {
 public:
  void doClick();
  const engine::CallTableBase* callTable() const override;
};

// A panel shown and hidden without animation that reports both.
class MyPopupPanel : public MyBehaviour {
 public:
  using DidShowDelagte = std::function<void(MyPopupPanel*)>;
  using DidHideDelagte = std::function<void(MyPopupPanel*)>;
  DidShowDelagte didShowCB;
  DidHideDelagte didHideCB;
  engine::Ref<engine::GameObject> trigger;

  bool isVisible() const { return owner() && gameObject().activeInHierarchy(); }
  void show();
  void hide(bool bProcessCallback);
  void doClose() { hide(true); }
  void doClick();
};
