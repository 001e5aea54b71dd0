#pragma once
// The server's settings file (JSON): service information, news, redeem codes, the server key file
// and the address that e-mail links point to. Every member is optional.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wm::server {

struct NewsItem {
  std::int64_t pkey = 0;
  std::string message;
  std::string messageZh;
  std::string platform;  // empty: every platform
};

struct RedeemCode {
  int type = 0;
  std::int64_t amount = 0;
  bool forever = false;  // may be redeemed any number of times
};

struct Settings {
  // Service information.
  std::string version;
  int forceUpdate = 0;
  int adRewardedVideo = 1;
  int adInterstitial = 0;
  int adBanner = 0;

  std::vector<NewsItem> news;
  std::map<std::string, RedeemCode> redeemCodes;

  // Empty: beside the database, "<db>.key".
  std::string serverKeyFile;
  // Root of the links in e-mails; empty: "http://" + the listening address.
  std::string publicUrl;
  int threads = 32;
  std::size_t maxBodyBytes = 8 * 1024 * 1024;
  std::int64_t mailLinkSeconds = 24 * 3600;

  Settings();
  // Reads the file; relative paths in it are taken from the file's folder.
  static std::optional<Settings> load(const std::string& path, std::string& error);
  static std::optional<Settings> parse(const std::string& text, const std::string& baseDir,
                                       std::string& error);
};

}  // namespace wm::server
