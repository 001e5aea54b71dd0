// The notebook: categories newest first, rows as tall as their texts, the pin, removing and clearing,
// and where a note sends the map's camera.
#include "dialogs/note_dialog.h"

#include <memory>

#include "core/my_utils.h"
#include "core/user_pref.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/text/text_layout.h"
#include "engine/ui/controls.h"
#include "engine/ui/rect_transform.h"
#include "framework/alert_dialog.h"
#include "framework/camera_follow.h"
#include "framework/confirm_dialog.h"
#include "framework/my_button.h"
#include "layouts/list_layouts.h"
#include "list_test_support.h"
#include "world/game_data.h"
#include "world/map_event.h"
#include "world/note.h"
#include "world/temp_data.h"
#include "world/village.h"

namespace {

class NoteDialogTest : public listtest::MapDialogTest {
 protected:
  // A note one minute newer than the last.
  static std::shared_ptr<Note> add(Note::Type type, const std::string& guid,
                                   const std::string& message = "m") {
    // The clock moves before the note is made, so two notes do not share a time and "newest first"
    // has one right answer.
    engine::Clock::advance(60);
    auto n = Note::getInstance(type, guid);
    n->providerVillageIdx = 1;
    n->providerKey = 101;
    n->message = message;
    GameData::Instance->addNote(n);
    return n;
  }
  NoteDialog& notebook(MapScene& s) { return shown(ListLayouts::note(s)); }
  static std::vector<std::string> guids(const NoteDialog& d) {
    std::vector<std::string> out;
    // The list holds untyped entries. A cast to the wrong type throws, which fails the test and
    // does not pass unnoticed.
    for (const auto& a : d.dataList) out.push_back(std::any_cast<std::shared_ptr<Note>>(a)->guid());
    return out;
  }
  // The state is read from the engine's Button on the same object. A null pointer or a missing
  // component counts as disabled.
  static bool enabled(MyButton* b) {
    auto* ui = b ? b->gameObject().getComponent<engine::Button>() : nullptr;
    return ui && ui->interactable;
  }
};

TEST_F(NoteDialogTest, CategoriesListTheirNotesNewestFirstAndCycleBackToAll) {
  MapScene& s = open();
  GameData::Instance->clearNotes();
  // The two types alternate, so a list that grouped by type would not match the order by time.
  add(Note::Type::Recipe, "r1");
  add(Note::Type::Quest, "q1");
  add(Note::Type::Recipe, "r2");
  add(Note::Type::Quest, "q2");
  add(Note::Type::Recipe, "r3");
  NoteDialog& d = notebook(s);
  // The last step repeats the first: from quests the switch goes back to the full list.
  const struct {
    std::vector<std::string> list;
    std::string label;
  } steps[] = {
      {{"r3", "q2", "r2", "q1", "r1"}, MyUtils::getString("S_ALL")},
      {{"r3", "r2", "r1"}, Note::getTypeString(Note::Type::Recipe)},
      {{"q2", "q1"}, Note::getTypeString(Note::Type::Quest)},
      {{"r3", "q2", "r2", "q1", "r1"}, MyUtils::getString("S_ALL")},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    // The first round does not switch, as it checks what the window shows on opening.
    if (i > 0) d.doSwitchCategory();
    settle();
    EXPECT_EQ(guids(d), steps[i].list) << i;
    // The data and the rows drawn from it are compared separately, since rows of the former
    // category could be left behind.
    EXPECT_EQ(rows(d).size(), steps[i].list.size()) << i;
    EXPECT_EQ(text(d.categoryPanel.get(), "Text"), steps[i].label) << i;
  }
  // On the map the navigate button can be used.
  EXPECT_TRUE(enabled(d.btnNavigate.get()));
}

TEST_F(NoteDialogTest, ALongNoteMakesATallerRowAndTheNextStartsRightBelowIt) {
  MapScene& s = open();
  GameData::Instance->clearNotes();
  add(Note::Type::Recipe, "short", "x");
  // These 700 letters have a single space between them, so the text has to wrap over several
  // lines.
  add(Note::Type::Recipe, "long", std::string(400, 'w') + " " + std::string(300, 'v'));
  add(Note::Type::Recipe, "last", "y");
  NoteDialog& d = notebook(s);
  // Newest first puts "last" in row 0, "long" in row 1 and "short" in row 2. The tall row
  // therefore has a one-letter note on either side, and those two must be equally high.
  auto r = rows(d);
  ASSERT_EQ(r.size(), 3u);
  const float h0 = dialog_ui::uiSize(r[0]).y;
  const float h1 = dialog_ui::uiSize(r[1]).y;
  const float h2 = dialog_ui::uiSize(r[2]).y;
  EXPECT_GT(h1, h0 + 20.0f);
  EXPECT_FLOAT_EQ(h0, h2);
  // Each row's top is the last row's bottom less the window's gap between rows.
  for (int i = 1; i < 3; ++i)
    EXPECT_NEAR(dialog_ui::uiLocalPosition(r[i]).y,
                dialog_ui::uiLocalPosition(r[i - 1]).y - dialog_ui::uiSize(r[i - 1]).y - d.contentGapY, 0.01f)
        << i;
}

TEST_F(NoteDialogTest, PinMovesBetweenNotesAndRemovingThePinnedNoteClearsIt) {
  MapScene& s = open();
  GameData& gd = *GameData::Instance;
  gd.clearNotes();
  // A pin left from before would make the clear button visible from the start.
  gd.pinnedNoteGuid.reset();
  add(Note::Type::Recipe, "A");
  add(Note::Type::Recipe, "B");
  NoteDialog& d = notebook(s);
  EXPECT_FALSE(d.btnClearPin->gameObject().activeSelf());
  // The rows are fetched anew on each call, so the marks are read from what the window shows at
  // that moment, top row first.
  auto pinned = [&] {
    std::vector<bool> out;
    for (engine::GameObject* r : rows(d)) out.push_back(shownChild(r, "Pinned Symbol"));
    return out;
  };
  // Rows: B (newest) then A.
  d.doClickBlock(1);
  EXPECT_TRUE(d.popFuncPanel->isVisible());
  EXPECT_TRUE(enabled(d.btnPin.get()));
  d.doPin();
  // An empty pin reads as "" here, so the check fails plainly where value() would throw.
  EXPECT_EQ(gd.pinnedNoteGuid.value_or(""), "A");
  EXPECT_EQ(pinned(), (std::vector<bool>{false, true}));
  EXPECT_FALSE(d.popFuncPanel->isVisible());
  EXPECT_TRUE(d.btnClearPin->gameObject().activeSelf());
  d.doClickBlock(0);
  // A single guid is stored, so pinning B takes the mark from A without a separate step.
  d.doPin();
  EXPECT_EQ(gd.pinnedNoteGuid.value_or(""), "B");
  EXPECT_EQ(pinned(), (std::vector<bool>{true, false}));
  d.doClickBlock(0);
  // The note clicked is already pinned, so there is nothing for the pin button to do.
  EXPECT_FALSE(enabled(d.btnPin.get()));
  // The removal works on the clicked note, B. The pin pointed to it and has to go as well, or it
  // would name a note that no longer exists.
  d.doRemove();
  settle();
  EXPECT_FALSE(gd.pinnedNoteGuid.has_value());
  EXPECT_EQ(gd.getNote("B"), nullptr);
  EXPECT_EQ(guids(d), (std::vector<std::string>{"A"}));
  EXPECT_FALSE(d.btnClearPin->gameObject().activeSelf());
  // Without a clicked note the actions do nothing.
  d.doPin();
  // After the removal A has moved up to row 0. If the old click were still remembered, this call
  // would delete A, which is why A is looked up at the end.
  d.doRemove();
  EXPECT_FALSE(gd.pinnedNoteGuid.has_value());
  EXPECT_NE(gd.getNote("A"), nullptr);
}

TEST_F(NoteDialogTest, ClearingAllAsksFirst) {
  MapScene& s = open();
  GameData& gd = *GameData::Instance;
  gd.clearNotes();
  add(Note::Type::Recipe, "A");
  gd.pinnedNoteGuid = "A";
  NoteDialog& d = notebook(s);
  // Cancelling comes first because it leaves the note and the pin in place for the round that
  // confirms.
  for (bool ok : {false, true}) {
    d.doClear();
    settle(0.3);
    auto* confirm = s.getConfirmDlg();
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(confirm->isVisible());
    if (ok)
      confirm->doOkay();
    else
      confirm->doCancel();
    settle();
    // Each check compares with the answer given, so one line covers both rounds: the note is gone
    // exactly when the player agreed.
    EXPECT_EQ(gd.getNote("A") == nullptr, ok);
    EXPECT_EQ(gd.pinnedNoteGuid.has_value(), !ok);
    EXPECT_EQ(rows(d).size(), ok ? 0u : 1u);
  }
}

TEST_F(NoteDialogTest, NavigationGoesToTheEventCellOrTheTargetOrTheProviderVillage) {
  MapScene& s = open();
  GameData& gd = *GameData::Instance;
  gd.clearNotes();
  // Village 9 is the one left unvisited, for the case that must be turned down.
  for (const auto& v : gd.villages) v->bVisited = v->index != 9;
  auto event = MapEvent::getInstance(MapEvent::Type::Cave);
  // The event lies at a village that is neither target nor provider, so its position tells the
  // three destinations apart.
  event->axis = gd.villages[4]->coordinate;
  gd.mapEvents.push_back(event);
  const engine::Vec2 eventPos = s.getGridPos(event->axis);
  // Village indices start at 1 and the vector at 0, so village 3 is element 2 and village 6 is
  // element 5.
  const engine::Vec2 v3 = gd.villages[2]->getPosition();
  const engine::Vec2 v6 = gd.villages[5]->getPosition();
  const struct {
    const char* name;
    Note::Type type;
    std::optional<std::string> targetGuid;
    int target, provider;
    std::optional<engine::Vec2> camera;  // none: the camera stays and the player is told
    // This is kept apart from the camera because the two do not go together: a quest whose event
    // is gone leaves the camera where it is and adds no message either. It does not fall back to
    // the target village.
    bool warned;
  } cases[] = {
      {"quest to its event", Note::Type::Quest, event->guid(), 3, 6, eventPos, false},
      {"quest to a used-up event", Note::Type::Quest, std::string("gone"), 3, 6, std::nullopt, false},
      {"quest without event", Note::Type::Quest, std::nullopt, 3, 6, v3, false},
      {"recipe ignores the event", Note::Type::Recipe, event->guid(), 3, 6, v3, false},
      {"no target: the provider", Note::Type::Recipe, std::nullopt, 0, 6, v6, false},
      {"unvisited target", Note::Type::Recipe, std::nullopt, 9, 6, std::nullopt, true},
      {"no village at all", Note::Type::Recipe, std::nullopt, 0, 0, std::nullopt, true},
  };
  NoteDialog* dlg = ListLayouts::note(s);
  for (const auto& c : cases) {
    gd.clearNotes();
    auto n = add(c.type, "n");
    // The note is shared with the game data, so fields set after adding it are seen by the window
    // when it is shown.
    n->targetGuid = c.targetGuid;
    n->targetVillageIdx = c.target;
    n->providerVillageIdx = c.provider;
    NoteDialog& d = shown(dlg);
    // The last case's target is wiped, so NO_POSITION afterwards means that this navigation did
    // not set one.
    s.getSmoothCamera()->resetTargetPosition();
    // Messages pile up over the cases, so growth is measured and not the total.
    const size_t messages = TempData::Instance()->getMessageList().size();
    d.doClickBlock(0);
    d.doNavigate();
    const engine::Vec3 target = s.getSmoothCamera()->getTargetPosition();
    if (c.camera) {
      EXPECT_FLOAT_EQ(target.x, c.camera->x) << c.name;
      EXPECT_FLOAT_EQ(target.y, c.camera->y) << c.name;
    } else {
      EXPECT_EQ(target.x, SmoothCamera2D::NO_POSITION) << c.name;
    }
    EXPECT_EQ(TempData::Instance()->getMessageList().size() > messages, c.warned) << c.name;
    settle();
    // The window closes in each case, including those where navigation was refused.
    EXPECT_FALSE(d.isVisible()) << c.name;
  }
}

}  // namespace

namespace {

TEST_F(NoteDialogTest, AnEmptyNotebookSaysSoInsideItsWindowInEveryLanguage) {
  for (const char* lang : {"en", "zh-TW", "zh-CN", "ja", "ko"}) {
    SCOPED_TRACE(lang);
    // The language is set before the scene is opened, so the notebook is built with its texts.
    UserPref::setLanguageCode(lang, false);
    MapScene& s = open();
    GameData::Instance->clearNotes();
    NoteDialog& d = notebook(s);
    h().advance(0.5);
    engine::GameObject* empty = d.lblEmpty.get();
    ASSERT_TRUE(empty && empty->activeInHierarchy());
    auto* t = empty->getComponent<engine::Text>();
    // The check has two stages: the text must fit its label, and below that the label must lie
    // inside the window. Together they keep the text inside the window.
    const engine::TextLayout l = t->currentLayout();
    const engine::UiRect box = empty->getComponent<engine::RectTransform>()->worldRect();
    const engine::UiRect window = d.gameObject().getComponent<engine::RectTransform>()->worldRect();
    EXPECT_TRUE(l.fits) << t->text();
    // Half a unit is allowed for rounding in the measured width.
    EXPECT_LE(l.width, box.width + 0.5f) << t->text();
    EXPECT_GE(box.x, window.x);
    EXPECT_LE(box.xMax(), window.xMax());
    EXPECT_GE(box.y, window.y);
    EXPECT_LE(box.yMax(), window.yMax());
    // The notebook is closed and given time to go before the next language opens a scene.
    d.doClose();
    h().advance(0.5);
  }
}

}  // namespace
