// The carriage list, the village list and the item search on the world map: their orders and the
// stored choices, the figures of their rows, their pop panels and where they send the camera.
#include <array>
#include <limits>
#include <memory>

#include "core/const_colors.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "core/user_pref.h"
#include "dialogs/carriage_list_dialog.h"
#include "dialogs/search_item_dialog.h"
#include "dialogs/village_list_dialog.h"
#include "engine/callable.h"
#include "engine/log.h"
#include "framework/alert_dialog.h"
#include "framework/camera_follow.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "layouts/list_layouts.h"
#include "list_test_support.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_village_view.h"
#include "world/buff.h"
#include "world/carriage.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/trade_rule.h"
#include "world/trade_spot.h"
#include "world/village.h"

namespace {

using listtest::MapDialogTest;

// Builds small sets of carriages, villages and goods, shows one of the three windows over the map
// and reads back what its rows, panels and stored preferences say. The figure tests call the
// dialogs' static functions on hand-made objects and need no scene. The fixture tests open the map
// first, then put their data into GameData and the sorting mode into UserPref, and show the window
// after that, because it takes both over as it opens. After a step that rebuilds rows they let the
// world run with settle() before reading, while panels, masks and preferences are read at once.
std::shared_ptr<Carriage> carriage(const std::string& name, int net, int seconds, int level = 1) {
  auto c = Carriage::getInstance({1, 1}, level);
  c->name = name;
  // The signed net goes to one side and the other stays 0: 5000 gives earnedMoney 5000 and
  // buyMoney 0, -100 gives earnedMoney 0 and buyMoney 100.
  c->earnedMoney = net > 0 ? net : 0;
  c->buyMoney = net < 0 ? -net : 0;
  c->overallElapsedTime = seconds;
  return c;
}

// Reduces carriages to their names, so that an order can be compared with a plain list and a
// failed comparison prints readable text.
std::vector<std::string> names(const std::vector<std::shared_ptr<Carriage>>& list) {
  std::vector<std::string> out;
  for (const auto& c : list) out.push_back(c->name);
  return out;
}

// Expected texts are coloured by the same helper for all cases, so the tests pin down the choice
// of colour and not the way a colour is written.
std::string green(const std::string& s) {
  return MyUtils::buildColorfulText(s, MyColor::green);
}
std::string red(const std::string& s) {
  return MyUtils::buildColorfulText(s, MyColor::red);
}

// The rate is the net times 3600 divided by the seconds: 5000 in 7200 seconds gives 2500. The
// colour follows the net and not the printed figure, so 700 earned in no time is a green 0 while a
// net of 0 is a red 0.
TEST(CarriageListFigures, EarningsPerHourAndTheirShortTexts) {
  // The suffix has its own fixed colour for gains and losses alike, and belongs to the hourly text
  // but not to the net text.
  const std::string hr = "<size=18><color=#DCDCDC>/hr</color></size>";
  // Large figures are shortened to two decimals, as 2500000 to +2.50M, but exactly 1000000 is
  // still written out in full. A plus sign stands before positive figures, never before 0.
  const struct {
    int net, seconds;
    int perHour;
    std::string perHourText, netText;
  } cases[] = {
      {5000, 7200, 2500, green("+2500") + hr, green("+5000")},
      {-100, 3600, -100, red("-100") + hr, red("-100")},
      {0, 0, 0, red("0") + hr, red("0")},
      {700, 0, 0, green("0") + hr, green("+700")},  // not fed yet: nothing per hour
      {2500000, 3600, 2500000, green("+2.50M") + hr, green("+2.50M")},
      {1000000, 3600, 1000000, green("+1000000") + hr, green("+1000000")},
      {1500000000, 3600, 1500000000, green("+1.50B") + hr, green("+1.50B")},
      {1, 7200, 0, green("0") + hr, green("+1")},  // half an hour rounds to even
      {3, 7200, 2, green("+2") + hr, green("+3")},
      // Per hour beyond the whole-number range stays at its top instead of wrapping.
      {2000000000, 1, std::numeric_limits<int>::max(), green("+2.15B") + hr, green("+2.00B")},
  };
  for (const auto& c : cases) {
    auto cr = carriage("c", c.net, c.seconds);
    EXPECT_EQ(CarriageListDialog::getEarnedMoneyPerHour(*cr), c.perHour) << c.net << "/" << c.seconds;
    EXPECT_EQ(CarriageListDialog::getEarnedMoneyPerHourText(*cr), c.perHourText) << c.net;
    EXPECT_EQ(CarriageListDialog::getEarnedMoneyText(*cr), c.netText) << c.net;
  }
}

// Default keeps the given order; the two other modes put the highest value first, and the reverse
// flag turns any of the three round. With levels 2, 5, 1, 3 and 4 for A to E, By_Level gives B, E,
// D, A, C. Nets and levels are all distinct, so each case has one right answer and ties are not
// covered.
TEST(CarriageListFigures, OrdersByEarningsOrLevelEitherWayOnWholeRangeValues) {
  using S = CarriageListDialog::Sorting;
  // Net earnings far apart: a 32-bit difference of them would wrap and misorder.
  std::vector<std::shared_ptr<Carriage>> list = {
      carriage("A", 5000, 7200, 2), carriage("B", -100, 3600, 5), carriage("C", 0, 0, 1),
      carriage("D", std::numeric_limits<int>::max(), 60, 3), carriage("E", -2000000000, 60, 4)};
  const struct {
    S mode;
    bool reverse;
    std::vector<std::string> order;
  } cases[] = {
      {S::Default, false, {"A", "B", "C", "D", "E"}},
      {S::Default, true, {"E", "D", "C", "B", "A"}},
      {S::By_Earned_Money, false, {"D", "A", "C", "B", "E"}},
      {S::By_Earned_Money, true, {"E", "B", "C", "A", "D"}},
      {S::By_Level, false, {"B", "E", "D", "A", "C"}},
      {S::By_Level, true, {"C", "A", "D", "E", "B"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(names(CarriageListDialog::sortCarriages(list, c.mode, c.reverse)), c.order)
        << static_cast<int>(c.mode) << " " << c.reverse;
}

class CarriageListTest : public MapDialogTest {
 protected:
  CarriageListDialog& list(MapScene& s) { return shown(ListLayouts::carriageList(s)); }
  // Replaces the carriages of the new game as a whole, so row numbers in a test match the list
  // given here. It changes the data alone: a test that needs the carriages on the map must also
  // call initCarriages().
  static void useOnly(std::vector<std::shared_ptr<Carriage>> list) {
    GameData& gd = *GameData::Instance;
    gd.carriages = std::move(list);
  }
};

// Walks one window through the mode cycle 1, 2, 0 and then turns the direction. The three
// carriages come out differently in each mode: A, C, B by net, B, A, C by level, and A, B, C by
// default.
TEST_F(CarriageListTest, RowsShowTheFiguresOfTheModeAndTheModesCycleInThePreferences) {
  MapScene& s = open();
  auto a = carriage("A", 5000, 7200, 2);
  auto b = carriage("B", -100, 3600, 5);
  auto c = carriage("C", 0, 0, 1);
  // Gives the row a known upper number for its monsters text; the carriage has none aboard, so the
  // level mode shows 0/4.
  a->maxMonsters = 4;
  useOnly({a, b, c});
  // The stored number selects the mode: 0 is the default order, 1 earned money, 2 level. It has to
  // be written before the window is shown, which is when sortingMode is taken from it.
  UserPref::setCarriageListSortingMode(1);
  CarriageListDialog& d = list(s);
  ASSERT_EQ(d.sortingMode, CarriageListDialog::Sorting::By_Earned_Money);
  auto r = rows(d);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(text(r[0], "Name"), "A");
  EXPECT_EQ(text(r[1], "Name"), "C");
  EXPECT_EQ(text(r[2], "Name"), "B");
  // The mode also decides which figures a row shows: earnings here, level and monsters in the
  // level mode.
  EXPECT_TRUE(shownChild(r[0], "Earned Money Per Hour Panel"));
  EXPECT_FALSE(shownChild(r[0], "Monsters Panel"));
  EXPECT_EQ(text(r[0], "Earned Money Per Hour Panel/Text"),
            CarriageListDialog::getEarnedMoneyPerHourText(*a));
  // The loss in red, as light as the dark row needs.
  EXPECT_EQ(text(r[2], "Earned Money Panel/Text"),
            dialog_ui::readableTags(red("-100"),
                                    dialog_ui::backdropOf(r[2]->findChild("Earned Money Panel/Text"))));
  EXPECT_EQ(text(d.sortingPanel.get(), "Text"), MyUtils::getString("S_CARRIAGE_LIST_SORT_BY_EARNED_MONEY"));

  d.doSwitchSortMode();
  // The rows are built over some frames, so the world must run before they are read again.
  settle();
  EXPECT_EQ(UserPref::getCarriageListSortingMode(), 2);
  // The earlier pointers stand for the rows as they were before the switch, so the rows are
  // collected anew.
  r = rows(d);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(text(r[0], "Name"), "B");
  EXPECT_TRUE(shownChild(r[0], "Level Panel"));
  EXPECT_FALSE(shownChild(r[0], "Earned Money Panel"));
  EXPECT_EQ(text(r[0], "Level Panel/Text"), "L5");
  EXPECT_EQ(text(r[1], "Name"), "A");
  EXPECT_EQ(text(r[1], "Monsters Panel/Text"), "0/4");

  // From 2, the last mode, the next press wraps round to 0.
  d.doSwitchSortMode();
  settle();
  EXPECT_EQ(UserPref::getCarriageListSortingMode(), 0);
  EXPECT_EQ(text(rows(d)[0], "Name"), "A");
  EXPECT_TRUE(shownChild(rows(d)[0], "Earned Money Panel"));

  d.doSwitchSortDirection();
  settle();
  EXPECT_TRUE(UserPref::getCarriageListSortingDir());
  // The default order A, B, C reversed starts with C.
  EXPECT_EQ(text(rows(d)[0], "Name"), "C");
  // The same icon serves both directions: a vertical scale of -1 turns it upside down for the
  // reversed one.
  EXPECT_FLOAT_EQ(d.iconSortDir->localScale().y, -1.0f);
  // Closed and opened again, both choices are still there.
  d.hide(MyDialog::AnimationMode::Immediately);
  // This shows the same window object a second time, so both its fields and its stored choices
  // have to survive the hiding.
  shown(&d);
  EXPECT_TRUE(d.bSortingDirectionReverse);
  EXPECT_EQ(d.sortingMode, CarriageListDialog::Sorting::Default);
  d.doSwitchSortDirection();
  // Read without settle(): the preference is written in the call itself, not when the rows are
  // rebuilt.
  EXPECT_FALSE(UserPref::getCarriageListSortingDir());
}

// Carriage A has no stops and B has two, so one window shows both the empty and the filled
// summary. Clicking a row also picks the carriage that doNavigate() goes to.
TEST_F(CarriageListTest, TheRouteSummaryListsStopsWithTheirRulesAndNavigationClosesAtOnce) {
  MapScene& s = open();
  GameData& gd = *GameData::Instance;
  auto a = carriage("A", 0, 0);
  // Places A at a known village, which gives its view on the map a position for the camera check
  // at the end.
  a->currAxis = gd.villages[3]->coordinate;
  auto b = carriage("B", 0, 0);
  auto first = TradeSpot::getInstance(gd.villages[0]->index);
  auto r0 = TradeRule::getInstance();
  r0->itemKey = 101;
  r0->bSelling = false;
  auto r4 = TradeRule::getInstance();
  r4->itemKey = 102;
  r4->bSelling = true;
  // The rule of slot 4 goes in before that of slot 0, so a summary that followed the order of
  // insertion would show them the wrong way round.
  first->ruleDic.set(4, r4);
  first->ruleDic.set(0, r0);
  b->addTradeSpot(first);
  b->addTradeSpot(TradeSpot::getInstance(gd.villages[1]->index));
  useOnly({a, b});
  // Builds the map views for the replaced carriages; the lookup by data near the end needs a view
  // for A.
  s.initCarriages();
  // The default mode keeps the order of the list, so block 0 is A and block 1 is B.
  UserPref::setCarriageListSortingMode(0);
  CarriageListDialog& d = list(s);
  MyPopupPanel& pop = *d.popRouterPanel;
  engine::GameObject* display = pop.gameObject().findChild("Scrollable Panel/Viewport/Display Panel");

  // A carriage without stops still opens the panel and its mask, with the empty text in place of
  // entries.
  d.doClickBlock(0);
  EXPECT_TRUE(pop.isVisible());
  EXPECT_TRUE(d.mask->activeSelf());
  EXPECT_TRUE(shownChild(&pop.gameObject(), "Empty Text"));
  EXPECT_TRUE(display->children().empty());

  // The panel is still open from the click before. A click on another row refills it for that
  // carriage and takes the empty text away.
  d.doClickBlock(1);
  ASSERT_EQ(shownCount(display), 2u);
  engine::GameObject* stop1 = display->children()[0];
  // Stops are numbered from 1 in route order, ahead of the village name.
  EXPECT_EQ(text(stop1, "Text"), "1." + gd.villages[0]->name());
  EXPECT_EQ(text(display->children()[1], "Text"), "2." + gd.villages[1]->name());
  EXPECT_FALSE(shownChild(&pop.gameObject(), "Empty Text"));
  auto slots = stop1->findChild("Trade Data Panel")->children();
  // Two rules are set on this stop, in slots 0 and 4; the unused slots between them leave no
  // visible entry.
  ASSERT_EQ(shownCount(stop1->findChild("Trade Data Panel")), 2u);
  // In slot order: the buying rule of slot 0, then the selling rule of slot 4.
  auto sprite = [](engine::GameObject* o) {
    // A missing object, image or sprite gives an empty name, so the comparison fails with a
    // message instead of the test crashing on a null pointer.
    auto* img = o ? o->getComponent<engine::Image>() : nullptr;
    return img && img->sprite ? img->sprite->name : std::string();
  };
  EXPECT_EQ(sprite(slots[0]->findChild("Icon")), "icon_buy_cargos");
  EXPECT_EQ(sprite(slots[1]->findChild("Icon")), "icon_sell_cargos");
  EXPECT_LT(dialog_ui::uiLocalPosition(slots[0]).x, dialog_ui::uiLocalPosition(slots[1]).x);

  // Escape closes the summary first, then the window.
  EXPECT_TRUE(d.processEscapeFunc());
  // The return value tells whether Escape was used up: true while the summary was there to close,
  // false once it is gone.
  EXPECT_FALSE(pop.isVisible());
  EXPECT_FALSE(d.processEscapeFunc());

  // B was clicked last, so A has to be clicked again to become the goal of the navigation.
  d.doClickBlock(0);
  d.doNavigate();
  // Checked with no time passing in between: navigation hides the window at once, without a
  // closing animation.
  EXPECT_FALSE(d.isVisible());
  CarriageView* cv = s.getCarriageViewByData(a);
  ASSERT_NE(cv, nullptr);
  // The camera glides towards its goal, so the test reads the target, which is set immediately,
  // and not the present position.
  const engine::Vec3 target = s.getSmoothCamera()->getTargetPosition();
  EXPECT_FLOAT_EQ(target.x, cv->position().x);
  EXPECT_FLOAT_EQ(target.y, cv->position().y);
}

// An empty list is valid input: the window opens as usual, builds no row and switches its empty
// label on.
TEST_F(CarriageListTest, WithoutCarriagesTheListShowsItsEmptyMessage) {
  MapScene& s = open();
  useOnly({});
  CarriageListDialog& d = list(s);
  EXPECT_TRUE(rows(d).empty());
  ASSERT_NE(d.lblEmpty.get(), nullptr);
  EXPECT_TRUE(d.lblEmpty->activeSelf());
}

// --- Village list ---

class VillageListTest : public MapDialogTest {
 protected:
  VillageListDialog& list(MapScene& s) { return shown(ListLayouts::villageList(s)); }
  // Only the villages with these numbers are visited, with these figures.
  static std::vector<std::shared_ptr<Village>> visit(const std::vector<std::array<int, 3>>& figures) {
    GameData& gd = *GameData::Instance;
    // A new game may already have visited villages, and those would add rows of their own, so all
    // are cleared before the chosen ones are set.
    for (const auto& v : gd.villages) v->bVisited = false;
    std::vector<std::shared_ptr<Village>> out;
    for (const auto& [idx, population, prosperity] : figures) {
      // Villages are numbered from 1 but stored from 0: number 2 is gd.villages[1].
      auto v = gd.villages[static_cast<size_t>(idx - 1)];
      v->bVisited = true;
      v->population = population;
      v->prosperity = prosperity;
      out.push_back(v);
    }
    return out;
  }
  // Reads the order from the window's data and not from its rows. The cast throws if an entry
  // holds anything other than a shared village pointer.
  static std::vector<int> order(const VillageListDialog& d) {
    std::vector<int> out;
    for (const auto& a : d.dataList) out.push_back(std::any_cast<std::shared_ptr<Village>>(a)->index);
    return out;
  }
};

// Red marks the needed number alone, and only when it exceeds the population: 12 needed of 8 is
// red, while 8 of 8 is enough and stays plain.
TEST(VillageListFigures, WorkersInRedOnlyWhilePeopleAreShort) {
  const struct {
    int req, population;
    std::string text;
  } cases[] = {
      {12, 8, MyUtils::buildColorfulText("12", MyColor::red) + "/8"},
      {8, 8, "8/8"},
      {3, 9, "3/9"},
  };
  for (const auto& c : cases) {
    auto v = Village::getInstance(1);
    v->reqWorkers = c.req;
    v->population = c.population;
    EXPECT_EQ(VillageListDialog::getWorkersText(*v), c.text) << c.req << "/" << c.population;
  }
}

// The figures give each mode its own order. By population, 30, 20 and 10 put villages 2, 9, 5
// first to last; by prosperity, 50, 20 and 5 put them 5, 9, 2.
TEST_F(VillageListTest, OrdersAndDirectionsAreStoredAndASortChangeResetsTheDisplay) {
  MapScene& s = open();
  visit({{2, 30, 5}, {5, 10, 50}, {9, 20, 20}});
  UserPref::setVillageListSortingMode(0);
  UserPref::setVillageListSortingDir(false);
  VillageListDialog& d = list(s);
  EXPECT_EQ(order(d), (std::vector<int>{2, 5, 9}));
  // Moves the display away from its default first, so that the sort change in the first step has
  // something to reset.
  d.doSwitchDataDisplay();
  settle();
  EXPECT_EQ(d.displayMode, VillageListDialog::DisplayMode::Mode1);
  EXPECT_TRUE(shownChild(rows(d)[0], "Info Panel 2"));
  EXPECT_FALSE(shownChild(rows(d)[0], "Info Panel 1"));

  // The steps build on one another in a single window. The direction outlives a change of mode:
  // step two turns it, so step three sorts by prosperity with the least first until step four
  // turns it back.
  const struct {
    bool switchMode;
    std::vector<int> order;
    int storedMode;
    bool storedDir;
  } steps[] = {
      {true, {2, 9, 5}, 1, false},   // by population, most first
      {false, {5, 9, 2}, 1, true},   // reversed
      {true, {2, 9, 5}, 2, true},    // by prosperity, least first
      {false, {5, 9, 2}, 2, false},  // most first
      {true, {2, 5, 9}, 0, false},   // back to the village order
  };
  for (const auto& st : steps) {
    if (st.switchMode) {
      d.doSwitchSortMode();
    } else {
      d.doSwitchSortDirection();
    }
    settle();
    EXPECT_EQ(order(d), st.order) << st.storedMode << st.storedDir;
    EXPECT_EQ(UserPref::getVillageListSortingMode(), st.storedMode);
    EXPECT_EQ(UserPref::getVillageListSortingDir(), st.storedDir);
    // Only a change of mode is required to reset the display; turning the direction makes no
    // promise about it here.
    if (st.switchMode) {
      EXPECT_EQ(d.displayMode, VillageListDialog::DisplayMode::Default);
    }
  }
  // Prosperity mode shows prosperity in place of the workers.
  d.doSwitchSortMode();
  // Two presses lead from mode 0 to mode 2. No time passes between them, so the second arrives
  // before the rows have had time to follow the first.
  d.doSwitchSortMode();
  settle();
  EXPECT_TRUE(shownChild(rows(d)[0], "Info Panel 1/Prosperity Panel"));
  EXPECT_FALSE(shownChild(rows(d)[0], "Info Panel 1/Population Panel"));
  EXPECT_EQ(text(d.sortingPanel.get(), "Text"), MyUtils::getString("S_VILLAGE_LIST_SORT_BY_PROSPERITY"));
}

// The two villages differ where the rows and the panel have edge cases: the first has overdrawn
// capacity, a fraction of loading and eleven monsters, the second has no monsters.
TEST_F(VillageListTest, RowFiguresTheLocationButtonAndTheMonstersPanel) {
  MapScene& s = open();
  auto vs = visit({{3, 10, 1}, {4, 10, 2}});
  // Below zero the row shows a size of 0 and not a negative one; the loading of 42.9 on the next
  // line is cut down to 42, not rounded up to 43.
  vs[0]->remainCapacity = -5.5f;
  vs[0]->remainLoading = 42.9f;
  vs[0]->clearMonsters();
  // The keys go round through 101, 102 and 103, so the eleven monsters include repeats, and each
  // must still get its own entry.
  for (int i = 0; i < 11; ++i)
    vs[0]->addMonster(Creature::getInstance(101 + i % 3, Creature::Rarity::Normal));
  vs[1]->clearMonsters();
  UserPref::setVillageListSortingMode(0);
  VillageListDialog& d = list(s);
  auto r = rows(d);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(text(r[0], "Info Panel 2/Capacity/Text"), Item::getSizeDisplayStr(0));
  EXPECT_EQ(text(r[0], "Info Panel 2/Loading/Text"), Item::getWeightDisplayStr(42));
  EXPECT_EQ(text(r[0], "Info Panel 2/Monster Number/Text"), "11");
  EXPECT_EQ(shownCount(r[0]->findChild("Info Panel 1/Products Panel/Container")),
            vs[0]->getUnlockedItems(0).size());

  // The location button shows on the clicked row for a second.
  d.doClickBlock(1);
  EXPECT_TRUE(shownChild(r[1], "Location Button"));
  // Clicking another row moves the button at once; at no time do two rows show it.
  d.doClickBlock(0);
  EXPECT_FALSE(shownChild(r[1], "Location Button"));
  EXPECT_TRUE(shownChild(r[0], "Location Button"));
  // Runs just past the one second, which started with the second click.
  h().advance(1.1, 0.05);
  EXPECT_FALSE(shownChild(r[0], "Location Button"));

  // Eleven monsters make four rows of three; a village without any shows the empty text.
  MyPopupPanel& pop = *d.popMonstersPanel;
  engine::GameObject* display = pop.gameObject().findChild("Scrollable Panel/Viewport/Display Panel");
  const float h = dialog_ui::uiSize(pop.gameObject().findChild("Template Block")).y;
  // The call gets the pressed object inside the row, and the village is found from there, so no
  // row number is passed.
  d.viewMonstersOf(r[0]->findChild("Info Panel 2/Monster Number"));
  EXPECT_TRUE(pop.isVisible());
  EXPECT_EQ(shownCount(display), 11u);
  EXPECT_FALSE(shownChild(&pop.gameObject(), "Empty Text"));
  // Eleven entries in rows of three need four rows. Each row takes the block height plus 5, and 16
  // more is the margin for the whole area.
  EXPECT_FLOAT_EQ(dialog_ui::uiSize(display).y, (h + 5.0f) * 4.0f + 16.0f);
  // The last entry has index 10, and 10 / 3 = 3 puts it in the fourth row: three row steps below
  // the first, which starts 8 under the top edge.
  EXPECT_FLOAT_EQ(dialog_ui::uiLocalPosition(display->children()[10]).y, -8.0f - (h + 5.0f) * 3.0f);
  // Escape closes the panel, and only then the window.
  EXPECT_TRUE(d.processEscapeFunc());
  EXPECT_FALSE(pop.isVisible());
  EXPECT_FALSE(d.processEscapeFunc());
  d.viewMonstersOf(r[1]->findChild("Info Panel 2/Monster Number"));
  // Opening the panel for the second village must also remove the eleven entries of the first.
  EXPECT_TRUE(display->children().empty());
  EXPECT_TRUE(shownChild(&pop.gameObject(), "Empty Text"));
  // A press outside a row finds no village.
  engine::LogCapture logs;
  // The sorting panel lies outside the rows. The log capture has to exist before this call, or the
  // message would go by unseen.
  d.viewMonstersOf(d.sortingPanel.get());
  EXPECT_TRUE(logs.contains("cannot get MyButton component!"));
}

// The layouts' buttons call the windows by name: the shared names lead to each window's own steps.
TEST_F(VillageListTest, TheButtonsNamesReachBothListsOwnSteps) {
  MapScene& s = open();
  visit({{2, 30, 5}, {5, 10, 50}});
  GameData::Instance->carriages = {carriage("A", 0, 0)};
  UserPref::setCarriageListSortingMode(0);
  UserPref::setCarriageListSortingDir(false);
  UserPref::setVillageListSortingMode(0);
  UserPref::setVillageListSortingDir(false);
  // The call fails the test when no function answers to the name, and prints that name. The
  // argument defaults to 0 for steps that need none.
  auto call = [](MyDialog& d, const char* name, int arg = 0) {
    EXPECT_TRUE(engine::callByName(d.gameObject(), name, arg)) << name;
  };

  CarriageListDialog& c = shown(ListLayouts::carriageList(s));
  call(c, "doSwitchSortMode");
  call(c, "doSwitchSortDirection");
  EXPECT_EQ(UserPref::getCarriageListSortingMode(), 1);
  EXPECT_TRUE(UserPref::getCarriageListSortingDir());
  // The clicks below act on rows, which must first be rebuilt after the two switches.
  settle();
  call(c, "doClickBlock", 0);
  EXPECT_TRUE(c.popRouterPanel->isVisible());
  call(c, "hidePopRouterPanel");
  EXPECT_FALSE(c.popRouterPanel->isVisible());
  call(c, "doNavigate");
  // Just the closing is checked here, with no look at the camera, since initCarriages() was not
  // called for this carriage.
  EXPECT_FALSE(c.isVisible());

  VillageListDialog& v = shown(ListLayouts::villageList(s));
  call(v, "doSwitchDataDisplay");
  EXPECT_EQ(v.displayMode, VillageListDialog::DisplayMode::Mode1);
  call(v, "doSwitchSortMode");
  EXPECT_EQ(v.displayMode, VillageListDialog::DisplayMode::Default);
  EXPECT_EQ(UserPref::getVillageListSortingMode(), 1);
  // The carriage list's mode must still be 1. Had the shared name reached that window, its mode
  // would have moved on to 2.
  EXPECT_EQ(UserPref::getCarriageListSortingMode(), 1);
  settle();
  // Block 1 is the second visited village in list order, the one with number 5.
  call(v, "doClickBlock", 1);
  EXPECT_TRUE(shownChild(rows(v)[1], "Location Button"));
  call(v, "doClose");
  // Unlike the navigation above, doClose() is given time to finish before the window is expected
  // to be gone.
  settle();
  EXPECT_FALSE(v.isVisible());
}

// --- Item search ---

TEST(SearchItemFigures, PriceChangeColoursAndTheTurnedArrow) {
  const struct {
    int percent;
    std::string text;
    bool up;
  } cases[] = {{23, "23%", true}, {-13, "13%", false}, {0, "0%", false}, {1, "1%", true}};
  for (const auto& c : cases) {
    // The row is put together by hand, with no window. The names of the panel, image and label
    // matter, as the parts are looked up below the row by name.
    engine::GameObject& row = engine::GameObject::create("Row");
    engine::GameObject& panel = engine::GameObject::create("Price Change Panel", &row);
    panel.addComponent<engine::RectTransform>();
    engine::GameObject& arrow = engine::GameObject::create("Image", &panel);
    arrow.addComponent<engine::RectTransform>();
    arrow.addComponent<engine::Image>();
    engine::GameObject& label = engine::GameObject::create("Text", &panel);
    label.addComponent<engine::RectTransform>();
    label.addComponent<engine::Text>();
    SearchItemDialog::updatePriceChangePanel(&row, c.percent, false, 24.0f);
    EXPECT_EQ(label.getComponent<engine::Text>()->text(), c.text);
    // A rise green, a fall red, each as dark or light as what is behind needs.
    const engine::Color want =
        dialog_ui::readableOn(c.up ? MyColor::green : MyColor::red, dialog_ui::backdropOf(&label));
    EXPECT_EQ(label.getComponent<engine::Text>()->color, want) << c.percent;
    EXPECT_EQ(arrow.getComponent<engine::Image>()->color, want) << c.percent;
    // Turned by a vertical scale of -1, the arrow also needs the 24 passed in above as its
    // vertical offset; a rising arrow stays at 0.
    EXPECT_FLOAT_EQ(arrow.localScale().y, c.up ? 1.0f : -1.0f) << c.percent;
    EXPECT_FLOAT_EQ(dialog_ui::uiLocalPosition(&arrow).y, c.up ? 0.0f : 24.0f) << c.percent;
    // Each case makes a new row of the same name, so the old one is removed before the next
    // begins.
    engine::World::destroyNow(row);
  }
}

// Adds nothing to its base; GoogleTest takes the suite name from the fixture class, so the search
// tests get a suite of their own.
class SearchItemTest : public MapDialogTest {};

// With exactly two villages visited, the panel for a good must have two rows, and the second of
// them is the village that also gets the buff.
TEST_F(SearchItemTest, GoodsCompareAcrossVisitedVillagesWithoutThePopularItemBonus) {
  MapScene& s = open();
  GameData& gd = *GameData::Instance;
  for (const auto& v : gd.villages) v->bVisited = false;
  gd.villages[0]->bVisited = true;
  gd.villages[6]->bVisited = true;
  SearchItemDialog& d = shown(ListLayouts::searchItem(s));
  const std::vector<int> unlocked = gd.getUnlockedItemList();
  // The first unlocked key is used below, so an empty list has to stop the test here.
  ASSERT_FALSE(unlocked.empty());
  ASSERT_EQ(rows(d).size(), unlocked.size());
  EXPECT_EQ(text(rows(d)[0], "Name"), Item::getNameByKey(unlocked[0]));

  const int key = unlocked[0];
  auto v = gd.villages[6];
  const int before = SearchItemDialog::getPriceChangePercent(*v, key);
  // The percentage is the distance of the price factor from 1: a factor of 1.23 gives 23, and 0.87
  // gives -13.
  EXPECT_EQ(before, numeric::roundToInt((v->getItemPriceFactor(key, true) - 1.0f) * 100.0f));
  auto buff = Buff::getInstance(Buff::Type::Popular_Item);
  buff->targetItemKey = key;
  v->addBuff(buff);
  // The buff targets this very good, yet the percentage must stay as it was before the buff was
  // added.
  EXPECT_EQ(SearchItemDialog::getPriceChangePercent(*v, key), before);

  // The argument is the key of the good, whereas the carriage and village lists take a row number.
  d.doClickBlock(key);
  MyPopupPanel& pop = *d.popDataPanel;
  EXPECT_TRUE(pop.isVisible());
  EXPECT_EQ(text(&pop.gameObject(), "Title"), Item::getNameByKey(key));
  engine::GameObject* display = pop.gameObject().findChild("Scrollable Panel/Viewport/Display Panel");
  ASSERT_EQ(shownCount(display), 2u);
  engine::GameObject* row = display->children()[1];
  EXPECT_EQ(text(row, "Name"), v->name());
  // The row shows the size of the change without its sign, hence the absolute value.
  EXPECT_EQ(text(row, "Price Change Panel/Text"), std::to_string(std::abs(before)) + "%");
  EXPECT_EQ(shownChild(row, "Icon Production"), v->isItemUnlocked(key));
  EXPECT_EQ(shownChild(row, "Icon Import"), v->getItemIsIngredientCount(key) > 0);

  // Escape hides the panel, the next one closes; closing clears the map's selection.
  EXPECT_TRUE(d.processEscapeFunc());
  EXPECT_FALSE(pop.isVisible());
  EXPECT_FALSE(d.mask->activeSelf());
  EXPECT_FALSE(d.processEscapeFunc());

  for (const auto& vv : gd.villages) vv->bVisited = false;
  d.doClickBlock(key);
  // With no village visited, the two rows of the earlier click have to go; what remains of the
  // area is its margin of 16.
  EXPECT_TRUE(display->children().empty());
  EXPECT_TRUE(shownChild(&pop.gameObject(), "Empty Text"));
  EXPECT_FLOAT_EQ(dialog_ui::uiSize(display).y, 16.0f);
}

// Each of the three windows must let go of the selected map object when it closes, or the map
// would keep it marked.
TEST_F(SearchItemTest, ClosingAListClearsTheMapsSelection) {
  MapScene& s = open();
  ASSERT_FALSE(s.villageList.empty());
  MapObject* obj = s.villageList.front().get();
  s.didSelectObject(obj);
  // Makes sure that selecting works at all; otherwise the null checks after closing would pass
  // without proving anything.
  ASSERT_NE(s.selectedObj.get(), nullptr);
  MyDialog* dialogs[] = {ListLayouts::searchItem(s), ListLayouts::carriageList(s),
                         ListLayouts::villageList(s)};
  for (MyDialog* d : dialogs) {
    // The window before has cleared the selection, so the object is selected again for each one.
    s.didSelectObject(obj);
    shown(d);
    d->doClose();
    settle();
    EXPECT_EQ(s.selectedObj.get(), nullptr) << d->gameObject().name();
    EXPECT_FALSE(d->isVisible());
  }
}

}  // namespace
