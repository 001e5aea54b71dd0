// The toast stack: where each toast goes on a 1080 x 1920 screen, how the rest close up when one
// goes, and what clearing them leaves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "framework/alert_dialog.h"
#include "framework/my_button.h"

namespace {

using fwtest::DialogTest;
using fwtest::TestDialog;

// A part of a window, placed from the window's top-right corner.
engine::GameObject* part(const char* name, engine::GameObject& parent, engine::Vec2 pos, engine::Vec2 size) {
  engine::GameObject& o = engine::GameObject::create(name, &parent);
  auto& r = o.addComponent<engine::RectTransform>();
  r.anchorMin = r.anchorMax = r.pivot = {1.0f, 1.0f};
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  return &o;
}

class SceneToastsTest : public DialogTest {
 protected:
  SceneToastsTest() : scene(makeUiScene()) {
    scene.screenSize = {1080.0f, 1920.0f};
    // Toasts of the heights the test asks for, pinned by their top-right corner.
    engine::Templates::add(dialog_ui::commonTemplatePath("GrowlMessage"), [this](engine::GameObject& root) {
      auto& r = root.addComponent<engine::RectTransform>();
      r.pivot = {1.0f, 1.0f};
      r.sizeDelta = {300.0f, nextHeight};
      engine::GameObject& text = engine::GameObject::create("Text", &root);
      text.addComponent<engine::RectTransform>();
      text.addComponent<engine::Text>();
    });
  }
  // A toast through the base scene's own growl (the recording scene writes its calls down only).
  engine::GameObject* toast(float height, MyScene::MyCallback cb = {}) {
    nextHeight = height;
    scene.MyScene::growl("Sold.", false, -1.0f, std::move(cb), 0.0f, false);
    return scene.growlList.back().get();
  }
  std::vector<float> ys() const {
    std::vector<float> out;
    for (const auto& t : scene.growlList) out.push_back(dialog_ui::uiWorldPosition(t.get()).y);
    return out;
  }

  // The screen is the canvas here, so that a window can stand in the toasts' corner.
  engine::UiRect screenRect() {
    const engine::UiRect screen = canvas->getComponent<engine::RectTransform>()->worldRect();
    scene.screenSize = {screen.width, screen.height};
    return screen;
  }
  // A window filling the screen but for its margins, so its top right is in the toasts' column.
  TestDialog& cornerWindow(const engine::UiRect& screen) {
    TestDialog& d = makeDialog(scene, "List");
    d.gameObject().setParent(canvas);
    auto& rt = d.gameObject().addComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {1.0f, 1.0f};
    rt.anchoredPosition = {-10.0f, -70.0f};
    rt.sizeDelta = {screen.width - 20.0f, screen.height - 140.0f};
    return d;
  }

  fwtest::RecordingScene& scene;
  float nextHeight = 40.0f;
};

TEST_F(SceneToastsTest, ToastsStackDownFromBelowTheToolbarAndCloseUpWhenOneGoes) {
  struct Case {
    std::vector<float> heights;
    std::vector<float> ys;
    float shift;
    int removeIndex;  // -1: none
    std::vector<float> ysAfter;
  };
  const Case cases[] = {
      {{40, 60, 40}, {1855, 1810, 1745}, 155, 0, {1855, 1790}},
      {{40, 60, 40}, {1855, 1810, 1745}, 155, 2, {1855, 1810}},
      {{100}, {1855}, 105, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heights.size());
    int called = 0;
    std::vector<engine::GameObject*> made;
    for (float h : c.heights) made.push_back(toast(h, [&called] { ++called; }));
    EXPECT_EQ(ys(), c.ys);
    EXPECT_FLOAT_EQ(scene.growlShiftY, c.shift);
    for (engine::GameObject* t : made) EXPECT_FLOAT_EQ(dialog_ui::uiWorldPosition(t).x, 1075.0f);
    scene.didRemoveGrowl(made[static_cast<size_t>(c.removeIndex)], [&called] { ++called; });
    EXPECT_EQ(ys(), c.ysAfter);
    EXPECT_EQ(called, 1);
    scene.hideGrowls();
    run(0.05);
    EXPECT_TRUE(scene.growlList.empty());
    EXPECT_FLOAT_EQ(scene.growlShiftY, 0.0f);
    EXPECT_EQ(called, 1) << "cleared toasts tell nobody";
    EXPECT_EQ(ys(), std::vector<float>{});
  }
  // After clearing, the next toast starts at the top again.
  toast(40);
  EXPECT_EQ(ys(), std::vector<float>{1855});
}

TEST_F(SceneToastsTest, AnOpenWindowsTitleAndTopButtonsStayInViewAboveTheToasts) {
  // A window in the toasts' corner: its title, a button at its top right, and a list of row buttons
  // under them.
  const engine::UiRect screen = screenRect();
  TestDialog& d = cornerWindow(screen);
  part("Title", d.gameObject(), {-200.0f, -20.0f}, {600.0f, 60.0f});
  engine::GameObject* sort = part("Btn Sort", d.gameObject(), {-20.0f, -90.0f}, {120.0f, 60.0f});
  sort->addComponent<MyButton>();
  engine::GameObject* list = part("List", d.gameObject(), {-20.0f, -170.0f}, {screen.width - 60.0f, 600.0f});
  list->addComponent<engine::ScrollRect>();
  part("Row", *list, {0.0f, -10.0f}, {screen.width - 60.0f, 80.0f})->addComponent<MyButton>();
  const float below = sort->getComponent<engine::RectTransform>()->worldRect().y - 5.0f;
  const struct {
    bool bOpen;
    std::vector<float> ys;
  } cases[] = {{true, {below, below - 45.0f}}, {false, {screen.height - 65.0f, screen.height - 110.0f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bOpen);
    d.gameObject().setActive(c.bOpen);
    toast(40);
    toast(40);
    EXPECT_EQ(ys(), c.ys);
    scene.hideGrowls();
  }
}

TEST_F(SceneToastsTest, ToastsGoBelowAnOpenPopupsRowsAndButtonsWhereTheColumnHasRoom) {
  auto rectOf = [](engine::GameObject* o) { return o->getComponent<engine::RectTransform>()->worldRect(); };
  const engine::UiRect screen = screenRect();
  TestDialog& d = cornerWindow(screen);
  // The pop-up: its title and close button, a list of three rows (a fourth scrolled out of view).
  const float w = screen.width - 60.0f;
  engine::GameObject* pop = part("Pop Panel", d.gameObject(), {-10.0f, -20.0f}, {w + 20.0f, 900.0f});
  pop->addComponent<MyPopupPanel>();
  part("Title", *pop, {-100.0f, -10.0f}, {400.0f, 50.0f});
  engine::GameObject* close = part("Btn Close", *pop, {-10.0f, -10.0f}, {50.0f, 50.0f});
  close->addComponent<MyButton>();
  engine::GameObject* list = part("List", *pop, {-10.0f, -70.0f}, {w, 400.0f});
  auto& sr = list->addComponent<engine::ScrollRect>();
  engine::GameObject* display = part("Display Panel", *list, {}, {w, 440.0f});
  sr.content = display->getComponent<engine::RectTransform>();
  std::vector<engine::GameObject*> rows;
  for (int i = 0; i < 4; ++i)
    rows.push_back(part("Row", *display, {0.0f, -110.0f * static_cast<float>(i)}, {w, 100.0f}));
  rows[3]->getComponent<engine::RectTransform>()->anchoredPosition.y = -420.0f;  // below the list's end
  // A figure the second toast would cover, and a button under the list that the third would.
  engine::GameObject* count = part("Count", *pop, {-10.0f, -446.0f}, {200.0f, 20.0f});
  count->addComponent<engine::Text>().setText("3");
  engine::GameObject* go = part("Btn Go", *pop, {-10.0f, -520.0f}, {300.0f, 60.0f});
  go->addComponent<MyButton>();
  // The window's own button under the pop-up, where the third toast would go next.
  engine::GameObject* back = part("Btn Back", d.gameObject(), {-10.0f, -620.0f}, {300.0f, 50.0f});
  back->addComponent<MyButton>();
  d.gameObject().setActive(true);
  const float rowsEnd = rectOf(rows[2]).y - 5.0f;
  ASSERT_LT(rectOf(go).yMax(), rowsEnd - 85.0f) << "two toasts fit between the rows and the button";
  ASSERT_GT(rectOf(go).yMax(), rowsEnd - 130.0f) << "the third does not";
  ASSERT_GT(rectOf(back).yMax(), rectOf(go).y - 45.0f) << "the third toast does not fit between them";
  const float header = rectOf(close).y - 5.0f;
  const struct {
    const char* name;
    std::function<void()> arrange;
    std::vector<float> ys;
  } cases[] = {
      {"below the rows, the figure and the buttons",
       [] {},
       {rowsEnd, rectOf(count).y - 5.0f, rectOf(back).y - 5.0f}},
      // Rows down to the screen's bottom leave no room: the toasts stack under the header.
      {"no room below the rows",
       [&] {
         list->getComponent<engine::RectTransform>()->sizeDelta.y = screen.height;
         rows[2]->getComponent<engine::RectTransform>()->sizeDelta.y = screen.height;
       },
       {header, header - 45.0f, header - 90.0f}},
      {"the pop-up closed",
       [&] { pop->setActive(false); },
       {screen.height - 65.0f, screen.height - 110.0f, screen.height - 155.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    // Over the open window two toasts show; the third waits for a place and takes the second's
    // when the first goes, the second moving up to the first's.
    engine::GameObject* first = toast(40);
    toast(40);
    toast(40);
    EXPECT_EQ(ys(), (std::vector<float>{c.ys[0], c.ys[1]}));
    EXPECT_EQ(scene.growlQueue.size(), 1u);
    scene.didRemoveGrowl(first, {});
    EXPECT_TRUE(scene.growlQueue.empty());
    EXPECT_EQ(ys(), (std::vector<float>{c.ys[0], c.ys[1]}));
    // Never over each other.
    const std::vector<float> at = ys();
    for (size_t i = 1; i < at.size(); ++i) EXPECT_LE(at[i], at[i - 1] - 45.0f);
    scene.hideGrowls();
    run(0.05);
  }
  // Opened over standing toasts, the pop-up has them move clear of it on the next frame.
  list->getComponent<engine::RectTransform>()->sizeDelta.y = 400.0f;
  rows[2]->getComponent<engine::RectTransform>()->sizeDelta.y = 100.0f;
  for (int i = 0; i < 2; ++i) toast(40);
  pop->setActive(true);
  run(0.02);
  EXPECT_EQ(ys(), (std::vector<float>{rowsEnd, rectOf(count).y - 5.0f}));
  scene.hideGrowls();
  run(0.05);
  // A taller second toast, with no room beside the figure or the pop-up's button, goes below the
  // window's own button under them.
  toast(40);
  toast(85);
  EXPECT_EQ(ys(), (std::vector<float>{rowsEnd, rectOf(back).y - 5.0f}));
}

TEST_F(SceneToastsTest, ToastsLieDirectlyAboveTheAlertMaskAndShowTheirLookedUpText) {
  scene.confirm("Sell?");
  run(0.3);
  engine::GameObject* t = toast(40);
  EXPECT_EQ(t->siblingIndex(), scene.alertMask->siblingIndex() + 1);
  const std::pair<std::string, std::string> cases[] = {
      {"S_POPMSG_MONEY_IS_NOT_ENOUGH", "Not enough money."},
      {"Sold three crates.", "Sold three crates."},
  };
  for (const auto& [key, text] : cases) EXPECT_EQ(MyScene::getGrowlText(key), text);
  scene.MyScene::growl("S_POPMSG_MONEY_IS_NOT_ENOUGH", false, -1.0f, {}, 0.0f, false);
  EXPECT_EQ(dialog_ui::getText(scene.growlList.back()->findChild("Text")), "Not enough money.");
}

}  // namespace

namespace {

TEST_F(SceneToastsTest, BlockersHideThemselvesAfterASecondUnlessAskedToStay) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, bool>> shows;  // at, bAutoHide
    double checkAt;
    bool up;
  };
  const Case cases[] = {
      {"auto, before its second", {{0.0, true}}, 0.9, true},
      {"auto, after its second", {{0.0, true}}, 1.1, false},
      {"stays", {{0.0, false}}, 3.0, true},
      // The first one's timer must not take down the one asked to stay.
      {"auto, then one that stays", {{0.0, true}, {0.5, false}}, 3.0, true},
      {"auto twice: the second restarts the second", {{0.0, true}, {0.8, true}}, 1.5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double t = 0.0;
    for (const auto& [at, autoHide] : c.shows) {
      run(at - t);
      t = at;
      scene.showSavingMaskBlock(autoHide);
    }
    run(c.checkAt - t);
    ASSERT_TRUE(scene.animatingTextMaskBlock);
    EXPECT_EQ(scene.animatingTextMaskBlock->activeSelf(), c.up);
    EXPECT_EQ(dialog_ui::getText(scene.animatingTextMaskBlock->findChild("Text")), "Saving");
    scene.hideAnimatingTextMaskBlock();
    run(2.0);
  }
  // A long word widens the block past its 180 until the last frame, three dots on, fits.
  scene.showDownloadingMaskBlock(false);
  EXPECT_GT(dialog_ui::uiSize(scene.animatingTextMaskBlock.get()).x, 180.0f);
  EXPECT_EQ(dialog_ui::getText(scene.animatingTextMaskBlock->findChild("Text")), "Downloading");
  engine::GameObject* label = scene.animatingTextMaskBlock->findChild("Text");
  auto* t = label->getComponent<engine::Text>();
  t->setText("Downloading...");
  EXPECT_LE(t->preferredWidth(), label->getComponent<engine::RectTransform>()->size().x);
}

TEST_F(SceneToastsTest, TheDebugConsoleShowsTheNewestLineFirst) {
  scene.debug("one");
  scene.debug("two");
  scene.debug("three");
  engine::GameObject* msg = engine::World::find("Debug Msg", true);
  ASSERT_NE(msg, nullptr);
  EXPECT_EQ(dialog_ui::getText(msg), "three\ntwo\none");
  EXPECT_NE(engine::World::find("Debug Panel", true), nullptr);
}

}  // namespace
