// The background mask's place on the canvas: up, it lies directly below the lowest open window, over
// every panel built before the windows, with the status bar lifted over it; down, all goes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_test_support.h"

namespace {

using fwtest::DialogTest;
using fwtest::RecordingScene;

class SceneMaskOrderTest : public DialogTest {
 protected:
  SceneMaskOrderTest() : scene(makeUiScene()) {
    // The scene's own panels lie just above the mask, as a layout builds them before the set-up.
    int at = 1;
    for (const char* name : {"Map Panel", "Status Bar", "Busy Mask"}) {
      engine::GameObject& p = engine::GameObject::create(name, canvas);
      p.setSiblingIndex(at++);
    }
    low = &makePlainDialog("Low Window");
    high = &makePlainDialog("High Window");
    // Windows opened later sit below the alert mask.
    scene.assignUISiblingIndex(&low->gameObject(), 0);
    scene.assignUISiblingIndex(&high->gameObject(), 0);
  }
  void open(MyDialog* d) {
    d->show();
    run(0.5);
  }
  void close(MyDialog* d) {
    d->hide();
    run(0.5);
  }

  RecordingScene& scene;
  MyDialog* low = nullptr;
  MyDialog* high = nullptr;
};

TEST_F(SceneMaskOrderTest, OpenWindowsLieOverOneMaskThatCoversThePanelsButTheStatusBar) {
  const std::vector<std::string> idle = canvasOrder();
  ASSERT_EQ(idle.front(), "BgMask");
  const struct {
    std::vector<MyDialog*> opened;
    std::vector<std::string> order;
  } cases[] = {
      {{high}, {"Map Panel", "Busy Mask", "Low Window", "BgMask", "Status Bar", "High Window", "AlertMask"}},
      {{low}, {"Map Panel", "Busy Mask", "BgMask", "Status Bar", "Low Window", "High Window", "AlertMask"}},
      // Two at once: one mask, below both.
      {{high, low},
       {"Map Panel", "Busy Mask", "BgMask", "Status Bar", "Low Window", "High Window", "AlertMask"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opened.size());
    for (MyDialog* d : c.opened) open(d);
    ASSERT_TRUE(scene.bgMask->activeSelf());
    EXPECT_EQ(canvasOrder(), c.order);
    for (MyDialog* d : c.opened) close(d);
    EXPECT_FALSE(scene.bgMask->activeSelf());
    EXPECT_EQ(canvasOrder(), idle) << "the status bar and the mask go back";
  }
}

TEST_F(SceneMaskOrderTest, AWaitWithoutAWindowDimsEverythingBelowTheAlertMask) {
  const std::vector<std::string> idle = canvasOrder();
  scene.showMask();
  EXPECT_EQ(canvasOrder(), (std::vector<std::string>{"Map Panel", "Busy Mask", "Low Window", "High Window",
                                                     "BgMask", "Status Bar", "AlertMask"}));
  // A window opened during the wait takes the mask down below itself.
  open(low);
  EXPECT_EQ(canvasOrder(), (std::vector<std::string>{"Map Panel", "Busy Mask", "BgMask", "Status Bar",
                                                     "Low Window", "High Window", "AlertMask"}));
  close(low);
  scene.hideMask();
  EXPECT_EQ(canvasOrder(), idle);
}

}  // namespace
