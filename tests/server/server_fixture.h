/*
 * Runs a real GameServer inside the test process and talks to it over HTTP, so tests see what a
 * client sees. Set-up makes a temporary directory, starts the server on its own thread and points
 * an HTTP client at its port; tear-down undoes this. Request bodies are signed with tokens derived
 * from an Account and the fixture's clock, and replies pass through one envelope check that
 * returns the parsed JSON. The server takes its time from that same clock, which stands still
 * until a test sets it.
 */
#pragma once
// A game server on an ephemeral loopback port with a temporary database and outbox, a fixed clock,
// and a client that speaks the protocol the way the game does.
#include <build_settings.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server/game_server.h"
#include "server/protocol.h"
#include "server/util.h"

namespace wm::server::testing {

using nlohmann::json;
namespace proto = wm::protocol;

// 2026-03-01 12:00:00 UTC.
inline constexpr std::int64_t kStartTime = 1772366400;

struct Account {
  std::string uid;
  std::string password;
  std::string deviceId;
  // The uid is normalized before it goes into the token, while request bodies carry it as written.
  std::string token() const {
    return proto::playerToken(normalizeUid(uid), password, wm::build::kPlayerTokenSalt);
  }
};

class ServerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array.
    char pattern[] = "/tmp/wm-server-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    start(defaultSettings());
  }

  void TearDown() override {
    stopServer();
    std::filesystem::remove_all(dir);
  }

  static Settings defaultSettings() {
    Settings s;
    s.version = "1.2.0";
    s.forceUpdate = 1;
    s.adRewardedVideo = 1;
    s.adInterstitial = 0;
    s.adBanner = 1;
    s.threads = 4;
    return s;
  }

  // restart() uses this too, so `dir` may already hold a database. The order matters: the port is
  // known only after bind, and the client needs it. Port 0 lets the system pick a free one.
  void start(Settings settings) {
    ServerOptions o;
    o.dbPath = dir + "/server.db";
    o.outboxDir = dir + "/outbox";
    o.settings = std::move(settings);
    // Both callbacks capture the fixture and may run on server threads, hence the atomic and the
    // mutex; the fixture must outlive the server.
    o.clock = [this] { return clock.load(); };
    o.log = [this](std::string_view line) {
      std::lock_guard lock(logMutex);
      logText.append(line).append("\n");
    };
    std::string error;
    server = GameServer::create(std::move(o), error);
    ASSERT_TRUE(server) << error;
    ASSERT_GT(server->bind("127.0.0.1", 0), 0);
    ASSERT_TRUE(server->open(error)) << error;
    serving = std::thread([this] { server->listen(); });
    client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    client->set_tcp_nodelay(true);
    client->set_read_timeout(10, 0);
  }

  // The listening thread uses `server`, so it is stopped and joined before the pointer is reset;
  // destroying a thread that is still joinable ends the process. The checks let this run twice or
  // after a start that failed halfway.
  void stopServer() {
    client.reset();
    if (server) server->stop();
    if (serving.joinable()) serving.join();
    server.reset();
  }

  // The directory, clock and log text carry over, so a test can check what survives in the
  // database. The port may change, which is why start() builds a new client.
  void restart(Settings settings = defaultSettings()) {
    stopServer();
    start(std::move(settings));
  }

  std::string now() const { return proto::formatTimestamp(clock.load()); }

  // The envelope of a reply; fails the test when the reply is not one.
  json envelope(const httplib::Result& res) {
    EXPECT_TRUE(res) << "no reply";
    // This substitute lets a caller go on to index "code" and "data" after a failure; it then
    // reports a mismatch with -1 instead of crashing.
    if (!res) return json{{"code", -1}, {"data", nullptr}};
    EXPECT_EQ(res->status, 200);
    json e = json::parse(res->body, nullptr, false);
    EXPECT_TRUE(e.is_object()) << res->body;
    if (!e.is_object()) return json{{"code", -1}, {"data", nullptr}};
    for (const char* key : {"path", "message", "code", "time", "data"}) EXPECT_TRUE(e.contains(key)) << key;
    // Holds exactly because the clock stands still; a test must move it between requests, not
    // during one.
    EXPECT_EQ(e["time"], now());
    return e;
  }

  json postRaw(const std::string& path, const std::string& body) {
    return envelope(client->Post(std::string(proto::kBasePath) + path, body, "text/json"));
  }
  json post(const std::string& path, const json& body) { return postRaw(path, body.dump()); }
  json get(const std::string& pathAndQuery) {
    return envelope(client->Get(std::string(proto::kBasePath) + pathAndQuery));
  }

  static std::string compress(const std::string& text) { return base64Encode(gzip(text)); }
  // `money` tells one record from another: record(42) is {"money":42,"villages":[]}, gzipped and
  // then Base64-encoded.
  static std::string record(int money) {
    return compress(json{{"money", money}, {"villages", json::array()}}.dump());
  }

  json registerBody(const Account& a, const std::string& nickname = "", const std::string& data = "",
                    bool verified = false) const {
    return json{{"uid", a.uid},           {"token", a.token()},
                {"nickname", nickname},   {"timestamp", now()},
                {"verified", verified},   {"platform", "android"},
                {"device", "Test Phone"}, {"device_id", a.deviceId},
                {"os_version", "Linux"},  {"app_version", "1.0.0"},
                {"lang", "en"},           {"data", data}};
  }

  json registerAccount(const Account& a, const std::string& nickname = "", const std::string& data = "") {
    return post(proto::kPathRegister, registerBody(a, nickname, data));
  }

  // The signing members as the game sends them, with the timestamp `offset` seconds from the server's clock.
  json signing(const Account& a, std::int64_t offset = 0, const std::string& token = "") const {
    // The token is made from the shifted timestamp, so the two still match and just their age is
    // off: an offset of -60 signs as of one minute before the server's time.
    const std::string ts = proto::formatTimestamp(clock.load() + offset);
    return json{{"uid", a.uid},
                {"access_token",
                 proto::accessToken(token.empty() ? a.token() : token, wm::build::kAccessTokenSalt, ts)},
                {"timestamp", ts}};
  }

  json loginBody(const Account& a, bool checkDevice = true, bool loadData = true,
                 const std::string& deviceId = "") const {
    json b = signing(a);
    b["platform"] = "android";
    b["device"] = "Test Phone";
    b["device_id"] = deviceId.empty() ? a.deviceId : deviceId;
    b["os_version"] = "Linux";
    b["app_version"] = "1.0.0";
    b["lang"] = "en";
    b["check_device_id"] = checkDevice;
    b["should_load_data"] = loadData;
    return b;
  }

  json login(const Account& a, bool checkDevice = true, bool loadData = true,
             const std::string& deviceId = "") {
    return post(proto::kPathLogin, loginBody(a, checkDevice, loadData, deviceId));
  }

  json saveBody(const Account& a, const std::string& data, const std::string& deviceId = "") const {
    json b = signing(a);
    b["device_id"] = deviceId.empty() ? a.deviceId : deviceId;
    b["check_device_id"] = true;
    b["data"] = data;
    return b;
  }

  json save(const Account& a, const std::string& data, const std::string& deviceId = "") {
    return post(proto::kPathSave, saveBody(a, data, deviceId));
  }

  // "?uid=...&access_token=...&timestamp=..." for the signed queries.
  std::string signedQuery(const Account& a, std::int64_t offset = 0, const std::string& token = "") const {
    const json s = signing(a, offset, token);
    return "?" + proto::signedQuery(s["uid"].get<std::string>(), s["access_token"].get<std::string>(),
                                    s["timestamp"].get<std::string>());
  }

  std::vector<std::filesystem::path> mails() const {
    std::vector<std::filesystem::path> out;
    if (!std::filesystem::exists(dir + "/outbox")) return out;
    for (const auto& e : std::filesystem::directory_iterator(dir + "/outbox"))
      if (e.path().extension() == ".eml") out.push_back(e.path());
    // directory_iterator gives no fixed order. mailLink() takes the last match as the newest, so
    // it relies on file names that sort in the order of writing.
    std::sort(out.begin(), out.end());
    return out;
  }

  static std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  // The link of the newest mail of a kind ("verify", "reset", "delete") to `to`, as path and query.
  std::string mailLink(const std::string& kind, const std::string& to) {
    // Later matches overwrite earlier ones; with no match the result is empty.
    std::string link;
    for (const auto& m : mails()) {
      if (m.filename().string().find("-" + kind + "-") == std::string::npos) continue;
      const std::string text = readFile(m);
      if (text.find("To: " + to + "\r\n") != 0) continue;
      const std::string root = server->publicUrl();
      const auto at = text.find(root + proto::kBasePath);
      if (at == std::string::npos) continue;
      const auto end = text.find_first_of("\r\n", at);
      // Cutting off the public root leaves a path that starts with kBasePath and can be passed to
      // client->Get as it is.
      link = text.substr(at + root.size(), end - at - root.size());
    }
    return link;
  }

  std::string log() {
    std::lock_guard lock(logMutex);
    return logText;
  }

  std::string dir;
  std::atomic<std::int64_t> clock{kStartTime};
  std::unique_ptr<GameServer> server;
  std::unique_ptr<httplib::Client> client;
  std::thread serving;
  std::mutex logMutex;
  std::string logText;
};

}  // namespace wm::server::testing
