#pragma once
// Numbers, colours and e-mail addresses as the texts the game shows. Numbers are written in the en-US
// way: "." as decimal point, "-" for negatives, no group separators unless an operation adds them.
#include <concepts>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
struct Color;
}

// Any colour type with float channels r, g, b (and alpha, which the texts drop).
template <class C>
concept RgbColor = requires(const C& c) {
  { c.r } -> std::convertible_to<float>;
  { c.g } -> std::convertible_to<float>;
  { c.b } -> std::convertible_to<float>;
};

struct MyUtilsFormat {
  // Money and percentages.
  static std::string getMoneyString(int val);
  static std::string getApproxMoneyString(int val);
  static std::string getFloatValueString(float val, int maxPrecise);
  static std::string getPercentageValueStr(int val, bool bBaseOn1000, int maxPrecise);
  static std::string getPercentageValueStr(float val, int maxPrecise);

  // A float rounded to 7 significant digits, without trailing zeros (12.5, 30, 0.3333333); outside
  // 1E-05 .. 9999999 in exponent form (1E+07).
  static std::string formatFloat(float val);
  // A float rounded to 7 significant digits and then to `decimals` decimals, halves away from zero.
  static std::string formatFloatFixed(float val, int decimals);

  // Rich text.
  static std::string buildResizedText(std::string_view text, int fontSize);
  static std::string buildLevelString(int level, int fontSize);
  static std::string buildColorfulText(std::string_view text, std::string_view colorHex);
  template <RgbColor Color>
  static std::string buildColorfulText(std::string_view text, const Color& color) {
    return buildColorfulText(text, Color2Hex(color));
  }
  static std::string buildValueColorfulText(std::string_view text);
  static std::string buildColorfulTextByIndex(std::string_view text, int index);
  static std::string builBoldText(std::string_view text, int fontSize = 0);
  static std::string buildItalicText(std::string_view text, int fontSize = 0);

  // Hexadecimal. A colour is anything with float channels r, g, b (alpha is dropped).
  template <RgbColor Color>
  static std::string Color2Hex(const Color& color) {
    return rgb2Hex(color.r, color.g, color.b);
  }
  // Channels from 0 to 1; one outside is the caller's error, logged and clamped.
  static std::string rgb2Hex(float r, float g, float b);
  // "RRGGBB" or "#RRGGBB", opaque; a missing or wrong digit reads as -1.
  static engine::Color Hex2Color(std::string_view hex);
  static std::string Int2Hex(int digit);
  static int Hex2Int(char c);
  static int Hex2Int(std::string_view text);

  // The low totalBits bits of gene in base 2, cut into sectors of sectorBits from the most significant
  // end, each sector coloured by its number (buildColorfulTextByIndex).
  static std::string getGeneString(int gene, int totalBits, int sectorBits);

  // E-mail addresses: local part, "@", domain, optionally a display name with the address in <...>.
  static std::optional<std::string> getEmailDomain(std::optional<std::string_view> fullAddr,
                                                   bool bSilent = false);
  static std::optional<std::string> getEmailUsername(std::optional<std::string_view> fullAddr,
                                                     bool bSilent = false);
  static std::string encryptEmail(std::optional<std::string_view> email);

  // Text measures and literals (lengths in UTF-16 units).
  static bool isChineseChar(char32_t c);
  static int calculateStringMixedLength(std::string_view text);
  static std::string toLiteral(std::string_view input);
};
