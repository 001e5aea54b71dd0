// Account checks, versions, names, service information and outside sign-in, and the client's
// refusals before anything is sent.
#include <build_settings.h>

#include "core/codec.h"
#include "core/const.h"
#include "online/game_manager_account.h"
#include "online/my_http_request.h"
#include "online/server_info.h"
#include "online/user_manager.h"
#include "online_test_support.h"

using namespace online_testing;

namespace {

TEST(OnlineVersions, Comparison) {
  struct Case {
    std::optional<std::string> version, org;
    bool higher;
  };
  const std::vector<Case> cases = {
      {"1.2.3", "1.2.3", false},      {"1.2.3.1", "1.2.3", true},     {"2.0.0", "10.0", false},
      {"1.2.10", "1.2.9", true},      {"1.2.9", "1.2.10", false},     {"1.3", "1.2.0", false},
      {"1.2.0", "1.3", false},        {"1.10.0", "1.9.9", true},      {"1.2.x", "1.2.0", false},
      {"1.2.1", "1.2.x", true},       {"1.2.3.0", "1.2.3", false},    {"1.2.3.4.9", "1.2.3.4.1", false},
      {std::nullopt, "1.0.0", false}, {"1.0.0", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version.value_or("null") + " vs " + c.org.value_or("null"));
    EXPECT_EQ(GameManagerAccount::isHigherVersion(c.version, c.org), c.higher);
  }
  EXPECT_TRUE(GameManagerAccount::isLowerVersion("1.3", "1.2.0")) << "too few parts never counts as higher";
  EXPECT_FALSE(GameManagerAccount::isLowerVersion("1.2.0", "1.2.0"));
  EXPECT_FALSE(GameManagerAccount::isLowerVersion(std::nullopt, "1.2.0"));
  EXPECT_TRUE(GameManagerAccount::isLowerVersion("1.2.0", "1.2.1"));
}

TEST(OnlineAccount, StoredLoginTestAccountsAndTheUidCheck) {
  OnlineWorld world;
  const std::string tester = wm::build::kTestUids[0];
  const std::string refused = "someone@" + Const::INVALID_EMAIL_SUFFIX_LIST[0];

  EXPECT_FALSE(GameManagerAccount::isRegisteredPlayer());
  UserPref::setUserId("mira@example.com");
  UserPref::setToken("abc");
  EXPECT_FALSE(GameManagerAccount::isRegisteredPlayer()) << "not verified";
  UserPref::setVerifiedAccount(true);
  EXPECT_TRUE(GameManagerAccount::isRegisteredPlayer());
  UserPref::setToken("");
  EXPECT_FALSE(GameManagerAccount::isRegisteredPlayer());

  EXPECT_FALSE(GameManagerAccount::checkUid(refused));
  std::string upper = "Someone@" + Const::INVALID_EMAIL_SUFFIX_LIST[1];
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_FALSE(GameManagerAccount::checkUid(upper));
  EXPECT_EQ(world.ui->count("playErrorBig"), 2);
  EXPECT_TRUE(GameManagerAccount::checkUid("mira@example.com"));
  EXPECT_TRUE(GameManagerAccount::checkUid("not an address"));

  UserPref::setUserId(tester);
  EXPECT_TRUE(GameManagerAccount::isTesterUID());
  EXPECT_FALSE(GameManagerAccount::isReviewerUID());
  EXPECT_TRUE(GameManagerAccount::isReviewerUID(std::string(wm::build::kReviewUid)));
  EXPECT_TRUE(GameManagerAccount::isTesterUID(std::string(wm::build::kReviewUid)));
  EXPECT_FALSE(GameManagerAccount::isTesterUID(std::string("WMTEST01")));
  EXPECT_TRUE(GameManagerAccount::isRegisteredPlayer()) << "a test account needs no token";
  EXPECT_TRUE(GameManagerAccount::checkUid(refused)) << "a stored test account passes every id";

  UserPref::setRegisteredAccount(true);
  UserPref::setNickname("Mira");
  GameManagerAccount::clearLoginData(false);
  EXPECT_EQ(UserPref::getUserId(), "");
  EXPECT_EQ(UserPref::getNickname(), "");
  EXPECT_FALSE(UserPref::isVerifiedAccount());
  EXPECT_TRUE(UserPref::isRegisteredAccount());
  GameManagerAccount::clearLoginData(true);
  EXPECT_FALSE(UserPref::isRegisteredAccount());
}

TEST(OnlineAccount, TokensDevicesNamesAndPictures) {
  OnlineWorld world;
  engine::ScopedFixedClock clock(1772366400);
  const std::string tok = GameManagerAccount::generatePlayerToken("mira@example.com", "pw");
  EXPECT_EQ(tok, MyUtilsCodec::md5(std::string("mira@example.com_pw") + wm::build::kPlayerTokenSalt));
  const std::string a = GameManagerAccount::generateAccessToken("x", tok, std::nullopt);
  EXPECT_EQ(a, GameManagerAccount::generateAccessToken("other", tok, MyUtilsTime::getNow()))
      << "the uid is not in it";
  engine::Clock::advance(1);
  EXPECT_NE(a, GameManagerAccount::generateAccessToken("x", tok, std::nullopt)) << "changes with the second";

  UserPref::setDeviceId("");
  const std::string id = GameManagerAccount::getDeviceId(false);
  EXPECT_FALSE(id.empty());
  for (char c : id) EXPECT_FALSE(c >= 'a' && c <= 'z');
  EXPECT_EQ(UserPref::getDeviceId(), id);
  UserPref::setDeviceId("STORED");
  EXPECT_EQ(GameManagerAccount::getDeviceId(false), "STORED");
  EXPECT_EQ(GameManagerAccount::getDeviceId(true), id);

  struct Name {
    std::optional<std::string> uid;
    std::string nickname, shown;
  };
  for (const Name& n : std::vector<Name>{{"abcdefgh@example.com", "", "abc**fgh"},
                                         {"abcdefgh@example.com", "Mira", "Mira"},
                                         {"abcdef@example.com", "", "abcdef"},
                                         {"wmtest01", "", "wmt**t01"},
                                         {"wmtest", "", "wmtest"},
                                         {std::nullopt, "", ""}}) {
    SCOPED_TRACE(n.uid.value_or("null"));
    EXPECT_EQ(GameManagerAccount::getUserDisplayName(n.uid, n.nickname), n.shown);
  }
  const std::string root = ConnManager::getConnURL("");
  EXPECT_EQ(GameManagerAccount::getRemoteCustImageURL(12, "head", 3),
            root + "/static/upload_cust_img/12/head.png");
  EXPECT_EQ(GameManagerAccount::getRemoteCustImageURL(12, "idle", 3),
            root + "/static/upload_cust_img/12/idle/3.png");
  EXPECT_EQ(GameManagerAccount::getRemoteCustDisplayImageUrl(7),
            root + "/static/upload_cust_img/7/idle/1.png");
}

// Arguments the client refuses answer (false, -1) before the call returns and send nothing.
TEST(OnlineRefusals, AnsweredAtOnceWithoutARequest) {
  OnlineWorld world;
  ConnManager& conn = *ConnManager::Instance();
  const std::string refused = "someone@" + Const::INVALID_EMAIL_SUFFIX_LIST[2];
  const char* kWrong = "parameter is wrong!";
  const char* kNoToken = "there is no userId or token, skip sending request to server.";
  struct Case {
    const char* name;
    std::function<void(ConnManager::SendRequestCallback)> run;
    const char* warning;  // nullptr: no warning of the client's own
  };
  const std::vector<Case> cases = {
      {"save without a record", [&](auto cb) { conn.savePlayerData("a@b.com", "t", "", true, cb); }, kWrong},
      {"save without a token", [&](auto cb) { conn.savePlayerData("a@b.com", "", "{}", true, cb); }, kWrong},
      {"login without a uid",
       [&](auto cb) { conn.loginUser("", "t", CommonConst::Platform::Android, true, true, cb); }, kWrong},
      {"register without a timestamp",
       [&](auto cb) {
         conn.registerUser("a@b.com", "t", "", CommonConst::Platform::Android, "", "{}", false, cb);
       },
       kWrong},
      {"id check without an id", [&](auto cb) { conn.checkUserIdExist("", cb); }, kWrong},
      {"record time without an id", [&](auto cb) { conn.getPlayerRecordTime("", "t", cb); }, kWrong},
      {"nickname without a token", [&](auto cb) { conn.updatePlayerNickname("a@b.com", "", "n", cb); },
       kWrong},
      {"logout without a token", [&](auto cb) { conn.logoutUser("a@b.com", "", cb); }, kWrong},
      {"report without a token", [&](auto cb) { conn.reportPlayer("", "t", "x", cb); }, kNoToken},
      {"price change without a token", [&](auto cb) { conn.updatePriceChangeData("a@b.com", "", "{}", cb); },
       kNoToken},
      {"login with a refused domain",
       [&](auto cb) { conn.loginUser(refused, "t", CommonConst::Platform::Android, true, true, cb); },
       nullptr},
      {"save with a refused domain", [&](auto cb) { conn.savePlayerData(refused, "t", "{}", true, cb); },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture logs;
    Answer a;
    c.run(a.cb());
    EXPECT_EQ(a.calls, 1);
    EXPECT_FALSE(a.result);
    EXPECT_EQ(a.code, ConnManager::RESP_CODE_UNKNOWN);
    EXPECT_EQ(engine::Http::inFlight(), 0);
    EXPECT_EQ(world.harness().find(MyHttpRequest::TEMP_OBJECT_NAME), nullptr);
    if (c.warning) {
      EXPECT_TRUE(logs.contains(c.warning));
    } else {
      EXPECT_EQ(logs.count(engine::LogLevel::Warning), 0) << logs.text();
    }
  }
  // The language operations neither ask nor answer.
  Answer lang;
  conn.getLanguageList(lang.cb());
  conn.getLanguageData("en", lang.cb());
  world.pumpUntil([] { return false; }, 0.2);
  EXPECT_EQ(lang.calls, 0);
}

TEST(OnlineServiceInfo, SwitchesStartOnAndReadWhatIsGiven) {
  OnlineWorld world;
  ServerInfo& info = *ServerInfo::Instance();
  EXPECT_FALSE(info.isConnected());
  EXPECT_TRUE(info.bForceUpdate && info.bPlayRewardedVideoAd && info.bPlayInterstitialAd &&
              info.bPlayBanerAd);

  JSONNode versionOnly;
  ASSERT_TRUE(JSONNode::parse(R"({"version":"1.3.0","ad_banner":0,"ad_interstitial":2})", versionOnly));
  EXPECT_TRUE(info.parseJSONFromServer(versionOnly));
  EXPECT_TRUE(info.isConnected());
  EXPECT_EQ(*info.version, "1.3.0");
  EXPECT_TRUE(info.bForceUpdate) << "absent keys leave their fields";
  EXPECT_FALSE(info.bPlayBanerAd);
  EXPECT_FALSE(info.bPlayInterstitialAd) << "only 1 means on";

  JSONNode array;
  ASSERT_TRUE(JSONNode::parse(R"([{"version":"9.9.9"}])", array));
  engine::LogCapture logs;
  EXPECT_FALSE(info.parseJSONFromServer(array));
  EXPECT_TRUE(logs.contains("get exception: "));
  EXPECT_EQ(*info.version, "1.3.0");

  const std::string text = info.ToString();
  EXPECT_NE(text.find("banner: False"), std::string::npos);
  EXPECT_NE(text.find("force update:True"), std::string::npos);
  info.Reset();
  EXPECT_FALSE(info.isConnected());
  EXPECT_TRUE(info.bPlayBanerAd && info.bPlayInterstitialAd);
}

TEST(OnlineOutsideSignIn, SwitchedOff) {
  OnlineWorld world;
  UserManager& um = *UserManager::Instance();
  struct Case {
    UserManager::Platform platform;
    bool answers;
  };
  for (const Case& c : std::vector<Case>{{UserManager::Platform::Apple, true},
                                         {UserManager::Platform::Google, false},
                                         {UserManager::Platform::Facebook, false},
                                         {UserManager::Platform::Unknown, false}}) {
    SCOPED_TRACE(enums::toString(c.platform));
    int calls = 0;
    bool gotId = true;
    um.login(c.platform, [&](UserManager::Platform p, const std::optional<std::string>& id,
                             const std::optional<std::string>& name) {
      ++calls;
      EXPECT_EQ(p, c.platform);
      gotId = id.has_value() || name.has_value();
    });
    world.pumpUntil([] { return false; }, 0.1);
    EXPECT_EQ(calls, c.answers ? 1 : 0);
    if (c.answers) {
      EXPECT_FALSE(gotId);
    }
  }
  EXPECT_EQ(UserManager::getPlatformName(UserManager::Platform::Facebook).value_or(""), "Facebook");
  EXPECT_FALSE(UserManager::getPlatformName(UserManager::Platform::Unknown).has_value());
}

}  // namespace
