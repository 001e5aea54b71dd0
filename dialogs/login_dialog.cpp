/*
 * Checks the typed id and password locally, sends them through GameManager, and on success asks
 * the player to confirm before confirmedLogin() stores the id and token. Server answers come
 * later, so their callbacks hold a Ref to the window, fetch the title scene anew and test both for
 * null. Each request puts a loading indicator and a mask on the scene, and its callback calls
 * hideServerWait() before it looks at the window. The same window shows either the login form or
 * the view of a stored account, chosen by updateDisplay().
 */
#include "dialogs/login_dialog.h"

#include <SDL_keycode.h>

#include "core/my_utils.h"
#include "core/string_utils.h"
#include "core/user_pref.h"
#include "engine/callable.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "framework/effects_text.h"
#include "framework/my_button.h"
#include "framework/sound_manager.h"
#include "online/conn_manager.h"
#include "scenes/title/main_scene.h"
#include "world/game_manager.h"
#include "world/temp_data.h"

using engine::GameObject;

namespace {
// Takes null, so a panel that the layout leaves unset is simply passed over.
void setActive(GameObject* o, bool b) {
  if (o) o->setActive(b);
}
// Looked up at each use and not kept, since the scene can be gone by the time a callback runs;
// callers test the result for null.
MainScene* title() {
  return MainScene::Instance.get();
}
}  // namespace

// doSubmitLogin is overloaded, so the cast picks the form without arguments, which checks the
// device id and asks its question without delay.
const engine::CallTableBase* LoginDialog::callTable() const {
  static const engine::CallTable<LoginDialog> table({
      {"doGeneralLogin", &LoginDialog::doGeneralLogin},
      {"doSubmitLogin", static_cast<void (LoginDialog::*)()>(&LoginDialog::doSubmitLogin)},
      {"doRegister", &LoginDialog::doRegister},
      {"doForgetPassword", &LoginDialog::doForgetPassword},
      {"doGuestLogin", &LoginDialog::doGuestLogin},
      {"doLogout", &LoginDialog::doLogout},
      {"doResetLogin", &LoginDialog::doResetLogin},
      {"doResendVerifyEmail", &LoginDialog::doResendVerifyEmail},
      {"doCheckVerifyStatus", &LoginDialog::doCheckVerifyStatus},
      {"doGoogleLogin", &LoginDialog::doGoogleLogin},
      {"doAppleLogin", &LoginDialog::doAppleLogin},
      {"doFBLogin", &LoginDialog::doFBLogin},
      {"doClose", static_cast<void (LoginDialog::*)()>(&MyDialog::doClose)},
  });
  return &table;
}

void LoginDialog::info(const std::string& msg) {
  engine::Log::info(msg);
}

void LoginDialog::onCreated() {
  MyDialog::onCreated();
  info(std::string("bEnable3rdParty: ") + (ENABLE_3RD_PARTY_LOGIN ? "true" : "false"));
  if (MyButton* b = btnGeneralLogin.get()) b->gameObject().setActive(true);
  setActive(advancePanel.get(), false);
}

// Keys count only while the window is active in the hierarchy. Enter is ignored while the scene
// shows an alert, so a key meant for the alert does not also submit the form.
void LoginDialog::onFrame() {
  MyDialog::onFrame();
  if (!gameObject().activeInHierarchy()) return;
  if (engine::Input::getKeyUp(SDLK_TAB)) switchFocus(false);
  if (engine::Input::getKeyUp(SDLK_RETURN) || engine::Input::getKeyUp(SDLK_KP_ENTER)) {
    MainScene* s = title();
    if (!s || !s->isShowingAlert()) doSubmitLogin(true, false);
  }
}

// The scene shows the alert, so it does not depend on this window staying open. Without a title
// scene nothing is shown and the callback never runs.
void LoginDialog::alert(const std::string& key, std::function<void()> callback) {
  if (MainScene* s = title()) s->alert(key, std::move(callback));
}

bool LoginDialog::show(bool bDisplayNonLogined) {
  if (!MyDialog::show()) return false;
  updateDisplay(bDisplayNonLogined);
  return true;
}

// The selection is dropped first, so that no input field of the closing window keeps the keyboard.
bool LoginDialog::hide(AnimationMode mode) {
  engine::EventSystem::setSelectedGameObject(nullptr);
  return MyDialog::hide(mode);
}

// Steps by focusedInputer, not by the event system's selection: from the e-mail field to the
// password, from anything else to the e-mail. With bReset it goes to the e-mail whatever had the
// focus.
void LoginDialog::switchFocus(bool bReset) {
  engine::InputField* email = emailInputer.get();
  engine::InputField* pwd = pwdInputer.get();
  engine::InputField* next = (!bReset && focusedInputer.get() == email) ? pwd : email;
  focusedInputer = next;
  if (next) {
    engine::EventSystem::setSelectedGameObject(&next->gameObject());
    next->activateInputField();
  }
}

// The form appears when it is asked for or when no user id is stored; otherwise the account view
// does. The form's fields are emptied each time, so text typed earlier does not survive a refresh.
void LoginDialog::updateDisplay(bool bDisplayNonLogined) {
  if (bDisplayNonLogined || UserPref::getUserId().empty()) {
    setTitleKey("S_LOGIN");
    setActive(content.get(), true);
    setActive(displayPanel.get(), true);
    setActive(contentForLogined.get(), false);
    setActive(generalLoginPanel.get(), false);
    if (engine::InputField* e = emailInputer.get()) e->setText("");
    if (engine::InputField* p = pwdInputer.get()) p->setText("");
    setActive(lblErrorMsg.get(), false);
    setActive(btnRegister.get(), true);
    // The remembered field and the selection are both cleared before the e-mail field is
    // activated, so the focus starts afresh.
    focusedInputer.reset();
    engine::EventSystem::setSelectedGameObject(nullptr);
    switchFocus(true);
    return;
  }
  setTitleKey("S_ACCOUNT");
  setActive(content.get(), false);
  setActive(contentForLogined.get(), true);
  // Which account this is: its masked id, as on the title's panel.
  if (GameObject* st = lblStatus.get()) {
    if (auto* t = st->getComponent<engine::Text>())
      t->setText(StringUtils::maskString(UserPref::getUserId(), 3));
  }
  // Resending the mail and checking the status are offered only while the account is unverified.
  const bool verified = UserPref::isVerifiedAccount();
  setActive(btnResendCfmEmail.get(), !verified);
  setActive(btnCheckVerifyStatus.get(), !verified);
}

// The key also goes to the AutoTranslateText component, if there is one, so that a later
// translation uses this title and not the previous key. The text itself is set at once.
void LoginDialog::setTitleKey(const std::string& key) {
  engine::Text* t = lblTitle.get();
  if (!t) return;
  // The title follows the language too.
  if (auto* tr = t->gameObject().getComponent<AutoTranslateText>()) tr->stringKey = key;
  t->setText(MyUtils::getString(key));
}

// Swaps the panel of choices for the e-mail and password fields; updateDisplay() makes the
// opposite swap.
void LoginDialog::doGeneralLogin() {
  setActive(displayPanel.get(), false);
  setActive(generalLoginPanel.get(), true);
  switchFocus(true);
}

// An id known as a tester's passes without having the form of an address; an empty one always
// fails.
bool LoginDialog::checkEmail(const std::string& uid) {
  return !uid.empty() && (StringUtils::isValidEmail(uid) || GameManager::isTesterUID(uid));
}

bool LoginDialog::checkPassword(const std::string& password) {
  return StringUtils::checkStringLength(password, 4, 20);
}

void LoginDialog::showErrorMessage(const std::string& key) {
  refuse(key, BIG_ERROR_SOUND);
}

void LoginDialog::showConnectionError() {
  showErrorMessage("S_SYS_CONNECTION_ERROR");
}

void LoginDialog::updateUserPanel() {
  if (MainScene* s = title()) s->updateUserPanel();
}

// A record without a time gives an empty string, which doSubmitLogin() then passes into its
// question as it is.
std::string LoginDialog::localRecordTime(const JSONNode& data) {
  if (!data.has("record_time")) return "";
  const DateTime utc = MyUtils::parseTimestamp(data["record_time"].asString());
  return MyUtils::getTimestampLocal(utc);
}

// The first try runs with (true, false). If the server answers 302 and the player agrees, it runs
// again with (false, true): no device check, and the question comes after FORCED_CONFIRM_DELAY.
// clearLoginData() comes before the checks, so it has taken effect even when the form is refused.
void LoginDialog::doSubmitLogin(bool bCheckDeviceId, bool bDelayConfirm) {
  GameManager::clearLoginData(false);
  // One form of the id for the token and the server: an address typed with capitals or blanks
  // reaches the same account.
  const std::string uid = GameManager::normalizeUserId(emailInputer ? emailInputer->text() : "");
  const std::string password = pwdInputer ? pwdInputer->text() : "";
  if (!checkEmail(uid)) {
    showErrorMessage("S_SYS_EMAIL_FORMAT_INVALID");
    MyUtils::logWarning("email format is invalid.");
    return;
  }
  if (!checkPassword(password)) {
    showErrorMessage("S_SYS_PASSWORD_FORMAT_INVALID");
    MyUtils::logWarning("password format is invalid.");
    return;
  }
  MainScene* s = title();
  if (s) {
    s->showLoadingIndicator(2.0f, true);
    s->showAlertMask();
  }
  engine::Ref<LoginDialog> self(this);
  GameManager::loginWithPassword(
      uid, password, bCheckDeviceId, true,
      [self, uid, bDelayConfirm](bool result, int respCode, const JSONNode& data, const std::string& token) {
        LoginDialog* d = self.get();
        MainScene* sc = title();
        // Comes before the test of the window: if the window has gone, returning first would leave
        // the scene masked.
        if (sc) sc->hideServerWait();
        if (!d) return;
        if (result) {
          const std::string when = localRecordTime(data);
          // Captures copies, because it may run from the timer after the callback's reference
          // parameters have ended. Nothing is stored here; only the player's yes leads to
          // confirmedLogin().
          auto ask = [self, uid, token, data, when] {
            LoginDialog* d2 = self.get();
            MainScene* s2 = title();
            if (!d2 || !s2) return;
            s2->confirm(
                MyUtils::getString("System/S_SYS_CONFIRM_LOGIN", when),
                [self, uid, token, data] {
                  if (LoginDialog* d3 = self.get()) d3->confirmedLogin(uid, token, data);
                },
                [] {
                  // The login was cleared at the submit: the panel and the player learn it.
                  if (MainScene* s3 = title()) {
                    s3->updateUserPanel();
                    s3->alert("System/S_SYS_LOGIN_CANCELLED");
                  }
                });
          };
          // The scene's timer: the record-time question must come even if this window has gone.
          if (!bDelayConfirm)
            ask();
          else if (sc)
            sc->delayProcess(FORCED_CONFIRM_DELAY, ask);
          return;
        }
        switch (respCode) {
          case 70:
            d->showErrorMessage("S_SYS_VERIFY_ACCESS_TOKEN_FAILED");
            break;
          case 300:
            d->showErrorMessage("S_SYS_EMAIL_NOT_EXIST");
            break;
          // A question and not an error. The repeated submit reads both input fields again, so
          // they must keep their text until the player answers.
          case 302:
            if (MainScene* s2 = title())
              s2->confirm("System/S_SYS_FORCE_LOGIN", [self] {
                if (LoginDialog* d2 = self.get()) d2->doSubmitLogin(false, true);
              });
            break;
          case -1:
            d->showConnectionError();
            break;
          default:
            d->showErrorMessage(MyUtils::getString("System/S_SYS_LOGIN_FAILED", respCode));
        }
      });
}

// Runs only after the player's yes. The id and token are written before the panel refresh and the
// close, so whatever reads UserPref from then on sees the new account.
void LoginDialog::confirmedLogin(const std::string& uid, const std::string& token, const JSONNode& data) {
  UserPref::setUserId(uid);
  UserPref::setToken(token);
  // Without a nickname in the answer the stored one is left as it is.
  if (data.has("nickname")) UserPref::setNickname(data["nickname"].asString());
  // This login's verified state before the record's adoption refreshes the panel.
  const bool verified = data["verified"].asInt(0) == 1;
  UserPref::setVerifiedAccount(verified);
  GameManager::parsePlayerRecord(data, false);
  TempData::Instance()->bCheckDeviceIdFailed = false;
  updateUserPanel();
  doClose();
  MainScene* s = title();
  if (!s) return;
  // The timer belongs to the scene and the lambda captures just the flag, so the message comes
  // although this window has already been closed.
  s->delayProcess(0.3f, [verified] {
    MainScene* s2 = title();
    if (!s2) return;
    // For a verified account didLogin() waits until the alert is dismissed. For an unverified one
    // it runs at once, and dismissing the alert opens the login window again.
    if (verified) {
      s2->alert("S_SYS_LOGIN_SUCCESS", [] {
        if (MainScene* s3 = title()) s3->didLogin(false);
      });
      SoundManager::playBeep(1);
    } else {
      s2->didLogin(false);
      s2->alert("S_SYS_EMAIL_NOT_VERIFIED", [] {
        if (MainScene* s3 = title()) s3->showLoginDialog(false);
      });
    }
  });
}

// A device that already has a registered account is refused and this window stays open. Otherwise
// it closes before the register window opens.
void LoginDialog::doRegister() {
  if (UserPref::isRegisteredAccount()) {
    refuse("S_SYS_HAS_REGISTERED_IN_THIS_DEVICE");
    return;
  }
  doClose();
  if (MainScene* s = title()) s->showRegisterDialog();
}

// This window closes while the prompt waits, so didInputForgetEmail() works on a closed window: it
// takes the address from the prompt's text, not from emailInputer.
void LoginDialog::doForgetPassword() {
  MainScene* s = title();
  if (!s) return;
  engine::Ref<LoginDialog> self(this);
  s->prompt("System/S_SYS_INPUT_EMAIL", "", 256, [self](MyPromptDialog*, const std::string& text) {
    if (LoginDialog* d = self.get()) d->didInputForgetEmail(text);
  });
  doClose();
}

// The address gets the same normalizing and check as at login, so both name the same account.
// RESP_CODE_NO_DATA is told apart as an unknown address; any other failure gets the general
// message.
void LoginDialog::didInputForgetEmail(const std::string& text) {
  const std::string uid = GameManager::normalizeUserId(text);
  if (!checkEmail(uid)) {
    showErrorMessage("S_SYS_EMAIL_FORMAT_INVALID");
    return;
  }
  MainScene* s = title();
  if (!s) return;
  s->showLoadingIndicator(2.0f, true);
  s->showAlertMask();
  engine::Ref<LoginDialog> self(this);
  ConnManager::Instance()->sendForgetLoginEmail(uid, [self](bool result, int respCode, const JSONNode&) {
    if (MainScene* sc = title()) sc->hideServerWait();
    LoginDialog* d = self.get();
    if (!d) return;
    if (result)
      d->alert("S_SYS_HAS_SENT_RESET_PWD_EMAIL");
    else if (respCode == ConnManager::RESP_CODE_NO_DATA)
      d->showErrorMessage("S_SYS_EMAIL_NOT_EXIST");
    else
      d->showErrorMessage("S_SYS_SEND_EMAIL_FAILED");
  });
}

void LoginDialog::doResendVerifyEmail() {
  MainScene* s = title();
  if (!s) return;
  engine::Ref<LoginDialog> self(this);
  s->confirm("S_SYS_RESEND_VERIFY_EMAIL", [self] {
    LoginDialog* d = self.get();
    MainScene* sc = title();
    if (!d || !sc) return;
    // Read when the player agrees, not when the question is put, so the request carries the login
    // stored at that moment.
    const std::string uid = UserPref::getUserId();
    const std::string token = UserPref::getToken();
    // Stricter than checkEmail(): a tester id that is not an address is refused, as a mail needs a
    // real one.
    if (!StringUtils::isValidEmail(uid) || token.empty()) {
      d->showErrorMessage("S_SYS_EMAIL_FORMAT_INVALID");
      return;
    }
    sc->showLoadingIndicator(2.0f, true);
    sc->showAlertMask();
    ConnManager::Instance()->sendVerifyEmail(uid, token, [self](bool result, int, const JSONNode&) {
      if (MainScene* s2 = title()) s2->hideServerWait();
      LoginDialog* d2 = self.get();
      if (!d2) return;
      if (result)
        d2->alert("S_SYS_HAS_SENT_VERIFY_EMAIL");
      else
        d2->showErrorMessage("S_SYS_SEND_EMAIL_FAILED");
    });
  });
  doClose();
}

// Needs a stored id and token. The window closes only when the account proves verified; after a
// failure or a negative answer it stays open for another try.
void LoginDialog::doCheckVerifyStatus() {
  const std::string uid = UserPref::getUserId();
  const std::string token = UserPref::getToken();
  if (uid.empty() || token.empty()) {
    showErrorMessage("S_SYS_EMAIL_FORMAT_INVALID");
    return;
  }
  MainScene* s = title();
  if (!s) return;
  s->showLoadingIndicator(2.0f, true);
  s->showAlertMask();
  s->showCheckingMaskBlock();
  engine::Ref<LoginDialog> self(this);
  ConnManager::Instance()->checkVerifyStatus(uid, token, [self](bool result, int, const JSONNode& data) {
    MainScene* sc = title();
    if (sc) sc->hideServerWait();
    LoginDialog* d = self.get();
    if (!d) return;
    if (!result) {
      d->showErrorMessage("S_SYS_NO_DATA");
      return;
    }
    // The answer's data is itself the flag, not an object with a field; false is the fallback.
    const bool verified = data.asBool(false);
    // Written for both results, so a stored "verified" is also taken back when the server says no.
    UserPref::setVerifiedAccount(verified);
    if (!verified) {
      d->showErrorMessage("S_SYS_EMAIL_NOT_VERIFIED");
      return;
    }
    // The scene holds this alert, so didLogin() still runs on its dismissal although the window
    // closes just below.
    d->alert("S_SYS_EMAIL_IS_VERIFIED", [] {
      if (MainScene* s2 = title()) s2->didLogin(false);
    });
    SoundManager::playGet(2);
    d->doClose();
  });
}

// Works in three steps: the login is cleared on the yes, the message follows 0.3 seconds later,
// and the game data is reset when that message is dismissed. The window stays open and is
// refreshed at the end.
void LoginDialog::doLogout() {
  MainScene* s = title();
  if (!s) return;
  engine::Ref<LoginDialog> self(this);
  s->confirm("S_SYS_LOGOUT", [self] {
    GameManager::clearLoginData(true);
    if (MainScene* sc = title()) {
      sc->delayProcess(0.3f, [self] {
        MainScene* s2 = title();
        if (!s2) return;
        s2->alert("S_SYS_LOGOUT_SUCCESS", [self] {
          // The reset must come before the save, so that the emptied state is what gets written.
          // The display is refreshed last, from the state after both.
          GameManager::resetData(false);
          GameManager::saveLocalData();
          if (LoginDialog* d = self.get()) d->updateDisplay();
          if (MainScene* s3 = title()) s3->updateUserPanel();
        });
      });
    }
  });
}

// Unlike doLogout(), this clears the login without calling resetData() or saveLocalData(), shows
// no closing message, and closes the window instead of refreshing it.
void LoginDialog::doResetLogin() {
  MainScene* s = title();
  if (!s) return;
  engine::Ref<LoginDialog> self(this);
  s->confirm("S_SYS_CONFIRM_LOGOUT", [self] {
    GameManager::clearLoginData(true);
    if (MainScene* sc = title()) {
      sc->hideFingerIndicatorUI();
      sc->updateUserPanel();
    }
    SoundManager::playReset(1);
    if (LoginDialog* d = self.get()) d->doClose();
  });
}
