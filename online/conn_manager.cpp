#include "online/conn_manager.h"

#include <build_settings.h>

#include <memory>
#include <stdexcept>

#include "core/codec.h"
#include "core/enum.h"
#include "core/user_pref.h"
#include "core/utils_device.h"
#include "core/utils_log.h"
#include "online/game_manager_account.h"
#include "online/my_http_request.h"
#include "online/server_info.h"

namespace proto = wm::protocol;

namespace {
std::optional<std::string>& serverRootOverride() {
  static std::optional<std::string> root;
  return root;
}

std::string enc(const std::string& v) {
  return proto::urlEncode(v);
}

void addDeviceValues(JSONNode& body) {
  body.set("device", MyUtilsDevice::getDeviceName());
  body.set("device_id", GameManagerAccount::getDeviceId(false));
  body.set("os_version", MyUtilsDevice::getOSVersion());
  body.set("app_version", MyUtilsDevice::getCurrVersion());
  body.set("lang", UserPref::getLanguageCode());
}
}  // namespace

void ConnManager::setServerRoot(std::optional<std::string> root) {
  serverRootOverride() = std::move(root);
}

std::string ConnManager::getServerRoot() {
  return serverRootOverride().value_or(wm::build::kServerUrl);
}

std::string ConnManager::getConnURL(const std::string& uri) {
  return getServerRoot() + proto::kBasePath + uri;
}

std::string ConnManager::getSiteURL(const std::string& page, const std::string& lang) {
  const std::string root = getServerRoot();
  if (root.empty()) return "";
  return root + proto::kBasePath + page + "?lang=" + enc(lang.empty() ? std::string("en") : lang);
}

std::optional<JSONNode> ConnManager::parseResponsedData(const std::string& responsedData) {
  JSONNode node;
  std::string error;
  if (!JSONNode::parse(responsedData, node, &error)) {
    logError("cannot read the reply: " + error);
    return std::nullopt;
  }
  if (!node.isObject()) {
    logError("cannot read the reply: not a JSON object");
    return std::nullopt;
  }
  for (const char* key : {"path", "message", "code", "time"}) {
    if (node[key].isNone()) {
      logError(std::string("cannot read the reply: no ") + key);
      return std::nullopt;
    }
  }
  // "data" may be null, which reads as none, but it must be there: a reply without it is no answer.
  if (!node.has("data")) {
    logError("cannot read the reply: no data");
    return std::nullopt;
  }
  if (!node["code"].isNumber()) {
    logError("cannot read the reply: the code is not a number");
    return std::nullopt;
  }
  const std::string line(24, '-');
  std::string block = line + "\n";
  block += "path: " + node["path"].asString() + "\n";
  block += "message: " + node["message"].asString() + "\n";
  block += "code: " + std::to_string(node["code"].asInt()) + "\n";
  block += "time: " + node["time"].asString() + "\n";
  block += "data: " + (node["data"].isNone() ? std::string("null") : node["data"].dump()) + "\n";
  block += line;
  log(block);
  return node;
}

void ConnManager::cacheData(const std::string& url, const JSONNode& data) {
  cachedData[url] = data;
  cachedTime[url] = MyUtilsTime::getNowDate();
}

std::optional<JSONNode> ConnManager::getCachedData(const std::string& url, int cacheTime) const {
  const auto d = cachedData.find(url);
  const auto t = cachedTime.find(url);
  if (d == cachedData.end() || t == cachedTime.end()) return std::nullopt;
  if (MyUtilsTime::getElapsedSeconds(t->second) >= cacheTime) return std::nullopt;
  return d->second;
}

void ConnManager::clearCachedData(const std::string& url) {
  if (cachedData.count(url) && cachedTime.count(url)) {
    cachedData.erase(url);
    cachedTime.erase(url);
  }
}

void ConnManager::logWarning(const std::string& str) {
  MyUtilsLog::logWarning(str);
}
void ConnManager::logError(const std::string& str) {
  MyUtilsLog::logError(str);
}

// --- Shared steps ---

void ConnManager::refuse(const SendRequestCallback& callback, const char* warning) {
  if (warning) logWarning(warning);
  if (callback) callback(false, RESP_CODE_UNKNOWN, JSONNode());
}

JSONNode ConnManager::signing(const std::string& uid, const std::string& token) {
  const std::string ts = MyUtilsTime::getNow();
  JSONNode body = JSONNode::object();
  body.set("uid", uid);
  body.set("access_token", GameManagerAccount::generateAccessToken(uid, token, ts));
  body.set("timestamp", ts);
  return body;
}

std::string ConnManager::signedQuery(const std::string& uid, const std::string& token) {
  const std::string ts = MyUtilsTime::getNow();
  return proto::signedQuery(uid, GameManagerAccount::generateAccessToken(uid, token, ts), ts);
}

std::optional<std::string> ConnManager::compressRecord(const std::string& json) {
  return StringUtilsCodec::compress(json);
}

bool ConnManager::answerFromCache(const std::string& key, const SendRequestCallback& callback) {
  const std::optional<JSONNode> hit = getCachedData(key, API_CACHE_TIME);
  if (!hit) return false;
  if (callback) callback(true, RESP_CODE_SUCCESS, *hit);
  return true;
}

void ConnManager::request(const std::string& url, std::optional<std::string> body,
                          SendRequestCallback callback, Reply reply) {
  // One answer per call, whatever the callbacks do.
  auto answered = std::make_shared<bool>(false);
  auto answer = [callback, answered](bool result, int code, const JSONNode& data) {
    if (*answered) return;
    *answered = true;
    if (!callback) return;
    try {
      callback(result, code, data);
    } catch (const std::exception& e) {
      logError(std::string("error in a request callback: ") + e.what());
    } catch (...) {
      logError("error in a request callback");
    }
  };
  ConnManager* self = this;
  MyHttpRequest::send(
      url, std::move(body),
      [self, answer, reply](const std::string& text) {
        const std::optional<JSONNode> envelope = parseResponsedData(text);
        // Left to the request's time-out, which answers (false, -1).
        if (!envelope) throw std::runtime_error("the reply is not an envelope");
        const int code = getResponsedCode(*envelope);
        if (code != RESP_CODE_SUCCESS) {
          if (!(reply.quietNoData && code == RESP_CODE_NO_DATA))
            logWarning("call API failed >>> code: " + std::to_string(code) +
                       ", message: " + getResponsedMessage(*envelope));
          answer(false, code, JSONNode());
          return;
        }
        if (reply.setSystemTime) {
          if (ServerInfo* info = ServerInfo::Instance())
            info->systemTime = MyUtilsTime::parseTimestamp((*envelope)["time"].asString());
        }
        const JSONNode& data = getData(*envelope);
        if (!reply.cacheKey.empty() && ConnManager::Instance() == self) self->cacheData(reply.cacheKey, data);
        answer(true, RESP_CODE_SUCCESS, reply.nullData ? JSONNode() : data);
      },
      [answer](const std::string&) { answer(false, RESP_CODE_UNKNOWN, JSONNode()); });
}

// --- Operations ---

std::string ConnManager::platformName(CommonConst::Platform platform) {
  std::string name = enums::toString(platform);
  for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return name;
}

void ConnManager::loadServiceInfo(CommonConst::Platform platform, SendRequestCallback callback) {
  request(getConnURL(proto::kPathServiceInfo + enc(platformName(platform))), std::nullopt,
          std::move(callback), Reply::make(true, false, false));
}

void ConnManager::loadNews(const std::string& platform, SendRequestCallback callback) {
  request(getConnURL(std::string(proto::kPathNews) + "?platform=" + enc(platform)), std::nullopt,
          std::move(callback), Reply::make(false, false, true));
}

void ConnManager::sendRedeemCode(const std::string& code, SendRequestCallback callback) {
  JSONNode body = JSONNode::object();
  body.set("code", code);
  request(getConnURL(proto::kPathRedeemCode), body.dump(), std::move(callback), {});
}

void ConnManager::checkUserIdExist(const std::string& uid, SendRequestCallback callback) {
  if (uid.empty()) return refuse(callback, "parameter is wrong!");
  request(getConnURL(proto::kPathPlayerExist + enc(uid)), std::nullopt, std::move(callback),
          Reply::make(false, true, false));
}

void ConnManager::registerUser(const std::string& uid, const std::string& token, const std::string& nickname,
                               CommonConst::Platform platform, const std::string& timestamp,
                               const std::string& dataJsonStr, bool bVerified, SendRequestCallback callback) {
  if (uid.empty() || token.empty() || timestamp.empty()) return refuse(callback, "parameter is wrong!");
  if (!GameManagerAccount::checkUid(uid)) return refuse(callback, nullptr);
  const std::optional<std::string> data = compressRecord(dataJsonStr);
  if (!data) return refuse(callback, "parameter is wrong!");
  JSONNode body = JSONNode::object();
  body.set("uid", uid);
  body.set("token", token);
  body.set("nickname", nickname);
  body.set("timestamp", timestamp);
  body.set("verified", bVerified);
  body.set("platform", platformName(platform));
  addDeviceValues(body);
  body.set("data", *data);
  request(getConnURL(proto::kPathRegister), body.dump(), std::move(callback), {});
}

void ConnManager::loginUser(const std::string& uid, const std::string& token, CommonConst::Platform platform,
                            bool bCheckDeviceId, bool bLoadData, SendRequestCallback callback,
                            const std::string& renewToken) {
  if (uid.empty() || token.empty()) return refuse(callback, "parameter is wrong!");
  if (!GameManagerAccount::checkUid(uid)) return refuse(callback, nullptr);
  JSONNode body = signing(uid, token);
  body.set("platform", platformName(platform));
  addDeviceValues(body);
  body.set("check_device_id", bCheckDeviceId);
  body.set("should_load_data", bLoadData);
  if (!renewToken.empty()) body.set("new_token", renewToken);
  request(getConnURL(proto::kPathLogin), body.dump(), std::move(callback), {});
}

void ConnManager::logoutUser(const std::string& uid, const std::string& token, SendRequestCallback callback) {
  if (uid.empty() || token.empty()) return refuse(callback, "parameter is wrong!");
  request(getConnURL(proto::kPathLogout), signing(uid, token).dump(), std::move(callback),
          Reply::make(false, true, false));
}

void ConnManager::savePlayerData(const std::string& uid, const std::string& token,
                                 const std::string& dataJsonStr, bool bCheckDeviceId,
                                 SendRequestCallback callback) {
  if (uid.empty() || token.empty() || dataJsonStr.empty()) return refuse(callback, "parameter is wrong!");
  if (!GameManagerAccount::checkUid(uid)) return refuse(callback, nullptr);
  const std::optional<std::string> data = compressRecord(dataJsonStr);
  if (!data) return refuse(callback, "parameter is wrong!");
  JSONNode body = signing(uid, token);
  body.set("device_id", GameManagerAccount::getDeviceId(false));
  body.set("check_device_id", bCheckDeviceId);
  body.set("data", *data);
  request(getConnURL(proto::kPathSave), body.dump(), std::move(callback), Reply::make(false, true, false));
}

void ConnManager::loadPlayerData(const std::string& uid, const std::string& token,
                                 SendRequestCallback callback) {
  if (uid.empty() || token.empty()) return refuse(callback, "parameter is wrong!");
  if (!GameManagerAccount::checkUid(uid)) return refuse(callback, nullptr);
  request(getConnURL(proto::kPathLoad), signing(uid, token).dump(), std::move(callback), {});
}

void ConnManager::getPlayerRecords(const std::string& uid, const std::string& token,
                                   SendRequestCallback callback) {
  if (uid.empty() || token.empty()) return refuse(callback, "parameter is wrong!");
  if (!GameManagerAccount::checkUid(uid)) return refuse(callback, nullptr);
  request(getConnURL(proto::kPathRecords), signing(uid, token).dump(), std::move(callback), {});
}

void ConnManager::getPlayerRecordTime(const std::string& uid, const std::string& token,
                                      SendRequestCallback callback) {
  if (uid.empty()) return refuse(callback, "parameter is wrong!");
  if (!GameManagerAccount::checkUid(uid)) return refuse(callback, nullptr);
  request(getConnURL(proto::kPathRecordTime + enc(uid) + "?" + signedQuery(uid, token)), std::nullopt,
          std::move(callback), {});
}

void ConnManager::updatePlayerNickname(const std::string& uid, const std::string& token,
                                       const std::string& nickname, SendRequestCallback callback) {
  if (uid.empty() || token.empty()) return refuse(callback, "parameter is wrong!");
  if (!GameManagerAccount::checkUid(uid)) return refuse(callback, nullptr);
  JSONNode body = signing(uid, token);
  body.set("nickname", nickname);
  request(getConnURL(proto::kPathUpdateNickname), body.dump(), std::move(callback), {});
}

void ConnManager::sendDeleteAccountRequest(const std::string& uid, const std::string& token,
                                           const std::string& nickname, CommonConst::Platform platform,
                                           SendRequestCallback callback) {
  const std::string ts = MyUtilsTime::getNow();
  JSONNode body = JSONNode::object();
  body.set("uid", uid);
  body.set("lang", UserPref::getLanguageCode());
  body.set("access_token", GameManagerAccount::generateAccessToken(uid, token, ts));
  body.set("timestamp", ts);
  body.set("nickname", nickname);
  // This one request names the platform with its capital.
  body.set("platform", enums::toString(platform));
  const std::string url = getConnURL(proto::kPathDeleteAccountRequest);
  MyUtilsLog::log("url: " + url);
  request(url, body.dump(), std::move(callback), {});
}

void ConnManager::sendForgetLoginEmail(const std::string& uid, SendRequestCallback callback) {
  JSONNode body = JSONNode::object();
  body.set("uid", uid);
  body.set("lang", UserPref::getLanguageCode());
  request(getConnURL(proto::kPathForgetLogin), body.dump(), std::move(callback), {});
}

void ConnManager::sendVerifyEmail(const std::string& uid, const std::string& token,
                                  SendRequestCallback callback) {
  const std::string ts = MyUtilsTime::getNow();
  JSONNode body = JSONNode::object();
  body.set("uid", uid);
  body.set("lang", UserPref::getLanguageCode());
  body.set("access_token", GameManagerAccount::generateAccessToken(uid, token, ts));
  body.set("timestamp", ts);
  request(getConnURL(proto::kPathSendVerifyEmail), body.dump(), std::move(callback), {});
}

void ConnManager::checkVerifyStatus(const std::string& uid, const std::string& token,
                                    SendRequestCallback callback) {
  request(getConnURL(std::string(proto::kPathCheckVerifyStatus) + "?" + signedQuery(uid, token)),
          std::nullopt, std::move(callback), {});
}

void ConnManager::loadStockData(SendRequestCallback callback) {
  const std::string url = getConnURL(proto::kPathLoadStocks);
  if (answerFromCache(url, callback)) return;
  request(url, std::nullopt, std::move(callback), Reply::make(true, false, false, url));
}

void ConnManager::loadStockHistory(int index, SendRequestCallback callback) {
  const std::string url =
      getConnURL(std::string(proto::kPathLoadStockHistory) + "?index=" + std::to_string(index));
  if (answerFromCache(url, callback)) return;
  request(url, std::nullopt, std::move(callback), Reply::make(false, false, false, url));
}

void ConnManager::reportPlayer(const std::string& uid, const std::string& token, const std::string& targetUid,
                               SendRequestCallback callback) {
  if (uid.empty() || token.empty())
    return refuse(callback, "there is no userId or token, skip sending request to server.");
  JSONNode body = signing(uid, token);
  body.set("target_uid", targetUid);
  request(getConnURL(proto::kPathReportPlayer), body.dump(), std::move(callback), {});
}

void ConnManager::getPlayerDeviceId(const std::string& uid, const std::string& token, bool bNoChacheData,
                                    SendRequestCallback callback) {
  // Cached under the address without its signature, which changes every second.
  const std::string key = getConnURL(std::string(proto::kPathDeviceId) + "?uid=" + enc(uid));
  if (!bNoChacheData && answerFromCache(key, callback)) return;
  request(getConnURL(std::string(proto::kPathDeviceId) + "?" + signedQuery(uid, token)), std::nullopt,
          std::move(callback), Reply::make(false, false, false, key));
}

void ConnManager::updatePriceChangeData(const std::string& uid, const std::string& token,
                                        const std::string& jsonstr, SendRequestCallback callback) {
  if (uid.empty() || token.empty())
    return refuse(callback, "there is no userId or token, skip sending request to server.");
  JSONNode body = signing(uid, token);
  body.set("data", jsonstr);
  request(getConnURL(proto::kPathUpdatePriceChange), body.dump(), std::move(callback), {});
}

void ConnManager::loadPriceChangeData(SendRequestCallback callback, bool bNoChacheData) {
  const std::string url = getConnURL(proto::kPathLoadPriceChange);
  if (!bNoChacheData && answerFromCache(url, callback)) return;
  request(url, std::nullopt, std::move(callback), Reply::make(false, false, false, url));
}
