/*
 * Adds a text field and a Cancel button to the alert. show() prepares the buttons, the limit and
 * the focus; doOkay() and doCancel() close the dialog first and then call back. Whether a press
 * needs a successful hide() before it counts depends on bHideable.
 */
#include "framework/prompt_dialog.h"

#include "engine/callable.h"
#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "framework/dialog_ui.h"

using engine::GameObject;

bool MyPromptDialog::show(const std::string& msg, engine::TextAnchor alignment,
                          const std::string* buttonOkayText, const std::string* buttonCancelText,
                          GameObject* aCustPanel, bool bAddDescShadow) {
  totalHeightOffset = 130.0f;
  // The base gets no shadow here; the caller's choice is applied below, once the base has set up
  // the text.
  const bool shown = MyAlertDialog::show(msg, alignment, aCustPanel, false);
  setLabel(btnOkay.get(), buttonOkayText, "S_OKAY");
  setLabel(btnCancel.get(), buttonCancelText, "S_CANCEL");
  // An earlier prompt may have hidden the button through hideCancelButton().
  dialog_ui::setActive(btnCancel, true);
  setDescShadow(bAddDescShadow);
  if (engine::InputField* f = inputer.get()) f->characterLimit = maxLength;
  setFocus();
  return shown;
}

bool MyPromptDialog::hide(AnimationMode aMode) {
  // Takes the focus off the field, so it gets no more typing while the dialog closes.
  engine::EventSystem::setSelectedGameObject(nullptr);
  return MyAlertDialog::hide(aMode);
}

void MyPromptDialog::doOkay() {
  // Without Cancel the prompt never hides by itself: every okay reaches the caller, who decides.
  if (bHideable) {
    // A second press during the closing stops here, so the callback runs once per prompt.
    if (bAnimating || !isVisible() || !hide(AnimationMode::Unknown)) return;
  } else {
    hide();
  }
  if (onOkayCB) {
    // Called through a copy, because the callback may open this same prompt again and overwrite
    // onOkayCB while it runs.
    OnOkayDelegate cb = onOkayCB;
    cb(this, getInputtedText());
  }
}

void MyPromptDialog::doCancel() {
  if (bHideable) {
    if (bAnimating || !isVisible() || !hide(AnimationMode::Unknown)) return;
  } else {
    hide();
  }
  if (onCancelCB) {
    OnCancelDelegate cb = onCancelCB;
    cb();
  }
}

void MyPromptDialog::setMaxLength(int val) {
  // Remembered as well as applied, since show() sets the field's limit from it again.
  maxLength = val;
  if (engine::InputField* f = inputer.get()) f->characterLimit = val;
}

std::string MyPromptDialog::getInputtedText() const {
  engine::InputField* f = inputer.get();
  return f ? f->text() : std::string();
}

void MyPromptDialog::setInputtedText(const std::string& text) {
  if (engine::InputField* f = inputer.get()) f->setText(text);
}

void MyPromptDialog::setPlaceholderText(const std::string& text) {
  engine::InputField* f = inputer.get();
  GameObject* ph = f ? f->gameObject().findChild("Placeholder") : nullptr;
  if (!ph) {
    logWarning("cannot find placeholder game object.");
    return;
  }
  dialog_ui::setText(ph, text);
}

void MyPromptDialog::hideCancelButton() {
  dialog_ui::setActive(btnCancel, false);
}

void MyPromptDialog::setFocus() {
  if (engine::InputField* f = inputer.get()) engine::EventSystem::setSelectedGameObject(&f->gameObject());
}

const engine::CallTableBase* MyPromptDialog::callTable() const {
  // Built on the first call and shared by all prompts. The methods are found by these strings, so
  // a renamed method must keep its string.
  static const engine::CallTable<MyPromptDialog> table(MyAlertDialog::callTable(),
                                                       {
                                                           {"doOkay", &MyPromptDialog::doOkay},
                                                           {"doCancel", &MyPromptDialog::doCancel},
                                                       });
  return &table;
}
