// Every text of the loading and title scenes, their sheets and the console fits its rectangle in
// every language.
#include <set>
#include <string>
#include <vector>

#include "core/localization_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "scenes/title/main_scene.h"
#include "text_fit_support.h"
#include "title_test_support.h"

namespace {

class TitleTextsTest : public titletest::GameScenesTest {
 protected:
  static std::vector<std::string> overflowing(int* checked = nullptr) {
    return textfit::overflowing(engine::World::roots(), checked);
  }
};

TEST_F(TitleTextsTest, EveryTextFitsItsRectInEveryLanguage) {
  // The credits are read in each language: no two languages show the same sheet.
  std::set<std::string> credits;
  for (const std::string& lang : LocalizationManager::getLanguageCodeList()) {
    UserPref::setLanguageCode(lang, true);
    start("LoadingScene");
    h().advance(0.5);
    for (const auto& b : overflowing()) ADD_FAILURE() << lang << " loading: " << b;
    start("MainScene");
    h().advance(0.5);
    int checked = 0;
    for (const auto& b : overflowing(&checked)) ADD_FAILURE() << lang << " title: " << b;
    EXPECT_GT(checked, 20) << "the walk must see the title's texts, saw " << checked;
    MainScene* s = MainScene::Instance.get();
    ASSERT_NE(s, nullptr);
    s->showCreditDialog();
    h().advance(0.5);
    for (const auto& b : overflowing()) ADD_FAILURE() << lang << " credits: " << b;
    EXPECT_TRUE(credits.insert(s->lblCredit->text()).second) << lang << " shows another language's credits";
    s->hideCreditDialog();
    h().advance(0.5);
    s->doRestart();
    h().advance(0.5);
    for (const auto& b : overflowing()) ADD_FAILURE() << lang << " restart: " << b;
  }
  // The check itself sees a text that cannot fit.
  MainScene* s = MainScene::Instance.get();
  s->lblVersion->setText(std::string(300, 'W'));
  EXPECT_FALSE(overflowing().empty());
}

}  // namespace
