#pragma once
// The title scene against a real game server on a loopback port: a temporary database and outbox,
// a network interface that is up, both clocks on the server's start second.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "core/my_utils.h"
#include "core/user_pref.h"
#include "engine/credentials.h"
#include "engine/device.h"
#include "engine/http.h"
#include "engine/prefs.h"
#include "engine/ui/graphic.h"
#include "framework/alert_dialog.h"
#include "framework/confirm_dialog.h"
#include "framework/my_button.h"
#include "framework/prompt_dialog.h"
#include "online/conn_manager.h"
#include "online/server_info.h"
#include "scenes/title/main_scene.h"
#include "server/server_fixture.h"
#include "title_test_support.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/map_data.h"
#include "world/persistent_data.h"
#include "world/temp_data.h"

namespace titletest {

using wm::server::testing::Account;

// The server fixture as a member: the scene fixture is the test.
class ServerHost : public wm::server::testing::ServerFixture {
 public:
  void TestBody() override {}
  void up(wm::server::Settings s) {
    char pattern[] = "/tmp/wm-title-server-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    start(std::move(s));
  }
  void down() {
    stopServer();
    std::filesystem::remove_all(dir);
  }
  using ServerFixture::client;
  using ServerFixture::clock;
  using ServerFixture::defaultSettings;
  using ServerFixture::mailLink;
  using ServerFixture::post;
  using ServerFixture::registerAccount;
  using ServerFixture::server;
};

class TitleServerTest : public titletest::GameScenesTest {
 protected:
  TitleServerTest() {
    // A network interface that is up, so the title asks the server.
    const std::string net = home() + "/net/eth0";
    std::filesystem::create_directories(net);
    std::ofstream(net + "/type") << "1\n";
    std::ofstream(net + "/operstate") << "up\n";
    engine::Device::sources().netClass = home() + "/net";
    UserPref::setDeviceId("DEVICE-A");
  }
  ~TitleServerTest() override {
    engine::Http::shutdown();
    ConnManager::setServerRoot(std::nullopt);
    if (host_) host_->down();
    engine::Device::resetSources();
  }

  static wm::server::Settings settings(const std::string& version = MyUtils::getCurrVersion(),
                                       int force = 0) {
    wm::server::Settings s = ServerHost::defaultSettings();
    s.version = version;
    s.forceUpdate = force;
    return s;
  }
  void serve(wm::server::Settings s = settings()) {
    if (host_) host_->down();
    host_ = std::make_unique<ServerHost>();
    host_->up(std::move(s));
    ConnManager::setServerRoot("http://127.0.0.1:" + std::to_string(host_->server->port()));
    engine::Clock::setFixedUnix(static_cast<double>(host_->clock.load()));
  }
  ServerHost& server() { return *host_; }

  // Another machine: a fresh data folder and device, a player asked to register already, nobody
  // logged in yet; gives the folder, which the caller removes.
  static std::string useAnotherMachine(const std::string& deviceId) {
    char tmpl[] = "/tmp/wm-second-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    setenv("WAYMARKET_HOME", dir.c_str(), 1);
    engine::Preferences::resetShared();
    engine::Credentials::resetShared();
    GameData::Instance.reset();
    PersistentData::Instance.reset();
    MapData::Instance.reset();
    UserPref::setDeviceId(deviceId);
    UserPref::setAskedRegister(true);
    TempData::Instance()->bDidLoginAccount = false;
    return dir;
  }

  // Frames until `done` holds, waiting for the network between them.
  bool pumpUntil(const std::function<bool()>& done, double seconds = 4.0) {
    for (double t = 0; t < seconds; t += 0.01) {
      if (done()) return true;
      // A loaded machine answers late: a request in flight is given real time before the game's
      // clock moves on, so the budget is the game's seconds, not the machine's speed.
      engine::Http::waitForActivity(50);
      h().step(0.01);
    }
    return done();
  }
  // Starts the title and lets its server road run.
  MainScene& title() {
    start("MainScene");
    MainScene* s = MainScene::Instance.get();
    EXPECT_NE(s, nullptr) << "no title scene";
    pumpUntil([] { return false; }, 1.5);
    return *s;
  }
  static std::string alertText(MainScene& s) {
    MyAlertDialog* a = s.getAlertDlg();
    if (!a || !a->gameObject().activeInHierarchy()) return "";
    engine::GameObject* d = a->desc.get();
    auto* t = d ? d->getComponent<engine::Text>() : nullptr;
    return t ? t->text() : "";
  }
  static std::string confirmText(MainScene& s) {
    MyConfirmDialog* c = s.getConfirmDlg();
    if (!c || !c->gameObject().activeInHierarchy()) return "";
    engine::GameObject* d = c->desc.get();
    auto* t = d ? d->getComponent<engine::Text>() : nullptr;
    return t ? t->text() : "";
  }
  // Closes whatever message is up and waits until it has gone.
  void dismiss(MainScene& s) {
    for (int i = 0; i < 30 && (!alertText(s).empty() || s.isShowingConfirm() || s.isShowingPrompt()); ++i) {
      s.hideAlert();
      s.hideConfirm();
      s.hidePrompt();
      h().advance(0.2);
    }
  }
  static std::string text(const std::string& key) { return MyScene::getMessageText(key); }
  // A registered, verified player stored on this device.
  static void storeAccount(const Account& a) {
    UserPref::setUserId(a.uid);
    UserPref::setToken(a.token());
    UserPref::setVerifiedAccount(true);
    UserPref::setRegisteredAccount(true);
  }

 private:
  std::unique_ptr<ServerHost> host_;
};

}  // namespace titletest
