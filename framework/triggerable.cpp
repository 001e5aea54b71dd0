/*
 * Passes physics contacts on to trigger, at once or after a random delay, and can also call detect
 * on a timer. bDetectBySelf selects the timer and decides whether the trigger flag is kept here or
 * in MyObject. pauseTrigger clears that flag for a while and resetTrigger sets it again.
 */
#include "framework/triggerable.h"

#include "core/my_utils.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/time.h"
#include "framework/effects_auto.h"

void TriggerableObject::onFixedStep() {
  if (bDetectBySelf) {
    detectElaspedTime += engine::Time::fixedDeltaTime();
    if (detectElaspedTime > DETECT_INTERVAL && _bTriggerable) {
      // Subtracting the interval instead of zeroing keeps the leftover time, so the checks do not
      // drift.
      detectElaspedTime -= DETECT_INTERVAL;
      detect();
    }
  }
  MyObject::onFixedStep();
}

MyRect TriggerableObject::getResponsibleArea(engine::Vec2 posOffset, engine::Vec2 sizeOffset) {
  auto* col = gameObject().getComponent<engine::Collider>();
  if (!col) return MyObject::getResponsibleArea(posOffset, sizeOffset);
  const engine::Bounds2D b = col->bounds();
  const engine::Vec2 c = b.center(), s = b.size();
  // The rect starts at the corner: centre 5 and width 2 give x = 4. sizeOffset extends it from
  // that corner, not evenly around the centre.
  return {c.x - s.x / 2 + posOffset.x, c.y - s.y / 2 + posOffset.y, s.x + sizeOffset.x, s.y + sizeOffset.y};
}

void TriggerableObject::setTriggerFlag(bool value) {
  if (bDetectBySelf) {
    _bTriggerable = value;
  } else {
    MyObject::setTriggerFlag(value);
  }
}

bool TriggerableObject::isTriggerable() {
  // Must choose the same side as setTriggerFlag, or it would read a flag that nobody set.
  return bDetectBySelf ? _bTriggerable : MyObject::isTriggerable();
}

void TriggerableObject::react(const engine::Contact& other) {
  if (delayTriggerDuration > 0) {
    engine::startRoutine(*this, delayedTrigger(other, MyUtils::randomWithin(0.0f, delayTriggerDuration)));
  } else {
    trigger(other);
  }
}

// The contact is taken by value, because the caller's reference may be gone when the wait ends.
engine::Routine TriggerableObject::delayedTrigger(engine::Contact other, float seconds) {
  co_await engine::wait(seconds);
  trigger(other);
}

void TriggerableObject::onContactEnter(const engine::Contact& other) {
  bCanBeTriggered = true;
  react(other);
}

void TriggerableObject::onContactStay(const engine::Contact& other) {
  if (bOnlyByEnter) return;
  react(other);
}

void TriggerableObject::onContactExit(const engine::Contact&) {
  bCanBeTriggered = true;
}

bool TriggerableObject::trigger(const engine::Contact& other) {
  if (!isBeingDestroyed() && other.other && other.otherCollider) isTriggerable();
  return false;
}

void TriggerableObject::pauseTrigger() {
  // Checked before anything changes, so a refused pause leaves the flag and the opacity alone.
  if (!gameObject().activeInHierarchy()) {
    logWarning("the game object is not active!");
    return;
  }
  if (bAdjustPauseDisplay) setOpacityOf(gameObject(), 0.5f);
  setTriggerFlag(false);
  engine::startRoutine(*this, resetTrigger());
}

engine::Routine TriggerableObject::resetTrigger() {
  co_await engine::wait(resetTriggerDuration);
  if (bAdjustPauseDisplay) setOpacityOf(gameObject(), 1.0f);
  setTriggerFlag(true);
}
