/*
 * Drives coroutine routines through simulated frames and checks when each resumes, when it ends
 * and whether its coroutine frame is destroyed. The fixture owns a harness that plays the engine's
 * loop: a test starts a routine on a host component, steps some frames, then compares a log, a
 * frame number or a count of live locals. Routines are kept behind static calls and so outlast a
 * single table row, which is why rows that leave some waiting clear them. Many routine bodies
 * refer to test locals, so they must end or be cleared while those locals still exist.
 */
#include "engine/routine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/testing/harness.h"
#include "engine/time.h"

using engine::Routine;
using engine::RoutineHandle;
using engine::Routines;

namespace {

// Counts live locals so a test can see that stopped frames were destroyed.
struct Sentinel {
  // Must outlive the coroutine frame holding this object, because destroying that frame writes
  // through the pointer.
  int* live;
  explicit Sentinel(int* l) : live(l) { ++*live; }
  ~Sentinel() { --*live; }
};

struct Host : engine::Component {
  std::function<void()> perFrame;  // run by the next onFrame only
  void onFrame() override {
    // The member is emptied before the call, so a function that sets perFrame again while running
    // keeps its new value for the following frame.
    if (auto f = std::exchange(perFrame, nullptr)) f();
  }
};

class RoutineTest : public ::testing::Test {
 public:
  // GoogleTest calls this after the test body has returned, when the body's locals are gone. A
  // test whose waiting frames hold a Sentinel therefore has to end or clear them itself, while its
  // counter is still in scope.
  void TearDown() override {
    Routines::clear();
    EXPECT_EQ(Routines::count(), 0u);
  }

  Host& makeHost(const char* name = "host", engine::GameObject* parent = nullptr) {
    return engine::GameObject::create(name, parent).addComponent<Host>();
  }
  // One frame of the loop: clocks, per-frame calls, routines, tweens, end-of-frame waits.
  void step(double dt = 0.1, float scale = 1.0f) {
    // Set before the harness moves the clocks, so the scale applies to this very frame. Each call
    // sets it again: a plain step() after a scaled one goes back to 1.
    engine::Time::setTimeScale(scale);
    harness_.step(dt);
  }
  void steps(int n, double dt = 0.1, float scale = 1.0f) {
    for (int i = 0; i < n; ++i) step(dt, scale);
  }
  // Takes the routine by value and moves it on, so the caller gives up the coroutine and keeps
  // just the handle.
  RoutineHandle start(Host& h, Routine r) { return engine::startRoutine(h, std::move(r)); }
  static uint64_t frame() { return static_cast<uint64_t>(engine::Time::frameCount()); }

  // GoogleTest builds a new fixture for each test, so the harness is new too, and the frame
  // numbers the tests expect start at 1 with the first step.
  engine::testing::Harness harness_;
  std::vector<std::string> log_;
};

// Suspends exactly once, on the wait it is given, so a log of one entry means still waiting and
// two means resumed. The awaiter is a by-value parameter and thus lives in the coroutine frame;
// the log is a reference and must outlive the routine.
Routine marks(std::vector<std::string>& log, engine::detail::WaitAwaiter w) {
  log.push_back("before");
  co_await std::move(w);
  log.push_back("after");
}

// The co_return makes this a coroutine although it has no wait, so it can finish during the start
// call.
Routine noWait(std::vector<std::string>& log, const char* name) {
  log.push_back(name);
  co_return;
}

}  // namespace

// Even waits that are due already (zero seconds, negative seconds, a condition that is true) must
// suspend once. Code after a co_await of a wait therefore does not run inside start, whatever the
// wait's value.
TEST_F(RoutineTest, RunsSynchronouslyToItsFirstWaitAndNoFurther) {
  struct Case {
    const char* name;
    // A factory rather than a ready awaiter, so each wait is made just before its routine starts.
    std::function<engine::detail::WaitAwaiter()> wait;
  };
  const Case cases[] = {
      {"scaled", [] { return engine::wait(1.0f); }},
      {"zero seconds", [] { return engine::wait(0.0f); }},
      {"negative seconds", [] { return engine::wait(-3.0f); }},
      {"realtime", [] { return engine::waitRealtime(1.0f); }},
      {"next frame", [] { return engine::nextFrame(); }},
      {"end of frame", [] { return engine::endOfFrame(); }},
      {"until already true", [] { return engine::waitUntil([] { return true; }); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Host& host = makeHost();
    std::vector<std::string> log;
    RoutineHandle h = start(host, marks(log, c.wait()));
    EXPECT_EQ(log, (std::vector<std::string>{"before"}));
    EXPECT_TRUE(h.isRunning());
    // Drops the routine left waiting by this row. Without it, the seven rows would leave seven
    // routines behind and the count of 0 at the end of the test would fail.
    Routines::clear();
  }
  // A routine without a wait ends inside start.
  Host& host = makeHost();
  std::vector<std::string> log;
  RoutineHandle h = start(host, noWait(log, "done"));
  EXPECT_EQ(log, (std::vector<std::string>{"done"}));
  EXPECT_FALSE(h.isRunning());
  EXPECT_EQ(Routines::count(), 0u);
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
  struct Case {
    const char* name;
    bool realtime;
    float scale;
    int framesOfTenth;  // frames of 0.1 s real time after the start
    bool resumed;
  };
  // Each wait is for one second. At scale 2 a frame adds 0.2 s, so 5 frames reach 1.0 and 4 stop
  // at 0.8; at scale 0.5, 19 frames give 0.95. Pairing a due row with one a frame short pins the
  // exact frame of the resume.
  const Case cases[] = {
      {"scaled, scale 0, long after", false, 0.0, 50, false},
      {"realtime, scale 0", true, 0.0, 10, true},
      {"realtime, scale 0, one frame short", true, 0.0, 9, false},
      {"scaled, scale 1, due", false, 1.0, 10, true},
      {"scaled, scale 1, one frame short", false, 1.0, 9, false},
      {"scaled, scale 2, due at half", false, 2.0, 5, true},
      {"scaled, scale 2, one frame short", false, 2.0, 4, false},
      {"scaled, scale 0.5, not yet", false, 0.5, 19, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Host& host = makeHost();
    std::vector<std::string> log;
    // The returned handle is dropped on purpose: a routine goes on without one.
    start(host, marks(log, c.realtime ? engine::waitRealtime(1.0f) : engine::wait(1.0f)));
    steps(c.framesOfTenth, 0.1, c.scale);
    EXPECT_EQ(log.size() == 2, c.resumed);
    Routines::clear();
  }
}

TEST_F(RoutineTest, EachWaitResumesAtItsPointOfTheFrame) {
  // "F<n>": resumed by the frame walk of frame n; "E<n>": by its end-of-frame walk.
  std::vector<std::pair<std::string, std::string>> seen;
  std::string phase;
  // The tag is taken by value and so is kept in the coroutine frame, while phase is read at the
  // moment of the resume. A routine resumed inside start would record "per-frame call" and fail
  // the comparison.
  auto tracer = [&](std::string tag, engine::detail::WaitAwaiter w) -> Routine {
    co_await std::move(w);
    seen.emplace_back(tag, phase);
  };
  bool flag = false;
  Host& host = makeHost();
  // Labels the phases: these hooks run just before the routines' own in each phase.
  engine::FrameHooks::install(
      engine::FramePhase::Routines, "test.frameWalk", [&] { phase = "F" + std::to_string(frame()); }, -100);
  engine::FrameHooks::install(
      engine::FramePhase::EndOfFrame, "test.endWalk", [&] { phase = "E" + std::to_string(frame()); }, -100);
  // Runs the given calls from inside the frame, through the host's onFrame, instead of between two
  // frames. That is the case of interest: the routine walk of the same frame is still to come and
  // must leave the new waits alone.
  auto frameWith = [&](std::function<void()> perFrameCalls) {
    host.perFrame = [&, perFrameCalls] {
      phase = "per-frame call";
      if (perFrameCalls) perFrameCalls();  // after the clocks of this frame moved
    };
    step(0.1);
  };
  frameWith([&] {
    start(host, tracer("next frame", engine::nextFrame()));
    start(host, tracer("zero wait", engine::wait(0.0f)));
    start(host, tracer("end of frame", engine::endOfFrame()));
    start(host, tracer("until flag", engine::waitUntil([&] { return flag; })));
    start(host, tracer("0.25 s", engine::wait(0.25f)));
    start(host, tracer("0.25 s real", engine::waitRealtime(0.25f)));
  });
  frameWith(nullptr);
  // Set between frames 2 and 3, so the condition is first found true in the walk of frame 3.
  flag = true;
  frameWith(nullptr);
  frameWith(nullptr);
  frameWith(nullptr);
  // Within one frame, routines resume in the order they were started. The 0.25 s waits begin in
  // frame 1 after its clocks moved; frames 2, 3 and 4 bring them to 0.1, 0.2 and 0.3 s, so frame 4
  // is the first at or past 0.25. The fifth frame shows that nothing resumes twice.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"end of frame", "E1"}, {"next frame", "F2"}, {"zero wait", "F2"},
      {"until flag", "F3"},   {"0.25 s", "F4"},     {"0.25 s real", "F4"}};
  EXPECT_EQ(seen, expected);
  // The hooks capture this test's locals by reference, so they have to go before the test returns;
  // a later frame would otherwise call into dead variables.
  engine::FrameHooks::remove("test.frameWalk");
  engine::FrameHooks::remove("test.endWalk");
}

// The second and third waits begin while the end-of-frame walk is running. If that walk picked
// them up as well, the result would be 1, 1, 1 instead of one frame number after another.
TEST_F(RoutineTest, AnEndOfFrameWaitBegunAtTheEndOfAFrameWaitsForTheNextEnd) {
  Host& host = makeHost();
  std::vector<uint64_t> ends;
  auto r = [&]() -> Routine {
    for (int i = 0; i < 3; ++i) {
      co_await engine::endOfFrame();
      ends.push_back(frame());
    }
  };
  start(host, r());
  steps(5);
  EXPECT_EQ(ends, (std::vector<uint64_t>{1, 2, 3}));
}

// Three endless routines run, two on the tested host and one on another. The first step resumes
// all three; after the action a second step brings the total to 4 if the host's two have ended, or
// to 6 if they go on.
TEST_F(RoutineTest, RoutinesEndWithTheirHost) {
  struct Case {
    const char* name;
    std::function<void(Host&)> act;  // between two frames
    bool ended;
  };
  const Case cases[] = {
      {"object deactivated", [](Host& h) { h.gameObject().setActive(false); }, true},
      {"deactivated and reactivated before the next frame",
       [](Host& h) {
         h.gameObject().setActive(false);
         h.gameObject().setActive(true);
       },
       true},
      {"parent deactivated", [](Host& h) { h.gameObject().parent()->setActive(false); }, true},
      {"object marked for destruction", [](Host& h) { engine::destroy(h.gameObject()); }, true},
      {"component destroyed at once", [](Host& h) { engine::World::destroyNow(h); }, true},
      {"host stops its own", [](Host& h) { engine::stopRoutines(h); }, true},
      {"component disabled: keeps its routines", [](Host& h) { h.setEnabled(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& parent = engine::GameObject::create("parent");
    Host& host = makeHost("host", &parent);
    Host& other = makeHost("other");
    int live = 0;
    int resumed = 0;
    auto r = [&]() -> Routine {
      // The loop has no exit, so this object goes away only when the coroutine frame is destroyed
      // from outside.
      Sentinel s(&live);
      for (;;) {
        co_await engine::nextFrame();
        ++resumed;
      }
    };
    RoutineHandle a = start(host, r());
    RoutineHandle b = start(host, r());
    RoutineHandle keep = start(other, r());
    step();
    EXPECT_EQ(resumed, 3);
    // Some actions destroy the host, so from here on the test asks the handles and no longer
    // touches the host reference.
    c.act(host);
    step();
    EXPECT_EQ(resumed, c.ended ? 4 : 6);
    EXPECT_EQ(a.isRunning(), !c.ended);
    EXPECT_EQ(b.isRunning(), !c.ended);
    EXPECT_TRUE(keep.isRunning());
    EXPECT_EQ(live, c.ended ? 1 : 3);
    // Ends the routines that still run while live and resumed, which their frames refer to, are in
    // scope.
    Routines::clear();
    EXPECT_EQ(live, 0);
    engine::World::clear();
  }
}

// The routine given here would finish without waiting, so an empty log proves that its body was
// not entered at all. The caller still gets a handle, one that is not running.
TEST_F(RoutineTest, AHostThatIsNotAliveRunsNothing) {
  engine::LogCapture cap;
  Host& host = makeHost();
  host.gameObject().setActive(false);
  std::vector<std::string> log;
  RoutineHandle h = start(host, noWait(log, "ran"));
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(h.isRunning());
  EXPECT_EQ(cap.count(engine::LogLevel::Warning), 1);
}

// The log shows how far each frame gets. The start call runs down to leaf1's first wait. Frame 1
// passes leaf1's first wait and frame 2 its second, after which middle goes on in the same walk,
// through leaf0, to its 0.1 s wait. Frame 3 ends middle and outer together, and frame 4 adds
// nothing.
TEST_F(RoutineTest, NestedRoutinesResumeTheOuterWhenTheInnerEnds) {
  Host& host = makeHost();
  std::vector<std::string>& log = log_;
  auto leaf = [&](std::string name, int frames) -> Routine {
    log.push_back(name + " begins");
    for (int i = 0; i < frames; ++i) co_await engine::nextFrame();
    log.push_back(name + " ends");
  };
  auto middle = [&]() -> Routine {
    log.push_back("middle begins");
    co_await leaf("leaf1", 2);
    log.push_back("middle after leaf1");
    co_await leaf("leaf0", 0);  // no wait: continues at once
    log.push_back("middle after leaf0");
    co_await engine::wait(0.1f);
    log.push_back("middle ends");
  };
  auto outer = [&]() -> Routine {
    log.push_back("outer begins");
    co_await middle();
    log.push_back("outer ends");
  };
  RoutineHandle h = start(host, outer());
  log.push_back("-- started");
  for (int f = 1; f <= 4; ++f) {
    step();
    log.push_back("-- frame " + std::to_string(f));
  }
  const std::vector<std::string> expected = {
      "outer begins", "middle begins",      "leaf1 begins", "-- started", "-- frame 1",
      "leaf1 ends",   "middle after leaf1", "leaf0 begins", "leaf0 ends", "middle after leaf0",
      "-- frame 2",   "middle ends",        "outer ends",   "-- frame 3", "-- frame 4"};
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(h.isRunning());
}

// Each row builds its routines, steps three frames itself and leaves nothing behind: the log must
// match, every Sentinel must be gone and no routine may remain registered.
TEST_F(RoutineTest, StoppingFromInsideOrFromAnotherRoutineIsSafe) {
  struct Case {
    const char* name;
    // Builds the routines on the host; returns the handle that must end.
    std::function<void(RoutineTest&, Host&, std::vector<std::string>&, int&)> run;
    std::vector<std::string> expected;
  };
  auto looping = [](std::vector<std::string>& log, std::string name, int& live) -> Routine {
    Sentinel s(&live);
    for (int i = 1;; ++i) {
      co_await engine::nextFrame();
      log.push_back(name + std::to_string(i));
    }
  };
  const Case cases[] = {
      {"stops itself: runs to its next wait, then never again",
       [](RoutineTest& t, Host& host, std::vector<std::string>& log, int& live) {
         // The handle exists only once start has returned, so the routine gets a shared slot that
         // is filled afterwards. Its first wait guarantees that the slot is filled before the body
         // reads it.
         auto self = std::make_shared<RoutineHandle>();
         // The state comes in as parameters, not captures. Parameters are copied or bound into the
         // coroutine frame, while captures stay in the closure object, which has to outlive every
         // resume.
         auto r = [](std::vector<std::string>& log, std::shared_ptr<RoutineHandle> me, int& live) -> Routine {
           Sentinel s(&live);
           co_await engine::nextFrame();
           me->stop();
           log.push_back("still running after stop");
           co_await engine::nextFrame();
           log.push_back("resumed after stop");
         };
         *self = t.start(host, r(log, self, live));
         t.steps(3);
       },
       {"still running after stop"}},
      {"an earlier routine stops a later one in the same frame",
       [looping](RoutineTest& t, Host& host, std::vector<std::string>& log, int& live) {
         auto victim = std::make_shared<RoutineHandle>();
         // Started first, so it is walked first. In frame 1 it takes its second wait and the
         // victim logs v1; in frame 2 it stops the victim before the walk gets there, so v2 is not
         // logged.
         auto killer = [](std::vector<std::string>& log, std::shared_ptr<RoutineHandle> v) -> Routine {
           co_await engine::nextFrame();
           co_await engine::nextFrame();
           v->stop();
           log.push_back("killed");
         };
         t.start(host, killer(log, victim));
         *victim = t.start(host, looping(log, "v", live));
         t.steps(3);
       },
       {"v1", "killed"}},
      {"a later routine stops an earlier one",
       [looping](RoutineTest& t, Host& host, std::vector<std::string>& log, int& live) {
         auto victim = std::make_shared<RoutineHandle>();
         *victim = t.start(host, looping(log, "v", live));
         // Started second, so in frame 1 the victim has logged v1 by the time it is stopped.
         auto killer = [](std::vector<std::string>& log, std::shared_ptr<RoutineHandle> v) -> Routine {
           co_await engine::nextFrame();
           v->stop();
           v->stop();  // twice is harmless
           log.push_back("killed");
         };
         t.start(host, killer(log, victim));
         t.steps(3);
       },
       {"v1", "killed"}},
      {"an inner routine stops its own outer handle",
       [](RoutineTest& t, Host& host, std::vector<std::string>& log, int& live) {
         auto self = std::make_shared<RoutineHandle>();
         auto inner = [](std::vector<std::string>& log, std::shared_ptr<RoutineHandle> me,
                         int& live) -> Routine {
           Sentinel s(&live);
           co_await engine::nextFrame();
           me->stop();
           log.push_back("inner after stop");
           co_await engine::nextFrame();
           log.push_back("inner resumed");
         };
         auto outer = [inner](std::vector<std::string>& log, std::shared_ptr<RoutineHandle> me,
                              int& live) -> Routine {
           Sentinel s(&live);
           // The handle covers the whole nest. Stopping it from the inner body lets that body
           // reach its next wait, then both frames are destroyed and live falls from 2 to 0.
           co_await inner(log, me, live);
           log.push_back("outer resumed");
         };
         *self = t.start(host, outer(log, self, live));
         t.steps(3);
       },
       {"inner after stop"}},
      {"a routine stops every routine of its own host",
       [looping](RoutineTest& t, Host& host, std::vector<std::string>& log, int& live) {
         // Sits between a and b in starting order: a logs a1 in frame 1, then the stop ends b
         // before its first resume. The caller itself still runs on to its next wait.
         auto r = [](std::vector<std::string>& log, Host& me) -> Routine {
           co_await engine::nextFrame();
           engine::stopRoutines(me);
           log.push_back("stopped all");
           co_await engine::nextFrame();
           log.push_back("resumed after stop all");
         };
         t.start(host, looping(log, "a", live));
         t.start(host, r(log, host));
         t.start(host, looping(log, "b", live));
         t.steps(3);
       },
       {"a1", "stopped all"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Host& host = makeHost();
    std::vector<std::string> log;
    int live = 0;
    c.run(*this, host, log, live);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(Routines::count(), 0u);
  }
}

// The child is started by the walk of frame 1. It runs to its first wait before the parent goes
// on, and that same walk must not resume it, hence frame 2 in the log.
TEST_F(RoutineTest, RoutinesStartedDuringTheWalkRunAtOnceButResumeNextFrame) {
  Host& host = makeHost();
  std::vector<std::string>& log = log_;
  auto child = [&](std::string name) -> Routine {
    log.push_back(name + " starts");
    co_await engine::nextFrame();
    log.push_back(name + " resumed at frame " + std::to_string(frame()));
  };
  auto parent = [&]() -> Routine {
    co_await engine::nextFrame();
    start(host, child("child"));
    log.push_back("parent continues");
  };
  start(host, parent());
  steps(3);
  EXPECT_EQ(log, (std::vector<std::string>{"child starts", "parent continues", "child resumed at frame 2"}));
}

// An exception in the inner routine ends the outer one too: neither logs its last line and both
// Sentinels are destroyed. The ticker was started later and is walked after the failing routine,
// so 4 ticks in 4 frames show that the walk carried on.
TEST_F(RoutineTest, ARoutineThatThrowsEndsAndIsLoggedAndOthersGoOn) {
  struct Case {
    const char* name;
    bool inCondition;  // thrown by a wait condition rather than by the routine's body
  };
  for (const Case c : {Case{"nested body", false}, Case{"wait condition", true}}) {
    SCOPED_TRACE(c.name);
    engine::LogCapture cap;
    Host& host = makeHost();
    std::vector<std::string> log;
    int live = 0;
    int ticks = 0;
    auto inner = [&]() -> Routine {
      Sentinel s(&live);
      co_await engine::nextFrame();
      if (c.inCondition) {
        co_await engine::waitUntil([]() -> bool { throw std::runtime_error("condition broke"); });
      } else {
        throw std::runtime_error("inner broke");
      }
      log.push_back("inner continued");
    };
    auto outer = [&]() -> Routine {
      Sentinel s(&live);
      co_await inner();
      log.push_back("outer continued");
    };
    auto ticker = [&]() -> Routine {
      for (;;) {
        co_await engine::nextFrame();
        ++ticks;
      }
    };
    RoutineHandle h = start(host, outer());
    start(host, ticker());
    steps(4);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(h.isRunning());
    EXPECT_EQ(live, 0);
    EXPECT_EQ(ticks, 4);
    EXPECT_TRUE(cap.contains(c.inCondition ? "condition broke" : "inner broke"));
    Routines::clear();
  }
}

// Three outer routines, each waiting on an inner one, hold 3 x 2 = 6 Sentinels. The 100 s wait
// keeps all of them pending through the single step.
TEST_F(RoutineTest, ClearDestroysEveryPendingFrameIncludingNestedOnes) {
  Host& host = makeHost();
  int live = 0;
  auto inner = [&]() -> Routine {
    Sentinel s(&live);
    co_await engine::wait(100.0f);
  };
  auto outer = [&]() -> Routine {
    Sentinel s(&live);
    co_await inner();
  };
  for (int i = 0; i < 3; ++i) start(host, outer());
  step();
  EXPECT_EQ(live, 6);
  Routines::clear();
  EXPECT_EQ(live, 0);
  // A routine made but never started owns its frame and frees it.
  { Routine never = outer(); }
  EXPECT_EQ(live, 0);
}

namespace {
engine::Routine innerUntil(std::shared_ptr<int> n) {
  // Named first: the compiler destroys a capturing lambda made inside a co_await expression twice.
  auto cond = [n] { return ++*n > 2; };
  co_await engine::waitUntil(cond);
}
engine::Routine outerAwaitingUntil(bool* done) {
  auto keep = std::make_shared<int>(1);
  co_await innerUntil(keep);
  *done = true;
}
}  // namespace

TEST(RoutineNesting, AnInnerRoutineThatEndsOnAConditionHandsBackCleanly) {
  engine::testing::Harness h;
  engine::GameObject& host = engine::GameObject::create("Host");
  auto& c = host.addComponent<engine::Component>();
  bool done = false;
  engine::startRoutine(c, outerAwaitingUntil(&done));
  // Five frames are an upper limit; the loop stops as soon as the outer routine has set the flag.
  for (int i = 0; i < 5 && !done; ++i) h.step(0.02);
  EXPECT_TRUE(done);
  EXPECT_EQ(engine::Routines::count(), 0u);
}
