#pragma once
// A scene with a UI canvas, the real common templates of the masks and modal dialogs, and plain
// dialogs built on the canvas for the stack and block-list tests.
#include <algorithm>
#include <string>
#include <vector>

#include "core/localization_service.h"
#include "engine/resources.h"
#include "engine/template.h"
#include "engine/ui/canvas.h"
#include "framework/alert_dialog.h"
#include "framework/confirm_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_dialog.h"
#include "framework/pop_desc_dialog.h"
#include "framework/prompt_dialog.h"
#include "framework_test_support.h"
#include "layouts/common_dialogs.h"
#include "layouts/common_masks.h"

namespace fwtest {

class DialogTest : public FrameworkTest {
 protected:
  DialogTest() {
    // The real English texts.
    LocalizationService::shared().reset();
    const auto& roots = engine::Resources::roots();
    if (std::find(roots.begin(), roots.end(), WM_ASSETS_DIR) == roots.end())
      engine::Resources::addRoot(WM_ASSETS_DIR);
    CommonMaskLayouts::registerAll();
    CommonDialogLayouts::registerAll();
    MyDialog::clearVisibleDialogs(false);
  }
  ~DialogTest() override {
    MyDialog::clearVisibleDialogs(false);
    engine::Templates::reset();
  }

  // A scene named "The Scene Controller" whose canvas is in place before its set-up.
  RecordingScene& makeUiScene() {
    canvas = &engine::Canvas::create("UI Canvas");
    engine::GameObject& obj = engine::GameObject::create("The Scene Controller");
    obj.setActive(false);
    RecordingScene& s = obj.addComponent<RecordingScene>();
    s.journal = &journal;
    s.UICanvas = canvas;
    // The controller still looks for its masks under the bare "Common/" folder: placed here as its
    // set-up would place them.
    if (engine::GameObject* m = dialog_ui::instantiateCommon("BgMask", canvas, false)) {
      m->setAsFirstSibling();
      s.bgMask = m;
    }
    if (engine::GameObject* m = dialog_ui::instantiateCommon("AlertMask", canvas, false)) s.alertMask = m;
    obj.setActive(true);
    return s;
  }

  // A plain dialog under the canvas; fields may be set in `configure` before its creation runs.
  template <class Dlg = MyDialog, class Configure>
  Dlg& makePlainDialog(const std::string& name, Configure configure) {
    engine::GameObject& obj = engine::GameObject::create(name, canvas);
    obj.setActive(false);
    auto& r = obj.addComponent<engine::RectTransform>();
    r.sizeDelta = {400.0f, 300.0f};
    Dlg& dlg = obj.addComponent<Dlg>();
    dlg.bPlaySoundEffect = false;
    configure(dlg);
    obj.setActive(true);
    return dlg;
  }
  MyDialog& makePlainDialog(const std::string& name) {
    return makePlainDialog(name, [](MyDialog&) {});
  }

  std::vector<std::string> stackNames() const {
    std::vector<std::string> out;
    for (const auto& d : MyDialog::getVisibleDialogs())
      if (d) out.push_back(d->gameObject().name());
    return out;
  }
  // The canvas children's names from the bottom up.
  std::vector<std::string> canvasOrder() const {
    std::vector<std::string> out;
    for (engine::GameObject* c : canvas->children()) out.push_back(c->name());
    return out;
  }

  engine::GameObject* canvas = nullptr;
};

}  // namespace fwtest
