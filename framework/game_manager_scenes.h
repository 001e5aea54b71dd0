#pragma once
// The game manager's presentation role: the one road for changing scenes, the current scene, the
// screen's resolution class, the game font and the camera's follower
// (framework/game_manager_scenes.cpp).
#include <memory>
#include <string>

#include "core/common_const.h"

class MyScene;
namespace engine {
class Camera;
class Font;
class GameObject;
}  // namespace engine

struct GameManagerScenes {
  // Transition templates under "GUI/".
  static inline const std::string TRANSITION_BLINDS = "BlindsTransition";
  static inline const std::string TRANSITION_PIXELATE = "PixelateTransition";
  static constexpr float BLINDS_HEIGHT = 0.12f;
  static constexpr float BLINDS_HEIGHT_WIDE3 = 0.11f;

  // The fonts of the two script families, each loaded at its first use.
  std::shared_ptr<engine::Font> defaultFont;
  std::shared_ptr<engine::Font> asiaFont;

  // The game manager is the one holder of this role; it makes itself known while it lives.
  GameManagerScenes();
  ~GameManagerScenes();
  GameManagerScenes(const GameManagerScenes&) = delete;
  GameManagerScenes& operator=(const GameManagerScenes&) = delete;

  static void changeScene(const std::string& targetSceneName, const std::string& transitionName);
  static void changeSceneWithGeneralEffect(const std::string& sceneName);
  static void changeSceneWithPixelEffect(const std::string& sceneName);
  // The current scene, or none.
  static MyScene* getCurrScene();
  static void reloadScene();
  static void loadNextScene();
  static void loadPrevScene();
  static CommonConst::ResolutionType getResolutionType();
  static bool isResolutionNormal();
  static bool isResolutionWide();
  static void initResolution();
  static float getGeneralToolbarHeight();
  static float getStatusBarHeight();
  static float getGeneralButtonSize();
  // The game manager's font for the current language; with no manager (before it starts or once
  // the app is ending) the pixel font that every language can show.
  static std::shared_ptr<engine::Font> getFont();
  static float getRandomFactor();
  static void sendMessageToCurrentScene(const std::string& methodName, const std::string& message);
  // The main camera's mover following an object.
  static void makeCameraFollow(engine::Camera* camera, engine::GameObject* gobj, float dampTime,
                               bool bSkipSetPosition = false);
  static void makeCameraFollow(engine::GameObject* gobj, float dampTime, bool bSkipSetPosition = false);
  static void stopCameraFollow(engine::Camera* camera);
  static void stopCameraFollow();
  static void resetCameraDampTime();

 private:
  static inline GameManagerScenes* live = nullptr;
};
