#pragma once
// Reads and writes the colour of whatever draws an object: a UI graphic, a sprite or a text mesh.
#include "engine/render/color.h"

namespace engine {
class GameObject;
}

struct FwColor {
  // White when nothing on the object has a colour.
  static engine::Color get(const engine::GameObject* obj);
  // False when nothing on the object has a colour.
  static bool set(engine::GameObject* obj, engine::Color c);
  // The opacity target: a canvas group, else a sprite's, text mesh's or UI graphic's alpha. The value
  // is clamped to 0..1. False (and 1 read) when the object has none.
  static bool setOpacity(engine::GameObject* obj, float alpha);
  static float getOpacity(const engine::GameObject* obj);
  // The colour with red, green and blue scaled, alpha kept.
  static engine::Color darken(engine::Color c, float factor) {
    return engine::Color(c.r * factor, c.g * factor, c.b * factor, c.a);
  }
};
