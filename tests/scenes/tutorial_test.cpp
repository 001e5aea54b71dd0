// The new player's tour on a new game, headless: the map's welcome, the village lessons, the map
// tour and the completion; skipping it; leaving the map halfway; commands refused at the steps
// that wait for another one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/const.h"
#include "core/localization_manager.h"
#include "core/my_utils.h"
#include "dialogs/market_dialog.h"
#include "dialogs/tavern_dialog.h"
#include "dialogs/village_info_dialog.h"
#include "engine/files.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/ui/rect_transform.h"
#include "framework/confirm_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "layouts/tavern_layouts.h"
#include "layouts/village_sheet_layouts.h"
#include "map_interact_support.h"
#include "scenes/base/tutorial_steps.h"
#include "scenes/hud/my_status_bar.h"
#include "scenes/title/main_scene.h"
#include "scenes/village/village_scene.h"
#include "world/building.h"
#include "world/game_manager.h"
#include "world/item.h"
#include "world/temp_data.h"
#include "world/village.h"

namespace {

using Tut = Const::TutorialCategory;

// What a step shows, as the player reads its message: the UI object its pointer points at, or the
// world point it points at (which `worldOk` checks), and the button the message asks for.
template <class Scene>
struct StepShows {
  // The step's number in its scene's script. expectStepShows looks the script's own entry up by
  // this number and compares it with the fields below.
  int state = 0;
  // Left empty for a step that points at the world or at nothing. When set it must yield an
  // object, and the tip of the pointer must lie inside that object's rectangle.
  std::function<engine::GameObject*(Scene&)> target;
  // Gets the point the script chose and says whether the right thing stands there, so a wrong plot
  // or village fails even when the pointer sits neatly on it.
  std::function<bool(Scene&, engine::Vec2)> worldOk;
  // Only the message is held against this button: it must not cover it. No pointer is expected on
  // it, so a step with nothing but this field, such as 123, ends after the message checks.
  std::function<engine::GameObject*(Scene&)> askedFor;
};

// Plays the tour through the same calls the scenes' buttons make and checks what is on screen
// after each one. Two kinds of check work together: expectPointerOnTarget trusts the script's own
// target, while expectStepShows holds the script against targets written in the test. An ASSERT
// inside a helper leaves only that helper, so the tests check the tour's state again after calling
// one.
class TutorialTest : public mapinteract::MapInteractTest {
 protected:
  // Runs before the base fixtures' destructors, so the scenes and the temporary data are reset
  // before the rest of the game is taken down.
  ~TutorialTest() override {
    engine::SceneManager::reset();
    TempData::reset();
  }

  // What opens the window a village step lies on (the market's or the tavern's); nothing for the rest.
  std::function<void()> windowOfStep(VillageScene& vs, int state) {
    // The function given back can be run again and again: with the market already visible it does
    // nothing, otherwise it closes the other windows first and waits 0.6 seconds for the market to
    // open. It holds the scene by reference, so it must not outlive that scene.
    if (state == TutorialSteps::kBuyGoods || state == TutorialSteps::kCloseMarket)
      return [this, &vs] {
        if (vs.marketDlg && vs.marketDlg->isVisible()) return;
        vs.hideAllDialogs();
        vs.doMarket();
        h().advance(0.6, 0.05);
      };
    if (state == TutorialSteps::kHireGuard || state == TutorialSteps::kCloseTavern)
      return [this, &vs] {
        // The dialog is looked up on every run instead of being kept, because there may be none
        // yet when the function is made.
        if (TavernDialog* d = TavernLayouts::dialogOf(vs); d && d->isVisible()) return;
        vs.hideAllDialogs();
        vs.doTavern();
        h().advance(0.6, 0.05);
      };
    // An empty function is a meaningful answer: showStep then closes all windows, and the
    // preparation in the disturbance test leaves them as they are.
    return nullptr;
  }

  // The map after its delayed tutorial start.
  MapScene& openMap() {
    MapScene& s = open();
    h().advance(0.6, 0.05);
    return s;
  }
  // Gives an empty string whenever no alert can be read: no dialog, a hidden one, or one without
  // its text. Callers therefore use an empty result to mean that no alert is up.
  static std::string sceneAlert(BaseScene& s) {
    MyAlertDialog* d = s.getAlertDlg();
    if (!d || !d->gameObject().activeInHierarchy() || !d->desc) return "";
    auto* t = d->desc->getComponent<engine::Text>();
    return t ? t->text() : "";
  }
  void closeAlert(BaseScene& s) {
    // At most 30 rounds of 0.2 seconds, so an alert that will not close costs 6 seconds of game
    // time instead of hanging the test. Nothing is reported here; the caller's next check has to
    // notice.
    for (int i = 0; i < 30 && !sceneAlert(s).empty(); ++i) {
      s.hideAlert();
      h().advance(0.2, 0.05);
    }
  }
  // Empty when the panel is switched off, as it is while a toast is shown, and also when the text
  // object is not found under this path. A renamed child in the layout would therefore look like a
  // missing message.
  static std::string panelText(BaseScene& s) {
    engine::GameObject* p = s.tutorialPanel.get();
    if (!p || !p->activeSelf()) return "";
    engine::GameObject* t = p->findChild("Scrollable Panel/Viewport/Display Panel/Text");
    auto* text = t ? t->getComponent<engine::Text>() : nullptr;
    return text ? text->text() : "";
  }
  // The confirmation's buttons answer once it has come in.
  void pressOkay(BaseScene& s) {
    h().advance(0.5, 0.05);
    MyConfirmDialog* d = s.getConfirmDlg();
    ASSERT_NE(d, nullptr);
    d->doOkay();
  }
  void pressCancel(BaseScene& s) {
    h().advance(0.5, 0.05);
    MyConfirmDialog* d = s.getConfirmDlg();
    ASSERT_NE(d, nullptr);
    d->doCancel();
  }
  void changeScene(const std::string& name) {
    GameManager::changeScene(name, GameManager::TRANSITION_BLINDS);
    h().advance(2.0, 0.05);
    ASSERT_EQ(currentScene(), name);
  }
  // Enters village n from its pop menu.
  VillageScene* enterVillage(MapScene& s, int villageIdx) {
    // Villages are numbered from 1 here but their views from 0, so village 30 is view 29. It is
    // also getVillage(29), which other tests use to enter the same village without the map.
    EXPECT_TRUE(s.getVillageView(villageIdx - 1)->didSelect())
        << "a click on the village works during the tutorial";
    s.doCmdInspectVillage();
    h().advance(2.0, 0.05);
    EXPECT_EQ(currentScene(), "VillageScene");
    return VillageScene::Instance.get();
  }
  // The step's pointer has its tip on the step's target, on screen, and the message covers neither
  // the target nor the pointer.
  template <class Scene>
  void expectPointerOnTarget(Scene& s) {
    SCOPED_TRACE("step " + std::to_string(s.tutorialState));
    // The target is taken from the script itself, so this check proves that the pointer agrees
    // with the script, not that the script picked the right object.
    const TutorialStep<Scene>* step = findTutorialStep(Scene::tutorialSteps(), s.tutorialState);
    ASSERT_NE(step, nullptr);
    engine::GameObject* pointer = s.shownTutorialPointer();
    ASSERT_NE(pointer, nullptr) << "no pointer";
    const engine::Vec2 screen = s.getScreenSize();
    const engine::UiRect onScreen{0.0f, 0.0f, screen.x, screen.y};
    std::optional<engine::UiRect> keep;
    if (step->uiTarget) {
      engine::GameObject* target = step->uiTarget(s);
      ASSERT_NE(target, nullptr);
      const engine::UiRect t = dialog_ui::rectOf(target)->worldRect();
      const engine::UiRect p = dialog_ui::rectOf(pointer)->worldRect();
      // A negative vertical scale means the pointer is turned over: it hangs above its target and
      // points down, which puts its tip on the lower edge of its rectangle instead of the upper
      // one.
      const bool bFlipped = pointer->localScale().y < 0.0f;
      // The arrow's tip is at the middle of its point, the finger's a third of the way across.
      const bool bFinger = pointer == s.fingerIndicatorUI.get();
      // Take a pointer rectangle at (90, 100), 60 wide and 80 high. The finger's tip is at (110,
      // 180) and the arrow's at (120, 180); turned over, the arrow's tip is at (120, 100).
      const engine::Vec2 tip{bFinger ? p.x + p.width / 3.0f : p.center().x, bFlipped ? p.y : p.yMax()};
      EXPECT_TRUE(t.contains(tip)) << "tip (" << tip.x << ", " << tip.y << ") off the target at (" << t.x
                                   << ", " << t.y << ") " << t.width << "x" << t.height;
      EXPECT_TRUE(onScreen.contains({p.x, p.y}) && onScreen.contains({p.xMax(), p.yMax()}))
          << "the pointer leaves the screen: (" << p.x << ", " << p.y << ") " << p.width << "x" << p.height;
      keep = t;
    } else {
      // A step without a UI target must name a point in the world. The pointer is then compared in
      // world units, and the point itself is projected through the camera to see that the player
      // has it in view.
      ASSERT_TRUE(step->worldTarget);
      const std::optional<engine::Vec2> at = step->worldTarget(s);
      ASSERT_TRUE(at);
      const engine::Vec3 p = pointer->position();
      EXPECT_NEAR(p.x, at->x, 0.01f);
      EXPECT_LT(at->y - p.y, 0.9f) << "the pointer stands just below its point";
      const engine::Vec3 sp = engine::Camera::main()->worldToScreenPoint({at->x, at->y, 0.0f});
      EXPECT_TRUE(onScreen.contains({sp.x, sp.y})) << "the point is off screen";
      keep = s.tutorialTargetRect(nullptr, at);
    }
    engine::GameObject* panel = s.tutorialPanel.get();
    // With the panel switched off, as under the toast of step 105, there is no message that could
    // cover anything, so the overlap is not checked.
    if (panel && panel->activeSelf() && keep) {
      const engine::UiRect m = dialog_ui::rectOf(panel->findChild("Scrollable Panel"))->worldRect();
      // The comparisons are strict, so rectangles that only touch do not overlap: a message
      // reaching from 0 to 200 in height and a target starting at 200 pass.
      const bool bOverlap =
          m.x < keep->xMax() && keep->x < m.xMax() && m.y < keep->yMax() && keep->y < m.yMax();
      EXPECT_FALSE(bOverlap) << "the message covers the target";
    }
  }
  // Whatever the player did, the tour still shows its step or has moved on.
  template <class Scene>
  void expectStepAlive(Scene& s, int before) {
    // Moving on is a good outcome, so a changed state ends the check. With the same state, one
    // visible sign is enough: text, toast, pointer or an open question.
    if (s.tutorialState != before) return;
    ASSERT_TRUE(s.isShowingTutorial());
    const bool bText = !panelText(s).empty();
    const bool bToast =
        s.tutorialToast && s.tutorialToast->toast && s.tutorialToast->toast->activeInHierarchy();
    EXPECT_TRUE(bText || bToast || s.shownTutorialPointer() || s.isShowingAlertCfmPrompt())
        << "step " << before << " shows nothing";
  }
  // Escape, the wheel, a click on the scene and closing its windows, each followed by a moment.
  template <class Scene>
  void disturb(Scene& s, const std::function<void()>& prepare) {
    const std::vector<std::pair<std::string, std::function<void()>>> acts = {
        {"escape", [&] { h().tapKey(SDLK_ESCAPE); }},
        {"wheel",
         [&] {
           h().movePointer({320.0f, 620.0f});
           h().wheel(1.0f);
           h().step(0.05);
           h().wheel(-1.0f);
         }},
        {"click",
         [&] {
           h().clickAt({320.0f, 620.0f});
         }},
        {"close windows", [&] { s.hideAllDialogs(); }},
    };
    // The acts run one after the other on the same scene, so each starts from whatever the one
    // before it left, put right by the preparation.
    for (const auto& [name, act] : acts) {
      SCOPED_TRACE(name);
      prepare();
      // Read after the preparation, which may itself have set the step. A value taken earlier
      // could make an unchanged step look as if it had moved on.
      const int before = s.tutorialState;
      act();
      h().advance(0.6, 0.05);
      // An alert raised by the act is closed before the check, because expectStepAlive accepts an
      // open alert as a sign of life. What remains must come from the step itself.
      closeAlert(s);
      h().advance(0.3, 0.05);
      expectStepAlive(s, before);
    }
  }
  // Shows step `state` as the player meets it: the windows it works in open, the others closed.
  template <class Scene>
  void showStep(Scene& s, int state, const std::function<void()>& windows) {
    // The order matters: a leftover alert goes first, then the windows are set, and only then is
    // the step shown, because a step's target may be a button or block inside such a window. The
    // last wait gives the panel and the pointer time to take their places.
    closeAlert(s);
    if (windows)
      windows();
    else
      s.hideAllDialogs();
    h().advance(0.1, 0.05);
    // Jumps straight to the step. The work of the earlier steps is not done, so whatever this one
    // needs, such as a carriage, must be given by the test beforehand.
    s.showTutorial(state);
    h().advance(0.6, 0.05);
  }
  // The step's pointer on the target the test expects of it (a UI object, or a world point that
  // `worldOk` accepts), and its message on screen, clear of that target, of the button it asks for
  // and of the pointer shown with it. A step that points on the message's click is checked before
  // and after the click.
  template <class Scene>
  void expectStepShows(Scene& s, const StepShows<Scene>& e) {
    const TutorialStep<Scene>* step = findTutorialStep(Scene::tutorialSteps(), e.state);
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(s.tutorialState, e.state);
    const engine::Vec2 screen = s.getScreenSize();
    const engine::UiRect onScreen{0.0f, 0.0f, screen.x, screen.y};
    // Each rectangle the message must stay clear of, with a name for the failure text. A step can
    // have two of them: its target and the button it asks for.
    std::vector<std::pair<std::string, engine::UiRect>> keep;
    engine::GameObject* target = e.target ? e.target(s) : nullptr;
    if (e.target) {
      ASSERT_NE(target, nullptr) << "no target";
      keep.emplace_back("its target " + target->name(), dialog_ui::rectOf(target)->worldRect());
    }
    std::optional<engine::Vec2> at;
    if (e.worldOk) {
      ASSERT_TRUE(step->worldTarget) << "no point in the world";
      at = step->worldTarget(s);
      ASSERT_TRUE(at);
      EXPECT_TRUE(e.worldOk(s, *at)) << "the point (" << at->x << ", " << at->y << ") shows something else";
      keep.emplace_back("its target", *s.tutorialTargetRect(nullptr, at));
    }
    if (engine::GameObject* asked = e.askedFor ? e.askedFor(s) : nullptr)
      keep.emplace_back("the button it asks for " + asked->name(), dialog_ui::rectOf(asked)->worldRect());
    // Toast steps and steps without text have no message panel, so only their pointer is checked.
    const bool bMessage = !step->bToast && !tutorialStepText(s, *step).empty();
    if (bMessage) {
      ASSERT_FALSE(panelText(s).empty()) << "no message";
      const engine::UiRect m = dialog_ui::rectOf(s.tutorialPanel->findChild("Scrollable Panel"))->worldRect();
      EXPECT_TRUE(onScreen.contains({m.x, m.y}) && onScreen.contains({m.xMax(), m.yMax()}))
          << "the message leaves the screen: (" << m.x << ", " << m.y << ") " << m.width << "x" << m.height;
      // A copy, so that the pointer's rectangle joins the list for the message alone. A pointer
      // standing in the world may have no UI rectangle, and is then left out.
      auto clear = keep;
      if (engine::GameObject* p = s.shownTutorialPointer(); p && dialog_ui::rectOf(p))
        clear.emplace_back("its pointer", dialog_ui::rectOf(p)->worldRect());
      for (const auto& [what, r] : clear)
        EXPECT_FALSE(m.x < r.xMax() && r.x < m.xMax() && m.y < r.yMax() && r.y < m.yMax())
            << "the message at (" << m.x << ", " << m.y << ") " << m.width << "x" << m.height << " covers "
            << what << " at (" << r.x << ", " << r.y << ") " << r.width << "x" << r.height;
    }
    // A step that points at nothing is finished here. Without this return the check below would
    // demand a pointer that such a step does not have.
    if (!target && !at) return;
    // These steps show the message first and the pointer only after a click on it. The message has
    // to be measured before that click, and the pointer after it.
    if (step->bPointOnClick) {
      s.doClickTutPanel();
      h().advance(0.4, 0.05);
    }
    engine::GameObject* pointer = s.shownTutorialPointer();
    ASSERT_NE(pointer, nullptr) << "no pointer";
    if (target) {
      // Measured again instead of reusing the rectangle from above, since the click and 0.4
      // seconds of game time may lie in between.
      const engine::UiRect t = dialog_ui::rectOf(target)->worldRect();
      const engine::UiRect p = dialog_ui::rectOf(pointer)->worldRect();
      const bool bFlipped = pointer->localScale().y < 0.0f;
      // The arrow's tip is at the middle of its point, the finger's a third of the way across.
      const bool bFinger = pointer == s.fingerIndicatorUI.get();
      const engine::Vec2 tip{bFinger ? p.x + p.width / 3.0f : p.center().x, bFlipped ? p.y : p.yMax()};
      EXPECT_TRUE(t.contains(tip)) << "tip (" << tip.x << ", " << tip.y << ") off " << target->name()
                                   << " at (" << t.x << ", " << t.y << ") " << t.width << "x" << t.height;
      EXPECT_TRUE(onScreen.contains({p.x, p.y}) && onScreen.contains({p.xMax(), p.yMax()}))
          << "the pointer leaves the screen: (" << p.x << ", " << p.y << ") " << p.width << "x" << p.height;
    } else {
      const engine::Vec3 p = pointer->position();
      EXPECT_NEAR(p.x, at->x, 0.01f);
      // Together with the next line this bounds the pointer from both sides: for a point at height
      // 5.0 the pointer must stand above 4.1 and below 5.0.
      EXPECT_GT(at->y, p.y);
      EXPECT_LT(at->y - p.y, 0.9f) << "the pointer stands just below its point";
      const engine::Vec3 sp = engine::Camera::main()->worldToScreenPoint({at->x, at->y, 0.0f});
      EXPECT_TRUE(onScreen.contains({sp.x, sp.y})) << "the point is off screen";
    }
  }
  // The refusal of a command that is not the step's: the alert names the awaited command.
  void expectRefusal(MapScene& s, int state, const std::string& cmdKey) {
    // The key names the command the step waits for, not the one that was refused: at step 3 the
    // village information is refused and the alert must name S_CMD_INSPECT_VILLAGE. The alert is
    // closed at the end so that the test can go on.
    const std::string text = alertText(s);
    EXPECT_NE(text.find(MyUtils::getString(cmdKey)), std::string::npos) << state << ": " << text;
    EXPECT_EQ(s.tutorialState, state);
    dismiss(s);
  }
};

TEST_F(TutorialTest, ANewGameRunsTheWelcomeTheVillageLessonsAndTheMapTourToCompletion) {
  // One unbroken game from step 1 to 9999. Each part needs what the part before it left behind,
  // such as the finished Association, the bought carriage and the saved flags, so the parts cannot
  // be reordered or run alone.
  MapScene& map = openMap();
  ASSERT_TRUE(map.isShowingTutorial());
  ASSERT_EQ(map.tutorialState, 1);
  EXPECT_NE(panelText(map).find(MyUtils::getString("S_GAME_NAME")), std::string::npos);
  map.doClickTutPanel();
  ASSERT_EQ(map.tutorialState, 2);
  // Step 2 is the question whether to take the tour. Okay goes on to 3; Cancel ends the whole
  // tour, which has a test of its own.
  pressOkay(map);
  ASSERT_EQ(map.tutorialState, 3);
  EXPECT_TRUE(map.fingerIndicator && map.fingerIndicator->activeSelf());
  h().advance(1.0, 0.05);
  expectPointerOnTarget(map);

  // At 3 only entering the village goes on.
  ASSERT_TRUE(map.getVillageView(29)->didSelect());
  EXPECT_TRUE(visible(map.popMenu.get()));
  map.doCmdViewVillageInfo();
  expectRefusal(map, 3, "S_CMD_INSPECT_VILLAGE");
  VillageScene* vs = enterVillage(map, 30);
  ASSERT_NE(vs, nullptr);
  ASSERT_EQ(vs->tutorialState, 101);
  expectPointerOnTarget(*vs);
  vs->doClickTutPanel();
  expectPointerOnTarget(*vs);
  GameData& g = gd();
  EXPECT_FALSE(g.isTutorialTriggered(Tut::TUT_WELCOME)) << "the welcome counts only once the village is done";
  clickTo(*vs, 105);
  EXPECT_FALSE(vs->tutorialPanel->activeSelf()) << "the player acts on the plots, under a toast";
  h().advance(1.0, 0.05);
  expectPointerOnTarget(*vs);

  // 105: an Association on the plot beside the beginning one; 107 finishes it at once.
  const Cell plot{vs->village->beginAxis.x - 1, vs->village->beginAxis.y};
  // Raises the money to at least ten million and leaves a larger sum alone, so that the price of
  // the building does not decide the test.
  g.setMoney(std::max(g.money(), 10000000));
  ASSERT_TRUE(vs->orderBuild(plot, Building::Type::Association, 0));
  ASSERT_EQ(vs->tutorialState, 106);
  // The order first leaves an ordinary job on the plot. The click from 106 to 107 then ends that
  // job and puts the building there, which the next checks see as no job and an Association.
  ASSERT_NE(vs->village->getWorkingJob(plot), nullptr);
  vs->doClickTutPanel();
  ASSERT_EQ(vs->tutorialState, 107);
  EXPECT_EQ(vs->village->getWorkingJob(plot), nullptr);
  ASSERT_TRUE(vs->village->getBuilding(plot));
  EXPECT_EQ(vs->village->getBuilding(plot)->type, Building::Type::Association);
  vs->doClickTutPanel();
  EXPECT_EQ(vs->tutorialState, 107) << "the click only points at the new-carriage button";
  EXPECT_TRUE(vs->fingerIndicatorUI && vs->fingerIndicatorUI->activeSelf());
  expectPointerOnTarget(*vs);
  // Counted before the purchase, because the step is proved by one more carriage and not by a
  // fixed number.
  const int carriages = g.getCarriageNumber();
  vs->doAddCarriage();
  pressOkay(*vs);
  ASSERT_EQ(g.getCarriageNumber(), carriages + 1);
  ASSERT_EQ(vs->tutorialState, 108);

  // 109..111: the market; a purchase before its step changes nothing.
  clickTo(*vs, 109);
  vs->doClickTutPanel();
  ASSERT_TRUE(vs->arrowIndicatorUI && vs->arrowIndicatorUI->activeSelf());
  {
    // The market button sits on the bottom edge: the pointer shows it from above, on screen.
    const engine::Vec2 arrow = dialog_ui::uiWorldPosition(vs->arrowIndicatorUI.get());
    const engine::Vec2 button = dialog_ui::uiWorldPosition(vs->container->findChild("Btn Market"));
    EXPECT_GT(arrow.y, button.y);
    EXPECT_LT(vs->arrowIndicatorUI->localScale().y, 0.0f);
  }
  expectPointerOnTarget(*vs);
  vs->doMarket();
  h().advance(0.5, 0.05);
  ASSERT_EQ(vs->tutorialState, 110);
  MarketDialog* market = vs->marketDlg.get();
  ASSERT_TRUE(market && market->isVisible());
  vs->doClickTutPanel();
  h().advance(0.5, 0.05);
  expectPointerOnTarget(*vs);
  // The same call has two results: at 110 it is refused with an alert and the window stays, while
  // at 111, after the purchase, it closes the market and moves the tour to 112.
  market->doClose();
  EXPECT_TRUE(market->isVisible()) << "the market stays open until the purchase";
  EXPECT_EQ(sceneAlert(*vs), MyUtils::getString("System/S_SYS_FINISH_TUTORIAL_FIRST"));
  closeAlert(*vs);
  ASSERT_TRUE(market->selectedCarriage);
  // The goods on sale depend on the village, so the first one with any stock is taken instead of a
  // fixed item.
  std::optional<int> good;
  for (const auto& [key, n] : vs->village->getItemDicForTrade())
    if (n > 0 && !good) good = key;
  ASSERT_TRUE(good);
  std::shared_ptr<Item> item = Item::getInstance(*good);
  ASSERT_TRUE(market->buyItem(item.get(), 1));
  ASSERT_EQ(vs->tutorialState, 111);
  vs->doClickTutPanel();
  expectPointerOnTarget(*vs);
  market->doClose();
  ASSERT_EQ(vs->tutorialState, 112);
  // Buys through the dialog object although its window has been closed. The purchase succeeds, but
  // only at step 110 does one move the tour on.
  ASSERT_TRUE(market->buyItem(item.get(), 1));
  EXPECT_EQ(vs->tutorialState, 112) << "a purchase outside its step";

  // 114..118: the tavern.
  clickTo(*vs, 114);
  vs->doClickTutPanel();
  expectPointerOnTarget(*vs);
  h().advance(0.5, 0.05);
  vs->doTavern();
  h().advance(0.5, 0.05);
  ASSERT_EQ(vs->tutorialState, 115);
  TavernDialog* tavern = TavernLayouts::dialogOf(*vs);
  ASSERT_TRUE(tavern && tavern->isVisible());
  vs->doClickTutPanel();
  expectPointerOnTarget(*vs);
  tavern->doClose();
  EXPECT_TRUE(tavern->isVisible()) << "the tavern stays open until the hire";
  EXPECT_EQ(sceneAlert(*vs), MyUtils::getString("System/S_SYS_FINISH_TUTORIAL_FIRST"));
  closeAlert(*vs);
  ASSERT_FALSE(vs->village->monsterList.empty());
  ASSERT_TRUE(tavern->selectedCarriage);
  const std::shared_ptr<Creature> monster = vs->village->monsterList.front();
  // Adds exactly the price of the hire, so the player can pay whatever amount the game started
  // with.
  g.increaseCrystal(monster->getHireCost());
  ASSERT_TRUE(tavern->confirmedHire(tavern->selectedCarriage, monster, monster->getHireCost()));
  ASSERT_EQ(vs->tutorialState, 116);
  clickTo(*vs, 118);
  vs->doClickTutPanel();
  expectPointerOnTarget(*vs);
  tavern->doClose();
  ASSERT_EQ(vs->tutorialState, 119);
  expectPointerOnTarget(*vs);

  // 119..124, then 125 marks the village lessons, saves and points the way back.
  clickTo(*vs, 124);
  // Gives the contents of the newest save, or an empty string when there is none or it cannot be
  // read. Comparing contents instead of file names notices a save that overwrites an older file as
  // well as a new one.
  auto savedText = [] {
    const std::optional<engine::FileEntry> f = GameData::getLatestFile();
    return f ? engine::Files::read(f->path).value_or("") : std::string();
  };
  const std::string before = savedText();
  clickTo(*vs, 125);
  EXPECT_NE(savedText(), before) << "the game is saved";
  // At 125 the script is over but the scene still guides the player: the tour no longer counts as
  // showing, while the arrow stays on. The whole tutorial is not complete either, because the map
  // part is still to come.
  EXPECT_TRUE(vs->animatingTextMaskBlock && vs->animatingTextMaskBlock->activeInHierarchy());
  EXPECT_FALSE(vs->isShowingTutorial());
  EXPECT_TRUE(g.isTutorialTriggered(Tut::TUT_WELCOME));
  EXPECT_TRUE(g.isTutorialTriggered(Tut::TUT_DEVELOP_VILLAGE));
  EXPECT_FALSE(g.isTutorialCompeleted());
  EXPECT_TRUE(vs->arrowIndicatorUI && vs->arrowIndicatorUI->activeSelf()) << "pointing at the way back";
  vs->doBack();
  // The 2.0 seconds that other scene changes get, plus the 0.6 that openMap allows for the delayed
  // start of the tour on the map.
  h().advance(2.6, 0.05);
  ASSERT_EQ(currentScene(), "MapScene");

  // The map tour.
  MapScene& tour = *MapScene::Instance.get();
  ASSERT_EQ(tour.tutorialState, 201);
  clickTo(tour, 204);
  const std::shared_ptr<Village> v12 = g.getVillage(11);
  EXPECT_NE(panelText(tour), "");
  tour.doClickTutPanel();
  h().advance(1.0, 0.05);
  expectPointerOnTarget(tour);
  ASSERT_TRUE(tour.getVillageView(11)->didSelect());
  // The reverse of step 3: here the information sheet is awaited and entering the village is
  // refused.
  tour.doCmdInspectVillage();
  expectRefusal(tour, 204, "S_CMD_VIEW_VILLAGE_INFO");
  tour.doCmdViewVillageInfo();
  ASSERT_EQ(tour.tutorialState, 205);
  h().advance(0.5, 0.05);
  VillageInfoDialog* sheet = VillageSheetLayouts::forScene(tour);
  ASSERT_TRUE(sheet && sheet->isVisible());
  EXPECT_EQ(sheet->village, v12);
  expectPointerOnTarget(tour);
  sheet->doClose();
  EXPECT_TRUE(sheet->isVisible()) << "the sheet stays until its lessons are done";
  EXPECT_EQ(sceneAlert(tour), MyUtils::getString("System/S_SYS_FINISH_TUTORIAL_FIRST"));
  closeAlert(tour);
  clickTo(tour, 209);
  tour.doClickTutPanel();
  expectPointerOnTarget(tour);
  // Opening the price changes and closing their panel again is the work of 209. After that the
  // sheet may be closed, which was refused at 205.
  sheet->doViewPriceChange();
  sheet->hidePopPriceOffsetPanel();
  ASSERT_EQ(tour.tutorialState, 210);
  tour.doClickTutPanel();
  expectPointerOnTarget(tour);
  sheet->doClose();
  ASSERT_EQ(tour.tutorialState, 211);
  h().advance(0.5, 0.05);
  tour.doClickTutPanel();
  expectPointerOnTarget(tour);

  // 211: only the move order goes on.
  CarriageView* cv = tour.getCarriageViewByData(g.carriages.back());
  ASSERT_NE(cv, nullptr);
  ASSERT_TRUE(cv->didSelect());
  tour.doCmdViewCarriageInfo();
  expectRefusal(tour, 211, "S_CMD_MOVE");
  ASSERT_TRUE(cv->didSelect());
  tour.doCmdMove();
  h().advance(0.15, 0.05);
  ASSERT_TRUE(tour.bMovingMode);
  const Cell from = cv->getAxis();
  std::optional<Cell> free;
  // Tries distances 2 to 5, each to both sides and then along y, and keeps the first cell that is
  // free and can be reached. From (10, 10) that is (12, 10), (8, 10), (10, 12), then (13, 10) and
  // so on.
  for (int d = 2; d < 6 && !free; ++d)
    for (Cell c : {Cell{from.x + d, from.y}, Cell{from.x - d, from.y}, Cell{from.x, from.y + d}})
      if (!free && !tour.checkCollision(c) && !tour.findPath(from, c).empty()) free = c;
  ASSERT_TRUE(free);
  // Clicks take a position in the world, so the cell is turned into its grid position first.
  tour.processClickRoutine(tour.getGridPos(*free));
  ASSERT_EQ(tour.tutorialState, 212);

  clickTo(tour, 218);
  tour.doClickTutPanel();
  EXPECT_EQ(tour.tutorialState, 9999);
  EXPECT_TRUE(g.isTutorialCompeleted());
  // Completion is also set when the tour is skipped; this flag is what tells the two endings
  // apart.
  EXPECT_FALSE(g.bTutorialSkipped);
  EXPECT_NE(alertText(tour).find(MyUtils::getString("Tutorial/S_TUT_ALL_TUTORIAL_COMPLETED")),
            std::string::npos);
  EXPECT_TRUE(tour.isShowingTutorial()) << "until the alert is closed";
  dismiss(tour);
  EXPECT_FALSE(tour.isShowingTutorial());

  // Neither script starts again.
  changeScene("VillageScene");
  EXPECT_FALSE(VillageScene::Instance->isShowingTutorial());

  // Nothing of the tour is left pointing on the title.
  changeScene("MainScene");
  MainScene* title = MainScene::Instance.get();
  ASSERT_NE(title, nullptr);
  h().advance(1.0, 0.05);
  // A pointer that does not exist is as good as a hidden one. The name in the message is read only
  // on failure, when the pointer is known to exist.
  for (engine::GameObject* pointer : {title->fingerIndicatorUI.get(), title->arrowIndicatorUI.get(),
                                      title->fingerIndicator.get(), title->arrowIndicator.get()})
    EXPECT_FALSE(pointer && pointer->activeInHierarchy()) << pointer->name();
  EXPECT_FALSE(title->isShowingTutorial());
}

TEST_F(TutorialTest, CancelAtTheSkipQuestionCompletesEverythingAtOnce) {
  MapScene& map = openMap();
  map.doClickTutPanel();
  ASSERT_EQ(map.tutorialState, 2);
  pressCancel(map);
  EXPECT_EQ(map.tutorialState, 9999);
  EXPECT_TRUE(gd().bTutorialSkipped);
  EXPECT_TRUE(gd().isTutorialCompeleted());
  EXPECT_FALSE(gd().bNewGame);
  dismiss(map);
  EXPECT_FALSE(map.isShowingTutorial());

  // changeScene does not pass through the map's village menu, so the village to enter is set by
  // hand.
  TempData::Instance()->currVillage = gd().getVillage(29);
  changeScene("VillageScene");
  EXPECT_FALSE(VillageScene::Instance->isShowingTutorial());
  changeScene("MapScene");
  h().advance(0.6, 0.05);
  EXPECT_FALSE(MapScene::Instance->isShowingTutorial());
}

TEST_F(TutorialTest, TheGuildIsFinishedAtOnceWhereverItWasBuilt) {
  open();
  TempData::Instance()->currVillage = gd().getVillage(29);
  changeScene("VillageScene");
  VillageScene* vs = VillageScene::Instance.get();
  // The lessons start here although the welcome on the map was never clicked through: what counts
  // is that they are not yet marked as done.
  ASSERT_EQ(vs->tutorialState, 101);
  clickTo(*vs, 105);
  // An empty plot away from the one the finger shows.
  const Cell begin = vs->village->beginAxis;
  const Cell plot{begin.x + 3, begin.y + 3};
  // The chosen cell may hold something or nothing in a new game, so a building of type Unknown is
  // put there to make it a plot that can be built on.
  auto empty = Building::getInstance(Building::Type::Unknown, 1, 0);
  empty->axis = plot;
  vs->village->setBuilding(plot, empty);
  gd().setMoney(std::max(gd().money(), 10000000));
  ASSERT_TRUE(vs->orderBuild(plot, Building::Type::Association, 0));
  clickTo(*vs, 107);
  EXPECT_EQ(vs->village->getWorkingJob(plot), nullptr);
  EXPECT_EQ(vs->village->getBuilding(plot)->type, Building::Type::Association);
  EXPECT_TRUE(vs->village->association) << "the guild can sell the carriage the next step asks for";
}

// Leaves the map after some clicks, spends a moment in a village and comes back.
TEST_F(TutorialTest, LeavingTheMapRestartsTheTourOrTheWelcome) {
  // One way of leaving the tour: whether the village lessons are marked, how many clicks are made
  // on the map, and the step expected on every return. With {true, 3, 201} the tour starts at 201,
  // is clicked to 204, left, and must be back at 201.
  struct Case {
    bool bVillageDone;
    int clicks;
    int restart;
  };
  open();
  for (const Case& c : {Case{true, 3, 201}, Case{false, 1, 1}}) {
    SCOPED_TRACE(c.restart);
    if (c.bVillageDone) {
      gd().setTutorialTriggered(Tut::TUT_WELCOME);
      gd().setTutorialTriggered(Tut::TUT_DEVELOP_VILLAGE);
    } else {
      // Both cases share one game, so the flags set by the first case have to be taken back here.
      gd().removeTutorialTriggered(Tut::TUT_WELCOME);
      gd().removeTutorialTriggered(Tut::TUT_DEVELOP_VILLAGE);
    }
    TempData::Instance()->currVillage = gd().getVillage(0);
    // The first pass meets a map that was not left halfway in this case. Only the second returns
    // after the clicks of the first, and so proves that the tour restarts instead of going on from
    // 204 or 2.
    for (int pass = 0; pass < 2; ++pass) {
      changeScene("VillageScene");
      // The village lessons are over once marked; before that they start in any village.
      EXPECT_EQ(VillageScene::Instance->isShowingTutorial(), !c.bVillageDone);
      changeScene("MapScene");
      h().advance(0.6, 0.05);
      MapScene* map = MapScene::Instance.get();
      ASSERT_NE(map, nullptr);
      ASSERT_EQ(map->tutorialState, c.restart);
      for (int i = 0; i < c.clicks; ++i) map->doClickTutPanel();
      ASSERT_EQ(map->tutorialState, c.restart + c.clicks);
    }
  }
}

// Escape, the wheel, a click on the scene and closing its windows at every step of both scripts:
// each step shows its text again (or its pointer, toast or question) or moves on.
TEST_F(TutorialTest, EveryStepSurvivesThePlayerDoingSomethingElse) {
  MapScene& map = openMap();
  // Builds the preparation for one step. The step is shown again only if the last act hid it or
  // moved it on; if it is still there, the next act meets the display as it was left. The window
  // function is kept by copy, the scene by reference.
  auto at = [this](BaseScene& s, int state, const std::function<void()>& windows) {
    return [this, &s, state, windows] {
      closeAlert(s);
      if (windows) windows();
      if (!s.isShowingTutorial() || s.tutorialState != state) {
        s.showTutorial(state);
        h().advance(0.6, 0.05);
      }
    };
  };
  for (int state : {1, 3}) {
    SCOPED_TRACE(state);
    disturb(map, at(map, state, nullptr));
  }
  addCarriage(map, 30);
  gd().setTutorialTriggered(Tut::TUT_WELCOME);
  // Leaves an open sheet alone, so that the preparation does not reopen it before every act.
  auto sheetOpen = [&] {
    VillageInfoDialog* d = VillageSheetLayouts::forScene(map);
    if (d && d->isVisible()) return;
    map.showVillageInfo(gd().getVillage(11));
    h().advance(0.6, 0.05);
  };
  for (const auto& step : MapScene::tutorialSteps()) {
    // Keeps to the map tour proper; the welcome steps were handled above and the closing step is
    // not part of it.
    if (step.state < 201 || step.state > 218) continue;
    SCOPED_TRACE(step.state);
    disturb(map, at(map, step.state,
                    step.state >= 205 && step.state <= 210 ? std::function<void()>(sheetOpen) : nullptr));
  }

  map.hideTutorial();
  map.hideAllDialogs();
  h().advance(0.6, 0.05);
  TempData::Instance()->currVillage = gd().getVillage(29);
  // The mark was set above for the map tour. With it in place the village lessons would count as
  // begun or done, so it is removed before the scene is entered.
  gd().removeTutorialTriggered(Tut::TUT_WELCOME);
  changeScene("VillageScene");
  VillageScene* vs = VillageScene::Instance.get();
  ASSERT_TRUE(vs && vs->isShowingTutorial());
  auto windowOf = [&](int state) { return windowOfStep(*vs, state); };
  for (const auto& step : VillageScene::tutorialSteps()) {
    // Step 125 is left out because reaching it marks the lessons as done and saves the game.
    if (step.state > 124) continue;
    SCOPED_TRACE(step.state);
    disturb(*vs, at(*vs, step.state, windowOf(step.state)));
  }
}

// The ways the tour got stuck: the tavern closed before its step, the last lesson's own button, and
// the skip question's buttons.
TEST_F(TutorialTest, StepsWhoseWorkIsDoneOrAskedForGoOn) {
  MapScene& map = openMap();
  map.doClickTutPanel();
  ASSERT_EQ(map.tutorialState, 2);
  h().advance(0.5, 0.05);
  MyConfirmDialog* question = map.getConfirmDlg();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(dialog_ui::textOf(question->btnOkay.get())->text(), MyUtils::getString("S_OKAY"));
  EXPECT_EQ(dialog_ui::textOf(question->btnCancel.get())->text(), MyUtils::getString("S_CANCEL"));
  pressOkay(map);
  ASSERT_EQ(map.tutorialState, 3);

  // The jump to 116 below passes over the step at which the player buys a carriage, so one is
  // given here.
  addCarriage(map, 30);
  VillageScene* vs = enterVillage(map, 30);
  ASSERT_NE(vs, nullptr);
  vs->doTavern();
  h().advance(0.6, 0.05);
  vs->showTutorial(116);
  TavernDialog* tavern = TavernLayouts::dialogOf(*vs);
  ASSERT_TRUE(tavern && tavern->isVisible());
  // At 116 the hire is over and the window may close, but closing it is the work of 118, so the
  // step stays where it is.
  tavern->doClose();
  EXPECT_EQ(vs->tutorialState, 116) << "closing outside its step";
  h().advance(0.6, 0.05);
  ASSERT_FALSE(tavern->isVisible());
  clickTo(*vs, 118);
  h().advance(0.3, 0.05);
  // Step 118 asks the player to close the tavern. As that has already happened, the tour must go
  // on by itself, or it would wait for a click on a button that is no longer there.
  EXPECT_EQ(vs->tutorialState, 119) << "the tavern is closed already";
  EXPECT_NE(panelText(*vs), "");

  clickTo(*vs, 124);
  // Leaves from 124 without the click to 125. The lessons must still be marked as done on the way
  // out, or they would start again in the next village.
  vs->doBack();
  EXPECT_EQ(sceneAlert(*vs), "") << "the lesson asks for this button";
  h().advance(2.6, 0.05);
  EXPECT_EQ(currentScene(), "MapScene");
  EXPECT_TRUE(gd().isTutorialTriggered(Tut::TUT_DEVELOP_VILLAGE));
}

TEST_F(TutorialTest, TheMapMessagesLeaveTheMapButtonsInSight) {
  MapScene& s = openMap();
  std::vector<engine::GameObject*> buttons;
  for (const char* name : {"Btn Zoom", "Btn View Info", "Btn Search", "Btn Village List", "Btn Carriage List",
                           "Btn Adjust UI"}) {
    engine::GameObject* b = s.container->findChild(name);
    ASSERT_NE(b, nullptr) << name;
    buttons.push_back(b);
  }
  for (const std::string& lang : LocalizationManager::getLanguageCodeList()) {
    // Set before the texts are read, because the length of a translation decides how large the
    // message panel becomes.
    LocalizationManager::setLanguage(lang);
    for (const TutorialStep<MapScene>& step : MapScene::tutorialSteps()) {
      const std::string text = tutorialStepText(s, step);
      if (step.bToast || text.empty()) continue;
      // At the bottom, where a message goes when it points at nothing.
      s.showTutMessage(text, false);
      s.placeTutorialPanel(nullptr, std::nullopt);
      const engine::UiRect m = dialog_ui::rectOf(s.tutorialPanel->findChild("Scrollable Panel"))->worldRect();
      for (engine::GameObject* b : buttons) {
        const engine::UiRect r = dialog_ui::rectOf(b)->worldRect();
        EXPECT_FALSE(m.x < r.xMax() && r.x < m.xMax() && m.y < r.yMax() && r.y < m.yMax())
            << lang << " step " << step.state << " covers " << b->name();
      }
    }
  }
  // The language is not held by the fixture, so English is put back at the end.
  LocalizationManager::setLanguage("en");
}

// Every step of both scripts in every language: its pointer on its own target (the hall, a cottage
// and the woods each on their own plot), its message clear of the target, of the pointer and of the
// button it asks for.
TEST_F(TutorialTest, EveryStepPointsAtItsOwnTargetAndItsMessageLeavesItInSight) {
  using VS = StepShows<VillageScene>;
  using MS = StepShows<MapScene>;
  MapScene& map = openMap();
  // Step 211 points at the first carriage block, so a carriage has to exist and the map's display
  // has to be refreshed before any step is shown.
  addCarriage(map, 30);
  map.updateDisplay();
  gd().setMoney(std::max(gd().money(), 10000000));
  // The plot nearest a world point, and what stands on it.
  auto plotAt = [](VillageScene& s, engine::Vec2 p) {
    // Compares squared distances over the whole grid and keeps the first of equals. There is no
    // upper limit: a point outside the village still gives its nearest plot, so the check on what
    // stands there has to decide.
    Cell best{0, 0};
    float bestD = 1e9f;
    for (int x = 0; x < Village::DIMENSION; ++x)
      for (int y = 0; y < Village::DIMENSION; ++y) {
        const engine::Vec2 c = s.getGridPos({x, y});
        const float d = (c.x - p.x) * (c.x - p.x) + (c.y - p.y) * (c.y - p.y);
        if (d < bestD) {
          best = {x, y};
          bestD = d;
        }
      }
    return best;
  };
  // With a type, the plot must hold a building of that type. With no type, it must hold no
  // building at all, which is how the woods of step 121 are recognised.
  auto plotOf = [plotAt](std::optional<Building::Type> type) {
    return [plotAt, type](VillageScene& s, engine::Vec2 p) {
      std::shared_ptr<Building> b = s.village->getBuilding(plotAt(s, p));
      return type ? b && b->type == *type : b == nullptr;
    };
  };
  // The child is looked up when the step is checked, not when the table is built, since the
  // village scene does not exist yet at that time.
  auto button = [](const char* name) {
    return [name](auto& s) -> engine::GameObject* { return s.container->findChild(name); };
  };
  // Takes the number counted from 1, so 30 reads getVillage(29), and accepts a point less than 0.3
  // world units from the village.
  auto villageNear = [](int idx) {
    return [idx](MapScene&, engine::Vec2 p) {
      const engine::Vec2 v = gd().getVillage(idx - 1)->getPosition();
      return std::hypot(v.x - p.x, v.y - p.y) < 0.3f;
    };
  };
  // Used without a null check in the table, which works because showStep opens the sheet before
  // these entries are called.
  auto sheet = [](MapScene& s) { return VillageSheetLayouts::forScene(s); };
  // Each entry lists the step, its UI target, its world check and the button it asks for; empty
  // braces mean that nothing is expected there. Steps missing from the table are checked for their
  // message only.
  const std::vector<MS> mapShows = {
      {3, {}, villageNear(30), {}},
      {204, {}, villageNear(12), {}},
      {205, [sheet](MapScene& s) { return &sheet(s)->btnSetFavorite->gameObject(); }, {}, {}},
      {209, [sheet](MapScene& s) { return &sheet(s)->btnPriceChange->gameObject(); }, {}, {}},
      {210, [sheet](MapScene& s) { return sheet(s)->btnClose.get(); }, {}, {}},
      {211, [](MapScene& s) { return s.getCarriageBlock(0); }, {}, {}},
  };
  // Declared before the table and filled in after the change to the village. The market function
  // holds this variable by reference, so it reads the scene that is current when the step is
  // checked.
  VillageScene* vs = nullptr;
  auto market = [&vs](VillageScene&) { return vs->marketDlg.get(); };
  auto tavern = [](VillageScene& s) { return TavernLayouts::dialogOf(s); };
  const std::vector<VS> villageShows = {
      {101, [](VillageScene& s) { return s.statusBar->moneyPanel.get(); }, {}, {}},
      {102, [](VillageScene& s) { return s.statusBar->crystalPanel.get(); }, {}, {}},
      {105,
       {},
       [](VillageScene& s, engine::Vec2 p) {
         // The plot to the left of the beginning one, the same that the full run builds on. The
         // comparison is exact, so the script has to point at that plot's own grid position.
         const Cell b = s.village->beginAxis;
         return s.getGridPos({b.x - 1, b.y}).x == p.x && s.getGridPos({b.x - 1, b.y}).y == p.y;
       },
       {}},
      {107, [](VillageScene& s) { return &s.btnAddCarriage->gameObject(); }, {}, {}},
      {109, button("Btn Market"), {}, {}},
      {110, [market](VillageScene& s) { return market(s)->getBlockAt(0); }, {}, {}},
      {111, [market](VillageScene& s) { return market(s)->btnClose.get(); }, {}, {}},
      {114, button("Btn Tavern"), {}, {}},
      {115, [tavern](VillageScene& s) { return tavern(s)->getBlockAt(0); }, {}, {}},
      {118, [tavern](VillageScene& s) { return tavern(s)->btnClose.get(); }, {}, {}},
      {119, {}, plotOf(Building::Type::Hall), {}},
      {120, {}, plotOf(Building::Type::Residence), {}},
      {121, {}, plotOf(std::nullopt), {}},
      {123, {}, {}, button("Btn Village Info")},
      {124, {}, {}, [](VillageScene& s) { return &s.btnBack->gameObject(); }},
  };
  auto sheetOpen = [&] {
    VillageInfoDialog* d = VillageSheetLayouts::forScene(map);
    if (d && d->isVisible()) return;
    map.hideAllDialogs();
    map.showVillageInfo(gd().getVillage(11));
    h().advance(0.6, 0.05);
  };
  for (const std::string& lang : LocalizationManager::getLanguageCodeList()) {
    LocalizationManager::setLanguage(lang);
    for (const TutorialStep<MapScene>& step : MapScene::tutorialSteps()) {
      // These two bring up a question and an alert instead of a message with a pointer, so there
      // is nothing here to measure.
      if (step.state == TutorialSteps::kSkipQuestion || step.state == static_cast<int>(Tut::ALL_COMPLETED))
        continue;
      SCOPED_TRACE(lang + " map step " + std::to_string(step.state));
      MS e;
      e.state = step.state;
      for (const MS& m : mapShows)
        if (m.state == step.state) e = m;
      // The steps taught inside the village sheet need it open. For the others showStep gets no
      // function and closes every window, so a sheet left from the step before cannot hide the
      // map.
      const bool bSheet = step.state >= TutorialSteps::kFavourite && step.state <= TutorialSteps::kCloseSheet;
      showStep(map, step.state, bSheet ? std::function<void()>(sheetOpen) : nullptr);
      expectStepShows(map, e);
    }
  }

  map.hideTutorial();
  map.hideAllDialogs();
  h().advance(0.6, 0.05);
  TempData::Instance()->currVillage = gd().getVillage(29);
  gd().removeTutorialTriggered(Tut::TUT_WELCOME);
  changeScene("VillageScene");
  // From here on the market entries of the table can be used; before this line they would read a
  // null scene.
  vs = VillageScene::Instance.get();
  ASSERT_TRUE(vs && vs->isShowingTutorial());
  auto windowOf = [&](int state) { return windowOfStep(*vs, state); };
  for (const std::string& lang : LocalizationManager::getLanguageCodeList()) {
    LocalizationManager::setLanguage(lang);
    for (const TutorialStep<VillageScene>& step : VillageScene::tutorialSteps()) {
      // This step ends the lessons and marks them as done instead of showing one, and the loop has
      // to go through them again in the next language.
      if (step.state == TutorialSteps::kLessonsDone) continue;
      SCOPED_TRACE(lang + " village step " + std::to_string(step.state));
      VS e;
      e.state = step.state;
      for (const VS& v : villageShows)
        if (v.state == step.state) e = v;
      showStep(*vs, step.state, windowOf(step.state));
      expectStepShows(*vs, e);
    }
  }
  LocalizationManager::setLanguage("en");
}

}  // namespace
