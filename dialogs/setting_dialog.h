#pragma once
// The settings window of the title: the layout for screens with a notch and its extra shift, and
// the notifications switch. The shift is stored when the window closes; the switches at each press.
#include "engine/ref.h"
#include "framework/my_dialog.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

class SettingDialog : public MyDialog {
 public:
  static constexpr int MAX_SHIFT_DISTANCE = 100;

  engine::Ref<engine::GameObject> notchedModePanel;
  engine::Ref<engine::GameObject> forceShiftPanel;
  engine::Ref<engine::GameObject> notificationsPanel;
  engine::Ref<engine::Slider> shiftPosSlider;
  engine::Ref<engine::Text> lblShiftDisance;

  using MyDialog::show;
  bool show() override;
  using MyDialog::hide;
  bool hide(AnimationMode mode) override;
  const engine::CallTableBase* callTable() const override;

  static void updateCheckbox(engine::GameObject* row, bool bVisible);
  void updateShiftDistance();
  void updateDisplayPanel();
  void doSwitchShiftStatusBar();
  void doSwitchNotifications();
  void onShiftSliderValueChanged();
  int getShiftDistance() const { return shiftDistance; }

 private:
  int shiftDistance = 0;
};
