#pragma once
// World drawing components share this base: a sorting layer and a 16-bit order in it, a material,
// bounds in world units, and a draw call made by the frame's drawing pass.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/render/affine.h"
#include "engine/render/material.h"
#include "engine/render/render_device.h"

namespace engine {

struct Bounds {
  Vec3 center;
  Vec3 extents;  // half sizes
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  bool contains(Vec2 p) const {
    return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
           p.y <= center.y + extents.y;
  }
  // The smallest box around points (world x, y; z of the first).
  static Bounds around(const Vec3* points, int count);
};

// Sorting layers by name, drawn in the order defined; "Default" always exists.
class SortingLayers {
 public:
  static void define(const std::vector<std::string>& namesBackToFront);
  // The layer's place; an unknown name counts as "Default".
  static int value(const std::string& name);
};

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

struct DrawContext {
  RenderDevice& device;
  Affine2D worldToFrame;
  float pixelsPerUnit;
};

class Renderer : public Component {
 public:
  std::string sortingLayerName = "Default";
  int16_t sortingOrder = 0;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
  // nullptr: the plain sprite material.
  std::shared_ptr<Material> material;

  void onCreated() override;
  virtual Bounds bounds() const = 0;
  virtual void draw(DrawContext& ctx) = 0;
  bool isVisible() const { return isActiveAndEnabled(); }

 protected:
  // Corners of a local rectangle through the object's transform into frame pixels.
  void quadToFrame(const DrawContext& ctx, float x0, float y0, float x1, float y1, DrawVertex out[4]) const;
};

}  // namespace engine
