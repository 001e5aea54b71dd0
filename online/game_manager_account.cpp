/*
 * Runs the account side of the game: it makes login tokens, compares versions, vets user ids, and
 * turns server answers into screens, sounds and stored login data. Requests go out through
 * ConnManager, and their answers come back later in lambdas that carry what they need by value.
 * The login itself lives in UserPref, which clearLoginData empties, so code here reads it afresh
 * instead of keeping a copy. When the server no longer accepts this device, processReloginRoutine
 * drops the login and leads back to the loading scene through _backLoadingScene. Scenes, alerts
 * and sounds are reached through OnlineUi.
 */
#include "online/game_manager_account.h"

#include <build_settings.h>

#include <cctype>
#include <cstdio>
#include <vector>

#include "core/const.h"
#include "core/enum.h"
#include "core/localization_utils.h"
#include "core/string_utils.h"
#include "core/user_pref.h"
#include "core/utils_device.h"
#include "core/utils_format.h"
#include "core/utils_log.h"
#include "core/utils_resources.h"
#include "core/utils_time.h"
#include "engine/random.h"
#include "framework/utils_delay.h"
#include "online/conn_manager.h"
#include "online/online_ui.h"
#include "online/server_info.h"
#include "server/protocol.h"

namespace {
// The store page of the app; empty until the build names one.
constexpr const char* kAppStoreUrl = "";

// A version part: its leading digits, 0 when it has none.
int versionPart(const std::string& part) {
  // Reading stops at the first character that is not a digit, so "12b3" gives 12 and "b3" gives 0.
  int v = 0;
  bool any = false;
  for (char c : part) {
    if (c < '0' || c > '9') break;
    any = true;
    // Checked before multiplying: v is at most 100000000 here, so the next value is at most
    // 1000000009 and fits an int. Further digits are dropped.
    if (v > 100000000) break;
    v = v * 10 + (c - '0');
  }
  return any ? v : 0;
}

// Empty parts are kept and there is at least one part: "1.2." gives "1", "2" and "", and an empty
// text gives one empty part. The part count is therefore the number of separators plus one, which
// isHigherVersion relies on.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out(1);
  for (char c : s) {
    if (c == sep)
      out.emplace_back();
    else
      out.back().push_back(c);
  }
  return out;
}
}  // namespace

// --- Tokens and device values ---

std::string GameManagerAccount::normalizeUserId(const std::string& uid) {
  return wm::protocol::normalizeUid(uid);
}

// The uid is normalized here too, so callers may pass it in either form and get the same token.
std::string GameManagerAccount::generatePlayerToken(const std::string& uid, const std::string& password) {
  return wm::protocol::playerToken(normalizeUserId(uid), password, wm::build::kPlayerTokenSalt);
}

// Logs in with the token of the normalized id, and tries once more with the token of the id as
// typed if the server rejects the first. The callback's last argument is the token to store, empty
// on failure. Without a ConnManager the callback is not run.
void GameManagerAccount::loginWithPassword(const std::string& uid, const std::string& password,
                                           bool bCheckDeviceId, bool bLoadData,
                                           PasswordLoginCallback callback) {
  ConnManager* conn = ConnManager::Instance();
  if (!conn) return;
  const std::string id = normalizeUserId(uid);
  const std::string token = generatePlayerToken(id, password);
  conn->loginUser(
      id, token, getPlatform(), bCheckDeviceId, bLoadData,
      [=](bool result, int respCode, const JSONNode& data) {
        // A second try makes sense just for a rejected token, and just when normalizing changed
        // the id; otherwise the typed token would be built from the same text. Any other result,
        // success included, goes straight to the caller.
        if (result || respCode != wm::protocol::RESP_CODE_VERIFY_ACCESS_TOKEN_FAILED || uid == id) {
          if (callback) callback(result, respCode, data, result ? token : std::string());
          return;
        }
        const std::string typed =
            wm::protocol::playerTokenAsTyped(uid, password, wm::build::kPlayerTokenSalt);
        // Fetched again because this runs when the answer arrives, by which time the instance may
        // be gone.
        ConnManager* again = ConnManager::Instance();
        if (!again) return;
        again->loginUser(
            id, typed, getPlatform(), bCheckDeviceId, bLoadData,
            [=](bool ok, int code, const JSONNode& reply) {
              // The server took the normal token in the same step, so that one is stored.
              if (callback) callback(ok, code, reply, ok ? token : std::string());
            },
            token);
      });
}

// The uid plays no part in the result. A caller that must send the same time along with the token
// has to pass it in, since a time read here is not handed back.
std::string GameManagerAccount::generateAccessToken(const std::string&, const std::string& token,
                                                    std::optional<std::string> timestamp) {
  const std::string ts = timestamp ? *timestamp : MyUtilsTime::getNow();
  return wm::protocol::accessToken(token, wm::build::kAccessTokenSalt, ts);
}

// The stored id wins unless bForce is set; a fresh one is put in upper case and stored before it
// is returned, so later calls give the same text.
std::string GameManagerAccount::getDeviceId(bool bForce) {
  std::string id = UserPref::getDeviceId();
  if (!id.empty() && !bForce) return id;
  id = MyUtilsDevice::getDeviceId();
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  UserPref::setDeviceId(id);
  return id;
}

// Gives 32 lower-case hex digits without dashes.
std::string GameManagerAccount::generateGUID() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 32; ++i) out.push_back(kHex[engine::Random::range(0, 16)]);
  return out;
}

// --- Accounts ---

bool GameManagerAccount::isHigherVersion(const std::optional<std::string>& version,
                                         const std::optional<std::string>& orgVersion) {
  if (!version || !orgVersion || *version == *orgVersion) return false;
  const auto a = split(*version, '.');
  const auto b = split(*orgVersion, '.');
  // Both versions need at least three parts; "1.2" compares as not higher than anything.
  if (a.size() < 3 || b.size() < 3) return false;
  for (size_t i = 0; i < 4; ++i) {
    const int x = i < a.size() ? versionPart(a[i]) : 0;
    const int y = i < b.size() ? versionPart(b[i]) : 0;
    if (x != y) return x > y;
  }
  return false;
}

bool GameManagerAccount::isLowerVersion(const std::optional<std::string>& version,
                                        const std::optional<std::string>& targetVersion) {
  // Decided by elimination: both versions given, different as text, and not higher. A missing
  // version gives false.
  return version && targetVersion && *version != *targetVersion && !isHigherVersion(version, targetVersion);
}

// With no uid given the stored login is tested. The match is exact, without normalizing, and the
// reviewer's id counts as a tester as well.
bool GameManagerAccount::isTesterUID(const std::optional<std::string>& uid) {
  const std::string id = uid ? *uid : UserPref::getUserId();
  for (const char* t : wm::build::kTestUids)
    if (id == t) return true;
  return id == wm::build::kReviewUid;
}

bool GameManagerAccount::isReviewerUID(const std::optional<std::string>& uid) {
  const std::string id = uid ? *uid : UserPref::getUserId();
  return id == wm::build::kReviewUid;
}

bool GameManagerAccount::isRegisteredPlayer() {
  // The verified flag comes first and binds testers too; past it, a tester needs no stored token.
  if (!UserPref::isVerifiedAccount()) return false;
  return isTesterUID() || (!UserPref::getUserId().empty() && !UserPref::getToken().empty());
}

// Returns whether the id's mail domain is acceptable, playing the error sound when it is not. The
// tester exemption looks at the stored login, not at the uid passed in, and an id without a domain
// is accepted.
bool GameManagerAccount::checkUid(const std::string& uid) {
  if (isTesterUID()) return true;
  const std::optional<std::string> domain = MyUtilsFormat::getEmailDomain(uid);
  if (!domain || domain->empty()) return true;
  const std::string d = wm::protocol::normalizeUid(*domain);
  for (const std::string& refused : Const::INVALID_EMAIL_SUFFIX_LIST) {
    // The whole normalized domain must equal a list entry, so a subdomain of a refused domain is
    // not matched.
    if (d == refused) {
      OnlineUi::get().playErrorBig();
      return false;
    }
  }
  return true;
}

// The callers in this file pass false, so the registered flag outlives a forced login. The stored
// device id is left alone.
void GameManagerAccount::clearLoginData(bool bClearRegistered) {
  UserPref::setUserId("");
  UserPref::setToken("");
  UserPref::setNickname("");
  UserPref::setVerifiedAccount(false);
  if (bClearRegistered) UserPref::setRegisteredAccount(false);
}

void GameManagerAccount::processReloginRoutine(const std::string& alertMsgKey, bool bClearLoginData) {
  // Done before the scene checks, so the login is gone even on the paths that return early.
  if (bClearLoginData) clearLoginData(false);
  OnlineUi& ui = OnlineUi::get();
  if (!ui.hasCurrentScene()) {
    MyUtilsLog::logWarning("cannot get the current scene!");
    _backLoadingScene();
    return;
  }
  ui.stopAndPauseScene();
  if (alertMsgKey.empty()) {
    _backLoadingScene();
    return;
  }
  // One such alert is enough: its button already leads back to the loading scene, so a second
  // failure arriving meanwhile adds nothing.
  if (ui.isShowingReLoginAlert()) {
    MyUtilsLog::log("another alert dialog is showing, skip it!");
    return;
  }
  ui.setShowingReLoginAlert();
  if (ui.isShowingAlert())
    ui.updateAlertDialog(MyUtilsLocalization::getString(alertMsgKey), [] { _backLoadingScene(); });
  else
    ui.alert(alertMsgKey, [] { _backLoadingScene(); });
}

void GameManagerAccount::_backLoadingScene() {
  // Run data and server info are reset before the scene changes, so the loading scene does not
  // start from the old session's state.
  OnlineUi& ui = OnlineUi::get();
  ui.resetRunData();
  if (ServerInfo* info = ServerInfo::Instance()) info->Reset();
  ui.changeToLoadingScene();
}

void GameManagerAccount::processCheckDeviceIdRoutine() {
  const std::string uid = UserPref::getUserId();
  if (uid.empty()) return;
  ConnManager* conn = ConnManager::Instance();
  if (!conn) return;
  conn->getPlayerDeviceId(uid, UserPref::getToken(), true, [](bool result, int, const JSONNode& data) {
    // A failed request or an unexpected reply proves nothing about another device, so the player
    // stays logged in.
    if (!result || !data.isString()) {
      MyUtilsLog::logWarning("get device id failed!");
      return;
    }
    if (data.asString() != getDeviceId(false))
      processReloginRoutine("System/S_SYS_ANOTHER_DEVICE_LOGINED", true);
  });
}

// --- Results of saving ---

void GameManagerAccount::didSaveLocally(SaveCallback callback) {
  if (!callback) return;
  // The answer is delayed, so the callback runs after the caller has returned, as it does for a
  // save sent to the server.
  MyUtilsDelay::delayProcess(0.3f, [callback] { callback(0); });
}

void GameManagerAccount::sendRecordToServer(const std::string& recordJson, bool bQuiet,
                                            SaveCallback callback) {
  // Read before sending, because by the time the answer comes the scene may have changed;
  // handleSaveAnswer compares both moments.
  const bool bHadScene = OnlineUi::get().hasCurrentScene();
  ConnManager* conn = ConnManager::Instance();
  if (!conn) return;
  conn->savePlayerData(UserPref::getUserId(), UserPref::getToken(), recordJson, true,
                       [bQuiet, bHadScene, callback](bool result, int respCode, const JSONNode&) {
                         MyUtilsDelay::delayProcess(
                             0.1f, [=] { handleSaveAnswer(result, respCode, bQuiet, bHadScene, callback); });
                       });
}

// Shows the outcome of a server save and then runs the callback once, with 0 on success or the
// server's code on failure. Stored login data changes whether or not a scene is there to show
// anything.
void GameManagerAccount::handleSaveAnswer(bool bSuccess, int respCode, bool bQuiet, bool bHadScene,
                                          SaveCallback callback) {
  OnlineUi& ui = OnlineUi::get();
  // The scene that sent the save may be gone: then nothing is shown, the callback still runs.
  const bool bShow = bHadScene && ui.hasCurrentScene();
  if (bShow) {
    // A quiet save leaves the loading indicator and alert mask untouched, as they may belong to
    // something else on screen.
    if (!bQuiet) {
      ui.hideLoadingIndicator();
      ui.hideAlertMask();
    }
    ui.hideTextMaskBlock();
  }
  if (bSuccess) {
    if (bShow && !bQuiet) {
      ui.playGet(2);
      ui.growl("System/S_SYS_SAVE_DATA_TO_SERVER_SUCCESS");
    }
    UserPref::updateLastSaveDataTime();
    if (ui.isOfflineMode()) {
      MyUtilsLog::log("skip parse record once");
      ui.setSkipParseRecord();
    }
    if (callback) callback(0);
    return;
  }
  if (respCode == wm::protocol::RESP_CODE_INVALID_DEVICE_ID) {
    // In the background the player is just told and the login stays; in the foreground the login
    // is cleared and the game returns to the loading scene. The failed-check flag is set in both
    // cases.
    if (ui.isAppInBackground()) {
      if (bShow) ui.alert("System/S_SYS_SAVE_DATA_TO_SERVER_FAILED_302", nullptr);
    } else {
      processReloginRoutine("System/S_SYS_SAVE_DATA_TO_SERVER_FAILED_302", true);
    }
    ui.setCheckDeviceIdFailed();
    ui.playErrorBig();
  } else if (respCode == wm::protocol::RESP_CODE_VERIFY_ACCESS_TOKEN_FAILED) {
    // The token was made from a password since changed (a reset by mail): it will never be taken
    // again, so the login goes and the player hears why, saves staying local until a new login.
    clearLoginData(false);
    if (bShow) {
      ui.loginRefused();
      ui.playErrorBig();
    }
  } else if (bShow) {
    const std::string msg =
        MyUtilsLocalization::getString("System/S_SYS_SAVE_DATA_TO_SERVER_FAILED", respCode);
    // A quiet save reports failure with a passing message, a requested one with an alert the
    // player must close.
    if (bQuiet) {
      ui.growl(msg);
      ui.playError(2);
    } else {
      ui.alert(msg, nullptr);
      ui.playErrorBig();
    }
  }
  if (callback) callback(respCode);
}

// --- Store link, sharing, pictures and names ---

std::string GameManagerAccount::getAppURL() {
  return kAppStoreUrl;
}

void GameManagerAccount::openAppURL() {
  const std::string url = getAppURL();
  if (url.empty()) {
    MyUtilsLog::logWarning("url is empty!");
    return;
  }
  MyUtilsDevice::openURL(url);
}

void GameManagerAccount::shareApp(std::function<void(int)>) {
  // The desktop has no share facility: the texts are looked up and the caller is not answered.
  MyUtilsLocalization::getString("S_SHARE_TITLE");
  MyUtilsLocalization::getString("S_SHARE_DESC");
}

std::string GameManagerAccount::getRemoteCustImageURL(int custModelPkey, const std::string& category,
                                                      int index) {
  std::string path = "/static/upload_cust_img/" + std::to_string(custModelPkey) + "/" + category;
  // The "head" picture has no index: pkey 12 gives "12/head.png", while another category with
  // index 2 ends in "/2.png".
  if (category != "head") path += "/" + std::to_string(index);
  return ConnManager::getConnURL(path + ".png");
}

std::string GameManagerAccount::getUserDisplayName(const std::optional<std::string>& uid,
                                                   const std::string& nickname) {
  if (!nickname.empty()) return nickname;
  const std::string id = uid.value_or("");
  // Falls back to the whole id when no mail username can be taken from it, or when that username
  // is empty.
  std::string name = MyUtilsFormat::getEmailUsername(id, true).value_or(id);
  if (name.empty()) name = id;
  // Counted and cut in code points, so a multi-byte character is never split. Up to six are shown
  // whole; longer names keep three at each end, so "playernumber", with 12, becomes
  // "pla******ber".
  const std::u32string cps = StringUtils::toCodePoints(name);
  if (cps.size() <= 6) return name;
  const std::string prefix = StringUtils::fromCodePoints(cps.substr(0, 3));
  const std::string suffix = StringUtils::fromCodePoints(cps.substr(cps.size() - 3));
  MyUtilsLog::log(">>> prefix: " + prefix + ", suffix:" + suffix);
  return prefix + std::string(cps.size() - 6, '*') + suffix;
}

void GameManagerAccount::loadRemoteCustImage(int custModelPkey, const std::string& category, int index,
                                             CustImageCallback callback) {
  const std::string url = getRemoteCustImageURL(custModelPkey, category, index);
  MyUtilsResources::getWebImage(url, [=](std::shared_ptr<engine::Sprite> sprite) {
    if (!callback) return;
    // The request's own values are returned with the sprite, so one callback can serve several
    // pictures. Readers must any_cast to the exact stored types: int for pkey and index,
    // std::string for url and category, and a shared_ptr for the sprite.
    Dictionary<std::string, std::any> info;
    info.add("url", url);
    info.add("pkey", custModelPkey);
    info.add("category", category);
    info.add("index", index);
    info.add("sprite", sprite);
    callback(info);
  });
}
