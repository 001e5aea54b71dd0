/*
 * Rasterises glyphs into shared texture pages and draws laid-out text from them. drawTextLayout()
 * works out the scale on the frame, placeGlyph() fetches each picture at the matching raster size
 * and computes its box, and the resulting quads are batched by page. Glyph entries and pages are
 * never removed here, so the pointers that quads hold into them stay good while the cache lives.
 * Quads stay in layout pixels and are transformed and tinted on each draw, which lets kept ones
 * survive movement and fades.
 */
#include "engine/text/glyph_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

GlyphCache& GlyphCache::shared() {
  static GlyphCache cache;
  return cache;
}

const GlyphCache::Glyph& GlyphCache::get(Font& asked, char32_t cp, int size, bool bold) {
  size = Font::clampSize(size);
  // Pictures belong to the font they come from, which a language may change.
  Font& font = asked.resolve(cp);
  const Key key{&font,
                (static_cast<uint64_t>(cp) << 12) | (static_cast<uint64_t>(size) << 1) | (bold ? 1u : 0u)};
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  // Inserted before rasterising, so blanks and failures are remembered as empty glyphs and not
  // tried again. The reference stays valid when the map grows.
  Glyph& g = glyphs_[key];
  TTF_Font* face = font.face(size, bold);
  if (!face || cp == U' ' || cp == U'\t' || cp == 0x3000) return g;
  SDL_Surface* raw = TTF_RenderGlyph32_Blended(face, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
  if (!raw) return g;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return g;
  // A picture larger than a page is cut to fit.
  const int w = std::min(s->w, kPageSize), h = std::min(s->h, kPageSize);
  // Glyphs fill a shelf from left to right with one pixel between them. At shelfX_ 1000 a width of
  // 30 needs 1031, so a new shelf starts below the tallest glyph of the old one: height 20 at y 0
  // puts it at y 21.
  if (shelfX_ + w + 1 > kPageSize) {
    shelfX_ = 0;
    shelfY_ += shelfH_ + 1;
    shelfH_ = 0;
  }
  // Only the last page is filled; space left on earlier pages is not used again.
  if (pages_.empty() || shelfY_ + h + 1 > kPageSize) {
    pages_.push_back(std::make_shared<Texture>(kPageSize, kPageSize, std::vector<uint8_t>{}, "glyphs"));
    shelfX_ = shelfY_ = shelfH_ = 0;
  }
  SDL_LockSurface(s);
  // The pitch is passed along because surface rows may be wider than the glyph.
  pages_.back()->update(shelfX_, shelfY_, w, h, static_cast<const uint8_t*>(s->pixels), s->pitch);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  g = {pages_.back().get(), shelfX_, shelfY_, w, h};
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h);
  return g;
}

int rasterSize(int size, float scale) {
  // Written as a negation so that NaN is caught too; such scales keep the layout size. Normally 16
  // at scale 1.5 becomes 24.
  if (!(scale > 0.0f) || !std::isfinite(scale)) return Font::clampSize(size);
  return Font::clampSize(std::max(1, static_cast<int>(std::lround(size * scale))));
}

GlyphQuad placeGlyph(Font& font, const PlacedGlyph& pg, float scaleX, float scaleY) {
  GlyphQuad q;
  if (!(scaleX > 0.0f) || !(scaleY > 0.0f)) return q;
  // The raster size follows the horizontal scale alone; the box then divides width by scaleX and
  // height by scaleY.
  const int drawn = rasterSize(pg.size, scaleX);
  const GlyphCache::Glyph& g = GlyphCache::shared().get(font, pg.cp, drawn, pg.bold);
  if (!g.page) return q;
  q.glyph = &g;
  // The glyph's picture starts at its line's top: keep the layout's baseline.
  const float baseline = pg.y + static_cast<float>(font.ascent(pg.size));
  q.x0 = pg.x;
  q.x1 = pg.x + g.w / scaleX;
  // If size 16 has ascent 14 and size 32 has 27, at scale 2 the top moves to 14 - 27 / 2 = 0.5
  // below pg.y, and the baseline stays put.
  q.y0 = baseline - static_cast<float>(font.ascent(drawn)) / scaleY;
  q.y1 = q.y0 + g.h / scaleY;
  return q;
}

void drawTextLayout(RenderDevice& device, Font& font, const TextLayout& layout, const Affine2D& toScreen,
                    const Color& tint, KeptGlyphs* kept, uint64_t layoutNumber) {
  if (!device.drawsPixels()) {
    // Headless: the work a frame would do, without pixels.
    if (!layout.glyphs.empty())
      device.drawTriangles(nullptr, TextureVariant::Normal, BlendMode::Alpha, nullptr, 0, nullptr, 0);
    return;
  }
  // Frame pixels per layout pixel along each axis of the text.
  const float scaleX = std::hypot(toScreen.a, toScreen.b) * device.pixelScaleX();
  // Hypot takes the length of a transformed axis, so rotation leaves the scale alone: c = -2, d =
  // 0 gives 2 just as c = 0, d = 2 does.
  const float scaleY = std::hypot(toScreen.c, toScreen.d) * device.pixelScaleY();
  KeptGlyphs local;
  KeptGlyphs& placed = kept ? *kept : local;
  // Position and tint are left out on purpose of this test, since both are applied after the quads
  // are read.
  if (!kept || !placed.valid || placed.layout != layoutNumber || placed.fontChoice != Font::choiceVersion() ||
      placed.font != &font || placed.scaleX != scaleX || placed.scaleY != scaleY) {
    placed.quads.clear();
    const float inv = 1.0f / GlyphCache::kPageSize;
    for (const PlacedGlyph& pg : layout.glyphs) {
      const GlyphQuad gq = placeGlyph(font, pg, scaleX, scaleY);
      if (!gq.glyph) continue;
      const GlyphCache::Glyph& g = *gq.glyph;
      placed.quads.push_back({g.page, gq.x0, gq.y0, gq.x1, gq.y1, g.x * inv, g.y * inv, (g.x + g.w) * inv,
                              (g.y + g.h) * inv, pg.color});
    }
    placed.valid = true;
    placed.layout = layoutNumber;
    placed.fontChoice = Font::choiceVersion();
    placed.font = &font;
    placed.scaleX = scaleX;
    placed.scaleY = scaleY;
  }
  // Glyphs of one page go in one batch.
  static thread_local std::vector<DrawVertex> verts;
  // Cleared on each call but keeping their capacity, so steady drawing does not allocate.
  static thread_local std::vector<int> idx;
  verts.clear();
  idx.clear();
  const Texture* page = nullptr;
  auto flush = [&] {
    if (!idx.empty() && page)
      device.drawTriangles(page, TextureVariant::Normal, BlendMode::Alpha, verts.data(),
                           static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
    verts.clear();
    idx.clear();
  };
  for (const KeptGlyphs::Quad& q : placed.quads) {
    // Quads keep layout order, so text alternating between two pages is flushed at each change.
    if (q.page != page) {
      flush();
      page = q.page;
    }
    const Color c = q.color * tint;
    const float xs[4] = {q.x0, q.x1, q.x1, q.x0};
    const float ys[4] = {q.y0, q.y0, q.y1, q.y1};
    const float us[4] = {q.u0, q.u1, q.u1, q.u0};
    const float vs[4] = {q.v0, q.v0, q.v1, q.v1};
    const int base = static_cast<int>(verts.size());
    for (int k = 0; k < 4; ++k) {
      DrawVertex v;
      toScreen.apply(xs[k], ys[k], v.x, v.y);
      v.u = us[k];
      v.v = vs[k];
      v.color = c;
      verts.push_back(v);
    }
    // Two triangles share the diagonal from corner 0 to corner 2; the second quad of a batch, with
    // base 4, adds 4, 5, 6, 4, 6, 7.
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
  }
  // The loop flushes only on a page change, so the last batch is still waiting here.
  flush();
}

}  // namespace engine
