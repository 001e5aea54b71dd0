#pragma once
// Texts against their rects: what a window shows must fit inside its panel in every language.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"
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
  size_t order = 0;                   // position in the UI's back-to-front walk
  std::vector<engine::UiRect> lines;  // one box per laid-out line, over its glyphs (spaces excepted)
  engine::UiRect bounds;              // around the lines
};

// A drawn picture that hides what lies under it: a text of a window below does not show through.
struct Cover {
  size_t order = 0;
  engine::UiRect rect;
};

struct Screen {
  engine::UiRect canvas;
  std::vector<ShownText> texts;
  std::vector<Cover> covers;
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
      if (alpha >= detail::kOpaque) {
        const UiRect r = e.clipped ? detail::cut(rt->worldRect(), e.clip) : rt->worldRect();
        if (!detail::empty(r)) out.covers.push_back({i, r});
      }
      continue;
    }
    if (alpha <= detail::kFaint || t->text().empty()) continue;
    const TextLayout l = t->currentLayout();
    const UiRect local = rt->rect();
    ShownText st{&o, t, i, {}, {}};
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

// Pairs of shown texts of one window whose glyphs overlap on screen, unless an opaque picture drawn
// between them hides the lower one there (a pop panel over its window's texts).
inline std::vector<std::string> overlapping(const Screen& screen, const WindowOf& windowOf) {
  std::vector<std::string> bad;
  std::vector<const engine::GameObject*> windows;
  for (const ShownText& st : screen.texts) windows.push_back(windowOf(*st.object).root);
  for (size_t i = 0; i < screen.texts.size(); ++i) {
    for (size_t j = i + 1; j < screen.texts.size(); ++j) {
      if (windows[i] != windows[j]) continue;
      const ShownText &a = screen.texts[i], &b = screen.texts[j];
      const engine::UiRect both = detail::cut(a.bounds, b.bounds);
      if (both.width <= kTouch || both.height <= kTouch) continue;
      for (const engine::UiRect& la : a.lines) {
        bool found = false;
        for (const engine::UiRect& lb : b.lines) {
          const engine::UiRect area = detail::cut(la, lb);
          if (area.width <= kTouch || area.height <= kTouch) continue;
          const bool hidden = std::any_of(screen.covers.begin(), screen.covers.end(), [&](const Cover& c) {
            return c.order > a.order && c.order < b.order && detail::inside(area, c.rect, 0.0f);
          });
          if (hidden) continue;
          bad.push_back(pathOf(a.object) + " \"" + a.text->text() + "\" " + detail::describe(la) + " and " +
                        pathOf(b.object) + " \"" + b.text->text() + "\" " + detail::describe(lb));
          found = true;
          break;
        }
        if (found) break;
      }
    }
  }
  return bad;
}

// Shown texts that stick out of their window's panel, or off the screen.
inline std::vector<std::string> outsidePanels(const Screen& screen, const WindowOf& windowOf) {
  std::vector<std::string> bad;
  for (const ShownText& st : screen.texts) {
    const Window w = windowOf(*st.object);
    const bool offScreen = !detail::inside(st.bounds, screen.canvas, kTouch);
    const bool outPanel = !detail::empty(w.panel) && !detail::inside(st.bounds, w.panel, kTouch);
    if (!offScreen && !outPanel) continue;
    bad.push_back(pathOf(st.object) + " \"" + st.text->text() + "\" " + detail::describe(st.bounds) +
                  (offScreen ? " off the screen " + detail::describe(screen.canvas)
                             : " out of " + pathOf(w.root) + " " + detail::describe(w.panel)));
  }
  return bad;
}

}  // namespace textfit
