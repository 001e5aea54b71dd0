#pragma once
// The confirmation: okay and cancel, an optional middle button and an optional custom button.
#include <memory>
#include <string>

#include "framework/alert_dialog.h"

namespace engine {
struct Sprite;
}

class MyConfirmDialog : public MyAlertDialog {
 public:
  using OnOkayDelegate = std::function<void()>;
  using OnCancelDelegate = std::function<void()>;
  using OnMiddleDelegate = std::function<void()>;
  using OnCustDelegate = std::function<void()>;

  engine::Ref<engine::GameObject> btnCancel;
  engine::Ref<engine::GameObject> btnMiddle;
  engine::Ref<engine::GameObject> btnCust;
  OnCancelDelegate onCancelCB;
  OnOkayDelegate onOkayCB;
  OnMiddleDelegate onMiddleCB;
  OnCustDelegate onCustCB;

  void detectKeyCode() override {}
  using MyAlertDialog::doClose;
  using MyAlertDialog::show;
  // The back key: a cancel.
  void doClose() override { doCancel(); }
  void doOkay() override;
  virtual void doCancel();
  void setButtonColor(const engine::Color& color) override;
  void resetButtonColor() override;

  // A null label takes the default ("S_YES", "S_NO"); an empty one stays empty.
  bool show(const std::string& msg, engine::TextAnchor alignment, const std::string* buttonOkayText,
            const std::string* buttonCancelText, engine::GameObject* aCustPanel, bool bAddDescShadow);
  void setMiddleButtonFunc(const std::string& text, OnMiddleDelegate callback);
  void setMiddleButtonColor(const engine::Color& color);
  void doMiddleFunc();
  void setCustButtonFunc(const engine::Color& bgColor, const std::string& text,
                         std::shared_ptr<engine::Sprite> icon, const std::string& numberStr,
                         OnCustDelegate callback);
  void doCustFunc();

  const engine::CallTableBase* callTable() const override;

 protected:
  // A press counts only when it starts the hide; a refused or repeated press does nothing.
  bool acceptPress();

 private:
  // No and Yes over the row the layout gives them, or narrowed with the middle button between.
  void arrangeButtons(bool bMiddle);
  float pairX_ = 0.0f, pairW_ = 0.0f;
};
