#pragma once
// The scene object of one village grid object, before its controller (`VillageObject`) is put on
// it: the sprite, a click area a little inside its plot and, by kind, the empty plot's mask, the
// building's name plate, caution sign and info panel, or the frames a building or a tree plays.
#include <string>

#include "engine/object.h"
#include "engine/object_math.h"
#include "scenes/village/village_object.h"

struct VillageObjectLayouts {
  // At `pos`, `depth` deep (drawn that much further back), under `parent`.
  static engine::GameObject& build(VillageObject::Kind kind, const std::string& name, engine::Vec2 pos,
                                   engine::GameObject* parent, int depth, const std::string& spriteName);
};
