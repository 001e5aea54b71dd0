/*
 * Finds the component that holds an object's colour and reads or writes it in place. The
 * whole-colour pair and the opacity pair search in different orders, but a getter follows the same
 * order as its setter, so a value just written is read back from the same component. A null object
 * is not an error: setters return false and getters return their default.
 */
#include "framework/effects_color_access.h"

#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

engine::Color FwColor::get(const engine::GameObject* obj) {
  if (!obj) return engine::Color::white();
  if (auto* g = obj->getComponent<engine::Graphic>()) return g->color;
  if (auto* s = obj->getComponent<engine::SpriteRenderer>()) return s->color;
  if (auto* t = obj->getComponent<engine::TextMesh>()) return t->color;
  return engine::Color::white();
}

bool FwColor::set(engine::GameObject* obj, engine::Color c) {
  if (!obj) return false;
  if (auto* g = obj->getComponent<engine::Graphic>()) {
    g->color = c;
    return true;
  }
  if (auto* s = obj->getComponent<engine::SpriteRenderer>()) {
    s->color = c;
    return true;
  }
  if (auto* t = obj->getComponent<engine::TextMesh>()) {
    t->color = c;
    return true;
  }
  return false;
}

bool FwColor::setOpacity(engine::GameObject* obj, float alpha) {
  if (!obj) return false;
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  // The canvas group comes first, so an object with both a group and a graphic is faded through
  // the group while its graphic's own alpha stays put. get() then still returns the unfaded
  // colour.
  if (auto* g = obj->getComponent<engine::CanvasGroup>()) {
    g->alpha = alpha;
  } else if (auto* s = obj->getComponent<engine::SpriteRenderer>()) {
    s->color.a = alpha;
  } else if (auto* t = obj->getComponent<engine::TextMesh>()) {
    t->color.a = alpha;
  } else if (auto* gr = obj->getComponent<engine::Graphic>()) {
    gr->color.a = alpha;
  } else if (auto* cr = obj->getComponent<engine::CanvasRenderer>()) {
    cr->alpha = alpha;
  } else {
    return false;
  }
  return true;
}

float FwColor::getOpacity(const engine::GameObject* obj) {
  if (!obj) return 1.0f;
  if (auto* g = obj->getComponent<engine::CanvasGroup>()) return g->alpha;
  if (auto* s = obj->getComponent<engine::SpriteRenderer>()) return s->color.a;
  if (auto* t = obj->getComponent<engine::TextMesh>()) return t->color.a;
  if (auto* gr = obj->getComponent<engine::Graphic>()) return gr->color.a;
  if (auto* cr = obj->getComponent<engine::CanvasRenderer>()) return cr->alpha;
  return 1.0f;
}
