#pragma once
// The game's windows on a headless test scene with the shared parts and the status bar.
#include <string>
#include <vector>

#include "../scenes/scene_test_support.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/alert_dialog.h"
#include "framework/confirm_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_scene.h"
#include "layouts/scene_widgets.h"
#include "scenes/hud/my_status_bar.h"
#include "scenes/text_fit_support.h"

namespace dialogtest {

class DialogTest : public scenetest::SceneTest {
 protected:
  scenetest::TestScene& scene() {
    if (!scene_) {
      scene_ = &makeScene<scenetest::TestScene>(
          [](scenetest::TestScene& s) { s.statusBar = &layout::statusBar(s.UICanvas.get()); });
      harness().step(0.01);
      completeTutorial();
      scene_->bTutorialEnabled = false;
    }
    return *scene_;
  }
  // The scene starts the game, so it comes first.
  GameData& game() {
    scene();
    return *GameData::Instance;
  }
  // The shown alert's message, or "" when none shows.
  std::string alertText() {
    MyScene& s = scene();
    if (!s.isShowingAlert()) return "";
    MyAlertDialog* a = s.getAlertDlg();
    return a ? dialog_ui::getText(a->desc.get()) : "";
  }
  void closeAlert() {
    if (MyAlertDialog* a = scene().getAlertDlg()) a->doOkay();
    run(0.5);
  }
  void okay() {
    scene().doConfirmOkay();
    run(0.5);
  }
  void cancel() {
    if (MyConfirmDialog* c = scene().getConfirmDlg()) c->doCancel();
    run(0.5);
  }
  static std::vector<std::string> overflowing(engine::GameObject* root) {
    return textfit::overflowing({root});
  }

 private:
  scenetest::TestScene* scene_ = nullptr;
};

}  // namespace dialogtest
