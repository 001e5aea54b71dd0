// What the save road does with the server's answer, re-login and the device check, against a real
// game server.
#include "core/codec.h"
#include "online/game_manager_account.h"
#include "online/server_info.h"
#include "online_test_support.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/temp_data.h"

using namespace online_testing;
namespace proto = wm::protocol;

namespace {

const std::string kUid = "mira@example.com";
const std::string kRecord = R"({"money":5})";

class SaveRoadTest : public OnlineServerTest {
 protected:
  void SetUp() override {
    OnlineServerTest::SetUp();
    const std::string token = GameManagerAccount::generatePlayerToken(kUid, "pw");
    Answer reg;
    conn().registerUser(kUid, token, "Mira", CommonConst::Platform::Android, MyUtilsTime::getNow(), kRecord,
                        false, reg.cb());
    ASSERT_TRUE(wait(reg));
    ASSERT_TRUE(reg.result);
    UserPref::setUserId(kUid);
    UserPref::setToken(token);
    UserPref::setVerifiedAccount(true);
    UserPref::setNickname("Mira");
    world->ui->calls.clear();
  }
  // Saves and waits for the callback; nullopt when it never came.
  std::optional<int> save(bool quiet) {
    std::optional<int> got;
    GameManagerAccount::sendRecordToServer(kRecord, quiet, [&](int code) { got = code; });
    world->pumpUntil([&] { return got.has_value(); });
    return got;
  }
  bool loggedIn() const { return !UserPref::getUserId().empty() && !UserPref::getToken().empty(); }
};

TEST_F(SaveRoadTest, SuccessShowsTheToastAndStampsTheTime) {
  advanceClocks(30);
  TempData::Instance()->bOfflineMode = true;
  EXPECT_EQ(save(false), 0);
  auto& ui = *world->ui;
  EXPECT_TRUE(ui.has("hideLoadingIndicator"));
  EXPECT_TRUE(ui.has("hideAlertMask"));
  EXPECT_TRUE(ui.has("hideTextMaskBlock"));
  EXPECT_TRUE(ui.has("playGet:2"));
  EXPECT_TRUE(ui.has("growl:System/S_SYS_SAVE_DATA_TO_SERVER_SUCCESS"));
  EXPECT_EQ(MyUtilsTime::getTimestamp(UserPref::getLastSaveDataTime()), "2026-03-01 12:00:30");
  EXPECT_TRUE(TempData::Instance()->bSkipParseRecord)
      << "an offline game keeps its local record at the next login";

  ui.calls.clear();
  EXPECT_EQ(save(true), 0);
  EXPECT_FALSE(ui.has("growl:System/S_SYS_SAVE_DATA_TO_SERVER_SUCCESS")) << "quiet";
  EXPECT_FALSE(ui.has("hideLoadingIndicator"));
  EXPECT_TRUE(ui.has("hideTextMaskBlock"));
}

// The way back to the loading scene starts the run again: the next title logs in and loads the news
// anew, while the map's messages stay.
TEST_F(SaveRoadTest, BackToTheLoadingSceneStartsTheRunAgain) {
  TempData* td = TempData::Instance();
  td->bDidLoginAccount = true;
  td->bDidLoadNews = true;
  td->bHaveReturnApp = true;
  td->bShowingReLoginAlert = true;
  td->bOfflineMode = true;
  td->bCheckDeviceIdFailed = true;
  td->addMessage("a message from the road");
  const size_t messages = td->msgList.size();
  GameManagerAccount::_backLoadingScene();
  EXPECT_FALSE(td->bDidLoginAccount) << "the title would not log in again";
  EXPECT_FALSE(td->bDidLoadNews);
  EXPECT_FALSE(td->bHaveReturnApp);
  EXPECT_FALSE(td->bShowingReLoginAlert);
  EXPECT_FALSE(td->bOfflineMode);
  EXPECT_FALSE(td->bCheckDeviceIdFailed);
  EXPECT_EQ(td->msgList.size(), messages);
  EXPECT_TRUE(world->ui->has("changeToLoadingScene"));
}

// Another device took the account: in the foreground the login goes and the game restarts after
// the alert; in the background only the alert shows and the login stays.
TEST_F(SaveRoadTest, AnotherDeviceInTheForegroundAndInTheBackground) {
  struct Case {
    bool background;
    bool keepsLogin;
  };
  for (const Case& c : std::vector<Case>{{true, true}, {false, false}}) {
    SCOPED_TRACE(c.background ? "background" : "foreground");
    auto& ui = *world->ui;
    ui.calls.clear();
    ui.openAlerts.clear();
    ui.resetRunData();
    TempData::Instance()->bAppEnterBackground = c.background;
    UserPref::setDeviceId("DEVICE-B");
    EXPECT_EQ(save(true), proto::RESP_CODE_INVALID_DEVICE_ID);
    EXPECT_EQ(loggedIn(), c.keepsLogin);
    EXPECT_TRUE(ui.has("alert:System/S_SYS_SAVE_DATA_TO_SERVER_FAILED_302"));
    EXPECT_TRUE(ui.has("playErrorBig"));
    EXPECT_TRUE(TempData::Instance()->bCheckDeviceIdFailed);
    EXPECT_EQ(ui.has("stopAndPauseScene"), !c.background);
    ASSERT_EQ(ui.openAlerts.size(), 1u);
    ui.closeAlert();
    EXPECT_EQ(ui.count("changeToLoadingScene"), c.background ? 0 : 1);
    if (!c.background) {
      EXPECT_FALSE(ui.isShowingReLoginAlert()) << "the way back clears the run flags";
    }
  }
}

// A password changed since the token was made (a reset by mail): the login goes (the saves stay
// local from then on) and the player is told why.
TEST_F(SaveRoadTest, ARefusedTokenClearsTheLoginAndSaysThePasswordChanged) {
  auto& ui = *world->ui;
  UserPref::setRegisteredAccount(true);
  UserPref::setToken(GameManagerAccount::generatePlayerToken(kUid, "wrong"));
  EXPECT_EQ(save(true), proto::RESP_CODE_VERIFY_ACCESS_TOKEN_FAILED);
  ASSERT_EQ(ui.openAlerts.size(), 1u);
  EXPECT_EQ(ui.openAlerts[0].first, "System/S_SYS_PASSWORD_CHANGED");
  EXPECT_TRUE(ui.has("playErrorBig"));
  EXPECT_FALSE(loggedIn());
  EXPECT_TRUE(UserPref::isRegisteredAccount());
}

TEST_F(SaveRoadTest, OtherFailuresShowTheCode) {
  auto& ui = *world->ui;
  LocalizationService::shared().setTextReader([](const std::string& path) -> std::optional<std::string> {
    if (path.find("Localization/en") != std::string::npos && path.find("languages") == std::string::npos)
      return std::string(R"js({"System/S_SYS_SAVE_DATA_TO_SERVER_FAILED":"Saving failed ({[0]})"})js");
    return engine::Resources::tryText(path);
  });
  LocalizationService::shared().setCurrentLanguage("en");
  // A clock an hour off: the server refuses the timestamp.
  advanceClocks(3600, true);
  EXPECT_EQ(save(false), proto::RESP_CODE_VERIFY_TIMESTAMP_FAILED);
  ASSERT_EQ(ui.openAlerts.size(), 1u);
  EXPECT_EQ(ui.openAlerts[0].first, "Saving failed (71)");
  EXPECT_TRUE(ui.has("playErrorBig"));
  EXPECT_TRUE(loggedIn()) << "only 302 and 70 clear the login";

  ui.calls.clear();
  EXPECT_EQ(save(true), proto::RESP_CODE_VERIFY_TIMESTAMP_FAILED);
  EXPECT_TRUE(ui.has("playError:2"));
  EXPECT_TRUE(ui.has("growl:Saving failed (71)"));
  EXPECT_EQ(ui.openAlerts.size(), 1u) << "quiet failures are toasts";

  // The scene that saved has gone: nothing is shown, the callback still runs.
  ui.calls.clear();
  ui.scene = false;
  EXPECT_EQ(save(false), proto::RESP_CODE_VERIFY_TIMESTAMP_FAILED);
  EXPECT_TRUE(ui.calls.empty());
}

// Two re-login causes in a row show one alert; closing it leads back once.
TEST_F(SaveRoadTest, DeviceCheckAfterASaveAnswered302ShowsOneAlert) {
  auto& ui = *world->ui;
  // Another device logs in and takes the account over.
  UserPref::setDeviceId("DEVICE-B");
  Answer take;
  conn().loginUser(kUid, UserPref::getToken(), CommonConst::Platform::Android, false, false, take.cb());
  ASSERT_TRUE(wait(take));
  ASSERT_TRUE(take.result);
  UserPref::setDeviceId("DEVICE-A");

  std::optional<int> saved;
  GameManagerAccount::sendRecordToServer(kRecord, false, [&](int code) { saved = code; });
  ASSERT_TRUE(world->pumpUntil([&] { return saved.has_value(); }));
  EXPECT_EQ(*saved, proto::RESP_CODE_INVALID_DEVICE_ID);
  EXPECT_TRUE(UserPref::getToken().empty());

  // While that alert is up, the app comes back with the login it had and checks the device.
  UserPref::setUserId(kUid);
  UserPref::setToken(GameManagerAccount::generatePlayerToken(kUid, "pw"));
  engine::LogCapture logs;
  GameManagerAccount::processCheckDeviceIdRoutine();
  ASSERT_TRUE(world->pumpUntil([&] { return logs.contains("another alert dialog is showing, skip it!"); }));
  EXPECT_EQ(ui.count("alert:System/S_SYS_SAVE_DATA_TO_SERVER_FAILED_302"), 1);
  EXPECT_FALSE(ui.has("alert:System/S_SYS_ANOTHER_DEVICE_LOGINED"));
  EXPECT_TRUE(UserPref::getUserId().empty()) << "the device check cleared the login";
  ASSERT_EQ(ui.openAlerts.size(), 1u);
  ui.closeAlert();
  EXPECT_EQ(ui.count("changeToLoadingScene"), 1);
}

TEST_F(SaveRoadTest, DeviceCheckFindsThisOrAnotherDevice) {
  auto& ui = *world->ui;
  GameManagerAccount::processCheckDeviceIdRoutine();
  world->pumpUntil([] { return false; }, 0.3);
  EXPECT_TRUE(ui.calls.empty()) << "same device";
  EXPECT_TRUE(loggedIn());

  engine::LogCapture logs;
  UserPref::setToken(GameManagerAccount::generatePlayerToken(kUid, "wrong"));
  GameManagerAccount::processCheckDeviceIdRoutine();
  ASSERT_TRUE(world->pumpUntil([&] { return logs.contains("get device id failed!"); }));
  EXPECT_TRUE(ui.calls.empty());

  UserPref::setToken(GameManagerAccount::generatePlayerToken(kUid, "pw"));
  UserPref::setDeviceId("DEVICE-C");
  GameManagerAccount::processCheckDeviceIdRoutine();
  ASSERT_TRUE(world->pumpUntil([&] { return !ui.openAlerts.empty(); }));
  EXPECT_EQ(ui.openAlerts[0].first, "System/S_SYS_ANOTHER_DEVICE_LOGINED");
  EXPECT_FALSE(loggedIn());
  ServerInfo::Instance()->parseJSONFromServer(JSONNode::object().set("version", "1.0.0"));
  ui.closeAlert();
  EXPECT_EQ(ui.count("changeToLoadingScene"), 1);
  EXPECT_FALSE(ServerInfo::Instance()->isConnected()) << "the way back resets the service information";
}

// The game's own save road posts the whole game; a login with the record brings the same game back.
TEST_F(SaveRoadTest, TheGamesSaveRoadPostsTheWholeGameAndALoginBringsItBack) {
  GameManager::Instance()->init(true);
  GameData::reset();
  ASSERT_TRUE(GameData::Instance);
  GameData::Instance->setMoney(123456);
  std::optional<int> got;
  GameManager::saveData([&](int code) { got = code; }, false, true);
  ASSERT_TRUE(world->pumpUntil([&] { return got.has_value(); }));
  EXPECT_EQ(got, 0);

  Answer login;
  conn().loginUser(kUid, UserPref::getToken(), CommonConst::Platform::Android, true, true, login.cb());
  ASSERT_TRUE(wait(login));
  ASSERT_TRUE(login.result) << login.code;
  const auto record = StringUtilsCodec::decompress(login.data["record"].asString());
  ASSERT_TRUE(record.has_value());
  JSONNode node;
  ASSERT_TRUE(JSONNode::parse(*record, node));
  GameData restored;
  ASSERT_TRUE(restored.parseJSON(node));
  EXPECT_EQ(restored.money(), 123456);
  EXPECT_EQ(restored.villages.size(), GameData::Instance->villages.size());
  GameData::Instance.reset();
}

}  // namespace
