#pragma once
// Colours as four floats 0..1 (alpha 1 opaque) and their byte form.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Color32&) const = default;
};

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color&) const = default;
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  Color withAlpha(float alpha) const { return {r, g, b, alpha}; }

  Color32 toBytes() const;
  static Color fromBytes(Color32 c);
  static Color fromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
  // "#RRGGBB", "#RRGGBBAA" or "#RGB"; nothing for anything else.
  static std::optional<Color> parseHtml(std::string_view text);
  // Linear blend; t is clamped to 0..1.
  static Color lerp(const Color& a, const Color& b, float t);

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
