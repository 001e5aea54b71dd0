/*
 * Lays out a text block, places it around the object's origin and draws its glyphs. Setters for
 * whatever shapes the layout mark it dirty; the next layout() call rebuilds it and gives it a
 * fresh number, so several changes in a row cost one layout. Character size, anchor and colour are
 * applied afterwards to the finished layout, by localRect and draw, and so need no rebuild.
 */
#include "engine/render/text_mesh.h"

#include "engine/object.h"
#include "engine/text/glyph_cache.h"

namespace engine {
namespace {
// Relies on TextAnchor values running row by row, three to a row: value 5 gives 5 % 3 = 2,
// fraction 1 from the left, and 5 / 3 = 1, fraction 0.5 from the top.
float anchorFractionX(TextAnchor a) {
  const int i = static_cast<int>(a) % 3;
  return i * 0.5f;
}
float anchorFractionY(TextAnchor a) {  // from the top
  const int i = static_cast<int>(a) / 3;
  return i * 0.5f;
}
}  // namespace

void TextMesh::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  dirty();
}
void TextMesh::setFont(std::shared_ptr<Font> f) {
  font_ = std::move(f);
  dirty();
}
void TextMesh::setFontSize(int size) {
  fontSize_ = size;
  dirty();
}
void TextMesh::setCharacterSize(float s) {
  characterSize_ = s;
}
void TextMesh::setAnchor(TextAnchor a) {
  anchor_ = a;
}
void TextMesh::setAlignment(TextAlignment a) {
  alignment_ = a;
  dirty();
}
void TextMesh::setLineSpacing(float s) {
  lineSpacing_ = s;
  dirty();
}
void TextMesh::setRichText(bool r) {
  richText_ = r;
  dirty();
}

const TextLayout& TextMesh::layout() const {
  if (dirty_) {
    TextSettings s;
    s.font = font_;
    s.fontSize = fontSize_ > 0 ? fontSize_ : 16;
    s.richText = richText_;
    s.lineSpacing = lineSpacing_;
    // The upper anchors do for every case, since localRect places the block vertically from
    // anchor_.
    s.alignment = alignment_ == TextAlignment::Left     ? TextAnchor::UpperLeft
                  : alignment_ == TextAlignment::Center ? TextAnchor::UpperCenter
                                                        : TextAnchor::UpperRight;
    s.color = Color::white();
    layout_ = TextLayouter::layout(text_, s, TextLayouter::kUnbounded, TextLayouter::kUnbounded);
    // The counter is shared by all meshes, so two separate layouts never carry the same number
    // when draw hands it over beside kept_.
    static uint64_t layouts = 0;
    layoutNumber_ = ++layouts;
    dirty_ = false;
  }
  return layout_;
}

void TextMesh::localRect(float& x0, float& y0, float& x1, float& y1) const {
  const TextLayout& l = layout();
  const float unit = characterSize_ / kPixelsPerUnitAtSize1;
  const float w = l.width * unit, h = l.height * unit;
  // A 40 by 20 pixel layout at character size 1 is 4 by 2 units; with both fractions 0.5 it spans
  // -2..2 across and -1..1 up.
  x0 = -anchorFractionX(anchor_) * w;
  x1 = x0 + w;
  y1 = anchorFractionY(anchor_) * h;
  y0 = y1 - h;
}

Bounds TextMesh::bounds() const {
  float x0, y0, x1, y1;
  localRect(x0, y0, x1, y1);
  const GameObject& o = gameObject();
  const Vec3 pts[4] = {o.transformPoint({x0, y0, 0}), o.transformPoint({x1, y0, 0}),
                       o.transformPoint({x1, y1, 0}), o.transformPoint({x0, y1, 0})};
  Bounds b = Bounds::around(pts, 4);
  b.center.z = o.position().z;
  return b;
}

void TextMesh::draw(DrawContext& ctx) {
  const TextLayout& l = layout();
  if (l.glyphs.empty() || color.a <= 0.0f) return;
  std::shared_ptr<Font> f = font_ ? font_ : Fonts::defaultFont();
  if (!f) return;
  float x0, y0, x1, y1;
  localRect(x0, y0, x1, y1);
  const float unit = characterSize_ / kPixelsPerUnitAtSize1;
  // Layout pixels (y down from the block's top left) -> local units -> world -> frame.
  const GameObject& o = gameObject();
  const Vec3 origin = o.transformPoint({x0, y1, 0});
  const Vec3 ax = o.transformVector({unit, 0, 0});
  const Vec3 ay = o.transformVector({0, -unit, 0});
  const Affine2D toWorld{ax.x, ax.y, ay.x, ay.y, origin.x, origin.y};
  drawTextLayout(ctx.device, *f, l, ctx.worldToFrame * toWorld, color, &kept_, layoutNumber_);
}

}  // namespace engine
