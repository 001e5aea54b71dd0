/*
 * Drives small object trees frame by frame and compares the exact order of the calls their
 * components receive, from creation to removal. Recorders append "name:event" strings to the
 * fixture's journal, which the tests clear between phases so that an expectation covers only the
 * calls since the last clear. Frames run only when a test calls h.step, and what engine::destroy
 * has marked leaves during the step that follows. Several tests change the tree from inside a
 * running call, to pin down what a walk skips, what leaves at once and when memory is released.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/component.h"
#include "engine/defer_free.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/testing/harness.h"
#include "recorder.h"

using engine::GameObject;
using engine::Ref;
using engine::World;
using enginetest::Journal;
using enginetest::only;
using enginetest::Recorder;

namespace {

// Members are destroyed in reverse order of declaration, so h goes while j is still alive. With
// the two swapped, recorders in the world being cleared would write through a dangling journal
// pointer.
class Lifecycle : public ::testing::Test {
 protected:
  Journal j;  // outlives the harness, which clears the world last
  engine::testing::Harness h;
};

TEST_F(Lifecycle, CallsComeInOrderFromAddingToRemoval) {
  GameObject& o = GameObject::create("A");
  o.addComponent<Recorder>(&j, "a");
  EXPECT_EQ(j, (Journal{"a:created", "a:activated"}));  // at once on an active object
  j.clear();
  // A step of 0.02 is long enough for one fixed call, whereas the step of 0.0 near the end brings
  // a frame call and no fixed one.
  h.step(0.02);
  EXPECT_EQ(j, (Journal{"a:started", "a:fixed", "a:frame"}));
  j.clear();
  h.step(0.02);
  EXPECT_EQ(j, (Journal{"a:fixed", "a:frame"}));  // started only once
  j.clear();
  o.setActive(false);
  h.step(0.02);
  o.setActive(true);
  EXPECT_EQ(j,
            (Journal{"a:deactivated", "a:activated"}));  // no frame calls while inactive, no second onCreated
  j.clear();
  engine::destroy(o);
  EXPECT_EQ(World::find("A"), &o);  // still there until the end of the frame
  // destroy only marks the object, so it still takes part in this frame's walk; deactivation and
  // removal come after it.
  h.step(0.0);
  EXPECT_EQ(j, (Journal{"a:frame", "a:deactivated", "a:removed"}));
  // The second argument includes inactive objects, so a null here means the object is gone and not
  // merely hidden.
  EXPECT_EQ(World::find("A", true), nullptr);
}

TEST_F(Lifecycle, InactiveTreeDelaysCreationUntilFirstActivation) {
  GameObject& parent = GameObject::create("P");
  parent.setActive(false);
  GameObject& child = GameObject::create("C", &parent);
  // The component joins a tree that is already inactive, so neither onCreated nor onActivated runs
  // yet. The child's own flag stays true; only its value in the hierarchy is false.
  auto& r = child.addComponent<Recorder>(&j, "c");
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(r.wasCreated());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  h.step();
  EXPECT_TRUE(j.empty());
  parent.setActive(true);
  EXPECT_EQ(j, (Journal{"c:created", "c:activated"}));
}

TEST_F(Lifecycle, DestroyingNeverCreatedComponentSkipsRemovalCall) {
  GameObject& o = GameObject::create("O");
  o.setActive(false);
  o.addComponent<Recorder>(&j, "o");
  // onCreated has not run, since the object was inactive when the component was added. The removal
  // call is paired with creation and is therefore left out too.
  engine::destroy(o);
  h.step();
  EXPECT_TRUE(j.empty());
}

TEST_F(Lifecycle, ChildKeepsItsOwnInactiveFlagWhenParentReturns) {
  GameObject& p = GameObject::create("P");
  GameObject& a = GameObject::create("A", &p);
  GameObject& b = GameObject::create("B", &p);
  a.addComponent<Recorder>(&j, "a");
  b.addComponent<Recorder>(&j, "b");
  b.setActive(false);
  j.clear();
  // b is off by its own flag, so this change does not alter its effective state and the journal
  // names a alone, both now and when p comes back.
  p.setActive(false);
  EXPECT_EQ(j, (Journal{"a:deactivated"}));
  j.clear();
  p.setActive(true);
  EXPECT_EQ(j, (Journal{"a:activated"}));
  EXPECT_FALSE(b.activeInHierarchy());
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButGetsNoFrames) {
  GameObject& o = GameObject::create("O");
  o.setActive(false);
  auto& r = o.addComponent<Recorder>(&j, "r");
  // Creation depends on the object being active, while activation, start and frame calls also need
  // the component to be enabled. Disabling it before the first activation separates the two.
  r.setEnabled(false);
  o.setActive(true);
  h.step();
  EXPECT_EQ(j, (Journal{"r:created"}));
  j.clear();
  r.setEnabled(true);
  h.step(0.0);
  EXPECT_EQ(j, (Journal{"r:activated", "r:started", "r:frame"}));
}

TEST_F(Lifecycle, WalkIgnoresComponentsAddedDuringIt) {
  GameObject& o = GameObject::create("O");
  auto& r = o.addComponent<Recorder>(&j, "first");
  r.frameAction = [this](Recorder& self) {
    self.frameAction = nullptr;
    GameObject::create("New").addComponent<Recorder>(&j, "late");
  };
  h.step(0.0);
  // The journal also holds creation and start entries at this point, so it is filtered down to the
  // frame calls, where "late" must not appear yet.
  EXPECT_EQ(only(j, "frame"), (Journal{"first:frame"}));
  j.clear();
  h.step(0.0);
  // The newcomer starts before its first frame call, on the next frame.
  EXPECT_EQ(j, (Journal{"late:started", "first:frame", "late:frame"}));
}

TEST_F(Lifecycle, ComponentDeactivatedDuringWalkIsSkipped) {
  GameObject& a = GameObject::create("A");
  GameObject& b = GameObject::create("B");
  auto& ra = a.addComponent<Recorder>(&j, "a");
  b.addComponent<Recorder>(&j, "b");
  // The action captures a handle and not a plain reference, so it can test whether the object
  // still exists before using it.
  Ref<GameObject> target(b);
  ra.frameAction = [target](Recorder&) {
    if (target) target->setActive(false);
  };
  // a was created first and is walked first, so b is switched off before its turn comes in the
  // same frame.
  h.step();
  EXPECT_EQ(only(j, "frame"), (Journal{"a:frame"}));
}

TEST_F(Lifecycle, ThrowingCallIsLoggedAndLoopGoesOn) {
  class Thrower : public engine::Component {
   public:
    void onFrame() override { throw std::runtime_error("boom"); }
  };
  GameObject& o = GameObject::create("Bad");
  o.addComponent<Thrower>();
  // This recorder sits behind the throwing component on the same object. Its entry in both steps
  // shows that an exception costs only the call that threw, not the later components or the next
  // frame.
  o.addComponent<Recorder>(&j, "after");
  engine::LogCapture log;
  h.step();
  h.step();
  EXPECT_TRUE(log.contains("onFrame"));
  EXPECT_TRUE(log.contains("boom"));
  EXPECT_EQ(only(j, "frame"), (Journal{"after:frame", "after:frame"}));
}

TEST_F(Lifecycle, DestroyedParentTakesChildrenAndEmptiesRefs) {
  GameObject& p = GameObject::create("P");
  GameObject& c = GameObject::create("C", &p);
  auto& rp = p.addComponent<Recorder>(&j, "p");
  auto& rc = c.addComponent<Recorder>(&j, "c");
  Ref<GameObject> refP(p), refC(c);
  Ref<Recorder> refRc(rc);
  // A handle converted to the base type has to go empty together with the one it was made from.
  Ref<engine::Component> asBase(refRc);
  (void)rp;
  h.step(0.0);
  j.clear();
  engine::destroy(p);
  // The mark reaches children and their components as soon as destroy returns, although their
  // calls come only in the next step.
  EXPECT_TRUE(c.isBeingDestroyed());
  EXPECT_TRUE(rc.isBeingDestroyed());
  h.step(0.0);
  // Both deactivations come before either removal, with the parent first in each pass, so a
  // removal call meets a subtree that is already inactive.
  EXPECT_EQ(j, (Journal{"p:frame", "c:frame", "p:deactivated", "c:deactivated", "p:removed", "c:removed"}));
  EXPECT_FALSE(refP);
  EXPECT_FALSE(refC);
  EXPECT_FALSE(refRc);
  EXPECT_FALSE(asBase);
}

TEST_F(Lifecycle, BatchOfDestroyedSiblingsAndNestedObjectsGoesOnce) {
  GameObject& list = GameObject::create("List");
  std::vector<Ref<GameObject>> rows;
  for (int i = 0; i < 6; ++i) {
    GameObject& row = GameObject::create("Row" + std::to_string(i), &list);
    row.addComponent<Recorder>(&j, "row" + std::to_string(i));
    rows.emplace_back(row);
  }
  GameObject& cell = GameObject::create("Cell", rows[3].get());
  cell.addComponent<Recorder>(&j, "cell");
  h.step(0.0);
  j.clear();
  // The child before its parent, and rows out of order; the kept rows keep their order.
  engine::destroy(cell);
  for (int i : {4, 0, 3}) engine::destroy(*rows[i]);
  h.step(0.0);
  // Removal follows the order of the destroy calls. The cell was marked before its parent row3 and
  // must not be removed a second time when that row goes.
  EXPECT_EQ(enginetest::only(j, "removed"),
            (Journal{"cell:removed", "row4:removed", "row0:removed", "row3:removed"}));
  std::string names;
  for (GameObject* k : list.children()) names += k->name() + " ";
  EXPECT_EQ(names, "Row1 Row2 Row5 ");
  for (int i : {0, 3, 4}) EXPECT_FALSE(rows[i]);
  // Eight objects were made: the list, six rows and the cell. Four are gone, which leaves the list
  // with Row1, Row2 and Row5.
  EXPECT_EQ(World::objectCount(), 4u);
}

TEST_F(Lifecycle, ReentrantCallsDuringActivationStayConsistent) {
  // Adds a sibling component while being created; hides its object while being activated.
  class Adder : public engine::Component {
   public:
    Journal* j = nullptr;
    void onCreated() override { gameObject().addComponent<Recorder>(j, "added"); }
  };
  class Hider : public engine::Component {
   public:
    void onActivated() override { gameObject().setActive(false); }
  };
  GameObject& a = GameObject::create("A");
  a.setActive(false);
  // The object is inactive, so onCreated waits and j can be set after addComponent returns. On an
  // active object onCreated would run inside addComponent, with j still null.
  a.addComponent<Adder>().j = &j;
  a.setActive(true);
  EXPECT_EQ(j, (Journal{"added:created", "added:activated"}));
  j.clear();

  GameObject& b = GameObject::create("B");
  b.setActive(false);
  b.addComponent<Hider>();
  b.addComponent<Recorder>(&j, "late");
  GameObject& child = GameObject::create("Child", &b);
  child.addComponent<Recorder>(&j, "child");
  // Hider comes first on b and switches it off while b is still being activated, so the recorder
  // behind it and the child must both end up inactive.
  b.setActive(true);
  EXPECT_FALSE(b.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  h.step(0.0);
  EXPECT_EQ(only(j, "frame"), (Journal{"added:frame"}));  // nothing of B
  EXPECT_EQ(World::activeComponentCount(), 2u);           // Adder and its Recorder
}

TEST_F(Lifecycle, ImmediateDestructionOfAnotherObjectDuringWalk) {
  GameObject& killer = GameObject::create("Killer");
  GameObject& victim = GameObject::create("Victim");
  auto& k = killer.addComponent<Recorder>(&j, "killer");
  victim.addComponent<Recorder>(&j, "victim");
  Ref<GameObject> target(victim);
  h.step(0.0);
  j.clear();
  k.frameAction = [target](Recorder& self) {
    self.frameAction = nullptr;
    if (target) World::destroyNow(*target);
  };
  h.step(0.0);
  // destroyNow makes its calls on the spot, within the killer's frame call. The victim stood later
  // in the walk and so gets no frame entry.
  EXPECT_EQ(j, (Journal{"killer:frame", "victim:deactivated", "victim:removed"}));
  EXPECT_FALSE(target);
  j.clear();
  h.step(0.0);
  EXPECT_EQ(j, (Journal{"killer:frame"}));
}

// A component that tells when its memory goes.
class Freed : public engine::Component {
 public:
  explicit Freed(int* count) : count_(count) {}
  ~Freed() override { ++*count_; }
  int value = 7;

 private:
  int* count_;
};

TEST_F(Lifecycle, DestroyNowInAFrameLeavesAtOnceAndIsFreedAtTheFrameEnd) {
  int freed = 0;
  GameObject& row = GameObject::create("Row");
  GameObject& button = GameObject::create("Button", &row);
  auto& self = button.addComponent<Recorder>(&j, "button");
  auto& kept = button.addComponent<Freed>(&freed);
  GameObject& other = GameObject::create("Other");
  auto& lone = other.addComponent<Freed>(&freed);
  h.step(0.0);
  j.clear();
  // The button's own call destroys its row, then reads itself, as a click that rebuilds its list.
  int seen = 0;
  // The three results start at values that the checks below reject, so the test also fails if the
  // action never runs.
  size_t rowsLeft = 99;
  bool refsEmpty = false;
  self.frameAction = [&](Recorder& me) {
    Ref<GameObject> r(row);
    Ref<Freed> c(lone);
    World::destroyNow(row);
    World::destroyNow(lone);
    me.value = 3;
    // Both components have been removed but their memory is held until the frame ends, so this
    // still reads 7 + 3 = 10.
    seen = kept.value + me.value;
    rowsLeft = World::roots().size();
    // lone was destroyed as a single component, so its object stays and only the lookup on it
    // comes back empty.
    refsEmpty = !r && !c && other.getComponent<Freed>() == nullptr;
  };
  h.step(0.0);
  EXPECT_EQ(seen, 10);
  EXPECT_TRUE(refsEmpty) << "handles read empty at once";
  EXPECT_EQ(rowsLeft, 1u) << "out of the tree at once";
  EXPECT_EQ(j, (Journal{"button:frame", "button:deactivated", "button:removed"}));
  EXPECT_EQ(freed, 2) << "freed by the end of the frame";

  // Outside any scope it is freed at once; nested scopes free at the outermost end.
  GameObject& a = GameObject::create("A");
  a.addComponent<Freed>(&freed);
  World::destroyNow(a);
  EXPECT_EQ(freed, 3);
  {
    engine::DeferFree outer;
    GameObject& b = GameObject::create("B");
    b.addComponent<Freed>(&freed);
    {
      engine::DeferFree inner;
      World::destroyNow(b);
    }
    // Closing the inner scope frees nothing: the count stays at 3 and reaches 4 only when outer
    // ends, although B has already left the tree.
    EXPECT_EQ(freed, 3);
    EXPECT_EQ(World::find("B", true), nullptr);
  }
  EXPECT_EQ(freed, 4);
}

TEST_F(Lifecycle, RefStaysEmptyWhenSlotIsReused) {
  Ref<GameObject> old(GameObject::create("Old"));
  World::destroyNow(*old);
  // The freed slot goes to the next object; the old handle must not see it.
  GameObject& fresh = GameObject::create("Fresh");
  // Both handles name the same slot, so the slot number alone cannot decide whether a handle is
  // still valid.
  EXPECT_EQ(fresh.objectId().slot, old.id().slot);
  EXPECT_FALSE(old);
  EXPECT_EQ(old.get(), nullptr);
  EXPECT_TRUE(Ref<GameObject>(fresh));
}

TEST_F(Lifecycle, DestroyingComponentAloneLeavesObject) {
  GameObject& o = GameObject::create("O");
  auto& a = o.addComponent<Recorder>(&j, "a");
  o.addComponent<Recorder>(&j, "b");
  Ref<Recorder> ra(a);
  h.step(0.0);
  j.clear();
  engine::destroy(a);
  engine::destroy(a);  // twice is once
  h.step(0.0);
  EXPECT_EQ(j, (Journal{"a:frame", "b:frame", "a:deactivated", "a:removed"}));
  EXPECT_FALSE(ra);
  EXPECT_EQ(o.componentCount(), 1u);
  j.clear();
  h.step(0.0);
  EXPECT_EQ(j, (Journal{"b:frame"}));
}

TEST_F(Lifecycle, RemovalCallMayDestroyOthersInSameFlush) {
  class Chain : public engine::Component {
   public:
    Ref<GameObject> next;
    void onRemoved() override {
      if (next) engine::destroy(*next);
    }
  };
  GameObject& a = GameObject::create("A");
  GameObject& b = GameObject::create("B");
  a.addComponent<Chain>().next = Ref<GameObject>(b);
  Ref<GameObject> rb(b);
  engine::destroy(a);
  // One step is enough for both objects: b is marked only while a is being removed, and the same
  // flush still takes it.
  h.step();
  EXPECT_FALSE(rb);
}

TEST_F(Lifecycle, AppPauseReachesActiveComponentsOnceEachChange) {
  GameObject& on = GameObject::create("On");
  GameObject& off = GameObject::create("Off");
  on.addComponent<Recorder>(&j, "on");
  off.addComponent<Recorder>(&j, "off");
  off.setActive(false);
  j.clear();
  h.pauseApp(true);
  h.pauseApp(true);
  h.pauseApp(false);
  // The second pauseApp(true) changes nothing and is not passed on, so three calls leave two
  // entries. The inactive object hears neither.
  EXPECT_EQ(j, (Journal{"on:pause", "on:resume"}));
}

TEST_F(Lifecycle, ListenerHearsHostLeavingAndRemoval) {
  struct Listener : engine::ComponentListener {
    Journal* j;
    void hostDeactivated(engine::Component& c) override { j->push_back("left:" + c.name()); }
    void hostRemoved(engine::Component& c) override { j->push_back("gone:" + c.name()); }
  } listener;
  listener.j = &j;
  World::addListener(&listener);
  GameObject& o = GameObject::create("O");
  // The recorder is given no journal, so the entries compared at the end come from the listener
  // alone.
  auto& r = o.addComponent<Recorder>(nullptr, "");
  r.setEnabled(false);  // disabling alone is not leaving
  r.setEnabled(true);
  o.setActive(false);
  o.setActive(true);
  World::destroyNow(o);
  // World was given the address of a local, which must be withdrawn before that local goes out of
  // scope.
  World::removeListener(&listener);
  // The first "left" comes from setActive(false), the second from destroying the object after it
  // was active again, followed by its removal.
  EXPECT_EQ(j, (Journal{"left:O", "left:O", "gone:O"}));
}

}  // namespace
