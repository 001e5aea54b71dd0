/*
 * Plain float value types for positions and directions, and a matrix that carries them between
 * spaces. Vec2 and Vec3 check nothing, so dividing by zero gives infinities or NaN instead of an
 * error. Affine multiplies column vectors: in A * B, B acts first and A second. Its inverse
 * methods undo point() and vector(), and need a matrix that passes invertible() to give a
 * meaningful answer.
 */
#pragma once
// Small vector types shared by transforms, input and everything drawn.
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr bool operator==(const Vec2&) const = default;

  float length() const { return std::sqrt(x * x + y * y); }
  static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  // Explicit, so a Vec2 cannot turn into a Vec3 with z = 0 unnoticed in a call.
  constexpr explicit Vec3(Vec2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;

  float length() const { return std::sqrt(x * x + y * y + z * z); }
  static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
  static constexpr Vec3 one() { return {1.0f, 1.0f, 1.0f}; }
};

// A world matrix: the 2D affine part [a b tx; c d ty] plus the z axis, which only scales and shifts.
struct Affine {
  // The defaults are the identity. Affine2D in engine/render/affine.h has b and c in each other's
  // places, so fields cannot be copied by name between the two.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, sz = 1, tz = 0;

  Affine operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + b * o.c;
    r.b = a * o.b + b * o.d;
    r.c = c * o.a + d * o.c;
    r.d = c * o.b + d * o.d;
    // The offset of o passes through this matrix before tx is added: with a = 2, b = 0, tx = 5 and
    // o.tx = 3 the result is 11.
    r.tx = a * o.tx + b * o.ty + tx;
    r.ty = c * o.tx + d * o.ty + ty;
    r.sz = sz * o.sz;
    r.tz = sz * o.tz + tz;
    return r;
  }
  Vec3 point(Vec3 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, sz * p.z + tz}; }
  // Leaves the translation out, as directions and sizes need.
  Vec3 vector(Vec3 p) const { return {a * p.x + b * p.y, c * p.x + d * p.y, sz * p.z}; }
  bool invertible() const { return (a * d - b * c) != 0.0f && sz != 0.0f; }
  // The translation comes off before the 2x2 part is undone: with a = d = 2, b = c = 0 and tx = 5,
  // p.x = 11 becomes 6 and then 3.
  Vec3 inversePoint(Vec3 p) const { return inverseVector({p.x - tx, p.y - ty, p.z - tz}); }
  // Zero vector when the matrix has no inverse (a zero scale on the way).
  Vec3 inverseVector(Vec3 p) const {
    const float det = a * d - b * c;
    if (det == 0.0f || sz == 0.0f) return {};
    return {(d * p.x - b * p.y) / det, (-c * p.x + a * p.y) / det, p.z / sz};
  }
};

}  // namespace engine
