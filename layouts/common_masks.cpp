#include "layouts/common_masks.h"

#include "core/localization_utils.h"
#include "engine/template.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "layouts/layout_builders.h"

using engine::GameObject;

namespace {

void buildMask(GameObject& root, float alpha) {
  layout::stretch(root, 0, 0, 0, 0);
  // It swallows every press that reaches it.
  layout::image(root, engine::Color(0.05f, 0.04f, 0.08f, alpha));
}

}  // namespace

void CommonMaskLayouts::registerAll() {
  engine::Templates::add(dialog_ui::commonTemplatePath("BgMask"), [](GameObject& root) { buildMask(root, 0.45f); });
  engine::Templates::add(dialog_ui::commonTemplatePath("AlertMask"), [](GameObject& root) {
    buildMask(root, 0.6f);
    auto& mask = root.addComponent<MyAlertMask>();
    auto& btn = root.addComponent<engine::Button>();
    btn.colorTint = false;
    engine::Ref<MyAlertMask> ref(&mask);
    btn.onClick.addListener([ref] {
      if (ref) ref->doClick();
    });
  });
  engine::Templates::add(dialog_ui::commonTemplatePath("PausedLabel"), [](GameObject& root) {
    layout::rootRect(root, {320.0f, 80.0f});
    layout::panel(root, engine::Color(0.16f, 0.14f, 0.22f, 0.9f));
    GameObject& label = GameObject::create("Text", &root);
    layout::stretch(label, 8, 8, 4, 4);
    layout::text(label, MyUtilsLocalization::getString("S_PAUSED"), 48, layout::kTextLight,
                 engine::TextAnchor::MiddleCenter);
  });
}
