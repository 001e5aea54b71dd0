// The loading scene: the language of the first run, developer mode switched off, the light's growth
// and the one scene change to the title.
#include "scenes/title/loading_scene.h"

#include "core/my_utils.h"
#include "engine/log.h"
#include "engine/render/light2d.h"
#include "title_test_support.h"

namespace {

using titletest::GameScenesTest;

class LoadingSceneTest : public GameScenesTest {};

TEST_F(LoadingSceneTest, TheFirstRunTakesTheSystemLanguageAndAStoredOneStays) {
  // An empty `stored` means that no language was saved. All three Chinese locales lead to zh-TW,
  // and a locale without a translation, or plain "C", leads to en. A saved language wins over the
  // locale.
  const struct {
    const char* locale;
    const char* stored;
    const char* expected;
  } cases[] = {
      {"zh_TW.UTF-8", "", "zh-TW"},
      {"zh_CN.UTF-8", "", "zh-TW"},
      {"zh_HK.UTF-8", "", "zh-TW"},
      {"ja_JP.UTF-8", "", "ja"},
      {"ko_KR.UTF-8", "", "ko"},
      {"fr_FR.UTF-8", "", "en"},
      {"C", "", "en"},
      {"en_US.UTF-8", "ja", "ja"},
      {"zh_TW.UTF-8", "ko", "ko"},
  };
  for (const auto& c : cases) {
    setenv("LC_ALL", c.locale, 1);
    // The round before saved the language it detected. Left in place, it would count as the
    // player's choice and the new locale would not be looked at.
    engine::Preferences::shared().deleteKey(UserPref::PREF_LANGUAGE_CODE);
    if (*c.stored) UserPref::setLanguageCode(c.stored, true);
    engine::LogCapture log;
    EXPECT_EQ(LoadingScene::detectSystemLangauge(), c.expected) << c.locale;
    EXPECT_EQ(UserPref::getLanguageCode(), c.expected) << c.locale;
    EXPECT_TRUE(log.contains(std::string("detectSystemLangauge: ") + c.expected));
  }
}

TEST_F(LoadingSceneTest, TheLightGrowsAndTheTitleIsRequestedOnceAfterTheHold) {
  // Switched on beforehand, so that finding it off after the first frame shows that the scene did
  // it.
  UserPref::setDeveloperMode(true);
  start("LoadingScene");
  h().step();
  LoadingScene* s = LoadingScene::Instance.get();
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(UserPref::isDeveloperMode());
  // The layout's desktop timing: 0.5 s of waiting, 0.7 s of growth, 0.8 s of hold.
  const float full = s->orgLightRadius;
  ASSERT_GT(full, 0.0f);
  auto radius = [&] { return s->lightObj->getComponent<engine::Light2D>()->outerRadius; };
  const struct {
    double at;
    float fraction;
    bool changing;
  } timeline[] = {
      {0.4, 0.0f, false}, {0.85, 0.5f, false}, {1.3, 1.0f, false}, {1.95, 1.0f, false}, {2.05, 1.0f, true}};
  // The times in the table are on the scene's own clock, which has already run a little, so each
  // advance covers only the difference. At 0.85 the growth is half done, (0.85 - 0.5) / 0.7 = 0.5.
  // The phases add up to 2.0 s, so the scene is still there at 1.95 and gone at 2.05.
  double now = s->elapsedTime;
  engine::LogCapture log;
  for (const auto& t : timeline) {
    h().advance(t.at - now);
    now = t.at;
    if (t.changing) {
      // The change has begun: the scene has left, and asked for the title.
      EXPECT_EQ(LoadingScene::Instance.get(), nullptr);
      break;
    }
    ASSERT_EQ(LoadingScene::Instance.get(), s) << t.at;
    EXPECT_NEAR(radius(), t.fraction * full, 0.03f * full) << t.at;
    EXPECT_FALSE(s->bDidProcessRoutine) << t.at;
  }
  h().advance(2.0);
  size_t asked = 0;
  // Counts the requests by searching on from just behind each hit, so a second request would be
  // noticed.
  for (size_t p = log.text().find("target scene: MainScene"); p != std::string::npos;
       p = log.text().find("target scene: MainScene", p + 1))
    ++asked;
  EXPECT_EQ(asked, 1u) << "the change is started once";
  EXPECT_EQ(currentScene(), "MainScene");
  EXPECT_EQ(LoadingScene::Instance.get(), nullptr);
}

TEST_F(LoadingSceneTest, AnEmptyNextSceneStaysWithAWarningAndARestartDetectsNothingNew) {
  UserPref::setLanguageCode("ko", true);
  UserPref::setDeveloperMode(true);
  start("LoadingScene");
  h().step();
  ASSERT_NE(LoadingScene::Instance.get(), nullptr);
  EXPECT_EQ(UserPref::getLanguageCode(), "ko");
  EXPECT_FALSE(UserPref::isDeveloperMode());
  // Cleared while the scene is still waiting. The 4 s below then run well past the 2 s after which
  // the change would come.
  LoadingScene::Instance->nextSceneName.clear();
  engine::LogCapture log;
  h().advance(4.0);
  EXPECT_TRUE(log.contains("nextSceneName is empty!"));
  EXPECT_EQ(currentScene(), "LoadingScene");
  EXPECT_NE(LoadingScene::Instance.get(), nullptr);
}

}  // namespace
