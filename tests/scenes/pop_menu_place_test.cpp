// Pop menus and pop info bubbles lie wholly on the screen, clear of the status bar and the side
// panels, wherever their object stands: the placement on its own, then clicks on a carriage, a village
// and a chest at the edges and corners of the map's view, in every language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/localization_manager.h"
#include "core/my_utils.h"
#include "core/user_pref.h"
#include "engine/ui/rect_transform.h"
#include "framework/dialog_ui.h"
#include "map_interact_support.h"
#include "scenes/hud/my_status_bar.h"
#include "scenes/map/map_chest_view.h"
#include "world/item.h"

namespace {

using engine::UiRect;
using engine::Vec2;

TEST(PopPanelFitTest, AboveElseBelowElseBesideSlidingClearOfWhatStaysInSight) {
  // A 640 by 1136 screen: the status bar across the top, the side panels below it at both sides.
  const UiRect area{0, 0, 640, 1136};
  const std::vector<UiRect> blocked{{0, 1072, 640, 64}, {4, 584, 160, 480}, {556, 584, 80, 480}};
  struct Case {
    const char* name;
    UiRect obj;
    Vec2 size;
    float inset;
    Vec2 topLeft;
  };
  const Case cases[] = {
      {"room above: centred above", {300, 480, 40, 40}, {260, 130}, 0, {190, 650}},
      {"the inset reaches into the object", {300, 480, 40, 40}, {260, 130}, 10, {190, 640}},
      {"under the status bar: below", {300, 1020, 40, 40}, {260, 130}, 0, {190, 1020}},
      {"below, slid right of the left panel", {180, 960, 40, 40}, {260, 130}, 0, {164, 960}},
      {"below, slid left of the right panel", {420, 960, 40, 40}, {260, 130}, 0, {296, 960}},
      {"too tall above and below: right of it", {300, 540, 40, 40}, {200, 560}, 0, {340, 840}},
      {"no room at the right either: left of it", {540, 540, 40, 40}, {200, 560}, 0, {340, 840}},
      {"at the screen's left edge: slid in", {0, 300, 40, 40}, {260, 130}, 0, {0, 470}},
      {"in the bottom-right corner: slid in", {600, 0, 40, 40}, {260, 130}, 0, {380, 170}},
      {"no clear place: on the screen all the same", {300, 500, 40, 40}, {300, 1100}, 0, {170, 1136}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec2 p = BaseScene::fitPopPanel(c.obj, c.size, area, blocked, c.inset);
    EXPECT_NEAR(p.x, c.topLeft.x, 0.01f);
    EXPECT_NEAR(p.y, c.topLeft.y, 0.01f);
  }
}

class PopMenuPlaceTest : public mapinteract::MapInteractTest {
 protected:
  static UiRect screenRect(engine::GameObject* o) { return dialog_ui::rectOf(o)->worldRect(); }
  static bool overlaps(const UiRect& a, const UiRect& b) {
    constexpr float eps = 0.5f;
    return a.x < b.xMax() - eps && b.x < a.xMax() - eps && a.y < b.yMax() - eps && b.y < a.yMax() - eps;
  }
  static bool within(const UiRect& r, const UiRect& area) {
    constexpr float eps = 0.5f;
    return r.x >= area.x - eps && r.xMax() <= area.xMax() + eps && r.y >= area.y - eps &&
           r.yMax() <= area.yMax() + eps;
  }
  static std::string text(const UiRect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
  }
  // The panel and each of its rows on the screen, clear of the status bar and the side panels, and
  // the clicked point left in sight.
  static void expectInSight(MapScene& s, engine::GameObject& panel, Vec2 at) {
    const Vec2 screen = s.getScreenSize();
    const UiRect onScreen{0, 0, screen.x, screen.y};
    std::vector<engine::GameObject*> parts{&panel};
    if (engine::GameObject* rows = panel.findChild("Buttons Panel"))
      for (engine::GameObject* r : rows->children())
        if (r->activeSelf() && !r->isBeingDestroyed()) parts.push_back(r);
    for (engine::GameObject* part : parts) {
      const UiRect r = screenRect(part);
      SCOPED_TRACE(part->name() + " at " + text(r));
      EXPECT_TRUE(within(r, onScreen)) << "off the screen";
      EXPECT_FALSE(overlaps(r, screenRect(&s.statusBar->gameObject()))) << "under the status bar";
      EXPECT_FALSE(overlaps(r, screenRect(s.carriagesPanel.get()))) << "over the carriage panel";
      EXPECT_FALSE(overlaps(r, screenRect(s.villagesPanel.get()))) << "over the village panel";
    }
    EXPECT_FALSE(screenRect(&panel).contains(at)) << "it covers what was clicked";
  }
  static void putAt(MapObject& view, Vec2 screen) { view.setPosition(MyUtils::getWorldPos(screen).xy()); }
  // The pointer comes to rest there first: a jump in the press's own frame would read as a drag.
  void clickAt(MapScene& s, Vec2 at) {
    // A tip's toast at the top right would take the click.
    s.hideGrowls();
    h().movePointer(at);
    h().step(0.05);
    h().clickAt(at);
    h().advance(0.3, 0.05);
  }
};

TEST_F(PopMenuPlaceTest, MenusAndInfoAtTheEdgesAndCornersOfTheViewStayInSightInEveryLanguage) {
  MapScene& s = openDone(true);
  // Two carriages at a village: the carriage's menu has its eight commands.
  CarriageView* cv = addCarriage(s, 30);
  addCarriage(s, 30);
  MapVillageView* vv = s.getVillageView(29);
  ASSERT_NE(vv, nullptr);
  TempData::Instance()->addChest(Cell{40, 40}, Item::getAllKeys().front(), 5, 500);
  s.initChests();
  ASSERT_FALSE(s.chestList.empty());
  MapChestView* chest = s.chestList.back().get();
  h().advance(0.5, 0.05);
  ASSERT_TRUE(s.carriagesPanel->activeInHierarchy() && s.villagesPanel->activeInHierarchy());

  // The corners and edges of the map that the panels and buttons leave open.
  const Vec2 screen = s.getScreenSize();
  const UiRect left = screenRect(s.carriagesPanel.get());
  const UiRect right = screenRect(s.villagesPanel.get());
  const float top = screenRect(&s.statusBar->gameObject()).y - 24.0f;
  const float upper = left.y - 24.0f;
  const struct {
    const char* name;
    Vec2 at;
  } spots[] = {
      {"top left", {left.xMax() + 24.0f, top}},       {"top", {screen.x * 0.5f, top}},
      {"top right", {right.x - 24.0f, top}},          {"left", {24.0f, upper}},
      {"right", {screen.x - 24.0f, upper}},           {"bottom left", {24.0f, 24.0f}},
      {"bottom", {screen.x * 0.5f, 24.0f}},           {"bottom right", {screen.x - 24.0f, 24.0f}},
      {"middle", {screen.x * 0.5f, screen.y * 0.5f}},
  };
  for (const std::string& lang : LocalizationManager::getLanguageCodeList()) {
    SCOPED_TRACE(lang);
    UserPref::setLanguageCode(lang, true);
    for (const auto& spot : spots) {
      SCOPED_TRACE(spot.name);
      // The carriage stands on the village; a click at the spot reaches the carriage, in front.
      putAt(*vv, spot.at);
      for (auto& c : s.carriageList) putAt(*c, spot.at);
      h().advance(0.2, 0.05);
      clickAt(s, spot.at);
      ASSERT_TRUE(visible(s.popMenu.get()));
      EXPECT_EQ(s.popMenu->trigger.get(), &cv->gameObject());
      EXPECT_EQ(rows(s.popMenu.get()).size(), 8u);
      expectInSight(s, s.popMenu->gameObject(), spot.at);
      s.hideUIs(true);
      h().advance(0.3, 0.05);

      // The village alone.
      for (auto& c : s.carriageList) putAt(*c, {screen.x * 0.5f, screen.y * 0.5f - 200.0f});
      h().advance(0.2, 0.05);
      clickAt(s, spot.at);
      ASSERT_TRUE(visible(s.popMenu.get()));
      EXPECT_EQ(s.popMenu->trigger.get(), &vv->gameObject());
      expectInSight(s, s.popMenu->gameObject(), spot.at);
      s.hideUIs(true);
      h().advance(0.3, 0.05);

      // The chest's bubble, as tall as its text in this language.
      putAt(*vv, {screen.x * 0.5f, screen.y * 0.5f + 200.0f});
      putAt(*chest, spot.at);
      h().advance(0.2, 0.05);
      clickAt(s, spot.at);
      ASSERT_TRUE(visible(s.popInfo.get()));
      expectInSight(s, s.popInfo->gameObject(), spot.at);
      s.hideUIs(true);
      putAt(*chest, {screen.x * 0.5f + 200.0f, screen.y * 0.5f});
      h().advance(0.3, 0.05);
    }
  }
}

}  // namespace
