#pragma once
// A polyline of quads between points, its width and colour blended from start to end.
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;  // false: points are local to the object
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor = Color::white(), endColor = Color::white();
  bool loop = false;
  // nullptr: flat colour.
  std::shared_ptr<Sprite> sprite;

  void setPositions(std::vector<Vec3> points) { positions = std::move(points); }
  Bounds bounds() const override;
  void draw(DrawContext& ctx) override;
  std::unique_ptr<Component> clone() const override { return std::make_unique<LineRenderer>(*this); }

 private:
  std::vector<Vec3> worldPoints() const;
};

}  // namespace engine
