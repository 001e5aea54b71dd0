/*
 * Turns 3D mesh data into canvas vertices for the UI, and cuts a flat polygon into triangles for a
 * world mesh. UIMeshRenderer looks up its canvas renderer on creation, submits the converted mesh
 * on activation and clears it on deactivation; after a change to mesh, material or scale,
 * SetMesh() must be called again. DrawShape builds its mesh once at start through triangulate(),
 * which depends on no object and can be used alone.
 */
#include "framework/effects_drawing_mesh.h"

#include "engine/log.h"
#include "engine/object.h"

// --- UIMeshRenderer ---

void UIMeshRenderer::onCreated() {
  canvasRenderer = gameObject().getComponent<engine::CanvasRenderer>();
}

void UIMeshRenderer::onDeactivated() {
  if (canvasRenderer) canvasRenderer->clear();
}

void UIMeshRenderer::SetMesh() {
  // Clearing comes first, so a missing mesh or material leaves nothing on screen instead of the
  // previous mesh.
  if (canvasRenderer) canvasRenderer->clear();
  if (!mesh) {
    engine::Log::warning("Mesh is null.");
    return;
  }
  if (!material) {
    engine::Log::warning("Material is null.");
    return;
  }
  if (canvasRenderer) canvasRenderer->setMesh(ConvertMesh(), material);
}

std::vector<engine::CanvasVertex> UIMeshRenderer::ConvertMesh() const {
  std::vector<engine::CanvasVertex> list;
  if (!mesh) return list;
  const engine::Vec3 centre = mesh->bounds.center;
  const size_t count = mesh->vertices.size();
  list.reserve(mesh->triangles.size() / 3 * 4);
  for (size_t i = 0; i < mesh->triangles.size(); ++i) {
    const int at = mesh->triangles[i];
    // A bad index would read past the vertices: it yields a zero vertex so the groups of four stay whole.
    engine::CanvasVertex u;
    if (at >= 0 && static_cast<size_t>(at) < count) {
      const engine::Vec3 p = mesh->vertices[at];
      // Moves the centre of the bounds to the origin before scaling, so the mesh sits on the UI
      // object wherever it was modelled.
      u.position = (p - centre) * scale;
      if (static_cast<size_t>(at) < mesh->normals.size()) u.normal = mesh->normals[at];
      if (static_cast<size_t>(at) < mesh->uv.size()) u.uv0 = mesh->uv[at];
    }
    // The canvas takes corners in fours, so the first corner of a triangle is doubled: a, b, c
    // becomes a, a, b, c, a quad with one half of no area.
    if (i % 3 == 0) list.push_back(u);
    list.push_back(u);
  }
  return list;
}

// --- DrawShape ---

namespace {
// Twice the signed area of the triangle o, a, b: positive when it runs counter-clockwise, zero
// when the points lie on one line.
float cross(engine::Vec2 o, engine::Vec2 a, engine::Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool inside(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
  // Points on an edge count as inside, so a reflex vertex touching the ear blocks it.
  const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
  return d1 >= 0 && d2 >= 0 && d3 >= 0;
}
}  // namespace

// Clips ears: finds a convex corner whose triangle holds no other remaining point, stores it,
// removes the corner and repeats until two points are left. A full run over n corners gives n - 2
// triangles.
std::vector<int> DrawShape::triangulate(const std::vector<engine::Vec2>& polygon) {
  std::vector<int> out;
  const int n = static_cast<int>(polygon.size());
  if (n < 3) return out;
  float area = 0;
  for (int i = 0; i < n; ++i) {
    const engine::Vec2 a = polygon[i], b = polygon[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  // Work counter-clockwise; the triples keep the polygon's own winding.
  std::vector<int> v(n);
  for (int i = 0; i < n; ++i) v[i] = area >= 0 ? i : n - 1 - i;
  int guard = 2 * n;
  while (v.size() > 2 && guard-- > 0) {
    bool clipped = false;
    const int m = static_cast<int>(v.size());
    for (int k = 0; k < m; ++k) {
      const int ia = v[(k + m - 1) % m], ib = v[k], ic = v[(k + 1) % m];
      const engine::Vec2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
      if (cross(a, b, c) <= 0) continue;  // reflex or flat corner
      bool blocked = false;
      for (int j : v) {
        if (j == ia || j == ib || j == ic) continue;
        if (inside(polygon[j], a, b, c)) {
          blocked = true;
          break;
        }
      }
      if (blocked) continue;
      // Clockwise input was walked backwards, so its triples are turned round again. For the shape
      // in onStarted() the first ear is 0, 11, 10 and is stored as 10, 11, 0.
      if (area >= 0)
        out.insert(out.end(), {ia, ib, ic});
      else
        out.insert(out.end(), {ic, ib, ia});
      // Erasing shifts the later positions, so the scan starts over on the shorter ring.
      v.erase(v.begin() + k);
      clipped = true;
      guard = 2 * n;
      break;
    }
    if (!clipped) break;  // not a simple polygon: keep what was found
  }
  return out;
}

void DrawShape::onStarted() {
  // A clockwise outline with inner corners, which a simple fan of triangles would not fill
  // correctly. Its 12 corners give 10 triangles.
  const std::vector<engine::Vec2> polygon = {{0, 0},     {0, 50},   {50, 50},   {50, 100},
                                             {0, 100},   {0, 150},  {150, 150}, {150, 100},
                                             {100, 100}, {100, 50}, {150, 50},  {150, 0}};
  auto m = std::make_shared<engine::Mesh>();
  for (const engine::Vec2& p : polygon) m->vertices.push_back(engine::Vec3(p, 0));
  m->triangles = triangulate(polygon);
  m->recalculateNormals();
  m->recalculateBounds();
  gameObject().addComponent<engine::MeshRenderer>();
  gameObject().addComponent<engine::MeshFilter>().mesh = m;
}
