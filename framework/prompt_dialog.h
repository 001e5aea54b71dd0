/*
 * Declares the prompt on top of the alert, keeping the alert's other show() and hide() overloads
 * reachable.
 */
#pragma once
// The prompt: a message over a text field, with okay and cancel.
#include <string>

#include "framework/alert_dialog.h"

namespace engine {
class InputField;
}

class MyPromptDialog : public MyAlertDialog {
 public:
  using OnCancelDelegate = std::function<void()>;
  using OnOkayDelegate = std::function<void(MyPromptDialog*, const std::string&)>;

  engine::Ref<engine::GameObject> btnCancel;
  engine::Ref<engine::InputField> inputer;
  // In characters; it holds until setMaxLength() changes it and is applied to the field on each
  // show().
  int maxLength = 256;
  // Both callbacks run after the hide has been asked for, and stay set afterwards.
  OnCancelDelegate onCancelCB;
  OnOkayDelegate onOkayCB;

  // Left empty, so the base's key handling does not run while the user types.
  void detectKeyCode() override {}
  using MyAlertDialog::hide;
  using MyAlertDialog::show;
  bool hide(AnimationMode mode) override;
  void doOkay() override;
  virtual void doCancel();

  // Labels default to "S_OKAY" and "S_CANCEL".
  bool show(const std::string& msg, engine::TextAnchor alignment, const std::string* buttonOkayText,
            const std::string* buttonCancelText, engine::GameObject* aCustPanel, bool bAddDescShadow);
  void setMaxLength(int val);
  std::string getInputtedText() const;
  void setInputtedText(const std::string& text);
  void clearInputtedText() { setInputtedText(""); }
  void setPlaceholderText(const std::string& text);
  void hideCancelButton();
  void setFocus();

  const engine::CallTableBase* callTable() const override;
};
