/*
 * Checks how a Singleton component is found, created, kept across scene changes and refused after
 * its destruction. Each test runs on a fresh harness that starts in scene "First", and the tests
 * tell what was created by counting root objects by name. Singleton state is kept per manager
 * type, which is why two manager classes are used. The object world and the scene list are global,
 * so teardown empties both.
 */
#include "core/singleton.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/testing/harness.h"

// Managers live in the global namespace, as the game's do (their names go into object names).
class TestManager : public Singleton<TestManager> {
 public:
  // Records whether Instance() already returns this object while the creation callback runs, so a
  // manager may use its own Instance() there.
  void onCreated() override { sawItselfAsInstance = Instance() == this; }
  bool sawItselfAsInstance = false;
};

// Needs no members: it serves as a second type whose state must stay apart from TestManager's.
class OtherManager : public Singleton<OtherManager> {};

namespace {

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneManager::reset();
    // Each scene leaves one named object behind, which shows later which scene's content is
    // present.
    engine::SceneManager::registerScene("First", [] { engine::GameObject::create("first scene object"); });
    engine::SceneManager::registerScene("Second", [] { engine::GameObject::create("second scene object"); });
    harness = std::make_unique<engine::testing::Harness>(config("First"));
  }
  void TearDown() override {
    // The harness goes before the world and the scene list it was started on.
    harness.reset();
    engine::World::clear();
    engine::SceneManager::reset();
  }
  static engine::AppConfig config(const char* scene) {
    engine::AppConfig c = engine::testing::Harness::defaultConfig();
    c.firstScene = scene;
    return c;
  }
  // Looks at root objects only; an object with a parent is not counted.
  static size_t objectsNamed(const std::string& name) {
    size_t n = 0;
    for (auto* root : engine::World::roots())
      if (root->name() == name) ++n;
    return n;
  }
  std::unique_ptr<engine::testing::Harness> harness;
};

TEST_F(SingletonTest, FirstUseCreatesOneSurvivingObject) {
  TestManager* m = TestManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->sawItselfAsInstance);
  EXPECT_EQ(m->gameObject().name(), "(singleton) TestManager");
  EXPECT_EQ(TestManager::Instance(), m);
  EXPECT_EQ(objectsNamed("(singleton) TestManager"), 1u);

  ASSERT_TRUE(engine::SceneManager::load("Second"));
  harness->step();
  EXPECT_EQ(engine::SceneManager::currentSceneName(), "Second");
  // The first scene's own object is gone after the step, while the manager's object is still there
  // and is the same instance.
  EXPECT_EQ(objectsNamed("first scene object"), 0u);
  EXPECT_EQ(objectsNamed("(singleton) TestManager"), 1u);
  EXPECT_EQ(TestManager::Instance(), m);
}

TEST_F(SingletonTest, AnExistingComponentIsUsedAndNothingCreated) {
  engine::GameObject& holder = engine::GameObject::create("holder");
  TestManager& placed = holder.addComponent<TestManager>();
  EXPECT_EQ(TestManager::Instance(), &placed);
  EXPECT_EQ(objectsNamed("(singleton) TestManager"), 0u);
  // Being found by Instance() does not make a hand-placed holder outlive its scene; compare the
  // created object in the test above.
  EXPECT_FALSE(holder.survivesSceneChange());
}

TEST_F(SingletonTest, TwoComponentsLogTheErrorAndOneServes) {
  engine::LogCapture log;
  OtherManager& a = engine::GameObject::create("a").addComponent<OtherManager>();
  OtherManager& b = engine::GameObject::create("b").addComponent<OtherManager>();
  OtherManager* got = OtherManager::Instance();
  // Which of the two is returned is left open; callers must not rely on creation order.
  EXPECT_TRUE(got == &a || got == &b);
  EXPECT_TRUE(log.contains(
      "[Singleton] Something went really wrong  - there should never be more than 1 singleton!"));
  EXPECT_EQ(objectsNamed("(singleton) OtherManager"), 0u);
}

TEST_F(SingletonTest, AfterDestructionInstanceIsNullForThatTypeOnly) {
  TestManager* m = TestManager::Instance();
  ASSERT_NE(m, nullptr);
  engine::World::destroy(m->gameObject());
  harness->step();
  // Capturing starts after the step, so the two warnings counted below come from the two
  // Instance() calls, one each.
  engine::LogCapture log;
  EXPECT_EQ(TestManager::Instance(), nullptr);
  EXPECT_EQ(TestManager::Instance(), nullptr);
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 2);
  EXPECT_TRUE(log.contains("[Singleton] Instance 'TestManager' already destroyed on application quit."));
  EXPECT_EQ(objectsNamed("(singleton) TestManager"), 0u);
  EXPECT_NE(OtherManager::Instance(), nullptr);
}

TEST_F(SingletonTest, AFreshRunStartsOver) {
  TestManager* first = TestManager::Instance();
  ASSERT_NE(first, nullptr);
  // From here on first dangles. A new manager may be given the same address, so comparing the two
  // pointers would prove nothing.
  harness.reset();
  engine::World::clear();  // shutdown destroys every manager
  harness = std::make_unique<engine::testing::Harness>(config("First"));
  // The destruction above would make Instance() return null within the same run; the new harness
  // lifts that.
  TestManager* second = TestManager::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(objectsNamed("(singleton) TestManager"), 1u);
}

}  // namespace
