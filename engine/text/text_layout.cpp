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
};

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
};

std::vector<Item> measure(const std::vector<StyledChar>& chars, Font& font, int baseSize, bool baseBold,
                          const Color& baseColor) {
  std::vector<Item> items;
  items.reserve(chars.size());
  for (const StyledChar& c : chars) {
    const int size = Font::clampSize(c.size > 0 ? c.size : baseSize);
    const bool bold = c.bold || baseBold;
    const float adv = c.cp == U'\n' ? 0.0f : font.advance(c.cp == U'\t' ? U' ' : c.cp, size, bold);
    items.push_back({c.cp, adv, size, bold, c.color ? *c.color : baseColor});
  }
  return items;
}

std::vector<LineRange> breakLines(const std::vector<Item>& items, bool wrap, float maxWidth) {
  std::vector<LineRange> lines;
  size_t start = 0;
  float x = 0;
  size_t lastBreak = 0;  // index where a soft break may start the next line; 0 = none in this line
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
      lines.push_back({start, i, width(start, i, false)});
      start = i + 1;
      x = 0;
      lastBreak = 0;
      continue;
    }
    if (wrap && i > start && !isSpace(it.cp) && x + it.adv > maxWidth + kSlack) {
      const bool cjk = TextLayouter::breaksAnywhere(it.cp);
      size_t cut = cjk ? i : (lastBreak > start ? lastBreak : i);
      lines.push_back({start, cut, width(start, cut, true)});
      start = cut;
      x = 0;
      for (size_t k = start; k < i; ++k) x += items[k].adv;
      lastBreak = 0;
    }
    x += it.adv;
    if (isSpace(it.cp) || TextLayouter::breaksAnywhere(it.cp)) lastBreak = i + 1;
    if (i + 1 < items.size() && TextLayouter::breaksAnywhere(items[i + 1].cp)) lastBreak = i + 1;
  }
  lines.push_back({start, items.size(), width(start, items.size(), false)});
  return lines;
}

TextLayout layoutAtSize(const std::vector<StyledChar>& chars, const TextSettings& s, Font& font, int size,
                        float rectW, float rectH, bool truncate) {
  TextLayout out;
  out.fontSize = size;
  const std::vector<Item> items = measure(chars, font, size, s.bold, s.color);
  const bool boundedW = std::isfinite(rectW);
  const std::vector<LineRange> ranges = breakLines(items, s.wrap && boundedW, rectW);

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
    for (size_t k = r.begin; k < r.end; ++k) maxSize = std::max(maxSize, items[k].size);
    if (maxSize == 0) maxSize = size;
    const float raw = static_cast<float>(font.lineHeight(maxSize));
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
  return (c >= 0x2E80 && c <= 0x9FFF) ||  // CJK radicals, punctuation, kana, unified ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||  // Hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
         (c >= 0x20000 && c <= 0x2FFFF);
}

TextLayout TextLayouter::layout(std::string_view text, const TextSettings& s, float rectWidth,
                                float rectHeight) {
  std::shared_ptr<Font> font = s.font ? s.font : Fonts::defaultFont();
  if (!font) return {};
  const std::vector<StyledChar> chars = RichText::parse(text, s.richText);
  if (!s.bestFit)
    return layoutAtSize(chars, s, *font, Font::clampSize(s.fontSize), rectWidth, rectHeight, s.truncate);
  int lo = Font::clampSize(std::min(s.minSize, s.maxSize));
  int hi = Font::clampSize(std::max(s.minSize, s.maxSize));
  int best = lo;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    if (layoutAtSize(chars, s, *font, mid, rectWidth, rectHeight, false).fits) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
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
