/*
 * Checks how scenes are loaded and replaced, how templates build objects and how object trees are
 * cloned. Registered builders create objects whose components write to a journal, and the tests
 * compare that journal with the expected order of callbacks. Scenes and templates are kept behind
 * static calls, so the fixture resets both before and after each of its tests.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/template.h"
#include "engine/testing/harness.h"
#include "recorder.h"

using engine::GameObject;
using engine::Ref;
using engine::SceneManager;
using engine::Templates;
using engine::World;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::reset();
    Templates::reset();
  }
  // The world is emptied first: its components hold pointers to the journal j, a member of this
  // fixture, which must still exist while they are removed.
  void TearDown() override {
    World::clear();
    SceneManager::reset();
    Templates::reset();
  }
  Journal j;
  engine::testing::Harness h;
};

// Reads a field during onCreated, to see that builders and callers set it first.
class Probe : public engine::Component {
 public:
  explicit Probe(Journal* j) : j_(j) {}
  int value = 0;
  // Writes the value as it stands when the callback runs, not when the component was added.
  void onCreated() override { j_->push_back("created with " + std::to_string(value)); }

 private:
  Journal* j_;
};

// load() waits for the end of the frame, while loadNow() acts at once. The step of 0 seconds is
// there just to reach that end. Manager is marked to survive, so it is neither removed nor created
// again.
TEST_F(Scenes, LoadReplacesSceneButKeepsSurvivors) {
  SceneManager::registerScene("First", [this] {
    GameObject::create("Scene Object").addComponent<Recorder>(&j, "first");
    GameObject& keeper = GameObject::create("Manager");
    keeper.setSurvivesSceneChange(true);
    keeper.addComponent<Recorder>(&j, "manager");
  });
  SceneManager::registerScene("Second",
                              [this] { GameObject::create("Other").addComponent<Recorder>(&j, "second"); });
  ASSERT_TRUE(SceneManager::loadNow("First"));
  EXPECT_EQ(j, (Journal{"first:created", "first:activated", "manager:created", "manager:activated"}));
  // The Ref turns false once its object is destroyed, so it can be tested after the scene change.
  Ref<GameObject> old(World::find("Scene Object"));
  // Forgets the first load, so that the later checks see what the change of scene did.
  j.clear();

  EXPECT_TRUE(SceneManager::load("Second"));
  EXPECT_EQ(SceneManager::currentSceneName(), "First");  // not before the end of the frame
  h.step(0.0);
  EXPECT_EQ(SceneManager::currentSceneName(), "Second");
  EXPECT_FALSE(old);
  EXPECT_NE(World::find("Manager"), nullptr);
  EXPECT_NE(World::find("Other"), nullptr);
  EXPECT_EQ(enginetest::only(j, "removed"), (Journal{"first:removed"}));
  EXPECT_EQ(enginetest::only(j, "created"), (Journal{"second:created"}));
}

TEST_F(Scenes, UnknownSceneWarnsAndChangesNothing) {
  SceneManager::registerScene("Only", [] { GameObject::create("Thing"); });
  SceneManager::loadNow("Only");
  engine::LogCapture log;
  EXPECT_FALSE(SceneManager::load("Missing"));
  EXPECT_FALSE(SceneManager::loadNow("Missing"));
  // A frame goes by to show that the failed load left nothing waiting to happen at its end.
  h.step();
  EXPECT_TRUE(log.contains("Missing"));
  EXPECT_EQ(SceneManager::currentSceneName(), "Only");
  EXPECT_NE(World::find("Thing"), nullptr);
}

// Registration order sets the index: Loading 0, Title 1, Map 2, Village 3. Past Village comes
// Loading again, and before Loading comes Village. An unknown name has index -1.
TEST_F(Scenes, NextAndPreviousWrapInBuildOrder) {
  for (const char* n : {"Loading", "Title", "Map", "Village"}) SceneManager::registerScene(n, [] {});
  struct Case {
    const char* current;
    const char* next;
    const char* prev;
  };
  const Case cases[] = {
      {"Loading", "Title", "Village"},
      {"Map", "Village", "Title"},
      {"Village", "Loading", "Map"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    SceneManager::loadNow(c.current);
    EXPECT_EQ(SceneManager::nextSceneName(), c.next);
    EXPECT_EQ(SceneManager::prevSceneName(), c.prev);
  }
  EXPECT_EQ(SceneManager::buildIndex("Map"), 2);
  EXPECT_EQ(SceneManager::buildIndex("Nowhere"), -1);
}

// The builder assigns value after addComponent has returned, so onCreated must be held back until
// the whole builder is done. An object instantiated inactive holds it back further, until
// setActive(true), which lets the caller replace 7 with 42 while the child keeps the builder's 8.
TEST_F(Scenes, TemplateFieldsAreSetBeforeCreation) {
  Templates::add("Common/AlertDialog", [this](GameObject& root) {
    root.addComponent<Probe>(&j).value = 7;
    GameObject& title = GameObject::create("Title", &root);
    title.addComponent<Probe>(&j).value = 8;
  });
  GameObject* a = Templates::instantiate("Common/AlertDialog");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name(), "AlertDialog");
  EXPECT_EQ(j, (Journal{"created with 7", "created with 8"}));  // synchronously, parent first
  j.clear();

  GameObject* b = Templates::instantiate("Common/AlertDialog", nullptr, false);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(j.empty());
  b->getComponent<Probe>()->value = 42;
  b->setActive(true);
  EXPECT_EQ(j, (Journal{"created with 42", "created with 8"}));

  engine::LogCapture log;
  EXPECT_EQ(Templates::instantiate("GUI/Nothing"), nullptr);
  EXPECT_TRUE(log.contains("GUI/Nothing"));
}

// A template instantiated inside another builder does not get its callbacks when its own builder
// ends. They wait for the outermost one, so the outer builder can still change value from 1 to 2.
TEST_F(Scenes, NestedTemplateWaitsForOuterBuild) {
  Templates::add("GUI/ProgressBar", [this](GameObject& root) { root.addComponent<Probe>(&j).value = 1; });
  Templates::add("Common/Panel", [this](GameObject& root) {
    GameObject* bar = Templates::instantiate("GUI/ProgressBar", &root);
    j.push_back("inner built");
    bar->getComponent<Probe>()->value = 2;  // still before its onCreated
  });
  GameObject* panel = Templates::instantiate("Common/Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(j, (Journal{"inner built", "created with 2"}));
  EXPECT_NE(panel->findChild("ProgressBar"), nullptr);
}

class Linked : public engine::Component {
 public:
  Ref<GameObject> target;
  Ref<Linked> peer;
  int payload = 0;
  // The copy constructor copies both Refs as they are, so right after this call they still point
  // at the source's objects.
  std::unique_ptr<engine::Component> clone() const override { return std::make_unique<Linked>(*this); }
  // Runs on the copy and redirects the Refs whose targets were cloned too; others stay as copied.
  void remapReferences(const engine::CloneMap& map) override {
    map.remap(target);
    map.remap(peer);
  }
};

// The links cover both cases: from root to child inside the tree, which must lead to the copies,
// and from child to an object outside, which must stay. Name, position, payload and the inactive
// state are carried over, but the object id is new.
TEST_F(Scenes, CloneCopiesSubtreeAndRemapsInnerReferences) {
  GameObject& outside = GameObject::create("Outside");
  GameObject& src = GameObject::create("Card");
  src.setLocalPosition({3, 4, 0});
  GameObject& icon = GameObject::create("Icon", &src);
  GameObject& hidden = GameObject::create("Hidden", &src);
  hidden.setActive(false);
  auto& top = src.addComponent<Linked>();
  auto& inner = icon.addComponent<Linked>();
  src.addComponent<Recorder>(&j, "not copied");  // no clone(): left out
  top.target = Ref<GameObject>(icon);
  top.peer = Ref<Linked>(inner);
  top.payload = 5;
  inner.target = Ref<GameObject>(outside);

  GameObject& copy = engine::cloneObject(src);
  GameObject* copyIcon = copy.findChild("Icon");
  ASSERT_NE(copyIcon, nullptr);
  auto* copyTop = copy.getComponent<Linked>();
  auto* copyInner = copyIcon->getComponent<Linked>();
  ASSERT_NE(copyTop, nullptr);
  ASSERT_NE(copyInner, nullptr);
  EXPECT_EQ(copyTop->target.get(), copyIcon);
  EXPECT_EQ(copyTop->peer.get(), copyInner);
  EXPECT_EQ(copyTop->payload, 5);
  EXPECT_EQ(copyInner->target.get(), &outside);  // outside the subtree: unchanged
  EXPECT_EQ(copy.getComponent<Recorder>(), nullptr);
  EXPECT_EQ(copy.localPosition(), src.localPosition());
  EXPECT_FALSE(copy.findChild("Hidden")->activeSelf());
  EXPECT_NE(copyTop->objectId(), top.objectId());
  EXPECT_TRUE(copyTop->wasCreated());
}

// The copy is placed under the very object being copied, so it must not become part of its own
// source. The source ends with Cell and the copy, 2 children, and the copy has Cell alone.
TEST_F(Scenes, CloneUnderItselfCopiesOnce) {
  GameObject& src = GameObject::create("Row");
  GameObject::create("Cell", &src);
  GameObject& copy = engine::cloneObject(src, &src, false);
  EXPECT_EQ(src.childCount(), 2u);
  EXPECT_EQ(copy.childCount(), 1u);
  EXPECT_FALSE(copy.activeSelf());
}

}  // namespace

TEST(Templates, TheTemplatesFolderPrefixNamesTheSameTemplate) {
  engine::testing::Harness h;
  engine::Templates::add("Templates/Common/Mask", [](engine::GameObject& root) { root.setName("Built"); });
  EXPECT_TRUE(engine::Templates::has("Common/Mask"));
  EXPECT_TRUE(engine::Templates::has("Templates/Common/Mask"));
  engine::GameObject* copy = engine::Templates::instantiate("Common/Mask");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Built");
  // This test does not use the fixture, so it takes its template out again itself, by the short
  // name, and checks that the long name is gone with it.
  engine::Templates::remove("Common/Mask");
  EXPECT_FALSE(engine::Templates::has("Templates/Common/Mask"));
}
