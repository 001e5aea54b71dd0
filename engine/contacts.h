#pragma once
// Contacts between colliders, worked out once a frame in the loop's contacts slot: a pair that starts
// to overlap gets enter, one that goes on overlapping gets stay every frame after, and one that parts
// gets exit, however the objects moved (no physics: nothing is pushed). Calls go to every active
// component of both objects, exits before enters, so something that leaves one collider for another in
// the same frame hears the leaving first. A collider that is disabled, deactivated or destroyed ends
// its contacts with an exit to the other side; when its object leaves the tree this happens at once,
// while the other side can still look at it.
#include <cstddef>
#include <vector>

#include "engine/collider.h"

namespace engine {

class Contacts {
 public:
  // Installs the frame hooks (contacts, pointer on colliders) once; colliders call it when made.
  static void install();
  // One contact pass (the loop runs it; tests may call it directly).
  static void step();

  // Live colliders whose shape contains the world point, nearest first: lowest world z (nearer the
  // camera), then in creation order.
  static std::vector<Collider*> collidersAt(Vec2 world);
  static Collider* colliderAt(Vec2 world);

  // Pairs known from the last pass.
  static bool areTouching(const Collider& a, const Collider& b);
  static std::vector<Collider*> touching(const Collider& c);
  static size_t pairCount();

  // Forgets every pair without calls (a new app or harness).
  static void reset();
  // A collider being deleted: drop its pairs silently (their exits went out when it was removed).
  static void forget(const Collider& c);
};

}  // namespace engine
