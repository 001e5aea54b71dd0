#pragma once
// Lays text out in pixels: rich-text spans, wrapping, alignment, line spacing, best fit and preferred
// sizes. The one code path for every back end; drawing only walks the glyphs placed here.
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.h"
#include "engine/text/font.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

struct TextSettings {
  std::shared_ptr<Font> font;  // none: the default font
  int fontSize = 16;
  bool bold = false;
  bool richText = true;
  float lineSpacing = 1.0f;  // multiplies the font's line height
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = false;      // wrap lines at the rectangle's width
  bool truncate = false;  // drop lines that do not fit the rectangle's height
  bool bestFit = false;   // the largest size in [minSize, maxSize] whose text fits the rectangle
  int minSize = 10;
  int maxSize = 40;
  // Never wraps: shrinks to the largest size down to two thirds (10 at least) whose lines fit the
  // rectangle, and cuts a line that is still too wide with an ellipsis (button labels).
  bool fitOneLine = false;
  Color color = Color::white();
};

struct PlacedGlyph {
  char32_t cp = 0;
  float x = 0, y = 0;  // top left of the glyph's cell, from the rectangle's top left, y downward
  float advance = 0;
  int size = 0;
  int line = 0;
  bool bold = false;
  Color color;
};

struct LaidLine {
  float x = 0, y = 0;  // left and top of the line
  float width = 0;
  float height = 0;      // spaced line height
  int ascent = 0;        // of the line's largest size, from its top
  bool wrapped = false;  // ended by wrapping (the next line goes on the same paragraph)
  int firstGlyph = 0, glyphCount = 0;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // spaces included, line breaks not
  std::vector<LaidLine> lines;
  float width = 0;       // widest line
  float height = 0;      // all lines
  int fontSize = 0;      // the size used (best fit's choice)
  bool fits = true;      // everything fits the rectangle
  bool cutWord = false;  // a word wider than its line was cut where it overflowed
};

class TextLayouter {
 public:
  static constexpr float kUnbounded = std::numeric_limits<float>::infinity();
  // Lays the text out in a rectangle of the given size (kUnbounded: no limit on that axis).
  static TextLayout layout(std::string_view text, const TextSettings& settings, float rectWidth,
                           float rectHeight);
  // Width of the widest line without wrapping, at the settings' size.
  static float preferredWidth(std::string_view text, const TextSettings& settings);
  // Height of all lines when wrapped at `width` (kUnbounded: not wrapped).
  static float preferredHeight(std::string_view text, const TextSettings& settings, float width = kUnbounded);
  // Whether a line may break between two characters without a space (ideographs, kana, full-width).
  static bool breaksAnywhere(char32_t cp);
  // Whether wrapping may start a new line at `cur`, after `prev`: after a space, or between
  // ideographs and kana; never inside a word of a spaced script, before a closing mark or after an
  // opening one.
  static bool mayBreakBetween(char32_t prev, char32_t cur);
  // Marks no line may start with (closing brackets, commas, full stops, small kana) or end with
  // (opening brackets).
  static bool isLineStartForbidden(char32_t cp);
  static bool isLineEndForbidden(char32_t cp);
};

}  // namespace engine
