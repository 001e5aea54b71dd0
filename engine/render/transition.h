#pragma once
// Scene transitions: a screen that covers the view (blinds closing, or the picture breaking into ever
// larger blocks), loads the next scene while covered, then uncovers it and goes away.
#include <string>

#include "engine/component.h"
#include "engine/render/color.h"
#include "engine/render/render_device.h"

namespace engine {

enum class TransitionKind { Blinds, Pixelate };

class SceneTransition : public Component {
 public:
  TransitionKind kind = TransitionKind::Blinds;
  float coverDuration = 0.4f;  // seconds of real time
  float revealDuration = 0.4f;
  // Blinds: the height of one blind as a fraction of the screen's height.
  float preferredBlindsHeight = 0.12f;
  Color color = Color::black();
  int maxPixelBlock = 48;  // pixelate: block size when fully covered

  // 0 clear .. 1 covered.
  float coverage() const { return coverage_; }
  bool finished() const { return phase_ == Phase::Done; }

  void onCreated() override;
  void onFrame() override;
  void onRemoved() override;
  std::unique_ptr<Component> clone() const override { return std::make_unique<SceneTransition>(*this); }

 private:
  friend class SceneChanger;
  enum class Phase { Idle, Covering, Loading, Revealing, Done };
  void drawOverlay(RenderDevice& device);
  std::string target_;
  Phase phase_ = Phase::Idle;
  float t_ = 0;
  float coverage_ = 0;
  std::string overlayName_;
};

class SceneChanger {
 public:
  // Plays the screen's transition over a scene change to `sceneName`. The screen survives the change
  // and removes itself when the new scene shows. False when the scene is unknown.
  static bool loadScene(const std::string& sceneName, GameObject& transitionScreen);
};

}  // namespace engine
