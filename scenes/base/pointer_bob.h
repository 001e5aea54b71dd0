#pragma once
// Bobs a tutorial pointer's picture up and down while the pointer is shown, so that it draws the
// eye; UI pictures move by their anchored position, world ones by their local position.
#include "core/my_behaviour.h"
#include "engine/ref.h"
#include "engine/tween.h"

namespace engine {
class GameObject;
}

class PointerBob : public MyBehaviour {
 public:
  // The moving picture (a child, so that placing the pointer never fights the bobbing).
  engine::Ref<engine::GameObject> image;
  // Height of one bob, pixels for UI pictures and world units otherwise, and its half period.
  float distance = 12.0f;
  float duration = 0.35f;

  void onActivated() override;
  void onDeactivated() override;

 private:
  engine::TweenHandle tween_;
  float restY_ = 0.0f;
  bool bRestKnown_ = false;
};
