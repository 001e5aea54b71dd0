#pragma once
// Drawable UI elements. A graphic builds its mesh in local coordinates; mesh modifiers on the same
// object (shadow, gradients) may change it before it is drawn.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/text/text_layout.h"
#include "engine/tween_color.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class CanvasRenderer;

struct UiVertex {
  Vec2 position;  // local to the element
  float u = 0, v = 0;
  Color color;
};

struct UiMesh {
  struct Part {
    const Texture* texture;
    int firstIndex, indexCount;
  };
  std::vector<UiVertex> vertices;
  std::vector<int> indices;
  std::vector<Part> parts;
  // A quad, corners bottom left, top left, top right, bottom right.
  void addQuad(const Texture* texture, const UiVertex corners[4]);
  void addTriangle(const Texture* texture, const UiVertex corners[3]);
  void clear() {
    vertices.clear();
    indices.clear();
    parts.clear();
  }
};

// Changes a graphic's mesh before drawing (gradients, shadows). Lives beside the graphic.
class MeshModifier : public Component {
 public:
  virtual void modifyMesh(UiMesh& mesh) = 0;
};

class Graphic : public Component, public ColorTarget {
 public:
  Color getColor() const override { return color; }
  void setColor(const Color& c) override { color = c; }
  Color color = Color::white();
  // Multiplies the colour when drawn: controls tint their target graphic without changing its colour.
  Color tint = Color::white();
  bool raycastTarget = true;
  // nullptr: the plain material.
  std::shared_ptr<Material> material;

  void onCreated() override;
  RectTransform* rectTransform() const;
  // The mesh in local coordinates, before modifiers. `withPixels` is false headless; `pixelScale` is
  // the device's frame pixels per screen pixel (texts rasterise their glyphs at the size drawn).
  virtual void buildMesh(UiMesh& mesh, bool withPixels, float pixelScale) = 0;
  virtual float preferredWidth() { return 0; }
  virtual float preferredHeight() { return 0; }
  // Whether a screen point hits this element (its rectangle).
  virtual bool hit(Vec2 screen) const;
  void drawUi(RenderDevice& device, float alpha);

 private:
  void drawCanvasMesh(RenderDevice& device, const CanvasRenderer& cr, float alpha);
};

class Shadow : public MeshModifier {
 public:
  Color effectColor = Color(0, 0, 0, 0.5f);
  Vec2 effectDistance{1.0f, -1.0f};
  void modifyMesh(UiMesh& mesh) override;
  std::unique_ptr<Component> clone() const override { return std::make_unique<Shadow>(*this); }
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, clockwise
  bool preserveAspect = false;
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);  // clamped to 0..1
  // The sprite's size in pixels becomes the element's size.
  void setNativeSize();

  void buildMesh(UiMesh& mesh, bool withPixels, float pixelScale) override;
  float preferredWidth() override { return sprite ? static_cast<float>(sprite->w) : 0; }
  float preferredHeight() override { return sprite ? static_cast<float>(sprite->h) : 0; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<Image>(*this); }

 private:
  float fillAmount_ = 1.0f;
};

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string text);
  std::shared_ptr<Font> font() const { return font_; }
  void setFont(std::shared_ptr<Font> f);
  int fontSize() const { return fontSize_; }
  void setFontSize(int s);
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  float lineSpacing = 1.0f;
  bool supportRichText = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  // Button labels: never wrapped; a smaller size, then an ellipsis, when the rectangle is too small.
  bool fitOneLine = false;
  // A bar after the last character (input fields blink it while focused).
  bool caretVisible = false;
  Color caretColor = Color::white();

  // Sizes the text wants: one line's widest width, and the height when wrapped at the current width.
  float preferredWidth() override;
  float preferredHeight() override;
  // The layout inside the current rectangle, as drawn.
  TextLayout currentLayout() const;
  void buildMesh(UiMesh& mesh, bool withPixels, float pixelScale) override;
  std::unique_ptr<Component> clone() const override { return std::make_unique<Text>(*this); }

 private:
  TextSettings settings() const;
  // Layouts are asked for several times a frame (fitters, groups, drawing): keep the last of each kind.
  struct Cached {
    bool valid = false;
    std::string text;
    TextSettings settings;
    float width = 0, height = 0;
    TextLayout layout;
    uint64_t generation = 0;  // a new number for every layout made
  };
  const TextLayout& cachedLayout(Cached& slot, const TextSettings& s, float width, float height) const;
  void buildGlyphs(UiMesh& mesh, const TextLayout& l, const UiRect& r, Font* f, float kx, float ky,
                   bool withPixels) const;
  mutable Cached preferredW_, preferredH_, drawn_;
  // The last mesh built: drawn again as it is while its layout, rectangle, scale, font and caret
  // stay, so an unchanged label costs no glyph look-ups.
  struct KeptMesh {
    bool valid = false;
    uint64_t layout = 0, fontChoice = 0;
    const Font* font = nullptr;
    float x = 0, y = 0, w = 0, h = 0, kx = 0, ky = 0;
    bool withPixels = false, caret = false;
    Color caretColor;
    UiMesh mesh;
  };
  KeptMesh kept_;
  std::string text_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 16;  // the pixel font is crisp at multiples of 8
};

}  // namespace engine
