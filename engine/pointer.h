#pragma once
// Pointer presses on colliders: a press of the primary button over a collider reports onPointerDown
// to the components of the nearest one (engine/contacts.h's order); its release reports onPointerClick
// when the pointer is still over that same collider, then onPointerUp wherever it is.
#include <functional>

#include "engine/collider.h"
#include "engine/ref.h"

namespace engine {

class Pointer {
 public:
  using Mapping = std::function<Vec2(Vec2)>;
  // The camera installs these; until then screen pixels are taken as world units.
  static void setScreenToWorld(Mapping toWorld);
  static void setWorldToScreen(Mapping toScreen);
  static Vec2 screenToWorld(Vec2 screen);
  static Vec2 worldToScreen(Vec2 world);

  // One frame of pointer handling from the polled input (the loop's input slot runs it).
  static void update();
  // The collider pressed and not yet released, if any.
  static Ref<Collider> pressed();
  static void reset();
};

}  // namespace engine
