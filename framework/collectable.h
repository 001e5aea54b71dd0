#pragma once
// A triggerable world object that is collected, and removed, when triggered.
#include "framework/triggerable.h"

class CollectableObject : public TriggerableObject {
 public:
  static constexpr int SORTING_ORDER_OFFSET = -200;
  bool bAutoSetTriggerFlag = true;
  bool bCollectable = true;

  void afterJump() override;
  void onTriggered(engine::GameObject* trigger) override;
  virtual void OnCollect(engine::GameObject* collector) = 0;
};
