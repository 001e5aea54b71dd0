#pragma once
// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
#include <cmath>

namespace engine {

struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  void apply(float x, float y, float& ox, float& oy) const {
    ox = a * x + c * y + tx;
    oy = b * x + d * y + ty;
  }
  // this after o: first o, then this.
  Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  static Affine2D translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Affine2D scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Affine2D rotate(float radians) {
    const float cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
  }
  bool invert(Affine2D& out) const {
    const float det = a * d - b * c;
    if (det == 0.0f || !std::isfinite(det)) return false;
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    out = {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    return true;
  }
};

}  // namespace engine
