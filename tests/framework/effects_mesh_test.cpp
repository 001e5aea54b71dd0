/*
 * Checks two ways of producing geometry: turning a mesh into canvas vertices, and cutting a
 * polygon into triangles for a mesh filter. The first part follows a small known mesh through
 * conversion, activation and deactivation, including what happens when a mesh, material or
 * renderer is absent. The second relies on signed areas, which show both coverage and winding in a
 * single sum.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/render/mesh.h"
#include "engine/ui/canvas.h"
#include "framework/effects_drawing_mesh.h"
#include "framework_test_support.h"

namespace {

using fwtest::FrameworkTest;

// A 4 x 2 rectangle cut along its diagonal. Both triangles run clockwise, which gives normals of
// -1 in z, and the bounds centre is (2, 1); the tests below count on both.
std::shared_ptr<engine::Mesh> twoTriangles() {
  auto m = std::make_shared<engine::Mesh>();
  m->vertices = {{0, 0, 0}, {0, 2, 0}, {4, 2, 0}, {4, 0, 0}};
  m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  m->triangles = {0, 1, 2, 0, 2, 3};
  m->recalculateNormals();
  m->recalculateBounds();
  return m;
}

TEST_F(FrameworkTest, UIMeshRendererGivesFourVerticesPerTriangleAroundTheBoundsCentre) {
  engine::GameObject& o = engine::GameObject::create("Mesh");
  o.setActive(false);
  o.addComponent<engine::CanvasRenderer>();
  auto& r = o.addComponent<UIMeshRenderer>();
  r.mesh = twoTriangles();
  r.scale = 2.0f;
  // Conversion needs only the mesh and the scale, so it works while the object is still inactive.
  const std::vector<engine::CanvasVertex> list = r.ConvertMesh();
  ASSERT_EQ(list.size(), 8u);
  // Each group: the triangle's first vertex twice, then its second and third.
  const int from[8] = {0, 0, 1, 2, 0, 0, 2, 3};
  for (int i = 0; i < 8; ++i) {
    const engine::Vec3 p = r.mesh->vertices[from[i]];
    // The bounds centre is taken off before scaling: the corner (4, 2) becomes ((4 - 2) * 2, (2 -
    // 1) * 2) = (4, 2), and the origin becomes (-4, -2).
    EXPECT_EQ(list[i].position, (engine::Vec3{(p.x - 2) * 2, (p.y - 1) * 2, 0})) << i;
    EXPECT_EQ(list[i].uv0, r.mesh->uv[from[i]]) << i;
    EXPECT_FLOAT_EQ(list[i].normal.z, -1.0f) << i;
    EXPECT_EQ(list[i].color.a, 0.0f) << i;
  }
}

TEST_F(FrameworkTest, UIMeshRendererDrawsWhileActiveAndWarnsWhatIsMissing) {
  struct Case {
    bool mesh, material;
    const char* warning;  // nullptr: the mesh is given
  };
  const Case cases[] = {
      {false, true, "Mesh is null."}, {true, false, "Material is null."}, {true, true, nullptr}};
  for (const Case& c : cases) {
    engine::GameObject& o = engine::GameObject::create("Mesh");
    o.setActive(false);
    auto& cr = o.addComponent<engine::CanvasRenderer>();
    auto& r = o.addComponent<UIMeshRenderer>();
    // Something left from before is cleared whatever happens next.
    cr.setMesh(std::vector<engine::CanvasVertex>(4), nullptr);
    if (c.mesh) r.mesh = twoTriangles();
    if (c.material) r.material = std::make_shared<engine::Material>("m", engine::MaterialKind::Default);
    // Starts listening right before activation, so the warning count covers just what switching on
    // the object causes.
    engine::LogCapture log;
    o.setActive(true);
    ASSERT_EQ(r.canvasRenderer, &cr);
    if (c.warning) {
      EXPECT_TRUE(log.contains(c.warning)) << c.warning;
      EXPECT_FALSE(cr.hasMesh()) << c.warning;
    } else {
      EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
      EXPECT_EQ(cr.vertices.size(), 8u);
      EXPECT_EQ(cr.material, r.material);
      // Deactivating must take the mesh off the canvas renderer again, or it would stay on screen
      // after its owner is hidden.
      o.setActive(false);
      EXPECT_FALSE(cr.hasMesh());
    }
    engine::World::destroyNow(o);
  }
}

TEST_F(FrameworkTest, UIMeshRendererWithoutACanvasRendererOrWithBadIndicesStaysSafe) {
  engine::GameObject& o = engine::GameObject::create("Bare");
  o.setActive(false);
  auto& r = o.addComponent<UIMeshRenderer>();
  r.mesh = twoTriangles();
  // Index 99 points past the four vertices. The group still has its four entries, with the last
  // left at its default position rather than shifted by the bounds centre.
  r.mesh->triangles = {0, 1, 99};
  r.material = std::make_shared<engine::Material>("m", engine::MaterialKind::Default);
  o.setActive(true);
  EXPECT_EQ(r.canvasRenderer, nullptr);
  const auto list = r.ConvertMesh();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[3].position, engine::Vec3{});
}

// Half the cross product of two edges: positive for counter-clockwise corners, negative for
// clockwise. (0,0), (1,0), (1,1) gives 0.5.
float signedArea(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
  return 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

TEST_F(FrameworkTest, DrawShapeTriangulatesItsPolygonIntoAMeshOfTheWholeArea) {
  engine::GameObject& o = engine::GameObject::create("Shape");
  o.addComponent<DrawShape>();
  run(0.1);
  auto* filter = o.getComponent<engine::MeshFilter>();
  ASSERT_NE(filter, nullptr);
  auto* renderer = o.getComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->material, nullptr);
  const engine::Mesh& m = *filter->mesh;
  ASSERT_EQ(m.vertices.size(), 12u);
  EXPECT_EQ(m.vertices[3], (engine::Vec3{50, 100, 0}));
  // A simple polygon of n points gives n - 2 triangles covering exactly its area (150 x 150 less two
  // 50 x 50 notches), all wound like the polygon and none poking out through a notch.
  ASSERT_EQ(m.triangles.size(), 30u);
  float total = 0;
  for (size_t t = 0; t < m.triangles.size(); t += 3) {
    const engine::Vec2 a = m.vertices[m.triangles[t]].xy(), b = m.vertices[m.triangles[t + 1]].xy(),
                       c = m.vertices[m.triangles[t + 2]].xy();
    const float s = signedArea(a, b, c);
    // With each area negative, none can cancel another, so an overlap or a triangle outside the
    // outline would show in the total.
    EXPECT_LT(s, 0.0f) << t;
    total += s;
    const engine::Vec2 centre = (a + b + c) / 3.0f;
    const bool inNotch = centre.y > 50 && centre.y < 100 && (centre.x < 50 || centre.x > 100);
    EXPECT_FALSE(inNotch) << t;
  }
  // 150 x 150 = 22500, less two notches of 2500 each, leaves 17500; the minus sign comes from the
  // clockwise winding.
  EXPECT_FLOAT_EQ(total, -17500.0f);
  EXPECT_EQ(m.bounds.center, (engine::Vec3{75, 75, 0}));
  EXPECT_EQ(m.bounds.extents, (engine::Vec3{75, 75, 0}));
  // Just the size of z is checked, so either facing passes.
  for (const engine::Vec3& n : m.normals) EXPECT_FLOAT_EQ(std::fabs(n.z), 1.0f);
}

TEST_F(FrameworkTest, EarClippingHandlesEitherWindingAndTooFewPoints) {
  // Counter-clockwise, with an area of 1; the reversed copy walks the same corners clockwise and
  // so sums to -1.
  const std::vector<engine::Vec2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const std::vector<engine::Vec2> reversed(square.rbegin(), square.rend());
  for (int pass = 0; pass < 2; ++pass) {
    const std::vector<engine::Vec2>& poly = pass == 0 ? square : reversed;
    const float own = pass == 0 ? 1.0f : -1.0f;
    const std::vector<int> t = DrawShape::triangulate(poly);
    ASSERT_EQ(t.size(), 6u);
    float total = 0;
    for (size_t i = 0; i < t.size(); i += 3) total += signedArea(poly[t[i]], poly[t[i + 1]], poly[t[i + 2]]);
    EXPECT_FLOAT_EQ(total, own);  // the triangles keep the polygon's winding
  }
  EXPECT_TRUE(DrawShape::triangulate({{0, 0}, {1, 1}}).empty());
}

}  // namespace
