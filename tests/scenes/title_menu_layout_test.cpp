// The title's look: the music and sound switches keep their names clear of their icons and their
// on/off badges in every language, on and off; the footer's buttons stand in one even row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/localization_manager.h"
#include "core/user_pref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/my_button.h"
#include "scenes/title/main_scene.h"
#include "text_fit_support.h"
#include "title_test_support.h"

namespace {

engine::UiRect rectOf(const engine::GameObject* o) {
  auto* rt = o ? o->getComponent<engine::RectTransform>() : nullptr;
  return rt ? rt->worldRect() : engine::UiRect{};
}

class TitleMenuLayoutTest : public titletest::GameScenesTest {
 protected:
  MainScene& openTitle() {
    start("MainScene");
    h().advance(0.5);
    MainScene* s = MainScene::Instance.get();
    EXPECT_NE(s, nullptr);
    return *s;
  }
  void clickOn(engine::GameObject* obj) {
    ASSERT_NE(obj, nullptr);
    std::optional<engine::Vec2> at = engine::testing::Harness::locate(*obj);
    ASSERT_TRUE(at.has_value()) << obj->name();
    h().clickAt(*at);
    h().advance(0.3);
  }
};

TEST_F(TitleMenuLayoutTest, SwitchNamesKeepClearOfTheirIconsAndBadgesInEveryLanguage) {
  // Less than this and a word reads as touching its neighbour.
  constexpr float kGap = 4.0f;
  for (const std::string& lang : LocalizationManager::getLanguageCodeList()) {
    UserPref::setLanguageCode(lang, true);
    MainScene& s = openTitle();
    ASSERT_TRUE(s.btnMusic && s.btnSFX);
    // Both on, then both switched off by the player: the badges' words differ.
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(lang + (pass == 0 ? " on" : " off"));
      const textfit::Screen screen = textfit::readScreen();
      for (MyButton* b : {s.btnMusic.get(), s.btnSFX.get()}) {
        engine::GameObject* name = b->gameObject().findChild("Text");
        const auto shown = std::find_if(screen.texts.begin(), screen.texts.end(),
                                        [&](const textfit::ShownText& t) { return t.object == name; });
        ASSERT_NE(shown, screen.texts.end()) << b->name() << " shows no name";
        const engine::UiRect icon = rectOf(b->gameObject().findChild("Image"));
        const engine::UiRect badge = rectOf(b->gameObject().findChild("State"));
        EXPECT_GE(shown->bounds.x, icon.xMax() + kGap) << b->name() << " touches its icon";
        EXPECT_LE(shown->bounds.xMax() + kGap, badge.x) << b->name() << " touches its badge";
      }
      if (pass == 0) {
        clickOn(&s.btnMusic->gameObject());
        clickOn(&s.btnSFX->gameObject());
      }
    }
  }
}

TEST_F(TitleMenuLayoutTest, TheFooterIsOneEvenRowCentredOnTheScreen) {
  // The players' build shows the site, licence, privacy and console; the developers' build gives
  // the legal links' places up to its panel.
  for (const bool bDev : {false, true}) {
    SCOPED_TRACE(bDev ? "developer" : "player");
    UserPref::setDeveloperMode(bDev);
    MainScene& s = openTitle();
    std::vector<engine::GameObject*> row;
    for (engine::GameObject* b : s.socialMediaPanel->children())
      if (b->activeInHierarchy()) row.push_back(b);
    for (MyButton* b : {s.btnEULA.get(), s.btnPrivacy.get(), s.btnConsole.get()})
      if (b->gameObject().activeInHierarchy()) row.push_back(&b->gameObject());
    ASSERT_EQ(row.size(), bDev ? 2u : 4u);
    engine::UiSystem::layoutAll();
    std::vector<engine::UiRect> rects;
    for (engine::GameObject* b : row) rects.push_back(rectOf(b));
    std::sort(rects.begin(), rects.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    const float gap = rects[1].x - rects[0].xMax();
    EXPECT_GT(gap, 0.0f);
    for (size_t i = 0; i < rects.size(); ++i) {
      EXPECT_NEAR(rects[i].width, rects[0].width, 0.5f) << i;
      EXPECT_NEAR(rects[i].center().y, rects[0].center().y, 0.5f) << i;
      if (i > 0) {
        EXPECT_NEAR(rects[i].x - rects[i - 1].xMax(), gap, 0.5f) << i;
      }
    }
    EXPECT_GE(rects.front().x, 0.0f);
    EXPECT_NEAR(rects.front().x, s.screenSize.x - rects.back().xMax(), 1.0f) << "centred";
  }
}

}  // namespace
