// Every text of the loading and title scenes, their sheets and the console fits its rectangle in
// every language.
#include <string>
#include <vector>

#include "core/localization_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "scenes/title/main_scene.h"
#include "title_test_support.h"

namespace {

class TitleTextsTest : public titletest::GameScenesTest {
 protected:
  // Texts that show: active, not squeezed to nothing, not empty.
  static std::vector<std::string> overflowing(int* checked = nullptr) {
    std::vector<std::string> bad;
    std::vector<engine::GameObject*> stack = engine::World::roots();
    while (!stack.empty()) {
      engine::GameObject* o = stack.back();
      stack.pop_back();
      if (!o->activeInHierarchy()) continue;
      for (engine::GameObject* c : o->children()) stack.push_back(c);
      auto* t = o->getComponent<engine::Text>();
      const engine::Vec3 s = o->lossyScale();
      if (!t || t->text().empty() || s.x <= 0.0f || s.y <= 0.0f) continue;
      if (checked) ++*checked;
      const engine::TextLayout l = t->currentLayout();
      auto* r = o->getComponent<engine::RectTransform>();
      const engine::Vec2 size = r ? r->size() : engine::Vec2{};
      if (!l.fits || l.width > size.x + 0.5f || l.height > size.y + 0.5f)
        bad.push_back(o->name() + " \"" + t->text() + "\" " + std::to_string(l.width) + "x" +
                      std::to_string(l.height) + " in " + std::to_string(size.x) + "x" +
                      std::to_string(size.y));
    }
    return bad;
  }
};

TEST_F(TitleTextsTest, EveryTextFitsItsRectInEveryLanguage) {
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
