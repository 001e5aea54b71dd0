/*
 * Plays mouse presses and releases through the harness and checks which collider's object hears
 * down, click and up. The fixture installs simple conversions between screen and world, and its
 * target helper places an object with a collider and a logging component. Pointer remembers the
 * pressed collider between steps, so most tests press and release in separate steps and empty the
 * journal with take in between.
 */
#include "engine/pointer.h"

#include <gtest/gtest.h>

#include "engine/collider.h"
#include "engine/contacts.h"
#include "engine/object.h"
#include "engine/testing/harness.h"

using engine::BoxCollider;
using engine::GameObject;
using engine::Pointer;
using engine::Vec2;
using engine::Vec3;

namespace {

using Journal = std::vector<std::string>;

class PointerLog : public engine::Component {
 public:
  explicit PointerLog(Journal* j) : j_(j) {}
  void onPointerDown(const engine::PointerEvent& e) override { note("down", e); }
  void onPointerUp(const engine::PointerEvent& e) override { note("up", e); }
  void onPointerClick(const engine::PointerEvent& e) override { note("click", e); }
  Vec3 lastWorld;

 private:
  // Keeps the world position of the latest event and logs the object's name, so that entries from
  // several targets can share one journal.
  void note(const char* what, const engine::PointerEvent& e) {
    lastWorld = e.worldPosition;
    j_->push_back(gameObject().name() + ":" + what);
  }
  Journal* j_;
};

class PointerTest : public ::testing::Test {
 protected:
  // Screen pixels are world units / 100 here, like a camera would map them.
  PointerTest() {
    Pointer::setScreenToWorld([](Vec2 s) { return s / 100.0f; });
    Pointer::setWorldToScreen([](Vec2 w) { return w * 100.0f; });
  }
  // The conversions are set on Pointer itself and not on the fixture, so they would stay in force
  // after this test if they were not taken back here.
  ~PointerTest() override {
    Pointer::setScreenToWorld(nullptr);
    Pointer::setWorldToScreen(nullptr);
  }
  GameObject& target(const std::string& name, Vec3 at) {
    GameObject& o = GameObject::create(name);
    o.setPosition(at);
    o.addComponent<BoxCollider>(Vec2{1, 1});
    o.addComponent<PointerLog>(&j);
    return o;
  }
  // Swapping hands over the entries and leaves the journal empty, so the next call returns only
  // what came later.
  Journal take() {
    Journal out;
    out.swap(j);
    return out;
  }
  Journal j;
  engine::testing::Harness h;
};

}  // namespace

TEST_F(PointerTest, ReleaseOverPressedColliderClicksBeforeUp) {
  GameObject& a = target("village", {1, 1, -1});
  target("carriage", {3, 1, -2});
  h.movePointer({110, 90});
  h.pressMouse();
  h.step();
  EXPECT_EQ(take(), (Journal{"village:down"}));
  EXPECT_EQ(Pointer::pressed().get(), a.getComponent<engine::Collider>());
  h.step();  // held: nothing more
  EXPECT_TRUE(take().empty());
  h.movePointer({120, 120});  // moved but still over it
  h.releaseMouse();
  h.step();
  EXPECT_EQ(take(), (Journal{"village:click", "village:up"}));
  // The event carries the release point and not the press point: 120 pixels / 100 = 1.2.
  EXPECT_FLOAT_EQ(a.getComponent<PointerLog>()->lastWorld.x, 1.2f);
  EXPECT_FALSE(Pointer::pressed());
}

TEST_F(PointerTest, ReleaseElsewhereOnlyReportsUp) {
  target("village", {1, 1, -1});
  target("carriage", {3, 1, -2});
  struct Case {
    const char* what;
    Vec2 press, release;
    Journal expected;
  };
  // A click needs press and release on the same collider. The up call goes to the collider that
  // was pressed, wherever the release falls, and a press on open ground leads to no call.
  const Case cases[] = {
      {"onto another collider", {100, 100}, {300, 100}, {"village:down", "village:up"}},
      {"onto open ground", {100, 100}, {500, 500}, {"village:down", "village:up"}},
      {"pressed on open ground", {500, 500}, {100, 100}, {}},
  };
  for (const auto& c : cases) {
    h.movePointer(c.press);
    h.pressMouse();
    h.step();
    h.movePointer(c.release);
    h.releaseMouse();
    h.step();
    EXPECT_EQ(take(), c.expected) << c.what;
  }
}

TEST_F(PointerTest, NearestColliderTakesThePress) {
  target("village", {1, 1, -1});
  target("carriage", {1.2f, 1, -2});
  GameObject& hidden = target("front but hidden", {1, 1, -5});
  hidden.setActive(false);
  // Pixel 110 is x 1.1, which lies on both visible targets. The lower z is nearer, so -2 wins over
  // -1; the hidden one at -5 is inactive and does not count.
  h.clickAt({110, 100});
  EXPECT_EQ(take(), (Journal{"carriage:down", "carriage:click", "carriage:up"}));
  // Right button presses are left to the objects themselves.
  h.clickAt({110, 100}, 1);
  EXPECT_TRUE(take().empty());
}

TEST_F(PointerTest, PressedColliderGoneBeforeRelease) {
  GameObject& a = target("chest", {1, 1, -1});
  h.movePointer({100, 100});
  h.pressMouse();
  h.step();
  EXPECT_EQ(take(), (Journal{"chest:down"}));
  engine::destroy(a);
  // This step completes the destruction while the button is still held, so the release finds no
  // pressed collider left.
  h.step();
  target("carriage", {1, 1, -1});  // something new under the pointer gets no click for the old press
  h.releaseMouse();
  h.step();
  EXPECT_TRUE(take().empty());
}

TEST_F(PointerTest, HarnessClicksWorldObjectsThroughPointer) {
  target("village", {1, 1, -1});
  target("carriage", {4, 4, -2});
  ASSERT_TRUE(h.click("carriage"));
  EXPECT_EQ(take(), (Journal{"carriage:down", "carriage:click", "carriage:up"}));
}
