/*
 * Checks the easing curves by properties they share and by a table of known points. One test walks
 * the enum by number and looks at the ends of each curve, another derives the out and in-out forms
 * from the in form, and the last compares single values.
 */
#include "engine/easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using engine::Ease;
using engine::ease;

namespace {

struct Family {
  Ease in, out, inOut;
};
// Linear is absent because it has no in, out and in-out forms to compare.
const Family kFamilies[] = {
    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    {Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

}  // namespace

TEST(Easing, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  // Relies on the enum counting up from 0 without gaps; a curve added after InOutBounce would not
  // be covered.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(engine::easeName(e)));
    // Exact equality, so a finished animation rests on its target with no rounding remainder.
    EXPECT_EQ(ease(e, 0.0f), 0.0f);
    EXPECT_EQ(ease(e, 1.0f), 1.0f);
    // Out of range and NaN progress clamp to the ends.
    EXPECT_EQ(ease(e, -0.5f), 0.0f);
    EXPECT_EQ(ease(e, 1.5f), 1.0f);
    EXPECT_EQ(ease(e, std::nanf("")), 0.0f);
    // Close to the ends the curve is close to them too (no jump at the last frame).
    EXPECT_NEAR(ease(e, 0.999f), 1.0f, 0.05f);
    // OutCirc is the tight case: sqrt(1 - 0.999 * 0.999) is about 0.045, just inside the
    // tolerance.
    EXPECT_NEAR(ease(e, 0.001f), 0.0f, 0.05f);
  }
}

TEST(Easing, OutMirrorsInAndInOutJoinsHalvesOfIn) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(std::string(engine::easeName(f.in)));
    EXPECT_NEAR(ease(f.inOut, 0.5f), 0.5f, 1e-5f);
    for (float t : {0.1f, 0.25f, 0.4f, 0.6f, 0.75f, 0.9f}) {
      SCOPED_TRACE(t);
      // For the quadratic at t = 0.25: in(0.75) is 0.5625, so out must be 0.4375.
      EXPECT_NEAR(ease(f.out, t), 1.0f - ease(f.in, 1.0f - t), 1e-5f);
      // Back and elastic curves use their own in-out constants.
      if (f.in == Ease::InBack || f.in == Ease::InElastic) continue;
      if (t < 0.5f) {
        // The first half runs the in curve at double speed and half height: quadratic at 0.25
        // gives in(0.5) / 2 = 0.125.
        EXPECT_NEAR(ease(f.inOut, t), ease(f.in, 2.0f * t) / 2.0f, 2e-4f);
      } else {
        // 2t - 1 stretches the second half back to 0..1: quadratic at 0.75 gives 0.5 + out(0.5) /
        // 2 = 0.875.
        EXPECT_NEAR(ease(f.inOut, t), 0.5f + ease(f.out, 2.0f * t - 1.0f) / 2.0f, 2e-4f);
      }
    }
  }
}

TEST(Easing, KnownValuesAndOvershoots) {
  struct Case {
    Ease e;
    float t;
    float expected;
  };
  // The values follow from the usual formulas. InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2, and
  // InExpo at 0.5 is 2 to the power of -5 = 0.03125.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutQuart, 0.5f, 0.9375f},    {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InExpo, 0.5f, 0.03125f},     {Ease::InCirc, 0.6f, 0.2f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBack, 0.5f, -0.0876975f},  // dips below the start
      {Ease::OutBack, 0.5f, 1.0876975f},                                      // passes the end
      {Ease::OutElastic, 0.1f, 1.25f},                                        // passes the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::easeName(c.e)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(ease(c.e, c.t), c.expected, 1e-4f);
  }
}
