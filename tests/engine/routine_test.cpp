#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/routine.h"

using engine::Routine;
using engine::RoutineHandle;
using engine::Routines;

namespace {

// Counts live locals so a test can see that stopped frames were destroyed.
struct Sentinel {
  int* live;
  explicit Sentinel(int* l) : live(l) { ++*live; }
  ~Sentinel() { --*live; }
};

struct Host {
  uint64_t id;
  bool active = true;
  engine::RoutineHost link() {
    return {id, [this] { return active; }};
  }
};

class RoutineTest : public ::testing::Test {
 public:
  void SetUp() override {
    Routines::setTimeSource({[this] { return frame_; }, [this] { return scaled_; }, [this] { return real_; }});
  }
  void TearDown() override {
    Routines::clear();
    EXPECT_EQ(Routines::count(), 0u);
  }

  // One frame: clocks advance, routines are resumed, then the end-of-frame waits.
  void step(double dt = 0.1, double scale = 1.0) {
    ++frame_;
    scaled_ += dt * scale;
    real_ += dt;
    Routines::resumeFrame();
    Routines::resumeEndOfFrame();
  }
  void steps(int n, double dt = 0.1, double scale = 1.0) {
    for (int i = 0; i < n; ++i) step(dt, scale);
  }
  RoutineHandle start(Host& h, Routine r) { return Routines::start(h.link(), std::move(r)); }

  uint64_t frame_ = 0;
  double scaled_ = 0.0;
  double real_ = 0.0;
  std::vector<std::string> log_;
};

Routine marks(std::vector<std::string>& log, engine::detail::WaitAwaiter w) {
  log.push_back("before");
  co_await std::move(w);
  log.push_back("after");
}

Routine noWait(std::vector<std::string>& log, const char* name) {
  log.push_back(name);
  co_return;
}

}  // namespace

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstWaitAndNoFurther) {
  struct Case {
    const char* name;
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
    Host host{1};
    std::vector<std::string> log;
    RoutineHandle h = start(host, marks(log, c.wait()));
    EXPECT_EQ(log, (std::vector<std::string>{"before"}));
    EXPECT_TRUE(h.isRunning());
    Routines::clear();
  }
  // A routine without a wait ends inside start.
  Host host{2};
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
    double scale;
    int framesOfTenth;  // frames of 0.1 s real time after the start
    bool resumed;
  };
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
    Host host{1};
    std::vector<std::string> log;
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
  auto tracer = [&](std::string tag, engine::detail::WaitAwaiter w) -> Routine {
    co_await std::move(w);
    seen.emplace_back(tag, phase);
  };
  bool flag = false;
  Host host{1};
  auto frame = [&](std::function<void()> perFrameCalls) {
    ++frame_;
    scaled_ += 0.1;
    real_ += 0.1;
    phase = "per-frame call";
    if (perFrameCalls) perFrameCalls();  // runs before the walk, after the clocks moved
    phase = "F" + std::to_string(frame_);
    Routines::resumeFrame();
    phase = "E" + std::to_string(frame_);
    Routines::resumeEndOfFrame();
  };
  frame([&] {
    start(host, tracer("next frame", engine::nextFrame()));
    start(host, tracer("zero wait", engine::wait(0.0f)));
    start(host, tracer("end of frame", engine::endOfFrame()));
    start(host, tracer("until flag", engine::waitUntil([&] { return flag; })));
    start(host, tracer("0.25 s", engine::wait(0.25f)));
    start(host, tracer("0.25 s real", engine::waitRealtime(0.25f)));
  });
  frame(nullptr);
  flag = true;
  frame(nullptr);
  frame(nullptr);
  frame(nullptr);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"end of frame", "E1"}, {"next frame", "F2"}, {"zero wait", "F2"}, {"until flag", "F3"},
      {"0.25 s", "F4"}, {"0.25 s real", "F4"}};
  EXPECT_EQ(seen, expected);
}

TEST_F(RoutineTest, AnEndOfFrameWaitBegunAtTheEndOfAFrameWaitsForTheNextEnd) {
  Host host{1};
  std::vector<uint64_t> ends;
  auto r = [&]() -> Routine {
    for (int i = 0; i < 3; ++i) {
      co_await engine::endOfFrame();
      ends.push_back(frame_);
    }
  };
  start(host, r());
  steps(5);
  EXPECT_EQ(ends, (std::vector<uint64_t>{1, 2, 3}));
}

TEST_F(RoutineTest, RoutinesEndWithTheirHost) {
  struct Case {
    const char* name;
    bool hook;        // the host reports its deactivation
    bool reactivate;  // and comes back before the next frame
  };
  const Case cases[] = {
      {"deactivated, reported", true, false},
      {"deactivated and reactivated in one frame", true, true},
      {"destroyed, only seen at resume", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Host host{7};
    Host other{8};
    int live = 0;
    int resumed = 0;
    auto r = [&]() -> Routine {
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
    host.active = false;
    if (c.hook) Routines::stopAll(host.id);
    if (c.reactivate) host.active = true;
    step();
    EXPECT_EQ(resumed, 4);  // only the other host's routine
    EXPECT_FALSE(a.isRunning());
    EXPECT_FALSE(b.isRunning());
    EXPECT_TRUE(keep.isRunning());
    EXPECT_EQ(live, 1);
    Routines::clear();
    EXPECT_EQ(live, 0);
  }
}

TEST_F(RoutineTest, AHostThatIsNotAliveRunsNothing) {
  engine::LogCapture cap;
  Host host{1, false};
  std::vector<std::string> log;
  RoutineHandle h = start(host, noWait(log, "ran"));
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(h.isRunning());
  EXPECT_EQ(cap.count(engine::LogLevel::Warning), 1);
}

TEST_F(RoutineTest, NestedRoutinesResumeTheOuterWhenTheInnerEnds) {
  Host host{1};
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
      "outer begins", "middle begins", "leaf1 begins", "-- started",
      "-- frame 1",
      "leaf1 ends", "middle after leaf1", "leaf0 begins", "leaf0 ends", "middle after leaf0", "-- frame 2",
      "middle ends", "outer ends", "-- frame 3",
      "-- frame 4"};
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(h.isRunning());
}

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
         auto self = std::make_shared<RoutineHandle>();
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
         auto inner = [](std::vector<std::string>& log, std::shared_ptr<RoutineHandle> me, int& live) -> Routine {
           Sentinel s(&live);
           co_await engine::nextFrame();
           me->stop();
           log.push_back("inner after stop");
           co_await engine::nextFrame();
           log.push_back("inner resumed");
         };
         auto outer = [inner](std::vector<std::string>& log, std::shared_ptr<RoutineHandle> me, int& live) -> Routine {
           Sentinel s(&live);
           co_await inner(log, me, live);
           log.push_back("outer resumed");
         };
         *self = t.start(host, outer(log, self, live));
         t.steps(3);
       },
       {"inner after stop"}},
      {"a routine stops every routine of its own host",
       [looping](RoutineTest& t, Host& host, std::vector<std::string>& log, int& live) {
         auto r = [](std::vector<std::string>& log, uint64_t id) -> Routine {
           co_await engine::nextFrame();
           Routines::stopAll(id);
           log.push_back("stopped all");
           co_await engine::nextFrame();
           log.push_back("resumed after stop all");
         };
         t.start(host, looping(log, "a", live));
         t.start(host, r(log, host.id));
         t.start(host, looping(log, "b", live));
         t.steps(3);
       },
       {"a1", "stopped all"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Host host{3};
    std::vector<std::string> log;
    int live = 0;
    c.run(*this, host, log, live);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(Routines::count(), 0u);
  }
}

TEST_F(RoutineTest, RoutinesStartedDuringTheWalkRunAtOnceButResumeNextFrame) {
  Host host{1};
  std::vector<std::string>& log = log_;
  auto child = [&](std::string name) -> Routine {
    log.push_back(name + " starts");
    co_await engine::nextFrame();
    log.push_back(name + " resumed at frame " + std::to_string(frame_));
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

TEST_F(RoutineTest, ARoutineThatThrowsEndsAndIsLogged) {
  engine::LogCapture cap;
  Host host{1};
  std::vector<std::string>& log = log_;
  int live = 0;
  auto inner = [&]() -> Routine {
    Sentinel s(&live);
    co_await engine::nextFrame();
    throw std::runtime_error("inner broke");
  };
  auto outer = [&]() -> Routine {
    Sentinel s(&live);
    co_await inner();
    log.push_back("outer continued");
  };
  RoutineHandle h = start(host, outer());
  steps(2);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(h.isRunning());
  EXPECT_EQ(live, 0);
  EXPECT_TRUE(cap.contains("inner broke"));
}

TEST_F(RoutineTest, ClearDestroysEveryPendingFrameIncludingNestedOnes) {
  Host host{1};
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
