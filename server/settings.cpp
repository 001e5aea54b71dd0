#include "server/settings.h"

#include <build_settings.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

namespace wm::server {

using nlohmann::json;

namespace {

struct Reader {
  const json& node;
  std::string where;
  std::string& error;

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
    if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
      return fail(key, ("a whole number from " + std::to_string(lo) + " to " + std::to_string(hi)).c_str());
    out = static_cast<T>(v.get<long long>());
    return true;
  }
  bool switchValue(const char* key, int& out) { return integer(key, out, 0, 1); }
  bool boolean(const char* key, bool& out) {
    if (!node.contains(key)) return true;
    if (!node[key].is_boolean()) return fail(key, "true or false");
    out = node[key].get<bool>();
    return true;
  }
};

// "line 3, column 7" of a byte offset (the parser counts one past the byte it stopped at).
std::string position(const std::string& text, std::size_t byte) {
  const std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

void warnUnknown(const json& node, const std::string& where, std::initializer_list<const char*> known,
                 std::vector<std::string>& warnings) {
  for (const auto& [key, value] : node.items()) {
    bool found = false;
    for (const char* k : known) found = found || key == k;
    if (!found) warnings.push_back(where + "unknown key \"" + key + "\" is ignored");
  }
}

}  // namespace

Settings::Settings() : version(wm::build::kAppVersion) {}

std::optional<Settings> Settings::parse(const std::string& text, const std::string& baseDir,
                                        std::string& error) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    error = "not valid JSON at " + position(text, e.byte) + ": " + e.what();
    return std::nullopt;
  }
  if (!root.is_object()) {
    error = "the settings file is not a JSON object";
    return std::nullopt;
  }
  Settings s;
  // A misspelt key would otherwise be ignored without a word.
  warnUnknown(root, "",
              {"service_info", "news", "redeem_codes", "server_key_file", "public_url", "threads",
               "max_body_bytes", "mail_link_seconds"},
              s.warnings);
  Reader r{root, "", error};
  long long maxBody = static_cast<long long>(s.maxBodyBytes);
  if (!r.text("server_key_file", s.serverKeyFile) || !r.text("public_url", s.publicUrl) ||
      !r.integer("threads", s.threads, 1, 1024) || !r.integer("max_body_bytes", maxBody, 1024, 1LL << 30) ||
      !r.integer("mail_link_seconds", s.mailLinkSeconds, 60, 365LL * 86400))
    return std::nullopt;
  s.maxBodyBytes = static_cast<std::size_t>(maxBody);
  if (!s.serverKeyFile.empty() && std::filesystem::path(s.serverKeyFile).is_relative())
    s.serverKeyFile = (std::filesystem::path(baseDir) / s.serverKeyFile).string();

  if (root.contains("service_info")) {
    const json& info = root["service_info"];
    if (!info.is_object()) {
      error = "\"service_info\" must be an object";
      return std::nullopt;
    }
    warnUnknown(info, "service_info: ",
                {"version", "force_update", "ad_rewarded_video", "ad_interstitial", "ad_banner"}, s.warnings);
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
      warnUnknown(item, "news: ", {"pkey", "message", "message_zh", "platform"}, s.warnings);
      Reader rn{item, "news: ", error};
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
      const std::string code = item["code"].get<std::string>();
      warnUnknown(item, "redeem_codes: \"" + code + "\": ", {"code", "type", "amount", "forever"},
                  s.warnings);
      // Without its type the game cannot tell what the code grants.
      if (!item.contains("type")) {
        error = "redeem_codes: \"" + code + "\" has no \"type\"";
        return std::nullopt;
      }
      Reader rc{item, "redeem_codes: \"" + code + "\": ", error};
      if (!rc.integer("type", c.type, 1, 1000) || !rc.integer("amount", c.amount, 0, 999999999) ||
          !rc.boolean("forever", c.forever))
        return std::nullopt;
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
  auto s = parse(ss.str(), std::filesystem::path(path).parent_path().string(), error);
  if (!s) error = path + ": " + error;
  return s;
}

}  // namespace wm::server
