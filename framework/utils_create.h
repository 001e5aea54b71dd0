/*
 * Declares a set of static helpers, with no instance state, that build scene objects and adjust
 * existing ones. Many come as families of overloads in which the shorter forms look up a sprite or
 * fill in a default colour and forward to the fullest one. The creating functions that return a
 * pointer give nullptr when an asset or parent they require is absent, so check the result before
 * using it.
 */
#pragma once
// Small scene objects built in code (sprites, images, texts, panels, lines, markers), children and
// buttons. New objects start at the scene root; the caller parents, keeps or destroys them, except
// check points and colourful panels, which clearAllTempObjects also removes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/utils_geometry.h"
#include "engine/render/color.h"
#include "engine/text/text_layout.h"

namespace engine {
struct AnimatorController;
class Button;
class Component;
class Font;
class GameObject;
class RectTransform;
struct Sprite;
}  // namespace engine

struct MyUtilsCreate {
  using ButtonAction = std::function<void()>;

  // Used by the check point overloads that take no colour. Being inline, it is one object shared
  // by every source file that includes this header.
  static inline const engine::Color CHECK_POINT_COLOR{252.0f / 255.0f, 0.0f, 1.0f, 1.0f};
  // The alpha of 64 / 255 is about 0.25, so whatever lies under a marker panel stays visible.
  static inline const engine::Color COLORFUL_PANEL_COLOR{1.0f, 0.0f, 0.0f, 64.0f / 255.0f};

  // Sprite, image, animation and text objects.
  static engine::GameObject* createSpriteObject(std::string_view spriteName,
                                                std::optional<std::string_view> sheet = std::nullopt);
  // A null sprite is allowed: it logs a warning and returns nullptr.
  static engine::GameObject* createSpriteObject(std::shared_ptr<engine::Sprite> sprite);
  // Width or height 0 or below: the sprite's own size in pixels.
  static engine::GameObject* createImageObject(std::string_view spriteName,
                                               std::optional<std::string_view> sheet, float width,
                                               float height);
  // If only one of width and height is positive, it is ignored and both come from the sprite.
  static engine::GameObject* createImageObject(std::shared_ptr<engine::Sprite> sprite, float width,
                                               float height);
  // Needs both the sprite and the animator; if either is not found, no object is created.
  static engine::GameObject* createAnimationObject(std::string_view spriteName, std::string_view animatorName,
                                                   std::optional<std::string_view> sheet = std::nullopt);
  static engine::GameObject* createAnimationObject(std::shared_ptr<engine::Sprite> sprite,
                                                   std::shared_ptr<engine::AnimatorController> animator);
  // pos.x is the middle of the text and pos.y its top edge. The mesh is drawn at the topmost
  // sorting order.
  static engine::GameObject* createTextMeshObject(std::string_view text, engine::Vec2 pos,
                                                  const engine::Color& color, int fontSize,
                                                  float characterSize);
  // The text shrinks to fit its box, down to half of fontSize, and does not take raycasts.
  static engine::GameObject* createTextObject(std::string_view text, const engine::Color& color, int fontSize,
                                              engine::TextAnchor alignment, float lineSpacing);
  // An empty optional returns nullptr, whereas an empty string still creates a label. Without a
  // font, the one from GameManagerScenes is used.
  static engine::GameObject* createUITextObject(std::optional<std::string_view> text,
                                                const engine::Color& color, int fontSize,
                                                std::shared_ptr<engine::Font> font = nullptr);
  // The panel has no size of its own yet; set one after creating it.
  static engine::GameObject* createUIPanel(const engine::Color& color, engine::GameObject* parent);
  static engine::GameObject* createImageTextPanel(std::string_view name, float panelH,
                                                  std::shared_ptr<engine::Sprite> sprite,
                                                  std::optional<std::string_view> text);
  // The sprite and the text may each be left out. The finished panel is panelH high and as wide as
  // its contents, including a gap of 5 between picture and text, so it has zero width when both
  // are absent.
  static engine::GameObject* createImageTextPanel(std::string_view name, float panelH,
                                                  std::shared_ptr<engine::Sprite> sprite,
                                                  std::optional<std::string_view> text,
                                                  const engine::Color& textColor);
  // The line begins at pointA and is rotated towards pointB; lineWidth is its thickness.
  static engine::GameObject* createUILine(engine::Vec2 pointA, engine::Vec2 pointB, engine::Color32 color,
                                          float lineWidth);
  // Returns nothing because the effect is created inside the template's loading callback. The
  // parent may be null or disappear before that callback runs.
  static void createParticleEffectObject(std::string_view templateName, engine::Vec2 pos,
                                         engine::GameObject* parent);

  // Marker panels and check points (debugging aids).
  static engine::GameObject* createColorfulPanel(engine::Vec2 centre, engine::Vec2 size,
                                                 const engine::Color& color, engine::GameObject* parent);
  // As in the fuller overload, pos is the centre of the panel and not a corner.
  static engine::GameObject* createColorfulPanel(engine::Vec2 pos, engine::Vec2 size);
  static engine::GameObject* createColorfulPanel(const MyUtilsGeometry::Rect& rect);
  static engine::GameObject* createColorfulPanel(const MyUtilsGeometry::Rect& rect,
                                                 const engine::Color& color, engine::GameObject* parent);
  // A bare nullptr as parent does not compile, since it matches this overload and the GameObject
  // one equally well. Pass a typed pointer; the same holds for the two overloads without a colour.
  static engine::GameObject* createUIColorfulPanel(const MyUtilsGeometry::Rect& rect,
                                                   const engine::Color& color, engine::RectTransform* parent);
  static engine::GameObject* createUIColorfulPanel(const MyUtilsGeometry::Rect& rect,
                                                   engine::Component* parent);
  static engine::GameObject* createUIColorfulPanel(const MyUtilsGeometry::Rect& rect,
                                                   engine::GameObject* parent);
  static engine::GameObject* createUIColorfulPanel(const MyUtilsGeometry::Rect& rect,
                                                   const engine::Color& color, engine::GameObject* parent);
  // Also activates the object, and does not deactivate it again.
  static void showObjectBoundary(engine::GameObject* obj);
  // A duration above zero destroys the point after that delay; zero or less leaves it in place.
  // The parent is optional and does not shift the point, as pos is a world position.
  static engine::GameObject* createCheckPoint(engine::Vec2 pos, const engine::Color& color, float scale,
                                              float duration, engine::Component* parent);
  static engine::GameObject* createCheckPoint(engine::Vec2 pos, float scale, float duration);
  // Looks the parent up by name at the time of the call and returns nullptr if there is none.
  static engine::GameObject* createCheckPointUI(engine::Vec2 pos, const engine::Color& color, float scale,
                                                std::string_view parentName);
  // Requires an object named UICanvas in the scene.
  static engine::GameObject* createCheckPointUI(engine::Vec2 pos, float scale);

  // Replacing, copying and children.
  static void replaceObject(engine::GameObject* oldObj, engine::GameObject* newObj);
  // Does nothing unless both sides have a RectTransform. Copies anchors, pivot, position, scale
  // and size, but neither the parent nor the rotation.
  static void copyRectTransform(engine::GameObject* obj, const engine::RectTransform* source);
  static void hideAllChildren(engine::GameObject* obj);
  static void removeAllChildren(engine::GameObject* obj);
  // Returns false if obj is null or has no direct child of that name.
  static bool removeChild(engine::GameObject* obj, std::string_view childName);
  // Searches direct children only, so a name deeper in the hierarchy is not found.
  static engine::GameObject* getChild(const engine::GameObject* obj, std::string_view childName);

  // Buttons.
  static engine::GameObject* createButton(std::string_view text, std::shared_ptr<engine::Sprite> sprite,
                                          ButtonAction callback);
  static void addButtonFunc(engine::GameObject* obj, ButtonAction action);
  // With bSetOpacity the button turns half transparent, otherwise grey. Use the same flag and
  // child name when enabling it again, so that the change is undone where it was made.
  static void disableButton(engine::Button* button, bool bSetOpacity = false,
                            std::string_view targetChildName = {});
  static void disableButton(engine::GameObject* obj, bool bSetOpacity = false,
                            std::string_view targetChildName = {});
  static void enableButton(engine::Button* button, bool bSetOpacity = false,
                           std::string_view targetChildName = {});
  static void enableButton(engine::GameObject* obj, bool bSetOpacity = false,
                           std::string_view targetChildName = {});
  static void updateButtonEnDisable(engine::Button* button, bool bEnabled, bool bSetOpacity);
  static void setRaycastTarget(engine::GameObject* obj, bool value);
  // keyText is used only when bVisible is true; the hint is created the first time it is shown.
  static void showHotKey(engine::GameObject* buttonObj, std::string_view keyText, bool bVisible);

  // Info panels and halos of list blocks.
  static void showChildObj(engine::GameObject* obj, std::string_view childName);
  static void hideChildObj(engine::GameObject* obj, std::string_view childName);
  // These four wrappers depend on the exact child names. If a block has no such child, the call
  // has no effect.
  static void showInfoPanel(engine::GameObject* obj) { showChildObj(obj, "Info Panel"); }
  static void hideInfoPanel(engine::GameObject* obj) { hideChildObj(obj, "Info Panel"); }
  static void showHalo(engine::GameObject* obj) { showChildObj(obj, "Halo"); }
  static void hideHalo(engine::GameObject* obj) { hideChildObj(obj, "Halo"); }
};
