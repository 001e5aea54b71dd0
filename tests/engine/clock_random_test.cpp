/*
 * Checks the tools that make tests repeatable: a clock moved by hand, seeded random numbers and a
 * log capture that counts by level.
 */
#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/random.h"

TEST(Clock, FixedClockMovesOnlyByAdvance) {
  engine::ScopedFixedClock fixed(1700000000);
  EXPECT_EQ(engine::Clock::unixSeconds(), 1700000000);
  engine::Clock::advance(90.5);
  // Whole seconds are reported, so the half second is dropped.
  EXPECT_EQ(engine::Clock::unixSeconds(), 1700000090);
  EXPECT_TRUE(engine::Clock::isReplaced());
}

TEST(Random, SeededSequencesRepeatAndRespectBounds) {
  engine::Random::seed(42);
  std::vector<int> a;
  for (int i = 0; i < 50; ++i) a.push_back(engine::Random::range(0, 3));
  engine::Random::seed(42);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(engine::Random::range(0, 3), a[i]);
  for (int v : a) EXPECT_TRUE(v >= 0 && v < 3);
  // An empty range returns its bound.
  EXPECT_EQ(engine::Random::range(5, 5), 5);
  for (int i = 0; i < 1000; ++i) {
    float f = engine::Random::range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    // The float range may reach its upper bound, while the int range above stops short of it.
    EXPECT_LE(f, 2.0f);
  }
}

TEST(Log, CaptureCountsLevels) {
  engine::LogCapture cap;
  engine::Log::warning("a warning");
  engine::Log::info("hello");
  EXPECT_EQ(cap.count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(cap.contains("hello"));
}
