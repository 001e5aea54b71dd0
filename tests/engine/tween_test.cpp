/*
 * Tests the tween core on its own, with a struct of floats in place of scene objects. Box hands
 * the store an id, a check whether it still exists, and callbacks that read and write its
 * channels; the tests then step frames and compare the floats. They cover timing, start values,
 * every way a tween can end, completions that throw or start new tweens, reuse of freed slots, and
 * jumps. Time scale and the tween store are global, so step sets the scale on each call and
 * TearDown empties the store.
 */
#include "engine/tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/testing/harness.h"
#include "engine/time.h"

using engine::Ease;
using engine::LoopType;
using engine::TweenHandle;
using engine::Tweens;

namespace {

// Ids of the stand-ins lie far above those of scene objects.
constexpr uint64_t kBox = 1ull << 62;

// A plain value with an existence flag, standing in for a scene object.
struct Box {
  uint64_t id;
  float v[4] = {0, 0, 0, 0};
  bool alive = true;
  int writes = 0;
  // The existence check captures this, as the channel callbacks do, so a Box must stay in place
  // while a tween on it may still run. Setting alive to false plays the destruction of the target.
  engine::TweenTarget target() {
    return {id, [this] { return alive; }};
  }
  engine::TweenChannels channels(int n) {
    return {n,
            [this, n](float* out) {
              for (int i = 0; i < n; ++i) out[i] = v[i];
            },
            [this, n](const float* in) {
              // Counts calls, not changed values, so a test can tell that a tween wrote nothing
              // even where the written value would have been the same.
              ++writes;
              for (int i = 0; i < n; ++i) v[i] = in[i];
            }};
  }
  TweenHandle to(float x, float duration) {
    float t[1] = {x};
    return Tweens::add(target(), channels(1), t, duration);
  }
};

struct PerFrame : engine::Component {
  std::function<void()> call;  // run by the next onFrame only
  void onFrame() override {
    // The exchange empties call before running it. The function therefore runs once, and one that
    // sets call again would have its new function kept for the next frame.
    if (auto f = std::exchange(call, nullptr)) f();
  }
};

class TweenTest : public ::testing::Test {
 public:
  void TearDown() override {
    Tweens::clear();
    EXPECT_EQ(Tweens::count(), 0u);
  }
  void step(float dt = 0.25f, float scale = 1.0f) {
    // The scale is set again before each frame, so a case that ran at scale 0 or 2 does not leak
    // into a later step, whose default is 1.
    engine::Time::setTimeScale(scale);
    harness_.step(dt);
  }
  engine::testing::Harness harness_;
};

}  // namespace

TEST_F(TweenTest, ValuesFollowDurationEaseDelayLoopsAndClock) {
  struct Case {
    const char* name;
    std::function<void(TweenHandle&)> setup;
    float scale;
    std::vector<float> expected;  // value after each frame of 0.25 s real time
  };
  // The tween goes from 0 to 10 in one second, so a frame is a quarter of it. In-quad gives 10 *
  // 0.25 * 0.25 = 0.625 and out-quad 10 * (1 - 0.75 * 0.75) = 4.375. With a delay of 0.4 s the
  // second frame ends at 0.5 s, and the 0.1 s left over already moves the value to 1. A restart
  // loop shows 0 at the end of its first round, not 10; only the last round stays on the goal.
  const Case cases[] = {
      {"linear", [](TweenHandle& h) { h.setEase(Ease::Linear); }, 1.0f, {2.5f, 5.0f, 7.5f, 10.0f, 10.0f}},
      {"in quad", [](TweenHandle& h) { h.setEase(Ease::InQuad); }, 1.0f, {0.625f, 2.5f, 5.625f, 10.0f}},
      {"default ease is out quad", [](TweenHandle&) {}, 1.0f, {4.375f, 7.5f, 9.375f, 10.0f}},
      {"delay, and the frame that ends it counts",
       [](TweenHandle& h) { h.setEase(Ease::Linear).setDelay(0.4f); },
       1.0f,
       {0.0f, 1.0f, 3.5f, 6.0f, 8.5f, 10.0f}},
      {"restart loops",
       [](TweenHandle& h) { h.setEase(Ease::Linear).setLoops(2); },
       1.0f,
       {2.5f, 5.0f, 7.5f, 0.0f, 2.5f, 5.0f, 7.5f, 10.0f, 10.0f}},
      {"yoyo loops end where they began",
       [](TweenHandle& h) { h.setEase(Ease::Linear).setLoops(2, LoopType::Yoyo); },
       1.0f,
       {2.5f, 5.0f, 7.5f, 10.0f, 7.5f, 5.0f, 2.5f, 0.0f, 0.0f}},
      {"endless yoyo keeps going",
       [](TweenHandle& h) { h.setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo); },
       1.0f,
       {2.5f, 5.0f, 7.5f, 10.0f, 7.5f, 5.0f, 2.5f, 0.0f, 2.5f, 5.0f}},
      {"scaled time stands still at scale 0",
       [](TweenHandle& h) { h.setEase(Ease::Linear); },
       0.0f,
       {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
      {"unscaled time runs at scale 0",
       [](TweenHandle& h) { h.setEase(Ease::Linear).setUnscaled(); },
       0.0f,
       {2.5f, 5.0f, 7.5f, 10.0f}},
      {"scale 2 runs twice as fast", [](TweenHandle& h) { h.setEase(Ease::Linear); }, 2.0f, {5.0f, 10.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Box box{kBox + 1};
    TweenHandle h = box.to(10.0f, 1.0f);
    c.setup(h);
    std::vector<float> got;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      step(0.25f, c.scale);
      got.push_back(box.v[0]);
    }
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-4f) << "frame " << i + 1;
    // The endless case is still running here and its callbacks point at this round's box, so it
    // has to go before the box does.
    Tweens::clear();
  }
}

TEST_F(TweenTest, ANewTweenWaitsOutTheFrameThatMadeItAndStartsFromTheValueItFinds) {
  Box box{kBox + 1};
  box.v[0] = 4.0f;
  auto& caller = engine::GameObject::create("caller").addComponent<PerFrame>();
  caller.call = [&] { box.to(8.0f, 1.0f).setEase(Ease::Linear).setDelay(0.5f); };
  // The clock for tweens has already moved when onFrame runs. If this frame counted for the new
  // tween, the delay would end a frame early and the last check would read 4 instead of 2.
  step(0.25f);  // made by a per-frame call, after the clocks of this frame moved
  EXPECT_EQ(box.writes, 0);
  box.v[0] = 0.0f;  // changed during the delay: the tween starts from here
  step(0.25f);
  step(0.25f);
  EXPECT_EQ(box.v[0], 0.0f);
  // Two frames used up the 0.5 s delay, so this is the first quarter of the move: 0 + 8 * 0.25 =
  // 2. Had the tween kept the 4 it was created on, the value would be 4 + 4 * 0.25 = 5.
  step(0.25f);
  EXPECT_NEAR(box.v[0], 2.0f, 1e-5f);
}

TEST_F(TweenTest, CompletionRunsOnceAndNeverAfterAKill) {
  struct Case {
    const char* name;
    std::function<void(TweenHandle&, Box&)> act;  // applied after one frame
    float valueAfter;
    int completions;
  };
  // After the first frame the value is 2.5, a quarter of the way. A result of 2.5 means the tween
  // stopped there, 10 that it was brought to its goal. A vanished target outranks a request to
  // complete: no write and no completion.
  const Case cases[] = {
      {"runs to its end", [](TweenHandle&, Box&) {}, 10.0f, 1},
      {"killed", [](TweenHandle& h, Box&) { h.kill(); }, 2.5f, 0},
      {"killed twice, then completed",
       [](TweenHandle& h, Box&) {
         h.kill();
         h.kill();
         h.complete();
       },
       2.5f, 0},
      {"completed now", [](TweenHandle& h, Box&) { h.complete(); }, 10.0f, 1},
      {"completed twice",
       [](TweenHandle& h, Box&) {
         h.complete();
         h.complete();
         h.kill(true);
       },
       10.0f, 1},
      {"killed with completing", [](TweenHandle& h, Box&) { h.kill(true); }, 10.0f, 1},
      {"all of the target killed", [](TweenHandle&, Box& b) { Tweens::killAll(b.id); }, 2.5f, 0},
      {"all of the target completed", [](TweenHandle&, Box& b) { Tweens::killAll(b.id, true); }, 10.0f, 1},
      {"target gone", [](TweenHandle&, Box& b) { b.alive = false; }, 2.5f, 0},
      {"target gone, then completed",
       [](TweenHandle& h, Box& b) {
         b.alive = false;
         h.complete();
       },
       2.5f, 0},
      {"target gone, then all completed",
       [](TweenHandle&, Box& b) {
         b.alive = false;
         Tweens::killAll(b.id, true);
       },
       2.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Box box{kBox + 5};
    Box other{kBox + 6};
    int completions = 0;
    int otherCompletions = 0;
    TweenHandle h = box.to(10.0f, 1.0f).setEase(Ease::Linear).onComplete([&] { ++completions; });
    other.to(10.0f, 1.0f).onComplete([&] { ++otherCompletions; });
    step();
    c.act(h, box);
    int writes = box.writes;
    // Six more frames bring the total to 1.75 s, past the one-second duration, so a tween that
    // survived its kill would have reached 10 and called its completion.
    for (int i = 0; i < 6; ++i) step();
    EXPECT_EQ(box.v[0], c.valueAfter);
    EXPECT_EQ(completions, c.completions);
    EXPECT_FALSE(h.isActive());
    if (c.valueAfter != 10.0f) {
      EXPECT_EQ(box.writes, writes);  // nothing written after the end
    }
    EXPECT_EQ(otherCompletions, 1);  // the other target is untouched
    EXPECT_FALSE(Tweens::isTweening(box.id));
  }
}

TEST_F(TweenTest, AThrowingCompletionIsLoggedAndTheOtherTweensGoOn) {
  engine::LogCapture cap;
  Box a{kBox + 1};
  Box b{kBox + 2};
  a.to(1.0f, 0.25f).onComplete([] { throw std::runtime_error("completion broke"); });
  b.to(1.0f, 1.0f).setEase(Ease::Linear);
  // The first tween lasts exactly this frame, so its completion throws here, while the second is a
  // quarter through. The frame must still finish, and the second tween must reach 0.5 on the next
  // one.
  step();
  step();
  EXPECT_TRUE(cap.contains("completion broke"));
  EXPECT_EQ(a.v[0], 1.0f);
  EXPECT_NEAR(b.v[0], 0.5f, 1e-5f);
  step();
  step();
  EXPECT_EQ(b.v[0], 1.0f);
}

TEST_F(TweenTest, CompletionsMayChainTweensOnTheSameTarget) {
  // A move chained cell by cell through completions, as a carriage walks its path.
  Box box{kBox + 1};
  std::vector<float> cells = {1.0f, 2.0f, 3.0f};
  size_t next = 0;
  int finished = 0;
  // Each call starts one cell and hands itself over as the completion; the call after the last
  // cell merely counts the finish. It refers to next and finished, which let the second half of
  // the test start it over by resetting next.
  std::function<void()> walk = [&] {
    if (next == cells.size()) {
      ++finished;
      return;
    }
    Tweens::killAll(box.id);  // a new move replaces a running one
    box.to(cells[next++], 0.5f).setEase(Ease::Linear).onComplete(walk);
  };
  walk();
  std::vector<float> seen;
  for (int i = 0; i < 8; ++i) {
    step(0.25f);
    seen.push_back(box.v[0]);
  }
  // Each completion starts the next cell, which first moves in the following frame.
  const std::vector<float> expected = {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.0f, 3.0f};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(finished, 1);

  // Completing all of a target finishes the running tween; the one its completion starts stays.
  next = 0;
  walk();
  // The completion runs inside this killAll and calls killAll for the same target before adding a
  // tween. The count is 1 because the new tween is not part of the sweep; if it were, the walk
  // would run through the remaining cells at once and the box would end on 3.
  EXPECT_EQ(Tweens::killAll(box.id, true), 1);
  EXPECT_EQ(box.v[0], 1.0f);
  EXPECT_TRUE(Tweens::isTweening(box.id));
}

TEST_F(TweenTest, KillingATargetLeavesTheTweensOfOthersInReusedSlots) {
  // A carriage replaces its move many times between frames; the slots it frees go to others.
  Box mover{kBox + 1};
  Box a{kBox + 2};
  Box b{kBox + 3};
  int others = 0;
  for (int i = 0; i < 200; ++i) {
    Tweens::killAll(mover.id);
    mover.to(static_cast<float>(i), 1.0f).setEase(Ease::Linear);
    // True for 0, 50, 100 and 150, which puts two tweens on each of the other boxes. The mover's
    // slot is freed just before, so a store that finds a target's tweens by old slot numbers would
    // later kill a neighbour.
    if (i % 50 == 0) {
      Tweens::killAll(mover.id);  // frees a slot for the next line
      (i % 100 == 0 ? a : b).to(4.0f, 0.5f).onComplete([&] { ++others; });
      mover.to(static_cast<float>(i), 1.0f).setEase(Ease::Linear);
    }
  }
  // Four tweens of the other boxes and the mover's latest one.
  EXPECT_EQ(Tweens::count(), 5u);
  EXPECT_EQ(Tweens::killAll(mover.id), 1);
  EXPECT_EQ(Tweens::killAll(mover.id), 0);
  EXPECT_FALSE(Tweens::isTweening(mover.id));
  EXPECT_TRUE(Tweens::isTweening(a.id));
  EXPECT_TRUE(Tweens::isTweening(b.id));
  for (int i = 0; i < 4; ++i) step();
  EXPECT_EQ(others, 4);
  EXPECT_EQ(a.v[0], 4.0f);
  EXPECT_EQ(b.v[0], 4.0f);
  // No frame passed while the mover had a tween, so none of its two hundred moves may have written
  // a value.
  EXPECT_EQ(mover.writes, 0);
  EXPECT_EQ(Tweens::count(), 0u);
}

TEST_F(TweenTest, JumpsRiseOnTheirAxisAndLandOnTheTarget) {
  struct Case {
    int jumps;
    float height;
    std::vector<float> heights;  // offset above the straight line after each frame of 0.25 s
  };
  // Each hop is a parabola, 4 * height * p * (1 - p) for its progress p. One hop of height 2 gives
  // 4 * 2 * 0.25 * 0.75 = 1.5 after the first frame. With two hops that frame is already the top
  // of the first, and the second frame is the landing between them.
  const Case cases[] = {
      {1, 2.0f, {1.5f, 2.0f, 1.5f, 0.0f}},
      {2, 1.0f, {1.0f, 0.0f, 1.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jumps);
    Box box{kBox + 1};
    float to[2] = {4.0f, 8.0f};
    // The 1 after the duration names the channel that gets the arc; channel 0 must follow the
    // plain straight line.
    Tweens::addJump(box.target(), box.channels(2), to, 1.0f, 1, c.height, c.jumps).setEase(Ease::Linear);
    for (size_t i = 0; i < c.heights.size(); ++i) {
      step(0.25f);
      float line = 8.0f * 0.25f * static_cast<float>(i + 1);
      EXPECT_NEAR(box.v[0], 4.0f * 0.25f * static_cast<float>(i + 1), 1e-5f);
      EXPECT_NEAR(box.v[1] - line, c.heights[i], 1e-5f) << "frame " << i + 1;
    }
    // Compared exactly: the arc must leave no rounding remainder on the goal.
    EXPECT_EQ(box.v[1], 8.0f);
    EXPECT_FALSE(Tweens::isTweening(box.id));
  }
}
