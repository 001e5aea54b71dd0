#pragma once
// Overlays shown while the player waits or holds a finger down: the loading fill, the long-press
// fill and the animated "Loading..." blocker.
#include <functional>
#include <string>

#include "core/my_behaviour.h"
#include "engine/object_math.h"
#include "engine/ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class MyLoadingIndicator : public MyBehaviour {
 public:
  using OnFinishDelegate = std::function<void()>;
  engine::Ref<engine::Image> imgComp;
  float duration = 1.0f;
  bool bControlBySelf = false;
  bool bLoop = false;
  float percent = 0.0f;
  OnFinishDelegate onFinishCB;

  void onStarted() override { percent = 0; }
  void onFrame() override;
  void show();
  void hide();
  bool isVisible() const;
  void setPercent(float val);
  void didFinish();
};

class MyPressingIndicator : public MyBehaviour {
 public:
  using OnFinishDelegate = std::function<void()>;
  engine::Ref<engine::Image> imgComp;
  float duration = 0.5f;
  float percent = 0.0f;
  bool bStopped = false;
  OnFinishDelegate onFinishCB;

  void onFrame() override;
  void show(engine::Vec2 pos);
  void hide();
  bool isVisible() const;
  void setPercent(float val);
  void didFinish();
};

class MyAnimatingTextMaskBlock : public MyBehaviour {
 public:
  engine::Ref<engine::GameObject> imgobj;
  engine::Ref<engine::Text> txtobj;
  std::string spriteName1;
  std::string spriteName2;
  float interval = 0.23f;
  std::string displayText = "Loading";
  bool bRotateIcon = true;
  int counter = 0;
  float elapsedTime = 0.0f;

  void onStarted() override;
  void onFixedStep() override;
  void reset();
  void setWidth(float width);
  void switchIconDisplay();
};

// Fill progress by frame time over a duration; a zero or negative duration fills at once.
float advanceFill(float percent, float duration, float dt);
