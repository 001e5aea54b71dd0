#pragma once
// The full-screen background mask behind dialogs: a click on it goes to the current game scene.
#include "engine/component.h"

class BgMask : public engine::Component {
 public:
  void doClick();
  const engine::CallTableBase* callTable() const override;
};
