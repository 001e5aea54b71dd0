#pragma once
// The screen, pointer, size and drawing-order helpers of MyUtils that world objects and scenes need.
// They read the drawing components when the engine has them; until then sizes read (0, 0) and
// orders 0.
#include "engine/object_math.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

struct MyUtilsGeometryMin {
  // Renderer bounds, else the UI rectangle times the local scale (when both scales are above 0),
  // else (0, 0). World units.
  static engine::Vec2 getBoundarySize(const engine::GameObject* obj);
  static engine::Vec2 getBoundarySize(const engine::Component* comp);
  // The object's renderer order, else its canvas's.
  static void setSortingOrder(engine::GameObject* obj, int z);
  static void setSortingOrder(engine::Component* comp, int z);
  // The renderer's order; 0 without one.
  static int getSortingOrder(const engine::GameObject* obj);
  static int getSortingOrder(const engine::Component* comp);

  // Pixels.
  static engine::Vec2 getScreenSize();
  // The main camera's view in world units.
  static engine::Vec2 getWorldSize();
  // The pointer through the main camera, z 0.
  static engine::Vec3 getMousePos();
  static engine::Vec3 screenToWorld(engine::Vec2 screen);
  // The pointer is over a UI control.
  static bool isClickingGUI();

  // Degrees from a to b, and the point at `distance` from start along `angle` degrees.
  static float getAngle(engine::Vec2 a, engine::Vec2 b);
  static engine::Vec2 getPosWithAngleFromPos(engine::Vec2 start, float angle, float distance);
};
