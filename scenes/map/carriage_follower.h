#pragma once
// One sprite trailing a carriage: every follow interval it moves to where the one ahead of it (or
// the carriage) stands, at the carriage's own pace.
#include "core/cell.h"
#include "core/my_behaviour.h"
#include "engine/object_math.h"
#include "engine/ref.h"

class CarriageView;
class MapScene;

class CarriageFollower : public MyBehaviour {
 public:
  engine::Ref<MapScene> scene;
  engine::Ref<CarriageView> boss;
  engine::Ref<CarriageFollower> parent;
  bool bStopped = false;
  engine::Vec2 scale{1.0f, 1.0f};
  float followInterval = 0.0f;
  float elapsedTime = 0.0f;

  // Seconds per cell of the boss's carriage: max(0.01, 100 / speed); 9999 without a boss.
  float calculateFollowInterval() const;
  static float followIntervalForSpeed(int speed);
  void init();
  void periodCall(float interval);
  void follow();
  void _processMoving(engine::Vec2 pos);
  void _processMoving(Cell cell);
  void changeDirection(engine::Vec2 nextPos);
  void changeDirection(bool bFaceRight);
};
