// The dialog base: the stack of open dialogs, refusals while animating or not yet closable, the
// auto-hide timer, paged block grids and the heights of the modal dialogs.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "engine/ui/graphic.h"
#include "framework/indicator.h"
#include "layouts/common_widgets.h"

namespace {

using fwtest::DialogTest;
using Mode = MyDialog::AnimationMode;

class MyDialogTest : public DialogTest {
 protected:
  MyDialogTest() { makeUiScene(); }

  // Creates a dialog on first use and returns the same one afterwards. `mode` counts only on that
  // first call; a later call with another mode gets the dialog as it was made.
  MyDialog& dlg(const std::string& name, Mode mode = Mode::Slide) {
    auto it = dialogs.find(name);
    if (it != dialogs.end()) return *it->second;
    MyDialog& d = makePlainDialog(name, [mode](MyDialog& x) { x.animMode = mode; });
    dialogs[name] = &d;
    return d;
  }

  // Steps of a small script: "show A", "hide A", "hideNow A", "wait 0.35", "clear", "clearHide".
  void play(const std::string& script) {
    // Words are split on whitespace. An argument is read only for the four steps that take one, so
    // "clear" does not swallow the step after it. An unknown word is skipped without an error, so
    // a typo in a script shows up only as a wrong result.
    std::istringstream in(script);
    std::string op;
    while (in >> op) {
      std::string arg;
      if (op == "show" || op == "hide" || op == "hideNow" || op == "wait") in >> arg;
      if (op == "show") dlg(arg).show();
      if (op == "hide") dlg(arg).hide();
      if (op == "hideNow") dlg(arg).hide(Mode::Immediately);
      if (op == "wait") run(std::stod(arg));
      if (op == "clear") MyDialog::clearVisibleDialogs(false);
      if (op == "clearHide") MyDialog::clearVisibleDialogs(true);
    }
  }
  // Names come out in the map's alphabetical order, not in stack order. A dialog that is still
  // shrinking is included, which is how the scripts tell visibility apart from a place on the
  // stack.
  std::vector<std::string> visibleNames() {
    std::vector<std::string> out;
    for (auto& [name, d] : dialogs)
      if (d->isVisible()) out.push_back(name);
    return out;
  }

  // Plain pointers that do not own the dialogs. They stay usable across the cases of a test
  // because the dialogs are hidden between cases and not destroyed.
  std::map<std::string, MyDialog*> dialogs;
};

TEST_F(MyDialogTest, TheStackKeepsOpenDialogsTopmostLast) {
  struct Case {
    const char* script;
    std::vector<std::string> stack;
    std::vector<std::string> visible;
  };
  // A wait of 0.4 s lets a slide finish, while 0.1 s stops in the middle of it. So "hide B wait
  // 0.1" finds B off the stack but still visible, and the same script with 0.4 finds it gone from
  // both.
  const Case cases[] = {
      {"show A wait 0.4 show B wait 0.4", {"A", "B"}, {"A", "B"}},
      // A second show keeps the old place on the stack.
      {"show A wait 0.4 show B wait 0.4 show A wait 0.4", {"A", "B"}, {"A", "B"}},
      // A hide leaves the stack when it starts; the dialog still counts as visible while it shrinks.
      {"show A wait 0.4 show B wait 0.4 hide B wait 0.1", {"A"}, {"A", "B"}},
      {"show A wait 0.4 show B wait 0.4 hide B wait 0.4", {"A"}, {"A"}},
      {"show A wait 0.4 show B wait 0.4 hideNow A", {"B"}, {"B"}},
      // Clearing with hide completes a running show first, then hides at once.
      {"show A wait 0.4 show B wait 0.1 clearHide", {}, {}},
      {"show A wait 0.4 show B wait 0.4 clear", {}, {"A", "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    play(c.script);
    EXPECT_EQ(stackNames(), c.stack);
    EXPECT_EQ(visibleNames(), c.visible);
    // With an empty stack there is no last dialog, and the null pointer is compared as an empty
    // name.
    MyDialog* top = MyDialog::getLastVisibleDialog();
    EXPECT_EQ(top ? top->gameObject().name() : std::string(), c.stack.empty() ? "" : c.stack.back());
    // The next script reuses these dialogs, so each one is brought to rest and hidden first. A
    // dialog left visible by "clear" would otherwise carry over into the next case.
    for (auto& [name, d] : dialogs) {
      d->completeAnimation();
      d->hide(Mode::Immediately);
      EXPECT_FALSE(d->isAnimating()) << name;
    }
    MyDialog::clearVisibleDialogs(false);
  }
}

TEST_F(MyDialogTest, ShowAndHideAreRefusedWhileAnimatingOrBeforeTheClosableDelayEnds) {
  struct Case {
    Mode mode;
    const char* name;
    // Returns what the attempted show or hide returned: true when accepted, false when refused. An
    // action may run more time itself before it tries.
    std::function<bool(MyDialog&)> act;  // runs 0.05 s into the show
    bool expected;
  };
  const Case cases[] = {
      {Mode::Slide, "show during show", [](MyDialog& d) { return d.show(); }, false},
      {Mode::Zoom, "hide during show", [](MyDialog& d) { return d.hide(Mode::Unknown); }, false},
      {Mode::Slide, "hide during hide",
       [this](MyDialog& d) {
         // At 0.05 + 0.4 s the show is over, so the first hide is accepted and starts shrinking.
         // The second one meets that running hide and is refused.
         run(0.4);
         d.hide(Mode::Unknown);
         return d.hide(Mode::Unknown);
       },
       false},
      {Mode::Slide, "hide after show",
       [this](MyDialog& d) {
         run(0.4);
         return d.hide(Mode::Unknown);
       },
       true},
      {Mode::Zoom, "closable in 2 s, at 1.5 s",
       [this](MyDialog& d) {
         // The delay counts from this call, not from the show. After 1.5 s half a second is still
         // left, so the hide is refused although the zoom ended long ago; the next case waits 2.1
         // s and passes.
         d.setClosableDelay(2.0f);
         run(1.5);
         return d.hide(Mode::Unknown);
       },
       false},
      {Mode::Zoom, "closable in 2 s, at 2.1 s",
       [this](MyDialog& d) {
         d.setClosableDelay(2.0f);
         run(2.1);
         return d.hide(Mode::Unknown);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MyDialog& d = makePlainDialog(c.name, [&](MyDialog& x) { x.animMode = c.mode; });
    ASSERT_TRUE(d.show());
    run(0.05);
    EXPECT_EQ(c.act(d), c.expected);
    run(0.4);
    // In the 1.5 s case about 0.1 s of the delay is still left here (2.0 - 1.5 - 0.4). Clearing it
    // keeps the delay from holding back the cleanup hide.
    d.closableRemain = 0.0f;
    d.hide(Mode::Immediately);
    MyDialog::clearVisibleDialogs(false);
  }
}

TEST_F(MyDialogTest, DoCloseObeysTheDisabledGuiAndAutoHideArmsOnlyAfterShow) {
  MyDialog& d = dlg("A", Mode::Zoom);
  d.autoHideDuration = 0.5f;  // before show: reset by it
  d.show();
  // Twice the duration set before the show. The dialog staying open proves that showing it dropped
  // the earlier value.
  run(1.0);
  EXPECT_TRUE(d.isVisible());
  d.disableGUI();
  // While the GUI is disabled a close request is dropped and not queued: the dialog is still open
  // after 0.3 s and does not close when the GUI is enabled again.
  d.doClose();
  run(0.3);
  EXPECT_TRUE(d.isVisible());
  d.enableGUI();
  // Set on a shown dialog, the timer does run. At 1.45 s the dialog is still open; the next 0.3 s
  // cover the last 0.05 s and the zoom out, after which it is neither visible nor on the stack.
  d.autoHideDuration = 1.5f;
  run(1.45);
  EXPECT_TRUE(d.isVisible());
  run(0.3);
  EXPECT_FALSE(d.isVisible());
  EXPECT_TRUE(stackNames().empty());
}

TEST_F(MyDialogTest, TheDelayedCallRunsOnlyOnAVisibleDialogAndOneAtATime) {
  MyDialog& d = dlg("A", Mode::Immediately);
  int a = 0, b = 0;
  d.delayProcess(0.1f, [&] { ++a; });  // hidden: refused
  d.show();
  // This call would fire at 0.5 s. The one made at 0.2 s takes its place, so `a` stays 0, which
  // also shows that the call made before `show()` was not kept for later.
  d.delayProcess(0.5f, [&] { ++a; });
  run(0.2);
  d.delayProcess(0.5f, [&] { ++b; });  // replaces the first
  run(1.0);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  // Still pending when the dialog hides, so it must not run: `b` stays at 1 from the earlier call.
  d.delayProcess(0.5f, [&] { ++b; });
  d.hide(Mode::Immediately);  // ends with the dialog's object
  run(1.0);
  EXPECT_EQ(b, 1);
}

// --- Block grids ---

class BlockGridTest : public DialogTest {
 protected:
  BlockGridTest() { makeUiScene(); }

  // Builds a grid of 100 x 50 blocks, shows the dialog and fills it with the integers 0 to items -
  // 1. The show comes before `initBlocks`, and the one-second run gives the blocks time to be
  // created. A test that has to set up its own dialog class first passes 0 items, then adds data
  // and calls `initBlocks` again.
  template <class Dlg = MyDialog>
  Dlg& makeGrid(int perRow, int perPage, bool loadMore, int items, float padding = 10.0f) {
    Dlg& d = makePlainDialog<Dlg>("Grid", [&](MyDialog& x) {
      engine::GameObject& root = x.gameObject();
      engine::GameObject& block = engine::GameObject::create("Block Template", &root);
      block.addComponent<engine::RectTransform>().sizeDelta = {100.0f, 50.0f};
      engine::GameObject& scroll = engine::GameObject::create("Scrollable Panel", &root);
      scroll.addComponent<engine::RectTransform>().sizeDelta = {400.0f, 300.0f};
      engine::GameObject& panel = engine::GameObject::create("Display Panel", &scroll);
      panel.addComponent<engine::RectTransform>();
      x.templateBlock = &block;
      x.scrollablePanel = &scroll;
      x.displayPanel = &panel;
      x.numberPerRow = perRow;
      x.numberPerPage = perPage;
      x.bLoadMoreBlocks = loadMore;
      x.contentPadding = padding;
      x.animMode = Mode::Immediately;
    });
    d.show();
    for (int i = 0; i < items; ++i) d.dataList.emplace_back(i);
    d.initBlocks();
    run(1.0);
    return d;
  }
  static int blocks(MyDialog& d) { return static_cast<int>(d.displayPanel->childCount()); }
  static float panelHeight(MyDialog& d) { return dialog_ui::uiSize(d.displayPanel.get()).y; }
  // 2 x padding + rows x (gap + block height) - gap.
  static float heightFor(int rows) { return 20.0f + rows * 60.0f - 10.0f; }
};

TEST_F(BlockGridTest, PagesFillOnePageAtATimeAndSizeThePanelForThePage) {
  struct Case {
    const char* name;
    int perRow, perPage;
    bool loadMore;
    int items;
    // Running totals, not blocks per page. The first entry is the state `makeGrid` leaves behind;
    // each later one follows a call to `loadMoreBlocks`.
    std::vector<int> blocksAfterEachPage;
    // Blocks divided by the row size, rounded up: 45 blocks in twos take 23 rows, which makes the
    // panel 20 + 23 x 60 - 10 = 1390 high. A partly filled row counts in full.
    std::vector<int> rowsAfterEachPage;
  };
  const Case cases[] = {
      {"paged", 2, 20, true, 45, {20, 40, 45}, {10, 20, 23}},
      {"not paged", 2, 20, false, 45, {45}, {23}},
      {"paging without a page size", 3, 0, true, 10, {10}, {4}},
      // A layout that leaves the row size at 0 gets one block a row, not a division by zero.
      {"zero per row", 0, -1, false, 5, {5}, {5}},
      {"negative per row", -2, -1, false, 3, {3}, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MyDialog& d = makeGrid(c.perRow, c.perPage, c.loadMore, c.items);
    for (size_t page = 0; page < c.blocksAfterEachPage.size(); ++page) {
      // `makeGrid` has already filled page 0.
      if (page > 0) {
        d.loadMoreBlocks();
        run(1.0);
      }
      EXPECT_EQ(blocks(d), c.blocksAfterEachPage[page]) << "page " << page;
      EXPECT_FLOAT_EQ(panelHeight(d), heightFor(c.rowsAfterEachPage[page])) << "page " << page;
      EXPECT_FALSE(d.bLoading);
    }
    // Block names count from 1, so the last name equals the number of blocks.
    EXPECT_EQ(d.getLastBlock()->name(), "Block " + std::to_string(c.blocksAfterEachPage.back()));
    engine::World::destroyNow(d.gameObject());
  }
}

TEST_F(BlockGridTest, BlocksLieOnTheGridAndAnEmptyListShowsTheEmptyMessageOnce) {
  MyDialog& d = makeGrid(3, -1, false, 7);
  // Columns are 110 apart (100 + gap 10) and rows 60 apart (50 + gap 10), starting at the padding
  // of 10. Index 6 with three a row is row 2, column 0: x = 10, y = -10 - 2 x 60 = -130.
  const std::pair<int, engine::Vec2> expected[] = {
      {0, {10.0f, -10.0f}}, {2, {230.0f, -10.0f}}, {3, {10.0f, -70.0f}}, {6, {10.0f, -130.0f}}};
  for (const auto& [index, pos] : expected) {
    engine::GameObject* b = d.getBlockAt(index);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), "Block " + std::to_string(index + 1));
    const engine::Vec2 p = dialog_ui::uiLocalPosition(b);
    EXPECT_FLOAT_EQ(p.x, pos.x) << index;
    EXPECT_FLOAT_EQ(p.y, pos.y) << index;
  }
  // An index past the end or below zero gives null.
  EXPECT_EQ(d.getBlockAt(7), nullptr);
  EXPECT_EQ(d.getBlockAt(-1), nullptr);

  // `initBlocks` starts over: the seven old blocks have to go before the empty message is the
  // right answer.
  d.dataList.clear();
  d.initBlocks();
  run(0.1);
  EXPECT_EQ(blocks(d), 0);
  ASSERT_TRUE(d.lblEmpty);
  engine::GameObject* label = d.lblEmpty.get();
  EXPECT_TRUE(label->activeSelf());
  const engine::Text* t = label->getComponent<engine::Text>();
  ASSERT_NE(t, nullptr);
  EXPECT_GE(dialog_ui::contrastRatio(t->color, dialog_ui::backdropOf(label)), 3.0f)
      << "it reads on its window";
  // A second pass over the empty list must keep the label it finds and not make another.
  d.initBlocks();
  EXPECT_EQ(d.lblEmpty.get(), label);
  EXPECT_EQ(d.scrollablePanel->findChild("Empty Message"), label);
}

// A window that leaves some items out and whose rows grow 10 taller each: it moves the next row in
// its own createNextBlock, as the game's windows with measured rows do.
class MeasuredRowsDialog : public MyDialog {
 public:
  // Gets the item's value, not its block index; the two drift apart once an item has been left
  // out.
  std::function<bool(int)> drop = [](int) { return false; };
  float extraPerRow = 0.0f;
  // Records each index the step was called with, repeats and the closing call past the last item
  // included.
  std::vector<int> asked;
  void createNextBlock(int index) override {
    asked.push_back(index);
    // Has to be set before the base call, which places the block using this offset. It is the
    // total growth of the rows above: 10 for index 1, 20 for index 2.
    tmpBlockOffsetY = -extraPerRow * static_cast<float>(index);
    MyDialog::createNextBlock(index);
  }
  // A null block tells the base class that the item is left out. The data must hold an int, or
  // `any_cast` throws.
  engine::GameObject* createBlock(int index, const std::any& data) override {
    return drop(std::any_cast<int>(data)) ? nullptr : MyDialog::createBlock(index, data);
  }
};

TEST_F(BlockGridTest, EveryRowGoesThroughTheOverridableStepSoRowsOfTheirOwnHeightStack) {
  struct Case {
    const char* name;
    int items;
    std::function<bool(int)> drop;
    std::vector<int> asked;
    std::vector<float> rowY;
  };
  // With padding 20, row 1 lies at -20 - 60 - 10 = -90 and row 2 at -20 - 120 - 20 = -160. When
  // item 1 is dropped, item 2 takes index 1 and item 3 takes index 2, so four items give the same
  // three rows. The last number asked for finds the list at its end.
  const Case cases[] = {
      {"three rows", 3, [](int) { return false; }, {0, 1, 2, 3}, {-20.0f, -90.0f, -160.0f}},
      // A dropped item hands its index on: the step is asked for the same row again.
      {"one left out", 4, [](int i) { return i == 1; }, {0, 1, 1, 2, 3}, {-20.0f, -90.0f, -160.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made empty, because `makeGrid` already runs `initBlocks` and the rule for dropping and the
    // extra height are not set until afterwards. The empty pass adds nothing to `asked`.
    auto& g = makeGrid<MeasuredRowsDialog>(1, -1, false, 0, 20.0f);
    g.drop = c.drop;
    g.extraPerRow = 10.0f;
    for (int i = 0; i < c.items; ++i) g.dataList.emplace_back(i);
    g.initBlocks();
    run(1.0);
    EXPECT_EQ(g.asked, c.asked);
    ASSERT_EQ(blocks(g), static_cast<int>(c.rowY.size()));
    for (size_t i = 0; i < c.rowY.size(); ++i) {
      EXPECT_EQ(g.getBlockAt(static_cast<int>(i))->name(), "Block " + std::to_string(i + 1));
      EXPECT_FLOAT_EQ(dialog_ui::uiLocalPosition(g.getBlockAt(static_cast<int>(i))).y, c.rowY[i]) << i;
    }
    EXPECT_FALSE(g.bLoading);
    engine::World::destroyNow(g.gameObject());
  }
}

TEST_F(BlockGridTest, ALongRunOfLeftOutItemsStillFillsTheList) {
  auto& g = makeGrid<MeasuredRowsDialog>(1, -1, false, 0);
  // Items 0 to 4999 are dropped in one unbroken run. They have to be passed within the one
  // simulated second, after which 5000 and 5001 become Block 1 and Block 2.
  g.drop = [](int i) { return i < 5000; };
  for (int i = 0; i < 5002; ++i) g.dataList.emplace_back(i);
  g.initBlocks();
  run(1.0);
  EXPECT_EQ(blocks(g), 2);
  EXPECT_EQ(g.getLastBlock()->name(), "Block 2");
  EXPECT_FALSE(g.bLoading);
}

TEST_F(BlockGridTest, LoadingMoreShowsTheLoadingIndicatorWhileThePageFills) {
  CommonWidgetLayouts::registerAll();
  auto& g = makeGrid<MeasuredRowsDialog>(2, 20, true, 45);
  // The first page is filled without leaving an indicator on screen. The pointer may still be null
  // here, hence the double check.
  EXPECT_FALSE(g.loadingIndicator && g.loadingIndicator->isVisible());
  const int blocksAfter[] = {40, 45};
  for (int n : blocksAfter) {
    SCOPED_TRACE(n);
    g.loadMoreBlocks();
    ASSERT_TRUE(g.loadingIndicator);
    // Checked before any frame runs: the indicator must be up as soon as loading starts, and
    // looping, since the end of the page is what hides it.
    EXPECT_TRUE(g.loadingIndicator->isVisible());
    EXPECT_TRUE(g.loadingIndicator->bLoop);
    run(1.0);
    EXPECT_EQ(blocks(g), n);
    EXPECT_FALSE(g.loadingIndicator->isVisible());
  }
  // Nothing left: nothing to wait for.
  g.loadMoreBlocks();
  EXPECT_FALSE(g.loadingIndicator->isVisible());
  engine::World::destroyNow(g.gameObject());

  // A page whose items are all left out ends at once and leaves no indicator spinning.
  auto& h = makeGrid<MeasuredRowsDialog>(2, 20, true, 0);
  // The first 20 items fill page one, and the 5 that remain are all dropped on page two.
  h.drop = [](int i) { return i >= 20; };
  for (int i = 0; i < 25; ++i) h.dataList.emplace_back(i);
  h.initBlocks();
  run(1.0);
  ASSERT_EQ(blocks(h), 20);
  h.loadMoreBlocks();
  // No frames are run after `loadMoreBlocks`, so the page must have ended within the call itself.
  // Either no indicator was made or it is hidden again.
  EXPECT_FALSE(h.loadingIndicator && h.loadingIndicator->isVisible());
  EXPECT_FALSE(h.bLoading);
}

// --- Heights of the modal dialogs ---

class ModalHeightTest : public DialogTest {
 protected:
  ModalHeightTest() { scene = &makeUiScene(); }
  MyScene* scene = nullptr;
};

TEST_F(ModalHeightTest, AlertConfirmAndPromptGrowWithTheirMessageAndCustomPanel) {
  const std::string shortMsg = "Saved.";
  const std::string longMsg =
      "The carriage could not reach the village before nightfall, so its goods were left at the inn by "
      "the road and will be picked up tomorrow morning.";
  struct Case {
    const char* kind;
    const std::string* msg;
    float panelH;  // 0: no custom panel
    float offset;  // the dialog's own height beyond message, panel and button
  };
  const Case cases[] = {
      {"alert", &shortMsg, 0, 60},  {"alert", &longMsg, 0, 60},     {"alert", &shortMsg, 50, 60},
      {"confirm", &longMsg, 0, 60}, {"confirm", &shortMsg, 44, 60}, {"prompt", &shortMsg, 0, 130},
      {"prompt", &longMsg, 0, 130},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.msg->substr(0, 10) + " panel " + std::to_string(c.panelH));
    engine::GameObject* panel = nullptr;
    if (c.panelH > 0) {
      // A new panel for each case that has one, handed to the dialog through the scene call.
      panel = &engine::GameObject::create("Cust Panel", canvas);
      panel->addComponent<engine::RectTransform>().sizeDelta = {500.0f, c.panelH};
    }
    MyAlertDialog* dlg = nullptr;
    if (std::string(c.kind) == "alert") {
      scene->alert(*c.msg, {}, panel);
      dlg = scene->getAlertDlg();
    } else if (std::string(c.kind) == "confirm") {
      scene->confirm(*c.msg, {}, {}, std::nullopt, std::nullopt, panel);
      dlg = scene->getConfirmDlg();
    } else {
      scene->prompt(*c.msg, "", 20, std::nullopt, {}, {}, std::nullopt, std::nullopt, panel);
      dlg = scene->getPromptDlg();
    }
    ASSERT_NE(dlg, nullptr);
    // Asked of the dialog and not written as a number, since the height depends on how the font
    // wraps the text. The test checks how it enters the sum.
    const float d = dlg->getDescriptionHeight();
    EXPECT_GT(d, 0.0f);
    // Without a custom panel its place still takes 20. An alert with a 50 high panel comes to 60 +
    // d + 50 + 80 = 190 + d; without one it is 160 + d.
    const float c2 = c.panelH > 0 ? c.panelH : 20.0f;
    EXPECT_FLOAT_EQ(dialog_ui::uiSize(&dlg->gameObject()).y, c.offset + d + c2 + 80.0f);
    EXPECT_FLOAT_EQ(dialog_ui::uiSize(dlg->desc.get()).y, d);
    // Lets the show animation end before the dialog is hidden for the next case.
    run(0.3);
    dlg->hide(Mode::Immediately);
  }
  // A longer message is taller.
  scene->alert(shortMsg);
  const float shortH = scene->getAlertDlg()->getDescriptionHeight();
  run(0.3);
  scene->hideAlert(Mode::Immediately);
  scene->alert(longMsg);
  EXPECT_GT(scene->getAlertDlg()->getDescriptionHeight(), shortH);
}

TEST_F(ModalHeightTest, TheDescriptionPopupKeepsBetweenItsFloorAndTheScreen) {
  std::vector<std::string> many;
  for (int i = 0; i < 80; ++i) many.push_back("line " + std::to_string(i));
  struct Case {
    const char* name;
    std::vector<std::string> items;
    bool capped;
  };
  const Case cases[] = {{"one line", {"a"}, false}, {"eighty lines", many, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene->popDesc(c.items, MyPopDescListingMode::Number);
    MyPopDescDialog* dlg = scene->getPopDescDlg();
    ASSERT_NE(dlg, nullptr);
    // The text panel has a floor of 350. For one line the dialog is therefore 350 + 100 = 450
    // high, already above its own floor of 400.
    const float text = std::max(350.0f, dlg->getDescriptionHeight());
    EXPECT_FLOAT_EQ(dialog_ui::uiSize(dlg->displayPanel.get()).y, text);
    // The capped dialog stops 60 short of the screen height, while its text panel keeps the full
    // height of the text.
    const float expected = c.capped ? scene->screenSize.y - 60.0f : std::max(400.0f, text + 100.0f);
    EXPECT_FLOAT_EQ(dialog_ui::uiSize(&dlg->gameObject()).y, expected);
    if (c.capped) {
      // Guards the case itself: eighty lines must really need more room than the cap allows, or
      // the check above would prove nothing about it.
      EXPECT_GT(text + 100.0f, expected);
    }
    run(0.3);
    dlg->hide(Mode::Immediately);
  }
}

TEST(PopDescListText, ItemsTakeTheirModesPrefixOneALine) {
  const std::vector<std::string> ab{"a", "b"};
  const std::pair<MyPopDescListingMode, std::string> cases[] = {
      {MyPopDescListingMode::None, "a\nb"},
      {MyPopDescListingMode::Number, "1. a\n2. b"},
      {MyPopDescListingMode::Dash, "- a\n- b"},
      {MyPopDescListingMode::Dot, "\u25CF a\n\u25CF b"},
  };
  // Items are joined by line breaks with none after the last, and numbering starts at 1.
  for (const auto& [mode, text] : cases) EXPECT_EQ(MyPopDescDialog::buildListText(ab, mode), text);
  // No list at all gives an empty text, even in a mode that adds prefixes.
  EXPECT_EQ(MyPopDescDialog::buildListText(std::nullopt, MyPopDescListingMode::Number), "");
}

}  // namespace

namespace {

TEST_F(MyDialogTest, ASecondPopInfoMovesThePanelAndRestartsItsTime) {
  MyDialog& d = makePlainDialog("Info", [](MyDialog& x) {
    x.animMode = Mode::Immediately;
    engine::GameObject& panel = engine::GameObject::create("Pop Info Panel", &x.gameObject());
    panel.addComponent<engine::RectTransform>().sizeDelta = {200.0f, 100.0f};
    x.popInfoPanel = &panel;
  });
  // The reference object sits on the canvas and not in the dialog, so the panel is compared in
  // world positions.
  engine::GameObject& ref = engine::GameObject::create("Ref", canvas);
  ref.addComponent<engine::RectTransform>().sizeDelta = {40.0f, 40.0f};
  d.show();
  d.showPopInfo(&ref, "Fresh fish from the coast.", 0.0f, 0.0f, 1.0f, 1.0f, false);
  EXPECT_TRUE(d.popInfoPanel->activeSelf());
  const engine::Vec2 first = dialog_ui::uiWorldPosition(d.popInfoPanel.get());
  EXPECT_GE(first.x, 10.0f) << "kept off the left edge";
  run(0.6);
  // Called while the first panel is still open. It must move that panel by the new offset and
  // start its one second again.
  d.showPopInfo(&ref, "Salted.", 100.0f, 0.0f, 1.0f, 1.0f, false);
  // The same left limit of 10 applies to the moved panel, so the expected x is limited as well.
  EXPECT_FLOAT_EQ(dialog_ui::uiWorldPosition(d.popInfoPanel.get()).x, std::max(10.0f, first.x + 100.0f));
  run(0.6);
  // 1.2 s after the first call, past its one second, but only 0.6 s into the second. The next 0.5
  // s bring that to 1.1 s and the panel closes.
  EXPECT_TRUE(d.popInfoPanel->activeSelf());
  run(0.5);
  EXPECT_FALSE(d.popInfoPanel->activeSelf());
  // The back key takes an open panel first.
  d.showPopInfo(&ref, "Salted.", 0.0f, 0.0f, 5.0f, 1.0f, false);
  // True means the key was used up by closing the panel. With no panel left, the second press
  // returns false.
  EXPECT_TRUE(d.processEscapeFunc());
  EXPECT_FALSE(d.popInfoPanel->activeSelf());
  EXPECT_FALSE(d.processEscapeFunc());
}

}  // namespace
