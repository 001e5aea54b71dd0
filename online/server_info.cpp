#include "online/server_info.h"

#include "core/utils_log.h"

bool ServerInfo::parseJSONFromServer(const JSONNode& node) {
  if (!node.isObject()) {
    MyUtilsLog::logError("get exception: the service information is not a JSON object");
    return false;
  }
  if (node.has("version")) version = node["version"].asString();
  auto flag = [&](const char* key, bool& field) {
    if (node.has(key)) field = node[key].asInt() == 1;
  };
  flag("force_update", bForceUpdate);
  flag("ad_rewarded_video", bPlayRewardedVideoAd);
  flag("ad_interstitial", bPlayInterstitialAd);
  flag("ad_banner", bPlayBanerAd);
  return true;
}

void ServerInfo::Reset() {
  version.reset();
  bForceUpdate = true;
  bPlayRewardedVideoAd = true;
  bPlayInterstitialAd = true;
  bPlayBanerAd = true;
  systemTime = MyUtilsTime::getNowDate();
}

void ServerInfo::Info() const {
  MyUtilsLog::log(ToString());
}

std::string ServerInfo::ToString() const {
  auto b = [](bool v) { return std::string(v ? "True" : "False"); };
  const std::string line(52, '=');
  std::string s;
  s += line + "\n";
  s += "[ServerInfo]\n";
  s += "version: " + version.value_or("") + "\n";
  s += "force update:" + b(bForceUpdate) + "\n";
  s += "rewarded video: " + b(bPlayRewardedVideoAd) + "\n";
  s += "interstitial: " + b(bPlayInterstitialAd) + "\n";
  s += "banner: " + b(bPlayBanerAd) + "\n";
  s += "system time: " + MyUtilsTime::getTimestamp(systemTime) + "\n";
  s += line;
  return s;
}
