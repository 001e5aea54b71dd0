#pragma once
// The UTC wall clock. Nothing in the game reads the system clock directly: tests replace it.
#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // Current UTC time: the system clock, or the source a test installed.
  static TimePoint now();
  // Whole seconds since the Unix epoch.
  static int64_t unixSeconds();

  // Test control: a fixed time that only moves by advance(), or any source; reset() restores the system
  // clock.
  static void setFixed(TimePoint t);
  static void setFixedUnix(int64_t seconds);
  static void advance(double seconds);
  static void setSource(std::function<TimePoint()> source);
  static void reset();
  static bool isReplaced();
};

// Replaces the clock for one scope, for tests.
class ScopedFixedClock {
 public:
  explicit ScopedFixedClock(int64_t unixSeconds) { Clock::setFixedUnix(unixSeconds); }
  ~ScopedFixedClock() { Clock::reset(); }
  ScopedFixedClock(const ScopedFixedClock&) = delete;
  ScopedFixedClock& operator=(const ScopedFixedClock&) = delete;
};

}  // namespace engine
