/*
 * Converts colours between floats, bytes and hex text. Parsed text goes through the byte form, so
 * parseHtml and fromBytes give the same floats for the same bytes.
 */
#include "engine/render/color.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Rounds to the nearest byte, so 0.5 (127.5) becomes 128. Out-of-range values are caught first
// because they would not fit the cast.
uint8_t toByte(float v) {
  if (!(v > 0.0f)) return 0;  // also NaN
  if (v >= 1.0f) return 255;
  return static_cast<uint8_t>(std::lround(v * 255.0f));
}
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

Color32 Color::toBytes() const {
  return {toByte(r), toByte(g), toByte(b), toByte(a)};
}

Color Color::fromBytes(Color32 c) {
  return fromBytes(c.r, c.g, c.b, c.a);
}

Color Color::fromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

std::optional<Color> Color::parseHtml(std::string_view text) {
  if (text.empty() || text[0] != '#') return std::nullopt;
  text.remove_prefix(1);
  // Checking every digit first lets pair and single use hexDigit without meeting its -1.
  for (char c : text)
    if (hexDigit(c) < 0) return std::nullopt;
  auto pair = [&](size_t i) { return static_cast<uint8_t>(hexDigit(text[i]) * 16 + hexDigit(text[i + 1])); };
  // A single digit is written twice: 8 gives 8 * 17 = 136, which is 0x88.
  auto single = [&](size_t i) { return static_cast<uint8_t>(hexDigit(text[i]) * 17); };
  switch (text.size()) {
    case 3:
      return fromBytes(single(0), single(1), single(2));
    case 4:
      return fromBytes(single(0), single(1), single(2), single(3));
    case 6:
      return fromBytes(pair(0), pair(2), pair(4));
    case 8:
      return fromBytes(pair(0), pair(2), pair(4), pair(6));
    default:
      return std::nullopt;
  }
}

Color Color::lerp(const Color& a, const Color& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
