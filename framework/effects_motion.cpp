/*
 * Moves, turns and scales objects over time. MyRotater and MyShrinker run as routines that wait
 * between steps, while the others count elapsed time in their frame or fixed-step callback and act
 * once it passes a limit. MyScaleChanger can also hand its motion to a chain of tweens in which
 * one starts the next. rotateAround() is shared by the rotater and the waver.
 */
#include "framework/effects_motion.h"

#include <cmath>
#include <numbers>

#include "core/my_utils.h"
#include "core/numeric.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/tween_targets.h"
#include "engine/ui/rect_transform.h"
#include "framework/utils_delay.h"

// Turns the offset from the pivot and then the object itself by the same angle, so it keeps the
// same side towards the pivot. An offset of (1, 0) turned by 90 degrees becomes (0, 1); z is kept.
void rotateAround(engine::GameObject& obj, engine::Vec2 pivot, float degrees) {
  const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(rad), s = std::sin(rad);
  const engine::Vec3 p = obj.position();
  const float dx = p.x - pivot.x, dy = p.y - pivot.y;
  obj.setPosition({pivot.x + dx * c - dy * s, pivot.y + dx * s + dy * c, p.z});
  obj.setRotation(obj.rotation() + degrees);
}

namespace {
// fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
float normalised(float deg) {
  float a = std::fmod(deg, 360.0f);
  if (a < 0) a += 360.0f;
  return a;
}
}  // namespace

// --- MyRotater ---

void MyRotater::onStarted() {
  begin();
  angle = normalised(gameObject().rotation());
}

void MyRotater::begin() {
  if (!isActiveAndEnabled()) return;
  bStopped = false;
  // Ends the earlier loop first; two loops at once would turn the object at double speed.
  routine.stop();
  routine = engine::startRoutine(*this, process());
}

void MyRotater::resetAngle() {
  gameObject().setRotation(0);
}

engine::Routine MyRotater::process() {
  co_await engine::wait(delay);
  for (;;) {
    // A stop seen here ends the routine for good, and after that only begin() sets the object
    // turning again. A stop during the wait below still lets one more step through.
    if (bStopped) co_return;
    co_await engine::wait(bSmooth ? INTERVAL_SMOOTH : INTERVAL_NON_SMOOTH);
    // Both coordinates must lie above the marker value for the anchor to count. Around an anchor
    // the sign of speed alone gives the direction; bClockwise and the non-smooth factor are not
    // used.
    if (anchorPoint.x > -9999.0f && anchorPoint.y > -9999.0f) {
      rotateAround(gameObject(), anchorPoint, speed);
      angle = gameObject().rotation();
    } else {
      // At speed 1 the smooth mode adds 1 degree every 0.03 s and the other about 16.67 every 0.5
      // s, roughly 33 degrees a second in both.
      const float step = speed * (bSmooth ? 1.0f : NON_SMOOTH_FACTOR);
      angle += bClockwise ? -step : step;
      gameObject().setLocalRotation(angle);
    }
    if (onUpdateCB) onUpdateCB(angle);
  }
}

// --- MyShrinker ---

void MyShrinker::onStarted() {
  const engine::Vec3 s = gameObject().localScale();
  scale = {s.x, s.y};
  // A duration too short for one step shrinks in a single step.
  const int n = std::max(1, numeric::toInt(numeric::roundHalfEven(duration / INTERVAL)));
  speedX = scale.x / static_cast<float>(n);
  speedY = scale.y / static_cast<float>(n);
  engine::startRoutine(*this, process());
}

engine::Routine MyShrinker::process() {
  co_await engine::wait(delay);
  // The loop does not end when the scale runs out: the callback keeps coming until bStopped is
  // set.
  for (;;) {
    if (bStopped) co_return;
    co_await engine::wait(INTERVAL);
    if (scale.x > 0) scale.x -= speedX;
    if (scale.y > 0) scale.y -= speedY;
    gameObject().setLocalScale({scale.x, scale.y, 0});
    if (onUpdateCB) onUpdateCB(scale);
  }
}

// --- MyScaleChanger ---

engine::Vec2 MyScaleChanger::s1() const {
  return bRefOrgScale ? engine::Vec2{orgScale.x * scale1, orgScale.y * scale1} : engine::Vec2{scale1, scale1};
}

engine::Vec2 MyScaleChanger::s2() const {
  return bRefOrgScale ? engine::Vec2{orgScale.x * scale2, orgScale.y * scale2} : engine::Vec2{scale2, scale2};
}

void MyScaleChanger::onStarted() {
  // The original scale must be read before scale1 is applied below, or the factors would build on
  // an already changed scale.
  if (bRefOrgScale) {
    const engine::Vec3 s = gameObject().localScale();
    orgScale = {s.x, s.y};
  }
  const engine::Vec2 a = s1();
  gameObject().setLocalScale({a.x, a.y, 0});
}

void MyScaleChanger::endOnce() {
  if (bAutoDestroy) {
    engine::World::destroy(gameObject());
  } else {
    bStopped = true;
  }
}

void MyScaleChanger::onFrame() {
  if (bStopped) return;
  if (bSmooth) {
    // bTriggered lets the tween chain start once; from then on the completion callbacks keep it
    // going.
    if (!bTriggered && elapsedTime > delay) {
      bTriggered = true;
      tweenToScale2();
    }
  } else if (elapsedTime - delay > interval) {
    const engine::Vec2 a = s1(), b = s2();
    // The exact comparison works because the scale was set from the same s1() value. At scale1 it
    // goes to scale2, otherwise back to scale1, or it ends there if it is to run only once.
    if (gameObject().localScale().x == a.x) {
      gameObject().setLocalScale({b.x, b.y, 0});
    } else {
      if (bOnlyOnce) {
        endOnce();
        return;
      }
      gameObject().setLocalScale({a.x, a.y, 0});
    }
    // Takes off the interval but not the delay, so the delay counts once and later changes come
    // one interval apart.
    elapsedTime -= interval;
  }
  elapsedTime += engine::Time::deltaTime();
  if (elapsedTime > 86400.0f) elapsedTime = 0;
}

void MyScaleChanger::tweenToScale2() {
  if (gameObject().isBeingDestroyed()) return;
  const engine::Vec2 b = s2();
  // The tween may complete after the component is gone, so the callback checks a weak reference
  // before going on.
  engine::Ref<MyScaleChanger> self(this);
  engine::tweenScale(gameObject(), {b.x, b.y, 0}, interval).setEase(engine::Ease::Linear).onComplete([self] {
    MyScaleChanger* s = self.get();
    if (!s) return;
    if (s->bOnlyOnce) {
      s->endOnce();
    } else {
      s->tweenToScale1();
    }
  });
}

void MyScaleChanger::tweenToScale1() {
  if (gameObject().isBeingDestroyed()) return;
  const engine::Vec2 a = s1();
  engine::Ref<MyScaleChanger> self(this);
  engine::tweenScale(gameObject(), {a.x, a.y, 0}, interval).setEase(engine::Ease::Linear).onComplete([self] {
    if (MyScaleChanger* s = self.get()) s->tweenToScale2();
  });
}

void MyScaleChanger::reset() {
  elapsedTime = 0;
  bTriggered = false;
  engine::killTweens(gameObject(), true);
}

void MyScaleChanger::setScale1() {
  const engine::Vec2 a = s1();
  gameObject().setLocalScale({a.x, a.y, 0});
}

void MyScaleChanger::setScale2() {
  const engine::Vec2 b = s2();
  gameObject().setLocalScale({b.x, b.y, 0});
}

void MyScaleChanger::processOnce() {
  setScale2();
  engine::Ref<MyScaleChanger> self(this);
  MyUtilsDelay::delayProcess(interval, [self] {
    if (MyScaleChanger* s = self.get()) s->setScale1();
  });
}

// --- MyShaker ---

void MyShaker::onFixedStep() {
  if (bStopped) return;
  const float dt = engine::Time::fixedDeltaTime();
  if (bShiftPos) {
    if (delay > 0) {
      delay -= dt;
    } else if (speed > 0 && elapsedTime > 1.0f / speed) {
      elapsedTime = 0;
      shake();
    }
  } else {
    shake();
  }
  elapsedTime += dt;
}

void MyShaker::shake() {
  float d;
  if (bShiftPos) {
    d = bInvert ? -distance : distance;
    bInvert = !bInvert;
  } else {
    // Here delay shifts the phase of the sine and does not hold the motion back. The result is a
    // step added to the current position, not an offset from a fixed centre.
    d = distance * std::sin((elapsedTime + delay) * speed) * ADJUSTMENT_FACTOR;
    if (!gameObject().getComponent<engine::RectTransform>()) d /= 100.0f;
  }
  engine::Vec3 p = gameObject().position();
  float& axis = direction == Direction::Horizontal ? p.x : p.y;
  axis += d;
  if (engine::GameObject* b = boundary.get()) {
    const engine::Vec3 bc = b->position();
    const engine::Vec2 bs = MyUtils::getBoundarySize(b);
    const engine::Vec2 own = MyUtils::getBoundarySize(&gameObject());
    const bool h = direction == Direction::Horizontal;
    const float centre = h ? bc.x : bc.y;
    // The object's own half size is taken off both ends: a boundary 10 wide around 0 and an object
    // 2 wide allow -4 to 4. An object larger than its boundary makes lo exceed hi, which
    // std::clamp does not allow, so it is centred.
    const float lo = centre - (h ? bs.x : bs.y) / 2 + (h ? own.x : own.y) / 2;
    const float hi = centre + (h ? bs.x : bs.y) / 2 - (h ? own.x : own.y) / 2;
    axis = lo <= hi ? std::clamp(axis, lo, hi) : centre;
  }
  gameObject().setPosition({p.x, p.y, 0});
}

// --- Shaking ---

void Shaking::onFrame() {
  if (bStopped) return;
  if (elapsedTime > duration) {
    const float r1 = MyUtils::randomWithin(-distance, distance);
    const float r2 = MyUtils::randomWithin(-distance, distance);
    // Offsets are taken from pivotPos each time, so the jitter never drifts away.
    gameObject().setLocalPosition({pivotPos.x + r1, pivotPos.y + r2, 0});
    // A zero duration from a layout would never catch up: start the count over instead.
    elapsedTime = duration > 0 ? elapsedTime - duration : 0;
  }
  elapsedTime += engine::Time::deltaTime();
}

// --- MyWaver ---

void MyWaver::onCreated() {
  const engine::Vec3 p = gameObject().position();
  orgPos = {p.x, p.y};
}

void MyWaver::onFixedStep() {
  if (bStopped) return;
  if (bShift) {
    // Shift mode holds still until 1 / speed seconds have passed; with a speed of zero or less it
    // never swings.
    if (speed <= 0 || elapsedTime <= 1.0f / speed) {
      elapsedTime += engine::Time::fixedDeltaTime();
      return;
    }
    elapsedTime = 0;
  }
  swing();
  elapsedTime += engine::Time::fixedDeltaTime();
}

void MyWaver::swing() {
  float s = bShift ? maxAngle : speed;
  if (bClockwise) s = -s;
  if (bInvert) s = -s;
  angleChanged += s;
  // The sum counts from the last reversal, not from a rest angle. With speed 1 and maxAngle 45 the
  // object turns 45 steps one way and then 45 back. In shift mode a single step reaches the limit,
  // so the direction flips every time.
  if (std::fabs(angleChanged) >= maxAngle) {
    angleChanged = 0;
    bInvert = !bInvert;
  }
  const engine::Vec3 sc = gameObject().localScale();
  // The pivot is built from orgPos and not from the current position, which the rotation itself
  // changes; otherwise the pivot would wander.
  rotateAround(gameObject(), {sc.x * anchor.x + orgPos.x, sc.y * anchor.y + orgPos.y}, s);
}
