/*
 * Registers the overlays that lie over a scene: two clickable veils, the tutorial spotlight, a
 * busy panel and the paused label. The two veils share buildMask and add a mask component plus a
 * button that passes clicks to it. The spotlight is made of world sprites, while the others are UI
 * rects and graphics. The lambdas run when a template is built, not when it is registered.
 */
#include "layouts/common_masks.h"

#include "core/localization_utils.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/template.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "layouts/layout_builders.h"
#include "scenes/base/bg_mask.h"

using engine::GameObject;

namespace {

// The alpha sets how dark the veil is: 0.45 behind dialogs, 0.6 for alerts. The image is also the
// surface through which the callers' button receives its clicks.
void buildMask(GameObject& root, float alpha) {
  layout::stretch(root, 0, 0, 0, 0);
  // It swallows every press that reaches it.
  layout::image(root, engine::Color(0.05f, 0.04f, 0.08f, alpha));
}

}  // namespace

void CommonMaskLayouts::registerAll() {
  engine::Templates::add(dialog_ui::commonTemplatePath("BgMask"), [](GameObject& root) {
    buildMask(root, 0.45f);
    // A click on the mask goes to the current game scene (it may escape the top dialog).
    auto& mask = root.addComponent<BgMask>();
    auto& btn = root.addComponent<engine::Button>();
    // With tinting on, the whole veil would change shade while pressed.
    btn.colorTint = false;
    engine::Ref<BgMask> ref(&mask);
    btn.onClick.addListener([ref] {
      if (ref) ref->doClick();
    });
  });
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
  // The tutorial spotlight: a dark veil over the world with a round hole one unit across.
  engine::Templates::add(dialog_ui::commonTemplatePath("TargetedMask"), [](GameObject& root) {
    // The veil and the spot are siblings. As a child of the veil the spot would inherit its scale
    // of 400; this way, scaling the spot to 3 gives a hole three units across.
    GameObject& veil = GameObject::create("Mask", &root);
    auto& r = veil.addComponent<engine::SpriteRenderer>();
    r.sprite = engine::SpriteSheets::sprite("Images/main_atlas", "white_block");
    r.color = engine::Color(0.05f, 0.04f, 0.08f, 1.0f);
    veil.setLocalScale({400.0f, 400.0f, 1.0f});
    GameObject& spot = GameObject::create("Spot", &root);
    spot.addComponent<engine::SpriteMask>().sprite =
        engine::SpriteSheets::sprite("Images/main_atlas", "circle_pixeled");
  });
  // A small panel with a spinning icon and a word, over a veil that swallows every press.
  engine::Templates::add(dialog_ui::commonTemplatePath("AnimatingTextMaskBlock"), [](GameObject& root) {
    layout::rootRect(root, {160.0f, 72.0f});
    // Centred on a root of 160 by 72, it reaches 2000 units each way, far beyond the panel.
    GameObject& veil =
        layout::rect("Mask", &root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {4000.0f, 4000.0f});
    layout::image(veil, engine::Color(0.05f, 0.04f, 0.08f, 0.35f));
    // No listener is attached on purpose of the veil: the button takes the click and nothing
    // follows.
    auto& veilButton = veil.addComponent<engine::Button>();
    veilButton.colorTint = false;
    GameObject& bg = GameObject::create("BG", &root);
    layout::stretch(bg, 0, 0, 0, 0);
    // Presses on the panel fall through to the veil behind it.
    layout::panel(bg, engine::Color(0.16f, 0.14f, 0.22f, 0.95f)).raycastTarget = false;
    // The pivot is the icon's centre, so it turns on the spot. It covers 12 to 44 from the left
    // edge, and the label starts at 52.
    GameObject& icon = layout::rect("Icon", &root, {0.0f, 0.5f}, {0.5f, 0.5f}, {28.0f, 0.0f}, {32.0f, 32.0f});
    layout::text(icon, "\u2726", 28, layout::kTextLight, engine::TextAnchor::MiddleCenter);
    GameObject& label = GameObject::create("Text", &root);
    layout::stretch(label, 52, 8, 4, 4);
    layout::text(label, "", 32, layout::kTextLight, engine::TextAnchor::MiddleLeft);
  });
  engine::Templates::add(dialog_ui::commonTemplatePath("PausedLabel"), [](GameObject& root) {
    layout::rootRect(root, {320.0f, 80.0f});
    layout::panel(root, engine::Color(0.16f, 0.14f, 0.22f, 0.9f));
    GameObject& label = GameObject::create("Text", &root);
    layout::stretch(label, 8, 8, 4, 4);
    // Looked up while the label is being built, so it uses the language in force then, not the one
    // at registration.
    layout::text(label, MyUtilsLocalization::getString("S_PAUSED"), 48, layout::kTextLight,
                 engine::TextAnchor::MiddleCenter);
  });
}
