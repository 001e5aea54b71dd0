/*
 * Sizes an info panel for its entries and then creates them one by one in a routine. prepare
 * decides whether the children of "Container" can stay; if not, fill computes the layout,
 * stretches "BG", moves the title and clones the template for each positive count. Since the panel
 * can vanish between two entries, fill checks it and finds the container again after each wait.
 * Parts are found by child name, and a missing one is skipped or ends the work early.
 */
#include "scenes/map/map_info_panel.h"

#include <cmath>
#include <string>

#include "core/const_colors.h"
#include "core/my_utils.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/template.h"
#include "framework/game_manager_scenes.h"
#include "world/item.h"

namespace MapInfoPanel {

namespace {

// Takes the drawn size from the sprite's bounds; with no object, no sprite or a side of zero it
// gives the fallback, so the layout still has a usable size.
engine::Vec2 boundsSize(engine::GameObject* obj, engine::Vec2 fallback) {
  if (!obj) return fallback;
  if (auto* r = obj->getComponent<engine::SpriteRenderer>(); r && r->sprite) {
    const engine::Vec3 s = r->bounds().size();
    if (s.x > 0.0f && s.y > 0.0f) return {s.x, s.y};
  }
  return fallback;
}

engine::GameObject* container(engine::GameObject& panel) {
  return panel.findChild("Container");
}

}  // namespace

engine::Vec2 entrySize(engine::GameObject* itemTemplate) {
  return boundsSize(itemTemplate, {0.32f, 0.32f});
}

float height(engine::GameObject& infoPanel) {
  engine::GameObject* bg = infoPanel.findChild("BG");
  return bg ? bg->localScale().y : 0.0f;
}

// The division rounds up: 7 entries of height 0.32 give (7 + 4) / 5 = 2 rows, topOffset 0.26 and
// bgScaleY 0.32 * 2 * 1.5 + 0.4 = 1.36. No entries give 0 rows and a height of 0.4.
Layout layoutFor(int entryCount, float itemH) {
  Layout l;
  l.rows = (entryCount + ITEMS_PER_ROW - 1) / ITEMS_PER_ROW;
  l.topOffset = static_cast<float>(l.rows - 1) * 0.16f + 0.1f;
  l.bgScaleY = itemH * static_cast<float>(l.rows) * 1.5f + 0.4f;
  return l;
}

// The limit of 0.8 separates an empty panel (0.4 high, title at 0.32) from one row of 0.32 entries
// (0.88 high, title at 0.35).
float titleY(float bgHeight) {
  // In the band over the first row; an empty panel has no band (its "no data" text is there), so
  // the title stands on its top edge.
  return bgHeight >= 0.8f ? bgHeight * 0.5f - 0.09f : bgHeight * 0.5f + 0.12f;
}

void setTitle(engine::GameObject& infoPanel, const std::string& text) {
  engine::GameObject* title = infoPanel.findChild("Title");
  if (!title) return;
  for (engine::GameObject* o : {title, title->findChild("Shadow")})
    if (auto* t = o ? o->getComponent<engine::TextMesh>() : nullptr) t->setText(text);
  const engine::Vec3 p = title->localPosition();
  title->setLocalPosition({p.x, titleY(height(infoPanel)), p.z});
}

// Fills a row from left to right, then goes down: for a panel 1.8 wide, 0.32 entries and topOffset
// 0.26, entry 6 is in column 1 of row 1, at x = -0.9 - 0.65 + 0.32 = -1.23 and y = 0.26 - 0.32 =
// -0.06.
engine::Vec2 entryPosition(int i, engine::Vec2 panelSize, engine::Vec2 itemSize, float topOffset) {
  return {-0.5f * panelSize.x - 0.65f + itemSize.x * static_cast<float>(i % ITEMS_PER_ROW),
          topOffset - itemSize.y * static_cast<float>(i / ITEMS_PER_ROW)};
}

bool prepare(engine::GameObject& infoPanel, bool bChanged) {
  engine::GameObject* box = container(infoPanel);
  if (!box) return false;
  if (bChanged) {
    for (engine::GameObject* c : box->children()) engine::World::destroy(*c);
    return false;
  }
  // One live child is enough, and the "No Data" text counts, so an unchanged empty panel is not
  // rebuilt either.
  for (engine::GameObject* c : box->children())
    if (!c->isBeingDestroyed()) return true;
  return false;
}

engine::Routine fill(engine::Ref<engine::GameObject> infoPanel, engine::Ref<engine::GameObject> itemTemplate,
                     Entries entries) {
  if (!infoPanel) co_return;
  engine::GameObject* bg = infoPanel->findChild("BG");
  const engine::Vec2 panelSize = boundsSize(bg, {1.8f, 0.6f});
  const engine::Vec2 size = entrySize(itemTemplate.get());
  const Layout l = layoutFor(static_cast<int>(entries.size()), size.y);
  if (bg) {
    const engine::Vec3 s = bg->localScale();
    bg->setLocalScale({s.x, l.bgScaleY, s.z});
    if (engine::GameObject* border = bg->findChild("Border")) {
      // The border is a child of the stretched background, so its extra height is divided by the
      // ratio to stay as thick as at the sides: 0.03 * s.x both ways.
      const float ratio = s.x != 0.0f ? l.bgScaleY / s.x : 1.0f;
      border->setLocalScale({1.03f, 0.03f / ratio + 1.0f, 1.0f});
    }
    if (engine::GameObject* title = infoPanel->findChild("Title")) {
      const engine::Vec3 p = title->localPosition();
      title->setLocalPosition({p.x, titleY(l.bgScaleY), p.z});
    }
  }
  int made = 0;
  for (const auto& [key, number] : entries) {
    // A skipped entry takes no cell and no wait, though it was counted for the rows above.
    if (number < 1) continue;
    co_await engine::wait(ITEM_INTERVAL);
    if (!infoPanel || !itemTemplate) co_return;
    engine::GameObject* box = container(*infoPanel);
    if (!box) co_return;
    engine::GameObject& entry = engine::cloneObject(*itemTemplate, box, true);
    // The template is kept hidden, and a copy keeps its state.
    entry.setActive(true);
    entry.setName(Item::getNameByKey(key));
    // The picture stands in the cell's "Image" when the entry has one.
    engine::GameObject* pic = entry.findChild("Image");
    if (auto* r = (pic ? pic : &entry)->getComponent<engine::SpriteRenderer>())
      r->sprite = Item::getSpriteByKey(key);
    if (engine::GameObject* num = entry.findChild("Number")) {
      if (auto* t = num->getComponent<engine::TextMesh>()) t->setText(std::to_string(number));
      if (engine::GameObject* shadow = num->findChild("Shadow"))
        if (auto* t = shadow->getComponent<engine::TextMesh>()) t->setText(std::to_string(number));
    }
    const engine::Vec2 p = entryPosition(made, panelSize, size, l.topOffset);
    entry.setLocalPosition({p.x, p.y, 0.0f});
    ++made;
  }
  // Also reached when there are entries but all their counts are below 1.
  if (made == 0 && infoPanel) {
    engine::GameObject* box = container(*infoPanel);
    if (!box) co_return;
    engine::GameObject& obj = engine::GameObject::create("No Data", box);
    auto& t = obj.addComponent<engine::TextMesh>();
    t.setFont(GameManagerScenes::getFont());
    t.setFontSize(150);
    t.setCharacterSize(0.01f);
    t.setAnchor(engine::TextAnchor::MiddleCenter);
    t.color = MyColor::textColor;
    t.sortingLayerName = "UI";
    t.setText(MyUtils::getString("S_NO_DATA"));
    // Over the panel's middle, wherever the container stands in it.
    const engine::Vec3 at = box->localPosition();
    obj.setLocalPosition({-at.x, 0.18f - at.y, 0.0f});
  }
}

}  // namespace MapInfoPanel
