/*
 * Checks the object tree: lookup by path, name and component type, sibling order, reparenting, and
 * the conversion between local and world space. Each test builds its tree from GameObject::create
 * calls and mostly reads the results directly, since these operations take effect without a frame
 * being run. The transform tests work from hand-computed points. One of them repeats each change
 * on a tree whose world values were already read, to catch values that do not follow a change
 * higher up.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/testing/harness.h"
#include "recorder.h"

using engine::GameObject;
using engine::Vec3;
using engine::World;

namespace {

class Tree : public ::testing::Test {
 protected:
  engine::testing::Harness h;
};

// Compares axis by axis with an absolute tolerance, because turned and scaled float coordinates
// seldom come out exact.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Two unrelated empty types let a lookup by type tell components apart, while a lookup by their
// base matches either.
class Marker : public engine::Component {};
class OtherMarker : public engine::Component {};

TEST_F(Tree, FindsByPathAndName) {
  GameObject& root = GameObject::create("Dialog");
  GameObject& scroll = GameObject::create("Scrollable Panel", &root);
  GameObject& view = GameObject::create("Viewport", &scroll);
  GameObject& display = GameObject::create("Display Panel", &view);
  GameObject& hidden = GameObject::create("Hidden", &root);
  hidden.setActive(false);

  EXPECT_EQ(root.findChild("Scrollable Panel/Viewport/Display Panel"), &display);
  EXPECT_EQ(root.findChild("Scrollable Panel/Nope/Display Panel"), nullptr);
  EXPECT_EQ(root.findChild("Viewport"), nullptr);  // direct children only
  EXPECT_EQ(root.findChild("Hidden"), &hidden);    // inactive ones too
  // Unlike findChild, which follows a path one level at a time from the direct children, this
  // finds a bare name at any depth below.
  EXPECT_EQ(root.findInChildren("Display Panel"), &display);
  EXPECT_EQ(display.path(), "Dialog/Scrollable Panel/Viewport/Display Panel");

  EXPECT_EQ(World::find("Dialog/Scrollable Panel/Viewport"), &view);
  EXPECT_EQ(World::find("/Dialog/Hidden"), nullptr);
  // World::find passes over inactive objects unless the second argument is true; the harness's own
  // find returns them as well.
  EXPECT_EQ(World::find("Dialog/Hidden", true), &hidden);
  EXPECT_EQ(World::find("Display Panel"), &display);
  EXPECT_EQ(World::find("Hidden"), nullptr);
  EXPECT_EQ(h.find("Dialog/Hidden"), &hidden);
}

TEST_F(Tree, SiblingOrderMovesAndClamps) {
  GameObject& p = GameObject::create("P");
  GameObject& a = GameObject::create("a", &p);
  GameObject& b = GameObject::create("b", &p);
  GameObject& c = GameObject::create("c", &p);
  auto names = [&] {
    std::string s;
    for (GameObject* k : p.children()) s += k->name();
    return s;
  };
  EXPECT_EQ(names(), "abc");
  a.setAsLastSibling();
  EXPECT_EQ(names(), "bca");
  // An index out of range is clamped and not refused: -5 becomes 0 and turns "bca" into "cba", and
  // 99 below becomes the last place, which gives "bac".
  c.setSiblingIndex(-5);
  EXPECT_EQ(names(), "cba");
  c.setSiblingIndex(99);
  EXPECT_EQ(names(), "bac");
  EXPECT_EQ(b.siblingIndex(), 0);
  EXPECT_EQ(c.siblingIndex(), 2);
}

TEST_F(Tree, ReparentingRefusesCyclesAndUpdatesActivity) {
  enginetest::Journal j;
  GameObject& a = GameObject::create("A");
  GameObject& b = GameObject::create("B", &a);
  GameObject& off = GameObject::create("Off");
  off.setActive(false);
  engine::LogCapture log;
  // Putting a below its own child would close a loop. The call returns false, logs the reason and
  // leaves a as a root.
  EXPECT_FALSE(a.setParent(&b));
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_TRUE(log.contains("descendant"));

  b.addComponent<enginetest::Recorder>(&j, "b");
  j.clear();
  // Moving an active object below an inactive one deactivates it inside setParent; no step is
  // needed for the call to arrive.
  ASSERT_TRUE(b.setParent(&off));
  EXPECT_FALSE(b.activeInHierarchy());
  EXPECT_EQ(j, (enginetest::Journal{"b:deactivated"}));
  ASSERT_TRUE(b.setParent(nullptr));
  EXPECT_TRUE(b.activeInHierarchy());
  EXPECT_EQ(World::find("B"), &b);
  World::destroyNow(b);  // the journal goes out of scope first
}

// One parent transform and one point seen from both sides: localPoint below a parent with pos, rot
// and scale must land on worldPoint. rot is in degrees, and a positive turn takes the x axis
// towards the y axis.
struct ParentCase {
  const char* label;
  Vec3 pos;
  float rot;
  Vec3 scale;
  Vec3 localPoint;
  Vec3 worldPoint;
};

TEST_F(Tree, WorldConversionsGoThroughEveryAncestor) {
  // Scale applies first, then rotation, then position. In "turned then scaled", (1, 1, 0) doubles
  // to (2, 2, 0), the half turn makes it (-2, -2, 0), and adding (5, 5, 0) gives (3, 3, 0).
  const ParentCase cases[] = {
      {"identity", {0, 0, 0}, 0, {1, 1, 1}, {1, 2, 3}, {1, 2, 3}},
      {"moved", {10, -5, 2}, 0, {1, 1, 1}, {1, 2, 3}, {11, -3, 5}},
      {"quarter turn", {0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
      {"scaled", {0, 0, 0}, 0, {2, 3, 4}, {1, 1, 1}, {2, 3, 4}},
      {"turned then scaled", {5, 5, 0}, 180, {2, 2, 1}, {1, 1, 0}, {3, 3, 0}},
      {"odd angle", {0, 0, 0}, 30, {1, 1, 1}, {2, 0, 0}, {1.7320508f, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    GameObject& p = GameObject::create("P");
    p.setLocalPosition(c.pos);
    p.setLocalRotation(c.rot);
    p.setLocalScale(c.scale);
    GameObject& child = GameObject::create("C", &p);
    child.setLocalPosition(c.localPoint);
    // The same pair of points is checked by three routes: a real child's position, the direct
    // conversion and its inverse.
    expectNear(child.position(), c.worldPoint);
    expectNear(p.transformPoint(c.localPoint), c.worldPoint);
    expectNear(p.inverseTransformPoint(c.worldPoint), c.localPoint);
    // Setting the world position back gives the same local one.
    child.setPosition(c.worldPoint);
    expectNear(child.localPosition(), c.localPoint);
    World::destroyNow(p);
  }
}

TEST_F(Tree, NestedTransformsCompose) {
  GameObject& a = GameObject::create("A");
  a.setLocalPosition({1, 0, 0});
  a.setLocalRotation(90);
  GameObject& b = GameObject::create("B", &a);
  b.setLocalPosition({1, 0, 0});
  b.setLocalScale({2, 2, 1});
  GameObject& c = GameObject::create("C", &b);
  c.setLocalPosition({1, 0, 0});
  // a turns b's offset (1, 0, 0) into (0, 1, 0) and adds its own position, giving (1, 1, 0). c's
  // offset is first doubled by b, then turned into (0, 2, 0), giving (1, 3, 0).
  expectNear(b.position(), {1, 1, 0});
  expectNear(c.position(), {1, 3, 0});
  EXPECT_FLOAT_EQ(c.rotation(), 90.0f);
  expectNear(c.lossyScale(), {2, 2, 1});
  // Vectors take the scale and rotation of the chain but not its position: (1, 0, 0) doubles and
  // turns into (0, 2, 0).
  expectNear(b.transformVector({1, 0, 0}), {0, 2, 0});
  expectNear(b.inverseTransformVector({0, 2, 0}), {1, 0, 0});
}

TEST_F(Tree, WorldValuesFollowEveryChangeAboveAfterTheyWereRead) {
  // Each change is made on a tree whose world values were read before (and so are known), and on a
  // fresh one; the leaf must land in the same place in both.
  struct Case {
    const char* name;
    std::function<void(GameObject& a, GameObject& b, GameObject& c, GameObject& other)> change;
  };
  const Case cases[] = {
      {"top moved",
       [](GameObject& a, GameObject&, GameObject&, GameObject&) {
         a.setLocalPosition({4, 5, 1});
       }},
      {"middle turned", [](GameObject&, GameObject& b, GameObject&, GameObject&) { b.setLocalRotation(30); }},
      {"middle scaled",
       [](GameObject&, GameObject& b, GameObject&, GameObject&) {
         b.setLocalScale({3, 1, 1});
       }},
      {"middle placed in the world",
       [](GameObject&, GameObject& b, GameObject&, GameObject&) {
         b.setPosition({-2, 7, 0});
       }},
      {"middle turned in the world",
       [](GameObject&, GameObject& b, GameObject&, GameObject&) { b.setRotation(10); }},
      {"middle moved under another, keeping the world",
       [](GameObject&, GameObject& b, GameObject&, GameObject& other) { b.setParent(&other, true); }},
      {"middle moved under another, keeping the local values",
       [](GameObject&, GameObject& b, GameObject&, GameObject& other) { b.setParent(&other, false); }},
      {"middle made a root",
       [](GameObject&, GameObject& b, GameObject&, GameObject&) { b.setParent(nullptr, false); }},
      {"the other moved after it took the middle",
       [](GameObject&, GameObject& b, GameObject& c, GameObject& other) {
         // Reading c between the two changes makes its world values known under the new parent, so
         // the turn of other must reach it through b.
         b.setParent(&other, false);
         (void)c.position();
         other.setLocalRotation(-90);
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Vec3 leaf[2];
    // The first pass changes a tree nobody has read; the second reads c and other beforehand. A
    // world value left stale by the change would make the two leaves differ.
    for (int read = 0; read < 2; ++read) {
      GameObject& a = GameObject::create("A");
      a.setLocalPosition({1, 2, 0});
      a.setLocalRotation(90);
      GameObject& b = GameObject::create("B", &a);
      b.setLocalPosition({1, 0, 0});
      b.setLocalScale({2, 2, 1});
      GameObject& c = GameObject::create("C", &b);
      c.setLocalPosition({1, 1, 0});
      GameObject& other = GameObject::create("Other");
      other.setLocalPosition({-5, 0, 0});
      other.setLocalScale({0.5f, 0.5f, 1});
      if (read == 1) {
        (void)c.position();
        (void)other.worldMatrix();
      }
      k.change(a, b, c, other);
      leaf[read] = c.transformPoint({0.5f, 0.25f, 0});
      // Noted before anything is destroyed: as a root b needs its own call, otherwise it goes with
      // a or other, and the reference to it must not be used after that.
      const bool bRoot = b.parent() == nullptr;
      if (bRoot) World::destroyNow(b);
      World::destroyNow(a);
      World::destroyNow(other);
    }
    EXPECT_EQ(leaf[0], leaf[1]);
  }
}

TEST_F(Tree, ZeroScaleMakesInverseZeroNotNan) {
  GameObject& a = GameObject::create("A");
  a.setLocalScale({0, 1, 1});
  // The x scale of 0 has no inverse. The whole result becomes zero, including y and z, whose scale
  // of 1 could have been undone.
  Vec3 v = a.inverseTransformPoint({3, 4, 5});
  EXPECT_EQ(v, Vec3());
}

TEST_F(Tree, ReparentKeepsWorldValuesOrLocalOnes) {
  GameObject& p = GameObject::create("P");
  p.setLocalPosition({10, 0, 0});
  p.setLocalRotation(90);
  p.setLocalScale({2, 2, 2});
  GameObject& kept = GameObject::create("Kept");
  kept.setLocalPosition({10, 2, 0});
  kept.setLocalRotation(45);
  kept.setLocalScale({4, 4, 4});
  kept.setParent(&p, true);
  expectNear(kept.position(), {10, 2, 0});
  EXPECT_NEAR(kept.rotation(), 45.0f, 1e-4f);
  expectNear(kept.lossyScale(), {4, 4, 4});
  // Worked backwards: (10, 2, 0) less the parent's position is (0, 2, 0), turning back by 90
  // degrees gives (2, 0, 0), and dividing by the scale of 2 gives (1, 0, 0).
  expectNear(kept.localPosition(), {1, 0, 0});

  GameObject& local = GameObject::create("Local");
  local.setLocalPosition({1, 0, 0});
  // With false the local values stay as they are and the world position moves, here from (1, 0, 0)
  // to (10, 2, 0).
  local.setParent(&p, false);
  expectNear(local.localPosition(), {1, 0, 0});
  expectNear(local.position(), {10, 2, 0});
}

TEST_F(Tree, ComponentLookupOnSelfChildrenAndParents) {
  GameObject& root = GameObject::create("Root");
  GameObject& mid = GameObject::create("Mid", &root);
  GameObject& leaf = GameObject::create("Leaf", &mid);
  GameObject& off = GameObject::create("Off", &root);
  auto& midMarker = mid.addComponent<Marker>();
  auto& leafMarker = leaf.addComponent<Marker>();
  auto& offMarker = off.addComponent<Marker>();
  auto& other = root.addComponent<OtherMarker>();
  off.setActive(false);

  EXPECT_EQ(root.getComponent<Marker>(), nullptr);
  // Asking for the base type matches a component of a derived type.
  EXPECT_EQ(root.getComponent<engine::Component>(), &other);
  EXPECT_EQ(root.getComponentInChildren<Marker>(), &midMarker);
  EXPECT_EQ(root.getComponentsInChildren<Marker>(), (std::vector<Marker*>{&midMarker, &leafMarker}));
  // Results come parent before child, and components on inactive objects are listed only when the
  // argument is true.
  EXPECT_EQ(root.getComponentsInChildren<Marker>(true),
            (std::vector<Marker*>{&midMarker, &leafMarker, &offMarker}));
  // The search upwards begins at the object itself, so the leaf's own marker wins over the one on
  // mid.
  EXPECT_EQ(leaf.getComponentInParent<Marker>(), &leafMarker);
  EXPECT_EQ(leaf.getComponentInParent<OtherMarker>(), &other);
  EXPECT_EQ(leafMarker.getComponent<OtherMarker>(), nullptr);
  EXPECT_EQ(&leafMarker.gameObject(), &leaf);
  EXPECT_EQ(leafMarker.name(), "Leaf");
}

}  // namespace
