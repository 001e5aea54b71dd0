/*
 * Extends the alert with a second answer and two optional buttons. A show resets the button row
 * and labels, after which the caller may add the middle or custom button. Okay and cancel go
 * through acceptPress, which must start the hide before a callback runs; the middle and custom
 * buttons run theirs and leave the dialog open.
 */
#include "framework/confirm_dialog.h"

#include <cmath>

#include "engine/callable.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/dialog_ui.h"
#include "framework/sound_manager.h"

using engine::GameObject;

bool MyConfirmDialog::show(const std::string& msg, engine::TextAnchor alignment,
                           const std::string* buttonOkayText, const std::string* buttonCancelText,
                           GameObject* aCustPanel, bool bAddDescShadow) {
  const bool shown = MyAlertDialog::show(msg, alignment, aCustPanel, false);
  // Both optional buttons go off on each show, so setMiddleButtonFunc and setCustButtonFunc have
  // to be called after it.
  dialog_ui::setActive(btnCust, false);
  dialog_ui::setActive(btnMiddle, false);
  arrangeButtons(false);
  setLabel(btnOkay.get(), buttonOkayText, "S_YES");
  setLabel(btnCancel.get(), buttonCancelText, "S_NO");
  setDescShadow(bAddDescShadow);
  return shown;
}

bool MyConfirmDialog::acceptPress() {
  // Presses during an animation are dropped here; otherwise hide itself decides, and its refusal
  // drops the press too.
  if (bAnimating || !isVisible()) return false;
  return hide(AnimationMode::Unknown);
}

void MyConfirmDialog::doOkay() {
  if (!acceptPress()) return;
  SoundManager::playClick(1);
  if (onOkayCB) {
    // The callback runs from a copy because it may assign onOkayCB itself, for instance to ask a
    // follow-up question, and that would destroy the function while it is running.
    OnOkayDelegate cb = onOkayCB;
    cb();
  }
}

void MyConfirmDialog::doCancel() {
  if (!acceptPress()) return;
  SoundManager::playClick(1);
  if (onCancelCB) {
    OnCancelDelegate cb = onCancelCB;
    cb();
  }
}

void MyConfirmDialog::setMiddleButtonFunc(const std::string& text, OnMiddleDelegate callback) {
  dialog_ui::setChildText(btnMiddle.get(), "Text", text);
  onMiddleCB = std::move(callback);
  dialog_ui::setActive(btnMiddle, true);
  arrangeButtons(true);
}

void MyConfirmDialog::arrangeButtons(bool bMiddle) {
  engine::RectTransform* ok = dialog_ui::rectOf(btnOkay.get());
  engine::RectTransform* cancel = dialog_ui::rectOf(btnCancel.get());
  engine::RectTransform* middle = dialog_ui::rectOf(btnMiddle.get());
  if (!ok || !cancel) return;
  // The layout's position and width are read once, before any narrowing. Read again later, they
  // could be the narrowed values and the pair would never get its full width back.
  if (pairW_ <= 0.0f) {
    pairX_ = ok->anchoredPosition.x;
    pairW_ = ok->sizeDelta.x;
  }
  float x = pairX_, w = pairW_;
  if (bMiddle && middle) {
    // The three share the pair's row: the middle one's label is the longest.
    constexpr float kGap = 10.0f;
    // The row is symmetric about x = 0. With pairX_ = 150 and pairW_ = 280 it is 580 wide: the
    // middle button takes 218, each side button 171 with its centre at 204.5, and the outer edge
    // stays at 290, where the pair had it.
    const float row = 2.0f * pairX_ + pairW_;
    const float m = std::round(row * 0.375f);
    w = (row - m - 2.0f * kGap) / 2.0f;
    x = m / 2.0f + kGap + w / 2.0f;
    middle->sizeDelta.x = m;
    middle->anchoredPosition.x = 0.0f;
  }
  ok->sizeDelta.x = w;
  ok->anchoredPosition.x = x;
  cancel->sizeDelta.x = w;
  cancel->anchoredPosition.x = -x;
}

void MyConfirmDialog::setMiddleButtonColor(const engine::Color& color) {
  dialog_ui::setColor(btnMiddle.get(), color);
}

void MyConfirmDialog::doMiddleFunc() {
  if (onMiddleCB) onMiddleCB();
}

void MyConfirmDialog::setCustButtonFunc(const engine::Color& bgColor, const std::string& text,
                                        std::shared_ptr<engine::Sprite> iconSprite,
                                        const std::string& numberStr, OnCustDelegate callback) {
  GameObject* btn = btnCust.get();
  if (btn) {
    dialog_ui::setColor(btn, bgColor);
    dialog_ui::setChildText(btn, "Text", text);
    if (GameObject* img = btn->findChild("Image")) {
      if (auto* image = img->getComponent<engine::Image>()) image->sprite = std::move(iconSprite);
    }
    if (GameObject* num = btn->findChild("Number")) {
      // An empty number hides the whole "Number" child, not just its text.
      num->setActive(!numberStr.empty());
      dialog_ui::setText(num, numberStr);
    }
  }
  onCustCB = std::move(callback);
  dialog_ui::setActive(btnCust, true);
  // Adds to the height the dialog has now: 400 with a button 80 high gives 500, and a second call
  // would give 600.
  const float h = dialog_ui::uiSize(&gameObject()).y;
  dialog_ui::setUiHeight(&gameObject(), h + dialog_ui::uiSize(btn).y + 20.0f);
}

void MyConfirmDialog::doCustFunc() {
  if (onCustCB) onCustCB();
}

// Only the answer pair is recoloured; the middle and custom buttons have colours of their own.
void MyConfirmDialog::setButtonColor(const engine::Color& color) {
  dialog_ui::setColor(btnOkay.get(), color);
  dialog_ui::setColor(btnCancel.get(), color);
}

void MyConfirmDialog::resetButtonColor() {
  setButtonColor(dialog_ui::hexColor(DEFAULT_BUTTON_COLOR));
}

const engine::CallTableBase* MyConfirmDialog::callTable() const {
  // Built on the first call and shared by the instances of the class, on top of the alert's own
  // table.
  static const engine::CallTable<MyConfirmDialog> table(MyAlertDialog::callTable(),
                                                        {
                                                            {"doOkay", &MyConfirmDialog::doOkay},
                                                            {"doCancel", &MyConfirmDialog::doCancel},
                                                            {"doMiddleFunc", &MyConfirmDialog::doMiddleFunc},
                                                            {"doCustFunc", &MyConfirmDialog::doCustFunc},
                                                        });
  return &table;
}
