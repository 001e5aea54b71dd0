// BaseScene's tutorial engine: the current step, the message panel whose click advances it, and the
// four pointers (an arrow and a finger, in the world and on the UI).
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/my_utils.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/tween_targets.h"
#include "engine/ui/rect_transform.h"
#include "framework/dialog_ui.h"
#include "framework/effects_motion.h"
#include "framework/sound_manager.h"
#include "framework/utils_layout.h"
#include "framework/utils_sprite.h"
#include "scenes/base/base_scene.h"

namespace {

engine::GameObject* instantiateTemplate(const std::string& name, engine::GameObject* parent) {
  MyTemplate t = MyUtils::loadTemplate(name);
  return t ? t.instantiate(parent, true) : nullptr;
}

// The pointer's own tweens and those of its rect (UI pointers move by their anchored position).
void stopTweens(engine::GameObject& obj) {
  engine::killTweens(obj);
  if (auto* rt = obj.getComponent<engine::RectTransform>()) engine::killTweens(*rt);
}

void setFlipY(engine::GameObject& obj, bool bInvert) {
  engine::Vec3 s = obj.localScale();
  s.y = bInvert ? -std::fabs(s.y) : std::fabs(s.y);
  obj.setLocalScale(s);
}

}  // namespace

// --- Steps ---

void BaseScene::showTutorial(int state) {
  log("####### showTutorial: " + std::to_string(state));
  hideAllTutorialRelatedObjects();
  bTutorialEnabled = true;
  tutorialState = state;
}

void BaseScene::hideTutorial() {
  bTutorialEnabled = false;
  hideAllTutorialRelatedObjects();
}

void BaseScene::hideAllTutorialRelatedObjects() {
  hideAllIndicators();
  hideTutorialPanel();
  hideGrowls();
}

void BaseScene::showNextTutorial() {
  showTutorial(tutorialState + 1);
}

bool BaseScene::attemptShowNextTutorial(Const::TutorialCategory state, bool bIncludeNextState) {
  return attemptShowNextTutorial(static_cast<int>(state), bIncludeNextState);
}

bool BaseScene::attemptShowNextTutorial(int state, bool bIncludeNextState) {
  if (!bTutorialEnabled) return false;
  if (tutorialState != state && !(bIncludeNextState && tutorialState == state + 1)) return false;
  showTutorial(tutorialState + 1);
  return true;
}

// --- Message panel ---

void BaseScene::showTutMessage(const std::string& msg, bool bClickShowNext) {
  MyCallback cb;
  if (bClickShowNext) {
    engine::Ref<BaseScene> self(this);
    cb = [self] {
      if (self) self->showNextTutorial();
    };
  }
  showTutMessage(msg, std::move(cb));
}

void BaseScene::showTutMessage(const std::string& msg, MyCallback aClickTutNextCB) {
  engine::GameObject* panel = tutorialPanel.get();
  if (!panel || msg.empty()) {
    logWarning("tutorialPanel or msg is empty!");
    return;
  }
  const std::string text = msg.find("S_TUT_") != std::string::npos ? MyUtils::getString(msg) : msg;
  clickTutNextCB = std::move(aClickTutNextCB);
  // The scene goes on running under this panel, unlike under the intro panels.
  panel->setActive(true);
  // Above the windows that a step opens, below the alerts.
  if (engine::GameObject* m = alertMask.get(); m && m->parent() == panel->parent()) {
    panel->setAsLastSibling();
    panel->setSiblingIndex(m->siblingIndex());
  }
  engine::GameObject* scroll = panel->findChild("Scrollable Panel");
  engine::GameObject* display = panel->findChild("Scrollable Panel/Viewport/Display Panel");
  engine::GameObject* label = panel->findChild("Scrollable Panel/Viewport/Display Panel/Text");
  if (!label) {
    logWarning("the tutorial panel has no text!");
    return;
  }
  MyUtilsSprite::changeText(label, text);
  const float h = MyUtilsLayout::getActualHeight(label);
  if (display) MyUtilsLayout::setUIHeight(display, h);
  if (scroll)
    MyUtilsLayout::setUIHeight(scroll, std::clamp(h + 20.0f, TUT_PANEL_MIN_HEIGHT, TUT_PANEL_MAX_HEIGHT));
}

void BaseScene::doClickTutPanel() {
  if (clickTutNextCB) {
    // The step it starts may store the next callback.
    MyCallback cb = clickTutNextCB;
    cb();
  }
}

// --- Pointers ---

engine::GameObject* BaseScene::placeWorldIndicator(engine::Ref<engine::GameObject>& slot,
                                                   const std::string& templateName, engine::Vec2 pos,
                                                   bool bInvert) {
  if (!slot) {
    slot = instantiateTemplate(templateName, uiLayer.get());
    if (!slot) {
      logWarning("cannot load the template: " + templateName);
      return nullptr;
    }
  }
  engine::GameObject* obj = slot.get();
  obj->setActive(true);
  obj->setAsLastSibling();
  // The picture may be a child of the pointer (so that it can bob): measure that.
  engine::GameObject* picture = obj;
  if (!obj->getComponent<engine::Renderer>()) {
    if (engine::GameObject* img = obj->findChild("Image")) picture = img;
  }
  float y = pos.y - (MyUtils::getBoundarySize(picture).y * 0.5f + 0.1f);
  setFlipY(*obj, bInvert);
  if (bInvert) y += INVERTED_INDICATOR_OFFSET;
  obj->setPosition({pos.x, y, 0.0f});
  SoundManager::playBeep(1);
  return obj;
}

engine::GameObject* BaseScene::placeUIIndicator(engine::Ref<engine::GameObject>& slot,
                                                const std::string& templateName, engine::Vec2 pos,
                                                bool bInvert) {
  if (!slot) {
    slot = instantiateTemplate(templateName, UICanvas.get());
    if (!slot) {
      logWarning("cannot load the template: " + templateName);
      return nullptr;
    }
  }
  engine::GameObject* obj = slot.get();
  obj->setActive(true);
  // Just below the alert mask: alerts cover the pointer, the rest of the UI lies under it.
  if (engine::GameObject* m = alertMask.get(); m && m->parent() == obj->parent()) {
    obj->setAsLastSibling();
    obj->setSiblingIndex(m->siblingIndex());
  } else {
    obj->setAsLastSibling();
  }
  stopTweens(*obj);
  if (auto* shaker = obj->getComponent<MyShaker>()) {
    shaker->reset();
    shaker->setEnabled(true);
  }
  setFlipY(*obj, bInvert);
  dialog_ui::setUiWorldPosition(obj, {pos.x, pos.y + (bInvert ? INVERTED_INDICATOR_UI_OFFSET : 0.0f)});
  SoundManager::playBeep(1);
  return obj;
}

void BaseScene::showArrowIndicator(engine::Vec2 pos, bool bInvert) {
  placeWorldIndicator(arrowIndicator, "GUI/ArrowIndicator", pos, bInvert);
}

void BaseScene::showFingerIndicator(engine::Vec2 pos, bool bInvert) {
  placeWorldIndicator(fingerIndicator, "GUI/FingerIndicator", pos, bInvert);
}

void BaseScene::showArrowIndicator(engine::GameObject* refObj, engine::Vec2 offset) {
  // Only once the arrow exists: a pointer at an object follows an earlier pointer at a point.
  if (!arrowIndicator || !refObj) return;
  const engine::Vec3 p = refObj->position();
  showArrowIndicator(engine::Vec2{p.x + offset.x, p.y + offset.y}, false);
}

void BaseScene::showArrowIndicatorUI(engine::Vec2 pos, bool bInvert, MyCallback callback) {
  if (placeUIIndicator(arrowIndicatorUI, "GUI/ArrowIndicatorUI", pos, bInvert) && callback) callback();
}

void BaseScene::showFingerIndicatorUI(engine::Vec2 pos, bool bInvert, MyCallback callback) {
  if (placeUIIndicator(fingerIndicatorUI, "GUI/FingerIndicatorUI", pos, bInvert) && callback) callback();
}

void BaseScene::hideIndicatorObject(engine::Ref<engine::GameObject>& slot, bool bStopTweens) {
  engine::GameObject* obj = slot.get();
  if (!obj) return;
  if (bStopTweens) stopTweens(*obj);
  obj->setActive(false);
}

void BaseScene::hideArrowIndicator() {
  hideIndicatorObject(arrowIndicator, false);
}

void BaseScene::hideFingerIndicator() {
  hideIndicatorObject(fingerIndicator, true);
}

void BaseScene::hideArrowIndicatorUI() {
  hideIndicatorObject(arrowIndicatorUI, true);
}

void BaseScene::hideFingerIndicatorUI() {
  hideIndicatorObject(fingerIndicatorUI, true);
}

void BaseScene::hideAllIndicators() {
  hideArrowIndicator();
  hideFingerIndicator();
  hideArrowIndicatorUI();
  hideFingerIndicatorUI();
}

void BaseScene::moveFingerIndicatorUI(engine::Vec2 pos, float duration, bool bShiftMode, int loop) {
  engine::GameObject* obj = fingerIndicatorUI.get();
  if (!obj) return;
  if (auto* shaker = obj->getComponent<MyShaker>()) {
    shaker->reset();
    shaker->setEnabled(false);
  }
  engine::RectTransform* rt = dialog_ui::rectOf(obj);
  if (!rt) return;
  engine::killTweens(*rt);
  // UI objects are placed by their anchored position: move that, by the same offset as the point.
  const engine::Vec2 p0 = dialog_ui::uiWorldPosition(obj);
  const engine::Vec2 a0 = rt->anchoredPosition;
  const engine::Vec2 a1 = a0 + ((bShiftMode ? p0 + pos : pos) - p0);
  const int loops = std::max(1, loop);
  engine::Ref<engine::RectTransform> ref(rt);
  auto getX = [ref] { return ref ? ref->anchoredPosition.x : 0.0f; };
  auto setX = [ref](float v) {
    if (ref) ref->anchoredPosition.x = v;
  };
  auto getY = [ref] { return ref ? ref->anchoredPosition.y : 0.0f; };
  auto setY = [ref](float v) {
    if (ref) ref->anchoredPosition.y = v;
  };
  engine::tweenFloat(*rt, getX, setX, a1.x, duration).setLoops(loops);
  engine::tweenFloat(*rt, getY, setY, a1.y, duration).setLoops(loops).onComplete([ref, a0] {
    if (ref) ref->anchoredPosition = a0;
  });
}

// The pointer's tip on the target's edge: below it pointing up, or from above pointing down where
// there is no room below (buttons along the bottom edge). The finger's tip sits left of its
// picture's centre; a flipped finger does not read as a finger, so from above the arrow points.
void BaseScene::pointAtUI(engine::GameObject* target, bool bFinger) {
  engine::RectTransform* rt = target ? dialog_ui::rectOf(target) : nullptr;
  if (!rt) return;
  const engine::UiRect r = rt->worldRect();
  const float h = bFinger ? POINTER_FINGER_SIZE.y : POINTER_ARROW_SIZE.y;
  const bool bAbove = r.y - h < POINTER_SCREEN_MARGIN;
  const float inset = std::min(POINTER_TIP_INSET, r.height * 0.5f);
  if (bAbove) {
    const float tipY = r.yMax() - inset;
    // Flipped, the pointer is raised by the inverted offset: take that back out.
    showArrowIndicatorUI({r.center().x, tipY + POINTER_ARROW_SIZE.y * 0.5f - INVERTED_INDICATOR_UI_OFFSET},
                         true);
    return;
  }
  const float tipY = r.y + inset;
  if (bFinger)
    showFingerIndicatorUI({r.center().x - POINTER_FINGER_TIP_X, tipY - h * 0.5f}, false);
  else
    showArrowIndicatorUI({r.center().x, tipY - h * 0.5f}, false);
}

engine::GameObject* BaseScene::shownTutorialPointer() const {
  for (const engine::Ref<engine::GameObject>* slot :
       {&fingerIndicatorUI, &arrowIndicatorUI, &fingerIndicator, &arrowIndicator})
    if (engine::GameObject* o = slot->get(); o && o->activeInHierarchy()) return o;
  return nullptr;
}

void BaseScene::pointTutorialAt(TutorialPointer pointer, engine::GameObject* uiTarget,
                                std::optional<engine::Vec2> worldPoint) {
  switch (pointer) {
    case TutorialPointer::None:
      break;
    case TutorialPointer::WorldFinger:
      if (worldPoint) showFingerIndicator(*worldPoint, false);
      break;
    case TutorialPointer::WorldArrow:
      if (worldPoint) showArrowIndicator(*worldPoint, false);
      break;
    case TutorialPointer::UIArrow:
    case TutorialPointer::UIFinger:
      if (uiTarget && uiTarget->activeInHierarchy())
        pointAtUI(uiTarget, pointer == TutorialPointer::UIFinger);
      break;
  }
}

std::optional<engine::UiRect> BaseScene::tutorialTargetRect(engine::GameObject* uiTarget,
                                                            std::optional<engine::Vec2> worldPoint) const {
  if (uiTarget) {
    if (engine::RectTransform* rt = dialog_ui::rectOf(uiTarget)) return rt->worldRect();
  }
  if (worldPoint) {
    if (engine::Camera* cam = engine::Camera::main()) {
      const engine::Vec3 p = cam->worldToScreenPoint({worldPoint->x, worldPoint->y, 0.0f});
      // The pointer stands below the point: keep both clear.
      return engine::UiRect{p.x - POINTER_FINGER_SIZE.x, p.y - POINTER_FINGER_SIZE.y * 1.5f,
                            POINTER_FINGER_SIZE.x * 2.0f, POINTER_FINGER_SIZE.y * 2.0f};
    }
  }
  return std::nullopt;
}

// At the bottom unless that covers what the step shows, its pointer or the button it asks for;
// then under the bar, or else in the first place between them that leaves all of them clear.
void BaseScene::placeTutorialPanel(engine::GameObject* uiTarget, std::optional<engine::Vec2> worldPoint,
                                   engine::GameObject* askedFor) {
  engine::GameObject* panel = tutorialPanel.get();
  engine::RectTransform* rt = panel ? dialog_ui::rectOf(panel) : nullptr;
  if (!rt) return;
  rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.0f};
  rt->anchoredPosition = {0.0f, TUT_PANEL_EDGE_GAP};
  engine::GameObject* scroll = panel->findChild("Scrollable Panel");
  engine::RectTransform* srt = scroll ? dialog_ui::rectOf(scroll) : nullptr;
  if (!srt) return;
  std::vector<engine::UiRect> keep;
  auto keepObject = [&keep](engine::GameObject* o) {
    if (!o || !o->activeInHierarchy()) return;
    if (engine::RectTransform* r = dialog_ui::rectOf(o)) keep.push_back(r->worldRect());
  };
  if (uiTarget && !uiTarget->activeInHierarchy()) uiTarget = nullptr;
  if (uiTarget || worldPoint)
    if (const std::optional<engine::UiRect> t = tutorialTargetRect(uiTarget, worldPoint)) keep.push_back(*t);
  keepObject(askedFor);
  if (engine::GameObject* p = shownTutorialPointer(); p && p->parent() == panel->parent()) keepObject(p);
  if (keep.empty()) return;
  auto overlaps = [](const engine::UiRect& a, const engine::UiRect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
  };
  const engine::UiRect bottom = srt->worldRect();
  float screenTop = MyUtils::getScreenSize().y;
  if (engine::RectTransform* canvas = panel->parent() ? dialog_ui::rectOf(panel->parent()) : nullptr)
    screenTop = canvas->worldRect().yMax();
  const float lowest = bottom.y;
  const float highest = std::max(lowest, screenTop - TUT_PANEL_TOP_GAP - bottom.height);
  // Candidate bottoms: the bottom edge, under the bar, then just above or below each thing to keep
  // clear, lowest first.
  std::vector<float> spots;
  for (const engine::UiRect& k : keep) {
    spots.push_back(k.yMax() + POINTER_SCREEN_MARGIN);
    spots.push_back(k.y - POINTER_SCREEN_MARGIN - bottom.height);
  }
  std::sort(spots.begin(), spots.end());
  spots.insert(spots.begin(), {lowest, highest});
  float chosen = highest;
  for (float y : spots) {
    if (y < lowest || y > highest) continue;
    const engine::UiRect m{bottom.x, y, bottom.width, bottom.height};
    if (std::none_of(keep.begin(), keep.end(), [&](const engine::UiRect& k) { return overlaps(m, k); })) {
      chosen = y;
      break;
    }
  }
  rt->anchoredPosition.y += chosen - lowest;
}

void BaseScene::showTutorialToast(const std::string& text) {
  // Followed by its own ticket: the toast at the bottom of the stack may be another one, and while
  // an open window leaves room for no more this one waits in the queue.
  growl(text, true, TUT_TOAST_SECONDS);
  tutorialToast = lastGrowl;
}

bool BaseScene::isTutorialStepShown(bool bToast) {
  if (bToast) {
    return isGrowlShownOrWaiting(tutorialToast);
  }
  if (engine::GameObject* p = tutorialPanel.get(); p && p->activeSelf()) return true;
  if (shownTutorialPointer()) return true;
  // A question of the step (or an alert over it) is up.
  return isShowingAlertCfmPrompt();
}
