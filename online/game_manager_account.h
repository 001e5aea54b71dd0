#pragma once
// The game manager's account role: tokens and device values of the server requests, the stored
// login, test accounts, the user-id check, version comparison, re-login, the device check, what
// the save road does with the server's answer, and the store link, sharing and display names.
#include <any>
#include <functional>
#include <optional>
#include <string>

#include "core/common_const.h"
#include "core/dictionary.h"
#include "core/json_node.h"

struct GameManagerAccount {
  // --- Tokens and device values ---
  // The normal form of a user id (blanks trimmed, ASCII letters lower-cased), the same helper the
  // server uses (wm::protocol::normalizeUid). Every player token is made from it, and the stored
  // login keeps the id in it: the login and register windows pass what the player typed through
  // this before they store it or make a token.
  static std::string normalizeUserId(const std::string& uid);
  // The player token of an id and password; the id enters in its normal form, so "Mira@Example.com"
  // and "mira@example.com" give one token.
  static std::string generatePlayerToken(const std::string& uid, const std::string& password);
  // What a login with a typed id and password answers: the ConnManager answer and, on success, the
  // player token to store (with the id in its normal form).
  using PasswordLoginCallback =
      std::function<void(bool result, int respCode, const JSONNode& data, const std::string& token)>;
  // Logs in with the id and password the player typed. Accounts registered before ids had one form
  // may hold a token made from the id exactly as typed: when the normal token is refused (70) and
  // the typed id differs from its normal form, the login is tried once more with that token, and
  // the server then keeps the normal token in its place.
  static void loginWithPassword(const std::string& uid, const std::string& password, bool bCheckDeviceId,
                                bool bLoadData, PasswordLoginCallback callback);
  // A missing timestamp is replaced by the current one.
  static std::string generateAccessToken(const std::string& userId, const std::string& token,
                                         std::optional<std::string> timestamp = std::nullopt);
  static std::string getDeviceId(bool bForce = false);
  static CommonConst::Platform getPlatform() { return CommonConst::Platform::Android; }
  static std::string generateGUID();

  // --- Accounts ---
  static bool isHigherVersion(const std::optional<std::string>& version,
                              const std::optional<std::string>& orgVersion);
  static bool isLowerVersion(const std::optional<std::string>& version,
                             const std::optional<std::string>& targetVersion);
  static bool isGuestPlayer() { return false; }
  // A missing uid means the stored one.
  static bool isTesterUID(const std::optional<std::string>& uid = std::nullopt);
  static bool isReviewerUID(const std::optional<std::string>& uid = std::nullopt);
  static bool isRegisteredPlayer();
  // May this id be sent to the server at all.
  static bool checkUid(const std::string& uid);
  static void clearLoginData(bool bClearRegistered);
  static void processReloginRoutine(const std::string& alertMsgKey, bool bClearLoginData);
  static void _backLoadingScene();
  static void processCheckDeviceIdRoutine();

  // --- Results of saving ---
  using SaveCallback = std::function<void(int respCode)>;
  // Local save only: the callback gets 0 after 0.3 s.
  static void didSaveLocally(SaveCallback callback);
  // The save road's post, after it wrote the local files: sends the record and handles the answer
  // 0.1 s after it arrives.
  static void sendRecordToServer(const std::string& recordJson, bool bQuiet, SaveCallback callback);
  static void handleSaveAnswer(bool bSuccess, int respCode, bool bQuiet, bool bHadScene,
                               SaveCallback callback);

  // --- Store link, sharing, pictures and names ---
  static std::string getAppURL();
  static void openAppURL();
  static void shareApp(std::function<void(int)> callback);
  static std::string getRemoteCustImageURL(int custModelPkey, const std::string& category, int index);
  static std::string getRemoteCustDisplayImageUrl(int custModelPkey) {
    return getRemoteCustImageURL(custModelPkey, "idle", 1);
  }
  // Downloads the picture and calls back with a dictionary "url", "pkey", "category", "index" and
  // "sprite" (a std::shared_ptr<engine::Sprite>, empty when the download failed).
  using CustImageCallback = std::function<void(const Dictionary<std::string, std::any>&)>;
  static void loadRemoteCustImage(int custModelPkey, const std::string& category, int index,
                                  CustImageCallback callback);
  static void loadRemoteCustDisplayImage(int custModelPkey, CustImageCallback callback) {
    loadRemoteCustImage(custModelPkey, "idle", 1, std::move(callback));
  }
  static std::string getUserDisplayName(const std::optional<std::string>& uid, const std::string& nickname);
};
