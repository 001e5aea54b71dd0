/*
 * Plays sprite and text effects against a simulated clock and samples opacity, colour, material or
 * transform at chosen moments. Blink, flash and shake run as routines on a behaviour of the object
 * itself, so they need one and end with it. The fading effects run on a separate host object,
 * which lets them finish and call back even after their target has gone. Tests go from one moment
 * to the next with runTo, which keeps absolute time.
 */
#include "framework/utils_effects.h"

#include <gtest/gtest.h>

#include "core/display_test_support.h"
#include "core/my_utils.h"
#include "core/temp_object.h"
#include "engine/log.h"
#include "engine/render/material.h"
#include "framework/my_object.h"
#include "framework/utils_sprite.h"

using displaytest::expectNear;
using engine::Color32;
using engine::GameObject;

namespace {

class EffectsTest : public displaytest::DisplayTest {
 protected:
  // A sprite object with a behaviour to host its routines.
  GameObject& blinker() {
    GameObject& o = spriteObj("blinker", 1, 1);
    // The spriteObj helper alone gives an object without a behaviour, and blink refuses such an
    // object with a warning.
    o.addComponent<TempObject>();
    return o;
  }
  // Runs to the absolute time t (seconds since the test began) in frames of 0.01 s.
  void runTo(double t) {
    if (t > now_) harness.advance(t - now_, 0.01);
    now_ = t;
  }
  int hosts() const {
    int n = 0;
    for (GameObject* r : engine::World::roots())
      n += r->name() == MyUtilsEffects::BLINK_FADE_OUT_OBJECT_NAME && !r->isBeingDestroyed();
    return n;
  }
  double now_ = 0;
};

TEST_F(EffectsTest, BlinkAlternatesEachIntervalAndEndsVisibleAfterItsDuration) {
  GameObject& o = blinker();
  MyUtilsSprite::setOpacity(&o, 0.5f);
  MyUtilsEffects::blink(&o, 1.0f, 0.25f);
  struct Step {
    double at;
    float opacity;
  } steps[] = {{0.1, 0.5f}, {0.3, 1}, {0.55, 0}, {0.8, 1}, {1.05, 0}, {1.3, 1}, {2.0, 1}};
  for (const Step& s : steps) {
    runTo(s.at);
    EXPECT_FLOAT_EQ(MyUtilsSprite::getOpacity(&o), s.opacity) << "at " << s.at;
  }
  EXPECT_EQ(engine::Routines::count(), 0u);
}

TEST_F(EffectsTest, BlinkWithoutDurationRunsUntilItsRoutinesAreStopped) {
  GameObject& o = blinker();
  // A duration of 0 means no end, so one routine is still running after 10 s. Stopping it leaves
  // the opacity wherever the last change put it.
  MyUtilsEffects::blink(&o, 0.0f, 0.5f);
  runTo(10.2);
  EXPECT_EQ(engine::Routines::count(), 1u);
  MyUtilsEffects::stopAllRoutines(&o);
  const float frozen = MyUtilsSprite::getOpacity(&o);
  runTo(12.0);
  EXPECT_FLOAT_EQ(MyUtilsSprite::getOpacity(&o), frozen);

  engine::LogCapture log;
  GameObject& hidden = blinker();
  hidden.setActive(false);
  MyUtilsEffects::blink(&hidden, 1, 0.1f);
  MyUtilsEffects::blink(&spriteObj("no behaviour", 1, 1), 1, 0.1f);
  MyUtilsEffects::shakeObject(&spriteObj("no behaviour 2", 1, 1), 10, 1, 1);
  MyUtilsEffects::stopAllRoutines(&spriteObj("no behaviour 3", 1, 1));
  EXPECT_TRUE(log.contains("the game object is not visible!"));
  EXPECT_TRUE(log.contains("there is no behaviour component..."));
  EXPECT_TRUE(log.contains("there is no behaviour component!"));
  EXPECT_TRUE(log.contains("cannot find behaviour component!"));
  EXPECT_EQ(engine::Routines::count(), 0u);
}

TEST_F(EffectsTest, BlinkFadeOutZigzagsDownThenDestroysCallsBackAndRemovesItsHost) {
  GameObject& o = spriteObj("fading", 1, 1);
  engine::Ref<GameObject> ref(o);
  int calls = 0;
  MyUtilsEffects::blinkFadeOut(&o, 1.0f, 4, true, [&] { ++calls; });
  EXPECT_EQ(hosts(), 1);
  struct Step {
    double at;
    float opacity;
  } steps[] = {{0.3, 0.8f}, {0.55, 0.95f}, {0.8, 0.3f}};
  for (const Step& s : steps) {
    runTo(s.at);
    EXPECT_NEAR(MyUtilsSprite::getOpacity(&o), s.opacity, 1e-5f) << "at " << s.at;
  }
  EXPECT_EQ(calls, 0);
  runTo(1.1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(hosts(), 0);
}

TEST_F(EffectsTest, BlinkFadeOutWithoutRepeatsEndsAtOnceAndKeepsTheObjectUnlessAsked) {
  GameObject& o = spriteObj("kept", 1, 1);
  engine::Ref<GameObject> ref(o);
  int calls = 0;
  MyUtilsEffects::blinkFadeOut(&o, 1.0f, 0, false, [&] { ++calls; });
  // With zero repeats the callback runs inside the call itself, before a frame has passed, and the
  // opacity is left alone.
  EXPECT_EQ(calls, 1);
  harness.step();
  EXPECT_TRUE(ref);
  EXPECT_FLOAT_EQ(MyUtilsSprite::getOpacity(&o), 1.0f);
  EXPECT_EQ(hosts(), 0);
  // The object going away meanwhile only skips the steps.
  GameObject& gone = spriteObj("gone", 1, 1);
  MyUtilsEffects::blinkFadeOut(&gone, 0.2f, 2, true, [&] { ++calls; });
  engine::destroy(gone);
  runTo(0.5);
  // The count rises from 1 to 2: the callback still runs although its object was destroyed before
  // the first step.
  EXPECT_EQ(calls, 2);
}

TEST_F(EffectsTest, FadeColorTakesFiftyWholeStepsAndMayStopShortOfTheEnd) {
  struct Case {
    Color32 from, to, last;
  } cases[] = {
      {{0, 0, 0, 255}, {255, 100, 0, 255}, {250, 100, 0, 255}},
      {{255, 0, 0, 255}, {0, 0, 0, 255}, {5, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    GameObject& o = spriteObj("faded", 1, 1);
    MyUtilsEffects::fadeColor(&o, c.from, c.to, 1.0f);
    EXPECT_EQ(hosts(), 1);
    // The clock is not reset between cases, so times are given relative to now_. One interval is 1
    // s / 50 = 0.02 s.
    runTo(now_ + 0.015);
    EXPECT_EQ(MyUtilsSprite::getColor(&o), engine::Color::white());  // the first step comes one interval late
    runTo(now_ + 0.02);
    const Color32 first = MyUtilsSprite::getColor(&o).toBytes();
    EXPECT_EQ(first.r, c.from.r + (c.to.r - c.from.r) / 50);
    EXPECT_EQ(first.g, c.from.g + (c.to.g - c.from.g) / 50);
    runTo(now_ + 2.0);
    EXPECT_EQ(MyUtilsSprite::getColor(&o).toBytes(), c.last);
    EXPECT_EQ(hosts(), 0);
  }
}

TEST_F(EffectsTest, FlashRestoresTheFormerMaterialUnlessItsObjectWasHidden) {
  auto former = engine::Materials::get("Materials/AdditiveMaterial");
  struct Case {
    const char* what;
    bool hide;
    const char* after;
  } cases[] = {{"restored", false, "AdditiveMaterial"}, {"hidden keeps the flash", true, "FlashMaterial"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& o = spriteObj("flashing", 1, 1);
    o.addComponent<MyObject>();
    auto* sr = o.getComponent<engine::SpriteRenderer>();
    sr->material = former;
    MyUtilsEffects::flash(&o, 0.5f);
    ASSERT_NE(sr->material, nullptr);
    EXPECT_EQ(sr->material->name(), "FlashMaterial");
    runTo(now_ + 0.2);
    // Hiding the object at 0.2 s stops the routine that would have put the former material back at
    // 0.5 s, so the flash material stays on.
    if (c.hide) o.setActive(false);
    runTo(now_ + 0.5);
    ASSERT_NE(sr->material, nullptr);
    EXPECT_EQ(sr->material->name(), c.after);
  }
  // Nothing to flash: no material is set and nothing waits.
  GameObject& bare = GameObject::create("bare");
  MyUtilsEffects::flash(&bare, 0.5f);
  EXPECT_EQ(engine::Routines::count(), 0u);
}

TEST_F(EffectsTest, ShakeTiltsAndStepsLeftOnceThenStandsUprightInPlace) {
  GameObject& o = blinker();
  o.setPosition({3, 1, 0});
  o.setRotation(30.0f);
  MyUtilsEffects::shakeObject(&o, 10.0f, 0.2f, 0.1f);
  // The tilt replaces the earlier 30 degrees instead of adding to it, and the end sets 0, not 30.
  // The position does come back: 3 - 0.2 = 2.8 during the shake, then 3 again.
  EXPECT_FLOAT_EQ(o.rotation(), 10.0f);
  EXPECT_NEAR(o.position().x, 2.8f, 1e-5f);
  runTo(0.05);
  EXPECT_FLOAT_EQ(o.rotation(), 10.0f);
  runTo(0.2);
  EXPECT_FLOAT_EQ(o.rotation(), 0.0f);
  EXPECT_NEAR(o.position().x, 3.0f, 1e-5f);
}

TEST_F(EffectsTest, AnimateTextPopsAndShrinksBackInAFewTenthsOfASecond) {
  GameObject& label = ui("money", {100, 20});
  MyUtilsEffects::animateText(&label, 1.5f);
  // The enlarged scale is set at once, before a frame has run, and then shrinks until it is
  // exactly 1.
  EXPECT_EQ(label.localScale(), engine::Vec3(1.5f, 1.5f, 1.5f));
  runTo(0.15);
  EXPECT_LT(label.localScale().x, 1.5f);
  EXPECT_GT(label.localScale().x, 1.0f);
  runTo(0.35);
  EXPECT_EQ(label.localScale(), engine::Vec3(1, 1, 1));
}

TEST_F(EffectsTest, ShiftMovesTheWorldPositionAndKeepsDepth) {
  GameObject& o = spriteObj("o", 1, 1, {1, 2, 3});
  MyUtilsEffects::shiftObject(&o, {0.5f, -1});
  // Only x and y are shifted, 1 + 0.5 and 2 - 1; the depth of 3 must survive because the offset
  // has no z.
  EXPECT_EQ(o.position(), engine::Vec3(1.5f, 1, 3));
  engine::LogCapture log;
  MyUtilsEffects::shiftObject(nullptr, {1, 1});
  EXPECT_TRUE(log.contains("obj is null!"));
}

}  // namespace
