/*
 * Maps tween progress through a chosen curve. ease() settles both ends itself and hands curve()
 * only values strictly between 0 and 1, which some of the formulas rely on. Each "out" form is its
 * "in" form turned around, 1 - in(1 - t), and each "in-out" form joins two mirrored halves that
 * meet at 0.5 when t = 0.5. A new curve needs a case in both curve() and easeName().
 */
#include "engine/easing.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the back curves overshoot: InBack at t = 0.5 gives 2.70158 * 0.125 - 1.70158 *
// 0.25, about -0.088.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at height 1. Since n equals d * d, the first reaches 1 at t = 1/d; the
// later ones dip to 0.75, 0.9375 and 0.984375 at their centres. Changing n, d or an offset alone
// breaks the joins.
float outBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Power curves share one shape per family; only the exponent differs.
float inPow(float t, int p) {
  return std::pow(t, static_cast<float>(p));
}
float outPow(float t, int p) {
  return 1.0f - std::pow(1.0f - t, static_cast<float>(p));
}
// The factor 2^(p-1) makes the first half end at 0.5 for any p. With p = 2, t = 0.25 gives 2 *
// 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float inOutPow(float t, int p) {
  if (t < 0.5f) return std::pow(2.0f, static_cast<float>(p - 1)) * std::pow(t, static_cast<float>(p));
  return 1.0f - std::pow(-2.0f * t + 2.0f, static_cast<float>(p)) / 2.0f;
}

float curve(Ease e, float t) {
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return inPow(t, 2);
    case Ease::OutQuad:
      return outPow(t, 2);
    case Ease::InOutQuad:
      return inOutPow(t, 2);
    case Ease::InCubic:
      return inPow(t, 3);
    case Ease::OutCubic:
      return outPow(t, 3);
    case Ease::InOutCubic:
      return inOutPow(t, 3);
    case Ease::InQuart:
      return inPow(t, 4);
    case Ease::OutQuart:
      return outPow(t, 4);
    case Ease::InOutQuart:
      return inOutPow(t, 4);
    case Ease::InQuint:
      return inPow(t, 5);
    case Ease::OutQuint:
      return outPow(t, 5);
    case Ease::InOutQuint:
      return inOutPow(t, 5);
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InExpo:
      // The formula alone would give 2^-10, about 0.001, at t = 0; the exact 0 comes from ease().
      // OutExpo misses 1 by the same amount at its end.
      return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                      : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
      // Outside [-1, 1] the root would be of a negative number and give NaN, so t must be clamped
      // beforehand.
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    case Ease::InBack:
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        // Each half stretches its part of t: u runs from 0 to 1 here and from -1 to 0 in the
        // second half. At t = 0.25, u = 0.5 and the result is about -0.1.
        float u = 2.0f * t;
        return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
      }
      float u = 2.0f * t - 2.0f;
      return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
    }
    case Ease::InElastic: {
      // One swing lasts 0.3 of the tween, because 10 * 0.3 * c is a full turn. The 10.75 shift
      // puts the sine at -1 when t = 1, so the curve arrives at exactly 1 in theory.
      constexpr float c = 2.0f * kPi / 3.0f;
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c);
    }
    case Ease::OutElastic: {
      constexpr float c = 2.0f * kPi / 3.0f;
      return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * c) + 1.0f;
    }
    case Ease::InOutElastic: {
      // One swing lasts 0.225 of the tween. At t = 0.5 the sine is -1, so both branches give 0.5
      // and join without a jump.
      constexpr float c = 2.0f * kPi / 4.5f;
      float s = std::sin((20.0f * t - 11.125f) * c);
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                      : (std::pow(2.0f, -20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
    }
    case Ease::InBounce:
      return 1.0f - outBounce(1.0f - t);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      // At t = 0.25 the inner call is outBounce(0.5) = 0.765625, giving about 0.117; t = 0.75 uses
      // the same value and gives about 0.883.
      return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f
                      : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached only by a value that is no enumerator; it then acts as Linear, the name easeName()
  // gives it too.
  return t;
}

}  // namespace

float ease(Ease e, float t) {
  // Comparisons with NaN are false, so the negated test catches it, where t <= 0 would let it
  // through to curve().
  if (!(t > 0.0f)) return 0.0f;  // also NaN
  if (t >= 1.0f) return 1.0f;
  return curve(e, t);
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view easeName(Ease e) {
  switch (e) {
    case Ease::Linear:
      return "Linear";
    case Ease::InQuad:
      return "InQuad";
    case Ease::OutQuad:
      return "OutQuad";
    case Ease::InOutQuad:
      return "InOutQuad";
    case Ease::InCubic:
      return "InCubic";
    case Ease::OutCubic:
      return "OutCubic";
    case Ease::InOutCubic:
      return "InOutCubic";
    case Ease::InQuart:
      return "InQuart";
    case Ease::OutQuart:
      return "OutQuart";
    case Ease::InOutQuart:
      return "InOutQuart";
    case Ease::InQuint:
      return "InQuint";
    case Ease::OutQuint:
      return "OutQuint";
    case Ease::InOutQuint:
      return "InOutQuint";
    case Ease::InSine:
      return "InSine";
    case Ease::OutSine:
      return "OutSine";
    case Ease::InOutSine:
      return "InOutSine";
    case Ease::InExpo:
      return "InExpo";
    case Ease::OutExpo:
      return "OutExpo";
    case Ease::InOutExpo:
      return "InOutExpo";
    case Ease::InCirc:
      return "InCirc";
    case Ease::OutCirc:
      return "OutCirc";
    case Ease::InOutCirc:
      return "InOutCirc";
    case Ease::InBack:
      return "InBack";
    case Ease::OutBack:
      return "OutBack";
    case Ease::InOutBack:
      return "InOutBack";
    case Ease::InElastic:
      return "InElastic";
    case Ease::OutElastic:
      return "OutElastic";
    case Ease::InOutElastic:
      return "InOutElastic";
    case Ease::InBounce:
      return "InBounce";
    case Ease::OutBounce:
      return "OutBounce";
    case Ease::InOutBounce:
      return "InOutBounce";
  }
  return "Linear";
}

}  // namespace engine
