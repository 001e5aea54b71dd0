/*
 * Works out where a camera should go and brings it there in one of two ways: damped on each frame,
 * or, with bHandleByPeriod, through a routine that starts a tween at an interval. Both read the
 * same target and targetPosition, but the frame path chooses between them by mode, while the
 * routine ignores mode and prefers a target. setTargetPosition and getTargetDestination clamp to
 * the range before anything moves. MyCameraFollower makes its own object the target of the
 * SmoothCamera2D on its camera; AutoFollowCamera goes the other way and moves its own object with
 * the camera.
 */
#include "framework/camera_follow.h"

#include <algorithm>
#include <cmath>

#include "core/my_utils.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/time.h"
#include "engine/tween_targets.h"

engine::GameObject* SmoothCamera2D::cameraObject() const {
  if (engine::Camera* c = main.get()) return &c->gameObject();
  return &gameObject();
}

// An explicit targetWorldSize wins when both its parts are above 0, then the assigned camera's
// size, then the general world size.
engine::Vec2 SmoothCamera2D::viewSize() const {
  if (targetWorldSize.x > 0 && targetWorldSize.y > 0) return targetWorldSize;
  if (engine::Camera* c = main.get()) return c->worldSize();
  return MyUtils::getWorldSize();
}

void SmoothCamera2D::onStarted() {
  // Both ends of the clamp mean no dead zone, since getTargetDestination wants a factor strictly
  // between 0 and 1.
  edgeFactor = std::clamp(edgeFactor, 0.0f, 1.0f);
  if (bHandleByPeriod) startPeriodCall();
}

// Kept as the map and village scenes rely on it: a view at least as large as the range goes to half
// the range's extent, not to its middle.
engine::Vec3 SmoothCamera2D::checkDestPosition(engine::Vec3 pos) const {
  if (!bCheckBoundary) return pos;
  const engine::Vec2 view = viewSize();
  if (bHorizontal) {
    if (view.x < maxX - minX) {
      // The centre is held half a view away from each edge: with a range of 0 to 1000 and a view
      // of 400, x = 100 becomes 200 and x = 900 becomes 800.
      const float half = view.x / 2.0f;
      if (pos.x - half < minX) {
        pos.x = minX + half;
      } else if (pos.x + half > maxX) {
        pos.x = maxX - half;
      }
    } else {
      // This equals the middle only when minX is 0; the vertical case below equals it only when
      // maxY is 0.
      pos.x = (maxX - minX) * 0.5f;
    }
  }
  if (bVertical) {
    if (view.y < maxY - minY) {
      const float half = view.y / 2.0f;
      if (pos.y - half < minY) {
        pos.y = minY + half;
      } else if (pos.y + half > maxY) {
        pos.y = maxY - half;
      }
    } else {
      pos.y = -(maxY - minY) * 0.5f;
    }
  }
  return pos;
}

engine::Vec3 SmoothCamera2D::getTargetDestination() const {
  const engine::Vec3 p = cameraObject()->position();
  const engine::GameObject* t = target.get();
  if (!t) return p;
  const engine::Vec3 tp = t->position();
  bool insideX = false, insideY = false;
  float ox = 0, oy = 0;
  // A dead zone around the view's centre. With a view 800 wide and a factor of 0.5, ex is 200: a
  // target 150 to the right leaves x alone, and one 300 to the right moves the camera by 100,
  // which puts the target on the zone's edge. Without a zone the offsets stay 0 and the camera
  // centres on the target.
  if (edgeFactor > 0 && edgeFactor < 1) {
    const engine::Vec2 view = viewSize();
    const float dx = tp.x - p.x, dy = tp.y - p.y;
    const float ex = view.x / 2.0f * edgeFactor, ey = view.y / 2.0f * edgeFactor;
    insideX = std::fabs(dx) < ex;
    insideY = std::fabs(dy) < ey;
    ox = dx > 0 ? -ex : ex;
    oy = dy > 0 ? -ey : ey;
  }
  // An orthographic view's centre is the camera's own x and y.
  engine::Vec3 d = p;
  if (!insideX && bHorizontal) d.x = p.x + (tp.x - p.x) + ox;
  if (!insideY && bVertical) d.y = p.y + (tp.y - p.y) + oy;
  return checkDestPosition({d.x, d.y, p.z});
}

engine::Vec3 SmoothCamera2D::smoothDamp(engine::Vec3 current, engine::Vec3 goal, engine::Vec3& vel,
                                        float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) and stays between 0 and 1 for long frames too. From rest, 0 towards 100
  // with smoothTime 0.15 and dt 0.015 gives x = 0.2 and e of about 0.82, so the first step is only
  // about 1.7 while the velocity builds up.
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  auto axis = [&](float c, float g, float& v) {
    const float change = c - g;
    const float temp = (v + omega * change) * dt;
    v = (v - omega * temp) * e;
    float out = g + (change + temp) * e;
    // No overshoot past the goal.
    if ((g - c > 0.0f) == (out > g)) {
      out = g;
      // Snapping to the goal also brings the velocity to 0, so the next call starts from rest.
      v = dt > 0 ? (out - g) / dt : 0.0f;
    }
    return out;
  };
  return {axis(current.x, goal.x, vel.x), axis(current.y, goal.y, vel.y), axis(current.z, goal.z, vel.z)};
}

void SmoothCamera2D::onFrame() {
  if (bHandleByPeriod) return;
  engine::GameObject* cam = cameraObject();
  const float dt = engine::Time::deltaTime();
  if (mode == Mode::FollowPosition && (targetPosition.x != NO_POSITION || targetPosition.y != NO_POSITION)) {
    cam->setPosition(smoothDamp(cam->position(), targetPosition, velocity, dampTime, dt));
  } else if (mode == Mode::FollowTarget && target) {
    cam->setPosition(smoothDamp(cam->position(), getTargetDestination(), velocity, dampTime, dt));
  }
}

void SmoothCamera2D::setTargetObject(engine::GameObject* aTarget) {
  target = engine::Ref<engine::GameObject>(aTarget);
  // A null target leaves the mode as it was; FollowTarget without a target then moves nothing in
  // onFrame.
  if (aTarget) mode = Mode::FollowTarget;
}

void SmoothCamera2D::clearTargetObject() {
  target = nullptr;
  mode = Mode::Unknown;
}

void SmoothCamera2D::setTargetPosition(engine::Vec3 aPos) {
  // Clamped once, here: a range changed later does not affect a position already set. The depth
  // becomes DEFAULT_POS_Z, whereas following an object keeps the camera's depth.
  targetPosition = checkDestPosition({aPos.x, aPos.y, DEFAULT_POS_Z});
  mode = Mode::FollowPosition;
}

engine::Vec2 SmoothCamera2D::position() const {
  const engine::Vec3 p = cameraObject()->position();
  return {p.x, p.y};
}

void SmoothCamera2D::setPosition(engine::Vec2 pos) {
  // Neither mode nor velocity is reset, so a follow in progress goes on from the new place.
  cameraObject()->setPosition(checkDestPosition({pos.x, pos.y, DEFAULT_POS_Z}));
}

void SmoothCamera2D::translate(engine::Vec3 delta) {
  engine::GameObject* cam = cameraObject();
  const engine::Vec3 p = cam->position();
  cam->setPosition(checkDestPosition({p.x + delta.x, p.y + delta.y, p.z + delta.z}));
}

bool SmoothCamera2D::isStopped() const {
  const engine::Vec3 p = cameraObject()->position();
  return !target && targetPosition.x - p.x < 0.01f && targetPosition.y - p.y < 0.01f;
}

void SmoothCamera2D::startPeriodCall() {
  // Stopping first keeps a second loop from running beside the first and fighting over the camera.
  stopPeriodCall();
  if (gameObject().activeInHierarchy()) periodCallRoutine = engine::startRoutine(*this, periodCall());
}

void SmoothCamera2D::Reset() {
  if (bHandleByPeriod) startPeriodCall();
}

engine::Routine SmoothCamera2D::periodCall() {
  for (;;) {
    co_await engine::wait(periodCallInterval);
    engine::GameObject* cam = cameraObject();
    if (target) {
      engine::killTweens(*cam);
      // Linear and exactly one interval long, so successive tweens join into an even movement.
      engine::tweenMove(*cam, getTargetDestination(), periodCallInterval).setEase(engine::Ease::Linear);
    } else if (targetPosition.x != NO_POSITION && targetPosition.y != NO_POSITION) {
      engine::killTweens(*cam);
      engine::tweenMove(*cam, targetPosition, 0.2f);
    }
  }
}

void MyCameraFollower::onStarted() {
  engine::Camera* cam = targetCamera.get();
  if (!cam) return;
  auto* mover = cam->gameObject().getComponent<SmoothCamera2D>();
  if (!mover) {
    logWarning("cannot find SmoothCamera2D component!");
    return;
  }
  const engine::Vec3 me = gameObject().position();
  const engine::Vec3 cp = cam->gameObject().position();
  // Jumps to this object at once, keeping the camera's depth, so that the follow does not begin
  // with a long glide.
  cam->gameObject().setPosition({me.x, me.y, cp.z});
  mover->setTargetObject(&gameObject());
}

void AutoFollowCamera::onCreated() {
  cameraObj = engine::Ref<engine::GameObject>(engine::World::find(cameraName, true));
}

void AutoFollowCamera::onFrame() {
  const engine::GameObject* cam = cameraObj.get();
  if (!cam) return;
  const engine::Vec3 c = cam->position();
  const engine::Vec3 me = gameObject().position();
  // Only x and y follow the camera; the object's own depth keeps its place in the drawing order.
  gameObject().setPosition({c.x + offset.x, c.y + offset.y, me.z});
}
