#pragma once
// GameSession: what one run of the game holds, named in one place so that a run can end whole.
// Each layer adds its part (the game's records, the dialog stack, ...) with the way to drop it; the
// session itself ends the engine's side: the objects (the managers, the scene controllers and their
// instances, the dialogs), the routines, the scene manager's scenes and pending change, and the
// systems' reset hooks (the managers' instances, tweens, UI events, delayed calls).
//
// reset() runs when an app ends, so every test harness leaves the next test a fresh run; a test
// fixture may call it too, before it starts.
#include <functional>
#include <string>

class GameSession {
 public:
  using Reset = std::function<void()>;

  // Adding under a name that exists replaces that part.
  static void addPart(std::string name, Reset reset);
  // Drops every part, newest first, then the engine's side of the run.
  static void reset();
};
