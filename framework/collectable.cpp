/*
 * Hands the triggering object to OnCollect while bCollectable is set, then destroys the collected
 * object.
 */
#include "framework/collectable.h"

#include "engine/object.h"

void CollectableObject::onTriggered(engine::GameObject* trigger) {
  if (!bCollectable) return;
  OnCollect(trigger);
  engine::World::destroy(gameObject());
}

void CollectableObject::afterJump() {
  MyObject::afterJump();
  if (bAutoSetTriggerFlag) setTriggerFlag(true);
}
