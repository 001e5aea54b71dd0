#pragma once
// Delayed steps of the online services: each runs once, `seconds` of game time later, on a
// temporary object of its own that survives scene changes and goes when the step has run.
#include <functional>

struct OnlineDelay {
  static void after(float seconds, std::function<void()> step);
};
