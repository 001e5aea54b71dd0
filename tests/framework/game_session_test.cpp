// One run of the game ends whole with its app, so the next run (a test's harness) starts clean.
#include <gtest/gtest.h>

#include <memory>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/testing/harness.h"
#include "world/game_data.h"
#include "world/map_data.h"
#include "world/persistent_data.h"
#include "world/temp_data.h"

namespace {

using engine::testing::Harness;

// The inner block is one run, ended by the harness's destructor. The test resets nothing by hand,
// so what the checks after the block find cleared was cleared by that end.
TEST(GameSessionTest, AnAppsEndLeavesTheNextRunNoSceneChangeRecordOrManager) {
  engine::SceneManager::registerScene("First", [] { engine::GameObject::create("In First"); });
  engine::SceneManager::registerScene("Second", [] { engine::GameObject::create("In Second"); });
  {
    engine::AppConfig config = Harness::defaultConfig();
    config.firstScene = "First";
    Harness h(config);
    ASSERT_NE(engine::World::find("In First"), nullptr);
    GameData::Instance = std::make_shared<GameData>();
    PersistentData::Instance = std::make_shared<PersistentData>();
    MapData::Instance = std::make_shared<MapData>();
    TempData::Instance()->bOfflineMode = true;
    // Asked for, not yet carried out when the run ends.
    ASSERT_TRUE(engine::SceneManager::load("Second"));
  }
  EXPECT_FALSE(engine::SceneManager::loadPending());
  EXPECT_TRUE(engine::SceneManager::buildOrder().empty()) << "the next run registers its own scenes";
  EXPECT_EQ(GameData::Instance, nullptr);
  EXPECT_EQ(PersistentData::Instance, nullptr);
  EXPECT_EQ(MapData::Instance, nullptr);

  Harness next;
  // Three seconds of frames give a leftover load the chance to fire; without them the checks below
  // would prove little.
  next.advance(3.0);
  EXPECT_EQ(engine::World::find("In First"), nullptr) << "no scene of the last run starts by itself";
  EXPECT_EQ(engine::World::find("In Second"), nullptr) << "the last run's scene change never fires";
  EXPECT_EQ(engine::SceneManager::currentSceneName(), "");
  // Instance() is a call that hands out a record, so a flag back at its default is checked here,
  // not a null pointer.
  EXPECT_FALSE(TempData::Instance()->bOfflineMode) << "a fresh run-time record";
}

}  // namespace
