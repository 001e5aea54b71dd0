// A press on one place and a release on another, in every map window whose rows a click rebuilds:
// the pressed button's click destroys the rows at once, the row under the released pointer among
// them (or the pressed button itself, which stands on a row). Nothing may be read after it went,
// the command still runs once, and the row that took the place of the one under the pointer gets
// no click.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/carriage_list_dialog.h"
#include "dialogs/note_dialog.h"
#include "dialogs/router_dialog.h"
#include "dialogs/village_list_dialog.h"
#include "engine/clock.h"
#include "framework/my_button.h"
#include "trade_dialog_support.h"
#include "world/note.h"
#include "world/trade_spot.h"

namespace {

// Declared ahead because the two types need each other: Case's opener takes the fixture by
// reference, while the fixture's base WithParamInterface<Case> needs the full Case.
class PressReleaseTest;

// Window, button and state are given as functions, not values, because the table is built before
// any test runs and no window exists yet. The test body calls them once SetUp has opened the map.
struct Case {
  const char* name;
  // Shows the window; its rows are built by the time the press comes.
  std::function<MyDialog*(PressReleaseTest&)> open;
  // The button pressed, found from the window.
  std::function<engine::GameObject*(MyDialog&)> pressed;
  // The row released over, or -1 for the pressed button itself.
  int releaseRow;
  // What the command changes.
  std::function<std::string(MyDialog&)> state;
};

class PressReleaseTest : public tradetest::TradeDialogTest, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    map = &openMap();
    for (int i = 0; i < 6; ++i) gd().villages[static_cast<size_t>(i)]->bVisited = true;
    for (int v : {1, 2, 3}) carriages.push_back(addCarriage(*map, v, v));
    // Only the first carriage gets a route. Its three stops fill the route editor, whose cases
    // press buttons on rows 0, 1 and 2.
    for (int v : {1, 2, 3}) carriages[0]->addTradeSpot(TradeSpot::getInstance(v));
    // Recipes only: every category of the notebook lists as many rows.
    gd().clearNotes();
    for (const char* guid : {"r1", "r2", "r3"}) {
      engine::Clock::advance(60);
      auto n = Note::getInstance(Note::Type::Recipe, guid);
      n->providerVillageIdx = 1;
      n->providerKey = 101;
      n->message = guid;
      gd().addNote(n);
    }
  }
  void settle() { h().advance(0.6, 0.01); }
  // Returns a value, so it can't use the fatal ASSERT macros. A null or unlocatable object records
  // a failure and yields a default position, and the test runs on already marked as failed.
  static engine::Vec2 at(engine::GameObject* o) {
    EXPECT_NE(o, nullptr);
    const std::optional<engine::Vec2> p = o ? engine::testing::Harness::locate(*o) : std::nullopt;
    EXPECT_TRUE(p.has_value());
    return p.value_or(engine::Vec2{});
  }
  // Active children of the panel whose name starts with "Block ", in child order; releaseRow
  // indexes this list. The pointers hold only until the next rebuild, so the test calls this again
  // instead of keeping a result.
  static std::vector<engine::GameObject*> rows(MyDialog& d) {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* c : d.displayPanel->children())
      if (c->activeSelf() && c->name().rfind("Block ", 0) == 0) out.push_back(c);
    return out;
  }

 public:
  // The openers are public because the case table, outside the class, takes their addresses.
  // std::function calls such a member pointer on the fixture it is handed.
  MyDialog* villageList() {
    map->showVillageListDlg();
    settle();
    return map->villageListDlg.get();
  }
  MyDialog* carriageList() {
    map->showCarriageListDlg();
    settle();
    return map->carriageListDlg.get();
  }
  MyDialog* notebook() {
    map->showNoteDialog();
    settle();
    return map->noteDlg.get();
  }
  MyDialog* routeEditor() {
    map->showRouterDlg(viewOf(*map, carriages[0]));
    settle();
    return map->routerDlg.get();
  }
  MapScene* map = nullptr;
  std::vector<std::shared_ptr<Carriage>> carriages;
};

engine::GameObject* child(MyDialog& d, const char* name) {
  return d.gameObject().findChild(name);
}
// Gives null when there is no such row, so a missing row ends in the test's null assertion on the
// pressed button.
engine::GameObject* onRow(MyDialog& d, int row, const char* name) {
  engine::GameObject* b = d.getBlockAt(row);
  return b ? b->findChild(name) : nullptr;
}

// Joins what the list buttons can change into one string, so a single comparison serves every list
// window. Mode 1, reversed, display mode 0 reads "1/1/0".
std::string listState(MyDialog& d) {
  if (auto* v = dynamic_cast<VillageListDialog*>(&d))
    return std::to_string(static_cast<int>(v->sortingMode)) + "/" +
           std::to_string(v->bSortingDirectionReverse) + "/" +
           std::to_string(static_cast<int>(v->displayMode));
  if (auto* n = dynamic_cast<NoteDialog*>(&d)) return std::to_string(static_cast<int>(n->category));
  if (auto* c = dynamic_cast<CarriageListDialog*>(&d))
    return std::to_string(static_cast<int>(c->sortingMode)) + "/" +
           std::to_string(c->bSortingDirectionReverse);
  // An unlisted window reads the same before and after the click, so the test's check for a
  // changed state fails instead of passing unnoticed.
  return "?";
}

// Status, proceed index and the stops in order: status 0 at index 0 with villages 1, 2, 3 reads
// "0@0:1,2,3,". Swapping the first two stops gives "0@0:2,1,3,", so a reorder shows even though
// the set of stops is the same.
std::string routeState(MyDialog& d) {
  // The cast to a reference throws std::bad_cast for any other window, so a wrongly paired case
  // fails loudly.
  auto& r = dynamic_cast<RouterDialog&>(d);
  std::string s = std::to_string(static_cast<int>(r.carriage()->routerStatus)) + "@" +
                  std::to_string(r.carriage()->proceedSpotIndex) + ":";
  for (const auto& spot : r.carriage()->getTradeSpotList()) s += std::to_string(spot->villageIdx) + ",";
  return s;
}

// Each name becomes part of a test name, so it must be unique and hold only letters, digits and
// underscores.
const Case kCases[] = {
    {"VillageListSwitchDisplayOverARow", &PressReleaseTest::villageList,
     [](MyDialog& d) { return child(d, "Btn Switch Display"); }, 0, listState},
    {"VillageListSortModeOverARow", &PressReleaseTest::villageList,
     [](MyDialog& d) { return child(d, "Sorting Panel"); }, 1, listState},
    {"VillageListSortDirectionOverARow", &PressReleaseTest::villageList,
     [](MyDialog& d) { return child(d, "Btn Sort Dir"); }, 0, listState},
    {"CarriageListSortModeOverARow", &PressReleaseTest::carriageList,
     [](MyDialog& d) { return child(d, "Sorting Panel"); }, 0, listState},
    {"CarriageListSortDirectionOverARow", &PressReleaseTest::carriageList,
     [](MyDialog& d) { return child(d, "Btn Sort Dir"); }, 1, listState},
    {"NotebookCategoryOverARow", &PressReleaseTest::notebook,
     [](MyDialog& d) { return child(d, "Category Panel"); }, 1, listState},
    {"RouteStopUpOverTheStopAbove", &PressReleaseTest::routeEditor,
     [](MyDialog& d) { return onRow(d, 1, "Up Button"); }, 0, routeState},
    {"RouteStopDownOnItself", &PressReleaseTest::routeEditor,
     [](MyDialog& d) { return onRow(d, 0, "Down Button"); }, -1, routeState},
    {"RouteStopProceedOverAnotherStop", &PressReleaseTest::routeEditor,
     [](MyDialog& d) { return onRow(d, 2, "Proceed Button"); }, 1, routeState},
    {"RouteStartOverAStop", &PressReleaseTest::routeEditor,
     [](MyDialog& d) {
       // This button is reached through the dialog's own field rather than by object name; an
       // unset field gives null, which the test asserts against.
       auto& r = dynamic_cast<RouterDialog&>(d);
       return r.btnSwitchStatus ? &r.btnSwitchStatus->gameObject() : nullptr;
     },
     0, routeState},
};

TEST_P(PressReleaseTest, TheRebuildingClickRunsOnceAndTheRowsUnderThePointerGetNothing) {
  const Case& c = GetParam();
  MyDialog* d = c.open(*this);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(d->isVisible());
  const size_t before = rows(*d).size();
  // The highest releaseRow in the table is 1, so two rows keep the lookup of the release position
  // in range. A case with a higher row needs a higher bound here.
  ASSERT_GE(before, 2u);
  engine::GameObject* pressed = c.pressed(*d);
  ASSERT_NE(pressed, nullptr);
  ASSERT_TRUE(pressed->activeInHierarchy());
  // Both positions are worked out before the press. After the click the button and the rows may be
  // gone, so from here on the gesture uses coordinates alone.
  const engine::Vec2 from = at(pressed);
  const engine::Vec2 to = c.releaseRow < 0 ? from : at(rows(*d)[static_cast<size_t>(c.releaseRow)]);
  const std::string was = c.state(*d);

  // A step follows the press, the move and the release, so they fall in separate frames and the
  // pointer travels with the button held down.
  h().movePointer(from);
  h().pressMouse();
  h().step();
  h().movePointer(to);
  h().step();
  h().releaseMouse();
  h().step();
  settle();

  // A changed state also speaks against a double run for two-way switches: a direction flipped
  // twice would be back at its old value and fail here.
  EXPECT_NE(c.state(*d), was) << "the pressed button's command did not run";
  EXPECT_EQ(rows(*d).size(), before);
  EXPECT_EQ(d->currClickedBlock.get(), nullptr) << "a rebuilt row took the click";
  EXPECT_TRUE(d->isVisible());
}

// The generator replaces the numeric suffix with the case's name, so a failure reads as
// .../RouteStopDownOnItself and can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Windows, PressReleaseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
