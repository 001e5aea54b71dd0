#pragma once
// Colour effects: flashing an object between two colours.
#include "engine/render/color.h"
#include "framework/my_behaviour.h"

class MyFlash : public MyBehaviour {
 public:
  float interval = 0.03f;
  float delay = 0.0f;
  int maxCount = -1;
  engine::Color color1 = engine::Color(1, 1, 1, 1);
  engine::Color color2 = engine::Color(0, 0, 0, 1);
  bool bStopped = false;
  bool bState = false;
  float elapsedTime = 0.0f;
  int count = 0;

  void onFixedStep() override;
  void start();
  void stop();
};
