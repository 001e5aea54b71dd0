// The scene's tutorial panel and its once-per-scene intro, the pointing indicators of tutorials with
// their spotlight mask, and the adjustable-panel hook.
#include <algorithm>

#include "core/user_pref.h"
#include "core/utils_geometry_min.h"
#include "engine/pointer.h"
#include "engine/render/sprite_mask.h"
#include "core/utils_device.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/template.h"
#include "framework/dialog_ui.h"
#include "framework/effects_text.h"
#include "framework/my_scene.h"
#include "framework/sound_manager.h"

using engine::GameObject;
using engine::Vec2;

// --- Tutorial panel ---

bool MyScene::showTutorialPanel(float duration) {
  GameObject* panel = tutorialPanel.get();
  if (!panel) {
    logWarning("there is no tutorial panel!");
    return false;
  }
  pause(false);
  panel->setActive(true);
  SoundManager::playBeep(1);
  if (duration > 0.0f) {
    bTutorialPanelSkippable = false;
    engine::Ref<MyScene> self(this);
    delayProcess(duration, [self] {
      if (self) self->bTutorialPanelSkippable = true;
    });
  }
  return true;
}

void MyScene::hideTutorialPanel() {
  GameObject* panel = tutorialPanel.get();
  if (!panel || !bTutorialPanelSkippable) return;
  resume();
  panel->setActive(false);
}

void MyScene::showIntroTutorialPanel(float duration) {
  GameObject* panel = tutorialPanel.get();
  GameObject* intro = panel ? panel->findChild("Intro") : nullptr;
  if (!intro || !showTutorialPanel(duration)) return;
  intro->setActive(true);
  for (GameObject* c : intro->children()) {
    if (auto* fit = c->getComponent<AutoResizeTextBlock>()) fit->process();
  }
  SoundManager::playBeep(1);
}

void MyScene::doShowIntroTutorial() { showIntroTutorialPanel(0.0f); }

void MyScene::showIntroTutorialOnce() {
  const std::string key = MyUtilsDevice::getCurrentSceneName();
  if (key.empty() || UserPref::get(key, 0) != 0) return;
  UserPref::set(key, 1);
  showIntroTutorialPanel(2.0f);
}

// --- Pointing indicators ---

GameObject* MyScene::showIndicatorAtTarget(GameObject* target, Vec2 offset) {
  return showIndicatorAtTarget(target, offset, {1.0f, 1.0f});
}

GameObject* MyScene::showIndicatorAtTarget(GameObject* target, Vec2 offset, Vec2 scale, bool bStopShaking,
                                           bool bCreateNew, bool bNoMask, bool bConsiderCameraPos) {
  (void)bCreateNew;
  if (!target) return nullptr;
  indicatedTarget = target;
  Vec2 p = dialog_ui::rectOf(target) ? dialog_ui::uiWorldPosition(target) : target->position().xy();
  if (!dialog_ui::rectOf(target)) {
    // A world object: the camera's view decides where it is on screen.
    if (bConsiderCameraPos) {
      if (engine::Camera* cam = engine::Camera::main()) p = p + cam->gameObject().position().xy();
    }
    if (bNoMask) {
      hideTargetedMask();
    } else {
      const Vec2 size = MyUtilsGeometryMin::getBoundarySize(target);
      showTargetedMask(p, 1.5f * std::max(size.x, size.y));
    }
    p = engine::Pointer::worldToScreen(p);
  } else {
    hideTargetedMask();
  }
  return showIndicator(p + offset, scale, bStopShaking);
}

GameObject* MyScene::showIndicator(Vec2 pos) { return showIndicator(pos, {1.0f, 1.0f}, false); }

GameObject* MyScene::showIndicator(Vec2 pos, Vec2 scale, bool bStopShaking) {
  (void)bStopShaking;
  GameObject* canvas = UICanvas.get();
  if (!canvas || !engine::Templates::has("Templates/Indicator")) {
    logWarning("there is no indicator object!");
    return nullptr;
  }
  // Directly below the tutorial overlay when there is one; on top otherwise.
  GameObject* tutorial = canvas->findChild("Tutorial(Clone)");
  GameObject* indicator = engine::Templates::instantiate("Templates/Indicator", canvas, true);
  if (!indicator) return nullptr;
  if (tutorial) indicator->setSiblingIndex(tutorial->siblingIndex());
  indicator->setLocalScale({scale.x, scale.y, 1.0f});
  dialog_ui::setUiWorldPosition(indicator, pos);
  indicatorList.emplace_back(indicator);
  return indicator;
}

void MyScene::hideIndicator(GameObject* indicator, bool bClearTarget) {
  if (!indicator) {
    logWarning("there is no indicator object!");
  } else {
    indicator->setActive(false);
  }
  if (bClearTarget) indicatedTarget.reset();
}

void MyScene::clearIndicators() {
  for (const auto& i : indicatorList)
    if (i) engine::World::destroy(*i);
  indicatorList.clear();
  indicatedTarget.reset();
}

void MyScene::showTargetedMask(Vec2 pos, float size) {
  if (!targetedMask) {
    GameObject* m = dialog_ui::instantiateCommon("TargetedMask", nullptr, true);
    if (!m) return;
    if (GameObject* inner = m->findChild("Mask")) {
      for (auto* r : inner->getComponents<engine::SpriteRenderer>()) r->color.a = 0.5f;
    }
    targetedMask = m;
  }
  GameObject* m = targetedMask.get();
  m->setActive(true);
  m->setPosition({pos.x, pos.y, 0.0f});
  if (size <= 0.1f) size = 1.0f;
  // The mask's sprite is one world unit across: its scale is the spotlight's size.
  if (auto* spot = m->getComponentInChildren<engine::SpriteMask>(true)) spot->gameObject().setLocalScale({size, size, 1.0f});
}

void MyScene::hideTargetedMask() { dialog_ui::setActive(targetedMask, false); }

void MyScene::onAdjustUIPosition(float offsetY) {
  if (adjustablePanel) initAdjustablePanelPosition(offsetY);
}
