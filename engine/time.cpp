#include "engine/time.h"

#include <cmath>

namespace engine {

namespace {
// Frame deltas that are whole multiples of the fixed delta must give whole steps despite rounding.
constexpr double kStepSlack = 1e-9;
}  // namespace

double Time::timeD() {
  return inFixedStep_ ? fixedTime_ : time_;
}

float Time::deltaTime() {
  return inFixedStep_ ? kFixedDelta : static_cast<float>(delta_);
}

void Time::setTimeScale(float scale) {
  timeScale_ = (std::isfinite(scale) && scale > 0.0f) ? scale : 0.0f;
}

int Time::beginFrame(double unscaledDelta) {
  if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.0) unscaledDelta = 0.0;
  ++frameCount_;
  unscaledDelta_ = unscaledDelta;
  unscaledTime_ += unscaledDelta;
  delta_ = unscaledDelta * static_cast<double>(timeScale_);
  time_ += delta_;
  if (timeScale_ <= 0.0f) return 0;

  accumulator_ += delta_;
  const double step = static_cast<double>(kFixedDelta);
  int steps = static_cast<int>(std::floor((accumulator_ + kStepSlack) / step));
  if (steps > kMaxFixedStepsPerFrame) {
    // A long stall: run the cap and drop the rest instead of spiralling.
    steps = kMaxFixedStepsPerFrame;
    accumulator_ = 0.0;
    fixedTime_ = time_ - steps * step;
  } else {
    accumulator_ -= steps * step;
    if (accumulator_ < 0.0) accumulator_ = 0.0;
  }
  return steps;
}

void Time::beginFixedStep() {
  fixedTime_ += static_cast<double>(kFixedDelta);
  inFixedStep_ = true;
}

void Time::endFixedStep() {
  inFixedStep_ = false;
}

void Time::reset() {
  time_ = unscaledTime_ = delta_ = unscaledDelta_ = fixedTime_ = accumulator_ = 0.0;
  timeScale_ = 1.0f;
  frameCount_ = 0;
  inFixedStep_ = false;
}

}  // namespace engine
