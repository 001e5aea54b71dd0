#include "engine/contacts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/testing/harness.h"

using engine::BoxCollider;
using engine::CircleCollider;
using engine::Collider;
using engine::Contacts;
using engine::GameObject;
using engine::PolygonCollider;
using engine::Vec2;
using engine::Vec3;

namespace {

using Journal = std::vector<std::string>;

// Writes "self:enter:other" style lines; reads the other side's name while the call runs.
class ContactLog : public engine::Component {
 public:
  explicit ContactLog(Journal* j) : j_(j) {}
  void onContactEnter(const engine::Contact& c) override { note("enter", c); }
  void onContactStay(const engine::Contact& c) override { note("stay", c); }
  void onContactExit(const engine::Contact& c) override { note("exit", c); }

 private:
  void note(const char* what, const engine::Contact& c) {
    std::string other = c.other ? c.other->name() : "?";
    j_->push_back(gameObject().name() + ":" + what + ":" + other + (c.trigger ? "(t)" : ""));
  }
  Journal* j_;
};

class ContactsTest : public ::testing::Test {
 protected:
  GameObject& box(const std::string& name, Vec3 at, Vec2 size = {1, 1}) {
    GameObject& o = GameObject::create(name);
    o.setPosition(at);
    o.addComponent<BoxCollider>(size);
    o.addComponent<ContactLog>(&j);
    return o;
  }
  Journal take() {
    Journal out;
    out.swap(j);
    return out;
  }
  Journal j;
  engine::testing::Harness h;
};

bool contains(const Collider& c, Vec2 p) {
  return c.overlapPoint(p);
}

}  // namespace

TEST_F(ContactsTest, PointTestsFollowShapeAndTransform) {
  GameObject& a = GameObject::create("box");
  a.setPosition({10, 5, 0});
  auto& b = a.addComponent<BoxCollider>(Vec2{2, 1});
  b.offset = {1, 0};
  GameObject& r = GameObject::create("rotated");
  r.setPosition({0, 0, 0});
  r.setLocalRotation(90);
  r.setLocalScale({2, 1, 1});
  auto& rb = r.addComponent<BoxCollider>(Vec2{2, 1});  // 4 x 1 before turning: 1 wide, 4 tall after
  GameObject& c = GameObject::create("circle");
  c.setPosition({-10, 0, 0});
  c.setLocalScale({1, 3, 1});
  auto& cc = c.addComponent<CircleCollider>(1.0f);  // radius 3 by the larger scale
  GameObject& u = GameObject::create("U");
  // A U open at the top: the notch (1..2 x 1..3) is not inside.
  auto& pc = u.addComponent<PolygonCollider>(
      std::vector<Vec2>{{20, 0}, {23, 0}, {23, 3}, {22, 3}, {22, 1}, {21, 1}, {21, 3}, {20, 3}});

  struct Case {
    const Collider* c;
    Vec2 p;
    bool inside;
  };
  const Case cases[] = {
      {&b, {11, 5}, true},        {&b, {12, 5.5f}, true},  // on the corner counts
      {&b, {9.9f, 5}, false},     {&b, {12.01f, 5}, false},   {&rb, {0, 1.9f}, true},
      {&rb, {0.4f, -1.9f}, true}, {&rb, {1.5f, 0}, false},    {&rb, {0, 2.1f}, false},
      {&cc, {-10, 2.9f}, true},   {&cc, {-7.1f, 0}, true},    {&cc, {-7.8f, -2.2f}, false},
      {&pc, {20.5f, 2.5f}, true}, {&pc, {22.5f, 2.5f}, true}, {&pc, {21.5f, 2.5f}, false},
      {&pc, {21.5f, 0.5f}, true}, {&pc, {21.5f, 1.0f}, true},  // the notch's floor is an edge
  };
  for (const auto& k : cases)
    EXPECT_EQ(contains(*k.c, k.p), k.inside) << k.c->gameObject().name() << " " << k.p.x << "," << k.p.y;
  auto bounds = rb.bounds();
  EXPECT_NEAR(bounds.size().x, 1.0f, 1e-5f);
  EXPECT_NEAR(bounds.size().y, 4.0f, 1e-5f);
}

TEST_F(ContactsTest, ShapeOverlapCases) {
  auto make = [](Vec3 at, float rot, auto&& add) -> Collider& {
    GameObject& o = GameObject::create("o");
    o.setPosition(at);
    o.setLocalRotation(rot);
    return add(o);
  };
  auto boxAt = [&](Vec3 at, Vec2 size, float rot = 0) -> Collider& {
    return make(at, rot, [&](GameObject& o) -> Collider& { return o.addComponent<BoxCollider>(size); });
  };
  auto circleAt = [&](Vec3 at, float r) -> Collider& {
    return make(at, 0, [&](GameObject& o) -> Collider& { return o.addComponent<CircleCollider>(r); });
  };
  Collider& unit = boxAt({0, 0, 0}, {2, 2});
  struct Case {
    const char* what;
    Collider* other;
    bool overlap;
  };
  const Case cases[] = {
      {"edge to edge", &boxAt({2, 0, 0}, {2, 2}), true},
      {"apart", &boxAt({2.01f, 0, 0}, {2, 2}), false},
      {"wholly inside", &boxAt({0.2f, 0, 0}, {0.5f, 0.5f}), true},
      {"wholly around", &boxAt({0, 0, 0}, {9, 9}), true},
      {"turned, bounds meet but shapes do not", &boxAt({1.7f, 1.7f, 0}, {1.2f, 1.2f}, 45), false},
      {"turned, corner in", &boxAt({1.4f, 1.4f, 0}, {1.2f, 1.2f}, 45), true},
      {"circle near the corner", &circleAt({1.7f, 1.7f, 0}, 0.9f), false},
      {"circle at the corner", &circleAt({1.6f, 1.6f, 0}, 0.9f), true},
      {"circle touching the side", &circleAt({1.5f, 0, 0}, 0.5f), true},
      {"circle short of the side", &circleAt({1.55f, 0, 0}, 0.5f), false},
      {"circle inside", &circleAt({0, 0, 0}, 0.1f), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(unit.overlaps(*c.other), c.overlap) << c.what;
    EXPECT_EQ(c.other->overlaps(unit), c.overlap) << c.what;
  }
  Collider& c1 = circleAt({10, 0, 0}, 1);
  EXPECT_TRUE(c1.overlaps(circleAt({12, 0, 0}, 1)));
  EXPECT_FALSE(c1.overlaps(circleAt({12.1f, 0, 0}, 1)));
  // A circle sitting in a U's notch touches nothing.
  GameObject& u = GameObject::create("U");
  auto& pc = u.addComponent<PolygonCollider>(
      std::vector<Vec2>{{20, 0}, {23, 0}, {23, 3}, {22, 3}, {22, 1}, {21, 1}, {21, 3}, {20, 3}});
  EXPECT_FALSE(pc.overlaps(circleAt({21.5f, 2.0f, 0}, 0.4f)));
  EXPECT_TRUE(pc.overlaps(circleAt({21.5f, 2.0f, 0}, 0.6f)));
}

TEST_F(ContactsTest, EnterStayExitAsObjectsMove) {
  GameObject& a = box("carriage", {-3, 0, 0});
  GameObject& v = box("village", {0, 0, 0});
  v.getComponent<Collider>()->isTrigger = true;
  h.step();
  EXPECT_TRUE(take().empty());
  a.setPosition({-0.5f, 0, 0});
  h.step();
  EXPECT_EQ(take(), (Journal{"carriage:enter:village(t)", "village:enter:carriage(t)"}));
  a.setPosition({0.5f, 0.2f, 0});
  h.step();
  EXPECT_EQ(take(), (Journal{"carriage:stay:village(t)", "village:stay:carriage(t)"}));
  EXPECT_TRUE(Contacts::areTouching(*a.getComponent<Collider>(), *v.getComponent<Collider>()));
  a.setPosition({5, 0, 0});  // a jump far past: no path between is needed
  h.step();
  EXPECT_EQ(take(), (Journal{"carriage:exit:village(t)", "village:exit:carriage(t)"}));
  h.step();
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(Contacts::pairCount(), 0u);
}

TEST_F(ContactsTest, LeavingOneForAnotherInOneFrameTellsExitFirst) {
  GameObject& a = box("carriage", {0, 0, 0});
  box("village A", {0, 0, 0});
  box("village B", {10, 0, 0});
  h.step();
  take();
  a.setPosition({10, 0, 0});
  h.step();
  Journal got = take();
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0], "carriage:exit:village A");
  EXPECT_EQ(got[2], "carriage:enter:village B");
}

TEST_F(ContactsTest, DisablingDeactivatingOrDestroyingEndsContact) {
  GameObject& a = box("carriage", {0, 0, 0});
  GameObject& b = box("village", {0.5f, 0, 0});
  h.step();
  EXPECT_EQ(take().size(), 2u);

  // Disabled collider: exit at the next pass; its object's other components still hear it.
  b.getComponent<Collider>()->setEnabled(false);
  h.step();
  EXPECT_EQ(take(), (Journal{"carriage:exit:village", "village:exit:carriage"}));
  b.getComponent<Collider>()->setEnabled(true);
  h.step();
  EXPECT_EQ(take(), (Journal{"carriage:enter:village", "village:enter:carriage"}));

  // Deactivated object: the other side hears it at once and can still read who left.
  b.setActive(false);
  EXPECT_EQ(take(), (Journal{"carriage:exit:village"}));
  h.step();
  EXPECT_TRUE(take().empty());
  b.setActive(true);
  h.step();
  EXPECT_EQ(take().size(), 2u);

  // Destroyed object: it leaves its contacts in the frame of the destroy call, before it goes, so both
  // sides hear it and can still look at each other.
  engine::destroy(b);
  h.step();
  EXPECT_EQ(take(), (Journal{"carriage:exit:village", "village:exit:carriage"}));
  EXPECT_EQ(engine::World::find("village", true), nullptr);
  EXPECT_EQ(Contacts::pairCount(), 0u);
  EXPECT_TRUE(Contacts::touching(*a.getComponent<Collider>()).empty());
}

TEST_F(ContactsTest, CollidersOfOneObjectDoNotTouchEachOther) {
  GameObject& a = box("a", {0, 0, 0});
  a.addComponent<CircleCollider>(0.5f);
  GameObject& child = GameObject::create("child", &a);
  child.addComponent<CircleCollider>(0.3f);
  child.addComponent<ContactLog>(&j);
  h.step();
  // Both of a's colliders touch the child: two pairs, each told to both objects.
  Journal got = take();
  EXPECT_EQ(std::count(got.begin(), got.end(), "child:enter:a"), 2);
  EXPECT_EQ(std::count(got.begin(), got.end(), "a:enter:child"), 2);
  EXPECT_EQ(got.size(), 4u);
  EXPECT_EQ(Contacts::pairCount(), 2u);
}

TEST_F(ContactsTest, CallsMayMoveAndDestroyOthers) {
  // A contact handler that destroys what it touches: the other side's pending stay must not come.
  struct Eater : engine::Component {
    void onContactEnter(const engine::Contact& c) override {
      if (c.other) engine::World::destroyNow(*c.other);
    }
  };
  GameObject& a = box("eater", {0, 0, 0});
  a.addComponent<Eater>();
  box("food", {0.5f, 0, 0});
  h.step();
  EXPECT_EQ(engine::World::find("food", true), nullptr);
  Journal got = take();
  EXPECT_EQ(got.front(), "eater:enter:food");
  for (const auto& line : got) EXPECT_EQ(line.rfind("food:", 0), std::string::npos) << line;
  h.step();
  EXPECT_EQ(Contacts::pairCount(), 0u);
}

// "Stay" reaches only components that listen for it, including one added while the pair lasts;
// a stay handler that ends another pair keeps that pair's pending stays from coming.
TEST_F(ContactsTest, StaysReachListenersAddedLateAndStopWhenACallEndsThePair) {
  struct Quiet : engine::Component {};
  GameObject& rock = GameObject::create("rock");
  rock.addComponent<BoxCollider>(Vec2{1, 1});
  rock.addComponent<Quiet>();
  box("cart", {0.5f, 0, 0});
  h.step();
  h.step();
  EXPECT_EQ(take(), (Journal{"cart:enter:rock", "cart:stay:rock"}));
  rock.addComponent<ContactLog>(&j);
  h.step();
  EXPECT_EQ(take(), (Journal{"rock:stay:cart", "cart:stay:rock"}));
  struct Ender : engine::Component {
    void onContactStay(const engine::Contact&) override {
      if (GameObject* o = engine::World::find("cart", true)) o->setActive(false);
    }
  };
  rock.addComponent<Ender>();
  h.step();
  // The rock's stay ends the pair with the cart (gone quiet with it): no stay comes after the exit.
  EXPECT_EQ(take(), (Journal{"rock:stay:cart", "rock:exit:cart"}));
  EXPECT_EQ(Contacts::pairCount(), 0u);
}

TEST_F(ContactsTest, PointQueryOrdersNearestFirst) {
  GameObject& far = box("village", {0, 0, -1});
  GameObject& near = box("carriage", {0.2f, 0, -2});
  GameObject& same = box("chest", {0.1f, 0, -1});
  same.getComponent<Collider>()->isTrigger = true;
  GameObject& off = box("hidden", {0, 0, -5});
  off.setActive(false);
  GameObject& disabled = box("disabled", {0, 0, -6});
  disabled.getComponent<Collider>()->setEnabled(false);
  auto hits = Contacts::collidersAt({0.3f, 0});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(&hits[0]->gameObject(), &near);
  EXPECT_EQ(&hits[1]->gameObject(), &far);  // same depth: the older first
  EXPECT_EQ(&hits[2]->gameObject(), &same);
  EXPECT_EQ(Contacts::colliderAt({5, 5}), nullptr);
}

TEST_F(ContactsTest, ShapesFollowParentsAndCopiesAreTheirOwn) {
  // The collider sits on a child; moving, turning or scaling the parent carries it along.
  GameObject& parent = GameObject::create("follower root");
  parent.setPosition({-10, 0, 0});
  GameObject& child = GameObject::create("follower", &parent);
  child.setLocalPosition({2, 0, 0});
  auto& cb = child.addComponent<BoxCollider>(Vec2{0.5f, 0.5f});
  cb.isTrigger = true;
  cb.offset = {0.25f, 0};
  child.addComponent<ContactLog>(&j);
  box("post", {0, 2.25f, 0}, {0.2f, 0.2f});
  h.step();
  EXPECT_TRUE(take().empty());
  parent.setPosition({0, 0, 0});  // child box now spans x 2..2.5
  h.step();
  EXPECT_TRUE(take().empty());
  parent.setLocalRotation(90);  // the child swings up to (0, 2.25) with its offset
  h.step();
  EXPECT_EQ(take(), (Journal{"follower:enter:post(t)", "post:enter:follower(t)"}));
  parent.setLocalScale({0.5f, 0.5f, 1});  // pulled back in to (0, 1.125)
  h.step();
  EXPECT_EQ(take(), (Journal{"follower:exit:post(t)", "post:exit:follower(t)"}));

  // A clone keeps the shape's settings and makes contacts of its own.
  auto copy = cb.clone();
  auto* cc = dynamic_cast<BoxCollider*>(copy.get());
  ASSERT_NE(cc, nullptr);
  EXPECT_EQ(cc->size, (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(cc->offset, (Vec2{0.25f, 0}));
  EXPECT_TRUE(cc->isTrigger);
  EXPECT_NE(cc->sequence(), cb.sequence());
  GameObject& twin = GameObject::create("twin");
  twin.setPosition({-0.25f, 2.25f, 0});
  twin.addComponent(std::move(copy));
  twin.addComponent<ContactLog>(&j);
  h.step();
  EXPECT_EQ(take(), (Journal{"post:enter:twin(t)", "twin:enter:post(t)"}));
}

TEST_F(ContactsTest, PairsMatchEveryShapeTestedWhileSomeStandStill) {
  // Still colliders keep what they found before; every pass must still agree with testing each
  // pair anew, whatever moved, changed shape, was switched off and on or went.
  engine::Random::seed(11);
  std::vector<GameObject*> objs;
  std::vector<Collider*> cols;
  for (int i = 0; i < 40; ++i) {
    GameObject& o = GameObject::create("c" + std::to_string(i));
    o.setPosition({engine::Random::range(0.0f, 6.0f), engine::Random::range(0.0f, 6.0f), 0});
    Collider* c = nullptr;
    if (i % 2 == 0)
      c = &o.addComponent<CircleCollider>(0.4f);
    else
      c = &o.addComponent<BoxCollider>(Vec2{0.8f, 0.6f});
    objs.push_back(&o);
    cols.push_back(c);
  }
  for (int pass = 0; pass < 60; ++pass) {
    SCOPED_TRACE(pass);
    for (size_t i = 0; i < objs.size(); ++i) {
      if (!objs[i]) continue;
      const int roll = engine::Random::range(0, 20);
      if (i % 4 == 0 || roll == 0) {
        Vec3 p = objs[i]->position();
        objs[i]->setPosition(
            {p.x + engine::Random::range(-0.3f, 0.3f), p.y + engine::Random::range(-0.3f, 0.3f), 0});
      } else if (roll == 1) {
        cols[i]->setEnabled(!cols[i]->enabled());
      } else if (roll == 2) {
        if (auto* circle = dynamic_cast<CircleCollider*>(cols[i]))
          circle->radius = engine::Random::range(0.1f, 0.9f);
      } else if (roll == 3 && pass % 10 == 9) {
        engine::World::destroyNow(*objs[i]);
        objs[i] = nullptr;
        cols[i] = nullptr;
      }
    }
    Contacts::step();
    size_t expected = 0;
    for (size_t a = 0; a < cols.size(); ++a)
      for (size_t b = a + 1; b < cols.size(); ++b) {
        if (!cols[a] || !cols[b]) continue;
        const bool touching = cols[a]->isLive() && cols[b]->isLive() && cols[a]->overlaps(*cols[b]);
        expected += touching ? 1 : 0;
        ASSERT_EQ(Contacts::areTouching(*cols[a], *cols[b]), touching) << a << " and " << b;
      }
    ASSERT_EQ(Contacts::pairCount(), expected);
  }
}
