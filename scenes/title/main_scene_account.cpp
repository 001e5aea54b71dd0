// The title's conversations with the game server: service information, clock and version checks,
// news, the automatic login, registration, nickname, account deletion and redeem codes.
#include <cctype>
#include <memory>
#include <string_view>

#include "core/const.h"
#include "core/const_colors.h"
#include "core/language.h"
#include "core/my_utils.h"
#include "core/string_utils.h"
#include "core/user_pref.h"
#include "core/utils_collections.h"
#include "engine/ui/graphic.h"
#include "framework/alert_dialog.h"
#include "framework/my_button.h"
#include "framework/my_dialog.h"
#include "framework/sound_manager.h"
#include "framework/utils_create.h"
#include "online/conn_manager.h"
#include "online/online_ui.h"
#include "online/server_info.h"
#include "scenes/title/main_scene.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/payouts.h"
#include "world/temp_data.h"

using engine::GameObject;

namespace {
// Narrows a view from both ends and copies once at the end, so "  Ann  " becomes "Ann" and a text
// of nothing but blanks becomes empty. The cast to unsigned char is required: isspace is undefined
// for negative values, which the bytes of non-ASCII nicknames are where char is signed.
std::string trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  // The view points into the caller's text, so the result has to be a string of its own.
  return std::string(s);
}
std::string lowerTrimmed(const std::string& s) {
  return collections_detail::lowerTrimmed(s);
}
}  // namespace

// --- Service information, clock, version and news ---

void MainScene::processGetServerInfo(bool bForce) {
  // First step of the title's server road. What follows the service information is chosen here,
  // before the request goes out: a registered player goes on to the login, a guest to the question
  // whether to register.
  log(std::string("##### server info is connected? ") +
      (ServerInfo::Instance()->isConnected() ? "true" : "false"));
  // Once connected, a repeated call does nothing unless it is forced; doReconnect passes true to
  // get past this.
  if (ServerInfo::Instance()->isConnected() && !bForce) return;
  engine::Ref<MainScene> self(this);
  ValueCallback cont;
  if (GameManager::isRegisteredPlayer()) {
    cont = [self](int respCode) {
      MainScene* s = self.get();
      if (!s) return;
      s->log("respCode: " + std::to_string(respCode));
      // Code 0 alone leads on to the login. Other codes end here, as _processGetServerInfo has
      // already shown its error for a failed answer.
      if (respCode == 0) s->processLoginFlow();
    };
  } else {
    cont = [self](int respCode) {
      MainScene* s = self.get();
      if (!s) return;
      s->log("respCode: " + std::to_string(respCode));
      if (respCode != 0) return;
      // A guest has no login answer to wait for, so the finishing steps that didLogin runs for an
      // account are run here directly.
      s->didSendRequestFinish();
      // Marks the guest's session as settled too: processLoginFlow returns at once while this flag
      // is set.
      TempData::Instance()->bDidLoginAccount = true;
      s->askRegister();
    };
  }
  _processGetServerInfo(std::move(cont));
}

// Asks the server for its information, then checks clock and version in that order before handing
// the code to the callback. The callback is not called when the clock is refused, and a newer
// version passes it on to the upgrade question, which may hold it back for good.
void MainScene::_processGetServerInfo(ValueCallback callback) {
  // Without a network the callback runs at once, inside this call, with its own code. No mask has
  // been raised yet and the news is not requested.
  if (!MyUtils::isNetworkAvailable()) {
    if (callback) callback(ConnManager::RESP_CODE_NETWORK_NOT_AVAILABLE);
    return;
  }
  showLoadingIndicator(2.0f, true);
  showAlertMask();
  showConnectingMaskBlock();
  // The answer arrives later, when the scene may be gone. The lambdas therefore hold a Ref and
  // test it before touching the scene, a pattern the other server flows here repeat.
  engine::Ref<MainScene> self(this);
  ConnManager::Instance()->loadServiceInfo(
      GameManager::getPlatform(), [self, callback](bool result, int respCode, const JSONNode& data) {
        MainScene* s = self.get();
        if (!s) return;
        // The waiting display goes before anything else is shown. hideServerWait takes away the
        // indicator and the alert mask; the connecting text block was raised separately and needs
        // its own call.
        s->hideServerWait();
        s->hideAnimatingTextMaskBlock();
        if (result) {
          ServerInfo* info = ServerInfo::Instance();
          info->parseJSONFromServer(data);
          s->log("did get server info: " + info->ToString());
          if (GameData* gd = GameData::Instance.get()) {
            // Records how far the device's clock is from the server's time. The error test in the
            // next line relies on it, so the order matters.
            gd->systemTimeAdjustment = MyUtils::getElapsedSeconds(info->systemTime);
            if (gd->isSystemTimeError()) {
              // A wrong clock stops the road: part of the game data is reset, the player is told,
              // and neither the version check nor the callback follows, so no login starts.
              gd->resetPartialDataByErrorSystemTime();
              MyDialog::refuseOn(s, "S_SYS_SYSTEM_TIME_ERROR", MyDialog::BIG_ERROR_SOUND);
              return;
            }
          }
          // A server that names no version skips this check. Otherwise the upgrade flow takes over
          // the callback, and the return keeps it from being called twice.
          if (info->version && GameManager::isHigherVersion(info->version, MyUtils::getCurrVersion())) {
            s->_processUpgradeVersionFlow(callback);
            return;
          }
        } else {
          // An unknown code is treated as a lost connection and switches the title to offline
          // play. Other failures give the error sound, and the callback still receives their code.
          if (respCode == ConnManager::RESP_CODE_UNKNOWN) s->showConnectionError();
          SoundManager::playErrorBig();
        }
        if (callback) callback(respCode);
      });
  // The news runs on its own timer, half a second after the request, and does not wait for the
  // service information's answer.
  delayProcess(0.5f, [self] {
    if (MainScene* s = self.get()) s->_processLoadNews();
  });
}

void MainScene::_processUpgradeVersionFlow(ValueCallback orgCallback) {
  const std::string version = ServerInfo::Instance()->version.value_or("");
  // A forced upgrade drops the callback: the alert leads to the store page and neither login nor
  // registration question follows.
  if (ServerInfo::Instance()->bForceUpdate) {
    alert(MyUtils::getString("System/S_SYS_UPGRADE_APP_VERSION_FORCE", version),
          [] { GameManager::openAppURL(); });
    return;
  }
  engine::Ref<MainScene> self(this);
  // The road goes on once the question has gone: its next question uses the same dialog.
  confirm(
      MyUtils::getString("System/S_SYS_UPGRADE_APP_VERSION", version), [] { GameManager::openAppURL(); },
      [self, orgCallback] {
        if (MainScene* s = self.get())
          s->delayProcess(0.3f, [orgCallback] {
            // Declining counts as success: 0 is the code on which both callbacks of
            // processGetServerInfo go on.
            if (orgCallback) orgCallback(0);
          });
      });
}

// Shows a raw text through the ordinary alert dialog, waiting its turn if that dialog is already
// open.
void MainScene::alertServerText(const std::string& text, bool bAddDescShadow, float delayLeave) {
  // The server's own words: shown as written, never looked up as a key.
  if (MyAlertDialog* a = getAlertDlg(); a && a->gameObject().activeInHierarchy()) {
    engine::Ref<MainScene> self(this);
    // Tries again every half second until the open alert has gone, so a message being read is not
    // overwritten. The text is captured by value because the caller's string will not outlive the
    // wait.
    delayProcess(0.5f, [self, text, bAddDescShadow, delayLeave] {
      if (MainScene* s = self.get()) s->alertServerText(text, bAddDescShadow, delayLeave);
    });
    return;
  }
  // The alert is opened with a single blank in place of a key, then the real text is put in. The
  // dialog has to be opened first, since updateMessage replaces what alert has set.
  alert(" ", {}, nullptr, bAddDescShadow, delayLeave);
  if (MyAlertDialog* a = getAlertDlg()) a->updateMessage(text);
}

// Returns whether a request was sent, not whether there was news.
bool MainScene::_processLoadNews() {
  TempData* td = TempData::Instance();
  if (td->bDidLoadNews) return false;
  // Set before the answer is known, so a reconnect during the wait sends no second request. A
  // failed request is not repeated either while the flag stands.
  td->bDidLoadNews = true;
  engine::Ref<MainScene> self(this);
  ConnManager::Instance()->loadNews("android", [self](bool result, int respCode, const JSONNode& data) {
    if (MainScene* s = self.get()) s->applyNewsAnswer(result, respCode, data);
  });
  return true;
}

void MainScene::applyNewsAnswer(bool result, int respCode, const JSONNode& data) {
  if (!result) {
    // Having no news is an ordinary answer and is not logged as a failure.
    if (respCode != ConnManager::RESP_CODE_NO_DATA)
      logWarning("load news failed! respCode: " + std::to_string(respCode));
    return;
  }
  if (!data.isObject()) return;
  // The key identifies the news in the saved game; without it the news could not be marked as
  // read, so it is not shown.
  if (!data.has("pkey")) {
    logWarning("there is no pkey!");
    return;
  }
  const int pkey = data["pkey"].asInt(0);
  GameData* gd = GameData::Instance.get();
  if (gd && gd->isNewsRead(pkey)) {
    log("already read the news. pkey: " + std::to_string(pkey));
    return;
  }
  // Marked before the text is chosen, so news that carries no usable message also counts as read.
  // Without game data nothing is marked and the news is still shown.
  if (gd) gd->setNewsRead(pkey);
  // A Chinese player whose answer has an empty message_zh but "Hello" in message gets "Hello",
  // with that branch's shadow and delay settings.
  const std::string zh = data["message_zh"].asString();
  const std::string msg = data["message"].asString();
  if (GameManager::isChinese() && !zh.empty())
    alertServerText(zh, true, 2.0f);
  else if (!msg.empty())
    alertServerText(msg, false, -1.0f);
  else
    logWarning("there is no message key!");
}

// --- Login of a registered player, the register question, offline play ---

void MainScene::processLoginFlow() {
  // Logs the stored account in with its saved id and token. Both a finished login and a settled
  // guest set this flag, so the request is not repeated in the same session.
  if (TempData::Instance()->bDidLoginAccount) return;
  if (!MyUtils::isNetworkAvailable()) {
    logWarning("network is not available.");
    return;
  }
  showLoadingIndicator(2.0f, true);
  showAlertMask();
  showLoginingMaskBlock();
  engine::Ref<MainScene> self(this);
  ConnManager::Instance()->loginUser(UserPref::getUserId(), UserPref::getToken(), GameManager::getPlatform(),
                                     true, true, [self](bool result, int respCode, const JSONNode& data) {
                                       MainScene* s = self.get();
                                       if (!s) return;
                                       s->hideServerWait();
                                       s->hideAnimatingTextMaskBlock();
                                       if (result) {
                                         TempData::Instance()->bDidLoginAccount = true;
                                         // An answer without a nickname leaves the stored one as
                                         // it is.
                                         if (data.has("nickname"))
                                           UserPref::setNickname(data["nickname"].asString());
                                         // This login's verified state first, so the panel that didLogin
                                         // draws shows it.
                                         const bool verified = data["verified"].asInt(0) == 1;
                                         // A missing field or a value other than 1 counts as not
                                         // verified. Such an account is still logged in; it just
                                         // gets the reminder below.
                                         UserPref::setVerifiedAccount(verified);
                                         GameManager::parsePlayerRecord(data, false);
                                         if (!verified) {
                                           s->growl("S_SYS_EMAIL_NOT_VERIFIED");
                                           SoundManager::playBeep(2);
                                         }
                                         if (MyButton* b = s->btnReconnect.get())
                                           b->gameObject().setActive(false);
                                         return;
                                       }
                                       // A lost connection says nothing about the account, so this
                                       // branch returns before the stored id and token are
                                       // cleared. The reconnect button can then log in with them
                                       // again.
                                       if (respCode == ConnManager::RESP_CODE_UNKNOWN) {
                                         s->showConnectionError();
                                         SoundManager::playErrorBig();
                                         return;
                                       }
                                       // A refused token means the password was changed since:
                                       // said in words, with the login window offered.
                                       const bool bPasswordChanged =
                                           respCode == wm::protocol::RESP_CODE_VERIFY_ACCESS_TOKEN_FAILED;
                                       // Two codes have a text of their own; other codes, apart
                                       // from the refused token, are shown with their number so
                                       // that the player can report it.
                                       if (respCode == 302)
                                         s->alert("System/S_SYS_ANOTHER_DEVICE_LOGINED");
                                       else if (respCode == 300)
                                         s->alert("System/S_SYS_NO_PLAYER_DATA");
                                       else if (!bPasswordChanged)
                                         s->alert(MyUtils::getString("System/S_SYS_LOGIN_FAILED", respCode));
                                       // The server has answered and refused, so the stored login
                                       // is dropped. This comes before updateUserPanel, which is
                                       // then drawn for a player without an account, and before
                                       // loginRefused, so a new login does not meet the old
                                       // values.
                                       UserPref::setUserId("");
                                       UserPref::setToken("");
                                       UserPref::setVerifiedAccount(false);
                                       s->updateUserPanel();
                                       if (bPasswordChanged) OnlineUi::get().loginRefused();
                                       if (MyButton* b = s->btnReconnect.get())
                                         b->gameObject().setActive(false);
                                       SoundManager::playErrorBig();
                                     });
}

void MainScene::askRegister() {
  if (UserPref::isAskedRegister()) return;
  engine::Ref<MainScene> self(this);
  confirm("S_POPMSG_ASK_REGISTER", [self] {
    if (MainScene* s = self.get()) s->showLoginDialog(false);
  });
  // Set as soon as the question is shown, whatever the answer, so a player who declines is not
  // asked at each start.
  UserPref::setAskedRegister(true);
}

// Common end of a successful connection, for guests and accounts alike: leaves offline mode, then
// puts the questions that wait for a working connection.
void MainScene::didSendRequestFinish() {
  TempData::Instance()->bOfflineMode = false;
  // Set by doReconnect. The enter button's text had been changed to the offline one and is put
  // back here; an ordinary first connection needs neither that nor the beep.
  if (bReconnecting) {
    bReconnecting = false;
    setEnterText("S_ENTER_SHOP");
    SoundManager::playBeep(1);
  }
  GameData* gd = GameData::Instance.get();
  // Asked while the tip count is still zero, and the count is raised below without waiting for the
  // answer.
  if (gd && MyUtils::isNotched() && gd->getTipCount("ask_change_UI_for_notched") == 0) {
    engine::Ref<MainScene> self(this);
    confirm("S_SYS_CHANGE_UI_FOR_NOTCHED", [self] {
      if (MainScene* s = self.get()) s->showSettingDialog();
    });
    gd->increaseTipCount("ask_change_UI_for_notched", 99);
  }
  // The comparison is strict, so 432000 is the first played time that qualifies. The flag set
  // below keeps the branch from running again for this game.
  if (gd && !gd->bHasReview && gd->getPlayedTime() > 431999) {
    _processAskForReviewInGooglePlay();
    gd->bHasReview = true;
  }
}

void MainScene::_processAskForReviewInGooglePlay() {
  // The store's review sheet is not offered on this platform: the request ends at once.
  log("[askForReview] no review service on this platform");
}

// Changes the label through the button's child named "Text". A missing button, child or text
// component is passed over quietly.
void MainScene::setEnterText(const std::string& key) {
  MyButton* b = btnEnter.get();
  if (!b) return;
  if (GameObject* t = b->gameObject().findChild("Text"))
    if (auto* text = t->getComponent<engine::Text>()) text->setText(MyUtils::getString(key));
}

// Counterpart of didSendRequestFinish: turns offline mode on, offers the reconnect button and
// words the enter button for local play. bReconnecting is left as it is, so after a failed retry
// the next success still restores the button.
void MainScene::showConnectionError() {
  TempData::Instance()->bOfflineMode = true;
  MyDialog::refuseOn(this, "S_SYS_CONNECTION_ERROR", MyDialog::BIG_ERROR_SOUND);
  if (MyButton* b = btnReconnect.get()) b->gameObject().setActive(true);
  setEnterText("S_ENTER_SHOP_LOCAL");
}

void MainScene::doReconnect() {
  if (MyButton* b = btnReconnect.get()) b->gameObject().setActive(false);
  // Must be set before the request, because didSendRequestFinish reads it when the answer arrives.
  bReconnecting = true;
  processGetServerInfo(true);
}

void MainScene::didLogin(bool bFrom3rdParty) {
  log(std::string("[didLogin] from 3rd party? ") + (bFrom3rdParty ? "true" : "false"));
  updateUserPanel();
  // For the review account the tutorial is skipped and the road ends here, so the questions of
  // didSendRequestFinish do not get in the way.
  if (checkReviewerUID(true)) return;
  didSendRequestFinish();
}

// --- Registration ---

void MainScene::processRegisterFlow(const std::string& uid, const std::string& token,
                                    const std::string& nickname, ObjectCallback callback, bool bAutomatic) {
  log("[processRegisterFlow] uid: " + uid + ", bAutomatic: " + (bAutomatic ? "true" : "false"));
  std::string dataJson;
  // The registration carries the current progress: the game is saved first, then written out as
  // JSON. Without game data an empty string is sent.
  if (GameData* gd = GameData::Instance.get()) {
    GameManager::saveLocalData();
    dataJson = gd->toJSON().dump();
  }
  showLoadingIndicator(2.0f, true);
  showAlertMask();
  engine::Ref<MainScene> self(this);
  ConnManager::Instance()->registerUser(
      uid, token, nickname, GameManager::getPlatform(), MyUtils::getNow(), dataJson, bAutomatic,
      [self, token, callback](bool result, int respCode, const JSONNode& data) {
        MainScene* s = self.get();
        if (!s) return;
        s->hideServerWait();
        if (result) {
          // The id is taken from the server's answer, not from the argument, while the token is
          // the one that was sent. Both are stored before the panel is redrawn and before the
          // callback runs.
          UserPref::setUserId(data["uid"].asString());
          UserPref::setToken(token);
          UserPref::setRegisteredAccount(true);
          s->updateUserPanel();
          // Called on success only. Failures are told to the player below, and the caller hears
          // nothing of them.
          if (callback) callback(data);
          return;
        }
        // Two different codes mean the same to the player: the address is already registered.
        if (respCode == 98 || respCode == 303) {
          MyDialog::refuseOn(s, "S_SYS_EMAIL_ALREADY_EXISTED", MyDialog::BIG_ERROR_SOUND);
        } else if (respCode == ConnManager::RESP_CODE_UNKNOWN) {
          s->showConnectionError();
        } else {
          MyDialog::refuseOn(s, MyUtils::getString("System/S_SYS_REGISTER_USER_FAILED", respCode),
                             MyDialog::BIG_ERROR_SOUND);
        }
      });
}

// --- User panel, nickname and account deletion ---

void MainScene::doClickUserPanel() {
  if (GameManager::isRegisteredPlayer()) {
    log("it's registered player!");
    showUserInfoDialog();
  } else {
    showLoginDialog(false);
  }
}

void MainScene::showUserInfoDialog() {
  MyDialog* dlg = userInfoDlg.get();
  if (!dlg) {
    showNotReady();
    return;
  }
  dlg->show();
  // The serial panel starts hidden each time the sheet opens, whatever state it was left in.
  if (GameObject* p = serialPanel.get()) p->setActive(false);
  if (MyButton* b = btnChangeNickname.get()) {
    if (UserPref::getRemainChangeNickname() > 0)
      MyUtilsCreate::enableButton(&b->gameObject(), true);
    else
      MyUtilsCreate::disableButton(&b->gameObject(), true);
  }
}

int MainScene::getNicknameMinLength() {
  return GameManager::isChinese() ? 2 : 4;
}
int MainScene::getNicknameMaxLength() {
  return GameManager::isChinese() ? 10 : 20;
}

void MainScene::doChangeNickname() {
  if (MyDialog* dlg = userInfoDlg.get(); dlg && dlg->isVisible()) dlg->doClose();
  const int remain = UserPref::getRemainChangeNickname();
  // Checked on the device before anything is typed, and the button is disabled as well, since
  // showUserInfoDialog may have set it from an older count.
  if (remain <= 0) {
    MyDialog::refuseOn(this, "System/S_SYS_UNABLE_CHANGE_NICKNAME");
    if (MyButton* b = btnChangeNickname.get()) MyUtilsCreate::disableButton(&b->gameObject(), true);
    return;
  }
  if (UserPref::getUserId().empty()) {
    logWarning("uid is not existed!");
    SoundManager::playError(1);
    return;
  }
  const int minLen = getNicknameMinLength(), maxLen = getNicknameMaxLength();
  // The title gives the allowed lengths, 2 and 10 for Chinese or 4 and 20 otherwise, followed by
  // the remaining changes in dark red.
  const std::string title =
      MyUtils::getString("S_CHANGE_NICKNAME_PROMPT_TITLE", minLen, maxLen) + " (" +
      MyUtils::buildColorfulText(MyUtils::getString("S_REMAIN_COUNT", remain), MyColor::darkRed) + ")";
  engine::Ref<MainScene> self(this);
  prompt(title, UserPref::getNickname(), maxLen, [self](MyPromptDialog* dlg, const std::string& text) {
    if (MainScene* s = self.get()) s->didInputNickname(dlg, text);
  });
}

void MainScene::didInputNickname(MyPromptDialog* dlg, const std::string& text) {
  (void)dlg;
  // The prompt limits what is typed, but the length is judged after trimming: "  Ann  " shrinks to
  // three characters, under the minimum of 4 outside Chinese.
  const std::string nickname = trimmed(text);
  const int minLen = getNicknameMinLength(), maxLen = getNicknameMaxLength();
  if (!StringUtils::checkStringLength(nickname, minLen, maxLen)) {
    MyDialog::refuseOn(this, MyUtils::getString("System/S_SYS_NICKNAME_LENGTH_WRONG", minLen, maxLen),
                       MyDialog::BIG_ERROR_SOUND);
    return;
  }
  showLoadingIndicator(2.0f, true);
  showAlertMask();
  engine::Ref<MainScene> self(this);
  ConnManager::Instance()->updatePlayerNickname(
      UserPref::getUserId(), UserPref::getToken(), nickname,
      [self, nickname](bool result, int respCode, const JSONNode&) {
        MainScene* s = self.get();
        if (!s) return;
        s->hideServerWait();
        if (result) {
          s->alert("System/S_SYS_UPDATE_NICKNAME_SUCCESS");
          // The stored name changes only after the server has accepted it, and before
          // updateNicknameText, so that the label shows the new one.
          UserPref::setNickname(nickname);
          s->updateNicknameText();
          // Only an accepted change is counted. With one left this stores 0, and the next
          // doChangeNickname refuses; a name already taken costs nothing.
          UserPref::setRemainChangeNickname(UserPref::getRemainChangeNickname() - 1);
          SoundManager::playGain(3);
        } else if (respCode == 304) {
          MyDialog::refuseOn(s, "System/S_SYS_UPDATE_NICKNAME_HAS_TAKEN", MyDialog::BIG_ERROR_SOUND);
        } else {
          MyDialog::refuseOn(s, MyUtils::getString("System/S_SYS_UPDATE_NICKNAME_FAILED", respCode),
                             MyDialog::BIG_ERROR_SOUND);
        }
      });
}

// The player confirms by typing the account's own id, which didInputDeleteAccountId compares with
// the stored one.
void MainScene::doDeleteAccount() {
  engine::Ref<MainScene> self(this);
  prompt("S_SYS_DELETE_ACCOUNT_CONFIRM", "", 256, [self](MyPromptDialog*, const std::string& text) {
    if (MainScene* s = self.get()) s->didInputDeleteAccountId(text);
  });
}

void MainScene::didInputDeleteAccountId(const std::string& text) {
  const std::string typed = lowerTrimmed(text);
  const std::string stored = UserPref::getUserId();
  // Case and outer blanks do not matter: "User1 " matches a stored "user1". The test for an empty
  // stored id is needed because an empty input would otherwise match it.
  if (stored.empty() || lowerTrimmed(stored) != typed) {
    alert("S_SYS_DELETE_ACCOUNT_VERIFY_FAILED");
    return;
  }
  showLoadingIndicator(2.0f, true);
  showAlertMask();
  engine::Ref<MainScene> self(this);
  // The id is sent in its trimmed, lower-case form. Success means that the request was sent; the
  // stored id and token are not touched here.
  ConnManager::Instance()->sendDeleteAccountRequest(typed, UserPref::getToken(), UserPref::getNickname(),
                                                    GameManager::getPlatform(),
                                                    [self](bool result, int respCode, const JSONNode&) {
                                                      MainScene* s = self.get();
                                                      if (!s) return;
                                                      s->hideServerWait();
                                                      if (result)
                                                        s->alert("S_SYS_DELETE_ACCOUNT_REQUEST_SENT");
                                                      else if (respCode == ConnManager::RESP_CODE_NO_DATA)
                                                        s->alert("S_SYS_ACCOUNT_NOT_EXIST");
                                                      else
                                                        s->alert("S_SYS_DELETE_ACCOUNT_FAILED");
                                                    });
}

// --- Redeem codes ---

void MainScene::didInputRedeemCode(const std::string& code) {
  log("[didInputRedeemCode] code: " + code);
  if (code.empty()) {
    log("code is empty!!!");
    return;
  }
  GameData* gd = GameData::Instance.get();
  // A code this game has already used is refused without asking the server.
  if (gd && gd->isRedeemCodeUsed(code)) {
    MyDialog::refuseOn(this, "S_SYS_REDEEM_CODE_USED");
    return;
  }
  // This flow raises the plain mask instead of the alert mask, so its answer hides these two
  // itself and does not use hideServerWait.
  showLoadingIndicator(1.0f, true);
  showMask();
  engine::Ref<MainScene> self(this);
  ConnManager::Instance()->sendRedeemCode(code, [self, code](bool result, int, const JSONNode& data) {
    MainScene* s = self.get();
    if (!s) return;
    s->hideLoadingIndicator();
    s->hideMask();
    if (!result) {
      s->delayProcess(0.3f, [self] {
        if (MainScene* s2 = self.get()) {
          MyDialog::refuseOn(s2, "S_SYS_REDEEM_CODE_FAILED");
        }
      });
      return;
    }
    s->applyRedeemAnswer(code, data);
  });
}

bool MainScene::applyRedeemAnswer(const std::string& code, const JSONNode& data) {
  GameData* gd = GameData::Instance.get();
  // Missing fields become -1 for status and type and 0 for the amount, and payRedeemCode decides
  // what they are worth. Without game data there is nothing to pay into, so a CodeUsed refusal
  // stands in and ends in the internal error below.
  const PayoutResult r = gd ? Payouts::payRedeemCode(*gd, code, data["status"].asInt(-1),
                                                     data["type"].asInt(-1), data["amount"].asInt(0))
                            : refusedFor<PayoutResult>(PayoutRefusal::CodeUsed);
  // didInputRedeemCode has already turned used codes away, so meeting this refusal after the
  // server's answer is reported as an internal error and not as an ordinary used code.
  if (r.refusal == PayoutRefusal::CodeUsed) {
    MyDialog::refuseOn(this, "S_SYS_INTERNAL_ERROR");
    return false;
  }
  if (!r) {
    // Nothing was granted: never report a success.
    MyDialog::refuseOn(this, "S_SYS_REDEEM_CODE_FAILED");
    return false;
  }
  // One reward is named, in the order buff, money, crystals. With money at 500 and no buff, the
  // line is the gold coin text with 500, set under the success message as "- " and that text.
  std::string line;
  if (r.buff)
    line = MyUtils::getString("Popup/S_POPMSG_HAS_OBTAINED_SOMETHING",
                              MyUtils::getString("IAP/S_IAP_TITLE_LUCKY_BLESS"));
  else if (r.money > 0)
    line = MyUtils::getString("S_GOLD_COIN_AMOUNT", r.money);
  else
    line = MyUtils::getString("S_CRYSTAL_AMOUNT", r.crystals);
  // The grant is saved before the success is announced.
  GameData::save();
  showSavingMaskBlock();
  alert(MyUtils::getString("System/S_SYS_REDEEM_CODE_SUCCESSFULLY", "\n- " + line));
  SoundManager::playGain(3);
  return true;
}

// --- App-review account ---

bool MainScene::checkReviewerUID(bool bSFX) {
  // False means that nothing was changed, and didLogin then goes on as for other accounts. True
  // needs both the review id and loaded game data.
  if (!GameManager::isReviewerUID()) return false;
  GameData* gd = GameData::Instance.get();
  if (!gd) return false;
  gd->bTutorialSkipped = true;
  // The tutorial is moved to its completed category and hidden at once; the flags around it record
  // the same in the game data, which is saved below.
  showTutorial(static_cast<int>(Const::TutorialCategory::ALL_COMPLETED));
  hideTutorial();
  gd->bNewGame = false;
  gd->setTutorialCompleted();
  growl("Has skipped newbie tutorial to speedup app-review.");
  if (bSFX) SoundManager::playNotify(1);
  GameManager::saveLocalData();
  showSavingMaskBlock();
  log("it's reviewer uid, skip tutorial!");
  return true;
}

// Undoes showLoadingIndicator and showAlertMask, which the flows raise as a pair. Flows that also
// show a connecting or login text must remove that themselves.
void MainScene::hideServerWait() {
  hideLoadingIndicator();
  hideAlertMask();
}
