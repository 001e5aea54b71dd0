#pragma once
// Game time. It moves only when the application loop (or the test harness) runs a frame.
//   scaled time     advances by frame delta = unscaled delta x time scale
//   real time       advances by the unscaled delta, whatever the scale
//   fixed steps     0.02 s of scaled time each; inside one, deltaTime() reads the fixed delta
#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float kFixedDelta = 0.02f;
  static constexpr int kMaxFixedStepsPerFrame = 8;

  // Scaled seconds since start (the start of the current frame; inside a fixed step, of that step).
  static float time() { return static_cast<float>(timeD()); }
  static double timeD();
  // Real seconds since start, at the start of the current frame.
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  static double unscaledTimeD() { return unscaledTime_; }
  // This frame's scaled delta (the fixed delta inside a fixed step).
  static float deltaTime();
  static float unscaledDeltaTime() { return static_cast<float>(unscaledDelta_); }
  static float fixedDeltaTime() { return kFixedDelta; }
  // Scaled time at the current or last fixed step.
  static float fixedTime() { return static_cast<float>(fixedTime_); }
  static float timeScale() { return timeScale_; }
  // Negative scales count as 0.
  static void setTimeScale(float scale);
  // Frames begun since start; 1 during the first frame.
  static int64_t frameCount() { return frameCount_; }
  static bool inFixedStep() { return inFixedStep_; }

  // Loop control. beginFrame returns the number of fixed steps due this frame (at most 8, none while
  // the scale is 0); the loop wraps each in beginFixedStep/endFixedStep.
  static int beginFrame(double unscaledDelta);
  static void beginFixedStep();
  static void endFixedStep();
  // Back to zero time, scale 1, frame 0 (a new app or harness).
  static void reset();

 private:
  static inline double time_ = 0.0;
  static inline double unscaledTime_ = 0.0;
  static inline double delta_ = 0.0;
  static inline double unscaledDelta_ = 0.0;
  static inline double fixedTime_ = 0.0;
  static inline double accumulator_ = 0.0;
  static inline float timeScale_ = 1.0f;
  static inline int64_t frameCount_ = 0;
  static inline bool inFixedStep_ = false;
};

}  // namespace engine
