// The status bar: the money split, the pop queue's timing and colours, the flying coins and
// crystals, the stamina button and the hidden stamina panel.
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "core/const_colors.h"
#include "core/my_utils.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/dialog_ui.h"
#include "framework/flying_text.h"
#include "framework/tooltip.h"
#include "layouts/base_scene_parts.h"
#include "layouts/scene_widgets.h"
#include "scenes/base/base_scene.h"
#include "scenes/hud/my_status_bar.h"
#include "title_test_support.h"

namespace {

using titletest::GameScenesTest;

// One flying text as watch() found it. `at` is the fixture clock after the frame that revealed it,
// so it is only exact to a sixtieth of a second.
struct Pop {
  std::string text;
  engine::Color color;
  double at;
};

class StatusBarTest : public GameScenesTest {
 protected:
  StatusBarTest() {
    // Canvas and controller stay inactive until the scene's fields are set and the parts attached,
    // so nothing that runs on activation meets a half-wired scene.
    engine::SceneManager::registerScene("BarScene", [] {
      engine::GameObject& canvas = engine::Canvas::create("UICanvas");
      canvas.setActive(false);
      engine::GameObject& obj = engine::GameObject::create("The Scene Controller");
      obj.setActive(false);
      BaseScene& scene = obj.addComponent<BaseScene>();
      scene.UICanvas = &canvas;
      scene.statusBar = &layout::statusBar(&canvas);
      BaseScenePartLayouts::attach(scene);
      obj.setActive(true);
      canvas.setActive(true);
    });
    start("BarScene");
    h().step();
    bar = BaseScene::getCurrBaseScene()->statusBar.get();
  }

  // Steps frames for `seconds`, writing down every flying text the moment it appears.
  void watch(double seconds) {
    // The clock is a sum of rounded sixtieths. Without the 1e-9 slack, a sum landing a hair under
    // `end` would cost an extra frame: watch(0.1) must be 6 frames, not 7.
    const double end = clock + seconds;
    while (clock < end - 1e-9) {
      h().step(1.0 / 60.0);
      // The clock moves after the step, so a callback fired inside the step reads a time one frame
      // (about 0.017 s) earlier than a pop recorded below for the same step.
      clock += 1.0 / 60.0;
      for (engine::GameObject* root : engine::World::roots())
        for (FlyingText* ft : root->getComponentsInChildren<FlyingText>(true)) {
          // Only the first sighting is recorded, so text and colour are those of the frame in
          // which the object appeared.
          if (!seen.insert(&ft->gameObject()).second) continue;
          auto* t = ft->gameObject().getComponent<engine::Text>();
          pops.push_back({t ? t->text() : "", t ? t->color : engine::Color(), clock});
        }
    }
  }
  // Walks the whole object tree with an explicit stack. Objects already marked for destruction are
  // not counted, though their children are still visited.
  int countNamed(const std::string& name) {
    int n = 0;
    std::vector<engine::GameObject*> stack = engine::World::roots();
    while (!stack.empty()) {
      engine::GameObject* o = stack.back();
      stack.pop_back();
      if (o->name() == name && !o->isBeingDestroyed()) ++n;
      for (engine::GameObject* c : o->children()) stack.push_back(c);
    }
    return n;
  }

  MyStatusBar* bar = nullptr;
  // Simulated seconds, advanced by watch() alone; a test that steps the harness directly leaves it
  // unchanged.
  double clock = 0.0;
  std::set<engine::GameObject*> seen;
  std::vector<Pop> pops;
};

TEST(StatusBarFigures, MoneySplitsIntoGoldAndCoinsTowardZero) {
  const struct {
    int money, gold, coin;
  } cases[] = {{1234567, 123, 4567}, {9999, 0, 9999}, {-12345, -1, -2345}, {10000, 1, 0}, {0, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(MyStatusBar::goldOf(c.money), c.gold) << c.money;
    EXPECT_EQ(MyStatusBar::coinOf(c.money), c.coin) << c.money;
  }
}

TEST(StatusBarFigures, FlyingCountsShrinkLargeAmounts) {
  const struct {
    int value, coins;
  } coins[] = {{500, 5}, {1, 1}, {0, 1}, {-40, 1}, {20000, 32}, {100000, 71}, {100001, 50}, {2000000, 100}};
  for (const auto& c : coins) EXPECT_EQ(MyStatusBar::flyingCoinCount(c.value), c.coins) << c.value;
  const struct {
    int value;
    bool shrink;
    // Unlike coins, zero crystals fly none. Unshrunk counts follow the value up to a cap of 100,
    // so 150 gives 100.
    int crystals;
  } crystals[] = {{5, true, 2},      {0, true, 0},      {0, false, 0}, {99, false, 99},
                  {100, false, 100}, {150, false, 100}, {9, true, 3},  {30, false, 30}};
  for (const auto& c : crystals)
    EXPECT_EQ(MyStatusBar::flyingCrystalCount(c.value, c.shrink), c.crystals) << c.value << " " << c.shrink;
  EXPECT_EQ(MyStatusBar::popText(100), "+100");
  EXPECT_EQ(MyStatusBar::popText(-50), "-50");
}

TEST_F(StatusBarTest, TheBarShowsTheGameAndSkipsAHiddenStaminaPanel) {
  ASSERT_NE(bar, nullptr);
  GameData::Instance->setMoney(1234567);
  GameData::Instance->setCrystal(42);
  GameData::Instance->setStamina(55);
  bar->updateDisplay(false);
  EXPECT_EQ(bar->lblGold->text(), "123");
  EXPECT_EQ(bar->lblCoin->text(), "4567");
  EXPECT_EQ(bar->lblCrystal->text(), "42");
  // The layout keeps the stamina panel hidden: its label is never written.
  EXPECT_EQ(bar->stamina, MyStatusBar::UNSHOWN);
  // The game holds 55 by now, so "0" shows that the write was skipped; the same call writes 55
  // once the panel is shown.
  EXPECT_EQ(bar->lblStamina->text(), "0");
  bar->showStaminaPanel();
  bar->updateDisplay(false);
  EXPECT_EQ(bar->lblStamina->text(), "55");
}

TEST_F(StatusBarTest, QueuedMoneyPopsHalfASecondApartAfterTheLastQueued) {
  bar->showPopupMoneyByQueue(100);
  watch(0.2);
  bar->showPopupMoneyByQueue(200);
  watch(0.1);
  bar->showPopupMoneyByQueue(-50);
  // Each queued amount restarts the half-second wait. The calls come at 0, 0.2 and 0.3 s, so
  // "+100" is due at 0.8 s, not 0.5 s, and the others follow at 1.3 and 1.8 s.
  const double queuedAt = clock;
  watch(2.0);
  ASSERT_EQ(pops.size(), 3u);
  const struct {
    const char* text;
    engine::Color color;
    double after;
  } expected[] = {{"+100", MyColor::yellow, 0.5}, {"+200", MyColor::yellow, 1.0}, {"-50", MyColor::red, 1.5}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(pops[i].text, expected[i].text);
    EXPECT_EQ(pops[i].color, expected[i].color) << pops[i].text;
    EXPECT_NEAR(pops[i].at - queuedAt, expected[i].after, 0.04) << pops[i].text;
  }
  EXPECT_TRUE(bar->displayPopMoneyQueue.empty());
}

TEST_F(StatusBarTest, FlyingCoinsAndCrystalsPopTheFullValueAfterOneAndAHalfSeconds) {
  const struct {
    bool crystal;
    int value;
    int flying;
    const char* pop;
  } cases[] = {{false, 500, 5, "+500"}, {false, 1, 1, "+1"}, {true, 5, 2, "+5"}, {true, 0, 0, ""}};
  for (const auto& c : cases) {
    pops.clear();
    // Cleared together with `pops`: a text left over from the previous case would then be recorded
    // again and upset the size check below.
    seen.clear();
    int calledBack = 0;
    double calledAt = -1;
    const double began = clock;
    // Captures this iteration's locals by reference, so it has to run before the iteration ends;
    // the watches span 3.5 s against the expected 1.5 s.
    auto cb = [&] {
      ++calledBack;
      calledAt = clock;
    };
    if (c.crystal)
      bar->playFlyingCrystalAnimation(c.value, MyStatusBar::DEFAULT_OFFSET, cb, true);
    else
      bar->playFlyingMoneyAnimation(c.value, MyStatusBar::DEFAULT_OFFSET, cb);
    // One second in, before the callback is due, the whole batch must exist at once.
    watch(1.0);
    EXPECT_EQ(countNamed(c.crystal ? MyStatusBar::FLYING_CRYSTAL_NAME : MyStatusBar::FLYING_COIN_NAME),
              c.flying)
        << c.value;
    watch(1.5);
    EXPECT_EQ(calledBack, 1) << c.value;
    EXPECT_NEAR(calledAt - began, 1.5, 0.04) << c.value;
    if (*c.pop) {
      ASSERT_EQ(pops.size(), 1u) << c.value;
      EXPECT_EQ(pops[0].text, c.pop);
    } else {
      EXPECT_TRUE(pops.empty()) << c.value;
    }
    watch(1.0);
    EXPECT_EQ(countNamed(MyStatusBar::FLYING_COIN_NAME) + countNamed(MyStatusBar::FLYING_CRYSTAL_NAME), 0);
  }
}

// Each coin is drawn where it flies: it appears within the scatter around the middle of the screen
// and ends its flight on the money panel.
TEST_F(StatusBarTest, FlyingCoinsAppearAroundTheMiddleAndLandOnTheMoneyPanel) {
  bar->playFlyingMoneyAnimation(500, MyStatusBar::DEFAULT_OFFSET, {});
  const engine::Vec2 centre = MyUtils::getScreenSize() * 0.5f;
  const engine::Vec2 panel = dialog_ui::uiWorldPosition(bar->moneyPanel.get());
  struct Flight {
    engine::Vec2 first, last;
  };
  std::map<const engine::GameObject*, Flight> flights;
  // 180 frames are 3 s, enough for the flights to finish.
  for (int frame = 0; frame < 180; ++frame) {
    h().step(1.0 / 60.0);
    std::vector<engine::GameObject*> stack = engine::World::roots();
    while (!stack.empty()) {
      engine::GameObject* o = stack.back();
      stack.pop_back();
      for (engine::GameObject* c : o->children()) stack.push_back(c);
      if (o->name() != MyStatusBar::FLYING_COIN_NAME || o->isBeingDestroyed()) continue;
      const engine::Vec2 at = o->getComponent<engine::RectTransform>()->worldRect().center();
      // try_emplace inserts only on the first sighting, so `first` keeps the starting point while
      // `last` is overwritten every frame until the coin goes.
      auto [it, bNew] = flights.try_emplace(o, Flight{at, at});
      it->second.last = at;
    }
  }
  ASSERT_EQ(flights.size(), 5u);
  // The target lies half a panel width to the right of the panel's position: x = 100 with a width
  // of 80 gives 140.
  const engine::Vec2 landing{panel.x + dialog_ui::uiSize(bar->moneyPanel.get()).x / 2.0f, panel.y};
  for (const auto& [coin, f] : flights) {
    EXPECT_LE(std::abs(f.first.x - centre.x), MyStatusBar::DEFAULT_OFFSET + 1.0f);
    EXPECT_LE(std::abs(f.first.y - centre.y), MyStatusBar::DEFAULT_OFFSET + 1.0f);
    // Looser than the start check, since the last sampled position may precede the exact arrival.
    EXPECT_NEAR(f.last.x, landing.x, 24.0f);
    EXPECT_NEAR(f.last.y, landing.y, 24.0f);
  }
}

}  // namespace

namespace {

TEST_F(StatusBarTest, TheStaminaButtonExplainsOnlyAFullBar) {
  const struct {
    int stamina;
    bool tip;
  } cases[] = {{99, false}, {100, true}, {0, false}};
  bar->showStaminaPanel();
  for (const auto& c : cases) {
    Tooltip::clearAll();
    watch(0.1);
    GameData::Instance->setStamina(c.stamina);
    bar->doAddStamina();
    watch(0.1);
    int tips = 0;
    for (engine::GameObject* root : engine::World::roots())
      for (Tooltip* t : root->getComponentsInChildren<Tooltip>(false))
        if (!t->gameObject().isBeingDestroyed()) ++tips;
    EXPECT_EQ(tips > 0, c.tip) << c.stamina;
  }
}

}  // namespace
