#pragma once
// The game's only client of the game server: one HTTP request per operation, the reply envelope
// read and logged, and one answer per call through SendRequestCallback:
//   (true, 0, data)      the envelope's code is 0 (a null node for the id check, logout and save);
//   (false, code, none)  any other code;
//   (false, -1, none)    no usable reply, a time-out, or arguments refused before sending.
// Every value placed in an address is percent-encoded; the queries that reveal one player's data
// are signed like the account bodies. A few GET replies are cached for 300 s.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/common_const.h"
#include "core/json_node.h"
#include "core/singleton.h"
#include "core/utils_time.h"
#include "server/protocol.h"

class ConnManager : public Singleton<ConnManager> {
 public:
  using SendRequestCallback = std::function<void(bool result, int respCode, const JSONNode& data)>;

  static constexpr int RESP_CODE_NETWORK_NOT_AVAILABLE = wm::protocol::RESP_CODE_NETWORK_NOT_AVAILABLE;
  static constexpr int RESP_CODE_UNKNOWN = wm::protocol::RESP_CODE_UNKNOWN;
  static constexpr int RESP_CODE_SUCCESS = wm::protocol::RESP_CODE_SUCCESS;
  static constexpr int RESP_CODE_NO_DATA = wm::protocol::RESP_CODE_NO_DATA;
  static constexpr int RESP_CODE_INVALID_DEVICE_ID = wm::protocol::RESP_CODE_INVALID_DEVICE_ID;
  static constexpr int API_CACHE_TIME = 300;

  // The server root: the build's, unless a test points the client elsewhere.
  static void setServerRoot(std::optional<std::string> root);
  static std::string getServerRoot();
  static std::string getConnURL(const std::string& uri);
  // A page of the game's site on the server ("" the home page, "/eula", "/privacy", "/help_translate")
  // in the language given; "" when no server address is set, so the link can be hidden.
  static std::string getSiteURL(const std::string& page, const std::string& lang);

  // The envelope node, or none when the text is not an object with the five keys (path, message,
  // code and time not null). Writes the debug-log block.
  static std::optional<JSONNode> parseResponsedData(const std::string& responsedData);
  static bool isSuccess(const JSONNode& jsonobj) { return getResponsedCode(jsonobj) == 0; }
  static int getResponsedCode(const JSONNode& jsonobj) { return jsonobj["code"].asInt(RESP_CODE_UNKNOWN); }
  static std::string getResponsedMessage(const JSONNode& jsonobj) { return jsonobj["message"].asString(); }
  static const JSONNode& getData(const JSONNode& jsonobj) { return jsonobj["data"]; }

  void cacheData(const std::string& url, const JSONNode& data);
  // The stored node while fewer than cacheTime whole seconds have passed since it was stored.
  std::optional<JSONNode> getCachedData(const std::string& url, int cacheTime) const;
  void clearCachedData(const std::string& url);

  static void log(const std::string&) {}
  static void logWarning(const std::string& str);
  static void logError(const std::string& str);

  // --- Operations ---
  void loadServiceInfo(CommonConst::Platform platform, SendRequestCallback callback);
  void loadNews(const std::string& platform, SendRequestCallback callback);
  void sendRedeemCode(const std::string& code, SendRequestCallback callback);
  void checkUserIdExist(const std::string& uid, SendRequestCallback callback);
  void registerUser(const std::string& uid, const std::string& token, const std::string& nickname,
                    CommonConst::Platform platform, const std::string& timestamp,
                    const std::string& dataJsonStr, bool bVerified, SendRequestCallback callback);
  // `renewToken`, when given, is sent as "new_token": the token the account keeps once this login
  // (signed with `token`) is accepted.
  void loginUser(const std::string& uid, const std::string& token, CommonConst::Platform platform,
                 bool bCheckDeviceId, bool bLoadData, SendRequestCallback callback,
                 const std::string& renewToken = {});
  void logoutUser(const std::string& uid, const std::string& token, SendRequestCallback callback);
  void savePlayerData(const std::string& uid, const std::string& token, const std::string& dataJsonStr,
                      bool bCheckDeviceId, SendRequestCallback callback);
  void loadPlayerData(const std::string& uid, const std::string& token, SendRequestCallback callback);
  void getPlayerRecords(const std::string& uid, const std::string& token, SendRequestCallback callback);
  void getPlayerRecordTime(const std::string& uid, const std::string& token, SendRequestCallback callback);
  void updatePlayerNickname(const std::string& uid, const std::string& token, const std::string& nickname,
                            SendRequestCallback callback);
  void sendDeleteAccountRequest(const std::string& uid, const std::string& token, const std::string& nickname,
                                CommonConst::Platform platform, SendRequestCallback callback);
  void sendForgetLoginEmail(const std::string& uid, SendRequestCallback callback);
  void sendVerifyEmail(const std::string& uid, const std::string& token, SendRequestCallback callback);
  void checkVerifyStatus(const std::string& uid, const std::string& token, SendRequestCallback callback);
  void loadStockData(SendRequestCallback callback);
  void loadStockHistory(int index, SendRequestCallback callback);
  void reportPlayer(const std::string& uid, const std::string& token, const std::string& targetUid,
                    SendRequestCallback callback);
  void getPlayerDeviceId(const std::string& uid, const std::string& token, bool bNoChacheData,
                         SendRequestCallback callback);
  void updatePriceChangeData(const std::string& uid, const std::string& token, const std::string& jsonstr,
                             SendRequestCallback callback);
  void loadPriceChangeData(SendRequestCallback callback, bool bNoChacheData);
  // The languages come with the game: these ask nothing and never answer.
  void getLanguageList(SendRequestCallback) {}
  void getLanguageData(const std::string&, SendRequestCallback) {}

  std::map<std::string, JSONNode> cachedData;
  std::map<std::string, DateTime> cachedTime;

 private:
  struct Reply {
    bool setSystemTime = false;
    bool nullData = false;
    bool quietNoData = false;
    // Cache key of the reply; empty when it is not cached.
    std::string cacheKey;
    static Reply make(bool systemTime, bool noData, bool quiet, std::string key = {}) {
      Reply r;
      r.setSystemTime = systemTime;
      r.nullData = noData;
      r.quietNoData = quiet;
      r.cacheKey = std::move(key);
      return r;
    }
  };
  void request(const std::string& url, std::optional<std::string> body, SendRequestCallback callback,
               Reply reply);
  // A cached GET answered from the cache; false when it must be sent.
  bool answerFromCache(const std::string& key, const SendRequestCallback& callback);
  static void refuse(const SendRequestCallback& callback, const char* warning);
  static JSONNode signing(const std::string& uid, const std::string& token);
  static std::string signedQuery(const std::string& uid, const std::string& token);
  static std::optional<std::string> compressRecord(const std::string& json);
  // "android": the name the server knows a platform by.
  static std::string platformName(CommonConst::Platform platform);
};
