#pragma once
// Numeric helpers for game formulas. Formulas stay in float, in written order; every rounding,
// truncation and 32-bit product goes through here so results never depend on undefined behaviour.
#include <cmath>
#include <cstdint>
#include <limits>

namespace numeric {

// Round half to even, the one rounding rule of the game (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline float roundHalfEven(float v) {
  return std::nearbyint(v);
}
inline double roundHalfEven(double v) {
  return std::nearbyint(v);
}

// float/double -> int32 truncating toward zero. NaN gives 0; values beyond the range saturate.
inline int32_t toInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483649.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}
inline int32_t toInt(float v) {
  return toInt(static_cast<double>(v));
}

// float/double -> int64 truncating toward zero, same rules.
inline int64_t toLong(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  if (v < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(v);
}
inline int64_t toLong(float v) {
  return toLong(static_cast<double>(v));
}

// Round half to even, then to int32 with the rules of toInt.
inline int32_t roundToInt(float v) {
  return toInt(roundHalfEven(v));
}
inline int32_t roundToInt(double v) {
  return toInt(roundHalfEven(v));
}

// Largest / smallest integer not above / below v, as int32 with the rules of toInt.
inline int32_t floorToInt(float v) {
  return toInt(std::floor(v));
}
inline int32_t ceilToInt(float v) {
  return toInt(std::ceil(v));
}

// Two's-complement wrapping arithmetic (the overflow behaviour the formulas were written for).
inline int32_t wrap(int64_t v) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}
inline int32_t mulWrap(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
inline int32_t addWrap(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t subWrap(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t negWrap(int32_t a) {
  return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
}
inline int64_t mulWrap(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}
inline int64_t addWrap(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

// Integer division truncating toward zero, as written. A zero divisor gives 0 instead of a crash;
// INT_MIN / -1 wraps to INT_MIN.
inline int32_t divInt(int32_t a, int32_t b) {
  if (b == 0) return 0;
  if (b == -1) return negWrap(a);
  return a / b;
}
// Remainder with the sign of the dividend. A zero divisor gives 0.
inline int32_t modInt(int32_t a, int32_t b) {
  if (b == 0 || b == -1) return 0;
  return a % b;
}

// Arithmetic shift with the count taken modulo 32.
inline int32_t shiftRight(int32_t v, int32_t count) {
  return v >> (count & 31);
}
inline int32_t shiftLeft(int32_t v, int32_t count) {
  return static_cast<int32_t>(static_cast<uint32_t>(v) << (count & 31));
}

}  // namespace numeric
