// From a fresh data folder the game starts on the loading scene, reaches the title, switches the
// music off, opens the console with seven taps on the small print and restarts a new game, all
// by clicks through the harness.
#include "core/my_utils.h"
#include "core/user_pref.h"
#include "framework/my_scene.h"
#include "scenes/title/loading_scene.h"
#include "scenes/title/main_scene.h"
#include "title_test_support.h"
#include "world/game_manager.h"
#include "world/temp_data.h"

namespace {

using titletest::GameScenesTest;

class StartToTitleTest : public GameScenesTest {};

TEST_F(StartToTitleTest, ANewPlayerReachesTheTitleTogglesMusicOpensTheConsoleAndRestarts) {
  ASSERT_FALSE(engine::Files::isDir(GameData::getDirPath()));
  start(engine::SceneManager::buildOrder().front());
  EXPECT_EQ(currentScene(), "LoadingScene");
  h().advance(1.0);
  EXPECT_EQ(UserPref::getLanguageCode(), "en");
  h().advance(3.0);
  ASSERT_EQ(currentScene(), "MainScene");
  MainScene* title = MainScene::Instance.get();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(h().text("UICanvas/Container/Main Menu Panel/Btn Enter/Text"), "Enter");
  // Entering opens the world map; the title comes back for the rest.
  ASSERT_TRUE(h().click("UICanvas/Container/Main Menu Panel/Btn Enter"));
  h().advance(2.0);
  EXPECT_EQ(currentScene(), "MapScene");
  GameManager::changeScene("MainScene", GameManager::TRANSITION_BLINDS);
  h().advance(2.0);
  ASSERT_EQ(currentScene(), "MainScene");
  title = MainScene::Instance.get();
  ASSERT_NE(title, nullptr);

  // Music off, and on again at the default volume.
  const float before = UserPref::getBGMVolume();
  ASSERT_GT(before, 0.0f);
  ASSERT_TRUE(h().click("UICanvas/Container/Main Menu Panel/Btn Music"));
  h().advance(0.3);
  EXPECT_FLOAT_EQ(UserPref::getBGMVolume(), 0.0f);
  ASSERT_TRUE(h().click("UICanvas/Container/Main Menu Panel/Btn Music"));
  h().advance(0.3);
  EXPECT_FLOAT_EQ(UserPref::getBGMVolume(), 0.8f);

  // Seven taps on the small print.
  for (int i = 0; i < 7; ++i) {
    ASSERT_TRUE(h().click("UICanvas/Container/Copyright"));
    h().advance(0.2);
  }
  h().advance(0.5);
  ASSERT_TRUE(title->isShowingPrompt());
  title->doPromptCancel();
  h().advance(0.5);
  EXPECT_FALSE(title->isShowingPrompt());

  // Restart: two questions, both answered yes, then back through the loading scene.
  GameData::Instance->setMoney(424242);
  ASSERT_TRUE(h().click("UICanvas/Container/Main Menu Panel/Btn Restart"));
  h().advance(0.5);
  ASSERT_TRUE(title->isShowingConfirm());
  title->doConfirmOkay();
  h().advance(0.6);
  ASSERT_TRUE(title->isShowingConfirm());
  title->doConfirmOkay();
  h().advance(0.6);
  EXPECT_NE(GameData::Instance->money(), 424242);
  ASSERT_TRUE(title->isShowingAlert());
  title->hideAlert();
  h().advance(1.5);
  EXPECT_EQ(currentScene(), "LoadingScene");
  h().advance(4.0);
  EXPECT_EQ(currentScene(), "MainScene");
  EXPECT_FLOAT_EQ(UserPref::getBGMVolume(), 0.8f) << "the preferences stay";
}

}  // namespace
