#pragma once
// A 2D light stand-in. Global lights tint the whole world view (night falls by dimming the colour);
// point lights add a soft glow around them. The UI is never lit.
#include "engine/render/renderer.h"

namespace engine {

enum class LightType { Global, Point };

class Light2D : public Renderer {
 public:
  LightType lightType = LightType::Global;
  Color color = Color::white();
  float intensity = 1.0f;
  float outerRadius = 2.0f;  // point lights, world units

  Light2D() { sortingOrder = 32767; }
  Bounds bounds() const override;
  void draw(DrawContext& ctx) override;
  std::unique_ptr<Component> clone() const override { return std::make_unique<Light2D>(*this); }
};

}  // namespace engine
