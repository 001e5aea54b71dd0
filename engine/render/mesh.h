#pragma once
// A triangle mesh (positions, normals, first texture coordinates, index triples) and the pair of
// components that show one in the world: the filter holds it, the renderer draws it flat white.
#include <memory>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class Mesh {
 public:
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;
  std::vector<Vec2> uv;
  std::vector<int> triangles;  // three indices per triangle
  Bounds bounds;               // local, from recalculateBounds()

  // Each vertex gets the normalised sum of the face normals of the triangles that use it.
  void recalculateNormals();
  void recalculateBounds();
};

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  std::unique_ptr<Component> clone() const override { return std::make_unique<MeshFilter>(*this); }
};

class MeshRenderer : public Renderer {
 public:
  Bounds bounds() const override;
  void draw(DrawContext& ctx) override;
  std::unique_ptr<Component> clone() const override { return std::make_unique<MeshRenderer>(*this); }

 private:
  const Mesh* mesh() const;
};

}  // namespace engine
