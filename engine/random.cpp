#include "engine/random.h"

namespace engine {
namespace {
std::mt19937& valueGen() {
  static std::mt19937 gen{std::random_device{}()};
  return gen;
}
std::mt19937& shuffleGen() {
  static std::mt19937 gen{std::random_device{}()};
  return gen;
}
}  // namespace

int Random::range(int min, int max) {
  if (max <= min) return min;
  // Work in 64 bits so ranges spanning the whole int domain do not overflow.
  std::uniform_int_distribution<int64_t> dist(min, static_cast<int64_t>(max) - 1);
  return static_cast<int>(dist(valueGen()));
}

float Random::range(float min, float max) {
  if (!(max > min)) return min;
  // 24 random bits give every step of a float in [0, 1], both ends reachable.
  uint32_t bits = valueGen()() >> 8;
  float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
  return min + (max - min) * t;
}

float Random::value() {
  return range(0.0f, 1.0f);
}

void Random::seed(uint32_t s) {
  valueGen().seed(s);
}
void Random::seedShuffle(uint32_t s) {
  shuffleGen().seed(s);
}
std::mt19937& Random::engine() {
  return valueGen();
}
std::mt19937& Random::shuffleEngine() {
  return shuffleGen();
}

}  // namespace engine
