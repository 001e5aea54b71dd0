#pragma once
// Rasterised glyphs packed into shared pages, so a frame of text is a few textures. Only back ends that
// make pixels use it; layout never does.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/affine.h"
#include "engine/render/render_device.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"

namespace engine {

class GlyphCache {
 public:
  struct Glyph {
    const Texture* page = nullptr;
    int x = 0, y = 0, w = 0, h = 0;  // in the page
  };
  static constexpr int kPageSize = 1024;

  // The glyph's picture (white, alpha coverage); an empty glyph has no page.
  const Glyph& get(Font& font, char32_t cp, int size, bool bold);
  size_t pageCount() const { return pages_.size(); }
  static GlyphCache& shared();

 private:
  struct Key {
    const Font* font;
    uint64_t packed;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.font) ^ (k.packed * 0x9E3779B97F4A7C15ull);
    }
  };
  std::unordered_map<Key, Glyph, KeyHash> glyphs_;
  std::vector<std::shared_ptr<Texture>> pages_;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

// Where a laid-out glyph is drawn when one layout pixel covers `scaleX` by `scaleY` frame pixels: the
// glyph rasterised at the size it takes on the frame, so its pixels are copied one for one and no
// column is lost or doubled at any window size; its baseline stays where the layout put it. The box
// is in layout pixels (x right, y down from the layout's top); no glyph: nothing to draw (a space).
struct GlyphQuad {
  const GlyphCache::Glyph* glyph = nullptr;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
GlyphQuad placeGlyph(Font& font, const PlacedGlyph& glyph, float scaleX, float scaleY);
// The pixel size a glyph laid out at `size` is rasterised at, drawn `scale` frame pixels per layout pixel.
int rasterSize(int size, float scale);

// A layout's glyphs placed at one scale, kept by the text that draws them: while its layout (by the
// owner's number for it), scale and fonts stay, a frame only moves the kept quads onto the screen.
struct KeptGlyphs {
  struct Quad {
    const Texture* page = nullptr;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0, u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    Color color;
  };
  bool valid = false;
  uint64_t layout = 0, fontChoice = 0;
  const Font* font = nullptr;
  float scaleX = 0, scaleY = 0;
  std::vector<Quad> quads;
};

// Draws laid-out text: layout pixels map through `toScreen` into the frame; colours are multiplied by
// `tint` (the alpha of groups and fades). With `kept` and the layout's number the placed glyphs are
// kept there and reused.
void drawTextLayout(RenderDevice& device, Font& font, const TextLayout& layout, const Affine2D& toScreen,
                    const Color& tint, KeptGlyphs* kept = nullptr, uint64_t layoutNumber = 0);

}  // namespace engine
