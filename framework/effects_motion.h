/*
 * Gives objects simple motions through separate components that share no state with one another.
 * Their public fields mix settings, read while running, with running state such as elapsed time
 * and direction flags. Setting bStopped halts a component, but for the two routine-driven ones it
 * ends the routine, so clearing the flag later does not start it again.
 */
#pragma once
// Small components that turn, shrink, pulse, shake, jitter or swing the object they sit on.
#include <functional>

#include "core/my_behaviour.h"
#include "engine/object_math.h"
#include "engine/ref.h"
#include "engine/routine.h"

class MyRotater : public MyBehaviour {
 public:
  using OnUpdateCallback = std::function<void(float)>;
  static constexpr float INTERVAL_SMOOTH = 0.03f;
  static constexpr float INTERVAL_NON_SMOOTH = 0.5f;
  // INTERVAL_NON_SMOOTH divided by INTERVAL_SMOOTH, 0.5 / 0.03; it has to change along with them
  // to keep both modes equally fast.
  static constexpr float NON_SMOOTH_FACTOR = 16.666668f;
  OnUpdateCallback onUpdateCB;
  float speed = 1.0f;
  float delay = 0.0f;
  bool bSmooth = true;
  bool bClockwise = true;
  // The default marks that no anchor is set, and the object then turns in place.
  engine::Vec2 anchorPoint{-9999.0f, -9999.0f};
  bool bStopped = false;
  float angle = 0.0f;
  // Kept so that begin() can stop the running loop before starting another.
  engine::RoutineHandle routine;

  void onStarted() override;
  void begin();
  void stop() { bStopped = true; }
  void resume() { bStopped = false; }
  void resetAngle();

 private:
  engine::Routine process();
};

class MyShrinker : public MyBehaviour {
 public:
  using OnUpdateCallback = std::function<void(engine::Vec2)>;
  static constexpr float INTERVAL = 0.03f;
  OnUpdateCallback onUpdateCB;
  float duration = 1.0f;
  float delay = 0.0f;
  bool bStopped = false;
  engine::Vec2 scale;
  // Amounts taken off per step, fixed at start from the scale and duration; changing duration
  // later has no effect.
  float speedX = 0.0f;
  float speedY = 0.0f;

  void onStarted() override;
  void stop() { bStopped = true; }
  void resume() { bStopped = false; }

 private:
  engine::Routine process();
};

class MyScaleChanger : public MyBehaviour {
 public:
  float interval = 0.5f;
  float delay = 0.0f;
  bool bStopped = false;
  bool bSmooth = false;
  bool bOnlyOnce = false;
  bool bAutoDestroy = false;
  bool bRefOrgScale = false;
  float scale1 = 1.0f;
  float scale2 = 0.5f;
  float elapsedTime = 0.0f;
  bool bTriggered = false;
  // Filled at start only when bRefOrgScale is set, so switching that on later would scale from an
  // unset value.
  engine::Vec2 orgScale;

  void onStarted() override;
  void onFrame() override;
  void reset();
  void setScale1();
  void setScale2();
  void processOnce();

 private:
  engine::Vec2 s1() const;
  engine::Vec2 s2() const;
  void tweenToScale2();
  void tweenToScale1();
  void endOnce();
};

class MyShaker : public MyBehaviour {
 public:
  enum class Direction { Horizontal = 0, Vertical = 1 };
  static constexpr float ADJUSTMENT_FACTOR = 0.2f;
  Direction direction = Direction::Horizontal;
  float speed = 5.0f;
  float distance = 1.0f;
  // Counts down to zero when bShiftPos is set, so the field is used up; otherwise it stays
  // constant.
  float delay = 0.0f;
  engine::Ref<engine::GameObject> boundary;
  bool bStopped = false;
  bool bShiftPos = false;
  float elapsedTime = 0.0f;
  bool bInvert = false;

  void onFixedStep() override;
  void reset() { elapsedTime = 0; }

 private:
  void shake();
};

class Shaking : public MyBehaviour {
 public:
  // The centre of the jitter in the parent's space. The component does not fill it in, so it has
  // to be set from outside.
  engine::Vec2 pivotPos;
  float distance = 1.0f;
  // The pause between two jumps, not the length of the whole effect.
  float duration = 0.04f;
  bool bStopped = false;
  float elapsedTime = 0.0f;
  void onFrame() override;
};

class MyWaver : public MyBehaviour {
 public:
  float speed = 1.0f;
  float maxAngle = 45.0f;
  bool bClockwise = false;
  // Multiplied by the local scale and added to orgPos to give the pivot in world space.
  engine::Vec2 anchor;
  bool bStopped = false;
  bool bShift = false;
  engine::Vec2 orgPos;
  float elapsedTime = 0.0f;
  bool bInvert = false;
  float angleChanged = 0.0f;

  void onCreated() override;
  void onFixedStep() override;
  // Moves the base of the pivot, not the object. It is needed after the object has been placed
  // elsewhere, because orgPos is otherwise taken once, on creation.
  void setPosition(engine::Vec2 aPos) { orgPos = aPos; }
  void reset() { elapsedTime = 0; }

 private:
  void swing();
};

// Turns an object about a world point by `degrees`, counter-clockwise.
void rotateAround(engine::GameObject& obj, engine::Vec2 pivot, float degrees);
