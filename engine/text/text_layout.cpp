#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/rich_text.h"

namespace engine {
namespace {
constexpr float kSlack = 0.001f;  // measuring error allowed at the edge of a rectangle

struct Item {
  char32_t cp;
  float adv;
  int size;
  bool bold;
  Color color;
  bool glued = false;  // no line may start here: the table joined it to the character before
};

// The tables put a word joiner between characters of a word that must stay on one line (a Japanese
// compound); it takes no room and is not drawn.
constexpr char32_t kWordJoiner = 0x2060;

bool isSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x3000;
}

float anchorX(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return 1.0f;
    default:
      return 0.0f;
  }
}
float anchorY(TextAnchor a) {
  switch (a) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
      return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      return 1.0f;
    default:
      return 0.0f;
  }
}

struct LineRange {
  size_t begin, end;  // items [begin, end)
  float width;        // without the spaces a soft break left at its end
  bool wrapped;       // ended by wrapping, not by a line break or the text's end
};

std::vector<Item> measure(const std::vector<StyledChar>& chars, Font& font, int baseSize, bool baseBold,
                          const Color& baseColor) {
  std::vector<Item> items;
  items.reserve(chars.size());
  bool glued = false;
  for (const StyledChar& c : chars) {
    if (c.cp == kWordJoiner) {
      glued = true;
      continue;
    }
    const int size = Font::clampSize(c.size > 0 ? c.size : baseSize);
    const bool bold = c.bold || baseBold;
    const float adv = c.cp == U'\n' ? 0.0f : font.advance(c.cp == U'\t' ? U' ' : c.cp, size, bold);
    items.push_back({c.cp, adv, size, bold, c.color ? *c.color : baseColor, glued});
    glued = false;
  }
  return items;
}

// Kinds of characters that a line may not start with (closing marks, the dot ending a sentence)
// or end with (opening marks), in CJK and Latin texts alike.
bool isClosing(char32_t c) {
  switch (c) {
    case U'.':
    case U',':
    case U'!':
    case U'?':
    case U':':
    case U';':
    case U')':
    case U']':
    case U'}':
    case U'%':
    case 0x2019:
    case 0x201D:
    case 0x2026:
    case 0x2025:
    case 0x3001:
    case 0x3002:
    case 0x3009:
    case 0x300B:
    case 0x300D:
    case 0x300F:
    case 0x3011:
    case 0x3015:
    case 0x3017:
    case 0x3019:
    case 0x301B:
    case 0x301E:
    case 0x301F:
    case 0x30FB:
    case 0x30FC:
    case 0x3005:
    case 0x309D:
    case 0x309E:
    case 0x30FD:
    case 0x30FE:
    case 0xFF01:
    case 0xFF09:
    case 0xFF0C:
    case 0xFF0E:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF1F:
    case 0xFF3D:
    case 0xFF5D:
    case 0xFF60:
    case 0xFF61:
    case 0xFF63:
    case 0xFF64:
    case 0xFF05:
      return true;
    default:
      break;
  }
  // Small kana sound with the letter before them.
  switch (c) {
    case 0x3041:
    case 0x3043:
    case 0x3045:
    case 0x3047:
    case 0x3049:
    case 0x3063:
    case 0x3083:
    case 0x3085:
    case 0x3087:
    case 0x308E:
    case 0x3095:
    case 0x3096:
    case 0x30A1:
    case 0x30A3:
    case 0x30A5:
    case 0x30A7:
    case 0x30A9:
    case 0x30C3:
    case 0x30E3:
    case 0x30E5:
    case 0x30E7:
    case 0x30EE:
    case 0x30F5:
    case 0x30F6:
      return true;
    default:
      return false;
  }
}

bool isKatakana(char32_t c) {
  return (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC || (c >= 0x31F0 && c <= 0x31FF) ||
         (c >= 0xFF66 && c <= 0xFF9F);
}

bool fillsItsCell(char32_t c) {
  return TextLayouter::breaksAnywhere(c) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) ||
         (c >= 0x3130 && c <= 0x318F);
}

bool isOpening(char32_t c) {
  switch (c) {
    case U'(':
    case U'[':
    case U'{':
    case 0x2018:
    case 0x201C:
    case 0x3008:
    case 0x300A:
    case 0x300C:
    case 0x300E:
    case 0x3010:
    case 0x3014:
    case 0x3016:
    case 0x3018:
    case 0x301A:
    case 0x301D:
    case 0xFF08:
    case 0xFF3B:
    case 0xFF5B:
    case 0xFF5F:
    case 0xFF62:
      return true;
    default:
      return false;
  }
}
}  // namespace

bool TextLayouter::isLineStartForbidden(char32_t cp) {
  return isClosing(cp);
}
bool TextLayouter::isLineEndForbidden(char32_t cp) {
  return isOpening(cp);
}

bool TextLayouter::mayBreakBetween(char32_t prev, char32_t cur) {
  // Spaces stay at the end of the line they follow.
  if (isSpace(cur) || isClosing(cur) || isOpening(prev)) return false;
  if (isSpace(prev)) return true;
  // A run of katakana is one word.
  if (isKatakana(prev) && isKatakana(cur)) return false;
  // Between ideographs and kana anywhere; words of spaced scripts (Latin, Hangul) stay whole.
  return breaksAnywhere(prev) || breaksAnywhere(cur);
}

namespace {
bool mayBreakAt(const std::vector<Item>& items, size_t k) {
  return !items[k].glued && TextLayouter::mayBreakBetween(items[k - 1].cp, items[k].cp);
}

// A paragraph's last line of one ideograph or kana (with its closing marks: "す。") reads as a stray:
// it takes one more character from the line before, where that line can spare it and it fits.
template <typename WidthFn>
void keepNoLoneCharacter(const std::vector<Item>& items, std::vector<LineRange>& lines, float maxWidth,
                         const WidthFn& width) {
  for (size_t l = 1; l < lines.size(); ++l) {
    LineRange& last = lines[l];
    LineRange& prev = lines[l - 1];
    if (last.wrapped || !prev.wrapped) continue;
    size_t count = 0;
    size_t lone = last.begin;
    for (size_t k = last.begin; k < last.end; ++k)
      if (!isSpace(items[k].cp) && !TextLayouter::isLineStartForbidden(items[k].cp)) {
        ++count;
        lone = k;
      }
    if (count != 1 || !TextLayouter::breaksAnywhere(items[lone].cp)) continue;
    // The nearest earlier break that leaves the line before two characters or more.
    for (size_t k = last.begin - 1; k > prev.begin + 1; --k) {
      if (!mayBreakAt(items, k)) continue;
      if (width(k, last.end, false) > maxWidth + kSlack) break;
      prev.end = k;
      prev.width = width(prev.begin, k, true);
      last.begin = k;
      last.width = width(k, last.end, false);
      break;
    }
  }
}

std::vector<LineRange> breakLines(const std::vector<Item>& items, bool wrap, float maxWidth, bool& cutWord) {
  std::vector<LineRange> lines;
  size_t start = 0;
  float x = 0;
  auto width = [&](size_t b, size_t e, bool soft) {
    if (soft)
      while (e > b && isSpace(items[e - 1].cp)) --e;
    float w = 0;
    for (size_t k = b; k < e; ++k) w += items[k].adv;
    return w;
  };
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    if (it.cp == U'\n') {
      lines.push_back({start, i, width(start, i, false), false});
      start = i + 1;
      x = 0;
      continue;
    }
    if (wrap && i > start && !isSpace(it.cp) && x + it.adv > maxWidth + kSlack) {
      // The last place in this line where it may break; none: the word is wider than the line and
      // breaks where it overflows.
      size_t cut = i;
      bool found = false;
      for (size_t k = i; k > start && !found; --k)
        if (mayBreakAt(items, k)) {
          cut = k;
          found = true;
        }
      cutWord = cutWord || !found;
      lines.push_back({start, cut, width(start, cut, true), true});
      start = cut;
      x = 0;
      for (size_t k = start; k < i; ++k) x += items[k].adv;
    }
    x += it.adv;
  }
  lines.push_back({start, items.size(), width(start, items.size(), false), false});
  if (wrap) keepNoLoneCharacter(items, lines, maxWidth, width);
  return lines;
}

TextLayout layoutAtSize(const std::vector<StyledChar>& chars, const TextSettings& s, Font& font, int size,
                        float rectW, float rectH, bool truncate) {
  TextLayout out;
  out.fontSize = size;
  const std::vector<Item> items = measure(chars, font, size, s.bold, s.color);
  const bool boundedW = std::isfinite(rectW);
  const std::vector<LineRange> ranges = breakLines(items, s.wrap && boundedW, rectW, out.cutWord);

  // Vertical metrics first: truncation needs them before placing.
  struct Metrics {
    float raw, spaced;
    int ascent;
  };
  std::vector<Metrics> metrics;
  float y = 0;
  float total = 0;
  for (const LineRange& r : ranges) {
    int maxSize = 0;
    bool fullCell = false;
    for (size_t k = r.begin; k < r.end; ++k) {
      maxSize = std::max(maxSize, items[k].size);
      fullCell = fullCell || fillsItsCell(items[k].cp);
    }
    if (maxSize == 0) maxSize = size;
    // Ideographs, kana and Hangul fill the font's whole line: a pixel of leading keeps the lines apart.
    const float leading = fullCell ? static_cast<float>(std::max(1L, std::lround(maxSize / 16.0f))) : 0.0f;
    const float raw = static_cast<float>(font.lineHeight(maxSize)) + leading;
    const float spaced = std::max(0.0f, raw * s.lineSpacing);
    if (truncate && std::isfinite(rectH) && y + raw > rectH + kSlack) {
      out.fits = false;
      break;
    }
    metrics.push_back({raw, spaced, font.ascent(maxSize)});
    total = y + raw;
    y += spaced;
  }
  out.height = total;
  for (size_t l = 0; l < metrics.size(); ++l) out.width = std::max(out.width, ranges[l].width);

  const float boxW = boundedW ? rectW : out.width;
  const float boxH = std::isfinite(rectH) ? rectH : out.height;
  const float top = std::floor((boxH - out.height) * anchorY(s.alignment));
  y = top;
  for (size_t l = 0; l < metrics.size(); ++l) {
    const LineRange& r = ranges[l];
    LaidLine line;
    line.x = std::floor((boxW - r.width) * anchorX(s.alignment));
    line.y = y;
    line.width = r.width;
    line.height = metrics[l].spaced;
    line.ascent = metrics[l].ascent;
    line.wrapped = r.wrapped;
    line.firstGlyph = static_cast<int>(out.glyphs.size());
    float x = line.x;
    for (size_t k = r.begin; k < r.end; ++k) {
      const Item& it = items[k];
      // Smaller spans sit on the line's baseline.
      const float dy = static_cast<float>(metrics[l].ascent - font.ascent(it.size));
      out.glyphs.push_back({it.cp, x, y + dy, it.adv, it.size, static_cast<int>(l), it.bold, it.color});
      x += it.adv;
    }
    line.glyphCount = static_cast<int>(out.glyphs.size()) - line.firstGlyph;
    out.lines.push_back(line);
    y += metrics[l].spaced;
  }
  if (boundedW && out.width > rectW + kSlack) out.fits = false;
  if (std::isfinite(rectH) && out.height > rectH + kSlack) out.fits = false;
  return out;
}
}  // namespace

bool TextLayouter::breaksAnywhere(char32_t c) {
  // Hangul is written in spaced words and breaks between them like Latin.
  return (c >= 0x2E80 && c <= 0x9FFF) ||  // CJK radicals, punctuation, kana, unified ideographs
         (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
         (c >= 0x20000 && c <= 0x2FFFF);
}

namespace {
// Each line wider than `maxWidth` at `size` loses characters from its end until it fits with "…".
std::vector<StyledChar> ellipsize(const std::vector<StyledChar>& chars, Font& font, int size, bool bold,
                                  float maxWidth) {
  std::vector<StyledChar> out;
  size_t begin = 0;
  auto adv = [&](const StyledChar& c) {
    return font.advance(c.cp == U'\t' ? U' ' : c.cp, Font::clampSize(c.size > 0 ? c.size : size),
                        c.bold || bold);
  };
  while (begin <= chars.size()) {
    size_t end = begin;
    while (end < chars.size() && chars[end].cp != U'\n') ++end;
    float w = 0;
    for (size_t k = begin; k < end; ++k) w += adv(chars[k]);
    if (w <= maxWidth + kSlack) {
      out.insert(out.end(), chars.begin() + static_cast<long>(begin), chars.begin() + static_cast<long>(end));
    } else {
      StyledChar dots = end > begin ? chars[end - 1] : StyledChar{};
      dots.cp = 0x2026;
      const float dotsW = adv(dots);
      size_t keep = begin;
      float kept = 0;
      while (keep < end && kept + adv(chars[keep]) + dotsW <= maxWidth + kSlack) kept += adv(chars[keep++]);
      while (keep > begin && isSpace(chars[keep - 1].cp)) --keep;
      out.insert(out.end(), chars.begin() + static_cast<long>(begin),
                 chars.begin() + static_cast<long>(keep));
      out.push_back(dots);
    }
    if (end < chars.size()) out.push_back(chars[end]);
    begin = end + 1;
  }
  return out;
}
}  // namespace

TextLayout TextLayouter::layout(std::string_view text, const TextSettings& s, float rectWidth,
                                float rectHeight) {
  std::shared_ptr<Font> font = s.font ? s.font : Fonts::defaultFont();
  if (!font) return {};
  const std::vector<StyledChar> chars = RichText::parse(text, s.richText);
  if (s.fitOneLine) {
    TextSettings one = s;
    one.wrap = false;
    const int top = Font::clampSize(s.bestFit ? std::max(s.minSize, s.maxSize) : s.fontSize);
    const int bottom = s.bestFit ? Font::clampSize(std::min(s.minSize, s.maxSize))
                                 : std::min(top, std::max(10, (top * 2 + 2) / 3));
    for (int size = top; size > bottom; --size) {
      TextLayout l = layoutAtSize(chars, one, *font, size, rectWidth, rectHeight, false);
      if (l.fits) return l;
    }
    TextLayout l = layoutAtSize(chars, one, *font, bottom, rectWidth, rectHeight, false);
    if (l.fits || !std::isfinite(rectWidth)) return l;
    return layoutAtSize(ellipsize(chars, *font, bottom, s.bold, rectWidth), one, *font, bottom, rectWidth,
                        rectHeight, false);
  }
  if (!s.bestFit)
    return layoutAtSize(chars, s, *font, Font::clampSize(s.fontSize), rectWidth, rectHeight, s.truncate);
  const int lowest = Font::clampSize(std::min(s.minSize, s.maxSize));
  const int highest = Font::clampSize(std::max(s.minSize, s.maxSize));
  // The largest size that fits; 0 when none does.
  auto largest = [&](bool bWholeWords) {
    int lo = lowest, hi = highest, found = 0;
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      const TextLayout l = layoutAtSize(chars, s, *font, mid, rectWidth, rectHeight, false);
      if (l.fits && !(bWholeWords && l.cutWord)) {
        found = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    return found;
  };
  // A size that keeps every word whole (a katakana run, a marked name) comes first; only when none
  // fits may a word be cut.
  int best = largest(true);
  if (best == 0) best = largest(false);
  if (best == 0) best = lowest;
  return layoutAtSize(chars, s, *font, best, rectWidth, rectHeight, s.truncate);
}

float TextLayouter::preferredWidth(std::string_view text, const TextSettings& settings) {
  TextSettings s = settings;
  s.wrap = false;
  s.bestFit = false;
  s.truncate = false;
  return layout(text, s, kUnbounded, kUnbounded).width;
}

float TextLayouter::preferredHeight(std::string_view text, const TextSettings& settings, float width) {
  TextSettings s = settings;
  s.bestFit = false;
  s.truncate = false;
  return layout(text, s, width, kUnbounded).height;
}

}  // namespace engine
