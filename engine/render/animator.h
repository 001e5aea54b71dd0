#pragma once
// Frame animation: a controller holds named states, each a list of sprites at a frame rate, looping
// or not, with events that call an operation by name on the object when a frame is reached. The
// animator shows the current frame on its object's sprite renderer or UI image.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/render/sprite.h"

namespace engine {

struct AnimationEvent {
  int frame = 0;
  std::string function;
  int argument = 0;
};

struct AnimationState {
  std::string name;
  std::vector<std::shared_ptr<Sprite>> frames;
  float frameRate = 10.0f;
  bool loop = true;
  std::vector<AnimationEvent> events;
  float length() const { return frameRate > 0 ? frames.size() / frameRate : 0.0f; }
};

struct AnimatorController {
  std::string name;
  std::vector<AnimationState> states;  // the first is the default
  const AnimationState* state(const std::string& n) const;
};

// Controllers by name ("Animations/<name>").
class AnimatorControllers {
 public:
  static void registerController(const std::string& resourcePath,
                                 std::shared_ptr<AnimatorController> controller);
  // nullptr without a warning when none has that name.
  static std::shared_ptr<AnimatorController> get(const std::string& resourcePath);
};

class Animator : public Component {
 public:
  float speed = 1.0f;

  std::shared_ptr<AnimatorController> controller() const { return controller_; }
  // Starts the default state; nullptr leaves the animator without a controller.
  void setController(std::shared_ptr<AnimatorController> c);
  // Starts a state from its beginning; false when the controller has none of that name.
  bool play(const std::string& stateName);
  const std::string& currentStateName() const { return current_; }
  // The current state's length in seconds and how far it is, in lengths (grows past 1 when looping).
  float currentStateLength() const;
  float currentStateNormalizedTime() const;
  int currentFrame() const;

  // Moves the animation on (the frame calls it with scaled time).
  void advance(float dt);
  void onFrame() override;
  std::unique_ptr<Component> clone() const override { return std::make_unique<Animator>(*this); }

 private:
  const AnimationState* state() const;
  void show();
  std::shared_ptr<AnimatorController> controller_;
  std::string current_;
  float time_ = 0;
  int lastFrameShown_ = -1;
  long lastCycle_ = 0;
};

}  // namespace engine
