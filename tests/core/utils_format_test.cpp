/*
 * Pins the exact text that the MyUtilsFormat helpers produce: money, floats, percentages, rich
 * text tags, hex colours, masked email addresses, escaped literals and coloured bit strings. Most
 * cases are tables of an input and its expected output, run through one loop that adds the input
 * to the failure message. Several helpers build on the same rules, so a change to rounding or to
 * the indexed colours can break more than one test here.
 */
#include "core/utils_format.h"

#include <gtest/gtest.h>

#include "core/json_node.h"
#include "core/my_utils.h"
#include "engine/log.h"
#include "engine/render/color.h"

using engine::Color;

namespace {

// Not an engine type on purpose: Color2Hex and buildColorfulText have to accept a colour type they
// do not know, by its float members r, g, b and a.
struct Rgba {
  float r, g, b, a;
};

TEST(FormatMoney, GroupsAndApproximations) {
  // The short form starts above one million: 1000000 is still written in full, while 1234567 /
  // 1000000 is rounded to 1.23M. 1000000000 still counts in millions, and negative amounts are
  // written in full without grouping. The last row is the smallest int, which cannot be negated
  // within int; it is spelled as a subtraction because 2147483648 does not fit an int literal.
  struct Case {
    int val;
    const char* grouped;
    const char* approx;
  } cases[] = {
      {0, "0", "0"},
      {999, "999", "999"},
      {1000, "1,000", "1000"},
      {1005, "1,005", "1005"},
      {-999, "-999", "-999"},
      {-1005, "-1,005", "-1005"},
      {1000000, "1,000,000", "1000000"},
      {1234567, "1,234,567", "1.23M"},
      {1999999, "1,999,999", "2.00M"},
      {1000000000, "1,000,000,000", "1000.00M"},
      {2147483647, "2,147,483,647", "2.15B"},
      {-2147483647 - 1, "-2,147,483,648", "-2147483648"},
  };
  EXPECT_EQ(MyUtils::getMoneyString(-1005), "-1,005");  // reached through MyUtils too
  for (const auto& c : cases) {
    EXPECT_EQ(MyUtilsFormat::getMoneyString(c.val), c.grouped) << c.val;
    EXPECT_EQ(MyUtilsFormat::getApproxMoneyString(c.val), c.approx) << c.val;
  }
}

TEST(FormatNumbers, SevenDigitsThenDecimalsHalvesAwayFromZero) {
  // With maxPrecise 1 a small fraction vanishes together with its point, 12.05 giving 12, while
  // 12.96 is rounded to one decimal and keeps it as 13.0. The rows with 0, and the one with 2,
  // show up to seven significant digits instead. 0.0001 is still written plainly, 0.00001 with an
  // exponent.
  struct Case {
    float val;
    int maxPrecise;
    const char* text;
  } cases[] = {
      {12.05f, 1, "12"},
      {12.1f, 1, "12.1"},
      {12.96f, 1, "13.0"},
      {-3.05f, 1, "-3"},
      {12.25f, 1, "12.3"},  // a binary half: away from zero, not to even
      {-12.25f, 1, "-12.3"},
      {0.04f, 1, "0"},
      {-0.04f, 1, "0"},
      {12.5f, 0, "12.5"},
      {30.0f, 0, "30"},
      {1.0f / 3.0f, 0, "0.3333333"},
      {2.0f / 3.0f, 2, "0.6666667"},
      {12345675.0f, 0, "1.234568E+07"},  // the 7-digit half rounds away from zero
      {0.0001f, 0, "0.0001"},
      {0.00001f, 0, "1E-05"},
      {-7.5f, 0, "-7.5"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MyUtilsFormat::getFloatValueString(c.val, c.maxPrecise), c.text) << c.val;

  // The first rounding to 7 digits decides the second: 1.005 (binary 1.00499999523) reads as 1.005
  // and rounds up.
  EXPECT_EQ(MyUtilsFormat::formatFloatFixed(1.005f, 2), "1.01");
  // 2.5 is exact in binary and so a true tie; rounding to even would give 2 and -2.
  EXPECT_EQ(MyUtilsFormat::formatFloatFixed(2.5f, 0), "3");
  EXPECT_EQ(MyUtilsFormat::formatFloatFixed(-2.5f, 0), "-3");
  EXPECT_EQ(MyUtilsFormat::formatFloatFixed(0.0f, 2), "0.00");
}

TEST(FormatNumbers, Percentages) {
  // With true the whole number counts tenths of a percent, so 125 is 12.5%; with false it is
  // already the percentage. The float overload takes a ratio and multiplies by 100.
  EXPECT_EQ(MyUtilsFormat::getPercentageValueStr(125, true, 1), "12.5%");
  EXPECT_EQ(MyUtilsFormat::getPercentageValueStr(120, true, 1), "12%");
  EXPECT_EQ(MyUtilsFormat::getPercentageValueStr(15, false, 1), "15%");
  EXPECT_EQ(MyUtilsFormat::getPercentageValueStr(0.3f, 1), "30%");  // 30.000002 has a tiny fraction
  EXPECT_EQ(MyUtilsFormat::getPercentageValueStr(0.125f, 0), "12.5%");
}

TEST(FormatRichText, TagsAndIndexedColours) {
  EXPECT_EQ(MyUtilsFormat::buildResizedText("x", 18), "<size=18>x</size>");
  EXPECT_EQ(MyUtilsFormat::buildLevelString(7, 20), "<size=20>L</size>7");
  EXPECT_EQ(MyUtilsFormat::buildColorfulText("x", "FF4040"), "<color=#FF4040>x</color>");
  EXPECT_EQ(MyUtilsFormat::buildValueColorfulText("x"), "<color=#22AAFF>x</color>");
  // The size argument 10 adds no size tag here, unlike the 18 given to buildResizedText above.
  EXPECT_EQ(MyUtilsFormat::builBoldText("x", 10), "<b>x</b>");
  EXPECT_EQ(MyUtilsFormat::buildItalicText("x", 10), "<i>x</i>");
  // The colours repeat after seven entries, so 7 gives the first one again. The negative rows
  // match a C++ remainder, which keeps the sign: -7 leaves 0 and the first colour, while -1 stays
  // -1 and gives white.
  struct Case {
    int index;
    const char* hex;
  } cases[] = {{0, "F06464"}, {1, "3CA3EC"}, {6, "75EEF9"}, {7, "F06464"}, {-1, "FFFFFF"}, {-7, "F06464"}};
  for (const auto& c : cases)
    EXPECT_EQ(MyUtilsFormat::buildColorfulTextByIndex("t", c.index),
              std::string("<color=#") + c.hex + ">t</color>")
        << c.index;
}

TEST(FormatHex, ColoursAndDigits) {
  EXPECT_EQ(MyUtilsFormat::Color2Hex(Rgba{0.5f, 0.5f, 0.5f, 1.0f}), "808080");  // 127.5 to the even 128
  EXPECT_EQ(MyUtilsFormat::Color2Hex(Rgba{1.0f, 64 / 255.0f, 64 / 255.0f, 1.0f}), "FF4040");
  EXPECT_EQ(MyUtilsFormat::Color2Hex(Rgba{0.0f, 0.0f, 0.0f, 0.0f}), "000000");
  EXPECT_EQ(MyUtilsFormat::buildColorfulText("x", Rgba{0.0f, 1.0f, 0.0f, 1.0f}), "<color=#00FF00>x</color>");
  {
    engine::LogCapture log;
    // Each channel outside 0 to 1 is clamped and logs one error, hence two. The count is read
    // before Int2Hex(16) so that nothing logged by that call can change it.
    EXPECT_EQ(MyUtilsFormat::Color2Hex(Rgba{2.0f, -1.0f, 0.0f, 1.0f}), "FF0000");
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2);
    EXPECT_EQ(MyUtilsFormat::Int2Hex(16), "");
  }
  EXPECT_EQ(MyUtilsFormat::Int2Hex(0), "0");
  EXPECT_EQ(MyUtilsFormat::Int2Hex(15), "F");
  // Exactly one digit from 0-9 or A-F is accepted; lower case, longer and empty text give -1.
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"0", 0}, {"9", 9}, {"A", 10}, {"F", 15}, {"a", -1}, {"G", -1}, {"AB", -1}, {"", -1}};
  for (const auto& c : cases) EXPECT_EQ(MyUtilsFormat::Hex2Int(std::string_view(c.text)), c.value) << c.text;
  EXPECT_EQ(MyUtilsFormat::Hex2Int('C'), 12);
}

TEST(FormatHex, HexTextReadsSixDigitsAndAlwaysGivesOpaque) {
  const Color orange(1.0f, 128.0f / 255.0f, 0.0f, 1.0f);
  struct Case {
    const char* hex;
    Color want;
  } cases[] = {
      {"#ff8000", orange},
      {"FF8000", orange},
      {"FF800080", orange},  // the alpha pair is ignored
      {"GG0000", {-17.0f / 255.0f, 0, 0, 1}},
      {"#0000FF", {0, 0, 1, 1}},
  };
  // A bad digit does not stop the conversion: G counts as -1, so GG becomes -1 * 16 + -1 = -17 and
  // red falls below zero. Lower case letters do work here, although Hex2Int refuses them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    const Color got = MyUtils::Hex2Color(c.hex);
    EXPECT_NEAR(got.r, c.want.r, 1e-5f);
    EXPECT_NEAR(got.g, c.want.g, 1e-5f);
    EXPECT_NEAR(got.b, c.want.b, 1e-5f);
    EXPECT_EQ(got.a, 1.0f);
  }
}

TEST(FormatEmail, PartsAndMasking) {
  // The mask keeps the first character of the domain and writes one star for each further one:
  // host.io has 7 characters, so h and 6 stars. An address that cannot be parsed has no domain,
  // and its whole text serves as username and masked form; empty text has no username either.
  struct Case {
    const char* addr;
    const char* domain;    // nullptr: none
    const char* username;  // nullptr: none
    const char* masked;
  } cases[] = {
      {"john.doe@example.com", "example.com", "john.doe", "john.doe@e**********"},
      {"John Doe <john@example.org>", "example.org", "john", "john@e**********"},
      {"\"a b\"@host.io", "host.io", "\"a b\"", "\"a b\"@h******"},
      {"no-at-sign", nullptr, "no-at-sign", "no-at-sign"},
      {"@example.com", nullptr, "@example.com", "@example.com"},
      {"a..b@example.com", nullptr, "a..b@example.com", "a..b@example.com"},
      {"", nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    const auto domain = MyUtilsFormat::getEmailDomain(std::string_view(c.addr), true);
    const auto username = MyUtilsFormat::getEmailUsername(std::string_view(c.addr), true);
    EXPECT_EQ(domain.has_value(), c.domain != nullptr) << c.addr;
    // EXPECT_EQ does not end the test on a mismatch, so both sides are checked before the optional
    // and the pointer are read.
    if (domain && c.domain) {
      EXPECT_EQ(*domain, c.domain);
    }
    EXPECT_EQ(username.has_value(), c.username != nullptr) << c.addr;
    if (username && c.username) {
      EXPECT_EQ(*username, c.username);
    }
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0) << "silent calls warn nothing: " << c.addr;
    EXPECT_EQ(MyUtilsFormat::encryptEmail(std::string_view(c.addr)), c.masked) << c.addr;
  }
  EXPECT_EQ(MyUtilsFormat::encryptEmail(std::nullopt), "");
  engine::LogCapture log;
  EXPECT_FALSE(MyUtilsFormat::getEmailDomain(std::string_view("bad"), false));
  EXPECT_TRUE(log.contains("cannot parse the email address: bad, e: "));
}

TEST(FormatMeasures, MixedLengthAndLiterals) {
  EXPECT_EQ(MyUtilsFormat::calculateStringMixedLength("\u6751\u838Abcd"),
            7);                                                       // two ideographs, three letters
  EXPECT_EQ(MyUtilsFormat::calculateStringMixedLength("\u3042"), 1);  // kana are not ideographs
  EXPECT_TRUE(MyUtilsFormat::isChineseChar(U'\u4E00'));
  EXPECT_TRUE(MyUtilsFormat::isChineseChar(U'\u9FFF'));
  EXPECT_FALSE(MyUtilsFormat::isChineseChar(U'\uAC00'));
  // The length 14 keeps the text going past its embedded zero byte.
  EXPECT_EQ(MyUtilsFormat::toLiteral(std::string("a\"b\\c\t\n\r\0\a\b\v\f~", 14)),
            "\"a\\\"b\\\\c\\t\\n\\r\\0\\a\\b\\v\\f~\"");
  EXPECT_EQ(MyUtilsFormat::toLiteral("\u00e9\u6751\x7f"), "\"\\u00e9\\u6751\\u007f\"");
  // 1F600 - 10000 = F600 in hex; its upper ten bits, 3D, are added to D800 and its lower ten, 200,
  // to DC00.
  EXPECT_EQ(MyUtilsFormat::toLiteral("\U0001F600"), "\"\\ud83d\\ude00\"");
}

// Beyond U+FFFF each code point is written as its two UTF-16 units, which a JSON reader joins again.
TEST(FormatMeasures, LiteralsOfEveryPlaneReadBackAsJson) {
  struct Case {
    const char* text;
    const char* literal;
  };
  // The first three rows are the edges: the last code point that fits one unit, the first that
  // needs two, and the last of all.
  const Case cases[] = {
      {"\uFFFF", "\"\\uffff\""},
      {"\U00010000", "\"\\ud800\\udc00\""},
      {"\U0010FFFF", "\"\\udbff\\udfff\""},
      {"a\U0001F600b\u6751\U00020BB7", "\"a\\ud83d\\ude00b\\u6751\\ud842\\udfb7\""},
  };
  for (const Case& c : cases) {
    const std::string literal = MyUtilsFormat::toLiteral(c.text);
    EXPECT_EQ(literal, c.literal);
    JSONNode back;
    ASSERT_TRUE(JSONNode::parse(literal, back)) << literal;
    EXPECT_EQ(back.asString(), c.text) << literal;
  }
}

}  // namespace

namespace {

TEST(FormatGene, SectorsFromTheMostSignificantEnd) {
  // 53 is 110101 in six bits. It is cut from the left, so with sectors of 4 the last one is the
  // short 01. Each sector takes the next indexed colour.
  EXPECT_EQ(MyUtilsFormat::getGeneString(53, 6, 4), "<color=#F06464>1101</color><color=#3CA3EC>01</color>");
  EXPECT_EQ(MyUtilsFormat::getGeneString(53, 6, 3), "<color=#F06464>110</color><color=#3CA3EC>101</color>");
  // Only the low bits count.
  EXPECT_EQ(MyUtilsFormat::getGeneString(0xFF, 4, 2), "<color=#F06464>11</color><color=#3CA3EC>11</color>");
  // A sector size of zero or less keeps all digits in one colour. The bit count then pads but does
  // not cut: 5 in 8 bits gets leading zeros, while in 2 bits it is still 101.
  EXPECT_EQ(MyUtilsFormat::getGeneString(5, 8, 0), "<color=#F06464>00000101</color>");
  EXPECT_EQ(MyUtilsFormat::getGeneString(5, 2, -1), "<color=#F06464>101</color>");
}

}  // namespace
