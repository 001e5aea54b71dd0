#pragma once
// A sprite mask: renderers whose mask interaction is inside (or outside) draw only where some mask's
// sprite covers (or does not cover) the frame. The spotlight of tutorials is a dark cover drawn
// outside a round mask.
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteMask : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
  // Texels with less alpha than this do not count as covered.
  float alphaCutoff = 0.2f;
  std::unique_ptr<Component> clone() const override { return std::make_unique<SpriteMask>(*this); }
  // Whether a world point lies on the mask's sprite.
  bool covers(Vec2 world) const;

  // The mask fixed for one frame: world to sprite texels in one affine step, and its world box.
  struct Snapshot {
    const Sprite* sprite = nullptr;
    float a, b, c, d, tx, ty;  // world -> (u, v) in 0..1 of the sprite
    float minX, minY, maxX, maxY;
    int cutoff;
    bool covers(float wx, float wy) const;
  };
  bool snapshot(Snapshot& out) const;
};

}  // namespace engine
