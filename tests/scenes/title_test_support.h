#pragma once
// The game's real scenes in a headless world: a data folder private to the process, the game's
// resources and layouts, a fixed clock and seeded generators, and a harness started on a scene.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "core/game_session.h"
#include "core/localization_service.h"
#include "core/user_pref.h"
#include "engine/clock.h"
#include "engine/credentials.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/render/display.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/testing/harness.h"
#include "framework/my_dialog.h"
#include "framework/online_ui_scene.h"
#include "layouts/layouts.h"
#include "scenes/base/base_scene.h"
#include "scenes/scenes.h"
#include "world/game_data.h"
#include "world/map_data.h"
#include "world/persistent_data.h"

namespace titletest {

// What a headless game leaves behind: its objects and routines, the game's records, the shared
// settings, the replaced clock and devices, and its data folder.
inline void tearDownGame(const std::string& home) {
  GameSession::reset();
  engine::Preferences::resetShared();
  engine::Credentials::resetShared();
  engine::Clock::reset();
  engine::Device::resetSources();
  // A test that opened a window of another size leaves the phone's for the next one.
  const engine::AppConfig phone;
  engine::Display::setWindowSize(phone.width, phone.height);
  engine::Display::resetResolution();
  unsetenv("WAYMARKET_HOME");
  engine::Files::removeDir(home);
}

class GameScenesTest : public ::testing::Test {
 protected:
  GameScenesTest() {
    char tmpl[] = "/tmp/wm-scenes-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    home_ = dir ? dir : "/tmp/wm-scenes-" + std::to_string(getpid());
    setenv("WAYMARKET_HOME", home_.c_str(), 1);
    setenv("LC_ALL", "en_US.UTF-8", 1);
    engine::Preferences::resetShared();
    engine::Credentials::resetShared();
    engine::Clock::setFixedUnix(1800000000);
    engine::Random::seed(11);
    // No network unless a test brings its own: the title's server road stays quiet.
    engine::Device::sources().netClass = home_ + "/no-net";
    // Whatever an earlier test left of its run goes before this one starts.
    GameSession::reset();
    LocalizationService::shared().reset();
    Scenes::addAssetRoots();
    Layouts::registerAll();
    Scenes::registerAll();
    SceneOnlineUi::installForScenes();
  }
  ~GameScenesTest() override {
    harness_.reset();
    tearDownGame(home_);
  }

  // `width` and `height`: the window's size, the phone's by default.
  engine::testing::Harness& start(const std::string& firstScene, int width = 0, int height = 0) {
    engine::AppConfig config = engine::testing::Harness::defaultConfig();
    config.firstScene = firstScene;
    if (width > 0 && height > 0) {
      config.width = width;
      config.height = height;
    }
    // One app at a time: the old one goes before the next starts, and its end resets the session,
    // so the scenes are registered for each run.
    harness_.reset();
    Scenes::registerAll();
    harness_ = std::make_unique<engine::testing::Harness>(config);
    return *harness_;
  }
  engine::testing::Harness& h() { return *harness_; }
  // Clicks the tour's message until its step is `target` (at most 30 clicks).
  static void clickTo(BaseScene& s, int target) {
    for (int i = 0; i < 30 && s.tutorialState != target; ++i) {
      const int before = s.tutorialState;
      s.doClickTutPanel();
      ASSERT_NE(s.tutorialState, before) << "the message at " << before << " does not go on by a click";
    }
    ASSERT_EQ(s.tutorialState, target);
  }
  static std::string currentScene() { return engine::SceneManager::currentSceneName(); }
  const std::string& home() const { return home_; }

 private:
  std::string home_;
  std::unique_ptr<engine::testing::Harness> harness_;
};

}  // namespace titletest
