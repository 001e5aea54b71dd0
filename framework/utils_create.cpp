/*
 * Builds small scene objects by creating a GameObject, adding components and setting their size
 * and place, and changes existing ones by looking up children by name. Overloads that take a
 * sprite name resolve it first and pass the sprite to the overload that does the building. UI
 * objects get their anchors and pivot before their position, because the position refers to the
 * pivot. Marker panels and check points are also handed to MyUtilsDelay::addTempObj. Functions
 * that need a sprite or template test it before using it and return nullptr, or simply return,
 * when it is absent.
 */
#include "framework/utils_create.h"

#include <cmath>

#include "core/const_colors.h"
#include "core/utils_log.h"
#include "core/utils_resources.h"
#include "engine/object.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/game_manager_scenes.h"
#include "framework/utils_delay.h"
#include "framework/utils_layout.h"
#include "framework/utils_sprite.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr int kTopmost = CommonConst::SORTING_ORDER_TOPMOST;
// Flat objects keep a z scale of 1: a zero z scale would leave their transform without an inverse,
// and children could no longer be placed by world position.
constexpr float kFlatZScale = 1.0f;

// Puts obj under parent keeping its world position, and keeps a rect transform's anchored position
// in step with the new local position.
void parentTo(GameObject& obj, GameObject* parent) {
  // Keeping the world position changes the local one, which is why the rect is placed again
  // afterwards. For example, an object at world x 10 under an unscaled parent at x 4 ends up with
  // local x 6.
  obj.setParent(parent, true);
  if (obj.getComponent<RectTransform>()) ui_place::setLocalPosition(obj, obj.localPosition());
}

// Reuses an existing RectTransform, so it can also be called on an object made from a template, as
// showHotKey does.
RectTransform& addRect(GameObject& obj) {
  auto* rt = obj.getComponent<RectTransform>();
  return rt ? *rt : obj.addComponent<RectTransform>();
}

// With both anchors on one point the rect does not stretch with its parent. (0, 1) is the top left
// corner and (0, 0) the bottom left one. Code that places the object must run after this, since
// the pivot decides which point of the rect the position describes.
void setAnchorsAndPivot(RectTransform& rt, Vec2 v) {
  rt.anchorMin = v;
  rt.anchorMax = v;
  rt.pivot = v;
}

}  // namespace

// ---- sprite, image, animation and text objects ----

GameObject* MyUtilsCreate::createSpriteObject(std::string_view spriteName,
                                              std::optional<std::string_view> sheet) {
  auto sprite = MyUtilsResources::getSpriteFromSheet(spriteName, sheet);
  if (!sprite) {
    // The default sheet name is filled in for the message only; the lookup above received the
    // optional as the caller passed it.
    MyUtilsLog::logWarning(
        "cannot get correct sprite! spriteName: " + std::string(spriteName) +
        ", spritesheet: " + std::string(sheet.value_or(CommonConst::SPRITE_SHEET_DEFAULT)));
    return nullptr;
  }
  return createSpriteObject(sprite);
}

GameObject* MyUtilsCreate::createSpriteObject(std::shared_ptr<engine::Sprite> sprite) {
  // Tested before anything is created, so a failed call leaves no empty object in the scene.
  if (!sprite) {
    MyUtilsLog::logWarning("cannot get correct sprite!");
    return nullptr;
  }
  GameObject& obj = GameObject::create("Sprite");
  obj.addComponent<engine::SpriteRenderer>().sprite = std::move(sprite);
  return &obj;
}

GameObject* MyUtilsCreate::createImageObject(std::string_view spriteName,
                                             std::optional<std::string_view> sheet, float width,
                                             float height) {
  auto sprite = MyUtilsResources::getSpriteFromSheet(spriteName, sheet);
  if (!sprite) {
    MyUtilsLog::logWarning(
        "cannot get correct sprite! spriteName: " + std::string(spriteName) +
        ", spritesheet: " + std::string(sheet.value_or(CommonConst::SPRITE_SHEET_DEFAULT)));
    return nullptr;
  }
  return createImageObject(sprite, width, height);
}

GameObject* MyUtilsCreate::createImageObject(std::shared_ptr<engine::Sprite> sprite, float width,
                                             float height) {
  if (!sprite) {
    MyUtilsLog::logWarning("cannot get correct sprite!");
    return nullptr;
  }
  GameObject& obj = GameObject::create("Image");
  RectTransform& rt = addRect(obj);
  obj.addComponent<engine::Image>().sprite = sprite;
  Vec2 size(width, height);
  // One dimension at or below zero replaces both: width 120 with height 0 gives the sprite's own
  // size, not a picture 120 wide. The measurement works on the object, so the Image must already
  // hold its sprite here.
  if (width <= 0.0f || height <= 0.0f) size = MyUtilsGeometry::getSpriteActualSize(&obj, false);
  rt.setSize(size);
  setAnchorsAndPivot(rt, {0.0f, 1.0f});
  obj.setLocalScale({1.0f, 1.0f, kFlatZScale});
  return &obj;
}

GameObject* MyUtilsCreate::createAnimationObject(std::string_view spriteName, std::string_view animatorName,
                                                 std::optional<std::string_view> sheet) {
  auto sprite = MyUtilsResources::getSpriteFromSheet(spriteName, sheet);
  auto controller = MyUtilsResources::getAnimator(animatorName);
  // Both assets are looked up before either is tested, so one warning names both and no half-built
  // object remains.
  if (!sprite || !controller) {
    MyUtilsLog::logWarning("cannot get correct sprite or animator! spriteName: " + std::string(spriteName) +
                           ", animatorName: " + std::string(animatorName));
    return nullptr;
  }
  return createAnimationObject(sprite, controller);
}

GameObject* MyUtilsCreate::createAnimationObject(std::shared_ptr<engine::Sprite> sprite,
                                                 std::shared_ptr<engine::AnimatorController> animator) {
  if (!sprite || !animator) {
    // A null asset is printed as an empty name, which shows which of the two was absent.
    MyUtilsLog::logWarning("cannot get correct sprite or animator! sprite: " + (sprite ? sprite->name : "") +
                           ", animator: " + (animator ? animator->name : ""));
    return nullptr;
  }
  GameObject& obj = GameObject::create("Animation");
  obj.addComponent<engine::SpriteRenderer>().sprite = std::move(sprite);
  obj.addComponent<engine::Animator>().setController(std::move(animator));
  return &obj;
}

GameObject* MyUtilsCreate::createTextMeshObject(std::string_view text, Vec2 pos, const Color& color,
                                                int fontSize, float characterSize) {
  GameObject& obj = GameObject::create("Text Mesh");
  auto& mesh = obj.addComponent<engine::TextMesh>();
  mesh.setText(std::string(text));
  // Laid out from its left edge, then moved left by half its width: centred on pos.x.
  mesh.setAnchor(engine::TextAnchor::UpperLeft);
  mesh.setAlignment(engine::TextAlignment::Center);
  mesh.setFont(GameManagerScenes::getFont());
  mesh.setFontSize(fontSize);
  mesh.color = color;
  mesh.setCharacterSize(characterSize);
  mesh.sortingOrder = static_cast<int16_t>(kTopmost);
  // Measure only after the text, font, font size and character size are set, because they
  // determine the width. A mesh 6 units wide requested at x 10 is placed at x 7 and so spans 7 to
  // 13. The y coordinate is used as given and marks the top edge.
  const float w = mesh.bounds().size().x;
  obj.setPosition({pos.x - w / 2.0f, pos.y, 0.0f});
  return &obj;
}

GameObject* MyUtilsCreate::createTextObject(std::string_view text, const Color& color, int fontSize,
                                            engine::TextAnchor alignment, float lineSpacing) {
  GameObject& obj = GameObject::create("Text");
  RectTransform& rt = addRect(obj);
  auto& t = obj.addComponent<engine::Text>();
  t.setText(std::string(text));
  t.setFont(GameManagerScenes::getFont());
  t.setFontSize(fontSize);
  t.resizeTextForBestFit = true;
  // Integer division, so font size 25 may shrink to 12. The text is never enlarged beyond the
  // requested size.
  t.resizeTextMinSize = fontSize / 2;
  t.resizeTextMaxSize = fontSize;
  t.color = color;
  t.alignment = alignment;
  t.raycastTarget = false;
  t.lineSpacing = lineSpacing;
  // The box is slightly taller than the font: size 24 gives a height of 28.
  rt.setSize({100.0f, static_cast<float>(fontSize + 4)});
  setAnchorsAndPivot(rt, {0.0f, 1.0f});
  obj.setLocalScale({1.0f, 1.0f, kFlatZScale});
  return &obj;
}

GameObject* MyUtilsCreate::createUITextObject(std::optional<std::string_view> text, const Color& color,
                                              int fontSize, std::shared_ptr<engine::Font> font) {
  // An absent text yields no object, while an empty one still yields a label that can be filled
  // later.
  if (!text) return nullptr;
  GameObject& obj = GameObject::create("Text");
  RectTransform& rt = addRect(obj);
  auto& t = obj.addComponent<engine::Text>();
  // Without a font from the caller, the shared one from GameManagerScenes is used.
  t.setFont(font ? std::move(font) : GameManagerScenes::getFont());
  t.setFontSize(fontSize);
  t.color = color;
  t.setText(std::string(*text));
  setAnchorsAndPivot(rt, {0.0f, 0.0f});
  ui_place::setPosition(obj, {0.0f, 0.0f, 0.0f});
  rt.setSize({200.0f, static_cast<float>(fontSize)});
  return &obj;
}

GameObject* MyUtilsCreate::createUIPanel(const Color& color, GameObject* parent) {
  // A null parent is accepted, as createImageTextPanel shows. The size is not set here, so the
  // caller has to give the panel one.
  GameObject& obj = GameObject::create("Panel", parent);
  obj.setLocalScale({1.0f, 1.0f, kFlatZScale});
  RectTransform& rt = addRect(obj);
  obj.addComponent<engine::Image>().color = color;
  setAnchorsAndPivot(rt, {0.0f, 0.0f});
  ui_place::setPosition(obj, {0.0f, 0.0f, 0.0f});
  return &obj;
}

GameObject* MyUtilsCreate::createImageTextPanel(std::string_view name, float panelH,
                                                std::shared_ptr<engine::Sprite> sprite,
                                                std::optional<std::string_view> text) {
  return createImageTextPanel(name, panelH, std::move(sprite), text, MyColor::textColor);
}

GameObject* MyUtilsCreate::createImageTextPanel(std::string_view name, float panelH,
                                                std::shared_ptr<engine::Sprite> sprite,
                                                std::optional<std::string_view> text,
                                                const Color& textColor) {
  GameObject* panel = createUIPanel(MyColor::transparent, nullptr);
  panel->setName(std::string(name));
  // This width is provisional. The final setUISize call replaces it with the width the contents
  // take up.
  MyUtilsLayout::setUISize(panel, {500.0f, panelH});
  setRaycastTarget(panel, false);

  GameObject* image = nullptr;
  if (sprite) {
    // The zero size makes createImageObject start from the sprite's own size; the setUISize call
    // below then makes the picture a square as high as the panel, whatever the sprite's
    // proportions.
    image = createImageObject(sprite, 0.0f, 0.0f);
    parentTo(*image, panel);
    setRaycastTarget(image, false);
    setAnchorsAndPivot(*image->getComponent<RectTransform>(), {0.0f, 1.0f});
    image->setLocalScale({1.0f, 1.0f, kFlatZScale});
    MyUtilsLayout::setUISize(image, {panelH, panelH});
  }
  GameObject* label = nullptr;
  if (text) {
    // The fraction is dropped, so a panel height of 30.5 gives font size 30. The same number is
    // later the upper limit for best fit.
    const int fontSize = static_cast<int>(panelH);
    label = createUITextObject(text, textColor, fontSize, GameManagerScenes::getFont());
    label->setName("Text");
    parentTo(*label, panel);
    setRaycastTarget(label, false);
    setAnchorsAndPivot(*label->getComponent<RectTransform>(), {0.0f, 1.0f});
    MyUtilsLayout::setUISize(label, {400.0f, panelH});
    label->setLocalScale({1.0f, 1.0f, kFlatZScale});
    auto* t = label->getComponent<engine::Text>();
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 16;
    t->resizeTextMaxSize = fontSize;
  }

  // Collects the width used so far. With panelH 40, a picture 40 wide and a text 120 wide, the
  // label starts at x 45 and the total is 40 + 120 + 5 = 165. Without a picture the total is 120,
  // and with neither part it stays 0.
  float a = 0.0f;
  if (image) {
    // The panel's origin is its bottom left corner and the picture's pivot its top left one, so y
    // equal to panelH makes the picture hang from the panel's top edge. The label is placed the
    // same way.
    ui_place::setLocalPosition(*image, {0.0f, panelH, 0.0f});
    a = MyUtilsGeometry::getBoundarySize(image).x;
  }
  if (label) {
    if (image) {
      ui_place::setLocalPosition(*label, {a + 5.0f, panelH, 0.0f});
      // Uses the label's actual text width instead of the 400 units it was given above, so the
      // panel ends where the text does.
      a = a + MyUtilsLayout::getActualWidth(label) + 5.0f;
    } else {
      ui_place::setLocalPosition(*label, {0.0f, panelH, 0.0f});
      a = MyUtilsLayout::getActualWidth(label);
    }
  }
  MyUtilsLayout::setUISize(panel, {a, panelH});
  return panel;
}

GameObject* MyUtilsCreate::createUILine(Vec2 pointA, Vec2 pointB, engine::Color32 color, float lineWidth) {
  GameObject* line = createImageObject(MyUtilsResources::getSpriteFromSheet("white_block"), 0.0f, 0.0f);
  // createImageObject has already logged a warning if the sprite was not found.
  if (!line) return nullptr;
  MyUtilsSprite::setColor(line, Color::fromBytes(color));
  // The image is stretched to the distance between the points: from (0, 0) to (3, 4) it becomes 5
  // long and lineWidth thick.
  MyUtilsLayout::setUISize(line, {MyUtilsGeometry::getDistance(pointA, pointB), lineWidth});
  // Moves the pivot to the middle of the left edge, so that the line starts at pointA and turns
  // about it. This has to come before the position and rotation; with the top left pivot from
  // createImageObject the line would be off by half its thickness.
  line->getComponent<RectTransform>()->pivot = {0.0f, 0.5f};
  ui_place::setPosition(*line, Vec3(pointA, 0.0f));
  line->setRotation(MyUtilsGeometry::getAngle(pointA, pointB));
  return line;
}

void MyUtilsCreate::createParticleEffectObject(std::string_view templateName, Vec2 pos, GameObject* parent) {
  // The callback keeps a Ref, not the raw pointer, and asks it again when it runs. If the parent
  // no longer exists by then, the effect is still shown, just without a parent.
  engine::Ref<GameObject> parentRef(parent);
  MyUtilsResources::loadTemplate(templateName, [pos, parentRef](const MyTemplate& tpl) {
    GameObject* fx = tpl.instantiate();
    if (!fx) return;
    // Position and rotation are set before parenting, so pos is a world position; parentTo
    // preserves it.
    fx->setPosition(Vec3(pos, 0.0f));
    fx->setRotation(0.0f);
    if (GameObject* p = parentRef.get()) parentTo(*fx, p);
  });
}

// ---- marker panels and check points ----

GameObject* MyUtilsCreate::createColorfulPanel(Vec2 centre, Vec2 size, const Color& color,
                                               GameObject* parent) {
  auto sprite = MyUtilsResources::getSpriteFromSheet("white_block");
  if (!sprite) return nullptr;
  GameObject& obj = GameObject::create("Colorful Panel");
  auto& sr = obj.addComponent<engine::SpriteRenderer>();
  sr.sprite = sprite;
  sr.sortingOrder = static_cast<int16_t>(kTopmost);
  sr.color = color;
  obj.setPosition(Vec3(centre, 0.0f));
  // The size goes into the scale, so it counts in multiples of the sprite's own extent: a size.x
  // of 3 draws the block three times as wide as the sprite is. The UI variant sets the size of its
  // rect instead.
  obj.setLocalScale({size.x, size.y, kFlatZScale});
  if (parent) parentTo(obj, parent);
  MyUtilsDelay::addTempObj(&obj);
  return &obj;
}

GameObject* MyUtilsCreate::createColorfulPanel(Vec2 pos, Vec2 size) {
  return createColorfulPanel(pos, size, COLORFUL_PANEL_COLOR, nullptr);
}

GameObject* MyUtilsCreate::createColorfulPanel(const MyUtilsGeometry::Rect& rect) {
  return createColorfulPanel(rect, COLORFUL_PANEL_COLOR, nullptr);
}

GameObject* MyUtilsCreate::createColorfulPanel(const MyUtilsGeometry::Rect& rect, const Color& color,
                                               GameObject* parent) {
  // The rect is described by its corner, while the panel is placed by its centre: x 2 with width 4
  // gives a centre at x 4.
  return createColorfulPanel(rect.center(), {rect.width, rect.height}, color, parent);
}

GameObject* MyUtilsCreate::createUIColorfulPanel(const MyUtilsGeometry::Rect& rect, const Color& color,
                                                 RectTransform* parent) {
  GameObject& obj = GameObject::create("Colorful Panel");
  MyUtilsDelay::addTempObj(&obj);
  RectTransform& rt = addRect(obj);
  // Parenting comes before the placement below, so the rect's corner is applied once the object is
  // in its final hierarchy.
  if (parent) parentTo(obj, parent->owner());
  obj.setLocalScale({1.0f, 1.0f, kFlatZScale});
  obj.addComponent<engine::Image>().color = color;
  setAnchorsAndPivot(rt, {0.0f, 0.0f});
  ui_place::setPosition(obj, {rect.x, rect.y, 0.0f});
  rt.setSize({rect.width, rect.height});
  return &obj;
}

GameObject* MyUtilsCreate::createUIColorfulPanel(const MyUtilsGeometry::Rect& rect,
                                                 engine::Component* parent) {
  // Only the component's owner matters here; the next overloads look for the RectTransform on that
  // object.
  return createUIColorfulPanel(rect, parent ? parent->owner() : nullptr);
}

GameObject* MyUtilsCreate::createUIColorfulPanel(const MyUtilsGeometry::Rect& rect, GameObject* parent) {
  return createUIColorfulPanel(rect, COLORFUL_PANEL_COLOR, parent);
}

GameObject* MyUtilsCreate::createUIColorfulPanel(const MyUtilsGeometry::Rect& rect, const Color& color,
                                                 GameObject* parent) {
  // A parent that has no RectTransform counts as no parent, and the panel is then created without
  // one.
  return createUIColorfulPanel(rect, color, parent ? parent->getComponent<RectTransform>() : nullptr);
}

void MyUtilsCreate::showObjectBoundary(GameObject* obj) {
  if (!obj) return;
  // A lasting side effect: an inactive object is switched on and stays on.
  obj->setActive(true);
  // The panel is not parented to the object, so it keeps marking this place if the object moves
  // away.
  createColorfulPanel(obj->position().xy(), MyUtilsGeometry::getBoundarySize(obj));
}

GameObject* MyUtilsCreate::createCheckPoint(Vec2 pos, const Color& color, float scale, float duration,
                                            engine::Component* parent) {
  auto sprite = MyUtilsResources::getSpriteFromSheet("check_point");
  if (!sprite) {
    MyUtilsLog::logWarning("cannot get the sprite data!");
    return nullptr;
  }
  // The result needs no null test, because createSpriteObject refuses only a null sprite and that
  // case has been handled above.
  GameObject* obj = createSpriteObject(sprite);
  obj->setName("Check Point");
  auto* sr = obj->getComponent<engine::SpriteRenderer>();
  sr->sortingOrder = static_cast<int16_t>(kTopmost);
  sr->color = color;
  obj->setLocalScale({scale, scale, kFlatZScale});
  obj->setPosition(Vec3(pos, 0.0f));
  if (parent && parent->owner()) parentTo(*obj, parent->owner());
  MyUtilsDelay::addTempObj(obj);
  // A duration of zero or less sets no timer, and the point stays until something else removes it.
  if (duration > 0.0f) {
    // The point can be destroyed before the timer fires, for example along with the other
    // temporary objects. The callback therefore checks the Ref and does nothing if the object has
    // gone.
    engine::Ref<GameObject> ref(obj);
    MyUtilsDelay::delayProcess(duration, [ref] {
      if (GameObject* o = ref.get()) engine::destroy(*o);
    });
  }
  return obj;
}

GameObject* MyUtilsCreate::createCheckPoint(Vec2 pos, float scale, float duration) {
  return createCheckPoint(pos, CHECK_POINT_COLOR, scale, duration, nullptr);
}

GameObject* MyUtilsCreate::createCheckPointUI(Vec2 pos, const Color& color, float scale,
                                              std::string_view parentName) {
  auto sprite = MyUtilsResources::getSpriteFromSheet("check_point");
  GameObject* parent = engine::World::find(parentName);
  // Both the sprite and the named parent are required before anything is created; unlike
  // createCheckPoint, this fails without a warning.
  if (!sprite || !parent) return nullptr;
  GameObject* obj = createImageObject(sprite, 0.0f, 0.0f);
  obj->setName("Check Point");
  obj->getComponent<engine::Image>()->color = color;
  obj->setLocalScale({scale, scale, kFlatZScale});
  // Measured after the scale is set, since the offset below is half of this size.
  const Vec2 s = MyUtilsGeometry::getBoundarySize(obj);
  ui_place::setPosition(*obj, {pos.x - s.x / 2.0f, pos.y - s.y / 2.0f, 0.0f});
  // Parented last with the world position kept, so pos does not depend on where the parent is.
  parentTo(*obj, parent);
  MyUtilsDelay::addTempObj(obj);
  return obj;
}

GameObject* MyUtilsCreate::createCheckPointUI(Vec2 pos, float scale) {
  return createCheckPointUI(pos, CHECK_POINT_COLOR, scale, "UICanvas");
}

// ---- replacing, copying and children ----

void MyUtilsCreate::replaceObject(GameObject* oldObj, GameObject* newObj) {
  if (!oldObj || !newObj) return;
  // The parent is taken over in every case. Layout, name and sibling place follow only if the old
  // object has a RectTransform; otherwise the new object keeps its own position and name.
  newObj->setParent(oldObj->parent(), true);
  if (auto* oldRt = oldObj->getComponent<RectTransform>()) {
    copyRectTransform(newObj, oldRt);
    newObj->setName(oldObj->name());
    newObj->setAsFirstSibling();
  }
  // Destroyed last, because the parent, layout and name are all read from the old object.
  engine::destroy(*oldObj);
}

void MyUtilsCreate::copyRectTransform(GameObject* obj, const RectTransform* source) {
  auto* rt = obj ? obj->getComponent<RectTransform>() : nullptr;
  if (!rt || !source) return;
  // Anchors and pivot are copied first, since the position and size that follow are interpreted
  // through them. Rotation is not copied.
  rt->anchorMin = source->anchorMin;
  rt->anchorMax = source->anchorMax;
  rt->pivot = source->pivot;
  // The source is not purely read here despite its const parameter: syncPosition is run on it
  // before its position is taken.
  const_cast<RectTransform*>(source)->syncPosition();
  ui_place::setPosition(*obj, source->gameObject().position());
  obj->setLocalScale(source->gameObject().localScale());
  rt->setSize(source->size());
}

void MyUtilsCreate::hideAllChildren(GameObject* obj) {
  if (!obj) return;
  // Changes the direct children only; deeper objects keep their own active flag.
  for (GameObject* c : obj->children()) c->setActive(false);
}

void MyUtilsCreate::removeAllChildren(GameObject* obj) {
  if (!obj) return;
  // destroy is called while children() is being walked, so the loop needs that sequence to stay
  // intact until it ends.
  for (GameObject* c : obj->children()) engine::destroy(*c);
}

bool MyUtilsCreate::removeChild(GameObject* obj, std::string_view childName) {
  // Removes the first match only, so further children of the same name remain. The result tells
  // whether one was found.
  GameObject* child = getChild(obj, childName);
  if (!child) return false;
  engine::destroy(*child);
  return true;
}

GameObject* MyUtilsCreate::getChild(const GameObject* obj, std::string_view childName) {
  if (!obj) return nullptr;
  // Compares names exactly, among direct children only, and the first match wins. The active state
  // is not considered, which showChildObj and showHotKey need in order to find a child that was
  // hidden earlier.
  for (GameObject* c : obj->children()) {
    if (c->name() == childName) return c;
  }
  return nullptr;
}

// ---- buttons ----

GameObject* MyUtilsCreate::createButton(std::string_view text, std::shared_ptr<engine::Sprite> sprite,
                                        ButtonAction callback) {
  MyTemplate tpl = MyUtilsResources::loadTemplate("GUI/ButtonTemplate");
  GameObject* obj = tpl ? tpl.instantiate() : nullptr;
  if (!obj) {
    MyUtilsLog::logWarning("cannot load the template!");
    return nullptr;
  }
  obj->setName("Button");
  // The template's Text and Image children are both optional; one that does not exist is skipped
  // and the button is still returned.
  if (GameObject* label = getChild(obj, "Text")) {
    if (text.empty()) {
      label->setActive(false);
    } else {
      MyUtilsSprite::changeText(label, text);
      label->setActive(true);
    }
  }
  if (GameObject* image = getChild(obj, "Image")) {
    if (sprite) {
      MyUtilsSprite::changeSprite(image, sprite);
      image->setActive(true);
    } else {
      image->setActive(false);
    }
  }
  if (auto* button = obj->getComponent<engine::Button>()) {
    // The wrapper lets callers pass an empty callback: calling an empty std::function directly
    // would throw, while here the click does nothing.
    button->onClick.addListener([callback = std::move(callback)] {
      if (callback) callback();
    });
  }
  return obj;
}

void MyUtilsCreate::addButtonFunc(GameObject* obj, ButtonAction action) {
  if (!obj) return;
  // The action is handed on without the wrapper createButton uses, so pass a callable one. An
  // existing Button is not looked for; the component is added on each call.
  obj->addComponent<engine::Button>().onClick.addListener(std::move(action));
}

namespace {
// Enabled buttons show at full opacity and their own material; disabled ones at half opacity or in grey.
void setButtonEnabled(engine::Button* button, bool bEnabled, bool bSetOpacity,
                      std::string_view targetChildName) {
  if (!button || !button->owner()) {
    MyUtilsLog::logWarning("there is no Button component!");
    return;
  }
  GameObject* obj = button->owner();
  // One lambda serves both the button and the named child, so the two cannot end up with different
  // looks. The two modes are separate: the opacity branch leaves the material alone and the
  // material branch sets no opacity. A button dimmed to 0.5 should therefore be enabled again with
  // bSetOpacity true as well.
  auto look = [bEnabled, bSetOpacity](GameObject* o) {
    if (bSetOpacity)
      MyUtilsSprite::setOpacity(o, bEnabled ? 1.0f : 0.5f);
    else if (bEnabled)
      MyUtilsSprite::resetMaterial(o);
    else
      MyUtilsSprite::grayscale(o);
  };
  look(obj);
  button->setEnabled(bEnabled);
  // The child changes its look only; it is the button that gets enabled or disabled. A name that
  // matches no child is ignored.
  if (!targetChildName.empty()) {
    if (GameObject* child = MyUtilsCreate::getChild(obj, targetChildName)) look(child);
  }
}
}  // namespace

void MyUtilsCreate::disableButton(engine::Button* button, bool bSetOpacity,
                                  std::string_view targetChildName) {
  setButtonEnabled(button, false, bSetOpacity, targetChildName);
}

void MyUtilsCreate::disableButton(GameObject* obj, bool bSetOpacity, std::string_view targetChildName) {
  // A null object, or one without a Button, becomes a null button, which setButtonEnabled reports
  // with a warning.
  disableButton(obj ? obj->getComponent<engine::Button>() : nullptr, bSetOpacity, targetChildName);
}

void MyUtilsCreate::enableButton(engine::Button* button, bool bSetOpacity, std::string_view targetChildName) {
  setButtonEnabled(button, true, bSetOpacity, targetChildName);
}

void MyUtilsCreate::enableButton(GameObject* obj, bool bSetOpacity, std::string_view targetChildName) {
  enableButton(obj ? obj->getComponent<engine::Button>() : nullptr, bSetOpacity, targetChildName);
}

void MyUtilsCreate::updateButtonEnDisable(engine::Button* button, bool bEnabled, bool bSetOpacity) {
  // No child name is passed on, so only the button's own look changes.
  if (bEnabled)
    enableButton(button, bSetOpacity);
  else
    disableButton(button, bSetOpacity);
}

void MyUtilsCreate::setRaycastTarget(GameObject* obj, bool value) {
  // A null object or one without a Graphic is silently skipped, so callers need not test first.
  if (auto* g = obj ? obj->getComponent<engine::Graphic>() : nullptr) g->raycastTarget = value;
}

void MyUtilsCreate::showHotKey(GameObject* buttonObj, std::string_view keyText, bool bVisible) {
  if (!buttonObj) {
    MyUtilsLog::logWarning("button is null!");
    return;
  }
  auto* rt = buttonObj->getComponent<RectTransform>();
  if (!rt) {
    MyUtilsLog::logWarning("cannot get the RectTransform component!");
    return;
  }
  const Vec2 s = MyUtilsGeometry::getBoundarySize(buttonObj);
  GameObject* hotkey = getChild(buttonObj, "Hotkey");
  // Hiding never creates a hint; it only switches off one that exists.
  if (!bVisible) {
    if (hotkey)
      hotkey->setActive(false);
    else
      MyUtilsLog::log("there is no hotkey object!");
    return;
  }
  // The hint is built on first use and found by name afterwards. Later calls only reactivate it
  // and change its text, so its size and place remain those computed from the button at creation.
  if (!hotkey) {
    MyTemplate tpl = MyUtilsResources::loadTemplate("Hotkey");
    if (!tpl) return;
    hotkey = tpl.instantiate();
    if (!hotkey) return;
    hotkey->setName("Hotkey");
    addRect(*hotkey);
    MyUtilsLayout::setUISize(hotkey, s);
    hotkey->setParent(buttonObj, false);
    // Local coordinates start at the button's pivot, so the hint is moved by half the size towards
    // the middle. For a button 80 wide, pivot x 0 gives 40 and pivot x 1 gives -40, which is the
    // centre both times.
    const float x = rt->pivot.x > 0.0f ? -s.x / 2.0f : s.x / 2.0f;
    const float y = rt->pivot.y > 0.0f ? -s.y / 2.0f : s.y / 2.0f;
    ui_place::setLocalPosition(*hotkey, {x, y, 0.0f});
  } else {
    hotkey->setActive(true);
  }
  // Runs for new and reused hints alike, so the key text can change from call to call.
  if (GameObject* label = getChild(hotkey, "Text")) {
    if (auto* t = label->getComponent<engine::Text>()) t->setText(std::string(keyText));
  }
}

// ---- info panels and halos ----

void MyUtilsCreate::showChildObj(GameObject* obj, std::string_view childName) {
  GameObject* child = getChild(obj, childName);
  if (!child) return;
  // A child with a CanvasGroup is shown through its alpha and its active flag is left alone;
  // others are switched on. hideChildObj makes the same choice, so the two undo each other as long
  // as the CanvasGroup is neither added nor removed in between.
  if (auto* cg = child->getComponent<engine::CanvasGroup>())
    cg->alpha = 1.0f;
  else
    child->setActive(true);
}

void MyUtilsCreate::hideChildObj(GameObject* obj, std::string_view childName) {
  GameObject* child = getChild(obj, childName);
  if (!child) return;
  // A child hidden through alpha remains active and only becomes invisible.
  if (auto* cg = child->getComponent<engine::CanvasGroup>())
    cg->alpha = 0.0f;
  else
    child->setActive(false);
}
