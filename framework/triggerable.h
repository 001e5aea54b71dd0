/*
 * Declares an abstract base for objects that respond to contacts. It overrides the three contact
 * callbacks and leaves the response itself to onTriggered, which a subclass must supply before it
 * can be instantiated. Subclasses can also replace detect and isShouldPauseTrigger, whose defaults
 * report the current _bTriggerable flag and false.
 */
#pragma once
// World objects that react when another collider touches them, optionally after a random delay,
// and can pause themselves for a while.
#include "engine/component.h"
#include "engine/routine.h"
#include "framework/my_object.h"

class TriggerableObject : public MyObject {
 public:
  static constexpr float DEFAULT_DETECT_DISTANCE = 1.5f;
  static constexpr float RESET_TRIGGER_DURATION = 7.0f;
  static constexpr float DETECT_INTERVAL = 0.05f;
  enum class TriggerType { Unknown = 0, Player = 1, Human = 2, Item = 3, All = 999 };

  TriggerType triggerType = TriggerType::Unknown;
  float resetFlagDelay = 0.4f;
  bool bCanBeTriggered = true;
  bool bOnlyByEnter = false;
  bool bDetectBySelf = false;
  bool bAdjustPauseDisplay = false;
  float detectDistance = DEFAULT_DETECT_DISTANCE;
  float resetTriggerDuration = RESET_TRIGGER_DURATION;
  float delayTriggerDuration = -1.0f;
  float detectElaspedTime = 0.0f;
  bool _bTriggerable = false;

  void onFixedStep() override;
  MyRect getResponsibleArea(engine::Vec2 posOffset, engine::Vec2 sizeOffset) override;
  void setTriggerFlag(bool value) override;
  bool isTriggerable() override;
  virtual bool detect() { return _bTriggerable; }
  void onContactEnter(const engine::Contact& other) override;
  void onContactStay(const engine::Contact& other) override;
  void onContactExit(const engine::Contact& other) override;
  virtual bool trigger(const engine::Contact& other);
  virtual bool isShouldPauseTrigger() { return false; }
  virtual void onTriggered(engine::GameObject* trigger) = 0;

  void pauseTrigger();
  void setTarget(TriggerType type) { triggerType = type; }

 private:
  void react(const engine::Contact& other);
  // Takes the contact by value, unlike the callbacks and react, so the routine owns its copy and
  // does not depend on the caller's reference lasting through the wait.
  engine::Routine delayedTrigger(engine::Contact other, float wait);
  engine::Routine resetTrigger();
};
