#pragma once
// The register window of the title: e-mail, password and the password again, each with a mark
// that says whether it is valid.
#include <string>

#include "engine/ref.h"
#include "framework/my_dialog.h"

namespace engine {
class InputField;
}

class RegisterDialog : public MyDialog {
 public:
  engine::Ref<engine::GameObject> pwdField;
  engine::Ref<engine::GameObject> cfmField;
  engine::Ref<engine::GameObject> emailField;
  engine::Ref<engine::InputField> emailInputer;
  engine::Ref<engine::InputField> pwdInputer;
  engine::Ref<engine::InputField> cfmInputer;
  engine::Ref<engine::GameObject> btnSubmit;
  engine::Ref<engine::GameObject> btnChangeLogin;

  void onCreated() override;
  void onFrame() override;
  void alert(const std::string& key, std::function<void()> callback = {}) override;
  using MyDialog::show;
  bool show() override;
  using MyDialog::hide;
  bool hide(AnimationMode mode) override;
  const engine::CallTableBase* callTable() const override;

  void doRegister();
  void doChangeLoginUser();
  void onEndEdit();
  bool checkEmail();
  bool checkPassword();
  bool checkCfmPassword();
  void onDeselectInputer(engine::InputField* inputer);
  static void changeInputerIcon(engine::InputField* inputer, bool bValid);
  static void hideInputerIcon(engine::InputField* inputer);
  void switchFocus();
  void showErrorMessage(const std::string& key);
  void showConnectionError();
  void hideErrorMessage() {}

 private:
  engine::Ref<engine::InputField> focusedInputer;
};
