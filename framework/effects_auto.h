#pragma once
// Components that do one thing to their object by themselves when it is created, starts or becomes
// active: remove, hide, make opaque or transparent, fit or place on the screen, reset, order by
// height, loop an image; and the relay from animation events to callbacks.
#include <functional>
#include <string>
#include <vector>

#include "core/common_const.h"
#include "core/my_behaviour.h"
#include "engine/callable.h"
#include "engine/object_math.h"
#include "engine/ref.h"
#include "engine/ui/ui_event.h"

class AnimationAutoDestroy : public engine::Component {
 public:
  float delay = 0.0f;
  void onStarted() override;
};

class AutoDestroyer : public engine::Component {
 public:
  float delay = 0.0f;
  void onStarted() override;
};

class ParticleEffectAutoDestroy : public MyBehaviour {
 public:
  float delay = 0.0f;
  void onStarted() override;
};

class AutoFadeOut : public MyBehaviour {
 public:
  float delay = 3.0f;
  float duration = 1.0f;
  void onStarted() override;
};

class AutoHide : public MyBehaviour {
 public:
  float delay = -1.0f;
  void onCreated() override;
};

class AutoOpaque : public MyBehaviour {
 public:
  void onStarted() override;
};

class AutoTransparent : public MyBehaviour {
 public:
  void onStarted() override;
};

class AutoFillScreen : public MyBehaviour {
 public:
  engine::Vec2 padding;
  void onCreated() override;
};

class AutoPositionAdjustment : public MyBehaviour {
 public:
  CommonConst::HorizontalAlignment horizonalAlignemnt = CommonConst::HorizontalAlignment::Center;
  CommonConst::VerticalAlignment verticalAlignment = CommonConst::VerticalAlignment::Middle;
  engine::Vec2 offset;
  float padding = 0.0f;
  void onCreated() override { process(); }
  void process();
  void setPosition(float x, float y);
};

class AutoRepositionFieldAndValue : public MyBehaviour {
 public:
  engine::Ref<engine::GameObject> refObj;
  float gap = 0.0f;
  void onStarted() override;
};

class AutoResetPosition : public MyBehaviour {
 public:
  void onActivated() override;
};

class AutoSortingOrder : public MyBehaviour {
 public:
  bool bIncludeChildren = false;
  engine::Ref<engine::GameObject> refObj;
  int offset = 0;
  float delayTime = 0.0f;
  void onCreated() override;
  virtual engine::Vec2 getCenterBottomPos();
  void process();
};

class AutoLoopImage : public MyBehaviour {
 public:
  std::vector<std::string> fileNames;
  float interval = 1.0f;
  int index = 0;
  float elapsedTime = 0.0f;
  void onStarted() override;
  void onFixedStep() override;
  void changeImage();
};

class MyAnimationEventTrigger : public MyBehaviour {
 public:
  using MyCallback = std::function<void()>;
  MyCallback callback1, callback2, callback3, callback4, callback5;
  void trigger1() {
    if (callback1) callback1();
  }
  void trigger2() {
    if (callback2) callback2();
  }
  void trigger3() {
    if (callback3) callback3();
  }
  void trigger4() {
    if (callback4) callback4();
  }
  void trigger5() {
    if (callback5) callback5();
  }
  const engine::CallTableBase* callTable() const override;
};

// Passes the object that raised it to its subscribers.
using MyTransformEvent = engine::UiEvent<engine::GameObject*>;

// The object's opacity: its canvas group when it has one, else its colour's alpha. False when it has
// neither a sprite nor a UI image.
bool setOpacityOf(engine::GameObject& obj, float alpha);
