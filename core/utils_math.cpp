/*
 * Turns engine draws into integer, percentage and weighted choices, and reads numbers and vectors
 * from text, reporting bad input through return values. The weighted draw sums its weights, draws
 * below that total and walks the running sum to an index. Vector texts are cut at commas and each
 * piece goes through the public float parser, so both accept the same number forms. Nothing here
 * keeps state of its own.
 */
#include "core/utils_math.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/numeric.h"
#include "core/utils_log.h"
#include "engine/object.h"
#include "engine/random.h"

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

int MyUtilsMath::randomInt(int max) {
  return engine::Random::range(0, max);
}

// The + 1 brings max into the draw: (3, 7) draws 0 .. 4 and returns 3 .. 7. For (7, 3) the span is
// -3, the draw 0 and the result 7.
int MyUtilsMath::randomIntWithin(int min, int max) {
  return numeric::addWrap(min, randomInt(numeric::addWrap(numeric::subWrap(max, min), 1)));
}

float MyUtilsMath::random(float max) {
  return engine::Random::range(0.0f, max);
}

float MyUtilsMath::randomWithin(float min, float max) {
  return engine::Random::range(min, max);
}

bool MyUtilsMath::chance(int num) {
  return randomInt(100) < num;
}

bool MyUtilsMath::chance1000(int num) {
  return randomInt(1000) < num;
}

int MyUtilsMath::getTotalValueInArray(const std::vector<int>& values) {
  int total = 0;
  for (int v : values) total = numeric::addWrap(total, v);
  return total;
}

// Empty or all-zero weights total 0, so the draw is 0 and the result is the array's length; check
// it before using it as an index.
int MyUtilsMath::randomIndexInArray(const std::vector<int>& weightArray, bool bShowChanceLog) {
  return decideIndexInArray(randomInt(getTotalValueInArray(weightArray)), weightArray, bShowChanceLog);
}

int MyUtilsMath::decideIndexInArray(int number, const std::vector<int>& weightArray, bool bShowChanceLog) {
  int total = getTotalValueInArray(weightArray);
  if (bShowChanceLog) {
    std::string list = "[";
    for (size_t i = 0; i < weightArray.size(); ++i) {
      if (i) list += ", ";
      list += std::to_string(weightArray[i]);
    }
    list += "]";
    MyUtilsLog::log(list);
    MyUtilsLog::log("===============[check chance]=================");
    for (size_t i = 0; i < weightArray.size(); ++i) {
      float pct = static_cast<float>(weightArray[i]) / static_cast<float>(total) * 100.0f;
      char buf[64];
      std::snprintf(buf, sizeof(buf), "%.2f", static_cast<double>(pct));
      MyUtilsLog::log("[" + std::to_string(i) + "] >>> chanceNum = " + buf + "%");
    }
  }
  int sum = 0;
  for (size_t i = 0; i < weightArray.size(); ++i) {
    // Weights {10, 30, 60} with number 35 give sums 10 and 40, so index 1. The strict comparison
    // keeps a zero weight from winning a non-negative draw: {0, 5} with 0 gives index 1.
    sum = numeric::addWrap(sum, weightArray[i]);
    if (sum > number) return static_cast<int>(i);
  }
  return static_cast<int>(weightArray.size());
}

int MyUtilsMath::decideIndex(int total) {
  if (total <= 0) return 0;
  int a = randomInt(1000);
  int share = 500;
  int rest = 1000;
  // Each turn lowers a by the share it missed. With total 3, draws 0 .. 499 give 0, 500 .. 749
  // give 1 and 750 .. 874 give 2; 875 .. 999 run out of the loop and also give 2.
  for (int i = 0; i < total; ++i) {
    if (a < share) return i;
    a -= share;
    rest -= share;
    share = rest / 2;
  }
  return total - 1;
}

float MyUtilsMath::angle2Radian(float angle) {
  return angle * 0.017453292f;
}
float MyUtilsMath::radian2Angle(float radian) {
  return radian * 57.29578f;
}
float MyUtilsMath::Sin(float angle) {
  return std::sin(angle2Radian(angle));
}
float MyUtilsMath::Cos(float angle) {
  return std::cos(angle2Radian(angle));
}

bool MyUtilsMath::tryParseInt(std::string_view text, int& out) {
  std::string_view s = trim(text);
  // std::from_chars reads a minus but no plus, so the plus is removed here; the check after it
  // keeps "+-5" from passing as -5.
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) return false;
  }
  if (s.empty()) return false;
  int v = 0;
  auto res = std::from_chars(s.data(), s.data() + s.size(), v, 10);
  // The end-pointer test refuses trailing text such as "12a"; out stays untouched on every
  // failure.
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return false;
  out = v;
  return true;
}

int MyUtilsMath::parseInt(std::string_view text) {
  int v = 0;
  return tryParseInt(text, v) ? v : 0;
}

bool MyUtilsMath::tryParseFloat(std::string_view text, float& out) {
  std::string_view s = trim(text);
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) return false;
  }
  if (s.empty()) return false;
  // Decimal forms only: no hexadecimal, no inf/nan words.
  for (char c : s) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+')) return false;
  }
  float v = 0.0f;
  auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (res.ptr != s.data() + s.size()) return false;
  // std::from_chars leaves v unchanged when the value is out of range, so strtof supplies the
  // result: "1e50" gives infinity and still counts as success.
  if (res.ec == std::errc::result_out_of_range) {
    // Too large reads as infinity, too small as zero, like the usual float readers.
    std::string copy(s);
    v = std::strtof(copy.c_str(), nullptr);
  } else if (res.ec != std::errc()) {
    return false;
  }
  out = v;
  return true;
}

// getBinaryValue(44, 2, 3) reads three bits from bit 2 upwards: 44 >> 2 is 11, and 11 % 8 is 3.
int MyUtilsMath::getBinaryValue(int val, int offset, int bits) {
  return numeric::modInt(numeric::shiftRight(val, offset), numeric::shiftLeft(1, bits));
}

std::string MyUtilsMath::getBinaryString(int val, int bits) {
  // Unsigned, so the right shift brings in zeros and the loop ends for negative values too.
  uint32_t u = static_cast<uint32_t>(val);
  std::string s;
  if (u == 0) s = "0";
  while (u) {
    s.insert(s.begin(), static_cast<char>('0' + (u & 1u)));
    u >>= 1;
  }
  if (bits > 0 && s.size() < static_cast<size_t>(bits))
    s.insert(0, static_cast<size_t>(bits) - s.size(), '0');
  return s;
}

namespace {

// Splits a vector text into its float pieces: 0 = wrong piece count, -1 = a piece is no number.
int vectorPieces(std::string_view text, size_t wanted, float* out) {
  // Parentheses come off only as a pair at the very ends. Blanks around the pieces are left for
  // tryParseFloat to trim, so "(1.5, -2)" yields "1.5" and " -2".
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') text = text.substr(1, text.size() - 2);
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    pieces.push_back(
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (pieces.size() != wanted) return 0;
  for (size_t i = 0; i < wanted; ++i) {
    if (!MyUtilsMath::tryParseFloat(pieces[i], out[i])) return -1;
  }
  return 1;
}

// Never sets *pOk to true: the caller starts it as true, and one flag can then cover several
// calls.
bool vectorFromText(std::string_view text, size_t wanted, float* out, bool* pOk) {
  int r = vectorPieces(text, wanted, out);
  if (r == 1) return true;
  if (r == 0) {
    MyUtilsLog::logWarning("wrong string value!");
  } else {
    MyUtilsLog::logWarning("wrong number in the vector text: " + std::string(text));
    if (pOk) *pOk = false;
  }
  return false;
}

}  // namespace

engine::Vec2 MyUtilsMath::string2Vector2(std::string_view text, bool* pOk) {
  float v[2] = {0.0f, 0.0f};
  if (!vectorFromText(text, 2, v, pOk)) return {};
  return {v[0], v[1]};
}

engine::Vec3 MyUtilsMath::string2Vector3(std::string_view text, bool* pOk) {
  float v[3] = {0.0f, 0.0f, 0.0f};
  if (!vectorFromText(text, 3, v, pOk)) return {};
  return {v[0], v[1], v[2]};
}

void MyUtilsMath::revertDirection(engine::GameObject* obj) {
  if (!obj) return;
  engine::Vec3 s = obj->localScale();
  obj->setLocalScale({-s.x, s.y, s.z});
}
