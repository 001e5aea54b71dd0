#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include "engine/text/rich_text.h"
#include "engine/text/utf8.h"

using engine::Color;
using engine::TextAnchor;
using engine::TextLayouter;
using engine::TextSettings;

namespace {
// Each line's text as the player reads it, without the spaces a wrap leaves at its end.
std::vector<std::string> lineTexts(const engine::TextLayout& layout) {
  std::vector<std::string> out;
  for (const auto& line : layout.lines) {
    std::u32string s;
    for (int i = 0; i < line.glyphCount; ++i) s.push_back(layout.glyphs[line.firstGlyph + i].cp);
    while (!s.empty() && s.back() == U' ') s.pop_back();
    out.push_back(engine::codepointsToUtf8(s));
  }
  return out;
}

TextSettings plain(int size = 16) {
  TextSettings s;
  s.fontSize = size;
  return s;
}
}  // namespace

TEST(RichText, SpansCarryColourSizeAndWeightAndNest) {
  struct Case {
    const char* text;
    const char* shown;
    // per shown character: colour as #RRGGBB or "-" for the text's own, size (0 own), bold
    std::vector<std::tuple<const char*, int, bool>> styles;
  };
  const Case cases[] = {
      {"a<color=#FF0000>b</color>c", "abc", {{"-", 0, false}, {"#FF0000", 0, false}, {"-", 0, false}}},
      {"<color=#0F0>g</color>", "g", {{"#00FF00", 0, false}}},
      {"<b>x<size=30>y</size></b>z", "xyz", {{"-", 0, true}, {"-", 30, true}, {"-", 0, false}}},
      {"<color=#112233>a<color=#445566>b</color>c</color>",
       "abc",
       {{"#112233", 0, false}, {"#445566", 0, false}, {"#112233", 0, false}}},
      // Not markup: stays as text.
      {"<color=red>r", "<color=red>r", {}},
      {"a</b>", "a</b>", {}},
      {"<size=x>s", "<size=x>s", {}},
      {"1 < 2 > 0", "1 < 2 > 0", {}},
      {"<b>open", "open", {{"-", 0, true}, {"-", 0, true}, {"-", 0, true}, {"-", 0, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto chars = engine::RichText::parse(c.text, true);
    EXPECT_EQ(engine::RichText::stripTags(c.text), c.shown);
    ASSERT_EQ(chars.size(), engine::utf8Length(c.shown));
    for (size_t i = 0; i < c.styles.size(); ++i) {
      const auto& [colour, size, bold] = c.styles[i];
      if (std::string(colour) == "-") {
        EXPECT_FALSE(chars[i].color.has_value()) << i;
      } else {
        ASSERT_TRUE(chars[i].color.has_value()) << i;
        EXPECT_EQ(chars[i].color->toBytes(), Color::parseHtml(colour)->toBytes()) << i;
      }
      EXPECT_EQ(chars[i].size, size) << i;
      EXPECT_EQ(chars[i].bold, bold) << i;
    }
  }
  // Without rich text the tags are characters.
  EXPECT_EQ(engine::RichText::parse("<b>x</b>", false).size(), 8u);
}

TEST(RichText, SpanColoursReachTheGlyphsAndTagsTakeNoRoom) {
  TextSettings s = plain();
  s.color = Color(0, 0, 1);
  auto layout = TextLayouter::layout("a<color=#FF8000>bc</color>d", s, TextLayouter::kUnbounded,
                                     TextLayouter::kUnbounded);
  ASSERT_EQ(layout.glyphs.size(), 4u);
  EXPECT_EQ(layout.glyphs[0].color, Color(0, 0, 1));
  EXPECT_EQ(layout.glyphs[1].color.toBytes(), (engine::Color32{255, 128, 0, 255}));
  EXPECT_EQ(layout.glyphs[3].color, Color(0, 0, 1));
  EXPECT_FLOAT_EQ(TextLayouter::preferredWidth("a<color=#FF8000>bc</color>d", s),
                  TextLayouter::preferredWidth("abcd", s));
  // A bigger span raises its line and sits on the same baseline.
  auto mixed =
      TextLayouter::layout("a<size=32>B</size>", s, TextLayouter::kUnbounded, TextLayouter::kUnbounded);
  EXPECT_FLOAT_EQ(mixed.height, 32.0f);
  EXPECT_GT(mixed.glyphs[0].y, mixed.glyphs[1].y);
}

TEST(TextLayout, WrapsInFiveLanguages) {
  // The pixel font is 8 pixels a Latin character and 16 a CJK or Hangul one at size 16.
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one two three", 200, {"one two three"}},
      {"one two three", 64, {"one two", "three"}},
      {"one two three", 56, {"one two", "three"}},
      {"one two three", 55, {"one", "two", "three"}},
      {"abcdefghijkl", 40, {"abcde", "fghij", "kl"}},
      {"a\nb c", 200, {"a", "b c"}},
      {"line\n\nafter", 200, {"line", "", "after"}},
      {"你好世界和平", 64, {"你好世界", "和平"}},          // zh-CN
      {"歡迎來到市集", 48, {"歡迎來", "到市集"}},          // zh-TW
      {"こんにちは世界", 48, {"こんに", "ちは", "世界"}},  // ja: no line of one character
      {"骨のボーンラット", 96, {"骨の", "ボーンラット"}},  // ja: a katakana run stays whole
      {"ホタルのチンキ", 96, {"ホタルの", "チンキ"}},
      {"ガチョウの羽\u2060根です", 96, {"ガチョウの", "羽根です"}},  // a word the table joined
      {"少し失敗しました。", 128, {"少し失敗しま", "した。"}},       // not "。" with one character
      {"안녕하세요 세계", 80, {"안녕하세요", "세계"}},               // ko
      {"화물 내려놓기", 80, {"화물", "내려놓기"}},                   // ko: between words only
      {"정보정보정보", 64, {"정보정보", "정보"}},                    // ko: a word wider than the line
      {"你好世界。和平", 64, {"你好世", "界。和平"}},                // no line starts with a full stop
      {"你好世「界」", 64, {"你好世", "「界」"}},                    // nor ends with an opening mark
      {"あいうちょっと", 64, {"あいう", "ちょっと"}},                // nor starts with a small kana
      {"Gold 金币.", 72, {"Gold", "金币."}},                         // no lone "." or "币." line
      {"one two.", 56, {"one", "two."}},
      {"Gold 金币 100", 64, {"Gold 金", "币 100"}},
      {"<color=#FF0000>red</color> words here", 72, {"red words", "here"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextSettings s = plain();
    s.wrap = true;
    auto layout = TextLayouter::layout(c.text, s, c.width, TextLayouter::kUnbounded);
    EXPECT_EQ(lineTexts(layout), c.lines);
    for (const auto& line : layout.lines) EXPECT_LE(line.width, c.width);
  }
}

TEST(TextLayout, LinesSayWhetherWrappingEndedThem) {
  TextSettings s = plain();
  s.wrap = true;
  auto layout = TextLayouter::layout("one two three\nfour", s, 64, TextLayouter::kUnbounded);
  ASSERT_EQ(layout.lines.size(), 3u);
  EXPECT_TRUE(layout.lines[0].wrapped);
  EXPECT_FALSE(layout.lines[1].wrapped);
  EXPECT_FALSE(layout.lines[2].wrapped);
}

// A button's label keeps to one line: a smaller size while one fits, then an ellipsis.
TEST(TextLayout, FitOneLineShrinksThenEllipsizes) {
  struct Case {
    const char* text;
    float width;
    bool shrunk, cut;
  };
  const Case cases[] = {
      {"Unload", 80, false, false},
      {"Unload cargo", 80, true, false},
      {"화물 내려놓기", 90, true, false},
      {"Unload all of the cargo here now", 80, true, true},
      {"화물 내려놓기 화물 내려놓기", 60, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextSettings s = plain();
    s.fitOneLine = true;
    s.wrap = true;
    auto layout = TextLayouter::layout(c.text, s, c.width, 40);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_LE(layout.width, c.width);
    EXPECT_EQ(layout.fontSize < 16, c.shrunk);
    EXPECT_GE(layout.fontSize, 11);
    const std::string line = lineTexts(layout).front();
    EXPECT_EQ(line.size() >= 3 && line.compare(line.size() - 3, 3, "\u2026") == 0, c.cut) << line;
  }
}

TEST(TextLayout, PreferredSizes) {
  struct Case {
    const char* text;
    int size;
    float lineSpacing;
    float wrapWidth;  // for the preferred height
    float width;
    float height;
  };
  const Case cases[] = {
      {"Hello", 16, 1.0f, TextLayouter::kUnbounded, 40, 16},
      {"Hello", 32, 1.0f, TextLayouter::kUnbounded, 80, 32},
      // Ideographs, kana and Hangul fill the whole line: a pixel of leading per 16 keeps lines apart.
      {"你好", 16, 1.0f, TextLayouter::kUnbounded, 32, 17},
      {"한국어", 20, 1.0f, TextLayouter::kUnbounded, 60, 21},
      {"ab\nabcd", 16, 1.0f, TextLayouter::kUnbounded, 32, 32},
      {"one two three", 16, 1.0f, 64, 104, 32},
      {"one two three", 16, 1.5f, 64, 104, 40},
      {"<b>bold</b>", 16, 1.0f, TextLayouter::kUnbounded, 36, 16},
      {"", 16, 1.0f, TextLayouter::kUnbounded, 0, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextSettings s = plain(c.size);
    s.lineSpacing = c.lineSpacing;
    s.wrap = true;
    EXPECT_FLOAT_EQ(TextLayouter::preferredWidth(c.text, s), c.width);
    EXPECT_FLOAT_EQ(TextLayouter::preferredHeight(c.text, s, c.wrapWidth), c.height);
  }
}

TEST(TextLayout, BestFitPicksTheLargestSizeThatFits) {
  struct Case {
    const char* text;
    bool wrap;
    float w, h;
    int minSize, maxSize;
    int expected;
  };
  const Case cases[] = {
      {"Hello World", false, 100, 30, 8, 40, 18},                         // width bound: 11 characters
      {"Hello World", true, 60, 40, 8, 40, 20},                           // wraps to two lines, height bound
      {"Hi", false, 400, 400, 8, 40, 40},                                 // room to spare: the maximum
      {"A very long sentence that cannot fit", false, 20, 10, 8, 40, 8},  // nothing fits: the minimum
      {"你好世界", true, 50, 50, 8, 40, 23},                              // two lines of 23 and their leading
      {"안녕", false, 64, 64, 10, 60, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextSettings s = plain();
    s.bestFit = true;
    s.wrap = c.wrap;
    s.minSize = c.minSize;
    s.maxSize = c.maxSize;
    auto layout = TextLayouter::layout(c.text, s, c.w, c.h);
    EXPECT_EQ(layout.fontSize, c.expected);
  }
}

TEST(TextLayout, BestFitShrinksRatherThanCutAWord) {
  struct Case {
    const char* text;
    int expected;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"ボーンラット", 10, {"ボーンラット"}},  // at 16 it would be "ボーン" over "ラット"
      {"骨のボーンラット", 10, {"骨の", "ボーンラット"}},
      {"こんにちは世界", 16, {"こんにち", "は世界"}},  // kana may break: no need to shrink
      // Whole at no size: the largest size that fits, cut where it overflows.
      {"ボーンラットボーンラット", 16, {"ボーンラ", "ットボー", "ンラット"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextSettings s = plain();
    s.bestFit = true;
    s.wrap = true;
    s.minSize = 8;
    s.maxSize = 16;
    auto layout = TextLayouter::layout(c.text, s, 64, 54);
    EXPECT_EQ(layout.fontSize, c.expected);
    EXPECT_EQ(lineTexts(layout), c.lines);
  }
}

TEST(TextLayout, AlignmentAndTruncation) {
  TextSettings s = plain();
  s.alignment = TextAnchor::MiddleCenter;
  auto centred = TextLayouter::layout("abcd", s, 100, 50);  // 32 wide, 16 high
  ASSERT_EQ(centred.lines.size(), 1u);
  EXPECT_FLOAT_EQ(centred.lines[0].x, 34);
  EXPECT_FLOAT_EQ(centred.lines[0].y, 17);
  s.alignment = TextAnchor::LowerRight;
  auto corner = TextLayouter::layout("abcd", s, 100, 50);
  EXPECT_FLOAT_EQ(corner.glyphs[0].x, 68);
  EXPECT_FLOAT_EQ(corner.glyphs[0].y, 34);

  s = plain();
  s.truncate = true;
  auto cut = TextLayouter::layout("a\nb\nc", s, 100, 40);
  EXPECT_EQ(lineTexts(cut), (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(cut.fits);
  s.truncate = false;
  auto all = TextLayouter::layout("a\nb\nc", s, 100, 40);
  EXPECT_EQ(all.lines.size(), 3u);
  EXPECT_FALSE(all.fits);
}
