#pragma once
// Easing curves for tweens: progress 0..1 in, eased progress out.
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The curve a tween gets when the caller names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in [0, 1]. The ends are exact (0 -> 0, 1 -> 1) so a tween lands on its
// target value; t outside [0, 1] is clamped. Back and elastic curves overshoot in between.
float ease(Ease curve, float t);

std::string_view easeName(Ease curve);

}  // namespace engine
