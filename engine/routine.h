#pragma once
// Routines: C++20 coroutines resumed by the frame loop.
//
//   engine::Routine blink(Ref<Sprite> s) { for (;;) { ...; co_await engine::wait(0.5f); } }
//   RoutineHandle h = engine::startRoutine(host, blink(sprite));
//
// A routine runs synchronously up to its first wait. It belongs to its host: it ends when the host is
// deactivated or destroyed, when its handle stops it, or when the host stops all of its own. Every
// wait suspends; a suspended routine is next resumed no earlier than the following frame (the
// end-of-frame wait is resumed later in the same frame). Awaiting another routine runs it nested at
// once; the outer one goes on the moment the inner one ends.
//
// Never build a temporary that owns something (a capturing lambda, a std::string) inside a co_await
// expression: g++ 12 destroys such temporaries twice. Name it first:
//   auto ready = [ref] { return ref->done; };
//   co_await engine::waitUntil(ready);
// tests/engine/co_await_rule_test.cpp checks the sources for it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Routine;

namespace detail {
struct RoutinePromise;
using RoutineCoro = std::coroutine_handle<RoutinePromise>;

enum class WaitKind : uint8_t { None, Scaled, Realtime, NextFrame, EndOfFrame, Until };

struct RoutinePromise {
  uint32_t slot = 0;   // scheduler slot of the top-level routine this frame belongs to
  RoutineCoro parent;  // the routine awaiting this one, if nested
  std::exception_ptr error;

  Routine get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(RoutineCoro self) noexcept;
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept { error = std::current_exception(); }
};

// Records what the suspended routine waits for.
void suspendOn(RoutinePromise& p, WaitKind kind, double seconds, std::function<bool()> until);
// The nested routine becomes the running leaf of its parent's slot.
void enterNested(RoutinePromise& parent, RoutineCoro child);

struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0.0;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineCoro h) { suspendOn(h.promise(), kind, seconds, std::move(until)); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// The coroutine type. Owns its frame until started (or until the awaiting routine is done with it).
class [[nodiscard]] Routine {
 public:
  using promise_type = detail::RoutinePromise;

  Routine() = default;
  explicit Routine(detail::RoutineCoro h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  detail::RoutineCoro release() { return std::exchange(h_, {}); }

  // Awaiting a routine runs it nested: the outer one continues when the inner one ends.
  struct Awaiter {
    detail::RoutineCoro child;
    explicit Awaiter(detail::RoutineCoro c) : child(c) {}
    Awaiter(Awaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
    Awaiter(const Awaiter&) = delete;
    ~Awaiter() {
      if (child) child.destroy();
    }
    bool await_ready() const noexcept { return !child; }
    std::coroutine_handle<> await_suspend(detail::RoutineCoro parent) {
      child.promise().parent = parent;
      detail::enterNested(parent.promise(), child);
      return child;
    }
    void await_resume() {
      if (child && child.promise().error) std::rethrow_exception(child.promise().error);
    }
  };
  Awaiter operator co_await() && { return Awaiter(release()); }

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  detail::RoutineCoro h_;
};

inline Routine detail::RoutinePromise::get_return_object() {
  return Routine(RoutineCoro::from_promise(*this));
}

// Waits. Seconds of scaled time stand still while the time scale is 0; real-time seconds do not.
// A wait of 0 or less still suspends until the next frame.
inline detail::WaitAwaiter wait(float seconds) {
  return {detail::WaitKind::Scaled, seconds, {}};
}
inline detail::WaitAwaiter waitRealtime(float seconds) {
  return {detail::WaitKind::Realtime, seconds, {}};
}
inline detail::WaitAwaiter nextFrame() {
  return {detail::WaitKind::NextFrame, 0.0, {}};
}
// Resumed after the frame's tweens and contacts, before deferred destruction and drawing.
inline detail::WaitAwaiter endOfFrame() {
  return {detail::WaitKind::EndOfFrame, 0.0, {}};
}
// Tested once per frame from the next frame on.
inline detail::WaitAwaiter waitUntil(std::function<bool()> predicate) {
  return {detail::WaitKind::Until, 0.0, std::move(predicate)};
}

// A weak handle of a started routine; reads as not running once it has ended for any reason.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool isRunning() const;
  explicit operator bool() const { return isRunning(); }
  // Ends the routine. From inside itself it ends at its next wait. Safe on an ended routine.
  void stop();
  bool operator==(const RoutineHandle&) const = default;

 private:
  friend class Routines;
  RoutineHandle(uint32_t slot, uint32_t gen) : slot_(slot), gen_(gen) {}
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;  // 0: never started
};

class Component;

// Starts a routine on a component. It ends when the component's object leaves the active tree or
// the component is destroyed (or marked for destruction). A host that is not active in the tree
// gets a warning and an empty handle, and the routine never runs.
RoutineHandle startRoutine(Component& host, Routine routine);
// Ends every routine started on the component.
void stopRoutines(Component& host);

// The scheduler's own view of a host: an id to stop by and whether it is still alive and active.
// startRoutine fills it in for components; hosts call Routines::stopAll(id) when they leave.
struct RoutineHost {
  uint64_t id = 0;
  std::function<bool()> alive;
};

// The scheduler. One per process, main thread only.
class Routines {
 public:
  // Runs the routine synchronously to its first wait. A host that is not alive gets a warning and
  // an empty handle; the routine never runs.
  static RoutineHandle start(const RoutineHost& host, Routine routine);
  static void stop(RoutineHandle handle);
  static void stopAll(uint64_t hostId);
  static bool isRunning(RoutineHandle handle);

  // The frame loop's two phases (installed as frame hooks on first use). Waits are measured
  // against engine::Time.
  static void resumeFrame();
  static void resumeEndOfFrame();

  // Routines alive now (started, not ended).
  static size_t count();
  // Ends every routine (app shutdown, tests).
  static void clear();
};

}  // namespace engine
