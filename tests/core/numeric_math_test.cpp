/*
 * Pins down number conversion, random draws, weighted choice, text parsing, bit fields, angles and
 * mirroring by comparing each call with a value worked out beforehand. Most tests walk a table of
 * rows and stream the failing input into the message. Draw tests seed the shared generator first,
 * so their counts repeat from run to run. The mirror test works in the global object world and
 * clears it before and after.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "core/numeric.h"
#include "core/utils_math.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/random.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Ties go to the even neighbour, so 1.5 and 2.5 both round to 2, while toInt drops the fraction.
// NaN becomes 0 and values outside the int range stop at its nearest end. 2147483520 is 2^31 -
// 128, the largest float below 2^31, so it must pass through unclamped.
TEST(Numeric, RoundHalfToEvenAndDefinedConversions) {
  struct Case {
    float in;
    int rounded;
    int truncated;
  };
  const Case cases[] = {
      {0.5f, 0, 0},
      {1.5f, 2, 1},
      {2.5f, 2, 2},
      {-0.5f, 0, 0},
      {-1.5f, -2, -1},
      {-2.5f, -2, -2},
      {2.4999f, 2, 2},
      {-2.6f, -3, -2},
      {kNaN, 0, 0},
      {kInf, INT32_MAX, INT32_MAX},
      {-kInf, INT32_MIN, INT32_MIN},
      {3e9f, INT32_MAX, INT32_MAX},
      {-3e9f, INT32_MIN, INT32_MIN},
      {2147483520.0f, 2147483520, 2147483520},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(numeric::roundToInt(c.in), c.rounded) << c.in;
    EXPECT_EQ(numeric::toInt(c.in), c.truncated) << c.in;
  }
  EXPECT_EQ(numeric::toLong(1e30), INT64_MAX);
  EXPECT_EQ(numeric::toLong(std::nan("")), 0);
}

TEST(Numeric, WrappingIntegerArithmetic) {
  EXPECT_EQ(numeric::mulWrap(65536, 65536), 0);
  // 10^10 - 2 * 2^32 = 1410065408, the low 32 bits of the true product.
  EXPECT_EQ(numeric::mulWrap(100000, 100000), 1410065408);
  EXPECT_EQ(numeric::addWrap(INT32_MAX, 1), INT32_MIN);
  EXPECT_EQ(numeric::subWrap(INT32_MIN, 1), INT32_MAX);
  EXPECT_EQ(numeric::negWrap(INT32_MIN), INT32_MIN);
  EXPECT_EQ(numeric::wrap(int64_t{1} << 32 | 7), 7);
  // Division truncates toward zero and the remainder takes the dividend's sign: -3 * 2 + -1 = -7.
  EXPECT_EQ(numeric::divInt(-7, 2), -3);
  EXPECT_EQ(numeric::divInt(7, 0), 0);
  // The true quotient 2^31 does not fit an int, and the plain C++ operators are undefined for this
  // pair, so both divInt and modInt need a defined answer.
  EXPECT_EQ(numeric::divInt(INT32_MIN, -1), INT32_MIN);
  EXPECT_EQ(numeric::modInt(-7, 2), -1);
  EXPECT_EQ(numeric::modInt(INT32_MIN, -1), 0);
}

TEST(Draws, BoundsHold) {
  engine::Random::seed(1234);
  std::map<int, int> dice;
  for (int i = 0; i < 6000; ++i) {
    EXPECT_EQ(MyUtilsMath::randomIntWithin(3, 3), 3);
    ++dice[MyUtilsMath::randomIntWithin(1, 6)];
    EXPECT_FALSE(MyUtilsMath::chance(0));
    EXPECT_TRUE(MyUtilsMath::chance(100));
    EXPECT_TRUE(MyUtilsMath::chance1000(1000));
    float f = MyUtilsMath::randomWithin(-2.0f, 3.0f);
    EXPECT_TRUE(f >= -2.0f && f <= 3.0f);
  }
  // Fatal on failure, because begin() and rbegin() below must not be dereferenced on an empty map.
  ASSERT_EQ(dice.size(), 6u);
  EXPECT_EQ(dice.begin()->first, 1);
  EXPECT_EQ(dice.rbegin()->first, 6);
  for (const auto& [face, n] : dice) EXPECT_GT(n, 800) << face;  // each near 1000: 1 and 6 not halved
  EXPECT_EQ(MyUtilsMath::randomInt(0), 0);
}

TEST(WeightedChoice, RunningSums) {
  struct Case {
    int number;
    std::vector<int> weights;
    int index;
  };
  // The result is the first index whose running sum exceeds the number. For {5, 0, 3} the sums are
  // 5, 5, 8, so 5 skips the zero weight and gives index 2. When no sum exceeds it, the result is
  // the number of weights, which is one past the last index, or 0 for an empty list.
  const Case cases[] = {
      {4, {5, 5}, 0}, {5, {5, 5}, 1},    {9, {5, 5}, 1}, {10, {5, 5}, 2},
      {0, {0, 5}, 1}, {5, {5, 0, 3}, 2}, {0, {}, 0},     {0, {0, 0}, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(MyUtilsMath::decideIndexInArray(c.number, c.weights, false), c.index);
}

TEST(WeightedChoice, ChanceLogAndDraws) {
  engine::LogCapture log;
  // The weights total 4, so the logged shares are 1/4 and 3/4.
  MyUtilsMath::decideIndexInArray(0, {1, 3}, true);
  EXPECT_TRUE(log.contains("===============[check chance]================="));
  EXPECT_TRUE(log.contains("[0] >>> chanceNum = 25.00%"));
  EXPECT_TRUE(log.contains("[1] >>> chanceNum = 75.00%"));

  engine::Random::seed(99);
  for (int i = 0; i < 2000; ++i) {
    int idx = MyUtilsMath::randomIndexInArray({0, 2, 0, 7}, false);
    // A zero weight does not raise the running sum, so indices 0 and 2 can never be drawn.
    EXPECT_TRUE(idx == 1 || idx == 3);
  }
}

TEST(WeightedChoice, HalvingShares) {
  engine::Random::seed(7);
  std::vector<int> counts(3, 0);
  for (int i = 0; i < 20000; ++i) {
    EXPECT_EQ(MyUtilsMath::decideIndex(1), 0);
    ++counts[static_cast<size_t>(MyUtilsMath::decideIndex(3))];
  }
  // 500, 250 and 250 per mille: the last index takes what remains.
  EXPECT_NEAR(counts[0], 10000, 400);
  EXPECT_NEAR(counts[1], 5000, 400);
  EXPECT_NEAR(counts[2], 5000, 400);
  EXPECT_EQ(MyUtilsMath::decideIndex(0), 0);
}

TEST(TextParsers, Integers) {
  struct Case {
    const char* text;
    int value;
  };
  // Blanks around the number and one sign are accepted. Anything else, including a value one above
  // INT32_MAX, gives 0, so a caller cannot tell a failed parse from a real zero.
  const Case cases[] = {
      {" 42 ", 42}, {"-7", -7}, {"+7", 7},  {"4.2", 0}, {"2147483648", 0}, {"-2147483648", INT32_MIN},
      {"", 0},      {"+-1", 0}, {"12a", 0}, {"0x10", 0}};
  for (const auto& c : cases) EXPECT_EQ(MyUtilsMath::parseInt(c.text), c.value) << c.text;
}

TEST(TextParsers, Vectors) {
  struct Case {
    const char* text;
    engine::Vec2 v;
    bool ok;
    bool warned;
  };
  // A wrong number of pieces only warns and leaves ok true with a default vector; a piece that is
  // not a number also sets ok to false.
  const Case cases[] = {
      {"(1.5, -2)", {1.5f, -2.0f}, true, false},
      {"1,2", {1.0f, 2.0f}, true, false},
      {" 1e2 , +.5", {100.0f, 0.5f}, true, false},
      {"(1,2", {}, false, true},  // the first piece keeps its parenthesis
      {"1,2,3", {}, true, true},
      {"1", {}, true, true},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    bool ok = true;
    EXPECT_EQ(MyUtilsMath::string2Vector2(c.text, &ok), c.v) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(log.count(engine::LogLevel::Warning) > 0, c.warned) << c.text;
  }
  bool ok = true;
  EXPECT_EQ(MyUtilsMath::string2Vector3("(1, 2, 3)", &ok), (engine::Vec3{1.0f, 2.0f, 3.0f}));
  EXPECT_TRUE(ok);
}

TEST(Bits, FieldsAndBinaryTexts) {
  // 44 is 101100 in binary; shifted right by 2 it is 1011, and the low bits kept from that give 3.
  EXPECT_EQ(MyUtilsMath::getBinaryValue(44, 2, 3), 3);
  EXPECT_EQ(MyUtilsMath::getBinaryValue(44, 34, 3), 3);  // shift counts modulo 32
  EXPECT_EQ(MyUtilsMath::getBinaryValue(-1, 0, 31), -1);
  EXPECT_EQ(MyUtilsMath::getBinaryString(5, 8), "00000101");
  // The second argument is a minimum width: short texts are padded with zeros, longer ones are not
  // cut.
  EXPECT_EQ(MyUtilsMath::getBinaryString(5, 2), "101");
  EXPECT_EQ(MyUtilsMath::getBinaryString(0, 3), "000");
  EXPECT_EQ(MyUtilsMath::getBinaryString(-1, 4), std::string(32, '1'));
}

TEST(Angles, SinglePrecisionConstants) {
  EXPECT_FLOAT_EQ(MyUtilsMath::angle2Radian(180.0f), 3.1415925f);
  EXPECT_FLOAT_EQ(MyUtilsMath::radian2Angle(1.0f), 57.29578f);
  EXPECT_NEAR(MyUtilsMath::Sin(90.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(MyUtilsMath::Cos(180.0f), -1.0f, 1e-6f);
}

TEST(Mirror, RevertDirectionFlipsOnlyX) {
  engine::World::clear();
  engine::GameObject& o = engine::GameObject::create("o");
  o.setLocalScale({2.0f, 3.0f, 4.0f});
  MyUtilsMath::revertDirection(&o);
  EXPECT_EQ(o.localScale(), (engine::Vec3{-2.0f, 3.0f, 4.0f}));
  // A null object is accepted and ignored.
  MyUtilsMath::revertDirection(nullptr);
  engine::World::clear();
}

}  // namespace
