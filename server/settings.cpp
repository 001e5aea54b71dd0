/*
 * Turns the JSON settings text into a Settings value, or into one error message. load reads the
 * file and hands its text and folder to parse. parse starts from the defaults and lets a Reader
 * per JSON object overwrite the members that are present. The first bad member ends the work with
 * an error and no value, so a caller never gets half-read settings. Keys that are not looked up
 * are ignored.
 */
#include "server/settings.h"

#include <build_settings.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace wm::server {

using nlohmann::json;

namespace {

// Reads members of one JSON object. A missing key counts as success and leaves `out` at its
// default, so calls can be chained with || and stop at the first bad one. It holds references: the
// node and the error string must outlive it.
struct Reader {
  const json& node;
  std::string where;
  std::string& error;

  // Returns false so that a caller can return it directly. A news entry with pkey 0 gives: news:
  // "pkey" must be a whole number from 1 to 2147483647.
  bool fail(const std::string& key, const char* want) {
    error = where + "\"" + key + "\" must be " + want;
    return false;
  }
  bool text(const char* key, std::string& out) {
    if (!node.contains(key)) return true;
    if (!node[key].is_string()) return fail(key, "a text");
    out = node[key].get<std::string>();
    return true;
  }
  template <class T>
  bool integer(const char* key, T& out, long long lo, long long hi) {
    if (!node.contains(key)) return true;
    const json& v = node[key];
    // 5.0 is refused, being a float in JSON. An unsigned number too big for long long turns
    // negative here and falls below `lo`, which is 0 or more in each call.
    if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
      return fail(key, ("a whole number from " + std::to_string(lo) + " to " + std::to_string(hi)).c_str());
    out = static_cast<T>(v.get<long long>());
    return true;
  }
  // Takes the numbers 0 and 1; JSON true and false are refused.
  bool switchValue(const char* key, int& out) { return integer(key, out, 0, 1); }
  bool boolean(const char* key, bool& out) {
    if (!node.contains(key)) return true;
    if (!node[key].is_boolean()) return fail(key, "true or false");
    out = node[key].get<bool>();
    return true;
  }
};

}  // namespace

Settings::Settings() : version(wm::build::kAppVersion) {}

std::optional<Settings> Settings::parse(const std::string& text, const std::string& baseDir,
                                        std::string& error) {
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "the settings file is not a JSON object";
    return std::nullopt;
  }
  Settings s;
  Reader r{root, "", error};
  // A signed copy for the range check, starting at the default so that a missing key changes
  // nothing.
  long long maxBody = static_cast<long long>(s.maxBodyBytes);
  if (!r.text("server_key_file", s.serverKeyFile) || !r.text("public_url", s.publicUrl) ||
      !r.integer("threads", s.threads, 1, 1024) || !r.integer("max_body_bytes", maxBody, 1024, 1LL << 30) ||
      !r.integer("mail_link_seconds", s.mailLinkSeconds, 60, 365LL * 86400))
    return std::nullopt;
  s.maxBodyBytes = static_cast<std::size_t>(maxBody);
  // "a.key" with the folder "/etc/wm" becomes "/etc/wm/a.key". An empty name stays empty, because
  // joining it would yield the folder and lose its special meaning.
  if (!s.serverKeyFile.empty() && std::filesystem::path(s.serverKeyFile).is_relative())
    s.serverKeyFile = (std::filesystem::path(baseDir) / s.serverKeyFile).string();

  if (root.contains("service_info")) {
    const json& info = root["service_info"];
    if (!info.is_object()) {
      error = "\"service_info\" must be an object";
      return std::nullopt;
    }
    Reader ri{info, "service_info: ", error};
    if (!ri.text("version", s.version) || !ri.switchValue("force_update", s.forceUpdate) ||
        !ri.switchValue("ad_rewarded_video", s.adRewardedVideo) ||
        !ri.switchValue("ad_interstitial", s.adInterstitial) || !ri.switchValue("ad_banner", s.adBanner))
      return std::nullopt;
  }
  if (root.contains("news")) {
    if (!root["news"].is_array()) {
      error = "\"news\" must be a list";
      return std::nullopt;
    }
    for (const json& item : root["news"]) {
      if (!item.is_object()) {
        error = "every news entry must be an object";
        return std::nullopt;
      }
      NewsItem n;
      Reader rn{item, "news: ", error};
      // Checked apart, since the Reader would accept a missing key and leave 0.
      if (!item.contains("pkey")) {
        error = "news: every entry needs a \"pkey\"";
        return std::nullopt;
      }
      if (!rn.integer("pkey", n.pkey, 1, (1LL << 31) - 1) || !rn.text("message", n.message) ||
          !rn.text("message_zh", n.messageZh) || !rn.text("platform", n.platform))
        return std::nullopt;
      s.news.push_back(std::move(n));
    }
  }
  if (root.contains("redeem_codes")) {
    if (!root["redeem_codes"].is_array()) {
      error = "\"redeem_codes\" must be a list";
      return std::nullopt;
    }
    for (const json& item : root["redeem_codes"]) {
      if (!item.is_object() || !item.contains("code") || !item["code"].is_string() ||
          item["code"].get<std::string>().empty()) {
        error = "redeem_codes: every entry needs a non-empty \"code\"";
        return std::nullopt;
      }
      RedeemCode c;
      Reader rc{item, "redeem_codes: ", error};
      if (!rc.integer("type", c.type, 0, 1000) || !rc.integer("amount", c.amount, 0, 999999999) ||
          !rc.boolean("forever", c.forever))
        return std::nullopt;
      // emplace keeps the first entry and reports false for a repeated code, which is refused
      // rather than dropped. Codes are compared exactly, case included.
      if (!s.redeemCodes.emplace(item["code"].get<std::string>(), c).second) {
        error = "redeem_codes: \"" + item["code"].get<std::string>() + "\" is listed twice";
        return std::nullopt;
      }
    }
  }
  return s;
}

std::optional<Settings> Settings::load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the settings file " + path;
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // A bare file name has an empty parent path, so relative names then stay relative to the working
  // directory.
  auto s = parse(ss.str(), std::filesystem::path(path).parent_path().string(), error);
  if (!s) error = path + ": " + error;
  return s;
}

}  // namespace wm::server
