#pragma once
// Random draws, weighted choice, angles, small parsers and bit helpers of MyUtils.
// Every draw uses the engine's value generator (engine::Random), so tests seed it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object_math.h"

namespace engine {
class GameObject;
}

struct MyUtilsMath {
  // Draws.
  static int randomInt(int max);                 // 0 .. max - 1; 0 when max <= 0
  static int randomIntWithin(int min, int max);  // min .. max, both included
  static float random(float max);                // 0 .. max, both ends possible
  static float randomWithin(float min, float max);
  static bool chance(int num);      // num per cent
  static bool chance1000(int num);  // num per mille

  // Weighted and skewed choice.
  static int getTotalValueInArray(const std::vector<int>& values);
  static int randomIndexInArray(const std::vector<int>& weightArray, bool bShowChanceLog = false);
  // The first index whose running weight sum is greater than number; the array's length when none.
  static int decideIndexInArray(int number, const std::vector<int>& weightArray, bool bShowChanceLog = false);
  // Index 0 .. total - 1, each half as likely as the one before; the last takes the rest.
  static int decideIndex(int total);

  // Angles (single precision).
  static float angle2Radian(float angle);
  static float radian2Angle(float radian);
  static float Sin(float angle);
  static float Cos(float angle);

  // Optional white space, an optional sign, decimal digits; anything else or out of range gives 0.
  static int parseInt(std::string_view text);
  // Same rules; false when the text is not a 32-bit decimal integer.
  static bool tryParseInt(std::string_view text, int& out);
  // A decimal float (white space, sign, point, exponent allowed); false when it is not one.
  static bool tryParseFloat(std::string_view text, float& out);

  // "(1.5, -2)" or "1.5,-2": exactly two pieces (three for string2Vector3). Another number of pieces
  // logs "wrong string value!" and gives the zero vector; a piece that is not a number gives the
  // zero vector, a warning, and clears *pOk.
  static engine::Vec2 string2Vector2(std::string_view text, bool* pOk = nullptr);
  static engine::Vec3 string2Vector3(std::string_view text, bool* pOk = nullptr);

  // Mirrors the object horizontally: the x of its local scale changes sign.
  static void revertDirection(engine::GameObject* obj);

  // (val >> offset) % (1 << bits), shift counts modulo 32.
  static int getBinaryValue(int val, int offset, int bits);
  // val in base 2 (negative: 32 two's-complement digits), padded with "0" to bits characters.
  static std::string getBinaryString(int val, int bits);
};
