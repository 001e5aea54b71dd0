// The title and the village at window sizes of a desktop rather than a phone: both draw at the
// tablet's resolution class (768 x 1024); the title's name and its landscape's town stay clear of
// its subtitle, and the village's buttons stand centred along the bottom edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/display.h"
#include "engine/ui/rect_transform.h"
#include "framework/dialog_ui.h"
#include "layouts/title_layouts.h"
#include "scenes/title/main_scene.h"
#include "scenes/village/village_scene.h"
#include "text_fit_support.h"
#include "title_test_support.h"
#include "world/game_manager.h"

namespace {

struct WindowSize {
  int width, height;
};

const WindowSize kSizes[] = {{600, 800}, {760, 620}};

class WindowSizesTest : public titletest::GameScenesTest {
 protected:
  // The scene in a window of that size: opened in it, or opened in the phone's window, which is
  // then resized, and opened again.
  void openAt(const std::string& scene, const WindowSize& size, bool bResized) {
    if (!bResized) {
      start(scene, size.width, size.height);
      h().advance(1.0, 0.05);
      return;
    }
    start(scene);
    h().advance(1.0, 0.05);
    h().app().setSize(size.width, size.height);
    GameManager::changeScene(scene, GameManager::TRANSITION_BLINDS);
    h().advance(2.5, 0.05);
    ASSERT_EQ(currentScene(), scene);
  }
  static engine::UiRect rectOf(engine::GameObject* o) { return dialog_ui::rectOf(o)->worldRect(); }
  static bool overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
  }
};

TEST_F(WindowSizesTest, TheTitleNameStaysClearOfItsSubtitle) {
  for (const WindowSize& size : kSizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    // Opened in that window, and again after the phone's window was resized to it.
    for (bool bResized : {false, true}) {
      SCOPED_TRACE(bResized ? "resized" : "opened");
      openAt("MainScene", size, bResized);
      MainScene* s = MainScene::Instance.get();
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(engine::Display::width(), 768);
      EXPECT_EQ(engine::Display::height(), 1024);
      engine::GameObject* name = s->container->findChild("Game Name");
      engine::GameObject* sub = s->container->findChild("Subtitle");
      ASSERT_TRUE(name && sub);
      // As drawn: the glyphs of the name against the subtitle's.
      const textfit::Screen screen = textfit::readScreen();
      const textfit::ShownText* shownName = nullptr;
      const textfit::ShownText* shownSub = nullptr;
      for (const textfit::ShownText& t : screen.texts) {
        if (t.object == name) shownName = &t;
        if (t.object == sub) shownSub = &t;
      }
      ASSERT_TRUE(shownName && shownSub);
      EXPECT_FALSE(overlap(shownName->bounds, shownSub->bounds))
          << textfit::detail::describe(shownName->bounds) << " crosses "
          << textfit::detail::describe(shownSub->bounds);
      EXPECT_FALSE(overlap(rectOf(name), rectOf(sub)));
      // The landscape still drifts (it is larger than the screen), and wherever it drifts, up to its
      // bottom on the screen's, its town stays below the subtitle.
      ASSERT_TRUE(s->bgImg);
      const engine::UiRect bg = rectOf(&s->bgImg->gameObject());
      EXPECT_GT(bg.width, static_cast<float>(engine::Display::width()));
      EXPECT_GT(bg.height, static_cast<float>(engine::Display::height()));
      const float subBottom = rectOf(sub).y;
      EXPECT_LT(bg.yMax() - bg.height * TitleLayouts::TITLE_ART_TOP, subBottom) << "now";
      EXPECT_LT(bg.height * (1.0f - TitleLayouts::TITLE_ART_TOP), subBottom) << "drifted up";
    }
  }
}

TEST_F(WindowSizesTest, TheVillageButtonsStandCentredAlongTheBottom) {
  const char* names[] = {"Btn Back",   "Btn Village Info", "Btn Market",
                         "Btn Tavern", "Btn Upgrade Mode", "Btn Reclaim Mode"};
  for (const WindowSize& size : kSizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    for (bool bResized : {false, true}) {
      SCOPED_TRACE(bResized ? "resized" : "opened");
      openAt("VillageScene", size, bResized);
      VillageScene* s = VillageScene::Instance.get();
      ASSERT_NE(s, nullptr);
      const float screenW = static_cast<float>(engine::Display::width());
      EXPECT_EQ(screenW, 768.0f);
      std::vector<engine::UiRect> rects;
      for (const char* n : names) {
        engine::GameObject* b = s->container->findChild(n);
        ASSERT_NE(b, nullptr) << n;
        rects.push_back(rectOf(b));
      }
      // Two rows of three, each row centred.
      for (size_t row = 0; row < 2; ++row) {
        const engine::UiRect& first = rects[row * 3];
        const engine::UiRect& last = rects[row * 3 + 2];
        EXPECT_NEAR(first.x, screenW - last.xMax(), 1.0f) << "row " << row;
        EXPECT_GE(first.x, 0.0f);
        for (size_t i = row * 3; i + 1 < row * 3 + 3; ++i) EXPECT_FALSE(overlap(rects[i], rects[i + 1]));
      }
      for (const engine::UiRect& r : rects) EXPECT_LT(r.yMax(), 200.0f) << "along the bottom edge";
    }
  }
}

}  // namespace
