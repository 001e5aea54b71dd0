#pragma once
// Tweens: values moved from where they are to a target over time, advanced once a frame after the
// routines. A tween starts from the value it finds when it begins (after its delay), dies silently
// with its target, and first advances in the frame after the one that made it.
#include <cstdint>
#include <functional>

#include "engine/easing.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

// A weak handle of a tween; reads as inactive once the tween has ended for any reason. The setters
// are meant for the moment after creation and chain: tweenX(...).setEase(Ease::Linear).onComplete(f).
class TweenHandle {
 public:
  TweenHandle() = default;
  bool isActive() const;
  explicit operator bool() const { return isActive(); }

  TweenHandle& setEase(Ease curve);
  TweenHandle& setDelay(float seconds);
  // count < 0 loops for ever; Yoyo runs every second loop backwards.
  TweenHandle& setLoops(int count, LoopType type = LoopType::Restart);
  // Real time instead of scaled time: keeps running while the time scale is 0.
  TweenHandle& setUnscaled(bool unscaled = true);
  // Called once when the tween reaches its end or is completed; never when it is killed.
  TweenHandle& onComplete(std::function<void()> callback);

  // Ends the tween where it is; with complete, as complete() does.
  void kill(bool complete = false);
  // Jumps to the end value now and calls the completion once.
  void complete();

  bool operator==(const TweenHandle&) const = default;

 private:
  friend class Tweens;
  TweenHandle(uint32_t slot, uint32_t gen) : slot_(slot), gen_(gen) {}
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
};

// What a tween needs of its target: an id to kill by and whether it still exists.
struct TweenTarget {
  uint64_t id = 0;
  std::function<bool()> alive;
};

// Up to four float channels read and written together (a position, a colour, one axis).
struct TweenChannels {
  int count = 1;
  std::function<void(float*)> get;
  std::function<void(const float*)> set;
};

class Tweens {
 public:
  // Tweens the channels from their value at the start to `to` over `duration` seconds.
  static TweenHandle add(const TweenTarget& target, TweenChannels channels, const float* to, float duration);
  // The same with jumps: channel `axis` rises `height` above the straight line and comes back,
  // `jumps` times on the way.
  static TweenHandle addJump(const TweenTarget& target, TweenChannels channels, const float* to,
                             float duration, int axis, float height, int jumps);

  // Ends every tween of the target; with complete, each jumps to its end and calls its completion.
  // Returns how many were ended.
  static int killAll(uint64_t targetId, bool complete = false);
  static bool isTweening(uint64_t targetId);

  // The frame loop's tween phase (installed as a frame hook on first use, fed from engine::Time).
  static void update(float scaledDelta, float realDelta);

  static size_t count();
  // Kills every tween without completion (scene unload, tests).
  static void clear();
};

}  // namespace engine
