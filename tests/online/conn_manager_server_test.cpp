// The client's operations against a real game server.
#include "core/codec.h"
#include "online/game_manager_account.h"
#include "online/server_info.h"
#include "online_test_support.h"

using namespace online_testing;
namespace proto = wm::protocol;

namespace {

// This id is already in the normalized form, lower case with no blanks around it, so a test can
// compare the result of normalizeUserId with it directly.
const std::string kUid = "mira@example.com";
const std::string kPassword = "secret pass";
const std::string kRecord = R"({"money":1234,"villages":[]})";

// Adds the account steps on top of the live server and the stepped world. The two request helpers
// step frames until the answer is in, so a test reads a finished Answer and can chain calls whose
// order matters, such as registering before logging in.
class ConnServerTest : public OnlineServerTest {
 protected:
  // Worked out anew at each call from the same id and password. The tests compare tokens by value,
  // so equal input has to give an equal token.
  std::string token() const { return GameManagerAccount::generatePlayerToken(kUid, kPassword); }

  // The token is made from the id passed in, so a second id gets an account of its own under the
  // same password. The callback writes into the local Answer through its address, which is why the
  // wait comes before the return.
  Answer registerMira(const std::string& nickname = "", const std::string& uid = kUid) {
    Answer a;
    conn().registerUser(uid, GameManagerAccount::generatePlayerToken(uid, kPassword), nickname,
                        CommonConst::Platform::Android, MyUtilsTime::getNow(), kRecord, false, a.cb());
    EXPECT_TRUE(wait(a));
    return a;
  }
  // With checkDevice false the server accepts a login from a device other than the stored one. The
  // last flag asks for the saved record to come with the answer.
  Answer login(const std::string& tok, bool checkDevice = true) {
    Answer a;
    conn().loginUser(kUid, tok, CommonConst::Platform::Android, checkDevice, true, a.cb());
    EXPECT_TRUE(wait(a));
    return a;
  }
};

TEST_F(ConnServerTest, RegisterLoginSaveAndLoginWithTheRecord) {
  Answer reg = registerMira("Mira");
  ASSERT_TRUE(reg.result) << reg.code;
  EXPECT_EQ(reg.data["uid"].asString(), kUid);

  Answer first = login(token());
  ASSERT_TRUE(first.result) << first.code;
  EXPECT_EQ(first.data["nickname"].asString(), "Mira");
  // The default of -1 makes a missing member fail here; a default of 0 would let it pass as "not
  // verified".
  EXPECT_EQ(first.data["verified"].asInt(-1), 0);

  // Both clocks move together, so the signed timestamps still agree with the server. The save then
  // falls 60 s after 12:00:00, which is the record_time of 12:01:00 read back below.
  advanceClocks(60);
  const std::string saved = R"({"money":99,"villages":[1,2]})";
  Answer save;
  conn().savePlayerData(kUid, token(), saved, true, save.cb());
  ASSERT_TRUE(wait(save));
  EXPECT_TRUE(save.result) << save.code;
  EXPECT_TRUE(save.data.isNone()) << "a save answers with no data";

  Answer again = login(token());
  ASSERT_TRUE(again.result);
  // The record comes back compressed. A failed decompression becomes an empty string, which
  // differs from the saved text, so it shows up as a plain mismatch.
  EXPECT_EQ(StringUtilsCodec::decompress(again.data["record"].asString()).value_or(""), saved);
  EXPECT_EQ(again.data["record_time"].asString(), "2026-03-01 12:01:00");
  // Each wait ends at the first call, so a count of 3 over three requests shows that none of them
  // had been answered twice by this point.
  EXPECT_EQ(first.calls + again.calls + save.calls, 3);
}

// What the server refuses, as the client reports it.
TEST_F(ConnServerTest, RefusalsArriveAsTheirCodes) {
  // The first account is the one most cases sign in with; the second exists to hold the nickname
  // "Taken". Both are registered from DEVICE-A, the id a new world sets, and the device cases rely
  // on that.
  ASSERT_TRUE(registerMira("Mira").result);
  ASSERT_TRUE(registerMira("Taken", "other@example.com").result);

  engine::LogCapture logs;
  struct Case {
    const char* name;
    // The Answer belongs to the loop and is passed in, so the loop can step frames until it is
    // filled, after this function has returned.
    std::function<void(Answer&)> run;
    int code;
  };
  const std::vector<Case> cases = {
      {"nickname taken", [&](Answer& a) { conn().updatePlayerNickname(kUid, token(), "Taken", a.cb()); },
       proto::RESP_CODE_NICKNAME_HAS_TAKEN},
      {"second device",
       [&](Answer& a) {
         // The device id is read from the preferences, so changing it here makes the same valid
         // token arrive from another device. The check is switched on, otherwise this login would
         // succeed.
         UserPref::setDeviceId("DEVICE-B");
         conn().loginUser(kUid, token(), CommonConst::Platform::Android, true, true, a.cb());
       },
       proto::RESP_CODE_INVALID_DEVICE_ID},
      {"wrong token",
       [&](Answer& a) {
         conn().loginUser(kUid, GameManagerAccount::generatePlayerToken(kUid, "wrong"),
                          CommonConst::Platform::Android, false, true, a.cb());
       },
       proto::RESP_CODE_VERIFY_ACCESS_TOKEN_FAILED},
      {"stale timestamp",
       [&](Answer& a) {
         // Moves the game's clock alone. The request is then signed with a time 601 s behind the
         // server's, while the token is right and the device check is off.
         advanceClocks(-601, true);
         conn().loginUser(kUid, token(), CommonConst::Platform::Android, false, true, a.cb());
       },
       proto::RESP_CODE_VERIFY_TIMESTAMP_FAILED},
      {"unknown user",
       [&](Answer& a) {
         conn().loginUser("nobody@example.com", token(), CommonConst::Platform::Android, false, true, a.cb());
       },
       proto::RESP_CODE_USER_NOT_EXISTED},
      {"already registered",
       [&](Answer& a) {
         // The nickname is left empty, so the id is what collides with the existing account.
         conn().registerUser(kUid, token(), "", CommonConst::Platform::Android, MyUtilsTime::getNow(),
                             kRecord, false, a.cb());
       },
       proto::RESP_CODE_EMIAL_HAS_TAKEN},
      {"save from a second device",
       [&](Answer& a) {
         UserPref::setDeviceId("DEVICE-B");
         conn().savePlayerData(kUid, token(), kRecord, true, a.cb());
       },
       proto::RESP_CODE_INVALID_DEVICE_ID},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases leave their changes behind: two set DEVICE-B and one turns the game's clock back.
    // Restoring both before each run keeps a refusal tied to its own case. Without it, the cases
    // after the stale timestamp would still be signed 601 s in the past.
    UserPref::setDeviceId("DEVICE-A");
    engine::Clock::setFixedUnix(clock.load());
    // Two cases expect the same device code, so an old log line could satisfy the check below for
    // the wrong request.
    logs.clear();
    Answer a;
    c.run(a);
    ASSERT_TRUE(wait(a));
    EXPECT_FALSE(a.result);
    EXPECT_EQ(a.code, c.code);
    EXPECT_TRUE(a.data.isNone());
    EXPECT_TRUE(logs.contains("call API failed >>> code: " + std::to_string(c.code) + ", message: "));
  }
}

// The id as the player types it, in any case: one account, one token (the register and login
// windows make tokens through this one helper).
TEST_F(ConnServerTest, AnIdTypedInAnotherCaseIsTheSameAccount) {
  EXPECT_EQ(GameManagerAccount::normalizeUserId("  Mira@Example.COM\t"), kUid);
  EXPECT_EQ(GameManagerAccount::generatePlayerToken("Mira@Example.com ", kPassword), token());
  Answer reg = registerMira("", "Mira@Example.com");
  ASSERT_TRUE(reg.result) << reg.code;

  // The password login hands its callback the token it used as a fourth argument, which Answer has
  // no place for.
  struct Login {
    int calls = 0;
    bool result = false;
    int code = 0;
    std::string token;
  };
  for (const char* typed : {"mira@example.com", "MIRA@example.com", "Mira@Example.com"}) {
    Login l;
    GameManagerAccount::loginWithPassword(typed, kPassword, true, false,
                                          [&](bool r, int c, const JSONNode&, const std::string& t) {
                                            ++l.calls;
                                            l.result = r;
                                            l.code = c;
                                            l.token = t;
                                          });
    // The callback holds a reference to l, a local of this loop pass, so the pass must not go on
    // before the answer is in. The assertion leaves the test if none comes.
    ASSERT_TRUE(world->pumpUntil([&] { return l.calls > 0; })) << typed;
    EXPECT_TRUE(l.result) << typed << " " << l.code;
    EXPECT_EQ(l.token, token()) << typed;
    EXPECT_EQ(l.calls, 1);
  }
}

// An account registered with a token of the id exactly as typed logs in with that id and password,
// and the account holds the normal token afterwards.
TEST_F(ConnServerTest, AnOldTokenOfTheTypedIdIsRenewedAtTheLogin) {
  const std::string typedId = "Mira@Example.com";
  // Builds the token from the id with its capitals kept. It therefore differs from token(), which
  // is made from the normalized id, although the password is the same.
  const std::string typedToken = proto::playerTokenAsTyped(typedId, kPassword, wm::build::kPlayerTokenSalt);
  Answer reg;
  conn().registerUser(typedId, typedToken, "", CommonConst::Platform::Android, MyUtilsTime::getNow(), kRecord,
                      false, reg.cb());
  ASSERT_TRUE(wait(reg));
  ASSERT_TRUE(reg.result);
  EXPECT_FALSE(login(token()).result) << "the normal token is not the stored one yet";

  // Returns 0 or the refusal code, together with the token the login reports. The start value of
  // -100 keeps a login that was never answered from looking like the 0 of a success.
  auto passwordLogin = [&](const std::string& uid, const std::string& password) {
    std::pair<int, std::string> out{-100, ""};
    int calls = 0;
    GameManagerAccount::loginWithPassword(uid, password, true, true,
                                          [&](bool r, int c, const JSONNode&, const std::string& t) {
                                            ++calls;
                                            out = {r ? 0 : c, t};
                                          });
    // An assertion that leaves the function needs one returning void, and this lambda returns a
    // value, so the check here records the failure and goes on.
    EXPECT_TRUE(world->pumpUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    return out;
  };
  // The wrong password goes first, while the account still holds the old token. This shows that
  // the second way in does not admit a bad password, and that the refused attempt does not spoil
  // the renewal that follows.
  EXPECT_EQ(passwordLogin(typedId, "wrong pass").first, proto::RESP_CODE_VERIFY_ACCESS_TOKEN_FAILED);
  const auto renewed = passwordLogin(typedId, kPassword);
  EXPECT_EQ(renewed.first, 0);
  EXPECT_EQ(renewed.second, token());
  EXPECT_TRUE(login(token()).result) << "the account now holds the normal token";
  // The renewal replaces the stored token and does not add a second one: the token that registered
  // the account is now refused.
  EXPECT_FALSE(login(typedToken).result);
  EXPECT_EQ(passwordLogin("mira@example.com", kPassword).first, 0) << "and any case works from now on";
}

// Starts with a server that has no news for the platform, then restarts it with two entries and
// one redeem code, since both halves need different settings.
TEST_F(ConnServerTest, NewsWithAndWithoutAndRedeemCodes) {
  engine::LogCapture logs;
  Answer none;
  conn().loadNews("android", none.cb());
  ASSERT_TRUE(wait(none));
  EXPECT_FALSE(none.result);
  EXPECT_EQ(none.code, proto::RESP_CODE_NO_DATA);
  EXPECT_FALSE(logs.contains("call API failed")) << "no news is no failure";

  auto settings = defaultSettings();
  settings.news.push_back({4, "Spring fair", "spring zh", ""});
  settings.news.push_back({9, "Autumn fair", "autumn zh", "android"});
  settings.redeemCodes["GOLD 1"] = {3, 500, false};
  restart(settings);
  // The restarted server may listen on another port, so the client's root address is set again
  // before the next request.
  ConnManager::setServerRoot("http://127.0.0.1:" + std::to_string(server->port()));

  Answer news;
  conn().loadNews("android", news.cb());
  ASSERT_TRUE(wait(news));
  ASSERT_TRUE(news.result);
  // Two entries are stored, with keys 4 and 9. Checking the key as well as both texts fixes which
  // one is sent and that its fields are not mixed with the other's.
  EXPECT_EQ(news.data["pkey"].asInt(), 9);
  EXPECT_EQ(news.data["message"].asString(), "Autumn fair");
  EXPECT_EQ(news.data["message_zh"].asString(), "autumn zh");

  // A code with a blank in it reaches the server as it was typed.
  struct Case {
    std::string code;
    bool ok;
    int status;
  };
  // The order of the rows matters. The first use of "GOLD 1" answers status 0 and changes the
  // server's state, so the same code answers status 1 the second time. The unknown code is
  // refused, and its status column is not read.
  for (const Case& c : std::vector<Case>{{"GOLD 1", true, 0}, {"GOLD 1", true, 1}, {"NOPE", false, 0}}) {
    SCOPED_TRACE(c.code);
    Answer a;
    conn().sendRedeemCode(c.code, a.cb());
    ASSERT_TRUE(wait(a));
    EXPECT_EQ(a.result, c.ok);
    if (!c.ok) {
      EXPECT_EQ(a.code, proto::RESP_CODE_NO_DATA);
      continue;
    }
    EXPECT_EQ(a.data["status"].asInt(-1), c.status);
    EXPECT_EQ(a.data["code"].asString(), c.code);
    EXPECT_EQ(a.data["type"].asInt(), 3);
    EXPECT_EQ(a.data["amount"].asInt(), 500);
  }
}

// The queries that reveal one player's data are signed; every value in an address is encoded.
TEST_F(ConnServerTest, SignedQueriesAndEncodedValues) {
  const std::string uid = "tom+1@example.com";
  ASSERT_TRUE(registerMira("", uid).result);
  const std::string tok = GameManagerAccount::generatePlayerToken(uid, kPassword);

  Answer device;
  conn().getPlayerDeviceId(uid, tok, true, device.cb());
  ASSERT_TRUE(wait(device));
  ASSERT_TRUE(device.result) << device.code;
  EXPECT_EQ(device.data.asString(), "DEVICE-A");

  Answer verified;
  conn().checkVerifyStatus(uid, tok, verified.cb());
  ASSERT_TRUE(wait(verified));
  ASSERT_TRUE(verified.result) << verified.code;
  EXPECT_TRUE(verified.data.isBool());
  // The default is true, the opposite of the expected value, so the check cannot pass by falling
  // back to it.
  EXPECT_FALSE(verified.data.asBool(true));

  Answer wrong;
  // The cache is bypassed here too, so the refusal is the server's own and cannot be hidden by the
  // device id fetched above.
  conn().getPlayerDeviceId(uid, GameManagerAccount::generatePlayerToken(uid, "wrong"), true, wrong.cb());
  ASSERT_TRUE(wait(wrong));
  EXPECT_EQ(wrong.code, proto::RESP_CODE_VERIFY_ACCESS_TOKEN_FAILED);

  struct Case {
    std::string uid;
    int code;
  };
  // In an address "?" starts the query, "&" separates its values and "#" ends what is sent. Left
  // as they are, they would cut the second id short. The registered id expects 0 and the two
  // unregistered ones 300.
  for (const Case& c :
       std::vector<Case>{{uid, 0}, {"a/b?c&d#e@example.com", 300}, {"x y@example.com", 300}}) {
    SCOPED_TRACE(c.uid);
    Answer a;
    conn().checkUserIdExist(c.uid, a.cb());
    ASSERT_TRUE(wait(a));
    EXPECT_EQ(a.code, c.code);
    EXPECT_TRUE(a.data.isNone());
  }
}

TEST_F(ConnServerTest, ServiceInformationSetsTheServerClock) {
  advanceClocks(90, false);
  // Puts the game's clock 5000 s behind the server's. A time taken from the game would read
  // 10:38:10, so the 12:01:30 expected at the end can have come only from the server's answer.
  engine::Clock::setFixedUnix(clock.load() - 5000);
  Answer a;
  conn().loadServiceInfo(CommonConst::Platform::Android, a.cb());
  ASSERT_TRUE(wait(a));
  ASSERT_TRUE(a.result);
  ServerInfo& info = *ServerInfo::Instance();
  ASSERT_TRUE(info.parseJSONFromServer(a.data));
  EXPECT_EQ(info.version.value_or(""), "1.2.0");
  EXPECT_TRUE(info.bForceUpdate);
  EXPECT_TRUE(info.bPlayRewardedVideoAd);
  EXPECT_FALSE(info.bPlayInterstitialAd);
  EXPECT_TRUE(info.bPlayBanerAd);
  EXPECT_EQ(MyUtilsTime::getTimestamp(info.systemTime), "2026-03-01 12:01:30");
}

// A cached GET is answered from the cache before the call returns, up to 300 s; a forced one is
// sent and replaces the entry.
TEST_F(ConnServerTest, DeviceIdCacheLastsUnderThreeHundredSeconds) {
  ASSERT_TRUE(registerMira().result);
  Answer first;
  conn().getPlayerDeviceId(kUid, token(), false, first.cb());
  ASSERT_TRUE(wait(first));
  ASSERT_EQ(first.data.asString(), "DEVICE-A");

  // The server's answer changes; only a request can see it.
  UserPref::setDeviceId("DEVICE-B");
  // The login passes with its device check off and makes the server store DEVICE-B. The client's
  // cached answer still says DEVICE-A, so from here the value tells where an answer came from.
  ASSERT_TRUE(login(token(), false).result);

  struct Case {
    // Seconds since the previous row, so the rows build on each other. The entry is 299 s old in
    // the first and still used; the second replaces it at that moment; the third reads the new one
    // at age 0; the fourth finds it exactly 300 s old and sends a request.
    std::int64_t after;
    bool noCache;
    bool fromCache;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {299, false, true, "DEVICE-A"},
      {0, true, false, "DEVICE-B"},
      {0, false, true, "DEVICE-B"},
      {300, false, false, "DEVICE-B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    advanceClocks(c.after);
    Answer a;
    conn().getPlayerDeviceId(kUid, token(), c.noCache, a.cb());
    // Checked before any frame is stepped, because after the wait a cached answer and a fetched
    // one look alike.
    EXPECT_EQ(a.calls, c.fromCache ? 1 : 0) << "a cache hit answers before the call returns";
    EXPECT_EQ(engine::Http::inFlight(), c.fromCache ? 0 : 1);
    ASSERT_TRUE(wait(a));
    EXPECT_EQ(a.calls, 1);
    EXPECT_TRUE(a.result);
    EXPECT_EQ(a.data.asString(), c.expected);
  }
}

}  // namespace
