/*
 * Creates the rects, panels, texts and buttons that the windows are put together from. The
 * functions build on each other: button() makes a rect, paints it with panel(), then stretches a
 * text over it. Each adds components to the object it is given or creates, so image(), panel() or
 * text() called twice on one object adds its components twice.
 */
#include "layouts/layout_builders.h"

#include "engine/text/font.h"

namespace layout {

using engine::GameObject;
using engine::Vec2;

GameObject& rect(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
  GameObject& obj = GameObject::create(name, parent);
  auto& r = obj.addComponent<engine::RectTransform>();
  // Both anchors on one point, so sizeDelta is the real size and does not follow the parent.
  r.anchorMin = r.anchorMax = anchor;
  r.pivot = pivot;
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  return obj;
}

engine::RectTransform& rootRect(GameObject& root, Vec2 size) {
  auto* r = root.getComponent<engine::RectTransform>();
  if (!r) r = &root.addComponent<engine::RectTransform>();
  r->anchorMin = r->anchorMax = r->pivot = {0.5f, 0.5f};
  r->anchoredPosition = {};
  r->sizeDelta = size;
  return *r;
}

void stretch(GameObject& obj, float left, float right, float bottom, float top) {
  auto* r = obj.getComponent<engine::RectTransform>();
  if (!r) r = &obj.addComponent<engine::RectTransform>();
  r->anchorMin = {0.0f, 0.0f};
  r->anchorMax = {1.0f, 1.0f};
  r->pivot = {0.5f, 0.5f};
  r->setInsets(left, right, bottom, top);
}

engine::Image& image(GameObject& obj, const engine::Color& color) {
  auto& img = obj.addComponent<engine::Image>();
  img.color = color;
  return img;
}

engine::Image& panel(GameObject& obj, const engine::Color& fill, float outline) {
  auto& img = image(obj, fill);
  // A hard dark drop shadow: the pixel look of every common panel.
  auto& sh = obj.addComponent<engine::Shadow>();
  sh.effectColor = kOutline;
  sh.effectDistance = {outline, -outline};
  return img;
}

engine::Text& text(GameObject& obj, const std::string& value, int fontSize, const engine::Color& color,
                   engine::TextAnchor alignment) {
  auto& t = obj.addComponent<engine::Text>();
  t.setFont(engine::Fonts::defaultFont());
  t.setFontSize(fontSize);
  t.setText(value);
  t.color = color;
  t.alignment = alignment;
  t.raycastTarget = false;
  return t;
}

GameObject& button(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   const engine::Color& color, std::function<void()> onClick) {
  // The pivot is the middle of the bottom edge: at y = 10 a button 50 high covers 10 to 60 above
  // its anchor.
  GameObject& obj = rect(name, parent, anchor, {0.5f, 0.0f}, pos, size);
  panel(obj, color, 3.0f);
  auto& b = obj.addComponent<engine::Button>();
  // An empty function is not added, since calling one throws.
  if (onClick) b.onClick.addListener(std::move(onClick));
  GameObject& label = GameObject::create("Text", &obj);
  stretch(label, 8.0f, 8.0f, 4.0f, 4.0f);
  text(label, "", 32, kTextDark, engine::TextAnchor::MiddleCenter).fitOneLine = true;
  return obj;
}

}  // namespace layout
