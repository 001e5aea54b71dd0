/*
 * Drives the clock and the input state frame by frame through the test harness, without a real
 * window or real waiting. Time tests feed chosen frame lengths and compare scaled time, real time
 * and the number of fixed steps. Input tests queue events first and then call step, since queued
 * events become visible to the Input queries only with the next frame. A further step without
 * events shows which states last, such as a held button, and which end after one frame, such as a
 * press.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/testing/harness.h"
#include "engine/time.h"

using engine::Input;
using engine::Time;
using engine::Vec2;

namespace {

class Counter : public engine::Component {
 public:
  int fixed = 0;
  int frames = 0;
  std::vector<float> fixedDeltas;
  void onFixedStep() override {
    // Records deltaTime as seen from inside a fixed step, where it must be the fixed length and
    // not that of the frame.
    ++fixed;
    fixedDeltas.push_back(Time::deltaTime());
  }
  void onFrame() override { ++frames; }
};

TEST(Time, FixedStepsFollowScaledTimeWithCap) {
  struct Case {
    const char* label;
    float scale;
    std::vector<double> frames;
    int steps;
  };
  // A fixed step is due for each 0.02 of scaled time. Four frames of 0.03 run 1, 2, 1 and 2 steps
  // as the remainder carries over. One frame runs at most 8 steps and the rest of a stall is
  // discarded, so a following 0.02 adds just one and gives 9.
  const Case cases[] = {
      {"one step a frame", 1.0f, {0.02, 0.02, 0.02}, 3},
      {"remainder carries over", 1.0f, {0.03, 0.03, 0.03, 0.03}, 6},
      {"sixtieths", 1.0f, std::vector<double>(60, 1.0 / 60.0), 50},
      {"stall capped", 1.0f, {1.0}, 8},
      {"stall excess dropped", 1.0f, {1.0, 0.02}, 9},
      {"half speed", 0.5f, {0.04, 0.04}, 2},
      {"stopped", 0.0f, {0.5, 0.5}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A new harness for each case, as the step counts assume that no remainder is left from the
    // case before.
    engine::testing::Harness h;
    Time::setTimeScale(c.scale);
    auto& counter = engine::GameObject::create("C").addComponent<Counter>();
    for (double dt : c.frames) h.step(dt);
    EXPECT_EQ(counter.fixed, c.steps);
    // Frames go on at scale 0; only the fixed steps stop.
    EXPECT_EQ(counter.frames, static_cast<int>(c.frames.size()));
    // The scale changes how many steps run, not how long each one is.
    for (float d : counter.fixedDeltas) EXPECT_FLOAT_EQ(d, 0.02f);
  }
}

TEST(Time, ScaledAndRealClocksSeparate) {
  engine::testing::Harness h;
  // The limit on fixed steps does not hold back the clock: the whole 0.5 is counted.
  h.step(0.5);
  Time::setTimeScale(0.0f);
  h.step(0.25);
  EXPECT_FLOAT_EQ(Time::time(), 0.5f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.75f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
  Time::setTimeScale(2.0f);
  // Ten frames of 0.1 at double speed: scaled time goes from 0.5 to 2.5, real time from 0.75 to
  // 1.75, and the frame count from 2 to 12.
  h.advance(1.0, 0.1);
  EXPECT_NEAR(Time::time(), 2.5f, 1e-5f);
  EXPECT_NEAR(Time::unscaledTime(), 1.75f, 1e-5f);
  EXPECT_EQ(Time::frameCount(), 12);
  // A negative scale is clamped to 0, so time can stop but not run backwards.
  Time::setTimeScale(-1.0f);
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST(Time, AdvanceCoversExactSpan) {
  engine::testing::Harness h;
  h.advance(0.35, 0.1);  // three whole frames and one of 0.05
  EXPECT_EQ(Time::frameCount(), 4);
  EXPECT_NEAR(Time::unscaledTimeD(), 0.35, 1e-9);
  h.advance(1.0);  // sixtieths: exactly 60 frames
  // 4 + 60: rounding in the sum of sixtieths must not add a tiny 61st frame.
  EXPECT_EQ(Time::frameCount(), 64);
}

class InputTest : public ::testing::Test {
 protected:
  // The test library builds the fixture anew for each test, so no test sees keys or touches held
  // by another.
  engine::testing::Harness h;
};

TEST_F(InputTest, MouseEdgesLastOneFrame) {
  h.movePointer({100, 200});
  h.pressMouse(0);
  h.step();
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  EXPECT_TRUE(Input::getMouseButton(0));
  EXPECT_TRUE(Input::getButtonDown("Fire1"));
  EXPECT_FALSE(Input::getButtonDown("Fire2"));
  EXPECT_EQ(Input::mousePosition(), Vec2(100, 200));
  h.step();
  EXPECT_FALSE(Input::getMouseButtonDown(0));
  EXPECT_TRUE(Input::getMouseButton(0));
  h.releaseMouse(0);
  h.step();
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  EXPECT_FALSE(Input::getMouseButton(0));
  h.step();
  EXPECT_FALSE(Input::getMouseButtonUp(0));

  // A press and release inside one frame shows both edges and nothing held.
  h.pressMouse(1);
  h.releaseMouse(1);
  h.step();
  EXPECT_TRUE(Input::getButtonDown("Fire2"));
  EXPECT_TRUE(Input::getButtonUp("Fire2"));
  EXPECT_FALSE(Input::getButton("Fire2"));
  EXPECT_FALSE(Input::getMouseButton(7));
}

TEST_F(InputTest, WheelAndKeysPerFrame) {
  h.wheel(1.0f);
  h.pressKey(SDLK_ESCAPE);
  h.step();
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse ScrollWheel"), 1.0f);
  EXPECT_TRUE(Input::getKeyDown(SDLK_ESCAPE));
  EXPECT_TRUE(Input::anyKeyDown());
  h.step();
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse ScrollWheel"), 0.0f);
  EXPECT_FALSE(Input::getKeyDown(SDLK_ESCAPE));
  EXPECT_TRUE(Input::getKey(SDLK_ESCAPE));
  // Only the change from up to down counts as a press, so key repeat cannot trigger an action
  // twice.
  h.pressKey(SDLK_ESCAPE);  // a repeat while held is no new press
  h.step();
  EXPECT_FALSE(Input::getKeyDown(SDLK_ESCAPE));
  h.releaseKey(SDLK_ESCAPE);
  h.step();
  EXPECT_TRUE(Input::getKeyUp(SDLK_ESCAPE));
  EXPECT_FALSE(Input::getKey(SDLK_ESCAPE));
}

TEST_F(InputTest, TouchesReportTheirMovementPerFrame) {
  h.touchDown(1, {10, 10});
  // getTouch takes a position in the list, not the finger id: finger 1 is at 0 and finger 2 at 1.
  h.touchDown(2, {50, 10});
  h.step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::getTouch(0).phase, engine::TouchPhase::Began);
  h.touchMove(1, {14, 13});
  h.touchMove(1, {20, 10});  // several moves in a frame add up
  h.step();
  ASSERT_EQ(Input::touchCount(), 2);
  // (4, 3) and (6, -3) add up to (10, 0), measured from the position in the previous frame.
  EXPECT_EQ(Input::getTouch(0).deltaPosition, Vec2(10, 0));
  EXPECT_EQ(Input::getTouch(0).phase, engine::TouchPhase::Moved);
  EXPECT_EQ(Input::getTouch(1).deltaPosition, Vec2(0, 0));
  EXPECT_EQ(Input::getTouch(1).phase, engine::TouchPhase::Stationary);
  h.step();
  EXPECT_EQ(Input::getTouch(0).deltaPosition, Vec2(0, 0));
  h.touchUp(2, {50, 10});
  h.step();
  ASSERT_EQ(Input::touchCount(), 2);  // ended this frame, still visible
  EXPECT_EQ(Input::getTouch(1).phase, engine::TouchPhase::Ended);
  h.step();
  EXPECT_EQ(Input::touchCount(), 1);
  // A position past the end gives a touch with id 0 and does not fail, so callers must go by
  // touchCount.
  EXPECT_EQ(Input::getTouch(5).fingerId, 0);
}

TEST_F(InputTest, SdlEventsFlipToBottomLeftOrigin) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  // SDL numbers the right button 3, while Input calls it 1, as checked below.
  e.button.button = SDL_BUTTON_RIGHT;
  e.button.x = 30;
  e.button.y = 100;
  EXPECT_TRUE(Input::queueSdlEvent(e, 640, 1136));
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 4;
  // SDL gives finger positions as fractions of the window, unlike the mouse's pixels, so they are
  // scaled before the flip: 0.5 * 640 = 320 and 1136 - 0.25 * 1136 = 852.
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.25f;
  EXPECT_TRUE(Input::queueSdlEvent(f, 640, 1136));
  SDL_Event w{};
  w.type = SDL_MOUSEWHEEL;
  w.wheel.y = -2;
  EXPECT_TRUE(Input::queueSdlEvent(w, 640, 1136));
  SDL_Event other{};
  other.type = SDL_WINDOWEVENT;
  // The result tells the caller whether the event was taken as input; a window event is left for
  // other code.
  EXPECT_FALSE(Input::queueSdlEvent(other, 640, 1136));
  h.step();
  EXPECT_TRUE(Input::getMouseButtonDown(1));
  // y counts from the bottom: 1136 - 100 = 1036.
  EXPECT_EQ(Input::mousePosition(), Vec2(30, 1036));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).position, Vec2(320, 852));
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, -2.0f);
}

}  // namespace
