#pragma once
// The orthographic camera: `orthographicSize` is half the view's height in world units; it sits at
// z -10 looking down the z axis. Screen points are logical pixels, origin bottom left.
#include "engine/component.h"
#include "engine/render/affine.h"
#include "engine/render/color.h"

namespace engine {

class Camera : public Component {
 public:
  static constexpr float kDefaultZ = -10.0f;

  float orthographicSize = 5.0f;
  Color backgroundColor = Color(0.1f, 0.11f, 0.17f, 1.0f);
  int depth = 0;
  // Distance of the near plane in front of the camera (world units).
  float nearClipPlane = 0.3f;

  // The camera of the object named "MainCamera", else the first enabled camera; nullptr without one.
  static Camera* main();

  void onCreated() override;
  // Makes collider clicks go through the main camera (every camera does it when created).
  static void installPointerMapping();
  std::unique_ptr<Component> clone() const override { return std::make_unique<Camera>(*this); }

  // Logical pixels per world unit at the current size.
  float pixelsPerUnit() const;
  // The view's size in world units.
  Vec2 worldSize() const;
  Vec3 worldToScreenPoint(Vec3 world) const;
  // z of the result is the camera's z plus the given z (the distance asked for).
  Vec3 screenToWorldPoint(Vec3 screen) const;
  // World to frame pixels (origin top left, y down), for drawing.
  Affine2D worldToFrame() const;
};

}  // namespace engine
