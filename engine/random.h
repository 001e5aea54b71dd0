#pragma once
// The engine's seedable generators: one for values, one for shuffles. Tests seed both.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  // Integer in [min, max): max is exclusive; an empty range returns min.
  static int range(int min, int max);
  // Float in [min, max]: both ends inclusive.
  static float range(float min, float max);
  // Float in [0, 1].
  static float value();

  static void seed(uint32_t s);
  static void seedShuffle(uint32_t s);
  static std::mt19937& engine();
  static std::mt19937& shuffleEngine();
};

}  // namespace engine
