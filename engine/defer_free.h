#pragma once
// While a DeferFree scope is open, World::destroyNow still runs the leaving calls at once, takes
// the target out of the tree and empties its handles, but keeps its memory until the outermost
// scope closes. The loop holds one over each frame's calls into game code, and the event system
// over its dispatch: a handler that destroys its own button, or the object the event system hit,
// leaves nothing dangling behind it for the callers up the stack.
namespace engine {

class DeferFree {
 public:
  DeferFree();
  ~DeferFree();
  DeferFree(const DeferFree&) = delete;
  DeferFree& operator=(const DeferFree&) = delete;
  // A scope is open now.
  static bool active();
};

}  // namespace engine
