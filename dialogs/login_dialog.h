#pragma once
// The login window of the title: the e-mail and password form, and for a stored account the
// account view with logout and the e-mail verification. Only the player token made from the id and
// the password is stored; the password itself never leaves this window.
#include <string>

#include "core/json_node.h"
#include "engine/ref.h"
#include "framework/my_dialog.h"

class MyButton;
namespace engine {
class InputField;
}

class LoginDialog : public MyDialog {
 public:
  static constexpr bool ENABLE_3RD_PARTY_LOGIN = false;
  // Seconds between the answer of a forced login and its record-time question.
  static constexpr float FORCED_CONFIRM_DELAY = 0.35f;

  engine::Ref<engine::GameObject> generalLoginPanel;
  engine::Ref<engine::InputField> emailInputer;
  engine::Ref<engine::InputField> pwdInputer;
  engine::Ref<engine::GameObject> btnSubmit;
  engine::Ref<engine::GameObject> btnRegister;
  engine::Ref<engine::GameObject> btnCantLogin;
  engine::Ref<engine::GameObject> btnGuestLogin;
  engine::Ref<engine::GameObject> lblErrorMsg;
  engine::Ref<engine::GameObject> contentForLogined;
  engine::Ref<engine::GameObject> btnLogout;
  engine::Ref<engine::GameObject> btnResendCfmEmail;
  engine::Ref<engine::GameObject> btnCheckVerifyStatus;
  engine::Ref<engine::GameObject> lblStatus;
  engine::Ref<engine::GameObject> advancePanel;
  engine::Ref<MyButton> btnGeneralLogin;

  void onCreated() override;
  void onFrame() override;
  void alert(const std::string& key, std::function<void()> callback = {}) override;
  using MyDialog::hide;
  bool hide(AnimationMode mode) override;
  void updateDisplay() override { updateDisplay(false); }
  void updateDisplay(bool bDisplayNonLogined);
  using MyDialog::show;
  bool show(bool bDisplayNonLogined);
  const engine::CallTableBase* callTable() const override;

  void doGeneralLogin();
  // The window's title: "log in" on the form, "account" on a stored login's view.
  void setTitleKey(const std::string& key);
  void doSubmitLogin() { doSubmitLogin(true, false); }
  void doSubmitLogin(bool bCheckDeviceId, bool bDelayConfirm);
  void confirmedLogin(const std::string& uid, const std::string& token, const JSONNode& data);
  void doRegister();
  void doForgetPassword();
  void didInputForgetEmail(const std::string& text);
  void doGuestLogin() {}
  void doLogout();
  void doResetLogin();
  void doResendVerifyEmail();
  void doCheckVerifyStatus();
  void doGoogleLogin() {}
  void doAppleLogin() {}
  void doFBLogin() {}

  static bool checkEmail(const std::string& uid);
  static bool checkPassword(const std::string& password);
  void switchFocus(bool bReset);
  void updateUserPanel();
  void showErrorMessage(const std::string& key);
  void showConnectionError();
  void hideErrorMessage() {}
  static void info(const std::string& msg);
  // The server's UTC save time ("yyyy-MM-dd HH:mm:ss") in this device's local time; "" without one.
  static std::string localRecordTime(const JSONNode& data);

 private:
  engine::Ref<engine::InputField> focusedInputer;
};
