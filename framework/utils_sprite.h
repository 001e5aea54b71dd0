#pragma once
// What an existing scene object shows: texts, sprites, colours and opacity, materials, fonts, text
// margins and particle scale. Each helper uses the first suitable component in a fixed order of
// preference (a sprite renderer wins over a UI image on the same object).
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/color.h"

namespace engine {
class Animator;
class Component;
class Font;
class GameObject;
class Material;
struct Sprite;
}  // namespace engine

struct MyUtilsSprite {
  // Texts and sprites.
  static void changeText(engine::GameObject* obj, std::string_view text);
  static void changeText(engine::Component* comp, std::string_view text);
  static void changeTextWithKey(engine::GameObject* obj, std::string_view key);
  static void changeTextWithKey(engine::Component* comp, std::string_view key);
  static void changeChildText(engine::GameObject* obj, std::string_view text, std::string_view childName);
  static void changeChildText(engine::Component* comp, std::string_view text, std::string_view childName);
  static std::string removeCRLF(std::string_view text);
  static std::string removeWhiteSpace(std::string_view text);
  static bool changeSprite(engine::GameObject* obj, std::shared_ptr<engine::Sprite> sprite);
  static bool changeSprite(engine::Component* comp, std::shared_ptr<engine::Sprite> sprite);
  static void changeChildSprite(engine::GameObject* obj, std::shared_ptr<engine::Sprite> sprite,
                                std::string_view childName);
  static void changeChildSprite(engine::Component* comp, std::shared_ptr<engine::Sprite> sprite,
                                std::string_view childName);
  static void setImageFillAmount(engine::GameObject* obj, float amount);
  static void changeAnimator(engine::GameObject* obj, std::string_view controllerName);
  static bool IsAnimatorPlaying(const engine::Animator* animator);

  // Colours.
  static void setColor(engine::GameObject* obj, const engine::Color& color);
  static void setColor(engine::Component* comp, const engine::Color& color);
  static void setColor(engine::GameObject* obj, std::string_view hex);
  static void setColor(engine::Component* comp, std::string_view hex);
  static void setChildColor(engine::Component* comp, const engine::Color& color, std::string_view childName);
  static void setChildColor(engine::Component* comp, std::string_view hex, std::string_view childName);
  // Six hexadecimal digits after an optional "#"; a character that is no digit counts as -1.
  static engine::Color getColor(const engine::GameObject* obj);
  static engine::Color getTextColor(const engine::GameObject* obj);
  static engine::Color tintColor(const engine::Color& color, const engine::Color& refColor, float percent);

  // Opacity and visibility.
  static void setOpacity(engine::GameObject* obj, float opacity);
  static void setOpacityUI(engine::GameObject* obj, float opacity);
  // -999 when the object has nothing with an alpha.
  static float getOpacity(const engine::GameObject* obj);
  static float getOpacityUI(const engine::GameObject* obj);
  static void showUIByCanvasGroup(engine::GameObject* obj, bool bInteractable);
  static void hideUIByCanvasGroup(engine::GameObject* obj);

  // Materials, loaded from "Materials/".
  static std::shared_ptr<engine::Material> changeMaterial(engine::GameObject* obj,
                                                          std::string_view materialName);
  static std::shared_ptr<engine::Material> changeMaterial(engine::Component* comp,
                                                          std::string_view materialName);
  static void resetMaterial(engine::GameObject* obj);
  static void resetMaterial(engine::Component* comp);
  static std::shared_ptr<engine::Material> getMaterial(const engine::GameObject* obj);
  static void grayscale(engine::GameObject* obj);
  static void grayscale(engine::Component* comp);
  static void ungrayscale(engine::GameObject* obj);
  static void ungrayscale(engine::Component* comp);
  // The fill material is shared: every object filled this way shows the colour set last.
  static void fillColor(engine::GameObject* obj);
  static void fillColor(engine::GameObject* obj, const engine::Color& color);
  static bool resetSpriteMaterial(engine::GameObject* obj);
  static bool resetSpriteMaterial(engine::Component* comp);
  // The library's own plain sprite material.
  static const std::shared_ptr<engine::Material>& spriteDefaultMat();

  // Fonts, text margins and particles.
  static void setTextObjectFont(engine::GameObject* obj, std::shared_ptr<engine::Font> font);
  static void resetAllObjectsFont(engine::GameObject* parent, std::shared_ptr<engine::Font> font);
  static void resetTextPadding(engine::GameObject* obj, float padding);
  static void resetAllObjectsTextPadding(engine::GameObject* parent);
  static void adjustParticleEffectScale(engine::GameObject* obj, float scale);
  static void adjustParticleEffectScale(engine::Component* comp, float scale);
};
