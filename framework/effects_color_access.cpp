#include "framework/effects_color_access.h"

#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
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
