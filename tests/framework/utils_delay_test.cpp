/*
 * Schedules delayed callbacks and advances the harness to see when, where and whether they run. A
 * call made for an active MyObject becomes that object's own routine and is listed under a key in
 * it, while a call with no object or an inactive one runs on a temporary root object. The fixture
 * counts runs, hosts and pending keys, so a test can tell a finished call from one that was
 * cancelled or left behind.
 */
#include "framework/utils_delay.h"

#include <gtest/gtest.h>

#include <string>

#include "core/my_utils.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/testing/harness.h"
#include "engine/time.h"
#include "framework/my_object.h"

namespace {

constexpr const char* kDelayHost = "Temp Object for Delay Process";

class DelayProcessTest : public ::testing::Test {
 protected:
  ~DelayProcessTest() override {
    // The callbacks capture this fixture, so routines still waiting are dropped before its members
    // go. Routines and world are shared by the whole process and would otherwise carry over into
    // the next test.
    engine::Routines::clear();
    engine::World::clear();
  }
  MyObject& makeObject(const char* name = "obj") {
    return engine::GameObject::create(name).addComponent<MyObject>();
  }
  static int hostCount() {
    int n = 0;
    for (engine::GameObject* root : engine::World::roots()) n += root->name() == kDelayHost;
    return n;
  }
  static size_t pending(const MyObject& obj) {
    // The routine list may be null, which counts as nothing pending.
    return obj.getTmpRoutines() ? obj.getTmpRoutines()->size() : 0;
  }

  engine::testing::Harness harness;
  int runs = 0;
  MyUtilsDelay::MyCallback count = [this] { ++runs; };
};

TEST_F(DelayProcessTest, WithoutReferenceRunsOnceOnATemporaryHostWhichThenGoes) {
  engine::RoutineHandle h = MyUtilsDelay::delayProcess(1.0f, count, nullptr);
  EXPECT_TRUE(h.isRunning());
  EXPECT_EQ(hostCount(), 1);
  // The totals 0.95 s and 1.05 s lie on either side of the 1 s delay.
  harness.advance(0.95, 0.05);
  EXPECT_EQ(runs, 0);
  harness.advance(0.1, 0.05);
  EXPECT_EQ(runs, 1);
  harness.step();
  EXPECT_EQ(hostCount(), 0);
  harness.advance(2.0, 0.1);
  EXPECT_EQ(runs, 1);
  // Not one of the objects clearAllTempObjects removes.
  EXPECT_EQ(MyUtilsDelay::tempObjectCount(), 0u);
}

TEST_F(DelayProcessTest, ZeroDelayRunsOnTheNextResumptionNotAtOnce) {
  MyObject& obj = makeObject();
  MyUtilsDelay::delayProcess(0.0f, count, &obj);
  EXPECT_EQ(runs, 0);
  harness.step();
  EXPECT_EQ(runs, 1);
}

TEST_F(DelayProcessTest, CallOnAnActiveObjectIsItsOwnRoutineAndDropsItsKeyWhenDone) {
  MyObject& obj = makeObject();
  MyUtilsDelay::delayProcess(0.5f, count, &obj);
  EXPECT_EQ(hostCount(), 0);
  ASSERT_EQ(pending(obj), 1u);
  harness.advance(0.6, 0.05);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(pending(obj), 0u);
}

// What happens to the object during the wait, and whether the call runs.
TEST_F(DelayProcessTest, CallsForObjectsThatGoAwayNeverRun) {
  struct Case {
    const char* name;
    bool activeAtCall;
    bool destroyDuringWait;
    bool deactivateDuringWait;
    bool expectRun;
  };
  const Case cases[] = {
      {"active, deactivated during the wait", true, false, true, false},
      {"active, destroyed during the wait", true, true, false, false},
      {"inactive at the call: runs on a temporary host", false, false, false, true},
      {"inactive at the call, destroyed during the wait", false, true, false, false},
  };
  for (const auto& c : cases) {
    runs = 0;
    MyObject& obj = makeObject(c.name);
    // The component reference dangles once its object is destroyed, so the rest of the loop goes
    // through this reference, which then tests false.
    engine::Ref<engine::GameObject> go(obj.gameObject());
    if (!c.activeAtCall) go->setActive(false);
    MyUtilsDelay::delayProcess(1.0f, count, &obj);
    EXPECT_EQ(hostCount(), c.activeAtCall ? 0 : 1) << c.name;
    harness.advance(0.5, 0.05);
    // The change comes at 0.5 s, halfway through the wait, and the run goes on to 1.5 s, well past
    // the moment the call was due.
    if (c.destroyDuringWait) engine::destroy(*go);
    if (c.deactivateDuringWait) go->setActive(false);
    harness.advance(1.0, 0.05);
    EXPECT_EQ(runs, c.expectRun ? 1 : 0) << c.name;
    // The host has to go even when the call was dropped because its object was destroyed.
    EXPECT_EQ(hostCount(), 0) << c.name;
    if (go) engine::destroy(*go);
    harness.step();
  }
}

TEST_F(DelayProcessTest, ADeactivatedObjectKeepsItsKeyUntilClearAllTempRoutines) {
  MyObject& obj = makeObject();
  MyUtilsDelay::delayProcess(1.0f, count, &obj);
  harness.step();
  obj.gameObject().setActive(false);
  harness.advance(1.5, 0.05);
  EXPECT_EQ(runs, 0);
  // Deactivation stops the routine before it reaches the end, where its key would be dropped, so
  // the key stays although the callback can no longer run.
  EXPECT_EQ(pending(obj), 1u);
  obj.clearAllTempRoutines();
  EXPECT_EQ(pending(obj), 0u);
}

TEST_F(DelayProcessTest, ClearAllTempRoutinesCancelsEveryPendingCall) {
  MyObject& obj = makeObject();
  engine::RoutineHandle a = obj.delayProcess(0.5f, count);
  engine::RoutineHandle b = obj.delayProcess(1.0f, count);
  EXPECT_EQ(pending(obj), 2u);
  obj.clearAllTempRoutines();
  EXPECT_FALSE(a.isRunning());
  EXPECT_FALSE(b.isRunning());
  harness.advance(1.5, 0.05);
  EXPECT_EQ(runs, 0);
  // Registering again after a clear works.
  obj.delayProcess(0.1f, count);
  harness.advance(0.2, 0.05);
  EXPECT_EQ(runs, 1);
}

TEST_F(DelayProcessTest, FrozenTimeHoldsTheCall) {
  MyUtilsDelay::delayProcess(0.5f, count, nullptr);
  engine::Time::setTimeScale(0.0f);
  // Two seconds of frames at time scale 0 add nothing to the wait. The full 0.5 s is still to
  // come, and the 0.6 s that follows covers it.
  harness.advance(2.0, 0.1);
  EXPECT_EQ(runs, 0);
  engine::Time::setTimeScale(1.0f);
  harness.advance(0.6, 0.05);
  EXPECT_EQ(runs, 1);
}

TEST_F(DelayProcessTest, ACallbackMayStartTheNextDelayedCall) {
  MyObject& obj = makeObject();
  MyUtilsDelay::delayProcess(
      0.2f,
      [&] {
        ++runs;
        // The new call is registered on the same object while the first is still finishing. They
        // fall due at about 0.2 s and 0.4 s, and neither may leave a key or remove the other's.
        MyUtilsDelay::delayProcess(0.2f, count, &obj);
      },
      &obj);
  harness.advance(0.5, 0.05);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(pending(obj), 0u);
}

TEST_F(DelayProcessTest, TempObjectsAreRemovedTogether) {
  engine::Ref<engine::GameObject> a(MyUtilsDelay::createTempObj());
  engine::Ref<engine::GameObject> b(MyUtilsDelay::createTempObj());
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->name(), "Temp Object");
  // One gone early with its scene: the rest still go.
  engine::World::destroyNow(*a);
  MyUtilsDelay::clearAllTempObjects();
  EXPECT_EQ(MyUtilsDelay::tempObjectCount(), 0u);
  harness.step();
  EXPECT_FALSE(b);
}

}  // namespace
