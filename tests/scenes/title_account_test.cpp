// The title's server road against a real game server on a loopback port: the clock check, the
// version offer, the automatic login's answers, the register question, news, nicknames, redeem
// codes and the account-deletion request.
#include "title_server_support.h"

namespace {

using wm::server::testing::Account;
using TitleAccountTest = titletest::TitleServerTest;

// The limit is inclusive in both directions: a difference of 600 seconds still passes and 601
// stops, whether the player's clock runs ahead or behind.
TEST_F(TitleAccountTest, AClockMoreThanSixHundredSecondsOffStopsTheRoad) {
  const struct {
    int offset;
    bool stops;
  } cases[] = {{600, false}, {601, true}, {-600, false}, {-601, true}};
  for (const auto& c : cases) {
    serve();
    TempData::Instance()->bDidLoginAccount = false;
    // Preferences and TempData carry over from one case to the next. The 600 case leaves the asked
    // flag true, so without this reset the 601 case would find it set although its road stopped
    // early.
    UserPref::setAskedRegister(false);
    // The game's clock is pinned relative to the server's own, so the difference is the offset
    // whatever the real time. It has to be fixed before title() starts the road.
    engine::Clock::setFixedUnix(static_cast<double>(server().clock.load() + c.offset));
    MainScene& s = title();
    EXPECT_EQ(alertText(s) == text("S_SYS_SYSTEM_TIME_ERROR"), c.stops) << c.offset;
    // The road goes on to the register question only when the clock is right.
    EXPECT_EQ(UserPref::isAskedRegister(), !c.stops) << c.offset;
  }
}

TEST_F(TitleAccountTest, AHigherServerVersionOffersOrForcesTheUpdate) {
  const std::string cur = MyUtils::getCurrVersion();
  const std::string higher = cur + "9";  // the last part grows: 1.2.3 -> 1.2.39
  // The force flag matters only together with a newer version: the third case sends force 1 with
  // the running version and expects neither window.
  const struct {
    std::string version;
    int force;
    bool offers, forces;
  } cases[] = {
      {higher, 0, true, false},
      {higher, 1, false, true},
      {cur, 1, false, false},
      {"99.1", 1, false, false},  // two parts never count as newer
  };
  for (const auto& c : cases) {
    serve(settings(c.version, c.force));
    TempData::Instance()->bDidLoginAccount = false;
    UserPref::setAskedRegister(false);
    MainScene& s = title();
    const std::string offer = MyUtils::getString("System/S_SYS_UPGRADE_APP_VERSION", c.version);
    const std::string force = MyUtils::getString("System/S_SYS_UPGRADE_APP_VERSION_FORCE", c.version);
    // An optional update comes as a confirm, which can be cancelled; a forced one comes as an
    // alert. Comparing each text with its expected flag also proves that the other window did not
    // show this message.
    EXPECT_EQ(confirmText(s) == offer, c.offers) << c.version;
    EXPECT_EQ(alertText(s) == force, c.forces) << c.version;
    if (c.offers) {
      // Cancelling the offer goes on with this version: the register question follows.
      EXPECT_FALSE(UserPref::isAskedRegister());
      s.doConfirmCancel();
      // The wait's result is ignored on purpose: on a timeout the next line fails and prints the
      // text that was actually on screen.
      pumpUntil([&] { return confirmText(s) == text("S_POPMSG_ASK_REGISTER"); }, 2.0);
      EXPECT_EQ(confirmText(s), text("S_POPMSG_ASK_REGISTER"));
    }
    if (c.forces) {
      // The flag still being false shows that the road ended at the forced update, before the
      // register question.
      EXPECT_FALSE(UserPref::isAskedRegister());
    }
  }
}

TEST_F(TitleAccountTest, TheAutomaticLoginClearsTheAccountOnRefusalsAndKeepsItOffline) {
  const struct {
    const char* name;
    const char* key;  // empty: the connection error
    bool cleared;
  } cases[] = {
      {"other device", "System/S_SYS_ANOTHER_DEVICE_LOGINED", true},
      {"no account", "System/S_SYS_NO_PLAYER_DATA", true},
      {"wrong token", "", true},
      {"refused domain", "S_SYS_CONNECTION_ERROR", false},
  };
  for (const auto& c : cases) {
    serve();
    TempData::Instance()->bDidLoginAccount = false;
    Account a{"mira@example.com", "secret1", "DEVICE-B"};
    const std::string name = c.name;
    // These two cases need an account the server knows. "no account" skips the registration, so
    // the stored id is unknown there, and "refused domain" changes the id before it is stored.
    if (name == "other device" || name == "wrong token") {
      ASSERT_EQ(server().registerAccount(a)["code"], 0);
    }
    if (name == "refused domain") a.uid = "mira@mailinator.com";
    storeAccount(a);
    // Set after storeAccount, so that the id stays one the server has registered and just the
    // token is wrong.
    if (name == "wrong token") UserPref::setToken("not-the-token");
    UserPref::setNickname("Mira");
    MainScene& s = title();
    // Either window ends the wait, because the wrong token is answered with a confirm and the
    // other cases with an alert.
    pumpUntil([&] { return !alertText(s).empty() || !confirmText(s).empty(); });
    // A refused token is a password changed since: said so, with the login window offered.
    if (name == "wrong token")
      EXPECT_EQ(confirmText(s), text("System/S_SYS_PASSWORD_CHANGED_LOGIN")) << name;
    else
      EXPECT_EQ(alertText(s), text(c.key)) << name;
    // One flag drives the checks from here on. A refusal empties id and token, drops the verified
    // state and leaves offline mode off. The connection error keeps all three, turns offline mode
    // on and shows the reconnect button, so the player can try again with the same login.
    EXPECT_EQ(UserPref::getUserId().empty(), c.cleared) << name;
    EXPECT_EQ(UserPref::getToken().empty(), c.cleared) << name;
    EXPECT_EQ(UserPref::isVerifiedAccount(), !c.cleared) << name;
    // The nickname and the registered flag stay either way.
    EXPECT_EQ(UserPref::getNickname(), "Mira") << name;
    EXPECT_TRUE(UserPref::isRegisteredAccount()) << name;
    EXPECT_FALSE(TempData::Instance()->bDidLoginAccount) << name;
    EXPECT_EQ(TempData::Instance()->bOfflineMode, !c.cleared) << name;
    if (MyButton* b = s.btnReconnect.get()) {
      EXPECT_EQ(b->gameObject().activeSelf(), !c.cleared) << name;
    }
  }
}

TEST_F(TitleAccountTest, ARegisteredPlayerIsLoggedInWithThisLoginsState) {
  serve();
  UserPref::setAskedRegister(true);
  MainScene& s = title();
  const std::string uid = "sora@example.com";
  const std::string token = GameManager::generatePlayerToken(uid, "secret1");
  // Counts the calls of the success callback: it must reach 1 for the new account and, after being
  // set back to 0, stay there when the same address is refused.
  int registered = 0;
  s.processRegisterFlow(
      uid, token, "", [&](const JSONNode&) { ++registered; }, false);
  ASSERT_TRUE(pumpUntil([&] { return registered == 1; }));
  EXPECT_EQ(UserPref::getUserId(), uid);
  EXPECT_TRUE(UserPref::isRegisteredAccount());
  // A new account stays unverified until its mail link is opened.
  EXPECT_FALSE(UserPref::isVerifiedAccount());
  // As if verified before: the login reports the server's state, and the panel shows that one.
  UserPref::setVerifiedAccount(true);
  // A local value the server does not have. Finding it empty after the login proves that the
  // server's answer replaces what was stored here, instead of being merged with it.
  UserPref::setNickname("old");
  dismiss(s);
  // Cleared so that the wait below ends by this login and not by a flag left from before.
  TempData::Instance()->bDidLoginAccount = false;
  s.processLoginFlow();
  ASSERT_TRUE(pumpUntil([] { return TempData::Instance()->bDidLoginAccount; }));
  EXPECT_EQ(UserPref::getNickname(), "");
  EXPECT_FALSE(UserPref::isVerifiedAccount());
  h().advance(0.5);
  if (engine::GameObject* icon = s.iconForbidden.get()) {
    EXPECT_TRUE(icon->activeSelf());
  }
  EXPECT_EQ(UserPref::getUserId(), uid);
  // The same address registered again is refused.
  registered = 0;
  s.processRegisterFlow(
      uid, token, "", [&](const JSONNode&) { ++registered; }, false);
  // The refusal is awaited by its alert, since the callback is not expected to run; checking the
  // counter before the answer arrived would prove nothing.
  pumpUntil([&] { return alertText(s) == text("S_SYS_EMAIL_ALREADY_EXISTED"); });
  EXPECT_EQ(alertText(s), text("S_SYS_EMAIL_ALREADY_EXISTED"));
  EXPECT_EQ(registered, 0);
}

TEST_F(TitleAccountTest, TheRegisterQuestionComesOncePerInstallation) {
  serve();
  // Both rounds share the same preferences and just the login flag is reset, so the second title
  // finds the asked flag from the first and shows no question.
  for (int run = 0; run < 2; ++run) {
    TempData::Instance()->bDidLoginAccount = false;
    MainScene& s = title();
    EXPECT_EQ(confirmText(s) == text("S_POPMSG_ASK_REGISTER"), run == 0) << run;
    EXPECT_TRUE(UserPref::isAskedRegister());
  }
}

TEST_F(TitleAccountTest, NewsIsShownAsTheServerWroteItOncePerGame) {
  wm::server::Settings st = settings();
  // The text contains a real localization key, which would be replaced if the news went through
  // the lookup that the game's own messages use.
  st.news.push_back({7, "Festival! S_SYS_CONNECTION_ERROR is not a key here.", "", ""});
  serve(st);
  UserPref::setAskedRegister(true);
  MainScene& s = title();
  pumpUntil([&] { return !alertText(s).empty(); });
  EXPECT_EQ(alertText(s), "Festival! S_SYS_CONNECTION_ERROR is not a key here.");
  EXPECT_TRUE(GameData::Instance->isNewsRead(7));
  // A news entry in Chinese only is not shown in English, yet counts as read.
  wm::server::Settings zh = settings();
  zh.news.push_back({8, "", "只有中文", ""});
  serve(zh);
  dismiss(s);
  // The first title has already loaded the news; with this flag cleared the load can be started
  // again against the new server.
  TempData::Instance()->bDidLoadNews = false;
  ASSERT_TRUE(s._processLoadNews());
  // No alert is expected here, so the read mark is the sign that the answer was handled. The time
  // advanced afterwards gives a wrongly queued alert the chance to appear before the check.
  pumpUntil([] { return GameData::Instance->isNewsRead(8); });
  EXPECT_TRUE(GameData::Instance->isNewsRead(8));
  h().advance(0.6);
  EXPECT_EQ(alertText(s), "");
}

TEST_F(TitleAccountTest, NicknamesAreTrimmedAndMeasuredByLanguage) {
  serve();
  const Account a{"nick@example.com", "secret1", "DEVICE-A"};
  ASSERT_EQ(server().registerAccount(a)["code"], 0);
  // The cases sit at the edges: in English 3 letters fail, 4 and 20 pass and 21 fail; in Chinese 1
  // character fails, 2 pass and 11 fail. Length is counted in characters, not bytes: "中" takes
  // three bytes in UTF-8 and is still too short.
  const struct {
    const char* lang;
    std::string name;
    bool accepted;
  } cases[] = {
      {"en", "abc", false},
      {"en", "  abcd  ", true},
      {"en", std::string(20, 'x'), true},
      {"en", std::string(21, 'x'), false},
      {"zh-TW", "中", false},
      {"zh-TW", "中文", true},
      {"zh-TW", "一二三四五六七八九十壹", false},
  };
  UserPref::setAskedRegister(true);
  MainScene& s = title();
  storeAccount(a);
  int changes = 0;
  for (const auto& c : cases) {
    UserPref::setLanguageCode(c.lang, true);
    // An accepted name uses up one change. Refilling to 3 for each case keeps the expected
    // remainder at 2 and stops the allowance from running out within the table.
    UserPref::setRemainChangeNickname(3);
    dismiss(s);
    s.didInputNickname(nullptr, c.name);
    pumpUntil([&] { return !alertText(s).empty(); });
    // Read inside the loop, after the language is set, because both limits depend on it and are
    // part of the expected message.
    const int minLen = MainScene::getNicknameMinLength(), maxLen = MainScene::getNicknameMaxLength();
    const std::string wrong = MyUtils::getString("System/S_SYS_NICKNAME_LENGTH_WRONG", minLen, maxLen);
    EXPECT_EQ(alertText(s) == wrong, !c.accepted) << c.name;
    if (c.accepted) {
      ++changes;
      EXPECT_EQ(alertText(s), text("System/S_SYS_UPDATE_NICKNAME_SUCCESS")) << c.name;
      const std::string name = c.name;
      // For "  abcd  " b is 2 and e is 5, so the expected name is the 4 characters from position
      // 2: "abcd".
      const size_t b = name.find_first_not_of(' '), e = name.find_last_not_of(' ');
      EXPECT_EQ(UserPref::getNickname(), name.substr(b, e - b + 1)) << c.name;
      EXPECT_EQ(UserPref::getRemainChangeNickname(), 2);
    }
  }
  EXPECT_EQ(changes, 3);
}

TEST_F(TitleAccountTest, ThreeNicknameChangesPerInstallation) {
  serve();
  const Account a{"three@example.com", "secret1", "DEVICE-A"};
  ASSERT_EQ(server().registerAccount(a)["code"], 0);
  UserPref::setAskedRegister(true);
  MainScene& s = title();
  storeAccount(a);
  for (const char* name : {"first1", "second", "third3"}) {
    dismiss(s);
    s.didInputNickname(nullptr, name);
    // Each change must have arrived before the next is sent; a lost one would leave the allowance
    // above the zero expected below.
    ASSERT_TRUE(pumpUntil([&] { return UserPref::getNickname() == name; })) << name;
  }
  EXPECT_EQ(UserPref::getRemainChangeNickname(), 0);
  dismiss(s);
  // With nothing left, the refusal comes when the change is requested: the alert appears and the
  // name prompt does not open.
  s.doChangeNickname();
  h().advance(0.5);
  EXPECT_EQ(alertText(s), text("System/S_SYS_UNABLE_CHANGE_NICKNAME"));
  EXPECT_FALSE(s.isShowingPrompt());
}

TEST_F(TitleAccountTest, RedeemCodesGrantOnlyWhatTheAnswerNames) {
  wm::server::Settings st = settings();
  // The first number selects what is granted and the second how much: the cases below expect 500
  // money from this code and 40 crystals from the next.
  st.redeemCodes["gold500"] = {3, 500, false};
  st.redeemCodes["shine"] = {2, 40, false};
  st.redeemCodes["speedy"] = {1, 1, false};  // a type this game does not grant
  serve(st);
  UserPref::setAskedRegister(true);
  MainScene& s = title();
  const struct {
    const char* code;
    int money, crystals;
    bool success;
  } cases[] = {
      {"gold500", 500, 0, true}, {"shine", 0, 40, true}, {"speedy", 0, 0, false}, {"nothing", 0, 0, false}};
  for (const auto& c : cases) {
    dismiss(s);
    GameData& gd = *GameData::Instance;
    // Balances carry over between cases, so the differences are compared: after "gold500" the
    // money stays 500 higher, while "shine" must add 0 to it.
    const int money = gd.money(), crystals = gd.crystal();
    s.didInputRedeemCode(c.code);
    pumpUntil([&] { return !alertText(s).empty(); });
    const std::string shown = alertText(s);
    EXPECT_EQ(shown == text("S_SYS_REDEEM_CODE_FAILED"), !c.success) << c.code << ": " << shown;
    EXPECT_EQ(gd.money() - money, c.money) << c.code;
    EXPECT_EQ(gd.crystal() - crystals, c.crystals) << c.code;
    // Known codes are recorded, granted or not; an unknown one is not.
    EXPECT_EQ(gd.isRedeemCodeUsed(c.code), std::string(c.code) != "nothing") << c.code;
  }
  // A used code is refused at once, without asking the server.
  dismiss(s);
  // The first case recorded this code as used. The alert is checked without pumping, so an answer
  // that had to come from the server would be too late.
  s.didInputRedeemCode("gold500");
  EXPECT_EQ(alertText(s), text("S_SYS_REDEEM_CODE_USED"));
}

TEST_F(TitleAccountTest, TheDeletionRequestTakesTheIdInAnyCase) {
  serve();
  const Account a{"gone@example.com", "secret1", "DEVICE-A"};
  ASSERT_EQ(server().registerAccount(a)["code"], 0);
  UserPref::setAskedRegister(true);
  MainScene& s = title();
  storeAccount(a);
  // The wrong id goes first and must be refused. The second differs from the stored one in
  // capitals and surrounding spaces alone, and is accepted.
  const struct {
    const char* typed;
    const char* key;
  } cases[] = {{"other@example.com", "S_SYS_DELETE_ACCOUNT_VERIFY_FAILED"},
               {"  Gone@Example.COM ", "S_SYS_DELETE_ACCOUNT_REQUEST_SENT"}};
  for (const auto& c : cases) {
    dismiss(s);
    s.didInputDeleteAccountId(c.typed);
    pumpUntil([&] { return !alertText(s).empty(); });
    EXPECT_EQ(alertText(s), text(c.key)) << c.typed;
  }
  // Sending the request does not log the player out: the stored id is still there afterwards.
  EXPECT_EQ(UserPref::getUserId(), a.uid);
}

}  // namespace
