#include "engine/text/glyph_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine {

GlyphCache& GlyphCache::shared() {
  static GlyphCache cache;
  return cache;
}

const GlyphCache::Glyph& GlyphCache::get(Font& font, char32_t cp, int size, bool bold) {
  size = Font::clampSize(size);
  const Key key{&font,
                (static_cast<uint64_t>(cp) << 12) | (static_cast<uint64_t>(size) << 1) | (bold ? 1u : 0u)};
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  Glyph& g = glyphs_[key];
  TTF_Font* face = font.face(size, bold);
  if (!face || cp == U' ' || cp == U'\t' || cp == 0x3000) return g;
  SDL_Surface* raw = TTF_RenderGlyph32_Blended(face, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
  if (!raw) return g;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return g;
  const int w = std::min(s->w, kPageSize), h = std::min(s->h, kPageSize);
  if (shelfX_ + w + 1 > kPageSize) {
    shelfX_ = 0;
    shelfY_ += shelfH_ + 1;
    shelfH_ = 0;
  }
  if (pages_.empty() || shelfY_ + h + 1 > kPageSize) {
    pages_.push_back(std::make_shared<Texture>(kPageSize, kPageSize, std::vector<uint8_t>{}, "glyphs"));
    shelfX_ = shelfY_ = shelfH_ = 0;
  }
  SDL_LockSurface(s);
  pages_.back()->update(shelfX_, shelfY_, w, h, static_cast<const uint8_t*>(s->pixels), s->pitch);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  g = {pages_.back().get(), shelfX_, shelfY_, w, h};
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h);
  return g;
}

void drawTextLayout(RenderDevice& device, Font& font, const TextLayout& layout, const Affine2D& toScreen,
                    const Color& tint) {
  if (!device.drawsPixels()) {
    // Headless: the work a frame would do, without pixels.
    if (!layout.glyphs.empty())
      device.drawTriangles(nullptr, TextureVariant::Normal, BlendMode::Alpha, nullptr, 0, nullptr, 0);
    return;
  }
  GlyphCache& cache = GlyphCache::shared();
  // Glyphs of one page go in one batch.
  std::vector<DrawVertex> verts;
  std::vector<int> idx;
  const Texture* page = nullptr;
  auto flush = [&] {
    if (!idx.empty() && page)
      device.drawTriangles(page, TextureVariant::Normal, BlendMode::Alpha, verts.data(),
                           static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
    verts.clear();
    idx.clear();
  };
  for (const PlacedGlyph& pg : layout.glyphs) {
    const GlyphCache::Glyph& g = cache.get(font, pg.cp, pg.size, pg.bold);
    if (!g.page) continue;
    if (g.page != page) {
      flush();
      page = g.page;
    }
    const float inv = 1.0f / GlyphCache::kPageSize;
    const float u0 = g.x * inv, v0 = g.y * inv, u1 = (g.x + g.w) * inv, v1 = (g.y + g.h) * inv;
    const Color c = pg.color * tint;
    const float xs[4] = {pg.x, pg.x + g.w, pg.x + g.w, pg.x};
    const float ys[4] = {pg.y, pg.y, pg.y + g.h, pg.y + g.h};
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    const int base = static_cast<int>(verts.size());
    for (int k = 0; k < 4; ++k) {
      DrawVertex v;
      toScreen.apply(xs[k], ys[k], v.x, v.y);
      v.u = us[k];
      v.v = vs[k];
      v.color = c;
      verts.push_back(v);
    }
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
  }
  flush();
}

}  // namespace engine
