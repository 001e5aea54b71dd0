#pragma once
// The road to the game's packed resources by fixed folder names ("Templates/", "Images/",
// "Animations/AnimController/"), the library's texture operations and web image downloads.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/common_const.h"
#include "engine/object_math.h"
#include "engine/render/color.h"

namespace engine {
struct AnimatorController;
class Component;
class Font;
class GameObject;
struct Sprite;
class Texture;
}  // namespace engine

// A loaded object template: the prepared object callers copy into the scene. Empty when nothing
// was found.
class MyTemplate {
 public:
  MyTemplate() = default;
  explicit MyTemplate(std::string resourcePath) : path_(std::move(resourcePath)) {}
  const std::string& path() const { return path_; }
  explicit operator bool() const { return !path_.empty(); }
  bool operator==(std::nullptr_t) const { return path_.empty(); }
  // A new copy, last child of parent (a scene root when null); nullptr when the template went away.
  engine::GameObject* instantiate(engine::GameObject* parent = nullptr, bool active = true) const;

 private:
  std::string path_;
};

struct MyUtilsResources {
  // Receives a loaded template.
  using MyCallbackWithSceneObject = std::function<void(const MyTemplate&)>;
  using MyCallbackDone = std::function<void()>;
  using MyCallbackWithObject = std::function<void(const std::any&)>;
  // Receives a downloaded picture, or nullptr.
  using MyCallbackWithSprite = std::function<void(std::shared_ptr<engine::Sprite>)>;

  static inline const char* const SENDING_REQUEST_OBJECT_NAME = "Temp Object for Sending Request";

  // Templates and resources.
  static MyTemplate loadTemplate(std::optional<std::string_view> name,
                                 const MyCallbackWithSceneObject& callback = {},
                                 std::optional<std::string_view> subDir = std::nullopt);
  static void loadTemplateFromAnimation(std::string_view name, const MyCallbackWithSceneObject& callback);
  static void loadTemplateFromEffectsPack(std::string_view name, const MyCallbackWithSceneObject& callback);
  static void loadTemplateFromCartoonExplosion(std::string_view name,
                                               const MyCallbackWithSceneObject& callback);
  static void loadTemplateFromCartoonFlash(std::string_view name, const MyCallbackWithSceneObject& callback);
  static void loadTemplateFromCommon(std::string_view name, const MyCallbackWithSceneObject& callback);
  static void loadTemplateFromParticleEffects(std::string_view name,
                                              const MyCallbackWithSceneObject& callback);
  static void loadTemplateAsync(std::string_view name, const MyCallbackWithSceneObject& callback,
                                std::optional<std::string_view> subDir = std::nullopt);
  static void loadAudioClip(std::string_view name, const MyCallbackWithObject& callback);
  // The atlas is "main_atlas" when none is named.
  static std::shared_ptr<engine::Sprite> getSpriteFromSheet(
      std::optional<std::string_view> fileName, std::optional<std::string_view> spritesheet = std::nullopt);
  static std::shared_ptr<engine::Sprite> getSpriteFromFile(std::optional<std::string_view> fileName,
                                                           std::string_view directory = {});
  static std::shared_ptr<engine::AnimatorController> getAnimator(std::string_view name);
  static std::shared_ptr<engine::Font> getDefaultFont();
  static std::shared_ptr<engine::Sprite> createSprite(std::string_view spriteName);
  static std::optional<std::string> getTextFromComponent(const engine::Component* comp);

  // Textures: RGBA, point filtering unless a filter is given.
  static std::shared_ptr<engine::Texture> loadPNG(const std::string& filePath);
  // A path under the app's data folder.
  static std::shared_ptr<engine::Texture> loadTextureFromPNG(const std::string& filePath);
  static std::shared_ptr<engine::Sprite> loadTexture2Sprite(std::shared_ptr<engine::Texture> texture,
                                                            float pixelsPerUnit);
  static std::shared_ptr<engine::Sprite> loadPNG2Sprite(const std::string& filePath);
  // Texture coordinates from the lower-left corner.
  static engine::Color getTextureColorAt(const engine::Sprite* sprite, engine::Vec2 axis);
  static std::shared_ptr<engine::Texture> createNewTexture(engine::Vec2 size);
  static std::shared_ptr<engine::Texture> createNewTexture(engine::Vec2 size,
                                                           const engine::Color& filledColor);
  static void fillTextureWithColor(engine::Texture* texture, const engine::Color& color);
  // t2 drawn over t1, written into t2.
  static std::shared_ptr<engine::Texture> mergeTextures(const engine::Texture* t1,
                                                        std::shared_ptr<engine::Texture> t2);
  static std::shared_ptr<engine::Texture> resizeTexture(engine::Texture* source, int w, int h,
                                                        CommonConst::FilterMode filterMode);
  static std::shared_ptr<engine::Texture> readTextureFromSprite(const engine::Sprite* sprite);

  // Web images, each download hosted by its own temporary object.
  static void loadWebImage(std::optional<std::string> url, engine::GameObject* targetObj,
                           MyCallbackDone callback = {}, MyCallbackDone errorCallback = {});
  static void getWebImage(std::optional<std::string> url, MyCallbackWithSprite callback);
};

// Writes the top rows of what is on screen to a PNG file.
struct SaveTexture {
  static constexpr int _heightInPixelsOfCertificate = 1488;
  static void Process(const engine::Texture* aTexture, const std::string& filePath);
  static engine::Texture* FillInClear(engine::Texture* tex2D, const engine::Color& whatToFillWith);
};
