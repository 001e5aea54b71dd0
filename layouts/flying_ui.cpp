/*
 * Registers three templates for rising feedback: a text and a sprite placed in the world, and an
 * image for the canvas. Each entry is a function that adds components to the root it is given, so
 * the paths must match those used to build them.
 */
#include "layouts/flying_ui.h"

#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/template.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/flying_text.h"
#include "layouts/common_widgets.h"

void FlyingUILayouts::registerAll() {
  engine::Templates::add("FlyingUI/FlyingTextMesh", [](engine::GameObject& root) {
    auto& tm = root.addComponent<engine::TextMesh>();
    // Pixel font at a size that keeps its pixels crisp on the map.
    tm.setCharacterSize(0.01f);
    tm.setFontSize(100);
    auto& ft = root.addComponent<FlyingText>();
    engine::GameObject& bg = engine::GameObject::create("BG", &root);
    // Set slightly off the text's plane, so the dark bar and the letters do not share one depth.
    // It stays inactive until FlyingText, which holds it in bgObj, needs a background.
    bg.setLocalPosition({0, 0, 0.01f});
    bg.setLocalScale({1, 1.6f, 1});
    auto& bar = bg.addComponent<engine::SpriteRenderer>();
    bar.sprite = WidgetArt::sprite("white_block");
    bar.color = WidgetArt::kShade;
    bar.sortingOrder = 32765;
    bg.setActive(false);
    ft.bgObj = engine::Ref<engine::GameObject>(bg);
  });
  engine::Templates::add("FlyingUI/FlyingSprite", [](engine::GameObject& root) {
    root.addComponent<engine::SpriteRenderer>();
    root.addComponent<FlyingSprite>();
  });
  engine::Templates::add("FlyingUI/FlyingImage", [](engine::GameObject& root) {
    auto& rt = root.addComponent<engine::RectTransform>();
    rt.setSize({48, 48});
    auto& img = root.addComponent<engine::Image>();
    auto& fi = root.addComponent<FlyingImage>();
    fi.img = engine::Ref<engine::Image>(img);
  });
}
