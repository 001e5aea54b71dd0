/*
 * Runs an alert dialog, its mask and a popup panel. show fills in the message, sets the width,
 * swaps in the custom panel and only then works out the height from those parts. hide needs
 * bHideable, which a successful show sets, and then has the scene release the mask; didHide
 * empties the panel, runs the callback and tells the scene last. A click on the mask asks the
 * scene to close the alert or description dialog it belongs to.
 */
#include "framework/alert_dialog.h"

#include "core/localization_utils.h"
#include "engine/callable.h"
#include "engine/ui/graphic.h"
#include "framework/dialog_ui.h"

using engine::GameObject;

// --- Alert ---

void MyAlertDialog::onCreated() {
  // Goes first, so the zero scale below stands whatever scale the base sets.
  MyDialog::onCreated();
  // Fully collapsed whatever its mode; depth stays, or the UI could not map a press back into it.
  gameObject().setLocalScale({0.0f, 0.0f, gameObject().localScale().z});
}

void MyAlertDialog::onFixedStep() {
  MyDialog::onFixedStep();
  // Shows the triangle once, as the delay enters its last 0.05; the negative mark then keeps this
  // from firing until a new delay is set.
  if (closableRemain > 0.0f && closableRemain <= 0.05f && iconTriangle) {
    iconTriangle->setActive(true);
    closableRemain = -999.0f;
  }
}

void MyAlertDialog::setClosableDelay(float val) {
  closableRemain = val;
  if (val > 0.0f) dialog_ui::setActive(iconTriangle, false);
}

bool MyAlertDialog::show(const std::string& msg, engine::TextAnchor alignment, GameObject* aCustPanel,
                         bool bAddDescShadow) {
  if (!MyDialog::show()) return false;
  bHideable = true;
  if (engine::Text* t = dialog_ui::textOf(desc.get())) {
    t->setText(msg);
    t->alignment = alignment;
  }
  if (dialog_ui::isStretched(&gameObject())) {
    if (engine::RectTransform* r = rt.get()) r->setInsets(PADDING_X, PADDING_X, PADDING_Y, PADDING_Y);
  } else {
    dialog_ui::setUiWidth(&gameObject(), std::min(dialog_ui::boundarySize(&gameObject()).x, maxWidth));
  }
  updateCustPanel(aCustPanel);
  setDescShadow(bAddDescShadow);
  // Must follow the text and panel changes, whose heights it adds up.
  adjustContentHeight();
  return true;
}

void MyAlertDialog::setDescShadow(bool on) {
  if (!desc) return;
  if (auto* sh = desc->getComponent<engine::Shadow>()) sh->setEnabled(on);
}

void MyAlertDialog::updateCustPanel(GameObject* aCustPanel) {
  // Null only hides the slot, which stays as the model for a later panel's parent and anchors.
  if (!aCustPanel) {
    dialog_ui::setActive(custPanel, false);
    return;
  }
  GameObject* old = custPanel.get();
  GameObject* parent = old ? old->parent() : &gameObject();
  const float W = dialog_ui::uiSize(&gameObject()).x;
  const float w = dialog_ui::uiSize(aCustPanel).x;
  aCustPanel->setParent(parent, false);
  aCustPanel->setLocalScale({1.0f, 1.0f, 1.0f});
  if (engine::RectTransform* r = dialog_ui::rectOf(aCustPanel)) {
    // The slot's anchors say where a panel goes; the panel is centred across the dialog.
    if (engine::RectTransform* slot = dialog_ui::rectOf(old)) {
      r->anchorMin = slot->anchorMin;
      r->anchorMax = slot->anchorMax;
      r->pivot = slot->pivot;
      // A panel 400 wide in a dialog of 600 gets x = 100, a margin that centres it when the slot's
      // anchor and pivot sit at the left.
      r->anchoredPosition = {(W - w) / 2.0f, slot->anchoredPosition.y};
    }
  }
  // Only now, with the parent and anchors already taken from it; passing the same panel again must
  // not destroy it.
  if (old && old != aCustPanel) engine::World::destroyNow(*old);
  custPanel = aCustPanel;
  aCustPanel->setActive(true);
  dialog_ui::disableRaycast(aCustPanel);
  for (GameObject* c : aCustPanel->children()) dialog_ui::disableRaycast(c);
}

float MyAlertDialog::getDescriptionHeight() const {
  engine::Text* t = dialog_ui::textOf(desc.get());
  return t ? t->preferredHeight() : 0.0f;
}

void MyAlertDialog::adjustContentHeight() {
  if (!desc) return;
  const float d = getDescriptionHeight();
  dialog_ui::setUiHeight(desc.get(), d);
  // Stands in for the panel's height when none is active: a text of 60 and a button of 80 then
  // give totalHeightOffset + 160.
  float c = 20.0f;
  if (custPanel && custPanel->activeSelf()) c = dialog_ui::uiSize(custPanel.get()).y;
  dialog_ui::setUiHeight(&gameObject(), totalHeightOffset + d + c + dialog_ui::uiSize(btnOkay.get()).y);
}

void MyAlertDialog::updateMessage(const std::string& msg) {
  if (msg.empty()) {
    logWarning("msg is empty!");
    return;
  }
  dialog_ui::setText(desc.get(), msg);
  adjustContentHeight();
}

bool MyAlertDialog::hide(AnimationMode aMode) {
  if (!bHideable) return false;
  if (!MyDialog::hide(aMode)) return false;
  // The shared mask stays while another modal dialog is still up.
  if (MyScene* s = scene.get()) s->releaseAlertMask(this);
  return true;
}

void MyAlertDialog::didHide() {
  MyDialog::didHide();
  // Emptied before the callback, which may show the alert again with new content that clearing
  // afterwards would wipe.
  if (GameObject* panel = custPanel.get()) {
    for (GameObject* c : panel->children()) engine::World::destroyNow(*c);
    dialog_ui::setUiHeight(panel, 0.0f);
  }
  if (onHideCB) {
    // The callback may show this alert again and replace itself.
    OnHideDelegate cb = onHideCB;
    cb();
  }
  if (MyScene* s = scene.get()) s->alertDidClose(this);
}

void MyAlertDialog::doOkay() {
  hide();
}

void MyAlertDialog::setBgColor(const engine::Color& color) {
  dialog_ui::setColor(&gameObject(), color);
}

void MyAlertDialog::resetBgColor() {
  setBgColor(dialog_ui::hexColor(DEFAULT_BG_COLOR));
}

void MyAlertDialog::setButtonColor(const engine::Color& color) {
  dialog_ui::setColor(btnOkay.get(), color);
}

void MyAlertDialog::resetButtonColor() {
  setButtonColor(dialog_ui::hexColor(DEFAULT_BUTTON_COLOR));
}

void MyAlertDialog::setLabel(GameObject* btn, const std::string* text, const char* defaultKey) {
  if (!btn) return;
  // A null text takes the localized default; an empty one is used as it is and blanks the label.
  dialog_ui::setChildText(btn, "Text", text ? *text : MyUtilsLocalization::getString(defaultKey));
}

const engine::CallTableBase* MyAlertDialog::callTable() const {
  // Built on first use and shared by all instances. doClose is inherited, so its pointer is cast
  // to this class to fit the table.
  static const engine::CallTable<MyAlertDialog> table({
      {"doOkay", &MyAlertDialog::doOkay},
      {"doClose", static_cast<void (MyAlertDialog::*)()>(&MyDialog::doClose)},
  });
  return &table;
}

// --- Alert mask ---

void MyAlertMask::doClick() {
  MyScene* s = MyScene::getCurrScene();
  if (!s) return;
  // Only the dialog the mask lies under: a click beside a confirm or a prompt over an alert does nothing.
  GameObject* above = nullptr;
  if (GameObject* parent = gameObject().parent())
    above = parent->child(static_cast<size_t>(gameObject().siblingIndex() + 1));
  // A mask at index 3 answers only for the dialog at index 4; with nothing found above it, it
  // accepts whichever is showing.
  auto isAbove = [above](const engine::Ref<MySceneDialog>& d) {
    return !above || (d && &d->gameObject() == above);
  };
  if (s->isShowingAlert() && isAbove(s->alertDlg)) s->hideAlert(MyDialog::AnimationMode::Unknown, false);
  if (s->isShowingPopDesc() && isAbove(s->popDescDlg)) s->hidePopDesc();
}

const engine::CallTableBase* MyAlertMask::callTable() const {
  static const engine::CallTable<MyAlertMask> table({{"doClick", &MyAlertMask::doClick}});
  return &table;
}

// --- Popup panel ---

void MyPopupPanel::show() {
  gameObject().setActive(true);
  if (didShowCB) didShowCB(this);
}

void MyPopupPanel::hide(bool bProcessCallback) {
  gameObject().setActive(false);
  // Cleared before the callback, so didHideCB no longer finds a trigger.
  trigger.reset();
  if (bProcessCallback && didHideCB) didHideCB(this);
}

// Only logs the click; the panel stays open.
void MyPopupPanel::doClick() {
  log("doClick" + std::string(" MyPopupPanel(") + gameObject().name() + ")");
}
