/*
 * Computes a mesh's normals and local box, and draws the mesh held by the MeshFilter on the
 * renderer's own object. The two recalculations store results that go stale when the vertices
 * change. Drawing and world bounds read neither: they put the vertices through the object's
 * transform on each call.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"

namespace engine {

namespace {
Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Needs t + 2 to be inside triangles, which the callers' loops ensure; it then keeps stray indices
// from reading outside vertices.
bool validTriangle(const Mesh& m, size_t t) {
  const int n = static_cast<int>(m.vertices.size());
  for (size_t k = 0; k < 3; ++k)
    if (m.triangles[t + k] < 0 || m.triangles[t + k] >= n) return false;
  return true;
}
}  // namespace

void Mesh::recalculateNormals() {
  normals.assign(vertices.size(), Vec3{});
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    if (!validTriangle(*this, t)) continue;
    const Vec3 a = vertices[triangles[t]], b = vertices[triangles[t + 1]], c = vertices[triangles[t + 2]];
    const Vec3 n = cross(b - a, c - a);
    // The cross product is added unnormalised. Its length is twice the triangle's area, so large
    // faces weigh more in a shared vertex's normal.
    for (size_t k = 0; k < 3; ++k) normals[triangles[t + k]] += n;
  }
  for (Vec3& n : normals) {
    const float len = n.length();
    // A vertex in no valid triangle, or whose faces cancel out, keeps a zero normal instead of
    // dividing by zero.
    if (len > 0) n = n / len;
  }
}

void Mesh::recalculateBounds() {
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  Vec3 lo = vertices[0], hi = vertices[0];
  for (const Vec3& v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

const Mesh* MeshRenderer::mesh() const {
  const MeshFilter* f = gameObject().getComponent<MeshFilter>();
  return f ? f->mesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
  const Mesh* m = mesh();
  if (!m || m->vertices.empty()) return {gameObject().position(), {}};
  std::vector<Vec3> pts;
  pts.reserve(m->vertices.size());
  for (const Vec3& v : m->vertices) pts.push_back(gameObject().transformPoint(v));
  return Bounds::around(pts.data(), static_cast<int>(pts.size()));
}

void MeshRenderer::draw(DrawContext& ctx) {
  const Mesh* m = mesh();
  if (!m || m->triangles.empty()) return;
  std::vector<DrawVertex> verts(m->vertices.size());
  for (size_t i = 0; i < m->vertices.size(); ++i) {
    const Vec3 w = gameObject().transformPoint(m->vertices[i]);
    ctx.worldToFrame.apply(w.x, w.y, verts[i].x, verts[i].y);
    // uv may be shorter than vertices; the remaining vertices keep 0, 0.
    if (i < m->uv.size()) {
      verts[i].u = m->uv[i].x;
      verts[i].v = m->uv[i].y;
    }
    verts[i].color = Color::white();
  }
  std::vector<int> idx;
  idx.reserve(m->triangles.size());
  for (size_t t = 0; t + 2 < m->triangles.size(); t += 3)
    if (validTriangle(*m, t)) idx.insert(idx.end(), m->triangles.begin() + t, m->triangles.begin() + t + 3);
  // Skipped triangles leave their vertices in verts, so the remaining indices still point at the
  // right ones.
  if (idx.empty()) return;
  drawWithMaterial(ctx.device, material.get(), nullptr, verts.data(), static_cast<int>(verts.size()),
                   idx.data(), static_cast<int>(idx.size()));
}

}  // namespace engine
