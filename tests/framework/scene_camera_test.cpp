// The scene's tutorial panel (pausing the scene, closable only after its time), its intro, and the
// pointing indicators with their click restriction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_test_support.h"

namespace {

using fwtest::DialogTest;
using fwtest::RecordingScene;

// Builds a scene around a tutorial panel with a nested intro, and a button for the indicators to
// point at.
class SceneTutorialTest : public DialogTest {
 protected:
  RecordingScene& makeTutorialScene() {
    canvas = &engine::Canvas::create("UI Canvas");
    panel = &engine::GameObject::create("Tutorial Panel", canvas);
    intro = &engine::GameObject::create("Intro", panel);
    intro->setActive(false);
    engine::GameObject& obj = engine::GameObject::create("The Scene Controller");
    // Kept inactive until the canvas and panel are assigned, since activation runs the set-up that
    // hides the panel.
    obj.setActive(false);
    RecordingScene& s = obj.addComponent<RecordingScene>();
    s.journal = &journal;
    s.UICanvas = canvas;
    s.tutorialPanel = panel;
    obj.setActive(true);
    return s;
  }
  // A button on the canvas to point at.
  engine::GameObject& layoutTarget() {
    engine::GameObject& obj = engine::GameObject::create("Target", canvas);
    auto& r = obj.addComponent<engine::RectTransform>();
    r.anchoredPosition = {50.0f, -80.0f};
    r.sizeDelta = {120.0f, 60.0f};
    return obj;
  }
  engine::GameObject* panel = nullptr;
  engine::GameObject* intro = nullptr;
};

TEST_F(SceneTutorialTest, ThePanelPausesTheSceneAndRefusesToCloseBeforeItsTime) {
  struct Case {
    float duration;
    double closeAt;
    bool closed;
  };
  // A panel shown for 3 s refuses to close after 1 s and closes after 3.1 s; a duration of 0 sets
  // no minimum.
  const Case cases[] = {{3.0f, 1.0, false}, {3.0f, 3.1, true}, {0.0f, 0.1, true}};
  RecordingScene& scene = makeTutorialScene();
  EXPECT_FALSE(panel->activeSelf()) << "hidden at set-up";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.duration) + " closed at " + std::to_string(c.closeAt));
    ASSERT_TRUE(scene.showTutorialPanel(c.duration));
    EXPECT_TRUE(scene.isPaused());
    // Counted after the pause, so ticks from earlier rounds do not matter.
    const int ticks = countOf("tick");
    run(c.closeAt);
    EXPECT_EQ(countOf("tick"), ticks) << "no heartbeat while the panel is up";
    scene.hideTutorialPanel();
    EXPECT_EQ(panel->activeSelf(), !c.closed);
    EXPECT_EQ(scene.isPaused(), !c.closed);
    // Takes the refused case to 4 s, past its duration, so the second attempt closes it. In the
    // other cases that attempt meets a hidden panel and changes nothing.
    run(3.0);
    scene.hideTutorialPanel();
    EXPECT_FALSE(panel->activeSelf());
  }
  scene.doShowIntroTutorial();
  EXPECT_TRUE(intro->activeSelf());
  // The intro is closed without any time having run, so it sets no minimum.
  scene.hideTutorialPanel();
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(SceneTutorialTest, WithoutAPanelNothingPausesAndIndicatorsClearTheTarget) {
  RecordingScene& scene = makeUiScene();
  EXPECT_FALSE(scene.showTutorialPanel(1.0f));
  EXPECT_FALSE(scene.isPaused());
  int made = 0;
  // Counts how often the template is built, one build for each pointer shown.
  engine::Templates::add("Templates/Indicator", [&made](engine::GameObject& root) {
    root.addComponent<engine::RectTransform>();
    ++made;
  });
  engine::GameObject& target = layoutTarget();
  engine::GameObject* a = scene.showIndicatorAtTarget(&target, {10.0f, 0.0f});
  engine::GameObject* b = scene.showIndicator({100.0f, 200.0f});
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b) << "every call makes a new pointer";
  EXPECT_EQ(made, 2);
  EXPECT_EQ(scene.indicatedTarget.get(), &target);
  const engine::Vec2 at = dialog_ui::uiWorldPosition(a);
  const engine::Vec2 t = dialog_ui::uiWorldPosition(&target);
  // The second argument is an offset from the target's position.
  EXPECT_FLOAT_EQ(at.x, t.x + 10.0f);
  EXPECT_FLOAT_EQ(at.y, t.y);
  scene.hideIndicator(b, false);
  EXPECT_FALSE(b->activeSelf());
  // Hiding the untargeted pointer leaves the click restriction set by the first one.
  EXPECT_EQ(scene.indicatedTarget.get(), &target);
  scene.clearIndicators();
  // Clearing lifts the restriction along with the pointers.
  EXPECT_FALSE(scene.indicatedTarget);
  EXPECT_TRUE(scene.indicatorList.empty());
}

}  // namespace
