#pragma once
// What the game server said about the service at start: newest version, forced update, the
// advertisement switches and the server's clock.
#include <optional>
#include <string>

#include "core/json_node.h"
#include "core/singleton.h"
#include "core/utils_time.h"

class ServerInfo : public Singleton<ServerInfo> {
 public:
  // None until a reply arrived.
  std::optional<std::string> version;
  // Every switch starts on, so a player without a connection is still offered rewarded videos.
  bool bForceUpdate = true;
  bool bPlayRewardedVideoAd = true;
  bool bPlayInterstitialAd = true;
  bool bPlayBanerAd = true;
  DateTime systemTime = MyUtilsTime::getNowDate();

  // Sets the fields of the keys the node holds; false (with "get exception: ...") when it is not an object.
  bool parseJSONFromServer(const JSONNode& node);
  bool isConnected() const { return version.has_value(); }
  void Reset();
  void Info() const;
  std::string ToString() const;
};
