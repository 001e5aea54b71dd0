/*
 * Answers "what time is it" from a fixed time if one is set, else an installed source, else the
 * system clock. Both overrides are shared by the whole program, so they last until reset().
 */
#include "engine/clock.h"

#include <optional>

namespace engine {
namespace {
std::function<Clock::TimePoint()> gSource;
std::optional<Clock::TimePoint> gFixed;
}  // namespace

Clock::TimePoint Clock::now() {
  if (gFixed) return *gFixed;
  if (gSource) return gSource();
  return std::chrono::system_clock::now();
}

int64_t Clock::unixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(now().time_since_epoch()).count();
}

void Clock::setFixed(TimePoint t) {
  // A fixed time replaces the source for good: reset() brings back the system clock, not the old
  // source.
  gSource = nullptr;
  gFixed = t;
}

void Clock::setFixedUnix(int64_t seconds) {
  setFixed(TimePoint(std::chrono::seconds(seconds)));
}

void Clock::advance(double seconds) {
  // Freezes the current time first, so a running clock stops here.
  if (!gFixed) gFixed = now();
  *gFixed +=
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
}

void Clock::setSource(std::function<TimePoint()> source) {
  gFixed.reset();
  gSource = std::move(source);
}

void Clock::reset() {
  gFixed.reset();
  gSource = nullptr;
}

bool Clock::isReplaced() {
  return gFixed.has_value() || static_cast<bool>(gSource);
}

}  // namespace engine
