/*
 * Declares the component that draws one tinted sprite, sharing the sprite with other holders and
 * exposing its tint through the ColorTarget interface.
 */
#pragma once
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/tween_color.h"

namespace engine {

class SpriteRenderer : public Renderer, public ColorTarget {
 public:
  Color getColor() const override { return color; }
  void setColor(const Color& c) override { color = c; }
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  // Flips mirror about the pivot, so a sprite whose pivot is off centre also shifts.
  bool flipX = false;
  bool flipY = false;

  Bounds bounds() const override;
  void draw(DrawContext& ctx) override;
  std::unique_ptr<Component> clone() const override { return std::make_unique<SpriteRenderer>(*this); }
  // The sprite's rectangle in local units around the pivot.
  bool localRect(float& x0, float& y0, float& x1, float& y1) const;
};

}  // namespace engine
