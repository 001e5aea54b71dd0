#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/app.h"
#include "engine/object.h"
#include "engine/slot_pool.h"
#include "engine/time.h"

namespace engine {
namespace {

struct Tween {
  bool started = false;  // start values captured
  uint64_t targetId = 0;
  std::function<bool()> alive;
  TweenChannels ch;
  float from[4] = {0, 0, 0, 0};
  float to[4] = {0, 0, 0, 0};
  float duration = 0.0f;
  float delayLeft = 0.0f;
  float elapsed = 0.0f;  // since the delay ran out
  Ease curve = kDefaultEase;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  int jumpAxis = -1;
  float jumpHeight = 0.0f;
  int jumps = 0;
  uint64_t bornFrame = 0;
  std::function<void()> onComplete;
};

// A target's tweens in creation order; entries of ended tweens linger until the list is pruned.
struct TargetTweens {
  uint32_t live = 0;
  std::vector<SlotKey> entries;
};

struct State {
  SlotPool<Tween> tweens;
  std::vector<SlotKey> order;  // creation order; ended entries are dropped once a frame
  std::unordered_map<uint64_t, TargetTweens> perTarget;
  int busy = 0;  // walks and kills in progress; the order list is compacted only outside them
  bool wired = false;
};

State& st() {
  static State* s = new State();  // never destroyed: completions may still run at exit
  return *s;
}

uint64_t frameNow() {
  return static_cast<uint64_t>(Time::frameCount());
}

void wire() {
  auto& s = st();
  if (s.wired) return;
  s.wired = true;
  FrameHooks::install(FramePhase::Tweens, "engine.tweens",
                      [] { Tweens::update(Time::deltaTime(), Time::unscaledDeltaTime()); });
  FrameHooks::installReset("engine.tweens.reset", [] { Tweens::clear(); });
  FrameHooks::installShutdown("engine.tweens.shutdown", [] { Tweens::clear(); });
}

bool current(uint32_t idx, uint32_t gen) {
  return st().tweens.current(idx, gen);
}

Tween* find(uint32_t idx, uint32_t gen) {
  return st().tweens.find(idx, gen);
}

// Frees the slot and hands back the completion, so callers can run it once the table is consistent.
std::function<void()> release(uint32_t idx) {
  auto& s = st();
  Tween& t = s.tweens[idx];
  auto it = s.perTarget.find(t.targetId);
  if (it != s.perTarget.end() && --it->second.live == 0) s.perTarget.erase(it);
  std::function<void()> cb = std::move(t.onComplete);
  s.tweens.release(idx);
  return cb;
}

void capture(Tween& t) {
  if (t.started) return;
  t.ch.get(t.from);
  t.started = true;
}

// Writes the value at eased progress e (0..1 along from -> to).
void apply(Tween& t, float e) {
  float v[4];
  for (int i = 0; i < t.ch.count; ++i) v[i] = t.from[i] + (t.to[i] - t.from[i]) * e;
  if (t.jumpAxis >= 0 && t.jumps > 0) {
    float p = e * static_cast<float>(t.jumps);
    float f = p - std::floor(p);
    if (e >= 1.0f) f = 0.0f;
    v[t.jumpAxis] += t.jumpHeight * 4.0f * f * (1.0f - f);
  }
  t.ch.set(v);
}

void applyEnd(Tween& t) {
  bool backwards = t.loopType == LoopType::Yoyo && t.loops > 0 && t.loops % 2 == 0;
  apply(t, backwards ? 0.0f : 1.0f);
}

// Ends the tween at its end value and runs the completion once.
void completeSlot(uint32_t idx) {
  Tween& t = st().tweens[idx];
  if (!t.alive()) {
    release(idx);  // a gone target dies silently
    return;
  }
  capture(t);
  applyEnd(t);
  std::function<void()> cb = release(idx);
  if (cb) guardedCall("tween completion", nullptr, cb);
}

// Advances one tween by dt; true when it reached its end.
bool advance(Tween& t, float dt) {
  if (t.delayLeft > 0.0f) {
    t.delayLeft -= dt;
    if (t.delayLeft > 0.0f) return false;
    dt = -t.delayLeft;  // the rest of the frame counts
    t.delayLeft = 0.0f;
  }
  capture(t);
  t.elapsed += dt;
  if (t.duration <= 0.0f) return t.loops >= 0;
  float cycles = t.elapsed / t.duration;
  if (t.loops >= 0 && cycles >= static_cast<float>(t.loops)) return true;
  float whole = std::floor(cycles);
  float p = cycles - whole;
  if (t.loopType == LoopType::Yoyo && static_cast<int64_t>(whole) % 2 == 1) p = 1.0f - p;
  apply(t, ease(t.curve, p));
  return false;
}

// Counts a walk or kill in progress, also when something throws out of it.
struct BusyScope {
  BusyScope() { ++st().busy; }
  ~BusyScope() { --st().busy; }
};

bool ended(const SlotKey& e) {
  return !current(e.slot, e.gen);
}

void compact() {
  if (st().busy > 0) return;
  std::erase_if(st().order, ended);
}

}  // namespace

bool TweenHandle::isActive() const {
  return current(slot_, gen_);
}

TweenHandle& TweenHandle::setEase(Ease curve) {
  if (Tween* t = find(slot_, gen_)) t->curve = curve;
  return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
  if (Tween* t = find(slot_, gen_)) t->delayLeft = std::max(0.0f, seconds);
  return *this;
}

TweenHandle& TweenHandle::setLoops(int count, LoopType type) {
  if (Tween* t = find(slot_, gen_)) {
    t->loops = count < 0 ? -1 : std::max(1, count);
    t->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::setUnscaled(bool unscaled) {
  if (Tween* t = find(slot_, gen_)) t->unscaled = unscaled;
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
  if (Tween* t = find(slot_, gen_)) t->onComplete = std::move(callback);
  return *this;
}

void TweenHandle::kill(bool complete) {
  if (!current(slot_, gen_)) return;
  if (complete) {
    completeSlot(slot_);
  } else {
    release(slot_);
  }
}

void TweenHandle::complete() {
  kill(true);
}

TweenHandle Tweens::add(const TweenTarget& target, TweenChannels channels, const float* to, float duration) {
  wire();
  auto& s = st();
  const SlotKey key = s.tweens.acquire();
  Tween& t = s.tweens[key.slot];
  t.targetId = target.id;
  t.alive = target.alive;
  channels.count = std::clamp(channels.count, 1, 4);
  t.ch = std::move(channels);
  for (int i = 0; i < t.ch.count; ++i) t.to[i] = to[i];
  t.duration = duration;
  t.bornFrame = frameNow();
  // Kills between frames leave ended entries behind; drop them before they outgrow the live ones.
  if (s.order.size() >= 64 && s.order.size() > 2 * s.tweens.live()) compact();
  s.order.push_back(key);
  TargetTweens& mine = s.perTarget[target.id];
  if (mine.entries.size() >= 8 && mine.entries.size() > 2 * mine.live) std::erase_if(mine.entries, ended);
  mine.entries.push_back(key);
  ++mine.live;
  return TweenHandle(key.slot, key.gen);
}

TweenHandle Tweens::addJump(const TweenTarget& target, TweenChannels channels, const float* to,
                            float duration, int axis, float height, int jumps) {
  TweenHandle h = add(target, std::move(channels), to, duration);
  Tween& t = st().tweens[h.slot_];
  if (axis >= 0 && axis < t.ch.count) {
    t.jumpAxis = axis;
    t.jumpHeight = height;
    t.jumps = std::max(1, jumps);
  }
  return h;
}

int Tweens::killAll(uint64_t targetId, bool complete) {
  auto& s = st();
  auto it = s.perTarget.find(targetId);
  if (it == s.perTarget.end()) return 0;
  // Completions may add tweens to the same target; those are new and stay. The list is copied
  // because releasing the last one drops the target's entry.
  const std::vector<SlotKey> mine = it->second.entries;
  int count = 0;
  BusyScope busy;
  for (const SlotKey& e : mine) {
    if (!current(e.slot, e.gen) || s.tweens[e.slot].targetId != targetId) continue;
    ++count;
    if (complete) {
      completeSlot(e.slot);
    } else {
      release(e.slot);
    }
  }
  return count;
}

bool Tweens::isTweening(uint64_t targetId) {
  return st().perTarget.contains(targetId);
}

void Tweens::update(float scaledDelta, float realDelta) {
  auto& s = st();
  if (s.busy > 0) return;
  {
    BusyScope busy;
    const uint64_t frame = frameNow();
    const size_t n = s.order.size();  // tweens made during the walk start next frame
    for (size_t i = 0; i < n; ++i) {
      const SlotKey e = s.order[i];
      Tween* t = find(e.slot, e.gen);
      if (!t || t->bornFrame >= frame) continue;
      if (!t->alive()) {
        release(e.slot);
        continue;
      }
      if (advance(*t, t->unscaled ? realDelta : scaledDelta)) {
        // The setter may have destroyed the target or killed the tween.
        if (current(e.slot, e.gen)) completeSlot(e.slot);
      }
    }
  }
  compact();
}

size_t Tweens::count() {
  return st().tweens.live();
}

void Tweens::clear() {
  auto& s = st();
  for (uint32_t i = 0; i < s.tweens.size(); ++i) {
    if (s.tweens.used(i)) release(i);
  }
  compact();
}

}  // namespace engine
