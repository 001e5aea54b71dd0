// Coming back to the app: the idle check counts from the app's start or its last return, and only
// a return within the limit asks the server for the device bound to the account.
#include "core/my_utils.h"
#include "core/user_pref.h"
#include "engine/render/camera.h"
#include "engine/template.h"
#include "engine/ui/canvas.h"
#include "framework/my_dialog.h"
#include "layouts/base_scene_parts.h"
#include "layouts/layouts.h"
#include "online/game_manager_account.h"
#include "online/online_test_support.h"
#include "scene_test_support.h"

using namespace online_testing;

namespace {

const std::string kUid = "mira@example.com";
const std::string kPassword = "secret pass";

// Runs a real scene against the game server. The static game, persistent and map data are emptied
// before and after each test, so no test starts with what another left.
class ResumeTest : public OnlineServerTest {
 protected:
  void SetUp() override {
    OnlineServerTest::SetUp();
    const auto& roots = engine::Resources::roots();
    // The list of roots outlives a single test, so the generated assets are added only if absent.
    if (std::find(roots.begin(), roots.end(), WM_GENERATED_ASSETS_DIR) == roots.end())
      engine::Resources::addRoot(WM_GENERATED_ASSETS_DIR);
    Layouts::registerAll();
    GameData::Instance.reset();
    PersistentData::Instance.reset();
    MapData::Instance.reset();
  }
  void TearDown() override {
    MyDialog::clearVisibleDialogs(false);
    engine::Templates::reset();
    GameData::Instance.reset();
    PersistentData::Instance.reset();
    MapData::Instance.reset();
    OnlineServerTest::TearDown();
  }
  scenetest::TestScene& makeScene() {
    engine::GameObject& canvas = engine::Canvas::create("UI Canvas");
    engine::GameObject& obj = engine::GameObject::create("The Scene Controller");
    // The object stays inactive until the canvas is set and the parts are attached, so the scene
    // does not become active half built.
    obj.setActive(false);
    auto& s = obj.addComponent<scenetest::TestScene>();
    s.UICanvas = &canvas;
    BaseScenePartLayouts::attach(s);
    obj.setActive(true);
    world->step(0.01);
    return s;
  }
  std::string token() const { return GameManagerAccount::generatePlayerToken(kUid, kPassword); }
  // Stores the same id and password token that the test registers, so the server accepts the login
  // and only the device differs.
  void storeLogin() {
    UserPref::setUserId(kUid);
    UserPref::setToken(token());
    UserPref::setVerifiedAccount(true);
  }
};

TEST_F(ResumeTest, TheIdleCheckCountsFromTheStartOrTheLastReturn) {
  Answer reg;
  conn().registerUser(kUid, token(), "Mira", CommonConst::Platform::Android, MyUtils::getNow(), "{}", false,
                      reg.cb());
  ASSERT_TRUE(wait(reg));
  ASSERT_TRUE(reg.result) << reg.code;
  // The account is bound to the device that registered it; this one is another.
  UserPref::setDeviceId("DEVICE-B");

  struct Case {
    const char* name;
    int secondsSinceStart;
    bool bIdle;
  };
  // The limit is inclusive: 28,800 s is 8 hours and still counts as a normal return, one second
  // more is idle.
  const Case cases[] = {{"28,800 s: the device check runs", 28800, false},
                        {"28,801 s: back to the start, no device check", 28801, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingUi& ui = *world->ui;
    // Calls left from the first case would satisfy the alert checks of the second.
    ui.calls.clear();
    ui.openAlerts.clear();
    TempData::Instance()->resetRunFlags();
    // Needed for each case, because the device check in the first one clears the login.
    storeLogin();
    scenetest::TestScene& s = makeScene();
    TempData::Instance()->lastEnterAppTime = MyUtils::getNowDate();
    // Most of the time in the foreground, a moment in the background.
    advanceClocks(c.secondsSinceStart - 1);
    // The pause lasts 1 s after 28,799 s or 28,800 s in the foreground, so a check that counted
    // only background time would never find the player idle.
    world->harness().pauseApp(true);
    world->step(0.01);
    advanceClocks(1);
    world->harness().pauseApp(false);
    EXPECT_EQ(s.bReLogin, c.bIdle);
    EXPECT_EQ(ui.has("alert:System/S_SYS_IDLE_TOO_LONG"), c.bIdle);
    EXPECT_TRUE(TempData::Instance()->bCheckProgressByRealTime);
    EXPECT_EQ(MyUtils::getElapsedSeconds(TempData::Instance()->lastEnterAppTime), 0)
        << "the count starts again";
    // The device answer comes later from the server. In the idle case the wait runs its full
    // second, which shows that no such alert follows.
    const bool bOtherDevice =
        world->pumpUntil([&] { return ui.has("alert:System/S_SYS_ANOTHER_DEVICE_LOGINED"); }, 1.0);
    EXPECT_EQ(bOtherDevice, !c.bIdle);
    EXPECT_EQ(UserPref::getUserId().empty(), !c.bIdle) << "only the other device logs the player out";
    // The old scene goes before the next case pauses the app, so only the new one reacts.
    engine::World::destroy(s.gameObject());
    world->step(0.01);
  }
}

}  // namespace
