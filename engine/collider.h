#pragma once
// 2D colliders as components: box, circle and polygon, each with an offset from its object and a
// trigger flag. Shapes follow the object's world transform (position, rotation, scale). They take
// part in contacts (engine/contacts.h), point tests and pointer clicks (engine/pointer.h) while they
// are enabled and their object is active.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.h"

namespace engine {

struct Bounds2D {
  Vec2 min, max;
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool overlaps(const Bounds2D& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

// A collider's shape in world space: a circle, or a polygon (boxes become four-cornered polygons).
struct WorldShape {
  bool circle = false;
  Vec2 center;
  float radius = 0.0f;
  std::vector<Vec2> points;
  Bounds2D bounds;
  bool empty = true;  // a polygon of fewer than three points, or nothing built
};

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;
  Vec2 offset;

  // Whether the world point lies inside or on the edge of the shape.
  bool overlapPoint(Vec2 world) const;
  // Whether the two shapes overlap or touch now (enabled or not).
  bool overlaps(const Collider& other) const;
  Bounds2D bounds() const;
  void worldShape(WorldShape& out) const;
  // Whether it takes part in contacts and point tests now.
  bool isLive() const { return isActiveAndEnabled() && !isBeingDestroyed(); }
  // Order of creation, for stable ordering of contacts and ties.
  uint64_t sequence() const { return sequence_; }

 protected:
  Collider();
  Collider(const Collider& other);
  // The shape in the object's local space, before the offset (the offset is added by the caller).
  virtual void localShape(WorldShape& out) const = 0;

 private:
  uint64_t sequence_;
};

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vec2 size_) : size(size_) {}
  Vec2 size{1.0f, 1.0f};
  std::unique_ptr<Component> clone() const override { return std::make_unique<BoxCollider>(*this); }

 protected:
  void localShape(WorldShape& out) const override;
};

class CircleCollider : public Collider {
 public:
  CircleCollider() = default;
  explicit CircleCollider(float radius_) : radius(radius_) {}
  // Scaled by the larger of the object's x and y scales.
  float radius = 0.5f;
  std::unique_ptr<Component> clone() const override { return std::make_unique<CircleCollider>(*this); }

 protected:
  void localShape(WorldShape& out) const override;
};

class PolygonCollider : public Collider {
 public:
  PolygonCollider() = default;
  explicit PolygonCollider(std::vector<Vec2> points_) : points(std::move(points_)) {}
  // A simple polygon (convex or not), in order around its edge.
  std::vector<Vec2> points;
  std::unique_ptr<Component> clone() const override { return std::make_unique<PolygonCollider>(*this); }

 protected:
  void localShape(WorldShape& out) const override;
};

// Shape tests, shared by colliders and the contact pass.
bool shapeContains(const WorldShape& s, Vec2 p);
bool shapesOverlap(const WorldShape& a, const WorldShape& b);

// Every collider that exists, in creation order (the contact and pointer systems walk it).
const std::vector<Collider*>& allColliders();

}  // namespace engine
