#pragma once
// The register window of the title: e-mail, password and the password again, each with a mark
// that says whether it is valid.
#include <array>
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
  // The focused field's editing ended.
  void onEndEdit();
  // `inputer`'s editing ended: it is tested when the player typed in it since the window opened,
  // so moving on to a field not yet filled in shows no error for it.
  void onEndEdit(engine::InputField* inputer);
  // A field's text changed: typed in while it has the focus.
  void onInputerChanged(engine::InputField* inputer);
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
  // 0 e-mail, 1 password, 2 confirmation; -1 for another field.
  int fieldIndex(const engine::InputField* inputer) const;
  engine::Ref<engine::InputField> focusedInputer;
  std::array<bool, 3> typedIn{};
};
