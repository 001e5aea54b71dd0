/*
 * Turns each collider's local shape into a circle or polygon in world space and tests such shapes
 * against points and each other. worldShape() drives this: the subclass fills in its local shape,
 * then offset, object transform and bounds are applied in that order. The tests check the empty
 * flag and the bounds before any exact geometry. Each collider also enters a shared list when
 * constructed and leaves it when destroyed.
 */
#include "engine/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/contacts.h"
#include "engine/object.h"

namespace engine {
namespace {

std::vector<Collider*>& registry() {
  // Allocated once and never freed, so a collider destroyed during program exit can still take
  // itself off the list.
  static auto* list = new std::vector<Collider*>;
  return *list;
}

uint64_t nextSequence() {
  static uint64_t seq = 0;
  return ++seq;
}

float cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}
float dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}

// Squared distance from p to the segment ab.
float segmentDistance2(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a, ap = p - a;
  float len2 = dot(ab, ab);
  // A segment of zero length would divide by zero; t = 0 measures the distance to a instead.
  float t = len2 > 0.0f ? std::clamp(dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
  Vec2 d = ap - ab * t;
  return dot(d, d);
}

bool onSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  // The tolerance grows with the edge: one 10 units long along x accepts points within about
  // 0.0001 of it.
  float scale = std::max({std::fabs(ab.x), std::fabs(ab.y), 1e-6f});
  return segmentDistance2(p, a, b) <= 1e-10f * scale * scale;
}

int orientation(Vec2 a, Vec2 b, Vec2 c) {
  float v = cross(b - a, c - a);
  return v > 0.0f ? 1 : v < 0.0f ? -1 : 0;
}

bool segmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  int o1 = orientation(a, b, c), o2 = orientation(a, b, d), o3 = orientation(c, d, a),
      o4 = orientation(c, d, b);
  // Each segment's ends lie on different sides of the other's line. What remains are collinear
  // cases, where an end must lie on the other segment.
  if (o1 != o2 && o3 != o4) return true;
  return (o1 == 0 && onSegment(c, a, b)) || (o2 == 0 && onSegment(d, a, b)) ||
         (o3 == 0 && onSegment(a, c, d)) || (o4 == 0 && onSegment(b, c, d));
}

// Even-odd rule, with points on an edge counting as inside.
bool polygonContains(const std::vector<Vec2>& poly, Vec2 p) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    Vec2 a = poly[j], b = poly[i];
    if (onSegment(p, a, b)) return true;
    // Counting only one end as above keeps a corner at p's height from being counted twice, and
    // skips level edges, whose height difference would be a zero divisor below.
    if ((b.y > p.y) != (a.y > p.y)) {
      float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}

void finishBounds(WorldShape& s) {
  if (s.circle) {
    s.bounds = {{s.center.x - s.radius, s.center.y - s.radius},
                {s.center.x + s.radius, s.center.y + s.radius}};
    return;
  }
  // Needs at least one point; worldShape() calls this only for shapes that are not empty.
  s.bounds = {s.points[0], s.points[0]};
  for (Vec2 p : s.points) {
    s.bounds.min = {std::min(s.bounds.min.x, p.x), std::min(s.bounds.min.y, p.y)};
    s.bounds.max = {std::max(s.bounds.max.x, p.x), std::max(s.bounds.max.y, p.y)};
  }
}

}  // namespace

const std::vector<Collider*>& allColliders() {
  return registry();
}

Collider::Collider() : sequence_(nextSequence()) {
  registry().push_back(this);
  Contacts::install();
}

// A copy gets its own sequence number and list entry; sharing the original's number would merge
// their contact pairs, which are keyed by it.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), offset(other.offset), sequence_(nextSequence()) {
  registry().push_back(this);
  Contacts::install();
}

Collider::~Collider() {
  auto& r = registry();
  // Keeps the remaining colliders in creation order, so swapping in the last element would not do.
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
  Contacts::forget(*this);
}

void Collider::worldShape(WorldShape& out) const {
  // out may be a reused buffer, so the previous result is cleared first. When the result is empty,
  // its bounds are not updated and must not be read.
  out.points.clear();
  out.circle = false;
  out.empty = true;
  GameObject* o = owner();
  if (!o) return;
  localShape(out);
  if (out.circle) {
    out.center = o->transformPoint(Vec3(out.center + offset)).xy();
    Vec3 s = o->lossyScale();
    // A circle stays a circle under uneven scale: radius 0.5 with scale (2, -3) gives 1.5.
    out.radius *= std::max(std::fabs(s.x), std::fabs(s.y));
    // Written as a negated comparison so that NaN also counts as empty. A radius of zero is kept
    // and acts as a point.
    out.empty = !(out.radius >= 0.0f) || !std::isfinite(out.radius);
  } else {
    for (Vec2& p : out.points) p = o->transformPoint(Vec3(p + offset)).xy();
    out.empty = out.points.size() < 3;
  }
  if (!out.empty) finishBounds(out);
}

bool Collider::overlapPoint(Vec2 world) const {
  WorldShape s;
  worldShape(s);
  return shapeContains(s, world);
}

bool Collider::overlaps(const Collider& other) const {
  WorldShape a, b;
  worldShape(a);
  other.worldShape(b);
  return shapesOverlap(a, b);
}

Bounds2D Collider::bounds() const {
  WorldShape s;
  worldShape(s);
  // Without a usable shape the result is a box of zero size, so callers still get a position.
  if (s.empty) {
    Vec2 p = owner() ? owner()->position().xy() + offset : offset;
    return {p, p};
  }
  return s.bounds;
}

void BoxCollider::localShape(WorldShape& out) const {
  float hx = size.x / 2.0f, hy = size.y / 2.0f;
  out.points.assign({{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}});
}

void CircleCollider::localShape(WorldShape& out) const {
  out.circle = true;
  out.center = {0.0f, 0.0f};
  out.radius = radius;
}

void PolygonCollider::localShape(WorldShape& out) const {
  out.points = points;
}

bool shapeContains(const WorldShape& s, Vec2 p) {
  if (s.empty || !s.bounds.contains(p)) return false;
  if (s.circle) return dot(p - s.center, p - s.center) <= s.radius * s.radius;
  return polygonContains(s.points, p);
}

bool shapesOverlap(const WorldShape& a, const WorldShape& b) {
  if (a.empty || b.empty || !a.bounds.overlaps(b.bounds)) return false;
  if (a.circle && b.circle) {
    float r = a.radius + b.radius;
    // Squared lengths avoid a square root, and touching counts: radii 1 and 2 with centers 3 apart
    // give 9 <= 9.
    return dot(a.center - b.center, a.center - b.center) <= r * r;
  }
  if (a.circle != b.circle) {
    const WorldShape& c = a.circle ? a : b;
    const WorldShape& poly = a.circle ? b : a;
    // Catches a circle wholly inside the polygon, which may reach no edge. The edge distances
    // below cover the rest, including a polygon wholly inside the circle.
    if (polygonContains(poly.points, c.center)) return true;
    for (size_t i = 0, j = poly.points.size() - 1; i < poly.points.size(); j = i++)
      if (segmentDistance2(c.center, poly.points[j], poly.points[i]) <= c.radius * c.radius) return true;
    return false;
  }
  for (size_t i = 0, j = a.points.size() - 1; i < a.points.size(); j = i++)
    for (size_t k = 0, l = b.points.size() - 1; k < b.points.size(); l = k++)
      if (segmentsIntersect(a.points[j], a.points[i], b.points[l], b.points[k])) return true;
  // No edges cross: overlapping only when one lies wholly inside the other.
  return polygonContains(b.points, a.points[0]) || polygonContains(a.points, b.points[0]);
}

}  // namespace engine
