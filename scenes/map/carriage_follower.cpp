/*
 * Moves one trailing sprite: periodCall adds up time, and once the interval has passed, follow
 * tweens the sprite to where its parent, or else the boss, stands at that moment. The interval is
 * stored, so after a change of speed init must run again.
 */
#include "scenes/map/carriage_follower.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/tween_targets.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_scene.h"
#include "world/carriage.h"

float CarriageFollower::followIntervalForSpeed(int speed) {
  return CarriageTravel::getProgressInterval(speed);
}

float CarriageFollower::calculateFollowInterval() const {
  CarriageView* b = boss.get();
  if (!b || !b->dataobj) return 9999.0f;
  return followIntervalForSpeed(b->dataobj->speed);
}

void CarriageFollower::init() {
  followInterval = calculateFollowInterval();
}

// Ticks of 0.2 with an interval of 0.5 add up to 0.2, 0.4, 0.6: the third one moves the sprite,
// and the 0.1 left over is dropped.
void CarriageFollower::periodCall(float interval) {
  elapsedTime += interval;
  if (elapsedTime > followInterval && !bStopped) {
    follow();
    elapsedTime = 0.0f;
  }
}

void CarriageFollower::follow() {
  engine::Vec3 p;
  if (CarriageFollower* lead = parent.get()) {
    p = lead->gameObject().position();
  } else if (CarriageView* b = boss.get()) {
    p = b->gameObject().position();
  } else {
    return;
  }
  _processMoving(engine::Vec2{p.x, p.y});
}

void CarriageFollower::_processMoving(engine::Vec2 pos) {
  engine::killTweens(gameObject(), false);
  // A speed of 0 gives no finite interval: the follower then stands where it is.
  if (!(followInterval < 9999.0f)) return;
  engine::tweenMove(gameObject(), {pos.x, pos.y, 0.0f}, followInterval);
  changeDirection(pos);
}

void CarriageFollower::_processMoving(Cell cell) {
  if (MapScene* s = scene.get()) _processMoving(s->getGridPos(cell));
}

// An equal x, as on a vertical step, keeps the present facing.
void CarriageFollower::changeDirection(engine::Vec2 nextPos) {
  const float x = gameObject().position().x;
  if (nextPos.x > x)
    changeDirection(true);
  else if (nextPos.x < x)
    changeDirection(false);
}

void CarriageFollower::changeDirection(bool bFaceRight) {
  gameObject().setLocalScale({bFaceRight ? -scale.x : scale.x, scale.y, 1.0f});
}
