#pragma once
// The online client against a real game server on a loopback port: a fresh world and preference
// folder, both clocks fixed to the same second, frames stepped by hand, and a screen receiver that
// records what the online code asked for.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/json_node.h"
#include "core/localization_service.h"
#include "core/user_pref.h"
#include "engine/clock.h"
#include "engine/credentials.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/testing/harness.h"
#include "online/conn_manager.h"
#include "online/online_ui.h"
#include "online/rewarded_video.h"
#include "server/server_fixture.h"

namespace online_testing {

// Records every call; alerts stay open until the test closes them.
class RecordingUi : public OnlineUi {
 public:
  std::vector<std::string> calls;
  std::vector<std::pair<std::string, Callback>> openAlerts;
  Callback skipVideo;
  bool scene = true;

  bool hasCurrentScene() override { return scene; }
  void alert(const std::string& msg, Callback onClose) override {
    calls.push_back("alert:" + msg);
    openAlerts.emplace_back(msg, std::move(onClose));
  }
  bool isShowingAlert() override { return !openAlerts.empty(); }
  void updateAlertDialog(const std::string& msg, Callback onClose) override {
    calls.push_back("updateAlert:" + msg);
    openAlerts.back() = {msg, std::move(onClose)};
  }
  void growl(const std::string& msg) override { calls.push_back("growl:" + msg); }
  void showAlertMask() override { calls.push_back("showAlertMask"); }
  void hideAlertMask() override { calls.push_back("hideAlertMask"); }
  void showLoadingIndicator() override { calls.push_back("showLoadingIndicator"); }
  void hideLoadingIndicator() override { calls.push_back("hideLoadingIndicator"); }
  void hideTextMaskBlock() override { calls.push_back("hideTextMaskBlock"); }
  void stopAndPauseScene() override { calls.push_back("stopAndPauseScene"); }
  void resumeScene() override { calls.push_back("resumeScene"); }
  void changeToLoadingScene() override { calls.push_back("changeToLoadingScene"); }
  void playError(int i) override { calls.push_back("playError:" + std::to_string(i)); }
  void playErrorBig() override { calls.push_back("playErrorBig"); }
  void playGet(int i) override { calls.push_back("playGet:" + std::to_string(i)); }
  void pauseBGM() override { calls.push_back("pauseBGM"); }
  void resumeBGM() override { calls.push_back("resumeBGM"); }
  void showVideoModal(int s, Callback onSkip) override {
    calls.push_back("showVideo:" + std::to_string(s));
    skipVideo = std::move(onSkip);
  }
  void updateVideoModal(int s) override { calls.push_back("video:" + std::to_string(s)); }
  void hideVideoModal() override { calls.push_back("hideVideo"); }

  // Closes the oldest open alert and runs its closing action.
  void closeAlert() {
    ASSERT_FALSE(openAlerts.empty());
    Callback cb = std::move(openAlerts.front().second);
    openAlerts.erase(openAlerts.begin());
    if (cb) cb();
  }
  int count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
  bool has(const std::string& call) const { return count(call) > 0; }
};

// One answer of a request, as the callback saw it.
struct Answer {
  int calls = 0;
  bool result = false;
  int code = 99999;
  JSONNode data;
  ConnManager::SendRequestCallback cb() {
    return [this](bool r, int c, const JSONNode& d) {
      ++calls;
      result = r;
      code = c;
      data = d;
    };
  }
};

// A world of the online client without a server.
class OnlineWorld {
 public:
  OnlineWorld() {
    char templ[] = "/tmp/wm-online-XXXXXX";
    dir_ = ::mkdtemp(templ);
    ::setenv("WAYMARKET_HOME", dir_.c_str(), 1);
    engine::Preferences::resetShared();
    engine::Credentials::resetShared();
    LocalizationService::shared().reset();
    const auto& roots = engine::Resources::roots();
    if (std::find(roots.begin(), roots.end(), WM_ASSETS_DIR) == roots.end())
      engine::Resources::addRoot(WM_ASSETS_DIR);
    engine::Random::seed(7);
    harness_ = std::make_unique<engine::testing::Harness>();
    ui = std::make_shared<RecordingUi>();
    OnlineUi::install(ui);
    RewardedVideoService::install(nullptr);
    UserPref::setDeviceId("DEVICE-A");
  }
  ~OnlineWorld() {
    engine::Http::shutdown();
    harness_.reset();
    OnlineUi::install(nullptr);
    RewardedVideoService::install(nullptr);
    ConnManager::setServerRoot(std::nullopt);
    LocalizationService::shared().reset();
    engine::Preferences::resetShared();
    engine::Credentials::resetShared();
    ::unsetenv("WAYMARKET_HOME");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  engine::testing::Harness& harness() { return *harness_; }
  // Frames of `dt` until `done` holds; false when it did not within `seconds` of stepped time.
  bool pumpUntil(const std::function<bool()>& done, double seconds = 3.0, double dt = 0.002) {
    for (double t = 0; t < seconds; t += dt) {
      if (done()) return true;
      engine::Http::waitForActivity(5);
      harness_->step(dt);
    }
    return done();
  }
  void step(double dt) { harness_->step(dt); }

  std::shared_ptr<RecordingUi> ui;

 private:
  std::string dir_;
  std::unique_ptr<engine::testing::Harness> harness_;
};

// The client against a real server: both clocks on the server fixture's start second.
class OnlineServerTest : public wm::server::testing::ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    engine::Clock::setFixedUnix(clock.load());
    world = std::make_unique<OnlineWorld>();
    ConnManager::setServerRoot("http://127.0.0.1:" + std::to_string(server->port()));
  }
  void TearDown() override {
    world.reset();
    engine::Clock::reset();
    ServerFixture::TearDown();
  }
  // Moves both clocks, or only the game's when `gameOnly`.
  void advanceClocks(std::int64_t seconds, bool gameOnly = false) {
    engine::Clock::advance(static_cast<double>(seconds));
    if (!gameOnly) clock += seconds;
  }
  ConnManager& conn() { return *ConnManager::Instance(); }
  bool wait(const Answer& a) {
    return world->pumpUntil([&] { return a.calls > 0; });
  }

  std::unique_ptr<OnlineWorld> world;
};

}  // namespace online_testing
