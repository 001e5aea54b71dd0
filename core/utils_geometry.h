#pragma once
// Screen, camera, pointer, position and size helpers of MyUtils. Points are world units with y up;
// screen points are logical pixels from the lower-left corner. The queries return neutral values
// ((0, 0), false, -9999) for objects that lack what they measure.
#include "core/common_const.h"
#include "engine/object_math.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Camera;
class Component;
class GameObject;
}  // namespace engine

struct MyUtilsGeometry {
  // A rectangle: lower-left corner, width and height.
  using Rect = engine::UiRect;

  // Screen, camera and pointer.
  static float getSafeAreaY();
  static bool isNotched();
  static engine::Vec2 getScreenSize();
  static float getScreenRatio();
  // World units per screen pixel of the main camera; 0 without one.
  static float getPixelRatio();
  static engine::Vec2 getWorldSize();
  static float getCameraSize();
  static engine::Bounds getCameraBounds();
  static engine::Vec3 getCameraCenter(const engine::Camera* camera);
  static engine::Vec3 getWorldPos(engine::Vec2 screenPos);
  static engine::Vec3 getScreenPos(engine::Vec3 worldPos);
  static engine::Vec3 getMousePos();
  // getWorldPos by its older name, which the framework's controls call.
  static engine::Vec3 screenToWorld(engine::Vec2 screenPos) { return getWorldPos(screenPos); }
  static bool isClickingGUI();
  static bool IsPointerOverUIObject();
  static engine::GameObject* getSelectedGUI();
  static bool isClickingObj(const engine::GameObject* obj);

  // Distances, angles and points on a line.
  static float getDistance(engine::Vec2 a, engine::Vec2 b);
  static float getDistance(float x1, float y1, float x2, float y2);
  static float getRadian(engine::Vec2 a, engine::Vec2 b);
  static float getAngle(engine::Vec2 a, engine::Vec2 b);
  static engine::Vec2 getPosWithAngleFromPos(engine::Vec2 start, float angle, float distance);
  static engine::Vec2 getPosByDistance(engine::Vec2 a, engine::Vec2 b, float distance);
  static engine::Vec2 getPosBetween2Pos(engine::Vec2 a, engine::Vec2 b, float percent);
  static engine::Vec2 getPosBetween2PosByDistance(engine::Vec2 a, engine::Vec2 b, float distance);

  // Centre, corners and edges.
  static engine::Vec2 getCenterPos(const engine::GameObject* obj);
  static engine::Vec2 _getPositionByAlignment(const engine::GameObject* obj,
                                              CommonConst::HorizontalAlignment h,
                                              CommonConst::VerticalAlignment v);
  static engine::Vec2 getCenterTopPos(const engine::GameObject* obj);
  static engine::Vec2 getCenterBottomPos(const engine::GameObject* obj);
  static engine::Vec2 getLeftTopPos(const engine::GameObject* obj);
  static engine::Vec2 getLeftMiddlePos(const engine::GameObject* obj);
  static engine::Vec2 getLeftBottomPos(const engine::GameObject* obj);
  static engine::Vec2 getRightTopPos(const engine::GameObject* obj);
  static engine::Vec2 getRightMiddlePos(const engine::GameObject* obj);
  static engine::Vec2 getRightBottomPos(const engine::GameObject* obj);

  // Sizes.
  static engine::Vec2 getBoundarySize(const engine::GameObject* obj);
  static engine::Vec2 getBoundarySize(const engine::Component* comp);
  static engine::Vec2 getSpriteActualSize(const engine::GameObject* obj, bool bWorldSize);
  static engine::Vec2 getSpriteActualSize(const engine::Component* comp);
  static engine::Vec2 getColliderSize(const engine::GameObject* obj);
  static engine::Vec2 getColliderSize(const engine::Component* comp);
  static engine::Vec2 getColliderPosition(const engine::GameObject* obj);
  static engine::Vec2 getColliderPosition(const engine::Component* comp);
  static void changeBoxColliderSize(engine::GameObject* obj, engine::Vec2 size);
  // Needs a sprite renderer; (0, 0) without one.
  static engine::Vec2 getPivotOffset(const engine::Component* comp);

  // Containment, intersection and random points.
  static bool isPosInsideArea(engine::Vec2 pos, const engine::GameObject* area);
  static bool isPosInsideEllipse(engine::Vec2 pos, const Rect& rect);
  static bool isObjectsIntersected(const engine::GameObject* a, const engine::GameObject* b);
  static bool isCollidersIntersected(const engine::GameObject* a, const engine::GameObject* b);
  static engine::Vec2 getRandomLocalPosWithin(const engine::GameObject* obj, float padding);
  static engine::Vec2 getRandomPosWithin(const engine::GameObject* obj, float padding);
  static engine::Vec2 getRandomPosWithinPolygon(const engine::GameObject* obj);

  // Rectangles.
  static Rect bounds2Rect(const engine::Bounds& bounds);
  static Rect getOverlapRect(const engine::Bounds& a, const engine::Bounds& b);
  static Rect getOverlapRect(const Rect& a, const Rect& b);
  static Rect getRectArea(const engine::GameObject* obj);
};
