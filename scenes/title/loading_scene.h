#pragma once
// The first scene, and the one the game restarts through: picks the language on the first run,
// switches developer mode off, lets its light grow and then changes to the title.
#include <string>

#include "engine/ref.h"
#include "scenes/base/base_scene.h"

namespace engine {
class GameObject;
}

class LoadingScene : public SceneInstance<LoadingScene> {
 public:
  static constexpr float ANIMATION_DURATION = 0.7f;
  static constexpr float BEGIN_DELAY_IOS = 1.0f;
  static constexpr float BEGIN_DELAY_ANDROID = 2.0f;

  engine::Ref<engine::GameObject> lightObj;
  std::string lightAppearSoundName;
  std::string nextSceneName;
  float beginDelay = 0.0f;
  float processRoutineDelay = 0.0f;
  float elapsedTime = 0.0f;
  bool bDidProcessRoutine = false;
  float orgLightRadius = 0.0f;

  void onCreated() override;
  void onStarted() override;
  void onFrame() override;
  void onExit() override;
  void reset(bool bForce = false) override;
  const engine::CallTableBase* callTable() const override;

  void goNextScene();
  void onAnimationFinished() { goNextScene(); }
  // The stored language, or on the first run the one the system language suggests.
  static std::string detectSystemLangauge();

 private:
  float lightRadius() const;
  void setLightRadius(float r);
};
