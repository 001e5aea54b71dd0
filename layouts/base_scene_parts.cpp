/*
 * Builds, in code, the small pieces that the game scenes have in common and hands them out by
 * template name. registerAll stores a builder function under each name; a builder fills the root
 * object it is given with rects, pictures and components. attach then instantiates five of those
 * templates on a scene's UI canvas, stores them in the scene's fields and points their buttons
 * back at the scene, so registration has to come first. World pictures go through worldSprite with
 * a sorting order, while canvas pictures go through uiSprite or the layout helpers.
 */
#include "layouts/base_scene_parts.h"

#include "core/common_const.h"
#include "devtools/debug_console.h"
#include "engine/object.h"
#include "engine/render/particle_system.h"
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

// The menu's root is one row high plus 10, so 62; the template row is 240 wide at x 10 and y -5,
// which leaves 10 at each side and 5 above and below.
constexpr float kPopMenuWidth = 260.0f;
constexpr float kPopRowHeight = 52.0f;
constexpr float kPopInfoWidth = 300.0f;
constexpr float kTutPanelWidth = 600.0f;
// World effects and pointers draw over the map with this order; it may not go above 32767, since
// worldSprite narrows the order to 16 bits.
constexpr int kEffectSortingOrder = 30000;
// A fight's marks on the map: the glow under the villages (5) and carriages (10), the swords and
// the sparks over them and under the names and count-downs (40).
constexpr int kFightGlowOrder = 4;
constexpr int kFightSwordsOrder = 35;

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

// A smooth beat between the object's own scale and `low` of it.
void pulse(GameObject& obj, float low, float interval) {
  // The factors apply to the scale the object has of its own: the fight's glow, at 0.7 with low
  // 0.7, beats between 0.7 and 0.49.
  auto& beat = obj.addComponent<MyScaleChanger>();
  beat.bSmooth = true;
  beat.bRefOrgScale = true;
  beat.scale1 = 1.0f;
  beat.scale2 = low;
  beat.interval = interval;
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
  // With the pivot at the top left the menu grows right and down from the point where it is
  // placed, whatever its height.
  r.pivot = {0.0f, 1.0f};
  layout::panel(root, layout::kPopPanelFill, 3.0f);
  root.addComponent<MyPopupPanel>();
  GameObject& rows = GameObject::create("Buttons Panel", &root);
  layout::stretch(rows, 0, 0, 0, 0);
  rectOf(rows).pivot = {0.0f, 1.0f};
  // The template is a sibling of "Buttons Panel", not a child, so the panel holds nothing but real
  // rows.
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
  // The listener holds a checked reference, not the panel's bare address, and does nothing once
  // the panel is gone.
  engine::Ref<MyPopupPanel> ref(&panel);
  btn.onClick.addListener([ref] {
    if (ref) ref->hide(true);
  });
  GameObject& display = GameObject::create("Display Panel", &root);
  layout::stretch(display, 10, 10, 10, 10);
  GameObject& text = layout::rect("Text", &display, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f},
                                  {kPopInfoWidth - 20.0f, 40.0f});
  // The rect was made with a fixed width of 280, then its anchors are spread across the parent;
  // from there a width of 0 means as wide as the display panel, 300 - 20 = 280.
  auto& tr = rectOf(text);
  tr.anchorMax = {1.0f, 1.0f};
  tr.sizeDelta = {0.0f, 40.0f};
  auto& t = layout::text(text, "", 24, layout::kTextDark, engine::TextAnchor::UpperLeft);
  t.verticalOverflow = engine::VerticalWrapMode::Overflow;
}

// The tutorial's message at the bottom of the screen; its text scrolls when it is long.
void buildTutorialPanel(GameObject& root) {
  // The root reserves the greatest height the message can take; the visible box inside starts at
  // the least height and stands on the same bottom edge, so it grows upwards.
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
  // Spread over the viewport's width: 600 less the two insets of 16 gives 568.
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
  // The picture is a separate child because the bob shifts it; moving the root instead would fight
  // with the code that places the pointer.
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
  // The mark stays as it is for the delay, then fades over the duration; the click marks, with
  // 0.05 and 0.3, are gone after 0.35.
  auto& f = root.addComponent<AutoFadeOut>();
  f.delay = delay;
  f.duration = duration;
}

// Developer mode's buttons, bound by name to the scene's hooks when attached; the last one hides
// the panel and the console.
constexpr const char* kTestingHooks[] = {
    "testing1", "testing2", "testing3",    "testing4",    "testing5",    "testing6",          "testing7",
    "testing8", "testing9", "testingBtn1", "testingBtn2", "testingBtn3", "doHideTestingPanel"};
// Matched to kTestingHooks by position, 13 entries in both; the loop runs over the hooks, so a
// hook added without a label would read past the end of this array.
constexpr const char* kTestingLabels[] = {"T1", "T2", "T3", "T4", "T5", "T6", "T7",
                                          "T8", "T9", "B1", "B2", "B3", "X"};
constexpr int kTestingColumns = 4;
constexpr Vec2 kTestingButton{72.0f, 44.0f};

void buildTestingPanel(GameObject& root) {
  // Rounds up to whole rows: 13 buttons in 4 columns give (13 + 3) / 4 = 4 rows, the last holding
  // a single button.
  const int rows = (static_cast<int>(std::size(kTestingHooks)) + kTestingColumns - 1) / kTestingColumns;
  // A cell is the button plus a gap of 6, so the panel comes to 4 * 78 + 10 = 322 wide and 4 * 50
  // + 10 = 210 high.
  auto& r = layout::rootRect(
      root, {kTestingColumns * (kTestingButton.x + 6.0f) + 10.0f, rows * (kTestingButton.y + 6.0f) + 10.0f});
  r.anchorMin = r.anchorMax = r.pivot = {1.0f, 0.5f};
  r.anchoredPosition = {-8.0f, 0.0f};
  layout::panel(root, layout::kBarFill, 3.0f);
  for (size_t i = 0; i < std::size(kTestingHooks); ++i) {
    // Columns run left to right and rows downwards, as y grows up: button 5 has column 1 and row
    // 1, so it sits at (86, -58).
    const float x = 8.0f + static_cast<float>(i % kTestingColumns) * (kTestingButton.x + 6.0f);
    const float y = -8.0f - static_cast<float>(i / kTestingColumns) * (kTestingButton.y + 6.0f);
    // The object carries its hook's name because attach finds the button by it.
    GameObject& b = layout::rect(kTestingHooks[i], &root, {0.0f, 1.0f}, {0.0f, 1.0f}, {x, y}, kTestingButton);
    layout::panel(b, i + 1 == std::size(kTestingHooks) ? layout::kDangerFill : layout::kButtonFill, 2.0f);
    auto& mb = b.addComponent<MyButton>();
    // Only the method's name is set here; the object to call it on is the scene's, which attach
    // fills in.
    mb.targetMethodName = kTestingHooks[i];
    GameObject& label = GameObject::create("Text", &b);
    layout::stretch(label, 2, 2, 2, 2);
    layout::text(label, kTestingLabels[i], 22, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  }
}

// The newest log lines, at the bottom left over everything but the dialogs' masks.
void buildDebugConsole(GameObject& root) {
  // As wide as the screen, whatever its shape.
  auto& r = layout::rootRect(root, {-16.0f, DebugConsole::MAX_LINES * 20.0f + 16.0f});
  // Stretched between the left and right edges, so the -16 given as width means 16 less than the
  // canvas; starting at x 8, that leaves 8 free on both sides.
  r.anchorMin = r.pivot = {0.0f, 0.0f};
  r.anchorMax = {1.0f, 0.0f};
  r.anchoredPosition = {8.0f, 8.0f};
  auto& bg = layout::image(root, {0.0f, 0.0f, 0.0f, 0.55f});
  bg.raycastTarget = false;
  GameObject& label = GameObject::create("Text", &root);
  layout::stretch(label, 8, 8, 8, 8);
  auto& t = layout::text(label, "", 16, layout::kTextLight, engine::TextAnchor::LowerLeft);
  t.raycastTarget = false;
  t.verticalOverflow = engine::VerticalWrapMode::Truncate;
  root.addComponent<DebugConsole>().label = &t;
}

}  // namespace

// Names are the contract: attach asks for a template by exactly the string given here, so renaming
// one means renaming it wherever it is instantiated.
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
  engine::Templates::add("GUI/TestingPanel", buildTestingPanel);
  engine::Templates::add("GUI/DebugConsole", buildDebugConsole);
  // The click and reveal marks come in pairs: the world one is a sprite with a sorting order, the
  // UI one an image with a rect. Both of a pair fade with the same times, so a change to one
  // belongs in the other too.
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
  // A fight on the map: a red glow beats under the fighters, crossed swords clash over them and
  // sparks fly around for as long as it lasts, all under the map's labels, so that a battle's
  // count-down and the village's name stay readable. The marks sit a level down, so that they keep
  // their own drawing order when the scene lifts the effect over the map.
  engine::Templates::add("Particle Effects/pe_fight", [](GameObject& root) {
    GameObject& marks = GameObject::create("Marks", &root);
    GameObject& glow = GameObject::create("Glow", &marks);
    glow.setLocalScale({0.7f, 0.7f, 1.0f});
    worldSprite(glow, "circle_pixeled", engine::Color(1.0f, 0.25f, 0.15f, 0.5f), kFightGlowOrder);
    pulse(glow, 0.7f, 0.3f);
    GameObject& swords = GameObject::create("Swords", &marks);
    swords.setLocalScale({0.6f, 0.6f, 1.0f});
    worldSprite(swords, "fight_swords", engine::Color::white(), kFightSwordsOrder);
    pulse(swords, 0.8f, 0.2f);
    GameObject& sparks = GameObject::create("Sparks", &marks);
    auto& ps = sparks.addComponent<engine::ParticleSystem>();
    ps.sprite = mainSprite("sparkle");
    ps.sortingOrder = static_cast<int16_t>(kFightSwordsOrder + 1);
    // With 30 sparks a second living half a second, about 15 are in flight, plus a burst of 10, so
    // the cap of 80 is not reached.
    ps.main.duration = 0.5f;
    ps.main.startLifetime = 0.5f;
    ps.main.startSpeed = 1.4f;
    ps.main.startSize = 0.34f;
    ps.main.startColor = engine::Color(1.0f, 0.92f, 0.55f, 1.0f);
    ps.main.gravityModifier = 0.5f;
    ps.main.maxParticles = 80;
    ps.rateOverTime = 30.0f;
    ps.burstCount = 10;
    ps.shapeRadius = 0.25f;
    ps.endColor = engine::Color(1.0f, 0.4f, 0.15f, 0.0f);
    ps.endSizeFactor = 0.5f;
  });
  // A carriage defending a village: crossed swords that swing once the scene gives them their pivot.
  engine::Templates::add("Anim/fighting_anim_template", [](GameObject& root) {
    worldSprite(root, "fight_swords", engine::Color::white(), kEffectSortingOrder);
    auto& w = root.addComponent<MyWaver>();
    w.speed = 1.5f;
    w.maxAngle = 24.0f;
    // Off until the pivot is known; swinging before that would turn the swords about the wrong
    // point.
    w.setEnabled(false);
  });
  engine::Templates::add("Anim/Shiny_Template", [](GameObject& root) {
    worldSprite(root, "sparkle", engine::Color::white(), kEffectSortingOrder);
    auto& spin = root.addComponent<MyRotater>();
    spin.speed = 3.0f;
    fadeAway(root, 0.5f, 0.5f);
  });
}

// Each part is built only if its field is still empty, so a second call adds nothing twice and a
// scene can bring a part of its own. Without a canvas nothing happens, and a template that yields
// nothing leaves its field empty.
void BaseScenePartLayouts::attach(BaseScene& scene) {
  GameObject* canvas = scene.UICanvas.get();
  if (!canvas) return;
  if (!scene.popMenu) {
    if (GameObject* m = engine::Templates::instantiate("GUI/PopMenu", canvas, false)) {
      m->setName("Pop Menu");
      if (GameObject* tmpl = m->findChild("Button Template")) {
        // Rows are copied from this template, so the target is set on it before the first copy is
        // made.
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
      // The button goes on the visible box, which is what the player sees as the message; if that
      // child is missing, the root takes it.
      auto& btn = (scroll ? *scroll : *t).addComponent<engine::Button>();
      btn.colorTint = false;
      engine::Ref<BaseScene> ref(&scene);
      btn.onClick.addListener([ref] {
        if (ref) ref->doClickTutPanel();
      });
      scene.tutorialPanel = t;
    }
  }
  if (!scene.testingPanel) {
    if (GameObject* p = engine::Templates::instantiate("GUI/TestingPanel", canvas, false)) {
      p->setName("Testing Panel");
      for (const char* hook : kTestingHooks)
        if (GameObject* b = p->findChild(hook))
          if (auto* mb = b->getComponent<MyButton>()) mb->targetObject = &scene.gameObject();
      scene.testingPanel = p;
    }
  }
  if (!scene.debugConsole) {
    if (GameObject* c = engine::Templates::instantiate("GUI/DebugConsole", canvas, false)) {
      c->setName("Debug Console");
      scene.debugConsole = c;
    }
  }
}
