/*
 * Checks the tweens that act on scene objects and components: moves, scales, rotations, jumps and
 * plain floats read and written through callbacks. Tables of cases build a small parent and child,
 * start a tween, advance the harness in steps of 0.1 s and compare the local values. The later
 * tests follow ownership: a tween belongs to the object or the component it was made for, ends
 * with it, and is counted and killed apart from tweens of the other. The tween store and the world
 * are shared state, so cases clear the world between them and the fixture clears the tweens.
 */
#include "engine/tween_targets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/testing/harness.h"
#include "engine/time.h"

using engine::Axis;
using engine::Ease;
using engine::GameObject;
using engine::TweenHandle;
using engine::Vec3;

namespace {

struct Lens : engine::Component {
  float size = 5.0f;
};

class TweenTargetsTest : public ::testing::Test {
 public:
  void TearDown() override { engine::Tweens::clear(); }
  void run(double seconds) { harness_.advance(seconds, 0.1); }
  engine::testing::Harness harness_;
};

void expectVec(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

}  // namespace

TEST_F(TweenTargetsTest, EachTweenMovesOnlyItsOwnPartInItsOwnSpace) {
  // The object sits under a parent at (10, 20, 0) scaled 2: world and local values differ.
  struct Case {
    const char* name;
    std::function<TweenHandle(GameObject&)> make;
    Vec3 localPosition, localScale;
    float localRotation;
  };
  // Expected values are local, so a world goal is turned back through the parent as (world -
  // parent position) / 2. World x 14 gives (14 - 10) / 2 = 2, world y 10 gives (10 - 20) / 2 = -5
  // and world z -4 gives -2. Parts a case does not tween must keep their starting 1, or 0 for the
  // rotation.
  const Case cases[] = {
      {"world x",
       [](GameObject& o) { return engine::tweenMove(o, Axis::X, 14.0f, 1.0f); },
       {2, 1, 1},
       {1, 1, 1},
       0},
      {"world y",
       [](GameObject& o) { return engine::tweenMove(o, Axis::Y, 10.0f, 1.0f); },
       {1, -5, 1},
       {1, 1, 1},
       0},
      {"world z",
       [](GameObject& o) { return engine::tweenMove(o, Axis::Z, -4.0f, 1.0f); },
       {1, 1, -2},
       {1, 1, 1},
       0},
      {"world xyz",
       [](GameObject& o) { return engine::tweenMove(o, Vec3(16, 18, 4), 1.0f); },
       {3, -1, 2},
       {1, 1, 1},
       0},
      {"local x",
       [](GameObject& o) { return engine::tweenLocalMove(o, Axis::X, 3.0f, 1.0f); },
       {3, 1, 1},
       {1, 1, 1},
       0},
      {"local y",
       [](GameObject& o) { return engine::tweenLocalMove(o, Axis::Y, 3.0f, 1.0f); },
       {1, 3, 1},
       {1, 1, 1},
       0},
      {"local z",
       [](GameObject& o) { return engine::tweenLocalMove(o, Axis::Z, 3.0f, 1.0f); },
       {1, 1, 3},
       {1, 1, 1},
       0},
      {"local xyz",
       [](GameObject& o) { return engine::tweenLocalMove(o, Vec3(4, 5, 6), 1.0f); },
       {4, 5, 6},
       {1, 1, 1},
       0},
      {"scale x",
       [](GameObject& o) { return engine::tweenScale(o, Axis::X, 0.0f, 1.0f); },
       {1, 1, 1},
       {0, 1, 1},
       0},
      {"scale y",
       [](GameObject& o) { return engine::tweenScale(o, Axis::Y, 3.0f, 1.0f); },
       {1, 1, 1},
       {1, 3, 1},
       0},
      {"scale z",
       [](GameObject& o) { return engine::tweenScale(o, Axis::Z, 0.5f, 1.0f); },
       {1, 1, 1},
       {1, 1, 0.5f},
       0},
      {"scale xyz",
       [](GameObject& o) { return engine::tweenScale(o, Vec3(0.1f, 0.1f, 0.1f), 1.0f); },
       {1, 1, 1},
       {0.1f, 0.1f, 0.1f},
       0},
      {"local rotation",
       [](GameObject& o) { return engine::tweenLocalRotate(o, 90.0f, 1.0f); },
       {1, 1, 1},
       {1, 1, 1},
       90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& parent = GameObject::create("parent");
    parent.setLocalPosition({10, 20, 0});
    parent.setLocalScale({2, 2, 2});
    GameObject& o = GameObject::create("o", &parent);
    o.setLocalPosition({1, 1, 1});
    int completions = 0;
    TweenHandle h = c.make(o).setEase(Ease::Linear).onComplete([&] { ++completions; });
    run(0.5);
    EXPECT_TRUE(h.isActive());
    // Together with the first half this makes 1.1 s for a one-second tween, enough to pass the end
    // even if the 0.1 s steps add up slightly short.
    run(0.6);
    EXPECT_FALSE(h.isActive());
    EXPECT_EQ(completions, 1);
    expectVec(o.localPosition(), c.localPosition);
    expectVec(o.localScale(), c.localScale);
    EXPECT_NEAR(o.localRotation(), c.localRotation, 1e-4f);
    // Removes this case's parent and child, so the next case builds its pair in an empty world.
    engine::World::clear();
  }
}

TEST_F(TweenTargetsTest, WorldRotationAndJumpsEndOnTheirTargets) {
  GameObject& parent = GameObject::create("parent");
  parent.setLocalRotation(30.0f);
  GameObject& o = GameObject::create("o", &parent);
  // The goal is a world angle: under a parent turned by 30 degrees, 120 in the world is 90
  // locally, and both are checked below.
  engine::tweenRotate(o, 120.0f, 0.5f);
  GameObject& jumper = GameObject::create("jumper");
  float highest = 0.0f;
  engine::tweenJump(jumper, Vec3(2, 0, 0), 0.8f, 1, 1.0f).setEase(Ease::Linear);
  // Twelve steps make 1.2 s, past the one-second jump. The peak has to be sampled while the jump
  // runs, because the object is back at height 0 when it lands; the fifth step falls on 0.5 s,
  // where a single linear jump is at its full 0.8.
  for (int i = 0; i < 12; ++i) {
    harness_.step(0.1);
    highest = std::max(highest, jumper.position().y);
  }
  EXPECT_NEAR(o.rotation(), 120.0f, 1e-3f);
  EXPECT_NEAR(o.localRotation(), 90.0f, 1e-3f);
  expectVec(jumper.position(), {2, 0, 0});
  EXPECT_NEAR(highest, 0.8f, 1e-4f);  // the top of the arc, halfway
}

TEST_F(TweenTargetsTest, TweensDieSilentlyWithTheirObjectOrComponent) {
  struct Case {
    const char* name;
    std::function<void(GameObject&, Lens&)> act;  // halfway through
  };
  const Case cases[] = {
      {"object marked for destruction", [](GameObject& o, Lens&) { engine::destroy(o); }},
      {"object destroyed at once", [](GameObject& o, Lens&) { engine::World::destroyNow(o); }},
      {"parent destroyed", [](GameObject& o, Lens&) { engine::destroy(*o.parent()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& parent = GameObject::create("parent");
    GameObject& o = GameObject::create("o", &parent);
    Lens& lens = o.addComponent<Lens>();
    int completions = 0;
    TweenHandle move = engine::tweenLocalMove(o, Vec3(5, 5, 0), 1.0f).onComplete([&] { ++completions; });
    // The float tween's callbacks hold a Ref to the lens instead of a plain reference, as they are
    // stored in the tween and the lens is destroyed while that tween still exists.
    engine::Ref<Lens> lensRef(lens);
    TweenHandle zoom =
        engine::tweenFloat(
            lens, [lensRef] { return lensRef->size; }, [lensRef](float v) { lensRef->size = v; }, 2.0f, 1.0f)
            .onComplete([&] { ++completions; });
    run(0.5);
    // The act runs between two frames with both tweens halfway. In the cases that merely mark
    // something for destruction no frame has passed when complete() is called, so the mark alone
    // must already count as gone.
    c.act(o, lens);
    move.complete();  // completing a tween whose target is gone runs nothing either
    run(1.0);
    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(zoom.isActive());
    EXPECT_EQ(completions, 0);
    // Being inactive is not enough: the dead tweens must also have left the store, or they would
    // pile up as objects come and go.
    EXPECT_EQ(engine::Tweens::count(), 0u);
    engine::World::clear();
  }

  // A component destroyed on a living object takes its own tweens, not the object's.
  GameObject& o = GameObject::create("o");
  Lens& lens = o.addComponent<Lens>();
  engine::Ref<Lens> lensRef(lens);
  TweenHandle zoom = engine::tweenFloat(
      lens, [lensRef] { return lensRef->size; }, [lensRef](float v) { lensRef->size = v; }, 2.0f, 1.0f);
  TweenHandle move = engine::tweenLocalMove(o, Vec3(5, 0, 0), 1.0f);
  // Both tweens are halfway when the lens goes. The 0.6 s after that let the object's move finish,
  // so its handle is inactive because it arrived, which the position check tells apart from a move
  // that was killed.
  run(0.5);
  engine::destroy(lens);
  run(0.6);
  EXPECT_FALSE(zoom.isActive());
  EXPECT_FALSE(move.isActive());
  expectVec(o.localPosition(), {5, 0, 0});
}

TEST_F(TweenTargetsTest, KillingTheTweensOfAnObjectOrComponentCompletesEachOnceAndSparesTheOther) {
  // Like a window that zooms on both axes and is told to finish its animation now, while a
  // component on it runs a tween of its own.
  GameObject& dialog = GameObject::create("dialog");
  GameObject& other = GameObject::create("other");
  Lens& lens = dialog.addComponent<Lens>();
  engine::Ref<Lens> lensRef(lens);
  auto getSize = [lensRef] { return lensRef->size; };
  auto setSize = [lensRef](float v) { lensRef->size = v; };
  // The dialog starts flat on both axes, so the scale of 1 checked after the kill can come from
  // nothing but the two tweens.
  dialog.setLocalScale({0, 0, 1});
  int xDone = 0, yDone = 0, sizeDone = 0, otherDone = 0;
  engine::tweenScale(dialog, Axis::X, 1.0f, 0.15f).onComplete([&] { ++xDone; });
  engine::tweenScale(dialog, Axis::Y, 1.0f, 0.15f).onComplete([&] { ++yDone; });
  engine::tweenFloat(lens, getSize, setSize, 3.0f, 1.0f).onComplete([&] { ++sizeDone; });
  engine::tweenMove(other, Vec3(1, 1, 0), 1.0f).onComplete([&] { ++otherDone; });
  // One third of the 0.15 s zoom: both scale tweens are running and neither has completed by
  // itself.
  harness_.step(0.05);
  // The result is the number of tweens ended. It is 2 and not 3, because the lens on the same
  // object owns the float tween, which must go on until it is killed through the lens.
  EXPECT_EQ(engine::killTweens(dialog, true), 2);
  expectVec(dialog.localScale(), {1, 1, 1});
  EXPECT_EQ(xDone, 1);
  EXPECT_EQ(yDone, 1);
  EXPECT_FALSE(engine::isTweening(dialog));
  EXPECT_TRUE(engine::isTweening(lens));
  EXPECT_EQ(engine::killTweens(lens, true), 1);
  EXPECT_EQ(lens.size, 3.0f);
  EXPECT_EQ(sizeDone, 1);
  // Long enough for the killed tweens to have run out had they stayed in the store, which would
  // raise their counts to 2. The untouched object finishes its own move in this time.
  run(2.0);
  EXPECT_EQ(xDone, 1);
  EXPECT_EQ(yDone, 1);
  EXPECT_EQ(sizeDone, 1);
  EXPECT_EQ(otherDone, 1);

  // Killing without completing leaves things where they are and calls nothing.
  engine::tweenScale(dialog, Axis::Y, 0.0f, 0.3f).onComplete([&] { ++yDone; });
  engine::tweenFloat(lens, getSize, setSize, 0.0f, 0.3f).onComplete([&] { ++sizeDone; });
  run(0.1);
  // The values are taken before the kill and compared exactly afterwards: a single further write
  // from either tween would change them.
  const float y = dialog.localScale().y;
  const float size = lens.size;
  EXPECT_EQ(engine::killTweens(dialog), 1);
  EXPECT_EQ(engine::killTweens(lens), 1);
  run(1.0);
  EXPECT_EQ(dialog.localScale().y, y);
  EXPECT_EQ(lens.size, size);
  EXPECT_EQ(yDone, 1);
  EXPECT_EQ(sizeDone, 1);
}
