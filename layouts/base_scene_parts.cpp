#include "layouts/base_scene_parts.h"

#include "core/common_const.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "framework/alert_dialog.h"
#include "framework/effects_auto.h"
#include "framework/effects_motion.h"
#include "framework/my_button.h"
#include "layouts/layout_builders.h"
#include "scenes/base/base_scene.h"
#include "scenes/base/pointer_bob.h"

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float kPopMenuWidth = 260.0f;
constexpr float kPopRowHeight = 52.0f;
constexpr float kPopInfoWidth = 300.0f;
constexpr float kTutPanelWidth = 600.0f;
constexpr int kEffectSortingOrder = 30000;

std::shared_ptr<engine::Sprite> mainSprite(const std::string& name) {
  return engine::SpriteSheets::sprite("Images/" + CommonConst::SPRITE_SHEET_DEFAULT, name);
}

engine::RectTransform& rectOf(GameObject& obj) {
  auto* r = obj.getComponent<engine::RectTransform>();
  return r ? *r : obj.addComponent<engine::RectTransform>();
}

// A world picture of the main sheet.
engine::SpriteRenderer& worldSprite(GameObject& obj, const std::string& spriteName, engine::Color color,
                                    int sortingOrder) {
  auto& r = obj.addComponent<engine::SpriteRenderer>();
  r.sprite = mainSprite(spriteName);
  r.color = color;
  r.sortingOrder = static_cast<int16_t>(sortingOrder);
  return r;
}

engine::Image& uiSprite(GameObject& obj, const std::string& spriteName, engine::Color color) {
  auto& img = layout::image(obj, color);
  img.sprite = mainSprite(spriteName);
  img.raycastTarget = false;
  return img;
}

// The menu of commands beside a clicked world object: rows are copies of "Button Template" under
// "Buttons Panel"; the panel's top-left corner is its position.
void buildPopMenu(GameObject& root) {
  auto& r = layout::rootRect(root, {kPopMenuWidth, kPopRowHeight + 10.0f});
  r.pivot = {0.0f, 1.0f};
  layout::panel(root, layout::kPopPanelFill, 3.0f);
  root.addComponent<MyPopupPanel>();
  GameObject& rows = GameObject::create("Buttons Panel", &root);
  layout::stretch(rows, 0, 0, 0, 0);
  rectOf(rows).pivot = {0.0f, 1.0f};
  GameObject& tmpl = layout::rect("Button Template", &root, {0.0f, 1.0f}, {0.0f, 1.0f}, {10.0f, -5.0f},
                                  {kPopMenuWidth - 20.0f, kPopRowHeight});
  layout::panel(tmpl, layout::kButtonFill, 2.0f);
  auto& b = tmpl.addComponent<MyButton>();
  b.bPlayPressEffect = true;
  GameObject& label = GameObject::create("Text", &tmpl);
  layout::stretch(label, 8, 8, 2, 2);
  auto& t = layout::text(label, "", 28, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  t.resizeTextForBestFit = true;
  t.resizeTextMaxSize = 28;
  tmpl.setActive(false);
}

// A bubble of text beside a world object; the code sets its height from the text.
void buildPopInfo(GameObject& root) {
  auto& r = layout::rootRect(root, {kPopInfoWidth, 60.0f});
  r.pivot = {0.0f, 1.0f};
  layout::panel(root, layout::kPopPanelFill, 3.0f);
  auto& panel = root.addComponent<MyPopupPanel>();
  // A tap closes it.
  auto& btn = root.addComponent<engine::Button>();
  btn.colorTint = false;
  engine::Ref<MyPopupPanel> ref(&panel);
  btn.onClick.addListener([ref] {
    if (ref) ref->hide(true);
  });
  GameObject& display = GameObject::create("Display Panel", &root);
  layout::stretch(display, 10, 10, 10, 10);
  GameObject& text = layout::rect("Text", &display, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f},
                                  {kPopInfoWidth - 20.0f, 40.0f});
  auto& tr = rectOf(text);
  tr.anchorMax = {1.0f, 1.0f};
  tr.sizeDelta = {0.0f, 40.0f};
  auto& t = layout::text(text, "", 24, layout::kTextDark, engine::TextAnchor::UpperLeft);
  t.verticalOverflow = engine::VerticalWrapMode::Overflow;
}

// The tutorial's message at the bottom of the screen; its text scrolls when it is long.
void buildTutorialPanel(GameObject& root) {
  auto& r = layout::rootRect(root, {kTutPanelWidth, BaseScene::TUT_PANEL_MAX_HEIGHT});
  r.anchorMin = r.anchorMax = {0.5f, 0.0f};
  r.pivot = {0.5f, 0.0f};
  r.anchoredPosition = {0.0f, 24.0f};
  GameObject& scroll = layout::rect("Scrollable Panel", &root, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f},
                                    {kTutPanelWidth, BaseScene::TUT_PANEL_MIN_HEIGHT});
  layout::panel(scroll, layout::kTutPanelFill, 4.0f);
  auto& sr = scroll.addComponent<engine::ScrollRect>();
  sr.horizontal = false;
  GameObject& viewport = GameObject::create("Viewport", &scroll);
  layout::stretch(viewport, 16, 16, 10, 10);
  viewport.addComponent<engine::RectMask2D>();
  GameObject& display =
      layout::rect("Display Panel", &viewport, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 44.0f});
  auto& dr = rectOf(display);
  dr.anchorMin = {0.0f, 1.0f};
  dr.anchorMax = {1.0f, 1.0f};
  dr.sizeDelta = {0.0f, 44.0f};
  GameObject& text = GameObject::create("Text", &display);
  layout::stretch(text, 0, 0, 0, 0);
  auto& t = layout::text(text, "", 26, layout::kTextLight, engine::TextAnchor::UpperLeft);
  t.verticalOverflow = engine::VerticalWrapMode::Overflow;
  sr.content = &dr;
  sr.viewport = &rectOf(viewport);
}

// A pointer: the root is placed by the code, its child "Image" bobs.
void buildWorldPointer(GameObject& root, const std::string& spriteName, float scale) {
  GameObject& img = GameObject::create("Image", &root);
  worldSprite(img, spriteName, engine::Color::white(), kEffectSortingOrder);
  img.setLocalScale({scale, scale, 1.0f});
  auto& bob = root.addComponent<PointerBob>();
  bob.image = &img;
  bob.distance = 0.15f;
}

void buildUIPointer(GameObject& root, const std::string& spriteName, Vec2 size) {
  layout::rootRect(root, size);
  GameObject& img = layout::rect("Image", &root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  uiSprite(img, spriteName, engine::Color::white());
  auto& bob = root.addComponent<PointerBob>();
  bob.image = &img;
  bob.distance = 14.0f;
}

// One-shot marks that fade and remove themselves.
void fadeAway(GameObject& root, float delay, float duration) {
  auto& f = root.addComponent<AutoFadeOut>();
  f.delay = delay;
  f.duration = duration;
}

}  // namespace

void BaseScenePartLayouts::registerAll() {
  engine::Templates::add("GUI/PopMenu", buildPopMenu);
  engine::Templates::add("GUI/PopInfo", buildPopInfo);
  engine::Templates::add("GUI/TutorialPanel", buildTutorialPanel);
  engine::Templates::add("GUI/ArrowIndicator",
                         [](GameObject& root) { buildWorldPointer(root, "pointer_arrow", 0.7f); });
  engine::Templates::add("GUI/FingerIndicator",
                         [](GameObject& root) { buildWorldPointer(root, "pointer_finger", 0.7f); });
  engine::Templates::add("GUI/ArrowIndicatorUI", [](GameObject& root) {
    buildUIPointer(root, "pointer_arrow", {72.0f, 72.0f});
  });
  engine::Templates::add("GUI/FingerIndicatorUI", [](GameObject& root) {
    buildUIPointer(root, "pointer_finger", {72.0f, 84.0f});
  });
  engine::Templates::add("GUI/click_effect_template", [](GameObject& root) {
    worldSprite(root, "circle_pixeled", layout::kEffectLight, kEffectSortingOrder);
    root.setLocalScale({0.35f, 0.35f, 1.0f});
    fadeAway(root, 0.05f, 0.3f);
  });
  engine::Templates::add("GUI/click_effect_ui_template", [](GameObject& root) {
    layout::rootRect(root, {40.0f, 40.0f});
    uiSprite(root, "circle_pixeled", layout::kEffectLight);
    fadeAway(root, 0.05f, 0.3f);
  });
  engine::Templates::add("GUI/reveal_effect_template", [](GameObject& root) {
    worldSprite(root, "circle_pixeled", layout::kEffectGlow, kEffectSortingOrder);
    fadeAway(root, 0.1f, 0.6f);
  });
  engine::Templates::add("GUI/reveal_effect_ui_template", [](GameObject& root) {
    layout::rootRect(root, {100.0f, 100.0f});
    uiSprite(root, "circle_pixeled", layout::kEffectGlow);
    fadeAway(root, 0.1f, 0.6f);
  });
  engine::Templates::add("Anim/Shiny_Template", [](GameObject& root) {
    worldSprite(root, "sparkle", engine::Color::white(), kEffectSortingOrder);
    auto& spin = root.addComponent<MyRotater>();
    spin.speed = 3.0f;
    fadeAway(root, 0.5f, 0.5f);
  });
}

void BaseScenePartLayouts::attach(BaseScene& scene) {
  GameObject* canvas = scene.UICanvas.get();
  if (!canvas) return;
  if (!scene.popMenu) {
    if (GameObject* m = engine::Templates::instantiate("GUI/PopMenu", canvas, false)) {
      m->setName("Pop Menu");
      if (GameObject* tmpl = m->findChild("Button Template")) {
        if (auto* b = tmpl->getComponent<MyButton>()) b->targetObject = &scene.gameObject();
      }
      scene.popMenu = m->getComponent<MyPopupPanel>();
    }
  }
  if (!scene.popInfo) {
    if (GameObject* p = engine::Templates::instantiate("GUI/PopInfo", canvas, false)) {
      p->setName("Pop Info");
      scene.popInfo = p->getComponent<MyPopupPanel>();
    }
  }
  if (!scene.tutorialPanel) {
    if (GameObject* t = engine::Templates::instantiate("GUI/TutorialPanel", canvas, false)) {
      t->setName("Tutorial Panel");
      // A tap on the message runs the step's click action.
      GameObject* scroll = t->findChild("Scrollable Panel");
      auto& btn = (scroll ? *scroll : *t).addComponent<engine::Button>();
      btn.colorTint = false;
      engine::Ref<BaseScene> ref(&scene);
      btn.onClick.addListener([ref] {
        if (ref) ref->doClickTutPanel();
      });
      scene.tutorialPanel = t;
    }
  }
}
