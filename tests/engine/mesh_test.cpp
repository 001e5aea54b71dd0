/*
 * Covers mesh normals and bounds, the world bounds a renderer derives from its object, and the
 * vertex storage of a canvas renderer. The mesh tests share one small rectangle and alter copies
 * of it, adding indices with no vertex behind them to show that these are tolerated.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_system.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"

using namespace engine;

namespace {

// A 4 by 2 rectangle at z = 0 with one corner at the origin, made of two clockwise triangles that
// share the edge from vertex 0 to vertex 2.
std::shared_ptr<Mesh> square() {
  auto m = std::make_shared<Mesh>();
  m->vertices = {{0, 0, 0}, {0, 2, 0}, {4, 2, 0}, {4, 0, 0}};
  m->triangles = {0, 1, 2, 0, 2, 3};
  return m;
}

TEST(Mesh, NormalsFollowTheWindingAndBoundsSpanTheVertices) {
  struct Case {
    const char* name;
    std::vector<int> triangles;
    float nz;  // expected z of every used vertex's normal
  };
  // Clockwise in x/y (as seen from -z) faces -z; the other winding +z.
  const Case cases[] = {{"clockwise", {0, 1, 2, 0, 2, 3}, -1.0f}, {"counter", {0, 2, 1, 0, 3, 2}, 1.0f}};
  for (const Case& c : cases) {
    Mesh m = *square();
    m.triangles = c.triangles;
    m.recalculateNormals();
    ASSERT_EQ(m.normals.size(), 4u) << c.name;
    for (const Vec3& n : m.normals) {
      EXPECT_FLOAT_EQ(n.z, c.nz) << c.name;
      EXPECT_FLOAT_EQ(n.x, 0) << c.name;
    }
  }
  // An index past the vertices is skipped, not read; an unused vertex keeps a zero normal.
  Mesh bad = *square();
  bad.vertices.push_back({9, 9, 9});
  // Index 7 is past the five vertices, so the first triangle is dropped whole. The second still
  // gives vertex 0 its normal, and vertex 4 is in neither.
  bad.triangles = {0, 1, 7, 0, 1, 2};
  bad.recalculateNormals();
  EXPECT_FLOAT_EQ(bad.normals[0].z, -1.0f);
  EXPECT_EQ(bad.normals[4], Vec3{});

  Mesh m = *square();
  m.vertices.push_back({-2, 1, 3});
  m.recalculateBounds();
  // With the added vertex, x runs from -2 to 4, y from 0 to 2 and z from 0 to 3; extents are half
  // of each span.
  EXPECT_EQ(m.bounds.center, (Vec3{1, 1, 1.5f}));
  EXPECT_EQ(m.bounds.extents, (Vec3{3, 1, 1.5f}));
  Mesh empty;
  empty.recalculateBounds();
  EXPECT_EQ(empty.bounds.extents, Vec3{});
}

TEST(Mesh, RendererBoundsFollowTheObjectAndDrawingSurvivesBadIndices) {
  engine::testing::Harness h;
  GameObject::create("MainCamera").addComponent<Camera>();
  GameObject& o = GameObject::create("Shape");
  auto& r = o.addComponent<MeshRenderer>();
  // No filter yet: empty bounds at the object.
  o.setPosition({5, 6, 0});
  EXPECT_EQ(r.bounds().center, (Vec3{5, 6, 0}));
  EXPECT_EQ(r.bounds().extents, Vec3{});
  auto mesh = square();
  mesh->triangles.push_back(0);
  mesh->triangles.push_back(1);
  // No vertex 42 exists, so this last triangle is invalid for both the bounds and the drawing
  // below.
  mesh->triangles.push_back(42);
  o.addComponent<MeshFilter>().mesh = mesh;
  o.setLocalScale({2, 1, 1});
  const Bounds b = r.bounds();
  // Scale comes before position: x runs from 5 + 0 * 2 to 5 + 4 * 2 = 13, while y is just moved by
  // 6.
  EXPECT_FLOAT_EQ(b.min().x, 5);
  EXPECT_FLOAT_EQ(b.max().x, 13);
  EXPECT_FLOAT_EQ(b.min().y, 6);
  EXPECT_FLOAT_EQ(b.max().y, 8);
  // There is nothing to compare; the test passes if the frame is drawn without a crash.
  DrawSystem::drawFrame();
}

TEST(CanvasRenderer, GivenVerticesAreKeptUntilCleared) {
  CanvasRenderer cr;
  EXPECT_FALSE(cr.hasMesh());
  cr.setMesh({CanvasVertex{}, CanvasVertex{}, CanvasVertex{}, CanvasVertex{}},
             std::make_shared<Material>("m", MaterialKind::Default));
  EXPECT_TRUE(cr.hasMesh());
  EXPECT_EQ(cr.vertices.size(), 4u);
  cr.clear();
  EXPECT_FALSE(cr.hasMesh());
  // Clearing lets go of the material as well as the vertices.
  EXPECT_EQ(cr.material, nullptr);
}

}  // namespace
