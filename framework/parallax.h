#pragma once
// A background layer that scrolls at a fraction of the camera's speed and wraps around.
#include "core/my_behaviour.h"
#include "engine/object_math.h"
#include "engine/ref.h"

class MyScene;

class MyParallax : public MyBehaviour {
 public:
  float speed = 0.0f;
  engine::Vec2 size;
  engine::Ref<MyScene> scene;
  engine::Vec2 orgPos;
  float startPos = 0.0f;
  float length = 0.0f;

  void onCreated() override;
  void onStarted() override;
  void onFrame() override;
  void reset();
};
