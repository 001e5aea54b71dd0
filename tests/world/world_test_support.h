#pragma once
// A fresh headless world with the game's static tables loaded, for the world model's tests.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/localization_manager.h"
#include "core/localization_service.h"
#include "engine/clock.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/testing/harness.h"
#include "world/game_data.h"
#include "world/game_manager.h"

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/wm-world-XXXXXX";
    home = ::mkdtemp(templ);
    ::setenv("WAYMARKET_HOME", home.c_str(), 1);
    // The texts live under the assets root: add it before choosing the language.
    const auto& roots = engine::Resources::roots();
    if (std::find(roots.begin(), roots.end(), std::string(WM_ASSETS_DIR)) == roots.end())
      engine::Resources::addRoot(WM_ASSETS_DIR);
    LocalizationService::shared().reset();
    LocalizationManager::setLanguage("en");
    engine::Random::seed(12345);
    engine::Random::seedShuffle(12345);
    engine::Clock::setFixedUnix(1767225600);  // 2026-01-01 00:00:00 UTC
    gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    gm->init(true);
    GameData::Instance = std::make_shared<GameData>();
  }
  void TearDown() override {
    GameData::Instance.reset();
    engine::Clock::reset();
    LocalizationService::shared().reset();
    ::unsetenv("WAYMARKET_HOME");
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
  }

  // Replaces one row of a static table for the test.
  static void setRow(JSONNode& table, const std::string& name, const std::string& json) {
    JSONNode row;
    ASSERT_TRUE(JSONNode::parse(json, row)) << json;
    table.set(name, row);
  }

  std::string home;
  engine::testing::Harness harness;
  GameManager* gm = nullptr;
};
