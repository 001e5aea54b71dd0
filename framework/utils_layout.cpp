/*
 * Reads and sets the sizes, insets, positions and drawing order of UI objects, and lines up a
 * value behind its label. The component overloads turn their component into its owner and pass
 * that on, so the work is done in the object versions. Placement goes through ui_place, which
 * keeps an object's local position and its rectangle's anchored position in agreement. The field
 * and value methods measure preferred text width first and then place through ui_place, so texts
 * have to be set before they are called.
 */
#include "framework/utils_layout.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/localization_utils.h"
#include "core/utils_geometry.h"
#include "core/utils_log.h"
#include "engine/object.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "framework/utils_sprite.h"

using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

namespace {

// Lets null through, so a component overload given null behaves like its object version given
// null.
engine::GameObject* ownerOf(const engine::Component* comp) {
  return comp ? comp->owner() : nullptr;
}

RectTransform* rectOf(const engine::GameObject* obj) {
  return obj ? obj->getComponent<RectTransform>() : nullptr;
}

// Used by the inset methods, which report a missing rectangle; the size methods use rectOf and
// stay silent.
RectTransform* rectOrWarn(const engine::GameObject* obj) {
  RectTransform* rt = rectOf(obj);
  if (!rt) MyUtilsLog::logWarning("cannot get the RectTransform component!");
  return rt;
}

// The anchor point of a rect inside its parent's rectangle, in the parent's local units.
Vec2 anchorBase(const RectTransform& rt, const RectTransform& parent) {
  const engine::UiRect pr = parent.rect();
  // Where the anchors are apart, the pivot picks the point between them; where they coincide, the
  // pivot drops out. With anchors 0 and 1, pivot 0.25 and a parent rectangle from x -100 with
  // width 200, ax is 0.25 and the point lies at x -50.
  const float ax = rt.anchorMin.x + (rt.anchorMax.x - rt.anchorMin.x) * rt.pivot.x;
  const float ay = rt.anchorMin.y + (rt.anchorMax.y - rt.anchorMin.y) * rt.pivot.y;
  return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

// Holds the value within 16 bits before narrowing: 40000 becomes 32767, where a bare cast would
// turn it into a negative order.
int16_t clampOrder(int value) {
  return static_cast<int16_t>(std::clamp(value, static_cast<int>(std::numeric_limits<int16_t>::min()),
                                         static_cast<int>(std::numeric_limits<int16_t>::max())));
}

}  // namespace

// ---- placing UI objects ----

Vec3 ui_place::localPosition(engine::GameObject& obj) {
  // Brings the object's position up to date with its anchored position first; otherwise a changed
  // anchored position might not show in the result yet.
  if (auto* rt = obj.getComponent<RectTransform>()) rt->syncPosition();
  return obj.localPosition();
}

// Writes both forms of the position. The anchored one is the distance from the anchor point: local
// (10, 20) with an anchor point at (-50, 0) gives (60, 20). Without a rectangle, or without a
// parent rectangle to measure from, just the object's local position is set.
void ui_place::setLocalPosition(engine::GameObject& obj, Vec3 local) {
  obj.setLocalPosition(local);
  auto* rt = obj.getComponent<RectTransform>();
  if (!rt) return;
  if (RectTransform* parent = rt->parentRect()) rt->anchoredPosition = local.xy() - anchorBase(*rt, *parent);
}

void ui_place::setPosition(engine::GameObject& obj, Vec3 world) {
  // The parent must be in its current place first, since the local position read back below
  // depends on where the parent stands.
  if (auto* rt = obj.getComponent<RectTransform>(); rt && rt->parentRect()) rt->parentRect()->syncPosition();
  obj.setPosition(world);
  // Feeds the resulting local position back in, purely to update the anchored position as well.
  setLocalPosition(obj, obj.localPosition());
}

// ---- sizes ----

void MyUtilsLayout::setUIWidth(engine::GameObject* obj, float width) {
  // Takes the height from the present rectangle, so changing one side leaves the other as it is.
  if (RectTransform* rt = rectOf(obj)) setUISize(obj, Vec2(width, rt->size().y));
}
void MyUtilsLayout::setUIWidth(engine::Component* comp, float width) {
  setUIWidth(ownerOf(comp), width);
}

void MyUtilsLayout::setUIHeight(engine::GameObject* obj, float height) {
  if (RectTransform* rt = rectOf(obj)) setUISize(obj, Vec2(rt->size().x, height));
}
void MyUtilsLayout::setUIHeight(engine::Component* comp, float height) {
  setUIHeight(ownerOf(comp), height);
}

void MyUtilsLayout::setUISize(engine::GameObject* obj, Vec2 size) {
  // Growing the size delta with the anchored position unchanged keeps the pivot point in place.
  if (RectTransform* rt = rectOf(obj)) rt->setSize(size);
}
void MyUtilsLayout::setUISize(engine::Component* comp, Vec2 size) {
  setUISize(ownerOf(comp), size);
}

float MyUtilsLayout::getUIWidth(const engine::GameObject* obj) {
  return getUISize(obj).x;
}
float MyUtilsLayout::getUIWidth(const engine::Component* comp) {
  return getUIWidth(ownerOf(comp));
}
float MyUtilsLayout::getUIHeight(const engine::GameObject* obj) {
  return getUISize(obj).y;
}
float MyUtilsLayout::getUIHeight(const engine::Component* comp) {
  return getUIHeight(ownerOf(comp));
}

Vec2 MyUtilsLayout::getUISize(const engine::GameObject* obj) {
  RectTransform* rt = rectOf(obj);
  // No rectangle gives 0 by 0 here, whereas the preferred sizes below answer -1.
  if (!rt) return {};
  const engine::UiRect r = rt->rect();
  return {r.width, r.height};
}
Vec2 MyUtilsLayout::getUISize(const engine::Component* comp) {
  return getUISize(ownerOf(comp));
}

float MyUtilsLayout::getActualWidth(const engine::GameObject* obj) {
  RectTransform* rt = rectOf(obj);
  if (!rt) return -1.0f;
  // Measures what the content would like to take up, not the rectangle: a preferred width of 120
  // at local x scale 0.5 gives 60.
  return engine::LayoutUtility::preferredWidth(*rt) * obj->localScale().x;
}
float MyUtilsLayout::getActualWidth(const engine::Component* comp) {
  return getActualWidth(ownerOf(comp));
}

float MyUtilsLayout::getActualHeight(const engine::GameObject* obj) {
  RectTransform* rt = rectOf(obj);
  if (!rt) return -1.0f;
  return engine::LayoutUtility::preferredHeight(*rt);
}
float MyUtilsLayout::getActualHeight(const engine::Component* comp) {
  return getActualHeight(ownerOf(comp));
}

// ---- insets ----

void MyUtilsLayout::setRTLeftRight(engine::GameObject* obj, float left, float right) {
  RectTransform* rt = rectOrWarn(obj);
  if (!rt) return;
  // Insets count inward, so the right one is stored negated: left 10 and right 20 give x offsets
  // of 10 and -20. The y parts are read back and kept.
  rt->setOffsetMin({left, rt->offsetMin().y});
  rt->setOffsetMax({-right, rt->offsetMax().y});
}

void MyUtilsLayout::setRTLeftRightBottomTop(engine::GameObject* obj, float left, float right, float bottom,
                                            float top) {
  RectTransform* rt = rectOrWarn(obj);
  if (!rt) return;
  rt->setOffsetMin({left, bottom});
  rt->setOffsetMax({-right, -top});
}

float MyUtilsLayout::getRTTop(const engine::GameObject* obj) {
  RectTransform* rt = rectOrWarn(obj);
  // Undoes the negation made when the inset was set, so a top of 15 is stored as -15 and read as
  // 15.
  return rt ? -rt->offsetMax().y : -1.0f;
}
float MyUtilsLayout::getRTBottom(const engine::GameObject* obj) {
  RectTransform* rt = rectOrWarn(obj);
  return rt ? rt->offsetMin().y : -1.0f;
}
float MyUtilsLayout::getRTLeft(const engine::GameObject* obj) {
  RectTransform* rt = rectOrWarn(obj);
  return rt ? rt->offsetMin().x : -1.0f;
}
float MyUtilsLayout::getRTRight(const engine::GameObject* obj) {
  RectTransform* rt = rectOrWarn(obj);
  return rt ? -rt->offsetMax().x : -1.0f;
}

bool MyUtilsLayout::isStretch(const engine::Component* comp) {
  RectTransform* rt = rectOf(ownerOf(comp));
  // Compares the anchors exactly and ignores the offsets, so a rectangle with insets still counts
  // as stretched.
  return rt && rt->anchorMax == Vec2(1.0f, 1.0f) && rt->anchorMin == Vec2(0.0f, 0.0f);
}

// Takes a Ref, so a component destroyed since the caller stored it can still be asked about.
bool MyUtilsLayout::isObjValid(engine::Ref<engine::Component> comp) {
  engine::Component* c = comp.get();
  return c && c->owner() && !c->isBeingDestroyed();
}

// ---- drawing and sibling order ----

bool MyUtilsLayout::setSortingOrder(engine::GameObject* obj, int value, bool bIncludeChildren) {
  if (!obj) return false;
  bool bSet = false;
  if (auto* r = obj->getComponent<engine::Renderer>()) {
    r->sortingOrder = clampOrder(value);
    bSet = true;
  } else if (auto* c = obj->getComponent<engine::Canvas>()) {
    c->sortingOrder = value;
    bSet = true;
  }
  if (bIncludeChildren) {
    // Passes false on, so direct children are set but not their own children.
    for (engine::GameObject* child : obj->children()) setSortingOrder(child, value, false);
  }
  return bSet;
}

bool MyUtilsLayout::setSortingOrder(engine::Component* comp, int value) {
  return setSortingOrder(ownerOf(comp), value, false);
}

int MyUtilsLayout::getSortingOrder(const engine::GameObject* obj) {
  if (!obj) return 0;
  auto* r = obj->getComponent<engine::Renderer>();
  return r ? r->sortingOrder : 0;
}
int MyUtilsLayout::getSortingOrder(const engine::Component* comp) {
  return getSortingOrder(ownerOf(comp));
}

void MyUtilsLayout::assignUISiblingIndex(engine::GameObject* gobj, const engine::GameObject* refObj,
                                         int offset) {
  if (!gobj) {
    MyUtilsLog::logWarning("gobj is null!");
    return;
  }
  if (!refObj) {
    MyUtilsLog::logWarning("refObj is null");
    return;
  }
  // Keeps the index from going negative: a reference at index 1 with offset -3 gives 0.
  gobj->setSiblingIndex(std::max(0, refObj->siblingIndex() + offset));
}

// ---- field and value ----

void MyUtilsLayout::repositionFieldAndValue(engine::GameObject* fieldObj, engine::GameObject* valueObj,
                                            float gap, bool bDonNotExceedOrgWidth, bool bAdjustPosY) {
  _processRepositionFieldAndValue(fieldObj, valueObj, gap, bDonNotExceedOrgWidth, bAdjustPosY);
}

void MyUtilsLayout::repositionFieldAndValue(engine::Component* fieldComp, engine::Component* valueComp,
                                            float gap, bool bDonNotExceedOrgWidth, bool bAdjustPosY) {
  _processRepositionFieldAndValue(ownerOf(fieldComp), ownerOf(valueComp), gap, bDonNotExceedOrgWidth,
                                  bAdjustPosY);
}

// Puts the value at the field's x plus the field's text width plus gap: field x 10, width 80 and
// gap 5 give 95. The width is counted from the field's own local position, so the field's text
// should start there.
void MyUtilsLayout::_processRepositionFieldAndValue(engine::GameObject* fieldObj,
                                                    engine::GameObject* valueObj, float gap,
                                                    bool bDonNotExceedOrgWidth, bool bAdjustPosY) {
  if (!fieldObj || !valueObj) return;
  const float a = MyUtilsGeometry::getBoundarySize(fieldObj).x;
  float w = getActualWidth(fieldObj);
  const Vec3 f = ui_place::localPosition(*fieldObj);
  // Caps the width when the text wants more than the field's bounds: a preferred 150 in bounds of
  // 100 counts as 100 with the flag set, and as 150 without it.
  if (w > a && bDonNotExceedOrgWidth) {
    w = a;
    auto* text = fieldObj->getComponent<engine::Text>();
    if (text && text->resizeTextForBestFit) {
      // Best fit may draw the text at another size than the one set. Fixing the font size at the
      // chosen one makes the new measurement match the drawn text; a chosen size below 1 is
      // ignored and the capped width stands.
      const int chosen = text->currentLayout().fontSize;
      if (chosen >= 1) {
        text->setFontSize(chosen);
        w = getActualWidth(fieldObj);
      }
    }
  }
  const Vec3 v = ui_place::localPosition(*valueObj);
  float y = v.y;
  if (bAdjustPosY) {
    y = f.y;
    const float scaleY = fieldObj->localScale().y;
    // A field flipped vertically extends the other way from its position, so the value is moved up
    // by its height times the scale: scale -1, height 30 and field y 0 give 30.
    if (scaleY < 0.0f) y = f.y - scaleY * getUIHeight(valueObj);
  }
  ui_place::setLocalPosition(*valueObj, {f.x + w + gap, y, v.z});
}

engine::Routine MyUtilsLayout::_processRepositionFieldAndValueRoutine(
    engine::Ref<engine::GameObject> fieldObj, engine::Ref<engine::GameObject> valueObj, float gap,
    bool bDonNotExceedOrgWidth, bool bAdjustPosY) {
  // Waits so that text and layout changes made during this frame are in place before measuring.
  // Should either object go in the meantime, its Ref gives null and the call below returns without
  // moving anything.
  co_await engine::endOfFrame();
  _processRepositionFieldAndValue(fieldObj.get(), valueObj.get(), gap, bDonNotExceedOrgWidth, bAdjustPosY);
}

void MyUtilsLayout::repositionFieldAndValueAfterEndOfFrame(engine::Text* fieldText,
                                                           engine::GameObject* valueObj, float gap,
                                                           bool bDonNotExceedOrgWidth, bool bAdjustPosY) {
  // The text component itself hosts the routine, so it has to be active and enabled for the
  // routine to run on it.
  if (!fieldText || !fieldText->isActiveAndEnabled()) {
    MyUtilsLog::logWarning("Text component is null or it's not active.");
    return;
  }
  engine::startRoutine(*fieldText,
                       _processRepositionFieldAndValueRoutine(&fieldText->gameObject(), valueObj, gap,
                                                              bDonNotExceedOrgWidth, bAdjustPosY));
}

// Moves the field left to make room for the value, which stays where it is, and returns the width
// of both with the gap. A value 40 wide with gap 5 puts the field at x -45; with a field 60 wide
// the result is 105.
float MyUtilsLayout::repositionFieldAndValueRight(engine::GameObject* fieldObj, engine::GameObject* valueObj,
                                                  float gap) {
  if (!fieldObj || !valueObj) return 0.0f;
  const float w = getActualWidth(valueObj);
  const Vec3 f = ui_place::localPosition(*fieldObj);
  ui_place::setLocalPosition(*fieldObj, {-(w + gap), f.y, f.z});
  return MyUtilsGeometry::getBoundarySize(fieldObj).x + w + gap;
}

float MyUtilsLayout::repositionImageAndTextRight(engine::GameObject* parent, float gap) {
  if (!parent) return 0.0f;
  // Depends on children with exactly these names; a null from either lookup gives 0 and moves
  // nothing.
  return repositionFieldAndValueRight(parent->findChild("Image"), parent->findChild("Text"), gap);
}

void MyUtilsLayout::initFieldAndValue(engine::GameObject* fieldObj, std::string_view fieldKey,
                                      engine::GameObject* valueObj, std::string_view valueText, float gap) {
  // Both texts are set before placing, because the value's position follows from the width of the
  // new label, colon included.
  MyUtilsSprite::changeText(fieldObj, MyUtilsLocalization::getString(fieldKey) + ":");
  MyUtilsSprite::changeText(valueObj, valueText);
  repositionFieldAndValue(fieldObj, valueObj, gap, false, false);
}

// ---- text measures ----

float MyUtilsLayout::getTextMeshWidth(const engine::TextMesh* textMesh, std::string_view /*text*/) {
  return textMesh ? textMesh->bounds().size().x : 0.0f;
}

int MyUtilsLayout::getRows(int count, int numberPerRow) {
  // Avoids a division by zero and answers 0 for a row size that makes no sense.
  if (numberPerRow <= 0) return 0;
  // Adds a row for a remainder: 7 items at 3 a row give 2 + 1 = 3, while 6 items give exactly 2.
  return count / numberPerRow + (count % numberPerRow > 0 ? 1 : 0);
}
