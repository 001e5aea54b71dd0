// What a dialog adds over its blocks: the info panels shown while a button is held, the halo behind
// a block, the dialog's own loading indicator and the developer's column of sample blocks.
#include <gtest/gtest.h>

#include <string>

#include "dialog_test_support.h"
#include "engine/ui/canvas.h"
#include "framework/indicator.h"
#include "framework/my_button.h"
#include "layouts/common_widgets.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// GoogleTest builds a new fixture for each test, so the layouts are registered and the scene
// rebuilt before a test body runs.
class DialogContentTest : public fwtest::DialogTest {
 protected:
  DialogContentTest() {
    CommonWidgetLayouts::registerAll();
    makeUiScene();
  }

  // A dialog with a 100 x 50 template block and a display panel; `configure` runs before creation.
  template <class Configure>
  MyDialog& makeContentDialog(Configure configure) {
    // The parts are built inside the callback because the dialog has to hold its template, scroll
    // area and display panel by the time it is created. `configure` is called last, so a test can
    // override the defaults set here.
    return makePlainDialog("Content", [&](MyDialog& x) {
      GameObject& root = x.gameObject();
      GameObject& block = GameObject::create("Block Template", &root);
      block.addComponent<engine::RectTransform>().sizeDelta = {100.0f, 50.0f};
      GameObject& scroll = GameObject::create("Scrollable Panel", &root);
      scroll.addComponent<engine::RectTransform>().sizeDelta = {400.0f, 300.0f};
      GameObject& panel = GameObject::create("Display Panel", &scroll);
      panel.addComponent<engine::RectTransform>();
      x.templateBlock = &block;
      x.scrollablePanel = &scroll;
      x.displayPanel = &panel;
      // With no show animation, a test can call `show()` and go on to the next step without
      // running frames first.
      x.animMode = MyDialog::AnimationMode::Immediately;
      configure(x);
    });
  }
  MyDialog& makeContentDialog() {
    return makeContentDialog([](MyDialog&) {});
  }
  // A block under the display panel with an "Info Panel" child, hidden by alpha or by activity.
  static GameObject* addBlockWithInfo(MyDialog& d, const std::string& name, bool canvasGroup) {
    // Blocks are hung under the display panel by hand, without going through `dataList`, so a test
    // decides how the info panel is hidden. An alpha-hidden panel stays active; the other kind is
    // inactive and has no CanvasGroup.
    GameObject& b = GameObject::create(name, d.displayPanel.get());
    b.addComponent<engine::RectTransform>().sizeDelta = {100.0f, 50.0f};
    GameObject& info = GameObject::create("Info Panel", &b);
    info.addComponent<engine::RectTransform>();
    if (canvasGroup) {
      info.addComponent<engine::CanvasGroup>().alpha = 0.0f;
    } else {
      info.setActive(false);
    }
    return &b;
  }
  // Reads both ways of hiding. With a CanvasGroup the panel must be active and exactly at alpha 1,
  // so a half-faded panel counts as hidden. The block must have an "Info Panel" child, since the
  // lookup result is used unchecked.
  static bool infoShown(GameObject* block) {
    GameObject* info = block->findChild("Info Panel");
    if (auto* cg = info->getComponent<engine::CanvasGroup>()) return cg->alpha == 1.0f && info->activeSelf();
    return info->activeSelf();
  }
};

TEST_F(DialogContentTest, HoldingTheViewInfoButtonShowsEveryBlocksInfoUntilReleased) {
  GameObject* btnObj = nullptr;
  MyDialog& d = makeContentDialog([&](MyDialog& x) {
    GameObject& b = GameObject::create("View Info", &x.gameObject());
    b.addComponent<engine::RectTransform>();
    b.addComponent<MyButton>();
    // Assigned during configuration because the press and release callbacks are bound while the
    // dialog is being created.
    x.btnViewInfo = &b;
    btnObj = &b;
  });
  // These blocks are added after the callbacks were bound, so the handler has to look up the
  // blocks at press time and not keep a list from creation.
  GameObject* byAlpha = addBlockWithInfo(d, "Block 1", true);
  GameObject* byActive = addBlockWithInfo(d, "Block 2", false);
  // A block without an info panel is passed over.
  GameObject::create("Block 3", d.displayPanel.get()).addComponent<engine::RectTransform>();

  MyButton* btn = btnObj->getComponent<MyButton>();
  ASSERT_TRUE(btn->onMouseDownCB) << "the press is bound when the dialog is created";
  ASSERT_TRUE(btn->onMouseUpCB);
  btn->onMouseDownCB(btn);
  EXPECT_TRUE(infoShown(byAlpha));
  EXPECT_TRUE(infoShown(byActive));
  btn->onMouseUpCB(btn);
  EXPECT_FALSE(infoShown(byAlpha));
  EXPECT_FALSE(infoShown(byActive));
}

TEST_F(DialogContentTest, TheHaloSitsCentredBehindTheBlockIsReusedAndGoes) {
  MyDialog& d = makeContentDialog();
  // The y axis points up and positions are measured from the block's top left. For size 120 on the
  // 100 x 50 block, x is (100 - 120) / 2 = -10 and y is -(50 - 120) / 2 = 35, so the halo sticks
  // out on each side.
  struct Case {
    const char* name;
    float size;
    Vec2 pos;
  };
  // ((100 - size) / 2, -(50 - size) / 2).
  const Case cases[] = {{"larger than the block", 120.0f, {-10.0f, 35.0f}},
                        {"smaller", 40.0f, {30.0f, -5.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* block = addBlockWithInfo(d, "Block", false);
    d.showHaloAtBlock(block, c.size, 0.0f);
    GameObject* halo = block->findChild("Halo");
    ASSERT_NE(halo, nullptr);
    // Children are drawn in order, so the first child lies behind its siblings.
    EXPECT_EQ(block->children().front(), halo) << "drawn behind the block's parts";
    EXPECT_EQ(dialog_ui::uiSize(halo), Vec2(c.size, c.size));
    EXPECT_EQ(dialog_ui::uiLocalPosition(halo), c.pos);
    // Shown again: the same halo, not a second one.
    halo->setActive(false);
    d.showHaloAtBlock(block, c.size, 0.0f);
    // The two children are the info panel and the one halo.
    EXPECT_EQ(block->childCount(), 2u);
    EXPECT_TRUE(halo->activeSelf());
    // The halo was shown with a fade of 0, so it has to be gone on return, with no frames run in
    // between.
    d.hideHaloAtBlock(block);
    EXPECT_EQ(block->findChild("Halo"), nullptr);
    engine::World::destroyNow(*block);
  }
  // A fading halo is gone once the fade ends (the fade runs on a shown dialog); null blocks are ignored.
  d.show();
  GameObject* block = addBlockWithInfo(d, "Block", false);
  // The half-second fade starts by itself, without a call to hide the halo, and the one-second run
  // below outlasts it.
  d.showHaloAtBlock(block, 60.0f, 0.5f);
  ASSERT_NE(block->findChild("Halo"), nullptr);
  run(1.0);
  EXPECT_EQ(block->findChild("Halo"), nullptr);
  d.showHaloAtBlock(nullptr, 60.0f, 0.5f);
  d.hideHaloAtBlock(nullptr);
}

TEST_F(DialogContentTest, TheLoadingIndicatorIsMadeOnceAtTheCentreAndHiddenWhenTheListIsDone) {
  struct Case {
    const char* name;
    Vec2 pivot;
    Vec2 pos;
  };
  // The dialog is 400 x 300: (w (0.5 - px), h (0.5 - py)).
  const Case cases[] = {{"centre pivot", {0.5f, 0.5f}, {0.0f, 0.0f}},
                        {"top left pivot", {0.0f, 1.0f}, {200.0f, -150.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MyDialog& d = makeContentDialog([&](MyDialog& x) {
      // The pivot moves the origin that child positions are measured from. With pivot (0, 1), the
      // centre of the 400 x 300 dialog is at 400 x 0.5 = 200 and 300 x -0.5 = -150.
      x.gameObject().getComponent<engine::RectTransform>()->pivot = c.pivot;
      x.bSkipResize = true;
    });
    d.show();
    // Counted before the first showing, so that `before + 1` after two showings proves the second
    // added no child.
    const size_t before = d.gameObject().childCount();
    d.showLoadingIndicator(2.0f, true);
    MyLoadingIndicator* ind = d.loadingIndicator.get();
    ASSERT_NE(ind, nullptr);
    EXPECT_TRUE(ind->isVisible());
    EXPECT_FLOAT_EQ(ind->duration, 2.0f);
    EXPECT_TRUE(ind->bLoop);
    EXPECT_EQ(ind->gameObject().parent(), &d.gameObject());
    EXPECT_FLOAT_EQ(ind->gameObject().localScale().x, 0.5f);
    EXPECT_EQ(dialog_ui::uiLocalPosition(&ind->gameObject()), c.pos);
    // Finishing the block list hides the indicator but keeps the object, which the next showing
    // uses again.
    d.didFinishCreateBlocks();
    EXPECT_FALSE(ind->isVisible());
    d.showLoadingIndicator(1.0f, false);
    EXPECT_EQ(d.loadingIndicator.get(), ind) << "one indicator for the dialog's life";
    EXPECT_EQ(d.gameObject().childCount(), before + 1);
    EXPECT_TRUE(ind->isVisible());
    d.willHide();
    EXPECT_FALSE(ind->isVisible());
    // `willHide` has already hidden the indicator, so this also covers hiding it twice.
    d.hideLoadingIndicator();
    engine::World::destroyNow(d.gameObject());
  }
  // Hiding before any showing does nothing.
  MyDialog& d = makeContentDialog();
  d.hideLoadingIndicator();
  EXPECT_FALSE(d.loadingIndicator);
}

TEST_F(DialogContentTest, TestingBlocksStackTenCopiesInAColumn) {
  MyDialog& d = makeContentDialog();
  d.testing_createBlocks();
  ASSERT_EQ(d.displayPanel->childCount(), 10u);
  // Rows are 55 apart, the template's 50 plus a gap of 5, so the tenth block lies at 9 x -55 =
  // -495.
  const std::pair<int, float> expected[] = {{0, 0.0f}, {1, -55.0f}, {9, -495.0f}};
  for (const auto& [i, y] : expected) {
    GameObject* b = d.displayPanel->children()[i];
    EXPECT_EQ(b->name(), "Block " + std::to_string(i + 1));
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(dialog_ui::uiLocalPosition(b), Vec2(0.0f, y));
  }
  // Ten blocks of 50 and nine gaps of 5 make 545; there is no gap after the last block.
  EXPECT_FLOAT_EQ(dialog_ui::uiSize(d.displayPanel.get()).y, 545.0f);
}

}  // namespace
