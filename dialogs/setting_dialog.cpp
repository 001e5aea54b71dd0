/*
 * Shows the stored display and notification preferences and writes the player's changes back.
 * show() copies the preferences into the checkboxes, the slider and shiftDistance, and the
 * handlers in callTable() then keep widgets and preferences in step. The two switches write their
 * preference at once, while the slider only changes shiftDistance and moves the scene's container
 * until hide() stores the value. Whenever the forced-shift row appears or disappears,
 * updateDisplayPanel() must run afterwards to close or open the gap.
 */
#include "dialogs/setting_dialog.h"

#include "core/my_utils.h"
#include "core/numeric.h"
#include "core/user_pref.h"
#include "engine/callable.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/sound_manager.h"
#include "scenes/base/base_scene.h"

using engine::GameObject;

namespace {
// Null when the dialog's scene is of another kind, so callers test the result before moving the
// container.
BaseScene* baseScene(MyDialog& d) {
  return dynamic_cast<BaseScene*>(d.scene.get());
}
}  // namespace

const engine::CallTableBase* SettingDialog::callTable() const {
  static const engine::CallTable<SettingDialog> table({
      {"doSwitchShiftStatusBar", &SettingDialog::doSwitchShiftStatusBar},
      {"doSwitchNotifications", &SettingDialog::doSwitchNotifications},
      {"onShiftSliderValueChanged", &SettingDialog::onShiftSliderValueChanged},
      {"doClose", static_cast<void (SettingDialog::*)()>(&MyDialog::doClose)},
  });
  return &table;
}

bool SettingDialog::show() {
  if (!MyDialog::show()) return false;
  const bool notched = UserPref::isUIDisplayModeNotched();
  updateCheckbox(notchedModePanel.get(), notched);
  if (GameObject* p = forceShiftPanel.get()) p->setActive(notched);
  shiftDistance = UserPref::getStatusBarShiftDistance();
  // Set without a notification, otherwise opening the window would run the slider handler with its
  // sound. A stored 25 becomes 0.25; the float cast keeps the division from dropping to 0.
  if (engine::Slider* s = shiftPosSlider.get())
    s->setValueWithoutNotify(static_cast<float>(shiftDistance) / MAX_SHIFT_DISTANCE);
  // Reads the distance back from the slider, 0.25 * 100 = 25, so that field and label agree with
  // the knob.
  updateShiftDistance();
  updateCheckbox(notificationsPanel.get(), UserPref::isEnableNotifications());
  updateDisplayPanel();
  return true;
}

bool SettingDialog::hide(AnimationMode mode) {
  // When the base refuses to hide, nothing is stored and the window keeps its unsaved distance.
  if (!MyDialog::hide(mode)) return false;
  UserPref::setStatusBarShiftDistance(shiftDistance);
  return true;
}

void SettingDialog::updateCheckbox(GameObject* row, bool bVisible) {
  if (!row) return;
  GameObject* box = row->findChild("Checkbox");
  GameObject* icon = box ? box->findChild("Icon") : nullptr;
  if (icon) icon->setActive(bVisible);
}

void SettingDialog::updateShiftDistance() {
  if (engine::Slider* s = shiftPosSlider.get())
    shiftDistance = numeric::roundToInt(s->value() * static_cast<float>(MAX_SHIFT_DISTANCE));
  if (engine::Text* t = lblShiftDisance.get()) t->setText(std::to_string(shiftDistance));
}

void SettingDialog::onShiftSliderValueChanged() {
  updateShiftDistance();
  SoundManager::playWithCheck("counting_sound", 1, 0.1f);
  // Shown at once while dragging; stored only when the window closes.
  if (BaseScene* s = baseScene(*this)) s->updateContainerPos(static_cast<float>(shiftDistance));
}

void SettingDialog::doSwitchShiftStatusBar() {
  // The new state is the opposite of the stored preference, not of the checkbox, which is merely
  // repainted from it.
  const bool notched = !UserPref::isUIDisplayModeNotched();
  UserPref::setUIDisplayModeAsNotched(notched);
  updateCheckbox(notchedModePanel.get(), notched);
  if (BaseScene* s = baseScene(*this)) s->updateContainerPos(-1.0f);
  if (GameObject* p = forceShiftPanel.get()) p->setActive(notched);
  updateDisplayPanel();
}

void SettingDialog::doSwitchNotifications() {
  const bool on = !UserPref::isEnableNotifications();
  UserPref::setEnableNotifications(on);
  updateCheckbox(notificationsPanel.get(), on);
}

// Stacks the active rows downwards from y = 0 and skips inactive ones. Rows 80, 60 and 80 tall
// land at 0, -80 and -140; with the middle one hidden, the third moves up to -80.
void SettingDialog::updateDisplayPanel() {
  GameObject* panel = displayPanel.get();
  if (!panel) return;
  float y = 0.0f;
  int shown = 0;
  for (GameObject* child : panel->children()) {
    if (!child->activeSelf()) continue;
    float h = 0.0f;
    if (auto* r = child->getComponent<engine::RectTransform>()) {
      r->anchoredPosition.y = y;
      h = r->size().y;
    } else {
      // A child without a rect has no height to read, so h stays 0 and the next row starts at the
      // same y.
      const engine::Vec3 p = child->localPosition();
      child->setLocalPosition({p.x, y, p.z});
    }
    y -= h;
    // Only the row's own stripe: its labels keep their colour.
    if (auto* img = child->getComponent<engine::Image>()) img->color.a = shown % 2 == 0 ? 0.1f : 0.2f;
    // Counts shown rows only, so the stripes keep alternating when a row in between is hidden.
    ++shown;
  }
}
