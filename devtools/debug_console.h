#pragma once
// The in-game log console of developer mode: the newest log lines over the scene.
#include <deque>
#include <string>

#include "core/my_behaviour.h"
#include "engine/ref.h"

namespace engine {
class Text;
}

class DebugConsole : public MyBehaviour {
 public:
  static constexpr int MAX_LINES = 12;

  engine::Ref<engine::Text> label;

  ~DebugConsole() override { stopListening(); }

  void onActivated() override;
  void onDeactivated() override;
  void onRemoved() override;
  void onFrame() override;

  const std::deque<std::string>& lines() const { return lines_; }

 private:
  void stopListening();

  std::deque<std::string> lines_;
  int listener_ = 0;
  bool bDirty_ = false;
};
