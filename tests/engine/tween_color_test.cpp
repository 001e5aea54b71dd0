/*
 * Plays colour and alpha tweens on small components that implement ColorTarget, and checks the
 * values the tweens read and write through that interface. The harness moves time on in fixed
 * steps, so a linear tween can be compared with a known colour halfway and at its end. The second
 * test covers the ends that must not call a completion: a component that offers no colour, and one
 * destroyed while its fade runs. Tweens live in a store shared by the whole program, which the
 * fixture empties after each test.
 */
#include "engine/tween_color.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/testing/harness.h"
#include "engine/tween_targets.h"

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::TweenHandle;

namespace {

// A drawn part: what a sprite or a text offers the tweens.
struct Tint : engine::Component, engine::ColorTarget {
  // The four channels start away from the goals used below, so a tween that skips a channel or
  // writes a wrong one shows up in the comparison.
  Color color = Color(1.0f, 0.5f, 0.0f, 1.0f);
  Color getColor() const override { return color; }
  void setColor(const Color& c) override { color = c; }
};

// A group with only an opacity.
struct Group : engine::Component, engine::ColorTarget {
  float alpha = 1.0f;
  Color getColor() const override { return Color::white().withAlpha(alpha); }
  // Drops red, green and blue, since getColor reports white whatever was written; an alpha tween
  // loses nothing by this.
  void setColor(const Color& c) override { alpha = c.a; }
};

class TweenColorTest : public ::testing::Test {
 public:
  void TearDown() override { engine::Tweens::clear(); }
  engine::testing::Harness harness_;
};

void expectColor(Color got, Color want) {
  EXPECT_NEAR(got.r, want.r, 1e-4f);
  EXPECT_NEAR(got.g, want.g, 1e-4f);
  EXPECT_NEAR(got.b, want.b, 1e-4f);
  EXPECT_NEAR(got.a, want.a, 1e-4f);
}

}  // namespace

TEST_F(TweenColorTest, ColourAndAlphaTweensReachTheirTargetsAndTouchNothingElse) {
  struct Case {
    const char* name;
    std::function<TweenHandle(Tint&)> make;
    Color halfway, end;
  };
  const Case cases[] = {
      {"colour", [](Tint& t) { return engine::tweenColor(t, Color(0, 1, 1, 0), 1.0f); },
       Color(0.5f, 0.75f, 0.5f, 0.5f), Color(0, 1, 1, 0)},
      {"alpha only", [](Tint& t) { return engine::tweenAlpha(t, 0.0f, 1.0f); }, Color(1, 0.5f, 0, 0.5f),
       Color(1, 0.5f, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tint& tint = GameObject::create("tinted").addComponent<Tint>();
    int completions = 0;
    c.make(tint).setEase(Ease::Linear).onComplete([&] { ++completions; });
    // Five steps of 0.1 s bring the one-second tween to its middle: red goes from 1 to 0 and reads
    // 0.5, green from 0.5 to 1 and reads 0.75. The next 0.6 s run past the end, so rounding in the
    // steps cannot leave the tween just short of its goal.
    harness_.advance(0.5, 0.1);
    expectColor(tint.color, c.halfway);
    harness_.advance(0.6, 0.1);
    expectColor(tint.color, c.end);
    EXPECT_EQ(completions, 1);
    engine::World::clear();
  }

  // A group fades through the same interface.
  Group& group = GameObject::create("group").addComponent<Group>();
  engine::tweenAlpha(group, 0.25f, 0.5f);
  harness_.advance(1.0, 0.1);
  EXPECT_NEAR(group.alpha, 0.25f, 1e-5f);
}

TEST_F(TweenColorTest, AComponentWithoutColourIsRefusedAndAGoneOneEndsSilently) {
  engine::LogCapture cap;
  auto& plain = GameObject::create("plain").addComponent<engine::Component>();
  // A refused tween still yields a handle, one that is inactive from the start. The two calls
  // leave one warning each, which is the count checked below.
  EXPECT_FALSE(engine::tweenColor(plain, Color::black(), 1.0f).isActive());
  EXPECT_FALSE(engine::tweenAlpha(plain, 0.0f, 1.0f).isActive());
  EXPECT_EQ(cap.count(engine::LogLevel::Warning), 2);

  GameObject& o = GameObject::create("tinted");
  Tint& tint = o.addComponent<Tint>();
  int completions = 0;
  TweenHandle fade = engine::tweenAlpha(tint, 0.0f, 1.0f).onComplete([&] { ++completions; });
  harness_.advance(0.3, 0.1);
  EXPECT_TRUE(engine::isTweening(tint));
  EXPECT_FALSE(engine::isTweening(o));  // the object's moves are another matter
  engine::destroy(tint);
  // Runs well past the fade's one second, so a completion that was merely late would be counted
  // too.
  harness_.advance(1.0, 0.1);
  EXPECT_FALSE(fade.isActive());
  EXPECT_EQ(completions, 0);
}
