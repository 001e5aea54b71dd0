#pragma once
// Text in the world. One layout pixel is characterSize / 10 world units; `anchor` places the text
// block on the object's origin and `alignment` aligns lines inside it. Bounds are valid as soon as
// the text is set.
#include "engine/render/renderer.h"
#include "engine/text/glyph_cache.h"
#include "engine/text/text_layout.h"
#include "engine/tween_color.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

class TextMesh : public Renderer, public ColorTarget {
 public:
  Color getColor() const override { return color; }
  void setColor(const Color& c) override { color = c; }
  static constexpr float kPixelsPerUnitAtSize1 = 10.0f;

  const std::string& text() const { return text_; }
  void setText(std::string text);
  std::shared_ptr<Font> font() const { return font_; }
  void setFont(std::shared_ptr<Font> f);
  int fontSize() const { return fontSize_; }
  void setFontSize(int size);
  float characterSize() const { return characterSize_; }
  void setCharacterSize(float s);
  TextAnchor anchor() const { return anchor_; }
  void setAnchor(TextAnchor a);
  TextAlignment alignment() const { return alignment_; }
  void setAlignment(TextAlignment a);
  float lineSpacing() const { return lineSpacing_; }
  void setLineSpacing(float s);
  bool richText() const { return richText_; }
  void setRichText(bool r);
  Color color = Color::white();

  Bounds bounds() const override;
  void draw(DrawContext& ctx) override;
  std::unique_ptr<Component> clone() const override { return std::make_unique<TextMesh>(*this); }

  const TextLayout& layout() const;
  // The text block in local units: left, bottom, right, top.
  void localRect(float& x0, float& y0, float& x1, float& y1) const;

 private:
  void dirty() { dirty_ = true; }
  std::string text_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 16;
  float characterSize_ = 1.0f;
  TextAnchor anchor_ = TextAnchor::MiddleCenter;
  TextAlignment alignment_ = TextAlignment::Center;
  float lineSpacing_ = 1.0f;
  bool richText_ = true;
  mutable TextLayout layout_;
  mutable bool dirty_ = true;
  mutable uint64_t layoutNumber_ = 0;
  KeptGlyphs kept_;
};

}  // namespace engine
