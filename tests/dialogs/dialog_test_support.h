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
  // Texts that show and do not fit their rects: active, not squeezed to nothing, not empty.
  static std::vector<std::string> overflowing(engine::GameObject* root) {
    std::vector<std::string> bad;
    std::vector<engine::GameObject*> stack{root};
    while (!stack.empty()) {
      engine::GameObject* o = stack.back();
      stack.pop_back();
      if (!o->activeInHierarchy()) continue;
      for (engine::GameObject* c : o->children()) stack.push_back(c);
      auto* t = o->getComponent<engine::Text>();
      const engine::Vec3 s = o->lossyScale();
      if (!t || t->text().empty() || s.x <= 0.0f || s.y <= 0.0f) continue;
      const engine::TextLayout l = t->currentLayout();
      auto* r = o->getComponent<engine::RectTransform>();
      const engine::Vec2 size = r ? r->size() : engine::Vec2{};
      if (!l.fits || l.width > size.x + 0.5f || l.height > size.y + 0.5f)
        bad.push_back(o->name() + " \"" + t->text() + "\" " + std::to_string(l.width) + "x" +
                      std::to_string(l.height) + " in " + std::to_string(size.x) + "x" +
                      std::to_string(size.y));
    }
    return bad;
  }

 private:
  scenetest::TestScene* scene_ = nullptr;
};

}  // namespace dialogtest
