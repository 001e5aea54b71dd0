#pragma once
// Texts against their rects: what a window shows must fit inside its panel in every language.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/string_utils.h"
#include "engine/object.h"
#include "engine/render/display.h"
#include "engine/render/draw_system.h"
#include "engine/text/glyph_cache.h"
#include "engine/text/text_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace textfit {

// Texts that show (active, not squeezed to nothing, not empty) and do not fit their rects, under the
// roots. `checked` counts the texts looked at; texts meant to run on sideways are skipped when asked.
inline std::vector<std::string> overflowing(std::vector<engine::GameObject*> stack, int* checked = nullptr,
                                            bool bSkipSideways = false) {
  std::vector<std::string> bad;
  while (!stack.empty()) {
    engine::GameObject* o = stack.back();
    stack.pop_back();
    if (!o || !o->activeInHierarchy()) continue;
    for (engine::GameObject* c : o->children()) stack.push_back(c);
    auto* t = o->getComponent<engine::Text>();
    const engine::Vec3 s = o->lossyScale();
    if (!t || t->text().empty() || s.x <= 0.0f || s.y <= 0.0f) continue;
    if (bSkipSideways && t->horizontalOverflow == engine::HorizontalWrapMode::Overflow) continue;
    if (checked) ++*checked;
    const engine::TextLayout l = t->currentLayout();
    auto* r = o->getComponent<engine::RectTransform>();
    const engine::Vec2 size = r ? r->size() : engine::Vec2{};
    if (!l.fits || l.width > size.x + 0.5f || l.height > size.y + 0.5f)
      bad.push_back(o->name() + " \"" + t->text() + "\" " + std::to_string(l.width) + "x" +
                    std::to_string(l.height) + " in " + std::to_string(size.x) + "x" +
                    std::to_string(size.y));
  }
  return bad;
}

// ---- Texts as the screen shows them ----

// The object's path from its canvas, for messages.
inline std::string pathOf(const engine::GameObject* o) {
  std::string p;
  for (; o; o = o->parent()) p = "/" + o->name() + p;
  return p;
}

// A text the UI draws this frame, with its glyphs' boxes in screen pixels, cut to its mask.
struct ShownText {
  engine::GameObject* object = nullptr;
  engine::Text* text = nullptr;
  size_t order = 0;    // position in the UI's back-to-front walk
  float alpha = 1.0f;  // of its groups and canvas renderer
  bool clipped = false;
  engine::UiRect clip;                // screen rectangle, when clipped
  std::vector<engine::UiRect> lines;  // one box per laid-out line, over its glyphs (spaces excepted)
  engine::UiRect bounds;              // around the lines
};

// A drawn picture that hides what lies under it: a text of a window below does not show through.
struct Cover {
  size_t order = 0;
  engine::UiRect rect;
  float alpha = 1.0f;
  const engine::GameObject* object = nullptr;
};

struct Screen {
  engine::UiRect canvas;
  std::vector<ShownText> texts;
  std::vector<Cover> covers;
  std::vector<Cover> pictures;  // every picture that shows at all, faint ones included
};

namespace detail {
inline engine::UiRect cut(const engine::UiRect& a, const engine::UiRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
inline bool empty(const engine::UiRect& r) {
  return r.width <= 0.0f || r.height <= 0.0f;
}
inline bool inside(const engine::UiRect& inner, const engine::UiRect& outer, float slack) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.xMax() <= outer.xMax() + slack &&
         inner.yMax() <= outer.yMax() + slack;
}
inline engine::UiRect around(const engine::UiRect& a, const engine::UiRect& b) {
  if (empty(a)) return b;
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}
inline std::string describe(const engine::UiRect& r) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.width, r.height);
  return buf;
}
// Colour alpha at or under this shows nothing worth reading or hiding.
constexpr float kFaint = 0.05f;
// An image hides what lies under it from this alpha on.
constexpr float kOpaque = 0.6f;
}  // namespace detail

// What the UI draws now, laid out first as a frame would: every shown text (active, visible, not
// squeezed to nothing, not cut away whole by its mask) and every opaque image.
inline Screen readScreen() {
  using namespace engine;
  UiSystem::layoutAll();
  Screen out;
  for (GameObject* root : World::roots())
    if (auto* c = root->getComponent<Canvas>(); c && c->isActiveAndEnabled())
      if (auto* rt = root->getComponent<RectTransform>())
        out.canvas = detail::around(out.canvas, rt->worldRect());
  const std::vector<UiElement> all = UiSystem::walk();
  for (size_t i = 0; i < all.size(); ++i) {
    const UiElement& e = all[i];
    Graphic* g = e.graphic;
    GameObject& o = g->gameObject();
    const Vec3 s = o.lossyScale();
    if (s.x <= 0.0f || s.y <= 0.0f) continue;
    const float alpha = e.alpha * g->color.a * g->tint.a;
    RectTransform* rt = g->rectTransform();
    if (!rt) continue;
    auto* t = dynamic_cast<Text*>(g);
    if (!t) {
      const UiRect r = e.clipped ? detail::cut(rt->worldRect(), e.clip) : rt->worldRect();
      if (alpha >= detail::kOpaque && !detail::empty(r)) out.covers.push_back({i, r, alpha, &o});
      if (alpha > detail::kFaint && !detail::empty(r)) out.pictures.push_back({i, r, alpha, &o});
      continue;
    }
    if (alpha <= detail::kFaint || t->text().empty()) continue;
    const TextLayout l = t->currentLayout();
    const UiRect local = rt->rect();
    ShownText st{&o, t, i, e.alpha, e.clipped, e.clip, {}, {}};
    for (const LaidLine& line : l.lines) {
      float x0 = 0, x1 = 0, yTop = 0, yBottom = 0;
      bool any = false;
      for (int k = line.firstGlyph; k < line.firstGlyph + line.glyphCount; ++k) {
        const PlacedGlyph& pg = l.glyphs[static_cast<size_t>(k)];
        if (pg.cp == U' ' || pg.cp == U'\t') continue;
        const float gx0 = local.x + pg.x, gx1 = gx0 + pg.advance;
        const float gTop = local.yMax() - pg.y, gBottom = gTop - static_cast<float>(pg.size);
        x0 = any ? std::min(x0, gx0) : gx0;
        x1 = any ? std::max(x1, gx1) : gx1;
        yTop = any ? std::max(yTop, gTop) : gTop;
        yBottom = any ? std::min(yBottom, gBottom) : gBottom;
        any = true;
      }
      if (!any) continue;
      const Vec2 a = o.transformPoint({x0, yBottom, 0}).xy(), b = o.transformPoint({x1, yTop, 0}).xy();
      UiRect box{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
      if (e.clipped) box = detail::cut(box, e.clip);
      if (detail::empty(box)) continue;
      st.lines.push_back(box);
      st.bounds = detail::around(st.bounds, box);
    }
    if (!st.lines.empty()) out.texts.push_back(std::move(st));
  }
  return out;
}

// The window a shown object belongs to, and the panel the window draws (its rect in screen pixels;
// empty when the window draws none of its own).
struct Window {
  const engine::GameObject* root = nullptr;
  engine::UiRect panel;
};
using WindowOf = std::function<Window(const engine::GameObject&)>;

// Where the checks need leeway: glyph boxes may touch by a pixel, and a panel's border is thin.
constexpr float kTouch = 1.0f;

// Shown texts whose rects cannot hold them: lines cut by truncation, or a size beyond the rect where
// the text is not set to run on (sideways or downwards).
inline std::vector<std::string> notFitting(const Screen& screen) {
  std::vector<std::string> bad;
  for (const ShownText& st : screen.texts) {
    const engine::Text& t = *st.text;
    const engine::TextLayout l = t.currentLayout();
    const engine::Vec2 size = t.rectTransform()->size();
    // Spaces ending a line show nothing: a story's closing space may run past the edge.
    float width = 0.0f;
    for (const engine::LaidLine& line : l.lines) {
      float w = line.width;
      for (int k = line.firstGlyph + line.glyphCount - 1; k >= line.firstGlyph; --k) {
        const engine::PlacedGlyph& g = l.glyphs[static_cast<size_t>(k)];
        if (g.cp != U' ' && g.cp != U'\t') break;
        w -= g.advance;
      }
      width = std::max(width, w);
    }
    const bool wide = width > size.x + 0.5f, tall = l.height > size.y + 0.5f;
    const bool cutLines = !l.fits && l.width <= size.x + 0.5f && !tall;
    const bool sideways = t.horizontalOverflow == engine::HorizontalWrapMode::Overflow;
    const bool downwards = t.verticalOverflow == engine::VerticalWrapMode::Overflow;
    if (cutLines || (wide && !sideways) || (tall && !downwards))
      bad.push_back(pathOf(st.object) + " \"" + t.text() + "\" " + std::to_string(width) + "x" +
                    std::to_string(l.height) + " in " + std::to_string(size.x) + "x" +
                    std::to_string(size.y));
  }
  return bad;
}

namespace detail {
// Pairs of shown texts whose glyphs overlap on screen, of one window or of two as asked, unless an
// opaque picture drawn between them hides the lower one there.
inline std::vector<std::string> overlaps(
    const Screen& screen, const WindowOf& windowOf, bool bAcross,
    const std::function<bool(const engine::GameObject&, const engine::GameObject&)>& exempt = {}) {
  std::vector<std::string> bad;
  std::vector<const engine::GameObject*> windows;
  for (const ShownText& st : screen.texts) windows.push_back(windowOf(*st.object).root);
  for (size_t i = 0; i < screen.texts.size(); ++i) {
    for (size_t j = i + 1; j < screen.texts.size(); ++j) {
      if ((windows[i] != windows[j]) != bAcross) continue;
      const ShownText &a = screen.texts[i], &b = screen.texts[j];
      if (exempt && exempt(*a.object, *b.object)) continue;
      const engine::UiRect both = cut(a.bounds, b.bounds);
      if (both.width <= kTouch || both.height <= kTouch) continue;
      for (const engine::UiRect& la : a.lines) {
        bool found = false;
        for (const engine::UiRect& lb : b.lines) {
          const engine::UiRect area = cut(la, lb);
          if (area.width <= kTouch || area.height <= kTouch) continue;
          const bool hidden = std::any_of(screen.covers.begin(), screen.covers.end(), [&](const Cover& c) {
            return c.order > a.order && c.order < b.order && inside(area, c.rect, 0.0f);
          });
          if (hidden) continue;
          bad.push_back(pathOf(a.object) + " \"" + a.text->text() + "\" " + describe(la) + " and " +
                        pathOf(b.object) + " \"" + b.text->text() + "\" " + describe(lb));
          found = true;
          break;
        }
        if (found) break;
      }
    }
  }
  return bad;
}
}  // namespace detail

// Pairs of shown texts of one window whose glyphs overlap on screen, unless an opaque picture drawn
// between them hides the lower one there (a pop panel over its window's texts).
inline std::vector<std::string> overlapping(const Screen& screen, const WindowOf& windowOf) {
  return detail::overlaps(screen, windowOf, false);
}

// A text of one window over a text of another where nothing drawn between hides the lower one: a
// window without a panel of its own (a flying number, a label over the map) on another's words.
// `exempt` names pairs that may overlap.
inline std::vector<std::string> overlappingAcrossWindows(
    const Screen& screen, const WindowOf& windowOf,
    const std::function<bool(const engine::GameObject&, const engine::GameObject&)>& exempt = {}) {
  return detail::overlaps(screen, windowOf, true, exempt);
}

// Shown texts that stick out of their window's panel.
inline std::vector<std::string> outsidePanels(const Screen& screen, const WindowOf& windowOf) {
  std::vector<std::string> bad;
  for (const ShownText& st : screen.texts) {
    const Window w = windowOf(*st.object);
    if (detail::empty(w.panel) || detail::inside(st.bounds, w.panel, kTouch)) continue;
    bad.push_back(pathOf(st.object) + " \"" + st.text->text() + "\" " + detail::describe(st.bounds) +
                  " out of " + pathOf(w.root) + " " + detail::describe(w.panel));
  }
  return bad;
}

// Shown texts the screen's edge cuts: part of their glyphs on the screen, part beyond it. (A text
// wholly off the screen is a panel moved away, not a cut one.)
inline std::vector<std::string> cutAtScreenEdge(const Screen& screen) {
  std::vector<std::string> bad;
  const engine::UiRect edge{0.0f, 0.0f, static_cast<float>(engine::Display::width()),
                            static_cast<float>(engine::Display::height())};
  for (const ShownText& st : screen.texts) {
    const engine::UiRect on = detail::cut(st.bounds, edge);
    if (on.width <= kTouch || on.height <= kTouch || detail::inside(st.bounds, edge, kTouch)) continue;
    bad.push_back(pathOf(st.object) + " \"" + st.text->text() + "\" " + detail::describe(st.bounds) +
                  " cut by the screen " + detail::describe(edge));
  }
  return bad;
}

// ---- Where lines break ----

namespace detail {
inline std::string utf8(char32_t c) {
  return StringUtils::fromCodePoints(std::u32string_view(&c, 1));
}
// Letters and digits of the scripts written in spaced words (Latin, Hangul): a break between two of
// them cuts a word.
inline bool wordChar(char32_t c) {
  return (c < 0x80 && std::isalnum(static_cast<int>(c))) ||
         (c >= 0xC0 && c < 0x250 && c != 0xD7 && c != 0xF7) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}
inline bool closingMark(char32_t c) {
  static const std::u32string kMarks =
      U".,!?:;)]}%\u3001\u3002\uFF0C\uFF0E\uFF1F\uFF01\uFF1A\uFF1B\u300D"
      U"\u300F\uFF09\u3011\u3009\u300B\u3015\uFF3D\uFF5D\u2026\u201D\u2019";
  return kMarks.find(c) != std::u32string::npos;
}
inline bool openingMark(char32_t c) {
  static const std::u32string kMarks =
      U"([{\u300C\u300E\uFF08\u3010\u3008\u300A\u3014\uFF3B\uFF5B\u201C\u2018";
  return kMarks.find(c) != std::u32string::npos;
}
// The line's characters, spaces ending it dropped.
inline std::u32string lineChars(const engine::TextLayout& l, const engine::LaidLine& line,
                                bool bKeepEndSpaces) {
  std::u32string out;
  for (int k = line.firstGlyph; k < line.firstGlyph + line.glyphCount; ++k)
    out += l.glyphs[static_cast<size_t>(k)].cp;
  if (!bKeepEndSpaces)
    while (!out.empty() && (out.back() == U' ' || out.back() == U'\t' || out.back() == 0x3000))
      out.pop_back();
  return out;
}
inline std::string utf8(const std::u32string& s) {
  return StringUtils::fromCodePoints(s);
}
}  // namespace detail

// Lines the wrapping broke badly: starting with a closing mark (a lone "." too) or ending with an
// opening one, or cutting a word of a spaced script in two.
inline std::vector<std::string> badLineBreaks(const Screen& screen) {
  std::vector<std::string> bad;
  for (const ShownText& st : screen.texts) {
    const engine::TextLayout l = st.text->currentLayout();
    for (size_t i = 0; i + 1 < l.lines.size(); ++i) {
      if (!l.lines[i].wrapped) continue;
      const std::u32string end = detail::lineChars(l, l.lines[i], true);
      const std::u32string next = detail::lineChars(l, l.lines[i + 1], false);
      if (end.empty() || next.empty()) continue;
      const std::string where = pathOf(st.object) + " \"" + st.text->text() + "\": \"" +
                                detail::utf8(detail::lineChars(l, l.lines[i], false)) + "\" / \"" +
                                detail::utf8(next) + "\"";
      const std::u32string endTrim = detail::lineChars(l, l.lines[i], false);
      if (detail::closingMark(next.front()))
        bad.push_back(where + " starts a line with " + detail::utf8(next.front()));
      else if (!endTrim.empty() && detail::openingMark(endTrim.back()))
        bad.push_back(where + " ends a line with " + detail::utf8(endTrim.back()));
      else if (detail::wordChar(end.back()) && detail::wordChar(next.front()))
        bad.push_back(where + " breaks inside a word");
    }
  }
  return bad;
}

// Button labels the layout wrapped onto a second line: a label is fitted to its one line instead.
inline std::vector<std::string> wrappedButtonLabels(
    const Screen& screen, const std::function<bool(const engine::GameObject&)>& isLabel) {
  std::vector<std::string> bad;
  for (const ShownText& st : screen.texts) {
    if (!isLabel(*st.object)) continue;
    const engine::TextLayout l = st.text->currentLayout();
    if (std::any_of(l.lines.begin(), l.lines.end(),
                    [](const engine::LaidLine& line) { return line.wrapped; }))
      bad.push_back(pathOf(st.object) + " \"" + st.text->text() + "\" is wrapped onto " +
                    std::to_string(l.lines.size()) + " lines");
  }
  return bad;
}

// ---- The frame's pixels ----

// One frame drawn offscreen, and how its pixels stand to the logical screen.
struct Frame {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  float scaleX = 1.0f, scaleY = 1.0f;  // frame pixels per logical pixel
  int logicalHeight = 0;
  const uint8_t* at(int x, int y) const {
    return rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  }
};

inline Frame captureFrame() {
  Frame f;
  engine::Screenshot::captureFrame(f.rgba, f.width, f.height);
  f.logicalHeight = engine::Display::height();
  f.scaleX = static_cast<float>(f.width) / static_cast<float>(std::max(1, engine::Display::width()));
  f.scaleY = static_cast<float>(f.height) / static_cast<float>(std::max(1, f.logicalHeight));
  return f;
}

namespace detail {
struct Rgb {
  float r = 0, g = 0, b = 0;
};
inline Rgb mix(const Rgb& a, const Rgb& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline float luminance(const Rgb& c) {
  auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
inline float contrast(const Rgb& a, const Rgb& b) {
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
inline Rgb pixel(const Frame& f, int x, int y) {
  const uint8_t* p = f.at(x, y);
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}
inline float channelMedian(std::vector<float>& v) {
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// A glyph of a shown text as the frame should hold it: the font's picture at the size drawn, where
// the layout puts it, in the text's colour over whatever lies behind.
struct GlyphView {
  char32_t cp = 0;
  const engine::Texture* page = nullptr;
  int gx = 0, gy = 0, w = 0, h = 0;  // the picture in its page
  int x = 0, y = 0;                  // its top left in the frame
  Rgb ink;
  float alpha = 1.0f;
  bool bShadow = false;  // a drop shadow under it
  int shadowDx = 0, shadowDy = 0;
  float shadowFx = 0, shadowFy = 0;  // its offset before rounding: it rounds either way by position
  Rgb shadowInk;
  float shadowAlpha = 0.0f;
  float coverage(int px, int py) const {  // of the glyph at a frame pixel
    const int u = px - x, v = py - y;
    if (u < 0 || v < 0 || u >= w || v >= h) return 0.0f;
    const auto& p = page->pixels();
    return p[(static_cast<size_t>(gy + v) * static_cast<size_t>(page->width()) +
              static_cast<size_t>(gx + u)) *
                 4 +
             3] /
           255.0f;
  }
};

// The glyphs of a shown text that nothing drawn later covers and that lie wholly in the frame.
inline std::vector<GlyphView> visibleGlyphs(const Screen& screen, const ShownText& st, const Frame& f) {
  using namespace engine;
  std::vector<GlyphView> out;
  const Text& t = *st.text;
  std::shared_ptr<Font> font = t.font() ? t.font() : Fonts::defaultFont();
  if (!font) return out;
  const TextLayout l = t.currentLayout();
  const UiRect r = const_cast<Text&>(t).rectTransform()->rect();
  const Vec3 scale = st.object->lossyScale();
  const float kx = std::fabs(scale.x) * f.scaleX, ky = std::fabs(scale.y) * f.scaleY;
  const Shadow* shadow = st.object->getComponent<Shadow>();
  if (shadow && !shadow->isActiveAndEnabled()) shadow = nullptr;
  for (const PlacedGlyph& g : l.glyphs) {
    if (g.cp == U' ' || g.cp == U'\t' || g.cp == 0x3000) continue;
    const GlyphQuad q = placeGlyph(*font, g, kx, ky);
    if (!q.glyph || q.glyph->w <= 0 || q.glyph->h <= 0) continue;
    const Vec2 a = st.object->transformPoint({r.x + q.x0, r.yMax() - q.y0, 0}).xy();
    const Vec2 b = st.object->transformPoint({r.x + q.x1, r.yMax() - q.y1, 0}).xy();
    const UiRect box{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    if (st.clipped && !inside(box, st.clip, 0.0f)) continue;
    const bool hidden = std::any_of(screen.pictures.begin(), screen.pictures.end(), [&](const Cover& c) {
      return c.order > st.order && !empty(cut(box, c.rect));
    });
    if (hidden) continue;
    GlyphView v;
    v.cp = g.cp;
    v.page = q.glyph->page;
    v.gx = q.glyph->x;
    v.gy = q.glyph->y;
    v.w = q.glyph->w;
    v.h = q.glyph->h;
    v.x = static_cast<int>(std::lround(a.x * f.scaleX));
    v.y =
        static_cast<int>(std::lround((static_cast<float>(f.logicalHeight) - std::max(a.y, b.y)) * f.scaleY));
    if (v.x < 0 || v.y < 0 || v.x + v.w > f.width || v.y + v.h > f.height) continue;
    const Color c = g.color * t.tint;
    v.ink = {c.r, c.g, c.b};
    v.alpha = std::clamp(c.a * st.alpha, 0.0f, 1.0f);
    if (shadow) {
      const Color sc = shadow->effectColor;
      v.bShadow = true;
      v.shadowInk = {sc.r, sc.g, sc.b};
      v.shadowAlpha = std::clamp(sc.a * c.a * t.tint.a * st.alpha, 0.0f, 1.0f);
      v.shadowFx = shadow->effectDistance.x * kx;
      v.shadowFy = -shadow->effectDistance.y * ky;
      v.shadowDx = static_cast<int>(std::lround(v.shadowFx));
      v.shadowDy = static_cast<int>(std::lround(v.shadowFy));
    }
    out.push_back(v);
  }
  return out;
}

// What a glyph's box shows behind the glyph (and its shadow), when the frame holds the glyph with
// its top left at (x, y): the median of the pixels no ink of it touches, and whether they are plain.
struct Behind {
  Rgb colour;
  bool bPlain = false;
  bool bAny = false;
};
inline Behind behind(const GlyphView& v, const Frame& f, int x, int y) {
  GlyphView at = v;
  at.x = x;
  at.y = y;
  std::vector<float> rs, gs, bs;
  for (int py = y - 1; py <= y + v.h; ++py)
    for (int px = x - 1; px <= x + v.w; ++px) {
      if (px < 0 || py < 0 || px >= f.width || py >= f.height) continue;
      bool inked = false;
      for (int dy = -1; dy <= 1 && !inked; ++dy)
        for (int dx = -1; dx <= 1 && !inked; ++dx)
          inked = at.coverage(px + dx, py + dy) > 0.0f ||
                  (v.bShadow && at.coverage(px + dx - v.shadowDx, py + dy - v.shadowDy) > 0.0f);
      if (inked) continue;
      const Rgb p = pixel(f, px, py);
      rs.push_back(p.r);
      gs.push_back(p.g);
      bs.push_back(p.b);
    }
  Behind out;
  if (rs.size() < 4) return out;
  out.bAny = true;
  std::vector<float> r2 = rs, g2 = gs, b2 = bs;
  out.colour = {channelMedian(r2), channelMedian(g2), channelMedian(b2)};
  // Plain: no pixel behind strays from the rest (a line or a picture behind the letters would).
  out.bPlain = true;
  for (size_t i = 0; i < rs.size() && out.bPlain; ++i)
    out.bPlain = std::fabs(rs[i] - out.colour.r) < 0.06f && std::fabs(gs[i] - out.colour.g) < 0.06f &&
                 std::fabs(bs[i] - out.colour.b) < 0.06f;
  return out;
}

// How far the frame's pixels stray from the glyph drawn at (x, y) over `under`: the mean difference
// over the pixels its ink or shadow touches.
inline float mismatch(const GlyphView& v, const Frame& f, int x, int y, const Rgb& under) {
  GlyphView at = v;
  at.x = x;
  at.y = y;
  float sum = 0.0f;
  int n = 0;
  for (int py = y - 1; py <= y + v.h + std::abs(v.shadowDy); ++py)
    for (int px = x - 1; px <= x + v.w + std::abs(v.shadowDx); ++px) {
      if (px < 0 || py < 0 || px >= f.width || py >= f.height) continue;
      const float ink = at.coverage(px, py) * v.alpha;
      const float shade = v.bShadow ? at.coverage(px - v.shadowDx, py - v.shadowDy) * v.shadowAlpha : 0.0f;
      if (ink <= 0.0f && shade <= 0.0f) continue;
      const Rgb expected = mix(mix(under, v.shadowInk, shade), v.ink, ink);
      const Rgb p = pixel(f, px, py);
      sum +=
          std::max({std::fabs(p.r - expected.r), std::fabs(p.g - expected.g), std::fabs(p.b - expected.b)});
      ++n;
    }
  return n == 0 ? 0.0f : sum / static_cast<float>(n);
}
}  // namespace detail

// Shown texts with a glyph the frame does not hold whole: the font's picture of it at the size drawn
// is not found where the layout put it (within a pixel), over a plain background. Columns or rows
// lost or doubled by scaling show here.
// The mean difference over a glyph's ink beyond which it is not the font's picture copied whole.
constexpr float kGlyphMismatch = 0.12f;

inline std::vector<std::string> brokenGlyphs(const Screen& screen, const Frame& f) {
  std::vector<std::string> bad;
  // Another text's letters (or their shadow) cross the glyph's box: it lies on no plain background.
  auto crossed = [&](const ShownText& self, const detail::GlyphView& v) {
    for (const ShownText& o : screen.texts) {
      if (&o == &self) continue;
      for (const engine::UiRect& l : o.lines) {
        const float x0 = l.x * f.scaleX - 2.0f, x1 = l.xMax() * f.scaleX + 2.0f;
        const float y0 = (static_cast<float>(f.logicalHeight) - l.yMax()) * f.scaleY - 2.0f;
        const float y1 = (static_cast<float>(f.logicalHeight) - l.y) * f.scaleY + 2.0f;
        if (static_cast<float>(v.x) < x1 && static_cast<float>(v.x + v.w) > x0 &&
            static_cast<float>(v.y) < y1 && static_cast<float>(v.y + v.h) > y0)
          return true;
      }
    }
    return false;
  };
  for (const ShownText& st : screen.texts) {
    for (const detail::GlyphView& v : detail::visibleGlyphs(screen, st, f)) {
      const detail::Behind plain = detail::behind(v, f, v.x, v.y);
      if (!plain.bAny || !plain.bPlain || v.alpha < 0.5f || crossed(st, v)) continue;
      // Too faint to tell from what is behind: the contrast check speaks of those.
      if (detail::contrast(plain.colour, v.ink) < 1.5f) continue;
      float best = 1.0f;
      detail::GlyphView s = v;
      for (float sx : {std::floor(v.shadowFx), std::ceil(v.shadowFx)})
        for (float sy : {std::floor(v.shadowFy), std::ceil(v.shadowFy)}) {
          s.shadowDx = static_cast<int>(sx);
          s.shadowDy = static_cast<int>(sy);
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
              best = std::min(best, detail::mismatch(s, f, v.x + dx, v.y + dy, plain.colour));
        }
      if (best > kGlyphMismatch) {
        char buf[64];
        std::snprintf(buf, sizeof buf, " (off by %.2f at %d,%d)", best, v.x, v.y);
        bad.push_back(pathOf(st.object) + " \"" + st.text->text() + "\": \"" + detail::utf8(v.cp) +
                      "\" is not drawn whole" + buf);
        break;
      }
    }
  }
  return bad;
}

// Shown texts whose letters stand out less than 3:1 from what is drawn behind them (the median over
// their glyphs; a drop shadow counts as behind where it stands out more).
inline std::vector<std::string> lowContrast(const Screen& screen, const Frame& f, float minimum = 3.0f) {
  std::vector<std::string> bad;
  for (const ShownText& st : screen.texts) {
    std::vector<float> ratios;
    detail::Rgb lastBehind, lastInk;
    for (const detail::GlyphView& v : detail::visibleGlyphs(screen, st, f)) {
      const detail::Behind b = detail::behind(v, f, v.x, v.y);
      if (!b.bAny) continue;
      const detail::Rgb shown = detail::mix(b.colour, v.ink, v.alpha);
      float ratio = detail::contrast(shown, b.colour);
      if (v.bShadow && v.shadowAlpha >= 0.9f) ratio = std::max(ratio, detail::contrast(shown, v.shadowInk));
      ratios.push_back(ratio);
      lastBehind = b.colour;
      lastInk = shown;
    }
    if (ratios.empty()) continue;
    const float median = detail::channelMedian(ratios);
    if (median >= minimum) continue;
    char buf[160];
    auto hex = [](const detail::Rgb& c) {
      char h[8];
      std::snprintf(h, sizeof h, "%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                    static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
      return std::string(h);
    };
    std::snprintf(buf, sizeof buf, " %.2f:1 (#%s on #%s)", median, hex(lastInk).c_str(),
                  hex(lastBehind).c_str());
    bad.push_back(pathOf(st.object) + " \"" + st.text->text() + "\"" + buf);
  }
  return bad;
}

}  // namespace textfit
