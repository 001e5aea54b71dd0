/*
 * Keeps started coroutines in a slot pool and resumes them from two frame hooks. start moves the
 * frame into a slot and runs it to its first wait; suspendOn writes that wait into the slot, and
 * walkFrame or walkEndOfFrame later checks it and calls run again. Nested routines share the slot
 * of their root, with leaf naming the one to resume. Endings go through finish, at once for a
 * suspended routine and after its next suspension for a running one. The state is one process-wide
 * object without locks, so calls belong on one thread.
 */
#include "engine/routine.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/slot_pool.h"
#include "engine/time.h"

namespace engine {
namespace {

using detail::RoutineCoro;
using detail::WaitKind;

// Frame deltas summed in double drift by rounding: a wait due within this margin counts as due.
constexpr double kDueMargin = 1e-6;

struct Slot {
  bool running = false;  // on the call stack right now: ending it waits for its next suspension
  bool stopping = false;
  uint64_t hostId = 0;
  std::function<bool()> alive;
  RoutineCoro root;
  RoutineCoro leaf;  // the innermost nested routine, the one to resume
  WaitKind wait = WaitKind::None;
  uint64_t since = 0;     // frame of the suspension
  uint64_t eofFrame = 0;  // frame whose end resumes an end-of-frame wait
  double deadline = 0.0;
  std::function<bool()> until;
};

struct State {
  SlotPool<Slot> slots;
  std::vector<SlotKey> order;  // start order; stale entries are dropped after each walk
  // Count of used slots per host id, dropped at zero, so stopAll can return at once for a host
  // that has none.
  std::unordered_map<uint64_t, uint32_t> perHost;
  bool inEndOfFrame = false;
  bool walking = false;
  bool wired = false;
};

State& st() {
  static State* s = new State();  // never destroyed: frames may still reference it at exit
  return *s;
}

uint64_t frameNow() {
  return static_cast<uint64_t>(Time::frameCount());
}
double scaledNow() {
  return Time::timeD();
}
double realNow() {
  return Time::unscaledTimeD();
}

uint64_t hostKey(const Component& c) {
  // Slot in the high half, generation in the low: slot 2, generation 3 gives 0x200000003. Starting
  // and stopping must build the same key.
  return (static_cast<uint64_t>(c.objectId().slot) << 32) | c.objectId().generation;
}

class HostListener : public ComponentListener {
 public:
  void hostDeactivated(Component& c) override { Routines::stopAll(hostKey(c)); }
  void hostRemoved(Component& c) override { Routines::stopAll(hostKey(c)); }
};

// The frame hooks and the host listener, installed once on first use.
void wire() {
  auto& s = st();
  if (s.wired) return;
  s.wired = true;
  World::addListener(new HostListener());  // lives as long as the process
  FrameHooks::install(FramePhase::Routines, "engine.routines", [] { Routines::resumeFrame(); });
  FrameHooks::install(FramePhase::EndOfFrame, "engine.routines.endOfFrame",
                      [] { Routines::resumeEndOfFrame(); });
  FrameHooks::installReset("engine.routines.reset", [] { Routines::clear(); });
  FrameHooks::installShutdown("engine.routines.shutdown", [] { Routines::clear(); });
}

bool current(uint32_t idx, uint32_t gen) {
  return st().slots.current(idx, gen);
}

// Frees the slot first, then destroys the frames: destructors that start or stop routines see a
// consistent scheduler.
void finish(uint32_t idx) {
  auto& s = st();
  Slot& slot = s.slots[idx];
  RoutineCoro root = slot.root;
  auto hostIt = s.perHost.find(slot.hostId);
  if (hostIt != s.perHost.end() && --hostIt->second == 0) s.perHost.erase(hostIt);
  // Moved out so that what these functions capture is destroyed on return, after the slot is
  // already free.
  std::function<bool()> alive = std::move(slot.alive);
  std::function<bool()> until = std::move(slot.until);
  s.slots.release(idx);
  if (root) {
    if (root.done() && root.promise().error) {
      try {
        std::rethrow_exception(root.promise().error);
      } catch (const std::exception& e) {
        Log::error(std::string("routine ended by an exception: ") + e.what());
      } catch (...) {
        Log::error("routine ended by an exception");
      }
    }
    // Takes nested frames with it: each Awaiter lives in its parent's frame and destroys its
    // child.
    root.destroy();
  }
}

void run(uint32_t idx) {
  auto& s = st();
  RoutineCoro leaf = s.slots[idx].leaf;
  // While this is set, stopSlot only marks the slot, so the frame is not destroyed under its own
  // call and idx still names this routine after resume.
  s.slots[idx].running = true;
  s.slots[idx].wait = WaitKind::None;
  leaf.resume();
  Slot& after = s.slots[idx];  // look it up again: the pool may have grown meanwhile
  after.running = false;
  if (after.root.done() || after.stopping) finish(idx);
}

void stopSlot(uint32_t idx) {
  Slot& slot = st().slots[idx];
  if (slot.stopping) return;
  if (slot.running) {
    slot.stopping = true;
    return;
  }
  finish(idx);
}

// Holds a flag for the length of a walk, also when something throws out of it.
struct FlagScope {
  bool& flag;
  explicit FlagScope(bool& f) : flag(f) { flag = true; }
  ~FlagScope() { flag = false; }
};

void compact() {
  auto& s = st();
  std::erase_if(s.order,
                [](const SlotKey& e) { return !current(e.slot, e.gen) || st().slots[e.slot].stopping; });
}

}  // namespace

namespace detail {

// A nested routine that ends hands control straight to its parent within the same resume, and leaf
// moves back up so later waits resume the parent. A root has no parent: the no-op handle returns
// control to run, which finds it done.
std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(RoutineCoro self) noexcept {
  RoutineCoro parent = self.promise().parent;
  if (!parent) return std::noop_coroutine();
  st().slots[self.promise().slot].leaf = parent;
  return parent;
}

void suspendOn(RoutinePromise& p, WaitKind kind, double seconds, std::function<bool()> until) {
  auto& s = st();
  Slot& slot = s.slots[p.slot];
  slot.wait = kind;
  // walkFrame requires a later frame than this, so a wait of 0 set in frame 10 is due in frame 11
  // at the earliest.
  slot.since = frameNow();
  if (seconds < 0.0) seconds = 0.0;
  switch (kind) {
    case WaitKind::Scaled:
      slot.deadline = scaledNow() + seconds;
      break;
    case WaitKind::Realtime:
      slot.deadline = realNow() + seconds;
      break;
    case WaitKind::EndOfFrame:
      // A wait set in frame 10 before the end-of-frame walk is due in frame 10; one set during
      // that walk, in frame 11.
      slot.eofFrame = slot.since + (s.inEndOfFrame ? 1 : 0);
      break;
    case WaitKind::Until:
      slot.until = std::move(until);
      break;
    default:
      break;
  }
}

void enterNested(RoutinePromise& parent, RoutineCoro child) {
  // A wait at whatever depth then records itself in the one slot of the root.
  child.promise().slot = parent.slot;
  st().slots[parent.slot].leaf = child;
}

}  // namespace detail

RoutineHandle startRoutine(Component& host, Routine routine) {
  // The weak Ref can be asked after the host is gone, and the owner is tested before gameObject()
  // is called.
  Ref<Component> ref(host);
  return Routines::start({hostKey(host),
                          [ref] {
                            Component* c = ref.get();
                            return c && c->owner() && c->gameObject().activeInHierarchy() &&
                                   !c->isBeingDestroyed();
                          }},
                         std::move(routine));
}

void stopRoutines(Component& host) {
  Routines::stopAll(hostKey(host));
}

RoutineHandle Routines::start(const RoutineHost& host, Routine routine) {
  wire();
  if (!routine.valid()) return {};
  // On the early returns the frame was not released, so the Routine parameter still owns and
  // destroys it.
  if (!host.alive || !host.alive()) {
    Log::warning("routine not started: its host is inactive or gone");
    return {};
  }
  auto& s = st();
  const SlotKey key = s.slots.acquire();
  const uint32_t idx = key.slot;
  Slot& slot = s.slots[idx];
  slot.hostId = host.id;
  slot.alive = host.alive;
  // The slot owns the frame from here. It must be filled in, and the promise told its index,
  // before run, since the body may wait or stop itself at once.
  slot.root = slot.leaf = routine.release();
  slot.root.promise().slot = idx;
  RoutineHandle handle(idx, key.gen);
  s.order.push_back(key);
  ++s.perHost[host.id];
  run(idx);
  return handle;
}

bool Routines::isRunning(RoutineHandle h) {
  return h.gen_ != 0 && current(h.slot_, h.gen_) && !st().slots[h.slot_].stopping;
}

void Routines::stop(RoutineHandle h) {
  if (h.gen_ == 0 || !current(h.slot_, h.gen_)) return;
  stopSlot(h.slot_);
}

void Routines::stopAll(uint64_t hostId) {
  auto& s = st();
  if (!s.perHost.contains(hostId)) return;
  // The size is read again each round because destructors run by stopSlot may start routines and
  // add slots.
  for (uint32_t i = 0; i < s.slots.size(); ++i) {
    if (s.slots.used(i) && s.slots[i].hostId == hostId) stopSlot(i);
  }
}

namespace {

void walkFrame() {
  auto& s = st();
  const uint64_t frame = frameNow();
  const size_t n = s.order.size();  // routines started during the walk wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    // Copied, not referenced: a routine started below pushes to order, which may reallocate.
    const SlotKey e = s.order[i];
    if (!current(e.slot, e.gen)) continue;
    Slot& slot = s.slots[e.slot];
    if (slot.running || slot.stopping) continue;
    if (!slot.alive()) {
      finish(e.slot);
      continue;
    }
    if (frame <= slot.since) continue;
    bool due = false;
    switch (slot.wait) {
      case WaitKind::Scaled:
        // A 0.5 s wait set at 1.0 has deadline 1.5 and is due from 1.499999 on.
        due = scaledNow() >= slot.deadline - kDueMargin;
        break;
      case WaitKind::Realtime:
        due = realNow() >= slot.deadline - kDueMargin;
        break;
      case WaitKind::NextFrame:
        due = true;
        break;
      case WaitKind::Until: {
        // The predicate may start routines, which can move the slot table.
        std::function<bool()> pred = std::move(slot.until);
        bool threw = true;
        guardedCall("routine wait condition", nullptr, [&] {
          due = !pred || pred();
          threw = false;
        });
        if (threw) {
          // A condition that throws would throw every frame: the routine ends instead.
          if (current(e.slot, e.gen)) stopSlot(e.slot);
          continue;
        }
        // The predicate may have ended its own routine, and the slot may serve another one by now,
        // so the key is checked before writing back.
        if (!due && current(e.slot, e.gen)) s.slots[e.slot].until = std::move(pred);
        break;
      }
      default:
        break;
    }
    if (due && current(e.slot, e.gen) && !s.slots[e.slot].stopping) run(e.slot);
  }
}

void walkEndOfFrame() {
  auto& s = st();
  const uint64_t frame = frameNow();
  const size_t n = s.order.size();
  for (size_t i = 0; i < n; ++i) {
    const SlotKey e = s.order[i];
    if (!current(e.slot, e.gen)) continue;
    Slot& slot = s.slots[e.slot];
    if (slot.running || slot.stopping || slot.wait != WaitKind::EndOfFrame) continue;
    if (!slot.alive()) {
      finish(e.slot);
      continue;
    }
    // Not ==: a wait set after a frame's walk has passed carries that frame's number and is taken
    // up by the next walk.
    if (frame >= slot.eofFrame) run(e.slot);
  }
}

}  // namespace

void Routines::resumeFrame() {
  auto& s = st();
  if (s.walking) return;
  {
    FlagScope walking(s.walking);
    walkFrame();
  }
  compact();
}

void Routines::resumeEndOfFrame() {
  auto& s = st();
  if (s.walking) return;
  {
    FlagScope walking(s.walking);
    FlagScope endOfFrame(s.inEndOfFrame);
    walkEndOfFrame();
  }
  compact();
}

size_t Routines::count() {
  return st().slots.live();
}

void Routines::clear() {
  auto& s = st();
  for (uint32_t i = 0; i < s.slots.size(); ++i) {
    if (s.slots.used(i)) stopSlot(i);
  }
  // Erasing during a walk would shift entries under its index and fixed count; the walk compacts
  // when it ends.
  if (!s.walking) compact();
}

bool RoutineHandle::isRunning() const {
  return Routines::isRunning(*this);
}
void RoutineHandle::stop() {
  Routines::stop(*this);
}

}  // namespace engine
