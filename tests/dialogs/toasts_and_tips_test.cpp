// Toasts and tips keep off what the player reads: no more than two toasts over the carriage list,
// none over its rows, the rest shown in turn; the carriage sheet's tips beside their controls.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/my_utils.h"
#include "dialogs/carriage_info_dialog.h"
#include "dialogs/carriage_list_dialog.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "framework/alert_dialog.h"
#include "framework/my_button.h"
#include "layouts/carriage_sheet_layouts.h"
#include "layouts/list_layouts.h"
#include "list_test_support.h"
#include "world/carriage.h"
#include "world/game_data.h"

namespace {

using listtest::MapDialogTest;

engine::UiRect rectOf(const engine::GameObject* o) {
  const auto* rt = o ? o->getComponent<engine::RectTransform>() : nullptr;
  return rt ? rt->worldRect() : engine::UiRect{};
}

bool overlaps(const engine::UiRect& a, const engine::UiRect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

class ToastsAndTipsTest : public MapDialogTest {
 protected:
  static std::shared_ptr<Carriage> addCarriage(const std::string& name, int level) {
    auto c = Carriage::getInstance({1, 1}, level);
    c->name = name;
    c->earnedMoney = 1000 * level;
    c->overallElapsedTime = 3600;
    c->init();
    GameData::Instance->addCarriage(c);
    return c;
  }
  // The toasts on screen.
  static std::vector<engine::UiRect> toasts(const MapScene& s) {
    std::vector<engine::UiRect> out;
    for (const auto& t : s.growlList)
      if (t && t->activeInHierarchy()) out.push_back(rectOf(t.get()));
    return out;
  }
  // What the list shows of its rows, its title and its sort buttons.
  static std::vector<engine::UiRect> readParts(const CarriageListDialog& d) {
    std::vector<engine::UiRect> out;
    const engine::UiRect view = rectOf(d.scrollablePanel.get());
    for (engine::GameObject* row : rows(d)) {
      engine::UiRect r = rectOf(row);
      const float y0 = std::max(r.y, view.y), y1 = std::min(r.yMax(), view.yMax());
      if (y1 <= y0) continue;
      r.y = y0;
      r.height = y1 - y0;
      out.push_back(r);
    }
    if (d.lblTitle) out.push_back(rectOf(&d.lblTitle->gameObject()));
    if (d.sortingPanel) out.push_back(rectOf(d.sortingPanel.get()));
    return out;
  }
  void expectClearOf(const MapScene& s, const CarriageListDialog& d) {
    const std::vector<engine::UiRect> parts = readParts(d);
    for (const engine::UiRect& t : toasts(s)) {
      EXPECT_LE(t.yMax(), s.screenSize.y) << "on the screen";
      for (const engine::UiRect& p : parts)
        EXPECT_FALSE(overlaps(t, p)) << "a toast at y " << t.y << " covers a part at y " << p.y;
    }
  }
};

TEST_F(ToastsAndTipsTest, FourLevelUpsOverTheCarriageListShowTwoAtATimeClearOfItsRows) {
  MapScene& s = open();
  for (int i = 0; i < 8; ++i) addCarriage("Carriage " + std::to_string(i + 1), 2 + i);
  CarriageListDialog& d = shown(ListLayouts::carriageList(s));
  ASSERT_GE(rows(d).size(), 6u);
  const char* guards[] = {"Bone Rat", "Storm Roc", "Glacier Titan", "Ember Fox"};
  for (const char* g : guards) s.growl(MyUtils::getString("Popup/S_POPMSG_SOMETHING_LEVEL_UP", g));
  h().advance(0.1, 0.05);
  EXPECT_EQ(toasts(s).size(), 2u) << "the other two wait";
  expectClearOf(s, d);
  auto shownText = [&s](size_t i) {
    return i < s.growlList.size() ? dialog_ui::getText(s.growlList[i]->findChild("Text")) : std::string();
  };
  EXPECT_EQ(shownText(0), MyUtils::getString("Popup/S_POPMSG_SOMETHING_LEVEL_UP", guards[0]));

  // The first two stay 3 s and fade for a second; then the waiting two come up in their order.
  h().advance(4.2, 0.05);
  ASSERT_EQ(toasts(s).size(), 2u);
  EXPECT_EQ(shownText(0), MyUtils::getString("Popup/S_POPMSG_SOMETHING_LEVEL_UP", guards[2]));
  EXPECT_EQ(shownText(1), MyUtils::getString("Popup/S_POPMSG_SOMETHING_LEVEL_UP", guards[3]));
  expectClearOf(s, d);
  // Their own 3 s start when they show, not when they were asked for.
  h().advance(2.7, 0.05);
  EXPECT_EQ(toasts(s).size(), 2u);
  h().advance(2.0, 0.05);
  EXPECT_TRUE(toasts(s).empty());
  EXPECT_TRUE(s.growlQueue.empty());
}

TEST_F(ToastsAndTipsTest, ClearingTheToastsDropsTheWaitingOnesAndClosingTheListLetsThemAllShow) {
  MapScene& s = open();
  for (int i = 0; i < 8; ++i) addCarriage("Carriage " + std::to_string(i + 1), 2 + i);
  CarriageListDialog& d = shown(ListLayouts::carriageList(s));
  int told = 0;
  for (int i = 0; i < 4; ++i) s.growl("Level up " + std::to_string(i), false, -1.0f, [&told] { ++told; });
  EXPECT_EQ(toasts(s).size(), 2u);
  s.hideGrowls();
  h().advance(6.0, 0.05);
  EXPECT_TRUE(toasts(s).empty()) << "cleared toasts do not come back";
  EXPECT_EQ(told, 0);
  // With the window gone the corner has room for all of them at once.
  for (int i = 0; i < 4; ++i) s.growl("Level up " + std::to_string(i));
  d.hide(MyDialog::AnimationMode::Immediately);
  h().advance(0.1, 0.05);
  EXPECT_EQ(toasts(s).size(), 4u);
}

// A tour step's toast asked for while two stand over the list waits its turn like any other; the
// step follows its own toast, not the one at the bottom of the stack, and counts as shown while it
// waits, so it is not asked for again.
TEST_F(ToastsAndTipsTest, ATourToastThatWaitsItsTurnIsFollowedUntilItShowsAndGoes) {
  MapScene& s = open();
  for (int i = 0; i < 8; ++i) addCarriage("Carriage " + std::to_string(i + 1), 2 + i);
  shown(ListLayouts::carriageList(s));
  auto textOf = [](engine::GameObject* t) {
    return t ? dialog_ui::getText(t->findChild("Text")) : std::string();
  };
  s.growl("Level up 1");
  s.growl("Level up 2");
  s.showTutorialToast("Enter the village");
  h().advance(0.1, 0.05);
  EXPECT_EQ(toasts(s).size(), 2u);
  ASSERT_TRUE(s.tutorialToast);
  EXPECT_EQ(s.tutorialToast->toast.get(), nullptr) << "it waits";
  EXPECT_TRUE(s.isTutorialStepShown(true));
  EXPECT_EQ(s.growlQueue.size(), 1u);
  h().advance(4.2, 0.05);
  EXPECT_EQ(textOf(s.tutorialToast->toast.get()), "Enter the village");
  EXPECT_TRUE(s.isTutorialStepShown(true));
  // Cleared with the others, on screen or still waiting: the step shows nothing and is asked again.
  s.hideGrowls();
  EXPECT_FALSE(s.isTutorialStepShown(true));
  s.growl("Level up 3");
  s.growl("Level up 4");
  s.showTutorialToast("Enter the village");
  EXPECT_TRUE(s.isTutorialStepShown(true));
  s.hideGrowls();
  EXPECT_FALSE(s.isTutorialStepShown(true));
}

class CarriageSheetTipsTest : public ToastsAndTipsTest {
 protected:
  CarriageInfoDialog& openSheet(MapScene& s) {
    CarriageInfoDialog* d = CarriageSheetLayouts::dialogOf(s);
    EXPECT_NE(d, nullptr);
    d->bPlaySoundEffect = false;
    auto c = addCarriage("Northern Star", 12);
    EXPECT_TRUE(d->show(c, nullptr));
    settle(0.8);
    return *d;
  }
  void press(engine::GameObject* obj) {
    ASSERT_NE(obj, nullptr);
    ASSERT_TRUE(obj->activeInHierarchy()) << obj->path();
    ASSERT_TRUE(h().click(obj->path())) << obj->path();
    settle(0.3);
  }
  // The tip stands just above or below the control's row, on the screen, clear of what it names.
  static void expectBeside(const CarriageInfoDialog& d, engine::GameObject* control,
                           const std::vector<engine::GameObject*>& clearOf) {
    engine::GameObject* tip = d.popInfoPanel.get();
    ASSERT_TRUE(tip && tip->activeInHierarchy()) << "the tip shows";
    const engine::UiRect t = rectOf(tip);
    const engine::UiRect c = rectOf(control);
    for (engine::GameObject* o : clearOf) EXPECT_FALSE(overlaps(t, rectOf(o))) << o->path();
    EXPECT_LT(t.x, c.xMax());
    EXPECT_GT(t.xMax(), c.x) << "in line with its control";
    const float gap = std::min(std::abs(t.yMax() - c.y), std::abs(c.yMax() - t.y));
    EXPECT_LE(gap, 12.0f) << "next to its control";
    EXPECT_GE(t.x, 0.0f);
    EXPECT_LE(t.xMax(), d.screenSize.x);
    EXPECT_GE(t.y, 0.0f);
    EXPECT_LE(t.yMax(), d.screenSize.y);
  }
};

TEST_F(CarriageSheetTipsTest, TheArmourTipStandsBesideItsButtonClearOfEveryFigureTheCargoAndTheTitle) {
  MapScene& s = open();
  CarriageInfoDialog& d = openSheet(s);
  engine::GameObject* button = d.iconArmorInfo.get();
  press(button);
  std::vector<engine::GameObject*> clear{&d.lblTitle->gameObject(), button};
  // Every figure with its caption (the guards and the upkeep among them) and every cargo row.
  for (engine::GameObject* cell : d.gameObject().findChild("Figures Panel")->children())
    for (engine::GameObject* part : cell->children())
      if (part->getComponent<engine::Text>()) clear.push_back(part);
  for (engine::GameObject* block : d.displayPanel->children())
    if (block->activeInHierarchy()) clear.push_back(block);
  EXPECT_GE(clear.size(), 18u);
  expectBeside(d, button, clear);
}

// The armour tip pressed for while the sheet still zooms in stands where it stands when pressed
// for on the open sheet.
TEST_F(CarriageSheetTipsTest, ATipPressedForWhileTheSheetZoomsInStandsWhereItWouldOnceOpen) {
  MapScene& s = open();
  CarriageInfoDialog& d = openSheet(s);
  press(d.iconArmorInfo.get());
  const engine::UiRect open = rectOf(d.popInfoPanel.get());
  d.hide(MyDialog::AnimationMode::Immediately);
  settle(0.3);
  ASSERT_TRUE(d.show(d.carriage, nullptr));
  h().advance(0.06, 0.02);
  ASSERT_TRUE(d.isAnimating());
  ASSERT_TRUE(h().click(d.iconArmorInfo->path()));
  settle(0.8);
  const engine::UiRect zoomed = rectOf(d.popInfoPanel.get());
  EXPECT_NEAR(zoomed.x, open.x, 1.0f);
  EXPECT_NEAR(zoomed.y, open.y, 1.0f);
}

// A row's tip keeps off every row and off the two buttons: under the last row, beside that row's
// own name when it is the last row's.
TEST_F(CarriageSheetTipsTest, AnUpgradeRowsTipKeepsOffEveryRowAndTheButtons) {
  MapScene& s = open();
  CarriageInfoDialog& d = openSheet(s);
  press(d.gameObject().findChild("Btn Upgrade"));
  ASSERT_TRUE(d.popUpgradePanel->isVisible());
  engine::GameObject* container = d.upgradeContainer.get();
  ASSERT_EQ(container->childCount(), 5u);
  // Pressed on its name, where the row's own button takes the press.
  for (const auto attr : {Carriage::Attr::Guard, Carriage::Attr::Capacity}) {
    SCOPED_TRACE(static_cast<int>(attr));
    const size_t i = static_cast<size_t>(attr);
    engine::GameObject* row = container->child(i);
    const std::optional<engine::Vec2> at = engine::testing::Harness::locate(*row->findChild("Name"));
    ASSERT_TRUE(at.has_value());
    h().clickAt(*at);
    settle(0.3);
    std::vector<engine::GameObject*> clear{d.btnSubmitUpgrade->gameObject().findChild("Text"),
                                           &d.btnSubmitUpgrade->gameObject(),
                                           &d.btnResetUpgradePts->gameObject()};
    for (engine::GameObject* r : container->children()) clear.push_back(r);
    expectBeside(d, container->child(container->childCount() - 1), clear);
    EXPECT_EQ(dialog_ui::getText(d.popInfoText.get() ? &d.popInfoText->gameObject() : nullptr),
              Carriage::getAttrPerLvString(attr));
  }
}

}  // namespace
