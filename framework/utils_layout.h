#pragma once
// UI layout helpers of MyUtils: rectangle sizes and insets, preferred sizes, drawing and sibling
// order, and a value text placed right behind its label.
#include <string>
#include <string_view>

#include "engine/object_math.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {
class Component;
class GameObject;
class RectTransform;
class Text;
class TextMesh;
}  // namespace engine

// Placing a UI object by its local or world position. A rect transform derives its object's position
// from its anchored position, so both move together here.
namespace ui_place {
engine::Vec3 localPosition(engine::GameObject& obj);
void setLocalPosition(engine::GameObject& obj, engine::Vec3 local);
void setPosition(engine::GameObject& obj, engine::Vec3 world);
}  // namespace ui_place

struct MyUtilsLayout {
  // Sizes of a UI rectangle; the setters keep the pivot point in place.
  static void setUIWidth(engine::GameObject* obj, float width);
  static void setUIWidth(engine::Component* comp, float width);
  static void setUIHeight(engine::GameObject* obj, float height);
  static void setUIHeight(engine::Component* comp, float height);
  static void setUISize(engine::GameObject* obj, engine::Vec2 size);
  static void setUISize(engine::Component* comp, engine::Vec2 size);
  static float getUIWidth(const engine::GameObject* obj);
  static float getUIWidth(const engine::Component* comp);
  static float getUIHeight(const engine::GameObject* obj);
  static float getUIHeight(const engine::Component* comp);
  static engine::Vec2 getUISize(const engine::GameObject* obj);
  static engine::Vec2 getUISize(const engine::Component* comp);
  // Preferred sizes of the content; -1 without a UI rectangle. The width is scaled by local x.
  static float getActualWidth(const engine::GameObject* obj);
  static float getActualWidth(const engine::Component* comp);
  static float getActualHeight(const engine::GameObject* obj);
  static float getActualHeight(const engine::Component* comp);

  // Insets of a rectangle stretched over its parent.
  static void setRTLeftRight(engine::GameObject* obj, float left, float right);
  static void setRTLeftRightBottomTop(engine::GameObject* obj, float left, float right, float bottom,
                                      float top);
  static float getRTTop(const engine::GameObject* obj);
  static float getRTBottom(const engine::GameObject* obj);
  static float getRTLeft(const engine::GameObject* obj);
  static float getRTRight(const engine::GameObject* obj);
  static bool isStretch(const engine::Component* comp);
  static bool isObjValid(engine::Ref<engine::Component> comp);

  // Drawing and sibling order.
  static bool setSortingOrder(engine::GameObject* obj, int value, bool bIncludeChildren = false);
  static bool setSortingOrder(engine::Component* comp, int value);
  static int getSortingOrder(const engine::GameObject* obj);
  static int getSortingOrder(const engine::Component* comp);
  static void assignUISiblingIndex(engine::GameObject* gobj, const engine::GameObject* refObj, int offset);

  // Field and value.
  static void repositionFieldAndValue(engine::GameObject* fieldObj, engine::GameObject* valueObj, float gap,
                                      bool bDonNotExceedOrgWidth = false, bool bAdjustPosY = false);
  static void repositionFieldAndValue(engine::Component* fieldComp, engine::Component* valueComp, float gap,
                                      bool bDonNotExceedOrgWidth = false, bool bAdjustPosY = false);
  static void _processRepositionFieldAndValue(engine::GameObject* fieldObj, engine::GameObject* valueObj,
                                              float gap, bool bDonNotExceedOrgWidth, bool bAdjustPosY);
  static void repositionFieldAndValueAfterEndOfFrame(engine::Text* fieldText, engine::GameObject* valueObj,
                                                     float gap, bool bDonNotExceedOrgWidth = false,
                                                     bool bAdjustPosY = false);
  static float repositionFieldAndValueRight(engine::GameObject* fieldObj, engine::GameObject* valueObj,
                                            float gap);
  static float repositionImageAndTextRight(engine::GameObject* parent, float gap);
  static void initFieldAndValue(engine::GameObject* fieldObj, std::string_view fieldKey,
                                engine::GameObject* valueObj, std::string_view valueText, float gap);

  // Text measures.
  static float getTextMeshWidth(const engine::TextMesh* textMesh, std::string_view text = {});
  // Rows needed for count items at numberPerRow a row (numberPerRow above 0).
  static int getRows(int count, int numberPerRow);

 private:
  static engine::Routine _processRepositionFieldAndValueRoutine(engine::Ref<engine::GameObject> fieldObj,
                                                                engine::Ref<engine::GameObject> valueObj,
                                                                float gap, bool bDonNotExceedOrgWidth,
                                                                bool bAdjustPosY);
};
