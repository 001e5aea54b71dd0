#pragma once
// Moves the main camera: smoothly toward a target object or position, or straight to a position,
// always inside a rectangular range; and two small behaviours that ride on the camera.
#include <string>

#include "core/my_behaviour.h"
#include "engine/object_math.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {
class Camera;
}

class SmoothCamera2D : public MyBehaviour {
 public:
  static constexpr float DEFAULT_DAMP_TIME = 0.15f;
  static constexpr float DEFAULT_POS_Z = -10.0f;
  static constexpr float NO_POSITION = -9999.0f;
  enum class Mode { Unknown = 0, FollowTarget = 1, FollowPosition = 2 };

  engine::Ref<engine::Camera> main;
  bool bHandleByPeriod = false;
  bool bCheckBoundary = true;
  bool bHorizontal = true;
  bool bVertical = true;
  bool bEnableLog = true;
  float periodCallInterval = 0.15f;
  float dampTime = DEFAULT_DAMP_TIME;
  float defaultPosX = 0.0f;
  float defaultPosY = 0.0f;
  float minX = -999999.0f;
  float maxX = 999999.0f;
  float minY = -999999.0f;
  float maxY = 999999.0f;
  float edgeFactor = 0.0f;
  Mode mode = Mode::Unknown;
  engine::Ref<engine::GameObject> target;
  engine::Vec3 targetPosition{NO_POSITION, NO_POSITION, DEFAULT_POS_Z};
  engine::Vec2 targetWorldSize;
  engine::Vec3 velocity;
  engine::RoutineHandle periodCallRoutine;

  void onStarted() override;
  void onFrame() override;

  void setTargetObject(engine::GameObject* aTarget);
  void clearTargetObject();
  void setTargetPosition(engine::Vec3 aPos);
  void resetTargetPosition() { targetPosition = {NO_POSITION, NO_POSITION, DEFAULT_POS_Z}; }
  engine::Vec3 getTargetPosition() const { return targetPosition; }
  void setTargetWorldSize(engine::Vec2 aSize) { targetWorldSize = aSize; }
  void resetMode() { mode = Mode::Unknown; }
  void resetDampTime() { dampTime = DEFAULT_DAMP_TIME; }
  engine::Vec2 position() const;
  void setPosition(engine::Vec2 pos);
  void resetPosition() { setPosition({defaultPosX, defaultPosY}); }
  void translate(engine::Vec3 delta);
  bool isStopped() const;
  void startPeriodCall();
  void stopPeriodCall() { periodCallRoutine.stop(); }
  void Reset();

  // The range clamp; the depth passes through.
  engine::Vec3 checkDestPosition(engine::Vec3 pos) const;
  // Where following the target leads, clamped.
  engine::Vec3 getTargetDestination() const;

  // Critically damped approach of `current` to `goal` over about `smoothTime` seconds.
  static engine::Vec3 smoothDamp(engine::Vec3 current, engine::Vec3 goal, engine::Vec3& vel, float smoothTime,
                                 float dt);

 private:
  engine::GameObject* cameraObject() const;
  engine::Vec2 viewSize() const;
  engine::Routine periodCall();
};

class MyCameraFollower : public MyBehaviour {
 public:
  engine::Ref<engine::Camera> targetCamera;
  void onStarted() override;
};

class AutoFollowCamera : public MyBehaviour {
 public:
  std::string cameraName = "MainCamera";
  engine::Vec2 offset;
  engine::Ref<engine::GameObject> cameraObj;
  void onCreated() override;
  void onFrame() override;
};
