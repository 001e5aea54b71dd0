// Windows over one dim: with a window open on the map or on the title, the scene's background mask
// is up and draws over the side panels, the map's buttons and the title's menu, under the window,
// and under the status bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/user_pref.h"
#include "engine/testing/harness.h"
#include "framework/confirm_dialog.h"
#include "framework/my_button.h"
#include "framework/my_dialog.h"
#include "map_interact_support.h"
#include "scenes/hud/my_status_bar.h"
#include "scenes/title/main_scene.h"

namespace {

using mapinteract::MapInteractTest;

// Sibling indices from the canvas down to the object: a later path draws on top.
std::vector<int> drawPath(engine::GameObject* obj, engine::GameObject* canvas) {
  std::vector<int> path;
  for (engine::GameObject* o = obj; o && o != canvas; o = o->parent()) path.push_back(o->siblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}

// `a` draws over `b` on the canvas.
bool drawsOver(engine::GameObject* a, engine::GameObject* b, engine::GameObject* canvas) {
  const std::vector<int> pa = drawPath(a, canvas);
  const std::vector<int> pb = drawPath(b, canvas);
  return std::lexicographical_compare(pb.begin(), pb.end(), pa.begin(), pa.end());
}

class WindowDimTest : public MapInteractTest {
 protected:
  // Clicks the object where a player sees it.
  void clickOn(engine::GameObject* obj) {
    ASSERT_NE(obj, nullptr);
    std::optional<engine::Vec2> at = engine::testing::Harness::locate(*obj);
    ASSERT_TRUE(at.has_value()) << obj->name();
    h().clickAt(*at);
  }
  // The window on top is up over the dim, and every object of `under` lies under the dim.
  static void expectDimmed(MyScene& s, const std::vector<engine::GameObject*>& under,
                           const std::string& what) {
    engine::GameObject* canvas = s.UICanvas.get();
    engine::GameObject* mask = s.bgMask.get();
    MyDialog* dlg = MyDialog::getLastVisibleDialog();
    ASSERT_NE(dlg, nullptr) << what;
    ASSERT_TRUE(mask && mask->activeInHierarchy()) << what << ": no dim";
    EXPECT_TRUE(drawsOver(&dlg->gameObject(), mask, canvas)) << what << ": the window is under the dim";
    for (engine::GameObject* o : under) {
      ASSERT_NE(o, nullptr) << what;
      EXPECT_TRUE(drawsOver(mask, o, canvas)) << what << ": " << o->name() << " shows over the dim";
    }
  }
};

TEST_F(WindowDimTest, MapWindowsLieOverOneDimThatCoversTheSidePanelsAndButtonsButNotTheStatusBar) {
  MapScene& s = openDone(true);
  CarriageView* cv = addCarriage(s, 30);
  h().advance(0.5, 0.05);
  engine::GameObject* bar = s.statusBar ? &s.statusBar->gameObject() : nullptr;
  ASSERT_NE(bar, nullptr);
  const std::vector<engine::GameObject*> under = {s.carriagesPanel.get(), s.villagesPanel.get(),
                                                  s.btnZoomInOut ? &s.btnZoomInOut->gameObject() : nullptr};
  // A carriage's windows through its commands, the lists and the goods search through their buttons.
  struct Case {
    const char* name;
    void (MapScene::*cmd)();
    const char* button;
  };
  const Case cases[] = {{"route editor", &MapScene::doCmdSetupRoute, nullptr},
                        {"carriage sheet", &MapScene::doCmdViewCarriageInfo, nullptr},
                        {"carriage list", nullptr, "Btn Carriage List"},
                        {"village list", nullptr, "Btn Village List"},
                        {"goods search", nullptr, "Btn Search"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.hideAllDialogs();
    h().advance(0.6, 0.05);
    ASSERT_FALSE(s.bgMask->activeSelf()) << "the dim goes with the last window";
    if (c.cmd) {
      s.didSelectObject(cv);
      s.didSelectCarriage(cv);
      (s.*c.cmd)();
    } else {
      clickOn(s.container->findChild(c.button));
    }
    h().advance(0.6, 0.05);
    expectDimmed(s, under, c.name);
    EXPECT_TRUE(drawsOver(bar, s.bgMask.get(), s.UICanvas.get())) << "the status bar stays in sight";
    EXPECT_TRUE(drawsOver(&MyDialog::getLastVisibleDialog()->gameObject(), bar, s.UICanvas.get()))
        << "the window lies over the status bar";
  }
  // A toast and a confirm over an open window lie over the dim too.
  s.growl("S_POPMSG_COMING_SOON");
  s.confirm("S_POPMSG_COMING_SOON");
  h().advance(0.6, 0.05);
  ASSERT_FALSE(s.growlList.empty());
  EXPECT_TRUE(drawsOver(s.growlList.front().get(), s.bgMask.get(), s.UICanvas.get()));
  EXPECT_TRUE(drawsOver(&s.getConfirmDlg()->gameObject(), s.bgMask.get(), s.UICanvas.get()));
  s.hideConfirm();
  s.hideAllDialogs();
  h().advance(0.6, 0.05);
  EXPECT_FALSE(s.bgMask->activeSelf());
}

TEST_F(WindowDimTest, TitleWindowsLieOverOneDimThatCoversTheBackgroundAndTheMenu) {
  // Each window as the player opens it: the buttons to click, in order, by their paths on the canvas.
  struct Case {
    const char* name;
    std::vector<std::string> clicks;
    bool bAccount;
  };
  const Case cases[] = {
      {"settings", {"Container/Main Menu Panel/Btn Setting"}, false},
      {"language", {"Container/Main Menu Panel/Btn Language"}, false},
      {"credits", {"Container/Main Menu Panel/Btn Credit"}, false},
      {"login", {"Container/User Panel/Btn Login"}, false},
      {"register", {"Container/User Panel/Btn Login", "Login Dialog/Content/Btn Register"}, false},
      {"account", {"Container/User Panel"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.bAccount) {
      UserPref::setUserId("playerone@example.com");
      UserPref::setToken("token");
      UserPref::setVerifiedAccount(true);
    }
    start("MainScene");
    h().advance(0.5);
    MainScene* s = MainScene::Instance.get();
    ASSERT_NE(s, nullptr);
    engine::GameObject* canvas = s->UICanvas.get();
    const std::vector<engine::GameObject*> under = {s->mainMenuPanel.get(), s->userPanel.get(),
                                                    s->container.get(),
                                                    s->bgImg ? &s->bgImg->gameObject() : nullptr};
    ASSERT_FALSE(s->bgMask->activeSelf());
    for (const std::string& path : c.clicks) {
      clickOn(canvas->findChild(path));
      h().advance(0.6);
    }
    // Past the scene's next heartbeat too.
    h().advance(1.5);
    expectDimmed(*s, under, c.name);
  }
}

}  // namespace
