#pragma once
// A scene's tutorial script as one table: for each step its text, what its pointer points at, how it
// goes on, and what it needs on screen. BaseScene shows a step from its row (`runTutorialStep`) and
// keeps it alive while the player does something else (`keepTutorialStep`).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/my_behaviour.h"
#include "engine/object_math.h"
#include "engine/ref.h"
#include "framework/sound_manager.h"

namespace engine {
class GameObject;
}
class BaseScene;

enum class TutorialPointer { None, WorldFinger, WorldArrow, UIArrow, UIFinger };

// The steps that code outside the step tables names: the windows and commands that move a script on
// or wait for a step use these, and so do the tables' rows.
namespace TutorialSteps {
// The map's welcome.
inline constexpr int kWelcome = 1;
inline constexpr int kSkipQuestion = 2;
inline constexpr int kEnterVillage = 3;
// The village lessons.
inline constexpr int kVillageLessons = 101;
inline constexpr int kBuildGuild = 105;
inline constexpr int kBuyCarriage = 107;
inline constexpr int kOpenMarket = 109;
inline constexpr int kBuyGoods = 110;
inline constexpr int kCloseMarket = 111;
inline constexpr int kAfterMarket = 112;
inline constexpr int kOpenTavern = 114;
inline constexpr int kHireGuard = 115;
inline constexpr int kCloseTavern = 118;
inline constexpr int kAfterTavern = 119;
inline constexpr int kOpenVillageSheet = 123;
inline constexpr int kLastLesson = 124;
inline constexpr int kLessonsDone = 125;
// The tour of the map.
inline constexpr int kMapTour = 201;
inline constexpr int kPickTourVillage = 204;
inline constexpr int kFavourite = 205;
inline constexpr int kPriceList = 209;
inline constexpr int kCloseSheet = 210;
inline constexpr int kMoveCarriage = 211;
inline constexpr int kMapTourEnd = 218;
}  // namespace TutorialSteps

template <class Scene>
struct TutorialStep {
  int state = 0;
  // The message key; `format` writes the text instead when it has figures in it.
  std::string text;
  std::function<std::string(Scene&)> format;
  TutorialPointer pointer = TutorialPointer::None;
  // What the pointer shows: a UI object, or a point of the world.
  std::function<engine::GameObject*(Scene&)> uiTarget;
  std::function<std::optional<engine::Vec2>(Scene&)> worldTarget;
  // The button the message asks the player to press when no pointer shows it: the message leaves
  // it in sight.
  std::function<engine::GameObject*(Scene&)> askedFor;
  // The click on the message hides it and shows the pointer: the step then waits for the player.
  bool bPointOnClick = false;
  // Shown as a toast, so that the scene stays free to click; shown again when it has gone.
  bool bToast = false;
  bool bSilent = false;
  // A pointer at a window that is still coming in waits this long.
  float pointDelay = 0.0f;
  // The step a click on the message shows; 0 for the next one.
  int next = 0;
  // Run when the step starts (not when it is shown again), and each time it shows.
  std::function<void(Scene&)> onEnter;
  std::function<void(Scene&)> onShow;
  // The player is at work on the step (a panel of it is open): nothing needs showing again.
  std::function<bool(Scene&)> busy;
  // Another step to show instead when what this one needs is gone (the window it works in was closed)
  // or what it asks for is already done; 0 to stay.
  std::function<int(Scene&)> redirect;
};

// A new row of a script under construction, with its state and message key.
template <class Scene>
TutorialStep<Scene>& addTutorialStep(std::vector<TutorialStep<Scene>>& steps, int state,
                                     std::string text = {}) {
  steps.emplace_back();
  steps.back().state = state;
  steps.back().text = std::move(text);
  return steps.back();
}

// The message key of a script's numbered lesson: the prefix and the number in two digits.
inline std::string numberedTutorialKey(const std::string& prefix, int number) {
  const std::string n = std::to_string(number);
  return prefix + (number < 10 ? "0" + n : n);
}

// The step points at the close button of the window `open` finds (none while it is not open) and
// waits for the player; once the window is gone, however it went, the script goes on at `next`.
template <class Scene, class Window>
void pointAtCloseButton(TutorialStep<Scene>& step, Window* (*open)(Scene&), int next) {
  step.pointer = TutorialPointer::UIFinger;
  step.uiTarget = [open](Scene& s) -> engine::GameObject* {
    Window* d = open(s);
    return d ? d->btnClose.get() : nullptr;
  };
  step.bPointOnClick = true;
  step.redirect = [open, next](Scene& s) { return open(s) ? 0 : next; };
}

template <class Scene>
const TutorialStep<Scene>* findTutorialStep(const std::vector<TutorialStep<Scene>>& steps, int state) {
  for (const TutorialStep<Scene>& s : steps)
    if (s.state == state) return &s;
  return nullptr;
}

template <class Scene>
std::string tutorialStepText(Scene& scene, const TutorialStep<Scene>& step) {
  return step.format ? step.format(scene) : step.text;
}

// Shows the step: its message (or toast), its pointer now or on the message's click, the message kept
// clear of what the step points at. `bAgain`: the same step shown again after the player did
// something else.
template <class Scene>
void runTutorialStep(Scene& scene, const TutorialStep<Scene>& step, bool bAgain) {
  if (step.onEnter && !bAgain) step.onEnter(scene);
  if (step.onShow) step.onShow(scene);
  const std::string text = tutorialStepText(scene, step);
  engine::Ref<Scene> self(&scene);
  const TutorialStep<Scene>* row = &step;
  auto point = [row](Scene& s) {
    s.pointTutorialAt(row->pointer, row->uiTarget ? row->uiTarget(s) : nullptr,
                      row->worldTarget ? row->worldTarget(s) : std::nullopt);
  };
  auto place = [row](Scene& s) {
    s.placeTutorialPanel(row->uiTarget ? row->uiTarget(s) : nullptr,
                         row->worldTarget ? row->worldTarget(s) : std::nullopt,
                         row->askedFor ? row->askedFor(s) : nullptr);
  };
  if (step.bToast) {
    scene.showTutorialToast(text);
    point(scene);
    return;
  }
  if (!text.empty()) {
    if (step.bPointOnClick) {
      scene.showTutMessage(text, [self, point] {
        if (!self) return;
        self->hideTutorialPanel();
        point(*self);
      });
    } else {
      const int next = step.next;
      scene.showTutMessage(text, [self, next] {
        if (!self) return;
        if (next)
          self->showTutorial(next);
        else
          self->showNextTutorial();
      });
    }
  }
  if (!step.bPointOnClick) {
    if (step.pointDelay > 0.0f) {
      const int state = step.state;
      scene.delayProcess(step.pointDelay, [self, state, point, place] {
        if (!self || !self->isShowingTutorial() || self->tutorialState != state) return;
        point(*self);
        place(*self);
      });
    } else {
      point(scene);
    }
  }
  place(scene);
  if (!step.bSilent && !bAgain) SoundManager::playNotify(1);
}

// A scene's showTutorial: the base bookkeeping, then the step's row (`script` names the scene in the
// warning for a state the table lacks).
template <class Scene>
void showTutorialFrom(Scene& scene, const std::vector<TutorialStep<Scene>>& steps, int state,
                      const std::string& script) {
  const bool bAgain = scene.isShowingTutorial() && scene.tutorialState == state;
  scene.BaseScene::showTutorial(state);
  if (const TutorialStep<Scene>* step = findTutorialStep(steps, state))
    runTutorialStep(scene, *step, bAgain);
  else
    MyBehaviour::logWarning("no " + script + " tutorial step " + std::to_string(state));
}

// Called every tenth of a second while a step runs: a step whose window has gone or whose action is
// done moves to the step its row names; a step that shows nothing any more (its message closed by
// Escape, its toast run out) is shown again.
template <class Scene>
void keepTutorialStep(Scene& scene, const std::vector<TutorialStep<Scene>>& steps) {
  const TutorialStep<Scene>* step = findTutorialStep(steps, scene.tutorialState);
  if (!step) return;
  if (step->redirect) {
    if (const int to = step->redirect(scene); to != 0 && to != scene.tutorialState) {
      scene.showTutorial(to);
      return;
    }
  }
  if (step->busy && step->busy(scene)) return;
  if (!scene.isTutorialStepShown(step->bToast)) scene.showTutorial(step->state);
}
