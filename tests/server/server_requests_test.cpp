// Service information, news, redeem codes, and requests the server must refuse whole.
#include "server/command_line.h"
#include "tests/server/server_fixture.h"

namespace wm::server::testing {
namespace {

const Account kAlice{"alice@example.com", "secret1", "DEVICE-A"};

using Requests = ServerFixture;

TEST_F(Requests, ServiceInformationComesFromTheSettings) {
  // The platform is the last part of the path. The whole object is compared, so a member added to
  // the reply fails here too.
  json r = get(std::string(proto::kPathServiceInfo) + "android");
  ASSERT_EQ(r["code"], 0);
  EXPECT_EQ(r["data"], (json{{"version", "1.2.0"},
                             {"force_update", 1},
                             {"ad_rewarded_video", 1},
                             {"ad_interstitial", 0},
                             {"ad_banner", 1}}));
  EXPECT_EQ(get(proto::kPathServiceInfo)["code"], proto::RESP_CODE_REQUEST_DENY) << "no platform";
}

// Settings::parse is called directly; the running server plays no part. Its second argument is the
// directory that relative paths are resolved against, so "keys/server.key" becomes
// "/etc/wm/keys/server.key".
TEST_F(Requests, SettingsFilesAreReadAndRefusedWhenMalformed) {
  std::string error;
  auto s = Settings::parse(R"({"service_info": {"version": "2.0.1", "force_update": 0, "ad_banner": 0},
      "news": [{"pkey": 3, "message": "hi", "message_zh": "ni hao", "platform": "android"}],
      "redeem_codes": [{"code": "GOLD", "type": 3, "amount": 500}, {"code": "ALL", "type": 2, "amount": 5, "forever": true}],
      "server_key_file": "keys/server.key", "public_url": "http://games.example:8787", "threads": 8})",
                           "/etc/wm", error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->version, "2.0.1");
  EXPECT_EQ(s->forceUpdate, 0);
  EXPECT_EQ(s->adRewardedVideo, 1) << "an absent switch keeps its default";
  ASSERT_EQ(s->news.size(), 1u);
  EXPECT_EQ(s->news[0].messageZh, "ni hao");
  EXPECT_EQ(s->redeemCodes.at("GOLD").amount, 500);
  EXPECT_TRUE(s->redeemCodes.at("ALL").forever);
  EXPECT_EQ(s->serverKeyFile, "/etc/wm/keys/server.key");
  EXPECT_EQ(s->threads, 8);

  // What is wrong is named: where the JSON breaks, and which redeem code lacks its type.
  struct Named {
    const char* text;
    const char* says;
  };
  for (const Named& n :
       {Named{"{\n  \"threads\": 4,\n  \"news\": [1,,2]\n}", "line 3, column 14"},
        Named{"{\"threads\": 4", "line 1, column 14"},
        Named{R"({"redeem_codes": [{"code": "GOLD", "amount": 5}]})", "\"GOLD\" has no \"type\""},
        Named{R"({"redeem_codes": [{"code": "GOLD", "type": 0}]})", "\"GOLD\": \"type\" must be"}}) {
    // The same string serves every case, so it is emptied first: text left by the case before
    // could otherwise pass for this one's.
    error.clear();
    EXPECT_FALSE(Settings::parse(n.text, "/", error)) << n.text;
    EXPECT_NE(error.find(n.says), std::string::npos) << error;
  }
  // An unknown key does not stop the server but is reported.
  error.clear();
  auto typo = Settings::parse(
      R"({"thread": 8, "service_info": {"verison": "2"}, "news": [{"pkey": 1, "msg": "x"}]})", "/", error);
  ASSERT_TRUE(typo) << error;
  // The order is checked as well: the top-level key first, then the one in service_info, then the
  // one in the news item.
  ASSERT_EQ(typo->warnings.size(), 3u);
  EXPECT_NE(typo->warnings[0].find("\"thread\""), std::string::npos) << typo->warnings[0];
  EXPECT_NE(typo->warnings[1].find("service_info: unknown key \"verison\""), std::string::npos)
      << typo->warnings[1];
  EXPECT_NE(typo->warnings[2].find("\"msg\""), std::string::npos) << typo->warnings[2];
  EXPECT_TRUE(s->warnings.empty());

  // A wrong container type, a force_update of 2, a news item without pkey or zero threads must
  // each refuse the whole file. Here the error has to be present, but its wording is not checked.
  for (const char* bad : {"[]", "{", R"({"service_info": []})", R"({"service_info": {"force_update": 2}})",
                          R"({"service_info": {"version": 3}})", R"({"news": {}})",
                          R"({"news": [{"message": "x"}]})", R"({"redeem_codes": [{"type": 1}]})",
                          R"({"redeem_codes": [{"code": "A"}, {"code": "A"}]})", R"({"threads": 0})"}) {
    error.clear();
    EXPECT_FALSE(Settings::parse(bad, "/", error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST_F(Requests, NewsIsTheNewestItemForThePlatform) {
  EXPECT_EQ(get(std::string(proto::kPathNews) + "?platform=android")["code"], proto::RESP_CODE_NO_DATA);

  Settings s = defaultSettings();
  // An empty platform fits every platform. Android can have 4 and 9 and gets 9; 12 has the highest
  // pkey but is for ios; windows is left with 4.
  s.news = {NewsItem{4, "old", "jiu", ""}, NewsItem{9, "new", "xin", "android"},
            NewsItem{12, "ios only", "", "ios"}};
  restart(s);
  json r = get(std::string(proto::kPathNews) + "?platform=android");
  ASSERT_EQ(r["code"], 0);
  EXPECT_EQ(r["data"], (json{{"pkey", 9}, {"message", "new"}, {"message_zh", "xin"}}));
  EXPECT_EQ(get(std::string(proto::kPathNews) + "?platform=windows")["data"]["pkey"], 4);
}

TEST_F(Requests, RedeemCodesAreGivenOnceUnlessForever) {
  Settings s = defaultSettings();
  s.redeemCodes = {{"GOLD500", RedeemCode{3, 500, false}}, {"SPEED", RedeemCode{1, 1, true}}};
  restart(s);
  struct Case {
    std::string code;
    int respCode;
    int status;
  };
  // The cases share one database and depend on their order. The first GOLD500 gives status 0; the
  // second is trimmed to the same code and gives 1, already redeemed; SPEED is forever and gives
  // 99 both times. Lower-case gold500 is unknown, so codes are case-sensitive. An expected status
  // of -1 marks the cases whose reply has null data.
  for (const Case& c :
       {Case{"GOLD500", 0, 0}, Case{" GOLD500 ", 0, 1}, Case{"SPEED", 0, 99}, Case{"SPEED", 0, 99},
        Case{"gold500", proto::RESP_CODE_NO_DATA, -1}, Case{"NOPE", proto::RESP_CODE_NO_DATA, -1},
        Case{"", proto::RESP_CODE_PARAMETER_WRONG, -1}}) {
    json r = post(proto::kPathRedeemCode, json{{"code", c.code}});
    EXPECT_EQ(r["code"], c.respCode) << c.code;
    if (c.status < 0) {
      EXPECT_TRUE(r["data"].is_null());
      continue;
    }
    EXPECT_EQ(r["data"]["status"], c.status) << c.code;
    EXPECT_EQ(r["data"]["code"], trim(c.code));
  }
  // GOLD500 is used up by now, yet the reply still carries its type and amount, so a client has to
  // look at the status.
  json r = post(proto::kPathRedeemCode, json{{"code", "GOLD500"}});
  EXPECT_EQ(r["data"]["type"], 3);
  EXPECT_EQ(r["data"]["amount"], 500);
  // A restart keeps what was redeemed.
  restart(s);
  EXPECT_EQ(post(proto::kPathRedeemCode, json{{"code", "GOLD500"}})["data"]["status"], 1);
}

TEST_F(Requests, WrongMethodsAndUnknownPathsGetAnEnvelope) {
  EXPECT_EQ(get(proto::kPathLogin)["code"], proto::RESP_CODE_WRONG_REQUEST_METHOD);
  EXPECT_EQ(postRaw(std::string(proto::kPathServiceInfo) + "android", "{}")["code"],
            proto::RESP_CODE_WRONG_REQUEST_METHOD);
  EXPECT_EQ(get("/player/nothing")["code"], proto::RESP_CODE_REQUEST_DENY);
  // get() would prepend kBasePath, so the client is called directly to reach a path outside it;
  // even that must answer with an envelope and status 200.
  EXPECT_EQ(envelope(client->Get("/elsewhere"))["code"], proto::RESP_CODE_REQUEST_DENY);
}

TEST_F(Requests, TheSitePagesAnswerInThePlayersLanguage) {
  struct Case {
    const char* path;
    const char* lang;      // asked for
    const char* answered;  // the page's language
    const char* title;
  } cases[] = {
      {"/game", "", "en", "<title>Waymarket</title>"},
      {"/game/", "zh-TW", "zh-TW", "<title>Waymarket</title>"},
      {"/game/eula", "ja", "ja", "<title>利用規約</title>"},
      {"/game/privacy", "ko", "ko", "<title>개인정보 안내</title>"},
      {"/game/privacy", "fr", "en", "<title>Privacy notice</title>"},
      {"/game/help_translate", "zh-CN", "zh-CN", "<title>协助翻译</title>"},
  };
  // These replies are HTML and would fail envelope(), so the client is used directly. An empty
  // lang sends no query and is answered in English, as is "fr". The language must show both in the
  // header and in the html tag.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.lang);
    auto res = client->Get(std::string(c.path) + (*c.lang ? std::string("?lang=") + c.lang : ""));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Language"), c.answered);
    EXPECT_NE(res->body.find(std::string("<html lang=\"") + c.answered + "\""), std::string::npos);
    EXPECT_NE(res->body.find(c.title), std::string::npos) << res->body;
  }
  // Anything else under the root is still an operation.
  EXPECT_EQ(get("/eula/more")["code"], proto::RESP_CODE_REQUEST_DENY);
}

TEST_F(Requests, StockDataIsNotKeptAndPriceChangesAreShared) {
  EXPECT_EQ(get(proto::kPathLoadStocks)["code"], proto::RESP_CODE_NO_DATA);
  EXPECT_EQ(get(std::string(proto::kPathLoadStockHistory) + "?index=2")["code"], proto::RESP_CODE_NO_DATA);
  EXPECT_EQ(get(std::string(proto::kPathLoadStockHistory) + "?index=two")["code"],
            proto::RESP_CODE_PARAMETER_WRONG);
  EXPECT_EQ(get(proto::kPathLoadPriceChange)["code"], proto::RESP_CODE_NO_DATA);
  // The update carries Alice's signing members, so she is registered first, while loading is a
  // plain unsigned query.
  ASSERT_EQ(registerAccount(kAlice)["code"], 0);
  json b = signing(kAlice);
  // The change list travels as text inside the JSON body and has to come back character for
  // character, not as a parsed object.
  b["data"] = R"({"101": 5})";
  ASSERT_EQ(post(proto::kPathUpdatePriceChange, b)["code"], 0);
  json r = get(proto::kPathLoadPriceChange);
  ASSERT_EQ(r["code"], 0);
  EXPECT_EQ(r["data"], R"({"101": 5})");
}

// A refused body leaves no trace: no account, no record, no mail.
TEST_F(Requests, BadBodiesAreAnsweredWithAnErrorAndStoreNothing) {
  // Money 42 differs from the amounts in the refused bodies, so a record stored by mistake would
  // show in the login at the end.
  const std::string kept = record(42);
  ASSERT_EQ(registerAccount(kAlice, "", kept)["code"], 0);
  const std::size_t mailsBefore = mails().size();

  const Account newcomer{"new@example.com", "pw1234", "DEVICE-N"};
  // Both helpers work on a copy, so `reg` and `sav` stay valid and a case made with them differs
  // from a good body in one member.
  auto without = [](json b, const char* key) {
    b.erase(key);
    return b;
  };
  auto with = [](json b, const char* key, json value) {
    b[key] = std::move(value);
    return b;
  };
  const json reg = registerBody(newcomer, "", record(1));
  const json sav = saveBody(kAlice, record(2));
  struct Case {
    const char* name;
    const char* path;
    std::string body;
    int code;
  };
  // Text that doesn't parse to a JSON object gives JSON_DATA_WRONG; a missing, mistyped or
  // unusable member gives PARAMETER_WRONG. The register cases for records get one step further
  // each time: not Base64, Base64 but not gzip, gzip but not a JSON object. The 33 MB of spaces
  // compress to a small body, so there the inflated size is refused, whereas the 20 MB register
  // body is good JSON behind whitespace and fails by its size alone.
  const std::vector<Case> cases = {
      {"register: not JSON", proto::kPathRegister, "uid=new@example.com", proto::RESP_CODE_JSON_DATA_WRONG},
      {"register: empty body", proto::kPathRegister, "", proto::RESP_CODE_JSON_DATA_WRONG},
      {"register: an array", proto::kPathRegister, "[1,2]", proto::RESP_CODE_JSON_DATA_WRONG},
      {"register: no uid", proto::kPathRegister, without(reg, "uid").dump(),
       proto::RESP_CODE_PARAMETER_WRONG},
      {"register: no token", proto::kPathRegister, without(reg, "token").dump(),
       proto::RESP_CODE_PARAMETER_WRONG},
      {"register: no verified", proto::kPathRegister, without(reg, "verified").dump(),
       proto::RESP_CODE_PARAMETER_WRONG},
      {"register: numeric uid", proto::kPathRegister, with(reg, "uid", 5).dump(),
       proto::RESP_CODE_PARAMETER_WRONG},
      {"register: short token", proto::kPathRegister, with(reg, "token", "abc").dump(),
       proto::RESP_CODE_PARAMETER_WRONG},
      {"register: upper-case token", proto::kPathRegister, with(reg, "token", std::string(32, 'A')).dump(),
       proto::RESP_CODE_PARAMETER_WRONG},
      {"register: verified as text", proto::kPathRegister, with(reg, "verified", "true").dump(),
       proto::RESP_CODE_PARAMETER_WRONG},
      {"register: record not Base64", proto::kPathRegister, with(reg, "data", "%%%").dump(),
       proto::RESP_CODE_PARAMETER_WRONG},
      {"register: record not gzip", proto::kPathRegister, with(reg, "data", base64Encode("plain")).dump(),
       proto::RESP_CODE_PARAMETER_WRONG},
      {"register: record not a JSON object", proto::kPathRegister, with(reg, "data", compress("[1]")).dump(),
       proto::RESP_CODE_PARAMETER_WRONG},
      {"save: not JSON", proto::kPathSave, "{\"uid\":", proto::RESP_CODE_JSON_DATA_WRONG},
      {"save: no data", proto::kPathSave, without(sav, "data").dump(), proto::RESP_CODE_PARAMETER_WRONG},
      {"save: empty data", proto::kPathSave, with(sav, "data", "").dump(), proto::RESP_CODE_PARAMETER_WRONG},
      {"save: data as object", proto::kPathSave, with(sav, "data", json{{"money", 1}}).dump(),
       proto::RESP_CODE_PARAMETER_WRONG},
      {"save: check as number", proto::kPathSave, with(sav, "check_device_id", 1).dump(),
       proto::RESP_CODE_PARAMETER_WRONG},
      {"save: no timestamp", proto::kPathSave, without(sav, "timestamp").dump(),
       proto::RESP_CODE_PARAMETER_WRONG},
      {"save: record not JSON", proto::kPathSave, with(sav, "data", compress("{broken")).dump(),
       proto::RESP_CODE_PARAMETER_WRONG},
      {"save: Base64 after the end of the gzip stream", proto::kPathSave,
       with(sav, "data", base64Encode(gzip(R"({"money":2})") + "more")).dump(),
       proto::RESP_CODE_PARAMETER_WRONG},
      {"register: Base64 after the end of the gzip stream", proto::kPathRegister,
       with(reg, "data", record(1) + "QUJD").dump(), proto::RESP_CODE_PARAMETER_WRONG},
      {"save: inflates past the bound", proto::kPathSave,
       with(sav, "data", compress("{\"a\":\"" + std::string(33 * 1024 * 1024, ' ') + "\"}")).dump(),
       proto::RESP_CODE_PARAMETER_WRONG},
      {"save: 20 MB", proto::kPathSave, with(sav, "data", std::string(20 * 1024 * 1024, 'A')).dump(),
       proto::RESP_CODE_PARAMETER_WRONG},
      {"register: 20 MB", proto::kPathRegister, std::string(20 * 1024 * 1024, ' ') + reg.dump(),
       proto::RESP_CODE_PARAMETER_WRONG},
      {"login: no check_device_id", proto::kPathLogin, without(loginBody(kAlice), "check_device_id").dump(),
       proto::RESP_CODE_PARAMETER_WRONG},
      {"redeem: code as number", proto::kPathRedeemCode, R"({"code": 7})", proto::RESP_CODE_PARAMETER_WRONG},
      {"forget: no uid", proto::kPathForgetLogin, R"({"lang": "en"})", proto::RESP_CODE_PARAMETER_WRONG},
  };
  for (const Case& c : cases) {
    json r = postRaw(c.path, c.body);
    EXPECT_EQ(r["code"], c.code) << c.name;
    EXPECT_TRUE(r["data"].is_null()) << c.name;
  }
  // %40 is the encoded @ of the newcomer's uid. None of the register cases may have created the
  // account.
  EXPECT_EQ(get(std::string(proto::kPathPlayerExist) + "new%40example.com")["code"],
            proto::RESP_CODE_USER_NOT_EXISTED);
  EXPECT_EQ(login(kAlice)["data"]["record"], kept);
  EXPECT_EQ(mails().size(), mailsBefore);
  // The connection is still usable after the refusals.
  EXPECT_EQ(save(kAlice, record(43))["code"], 0);
}

// The limit holds for a body of unstated length too: its bytes are counted as they arrive.
TEST_F(Requests, ChunkedBodiesAreBoundLikeAnyOther) {
  Settings settings = defaultSettings();
  // This is the 65536 named in the log line checked below.
  settings.maxBodyBytes = 64 * 1024;
  restart(settings);
  ASSERT_EQ(registerAccount(kAlice, "", record(1))["code"], 0);
  // A content provider without a length makes httplib send the body chunked, so no Content-Length
  // tells the server the size in advance.
  auto send = [&](const std::string& body) {
    // The provider is copied and called repeatedly, so the offset lives behind a shared pointer
    // that the copies have in common.
    auto sent = std::make_shared<std::size_t>(0);
    return client->Post(
        std::string(proto::kBasePath) + proto::kPathSave,
        [body, sent](std::size_t, httplib::DataSink& sink) {
          // A call sends at most 4096 bytes: a body of 10000 goes out as 4096, 4096 and 1808.
          const std::size_t n = std::min<std::size_t>(4096, body.size() - *sent);
          if (n > 0) sink.write(body.data() + *sent, n);
          *sent += n;
          // done() ends the chunked body; without it the client would go on asking for more.
          if (*sent == body.size()) sink.done();
          return true;
        },
        "text/json");
  };
  // An otherwise valid save with one extra member for bulk. Amounts 3 and 4 would show in the last
  // login if either body had been stored.
  auto padded = [&](int money, std::size_t padding) {
    json b = saveBody(kAlice, record(money));
    b["padding"] = std::string(padding, 'p');
    return b.dump();
  };
  EXPECT_EQ(envelope(send(saveBody(kAlice, record(2)).dump()))["code"], 0) << "a small chunked save is taken";
  json r = envelope(send(padded(3, 200 * 1024)));
  EXPECT_EQ(r["code"], proto::RESP_CODE_PARAMETER_WRONG);
  // The code is the same as for a bad member, so the message is what shows that the size was
  // refused.
  EXPECT_EQ(r["message"], "the body is too large");
  EXPECT_NE(log().find("refused: the body is larger than 65536 bytes"), std::string::npos) << log();
  // A flood is cut off without reading it to its end.
  send(padded(4, 24 * 1024 * 1024));
  // The server may close the flooded connection while the client is still writing, so that result
  // is not looked at and a new client makes the next request.
  client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
  EXPECT_EQ(login(kAlice)["data"]["record"], record(2)) << "the refused bodies stored nothing";
}

TEST(CommandLine, HelpUnknownFlagsAndMissingValues) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* out;
    const char* err;
  };
  const Case cases[] = {
      {{"--help"}, 0, "usage: waymarket-server", ""},
      {{"--db", "x.db", "-h"}, 0, "--listen  address", ""},
      {{"--verbose"}, 2, "", "unknown option --verbose"},
      {{"--db"}, 2, "", "--db needs a value"},
      {{"--listen", "localhost"}, 2, "", "--listen wants HOST:PORT, not localhost"},
  };
  // Help ends with 0, even after another option was read; a mistake ends with 2 and has the usage
  // text in its error.
  for (const Case& c : cases) {
    CommandLine line;
    const CommandLineResult r = parseCommandLine(c.args, line);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0];
    EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    if (c.exitCode == 2) {
      EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
  }
  CommandLine line;
  const CommandLineResult r =
      parseCommandLine({"--listen", "[::1]:9000", "--db", "a.db", "--config", "c.json"}, line);
  // Here -1 means there is nothing to exit for: the line was understood. The brackets keep the
  // colons of an IPv6 address apart from the one before the port and are dropped, so "[::1]:9000"
  // gives host "::1" and port 9000.
  EXPECT_EQ(r.exitCode, -1);
  EXPECT_EQ(line.host, "::1");
  EXPECT_EQ(line.port, 9000);
  EXPECT_EQ(line.dbPath, "a.db");
  // None of the arguments set this, so it is the default.
  EXPECT_EQ(line.outboxDir, "outbox");
  EXPECT_EQ(line.config, "c.json");
}

}  // namespace
}  // namespace wm::server::testing
