#pragma once
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  Bounds bounds() const override;
  void draw(DrawContext& ctx) override;
  std::unique_ptr<Component> clone() const override { return std::make_unique<SpriteRenderer>(*this); }
  // The sprite's rectangle in local units around the pivot.
  bool localRect(float& x0, float& y0, float& x1, float& y1) const;
};

}  // namespace engine
