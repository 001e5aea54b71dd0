/*
 * Plays frame animations by deriving the frame from elapsed time. play() selects a state and
 * restarts the clock, onFrame() advances it, and show() sets the sprite and calls the events of
 * the frames passed. lastFrameShown_ and lastCycle_ record what was last shown, which keeps an
 * event from firing again while its frame stays up.
 */
#include "engine/render/animator.h"

#include <cmath>

#include "engine/callable.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {
std::map<std::string, std::shared_ptr<AnimatorController>>& registry() {
  static std::map<std::string, std::shared_ptr<AnimatorController>> r;
  return r;
}
}  // namespace

const AnimationState* AnimatorController::state(const std::string& n) const {
  for (const AnimationState& s : states)
    if (s.name == n) return &s;
  return nullptr;
}

void AnimatorControllers::registerController(const std::string& path, std::shared_ptr<AnimatorController> c) {
  // Replaces an earlier entry for the path; animators already holding the old controller keep it.
  registry()[path] = std::move(c);
}

std::shared_ptr<AnimatorController> AnimatorControllers::get(const std::string& path) {
  auto it = registry().find(path);
  return it == registry().end() ? nullptr : it->second;
}

void Animator::setController(std::shared_ptr<AnimatorController> c) {
  controller_ = std::move(c);
  current_.clear();
  if (controller_ && !controller_->states.empty()) play(controller_->states.front().name);
}

bool Animator::play(const std::string& stateName) {
  if (!controller_ || !controller_->state(stateName)) return false;
  current_ = stateName;
  time_ = 0;
  // With -1, frame 0 counts as new, so show() draws it and fires its events within this call.
  lastFrameShown_ = -1;
  lastCycle_ = 0;
  show();
  return true;
}

const AnimationState* Animator::state() const {
  return controller_ ? controller_->state(current_) : nullptr;
}

float Animator::currentStateLength() const {
  const AnimationState* s = state();
  return s ? s->length() : 0.0f;
}

float Animator::currentStateNormalizedTime() const {
  const float len = currentStateLength();
  // Not wrapped for looping states: 2.5 means halfway through the third cycle.
  return len > 0 ? time_ / len : 0.0f;
}

int Animator::currentFrame() const {
  const AnimationState* s = state();
  if (!s || s->frames.empty()) return 0;
  const int n = static_cast<int>(s->frames.size());
  const int f = static_cast<int>(std::floor(time_ * s->frameRate));
  // At 10 frames per second with 4 frames, time 0.65 gives f = 6: frame 2 when looping, the last
  // frame 3 otherwise.
  return s->loop ? f % n : std::min(f, n - 1);
}

void Animator::show() {
  const AnimationState* s = state();
  if (!s || s->frames.empty()) return;
  const int f = currentFrame();
  const long cycle = s->loop && s->length() > 0 ? static_cast<long>(time_ / s->length()) : 0;
  if (f == lastFrameShown_ && cycle == lastCycle_) return;
  // Frames passed since the last one shown, for their events (a new cycle starts over).
  const int from = cycle != lastCycle_ ? 0 : lastFrameShown_ + 1;
  // Stored before the events run, because an event may call play(), whose reset of these fields
  // must not be overwritten.
  lastFrameShown_ = f;
  lastCycle_ = cycle;
  const std::shared_ptr<Sprite>& sp = s->frames[f];
  // A SpriteRenderer takes precedence; an Image is used only without one.
  if (auto* r = gameObject().getComponent<SpriteRenderer>())
    r->sprite = sp;
  else if (auto* img = gameObject().getComponent<Image>())
    img->sprite = sp;
  for (const AnimationEvent& e : s->events)
    if (e.frame >= from && e.frame <= f) callByName(gameObject(), e.function, e.argument);
}

void Animator::advance(float dt) {
  const AnimationState* s = state();
  if (!s || dt <= 0) return;
  time_ += dt * speed;
  // Holds a one-shot state at its end, so its normalized time does not pass 1.
  if (!s->loop) time_ = std::min(time_, s->length());
  show();
}

void Animator::onFrame() {
  advance(Time::deltaTime());
}

}  // namespace engine
