/*
 * Sends simulated pointer input to a MyObject subclass and checks the gestures, sorting orders,
 * sizes, jumps and collider changes that follow. TestView writes each gesture into the fixture's
 * journal before handing it to MyObject, and gestures() filters that journal for comparison.
 * makeView places the view at the spot where pressAndHold presses. A left press reaches a view
 * either through the engine's pointer events and the collider or through the position path, chosen
 * by _bDetectLeftClickByMousePos. Tests that loop over cases destroy the view or clear the world
 * after each one, so an earlier view does not share the next press.
 */
#include "framework/my_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/my_utils.h"
#include "engine/collider.h"
#include "engine/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/rect_transform.h"
#include "framework_test_support.h"

namespace {

using fwtest::FrameworkTest;
using fwtest::Journal;
using fwtest::RecordingScene;

constexpr double kFrame = 1.0 / 64.0;  // exact in binary: hold times add up without drift
// Serves both as the view's world position and as the pointer position, so the press tests rely on
// the two coordinate systems agreeing at this point.
const engine::Vec2 kAt{100.0f, 100.0f};

// A view with a known size that writes its gestures down.
class TestView : public MyObject {
 public:
  Journal* journal = nullptr;
  engine::Vec2 size{2.0f, 2.0f};
  // Time of the latest press as the view saw it, negative until there is one. GesturesOfOnePress
  // subtracts it from the moment the indicator appeared.
  float downAt = -1.0f;
  // Replaces the size MyObject takes from its renderers, since this view has none.
  engine::Vec2 getSize() override { return size; }
  void didClick() override {
    // Noted before the base call, so the gesture stands in the journal ahead of anything the base
    // call leads to.
    note("obj click");
    MyObject::didClick();
  }
  void didDoubleClick() override {
    note("obj double");
    MyObject::didDoubleClick();
  }
  void didLongPressed() override {
    note("obj long");
    MyObject::didLongPressed();
  }
  void didRightClick() override {
    note("obj right");
    MyObject::didRightClick();
  }
  void didMouseDown(int b) override {
    // The button number is part of the entry, as in "down0" or "down1". Without the "obj " prefix
    // these entries are dropped by gestures() but can still be counted in the journal.
    note("down" + std::to_string(b));
    downAt = engine::Time::time();
    MyObject::didMouseDown(b);
  }
  void didMouseUp(int b) override {
    note("up" + std::to_string(b));
    MyObject::didMouseUp(b);
  }

 private:
  void note(const std::string& s) {
    // The pointer is null until makeView sets it; a view without a journal records nothing and
    // still passes its gestures on.
    if (journal) journal->push_back(s);
  }
};

// The case tables fill this by position, so the field order matters: {true, true, false, true}
// means long press, indicator, swipes not ignored, position path. Swapping two fields would change
// the cases without a compile error.
struct Flags {
  bool longPress = false;
  bool indicator = false;
  bool ignoreSwipe = false;
  bool byMousePos = false;
  bool doubleClick = false;
  bool rightClick = false;
};

class MyObjectTest : public FrameworkTest {
 protected:
  TestView& makeView(const Flags& f) {
    engine::GameObject& obj = engine::GameObject::create("view");
    obj.setPosition(engine::Vec3(kAt, 0.0f));
    obj.addComponent<engine::BoxCollider>(engine::Vec2{2.0f, 2.0f});
    TestView& v = obj.addComponent<TestView>();
    v.journal = &journal;
    // Every flag is written, false ones included, so the outcome does not depend on the
    // component's own defaults.
    v._bDetectLongPress = f.longPress;
    v._bShowLongPressingIndicator = f.indicator;
    v._bIgnoreSwipe = f.ignoreSwipe;
    v._bDetectLeftClickByMousePos = f.byMousePos;
    v._bDetectDoubleClickEvent = f.doubleClick;
    v._bDetectRightClickEvent = f.rightClick;
    return v;
  }
  // Press, hold for `frames` frames (the press frame included), optionally move after `moveAfter`
  // frames, release.
  void pressAndHold(int frames, int button = 0, int moveAfter = -1, engine::Vec2 moveBy = {}) {
    harness.movePointer(kAt);
    harness.pressMouse(button);
    for (int i = 0; i < frames; ++i) {
      // The move comes before the step of frame i, so moveAfter = 19 gives 19 still frames (19/64
      // s, about 0.3 s) and the move is seen in the 20th. That lies after the indicator's 0.15 s
      // and before the long press at 0.5 s. The default of -1 matches no frame.
      if (i == moveAfter) harness.movePointer(kAt + moveBy);
      harness.step(kFrame);
    }
    harness.releaseMouse(button);
    // One more frame lets the release be handled before the caller reads the journal, so a call
    // takes frames + 1 steps in all.
    harness.step(kFrame);
  }
  // Keeps the view's gestures with their "obj " prefix cut off ("obj long" becomes "long") and the
  // indicator entries whole, in journal order. Raw presses and releases and the scene's own
  // "click" are left out.
  std::vector<std::string> gestures() const {
    std::vector<std::string> out;
    for (const auto& j : journal)
      if (j.rfind("obj ", 0) == 0) {
        out.push_back(j.substr(4));
      } else if (j.rfind("indicator", 0) == 0) {
        out.push_back(j);
      }
    return out;
  }
};

TEST_F(MyObjectTest, GesturesOfOnePress) {
  struct Case {
    const char* name;
    Flags flags;
    int holdFrames;
    int moveAfter;
    engine::Vec2 moveBy;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // 38 frames is about 0.6 s: the indicator past 0.15 s, the long press at 0.5 s, no click.
      {"long press held", {true, true}, 38, -1, {}, {"indicator show", "long", "indicator hide"}},
      {"long-press object pressed briefly", {true, true}, 6, -1, {}, {"click"}},
      {"position path: the release always clicks",
       {true, true, false, true},
       38,
       -1,
       {},
       {"indicator show", "long", "indicator hide", "click"}},
      {"a 16 px swipe cancels the long press and hides the indicator",
       {true, true},
       38,
       19,
       {16.0f, 0.0f},
       {"indicator show", "indicator hide"}},
      {"15 px is no swipe",
       {true, true},
       38,
       19,
       {15.0f, 0.0f},
       {"indicator show", "long", "indicator hide"}},
      {"a vertical swipe counts too", {true, false}, 38, 19, {0.0f, -16.0f}, {}},
      {"swipes ignored", {true, false, true}, 38, 19, {16.0f, 0.0f}, {"long"}},
      {"no long-press detection: any hold clicks", {false, true}, 64, -1, {}, {"click"}},
  };
  for (const auto& c : cases) {
    journal.clear();
    RecordingScene& scene = makeScene();
    TestView& v = makeView(c.flags);
    harness.step(kFrame);
    pressAndHold(c.holdFrames, 0, c.moveAfter, c.moveBy);
    EXPECT_EQ(gestures(), c.expected) << c.name;
    // The pressed state must be cleared however the press ended, be it by click, long press or
    // swipe.
    EXPECT_FALSE(v.bPressed) << c.name;
    EXPECT_EQ(v.pressedTime, 0.0f) << c.name;
    // A hold of 6 frames lasts about 0.09 s and shows no indicator, so there is no time to
    // compare.
    if (c.flags.longPress && c.flags.indicator && c.holdFrames > 10) {
      // On the engine path the press frame counts: the first frame past 0.15 s of holding is the
      // tenth (10/64 s). The position path notices the press after that frame's timing.
      const int frames = c.flags.byMousePos ? 10 : 9;
      // With the press frame counted as held time, the tenth frame comes 9 frames after downAt:
      // 9/64 s = 0.140625 s on the clock, while the hold has reached 10/64 s = 0.15625 s.
      EXPECT_FLOAT_EQ(scene.indicatorShownAt - v.downAt, static_cast<float>(frames * kFrame)) << c.name;
    }
    engine::World::destroyNow(v.gameObject());
    engine::World::destroyNow(scene.gameObject());
  }
}

TEST_F(MyObjectTest, TheLongPressFiresInTheFrameThatReachesHalfASecond) {
  makeScene();
  Flags f;
  f.longPress = true;
  makeView(f);
  harness.movePointer(kAt);
  harness.pressMouse(0);
  // 31/64 s is about 0.484 s, one frame short of the limit.
  harness.frames(31, kFrame);
  EXPECT_EQ(gestures(), std::vector<std::string>{});
  harness.step(kFrame);  // 32/64 s
  EXPECT_EQ(gestures(), std::vector<std::string>{"long"});
  // Holding on for 20 more frames must not fire a second long press.
  harness.frames(20, kFrame);
  EXPECT_EQ(gestures(), std::vector<std::string>{"long"});
}

TEST_F(MyObjectTest, DoubleClicksOnAnObject) {
  struct Case {
    const char* name;
    // Frames from the first release to the second: 13 frames are about 0.2 s and 26 about 0.4 s.
    int gapFrames;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"second release 0.2 s later", 13, {"click", "double"}},
      {"second release 0.4 s later", 26, {"click", "click"}},
  };
  for (const auto& c : cases) {
    journal.clear();
    makeScene();
    Flags f;
    f.doubleClick = true;
    makeView(f);
    pressAndHold(2);
    // The second pressAndHold(2) itself takes 3 frames up to and including its release, so they
    // come off the gap: for 13, ten idle frames plus 3.
    harness.frames(c.gapFrames - 3, kFrame);
    pressAndHold(2);
    EXPECT_EQ(gestures(), c.expected) << c.name;
    engine::World::clear();
  }
}

TEST_F(MyObjectTest, AnObjectInactiveAtItsFirstReleaseStartsAgainWithAClick) {
  makeScene();
  Flags f;
  f.doubleClick = true;
  TestView& v = makeView(f);
  engine::PointerEvent e;
  // The handlers are called directly below, in the order the engine uses, so that a whole click
  // can run on an inactive object.
  v.gameObject().setActive(false);
  v.onPointerDown(e);
  v.onPointerClick(e);
  v.onPointerUp(e);
  // No double-click window may stay open after this release, or the next click would count as the
  // second of a pair.
  EXPECT_FALSE(v.bClicking);
  v.gameObject().setActive(true);
  v.onPointerDown(e);
  v.onPointerClick(e);
  v.onPointerUp(e);
  EXPECT_EQ(gestures(), (std::vector<std::string>{"click", "click"}));
  // The engine reports click before up for one release.
  EXPECT_EQ(journal, (std::vector<std::string>{"down0", "obj click", "up0", "down0", "obj click", "up0"}));
}

TEST_F(MyObjectTest, SecondaryButtonOnlyWhenAsked) {
  for (bool asked : {false, true}) {
    journal.clear();
    makeScene();
    Flags f;
    f.rightClick = asked;
    makeView(f);
    // Takes 4/64 s, about 0.06 s, which ends before the scene's first period call at 0.1 s. The
    // journal can therefore be compared as a whole below.
    pressAndHold(3, 1);
    if (asked) {
      // Here the release is noted before the gesture, the reverse of the left button's click,
      // which comes before its up.
      EXPECT_EQ(journal, (std::vector<std::string>{"down1", "up1", "obj right"}));
    } else {
      EXPECT_TRUE(journal.empty());
    }
    engine::World::clear();
  }
}

TEST_F(MyObjectTest, ClickDetectionSwitchedOffStopsThePositionPathOnly) {
  makeScene();
  Flags byPos;
  byPos.byMousePos = true;
  TestView& v = makeView(byPos);
  v.detectClickEvent(false);
  pressAndHold(3);
  EXPECT_TRUE(gestures().empty());
  // The press itself goes unnoticed as well, not just the click.
  EXPECT_EQ(countOf("down0"), 0);
  engine::World::destroyNow(v.gameObject());
  TestView& w = makeView(Flags{});
  // The same switch on a view that uses the engine path: the click still arrives.
  w.detectClickEvent(false);
  pressAndHold(3);
  EXPECT_EQ(gestures(), std::vector<std::string>{"click"});
}

TEST_F(MyObjectTest, SortingOrderFollowsTheDistanceFromTheTopOfTheScreen) {
  makeScene();
  const float top = MyUtils::getWorldSize().y;
  struct Case {
    float belowTop;  // world units between the top and the centre-bottom
    int offset;
    int expected;
  };
  // Each world unit below the top counts 300, and the offset is added to that: 2.5 * 300 + 7 =
  // 757. A distance of 0.001 gives 0.3, which ends as 0, and a bottom edge above the top gives a
  // negative order.
  const Case cases[] = {
      {2.5f, 0, 750}, {2.5f, 7, 757}, {0.001f, 0, 0}, {-1.0f, 0, -300}, {2.5f, -750, 0},
  };
  for (const auto& c : cases) {
    TestView& v = makeView(Flags{});
    // Centre-bottom = position - half the height (2).
    v.gameObject().setPosition({0.0f, top - c.belowTop + 1.0f, 0.0f});
    v.sortingOffset = c.offset;
    EXPECT_EQ(v.initSortingOrder(), c.expected) << c.belowTop << " " << c.offset;
    engine::World::destroyNow(v.gameObject());
  }
}

TEST_F(MyObjectTest, PressesOverTheUserInterfaceReachNeitherPath) {
  // A panel over the view's spot on screen.
  engine::GameObject& canvas = engine::Canvas::create("Canvas");
  engine::GameObject& panel = engine::GameObject::create("Panel", &canvas);
  auto& rt = panel.addComponent<engine::RectTransform>();
  rt.anchorMin = rt.anchorMax = {0, 0};
  rt.pivot = {0, 0};
  // With anchors and pivot at the lower left corner, the panel spans 80 to 120 on both axes and
  // has kAt at its centre.
  rt.anchoredPosition = {kAt.x - 20.0f, kAt.y - 20.0f};
  rt.sizeDelta = {40.0f, 40.0f};
  panel.addComponent<engine::Image>();
  makeScene();
  Flags byPos;
  byPos.byMousePos = true;
  // The position path needs no collider; without one the engine path's view is the one pressed.
  TestView& p = makeView(byPos);
  engine::World::destroyNow(*p.gameObject().getComponent<engine::BoxCollider>());
  // A second view at the same spot, this one on the engine path, so that one press tries both
  // paths at once.
  makeView(Flags{});
  harness.movePointer(kAt);
  harness.step(kFrame);
  pressAndHold(3);
  EXPECT_TRUE(gestures().empty());
  EXPECT_EQ(countOf("down0"), 0);
  // Nor the scene's background.
  EXPECT_EQ(countOf("down"), 0);
  EXPECT_EQ(countOf("click"), 0);
  // Without the panel the same press is a click for both.
  panel.setActive(false);
  pressAndHold(3);
  EXPECT_EQ(gestures(), (std::vector<std::string>{"click", "click"}));
}

TEST_F(MyObjectTest, DrawnObjectsTakeTheirSizeAndOrderFromTheirRenderers) {
  makeScene();
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->w = 200;
  sprite->h = 100;  // 2 x 1 world units at 100 pixels a unit
  engine::GameObject& obj = engine::GameObject::create("house");
  auto& body = obj.addComponent<engine::SpriteRenderer>();
  body.sprite = sprite;
  engine::GameObject& shadow = engine::GameObject::create("Shadow", &obj);
  auto& shade = shadow.addComponent<engine::SpriteRenderer>();
  shade.sprite = sprite;
  MyObject& v = obj.addComponent<MyObject>();
  v.sortingOffset = 3;
  EXPECT_EQ(v.getSize(), (engine::Vec2{2.0f, 1.0f}));
  const float top = MyUtils::getWorldSize().y;
  // The sprite is 1 unit high, so adding half of that puts its bottom edge 2.5 units below the
  // top.
  obj.setPosition({5.0f, top - 2.5f + 0.5f, 0.0f});
  EXPECT_EQ(v.getCenterBottomPos(), (engine::Vec2{5.0f, top - 2.5f}));
  // 2.5 * 300 plus the offset of 3.
  EXPECT_EQ(v.initSortingOrder(), 753);
  EXPECT_EQ(body.sortingOrder, 753);
  EXPECT_EQ(v.getSortingOrder(), 753);
  // The child named "Shadow" gets one less than the body, which draws it just behind.
  EXPECT_EQ(shade.sortingOrder, 752);
  // Orders beyond what a renderer holds are kept at its limit, not wrapped.
  v.setSortingOrder(40000);
  // 32767 is the largest signed 16-bit value.
  EXPECT_EQ(v.getSortingOrder(), 32767);
  // A jump ends by sorting the object again where it landed.
  v.jumpTo({5.0f, top - 1.0f + 0.5f}, 1.0f, 0.2f);
  // Runs past the jump's 0.2 s, so the landing and its sorting have happened.
  harness.advance(0.3, kFrame);
  // The bottom edge is now 1 unit below the top: 300 + 3.
  EXPECT_EQ(v.getSortingOrder(), 303);
}

TEST_F(MyObjectTest, AreaSizeAndPositionsOfAView) {
  makeScene();
  TestView& v = makeView(Flags{});
  v.size = {4.0f, 2.0f};
  // Half the height of 2 below the centre; x stays that of the centre.
  EXPECT_EQ(v.getCenterBottomPos(), (engine::Vec2{100.0f, 99.0f}));
  // The first argument shifts the area and the second enlarges it: width 4 + 2 and height 2 + 1.
  // The extra width is shared by both sides, so x = 100 - 3 + 1 = 98, while the height grows
  // upwards from the bottom edge, so y = 99 + 0.5.
  MyRect r = v.getResponsibleArea({1.0f, 0.5f}, {2.0f, 1.0f});
  EXPECT_FLOAT_EQ(r.x, 100.0f - 3.0f + 1.0f);
  EXPECT_FLOAT_EQ(r.y, 99.5f);
  EXPECT_FLOAT_EQ(r.width, 6.0f);
  EXPECT_FLOAT_EQ(r.height, 3.0f);
  // Without a drawn shape the size is zero, and said so.
  MyObject& bare = engine::GameObject::create("bare").addComponent<MyObject>();
  // Must exist before getSize() is called in order to catch its warning.
  engine::LogCapture log;
  EXPECT_EQ(bare.getSize(), (engine::Vec2{0.0f, 0.0f}));
  EXPECT_TRUE(log.contains("the size is incorrect! bare (MyObject), size: (0.00, 0.00)"));
}

TEST_F(MyObjectTest, JumpsLandAndCallBackOnlyWhileTheObjectExists) {
  makeScene();
  struct Case {
    const char* name;
    float duration;
    bool destroyMidway;
    int expectedCalls;
  };
  const Case cases[] = {
      {"half a second", 0.5f, false, 1},
      {"no duration at all", 0.0f, false, 1},
      {"destroyed during the jump", 0.5f, true, 0},
  };
  for (const auto& c : cases) {
    TestView& v = makeView(Flags{});
    // The reference becomes empty once the object is destroyed, which the check after the jump
    // relies on.
    engine::Ref<engine::GameObject> obj(v.gameObject());
    obj->setPosition({1.0f, 2.0f, 3.0f});
    int calls = 0;
    // The first two arguments are offsets from the start: (1, 2) plus (2, -1) lands at (3, 1). The
    // z of 3 ends as 0.
    v.jump(2.0f, -1.0f, 1.0f, c.duration, [&] { ++calls; });
    harness.advance(0.25, kFrame);
    if (c.destroyMidway) engine::destroy(*obj);
    // Brings the total to 0.75 s, past the longest jump. The callback holds a reference to this
    // round's counter, so a jump must not outlast the round.
    harness.advance(0.5, kFrame);
    EXPECT_EQ(calls, c.expectedCalls) << c.name;
    if (obj) {
      engine::Vec3 p = obj->position();
      EXPECT_FLOAT_EQ(p.x, 3.0f) << c.name;
      EXPECT_FLOAT_EQ(p.y, 1.0f) << c.name;
      EXPECT_FLOAT_EQ(p.z, 0.0f) << c.name;
      EXPECT_FALSE(std::isnan(p.x)) << c.name;
      engine::World::destroyNow(*obj);
    }
  }
}

TEST_F(MyObjectTest, ColliderSwitches) {
  makeScene();
  TestView& v = makeView(Flags{});
  auto* box = v.gameObject().getComponent<engine::BoxCollider>();
  v.setTriggerFlag(true);
  EXPECT_TRUE(v.isTriggerable());
  v.disableCollider();
  EXPECT_FALSE(box->enabled());
  v.restoreColliderAfter(0.2f);
  // Runs past the 0.2 s delay, so the collider is on again.
  harness.advance(0.3, kFrame);
  EXPECT_TRUE(box->enabled());
  v.removeCollider();
  // Removal is checked after a frame has passed, not right after the call.
  harness.step(kFrame);
  EXPECT_EQ(v.gameObject().getComponent<engine::BoxCollider>(), nullptr);
  // Without a collider every switch does nothing.
  v.setTriggerFlag(true);
  EXPECT_FALSE(v.isTriggerable());
  v.enableCollider();
}

}  // namespace
