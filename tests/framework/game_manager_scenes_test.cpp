/*
 * Checks how GameManager changes scenes and how it picks a resolution class and a font slot. The
 * scene-change tests start in "Title" with a recording controller, ask for another scene and then
 * run frames, because the change is carried out later than the request. The current scene name,
 * the "exit" entry and the transition object among the world's roots show how far it has got.
 * Scene registry, templates and display size are shared by the process, so the tests put them back
 * when done.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/user_pref.h"
#include "engine/object.h"
#include "engine/render/display.h"
#include "engine/render/transition.h"
#include "engine/scene.h"
#include "engine/template.h"
#include "framework_test_support.h"
#include "layouts/transitions.h"
#include "world/game_manager.h"

namespace {

using fwtest::FrameworkTest;
using RT = CommonConst::ResolutionType;

class ExitingScene : public fwtest::RecordingScene {
 public:
  void onExit() override {
    // Noted before the base runs; counting this entry tells whether the old scene was told that it
    // is being left.
    note("exit");
    MyScene::onExit();
  }
};

class SceneChangeTest : public FrameworkTest {
 protected:
  SceneChangeTest() {
    engine::SceneManager::reset();
    // Starts with no templates, so a test that wants a real transition has to register the layouts
    // itself.
    engine::Templates::reset();
    engine::SceneManager::registerScene("Title", [] {});
    // "Map" leaves a root object behind as proof that its builder ran; "Title" builds nothing.
    engine::SceneManager::registerScene("Map", [] { engine::GameObject::create("Map Root"); });
    engine::SceneManager::loadNow("Title");
    makeScene<ExitingScene>();
  }
  ~SceneChangeTest() override {
    engine::SceneManager::reset();
    engine::Templates::reset();
    engine::Display::resetResolution();
    engine::Display::setWindowSize(640, 1136);
  }
  static engine::SceneTransition* screen() {
    // Null means no transition is on screen, which is also how a test sees that one has finished.
    for (engine::GameObject* root : engine::World::roots())
      if (auto* t = root->getComponent<engine::SceneTransition>()) return t;
    return nullptr;
  }
};

TEST_F(SceneChangeTest, MissingTransitionStillChangesTheScene) {
  GameManager::changeScene("Map", "NoSuchTransition");
  // Checked before any frame runs: the scene hears of its exit inside changeScene() itself, while
  // the new scene needs frames to appear.
  EXPECT_EQ(countOf("exit"), 1);
  run(0.1);
  EXPECT_EQ(engine::SceneManager::currentSceneName(), "Map");
  EXPECT_NE(engine::World::find("Map Root"), nullptr);
}

TEST_F(SceneChangeTest, UnknownTargetLeavesTheSceneUntouched) {
  GameManager::changeScene("Nowhere", GameManager::TRANSITION_BLINDS);
  // The frames give a wrongly queued change time to show. With no "exit" entry either, the target
  // must be checked before the scene is told anything.
  run(0.1);
  EXPECT_EQ(countOf("exit"), 0);
  EXPECT_EQ(engine::SceneManager::currentSceneName(), "Title");
}

TEST_F(SceneChangeTest, BlindsCoverTheChangeAtTheHeightOfTheResolutionClass) {
  TransitionLayouts::registerAll();
  struct Case {
    int w, h;
    float blinds;
  };
  // Height over width is 2.22 for the first window, the tallest class, which gets 0.11. The
  // others, at 1.78 and 1.33, are in the two lowest classes and share 0.12.
  for (const Case& c : {Case{1080, 2400, 0.11f}, Case{1080, 1920, 0.12f}, Case{1536, 2048, 0.12f}}) {
    SCOPED_TRACE(c.h);
    engine::Display::setWindowSize(c.w, c.h);
    const std::string from = engine::SceneManager::currentSceneName();
    // The target alternates, so the three passes go to Map, Title and Map, each a real change.
    const std::string to = from == "Map" ? "Title" : "Map";
    GameManager::changeSceneWithGeneralEffect(to);
    engine::SceneTransition* t = screen();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->kind, engine::TransitionKind::Blinds);
    EXPECT_FLOAT_EQ(t->preferredBlindsHeight, c.blinds);
    EXPECT_EQ(engine::SceneManager::currentSceneName(), from);  // still covering
    // Two seconds outlast the whole transition, so its object must be gone as well as the old
    // scene.
    run(2.0);
    EXPECT_EQ(engine::SceneManager::currentSceneName(), to);
    EXPECT_EQ(screen(), nullptr);
    // The next pass needs a controller in the scene it leaves.
    makeScene<ExitingScene>();
  }
}

TEST_F(SceneChangeTest, PixelateIsTheOtherTransition) {
  TransitionLayouts::registerAll();
  GameManager::changeSceneWithPixelEffect("Map");
  ASSERT_NE(screen(), nullptr);
  EXPECT_EQ(screen()->kind, engine::TransitionKind::Pixelate);
  run(2.0);
  EXPECT_EQ(engine::SceneManager::currentSceneName(), "Map");
}

TEST_F(FrameworkTest, ResolutionClassesAtTheirExactBoundaries) {
  struct Case {
    int w, h;
    RT type;
    int renderW, renderH;
  };
  // The class follows height over width, and a limit belongs to the class below it: 1.59 is still
  // Normal and 1.591 is Wide, 1.99 is Wide and 1.991 is Wide2, 2.1 is Wide2 and 2.101 is Wide3.
  const std::vector<Case> cases = {
      {1000, 1590, RT::Normal, 768, 1024}, {1000, 1591, RT::Wide, 640, 1136},
      {1000, 1990, RT::Wide, 640, 1136},   {1000, 1991, RT::Wide2, 640, 1280},
      {1000, 2100, RT::Wide2, 640, 1280},  {1000, 2101, RT::Wide3, 640, 1385},
      {1080, 2400, RT::Wide3, 640, 1385},  {1080, 1920, RT::Wide, 640, 1136},
      {1536, 2048, RT::Normal, 768, 1024}, {768, 1024, RT::Normal, 768, 1024},
      {640, 1385, RT::Wide3, 640, 1385},   {640, 1280, RT::Wide2, 640, 1280},
      {640, 1136, RT::Wide, 640, 1136},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // The previous case set a render size through initResolution(); it is dropped before the new
    // window is measured.
    engine::Display::resetResolution();
    engine::Display::setWindowSize(c.w, c.h);
    EXPECT_EQ(GameManager::getResolutionType(), c.type);
    EXPECT_EQ(GameManager::isResolutionNormal(), c.type == RT::Normal);
    EXPECT_EQ(GameManager::isResolutionWide(), c.type == RT::Wide);
    GameManager::initResolution();
    EXPECT_EQ(engine::Display::width(), c.renderW);
    EXPECT_EQ(engine::Display::height(), c.renderH);
    // The render size has its own class's ratio.
    engine::Display::setWindowSize(c.renderW, c.renderH);
    // For instance 1385 / 640 is 2.16, above the 2.1 limit, so Wide3 stays Wide3 when measured
    // again.
    EXPECT_EQ(GameManager::getResolutionType(), c.type);
  }
  engine::Display::resetResolution();
  engine::Display::setWindowSize(640, 1136);
}

}  // namespace

namespace {

TEST_F(FrameworkTest, FontSlotsFillByLanguageWithTheSamePixelFont) {
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  // Both slots are emptied first, so a font loaded earlier cannot pass for one that getFont()
  // fills here.
  gm->defaultFont.reset();
  gm->asiaFont.reset();
  UserPref::setLanguageCode("ja", true);
  auto ja = GameManager::getFont();
  ASSERT_NE(ja, nullptr);
  EXPECT_EQ(gm->asiaFont, ja);
  // Only the slot of the current language is filled; the other waits until a language asks for it.
  EXPECT_EQ(gm->defaultFont, nullptr);
  UserPref::setLanguageCode("en", true);
  auto en = GameManager::getFont();
  EXPECT_EQ(gm->defaultFont, en);
  // Names are compared, not pointers, as the two slots may hold separate objects of one font.
  EXPECT_EQ(en->name(), ja->name());
}

}  // namespace
