// The scene's camera operations and its shaker, the scene's tutorial panel and its once-per-scene intro, the
// pointing indicators of tutorials with their spotlight mask, and the adjustable-panel hook.
#include <algorithm>

#include "core/user_pref.h"
#include "core/utils_device.h"
#include "core/utils_geometry_min.h"
#include "engine/device.h"
#include "engine/pointer.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/template.h"
#include "engine/time.h"
#include "engine/tween_targets.h"
#include "framework/camera_follow.h"
#include "framework/dialog_ui.h"
#include "framework/effects_motion.h"
#include "framework/effects_text.h"
#include "framework/my_scene.h"
#include "framework/sound_manager.h"
#include "framework/utils_delay.h"

using engine::GameObject;
using engine::Vec2;

// --- Camera ---

namespace {
// All camera moves share this key, so a new move restarts the wait that ends the last one.
constexpr const char* MOVE_CAMERA_KEY = "move_camera_key";
constexpr const char* NO_SMOOTH_CAMERA = "there is no SmoothCamera2D component!";

void tweenOrthographicSize(float to, float duration) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  // The tween may outlive the camera, so both of its functions check the Ref on every step.
  engine::Ref<engine::Camera> ref(cam);
  engine::tweenFloat(
      *cam, [ref] { return ref ? ref->orthographicSize : 0.0f; },
      [ref](float v) {
        if (ref) ref->orthographicSize = v;
      },
      to, duration);
}
}  // namespace

SmoothCamera2D* MyScene::getSmoothCamera() {
  // The component is kept once found. While there is none, each call looks again, so a camera that
  // appears later is picked up.
  if (!sc) {
    if (engine::Camera* cam = engine::Camera::main()) sc = cam->gameObject().getComponent<SmoothCamera2D>();
  }
  return sc.get();
}

Vec2 MyScene::getCameraPos() {
  SmoothCamera2D* cam = getSmoothCamera();
  if (!cam) {
    logWarning(NO_SMOOTH_CAMERA);
    // The origin is also a valid position, so callers cannot tell from the result that the camera
    // was missing.
    return {0.0f, 0.0f};
  }
  return cam->position();
}

MyScene::CameraBoundary MyScene::getCameraBoundary() {
  SmoothCamera2D* cam = getSmoothCamera();
  if (!cam) {
    logWarning(NO_SMOOTH_CAMERA);
    return {};
  }
  return {{cam->minX, cam->minY}, {cam->maxX, cam->maxY}};
}

void MyScene::shiftCamera(engine::Vec3 offset) {
  // Counted from where the camera is now, not from a target it is still moving to: two quick
  // shifts do not add up in full. The offset's z is ignored.
  const Vec2 p = getCameraPos();
  moveCamera({p.x + offset.x, p.y + offset.y});
}

void MyScene::moveCamera(Vec2 endPos) {
  moveCamera(endPos, worldSize);
}

void MyScene::moveCamera(Vec2 endPos, Vec2 aWorldSize) {
  (void)aWorldSize;
  SmoothCamera2D* cam = getSmoothCamera();
  if (!cam) {
    logWarning(NO_SMOOTH_CAMERA);
    return;
  }
  cam->setTargetPosition({endPos.x, endPos.y, SmoothCamera2D::DEFAULT_POS_Z});
  // The target lives half a second after the last of a series of moves; then the camera stays
  // where it got to.
  stopDelayProcess(MOVE_CAMERA_KEY);
  delayProcess(
      0.5f,
      [self = engine::Ref<MyScene>(this)] {
        if (!self) return;
        if (SmoothCamera2D* c = self->sc.get()) c->resetTargetPosition();
      },
      MOVE_CAMERA_KEY);
}

void MyScene::updateCameraPos(Vec2 pos) {
  if (engine::Camera* cam = engine::Camera::main())
    cam->gameObject().setPosition({pos.x, pos.y, engine::Camera::kDefaultZ});
}

float MyScene::resizeCamera(float targetSize, Vec2 endPos, float padding, float duration) {
  tweenOrthographicSize(targetSize, duration);
  const float screenH = static_cast<float>(engine::Device::screenHeight());
  // The orthographic size is half the view's height, so this is world units per pixel. A size of 5
  // on a screen 1000 pixels high gives 0.01, and a screenSize of 1600 by 1000 becomes 16 by 10
  // plus padding. A height of 0 leaves the padding alone.
  const float u = screenH > 0.0f ? 2.0f * targetSize / screenH : 0.0f;
  const Vec2 target{screenSize.x * u + padding, screenSize.y * u + padding};
  if (SmoothCamera2D* cam = getSmoothCamera()) cam->setTargetWorldSize(target);
  moveCamera(endPos, target);
  // Returned at once, for the caller to time what follows; nothing here waits.
  return duration;
}

float MyScene::restoreCamera(float duration) {
  tweenOrthographicSize(5.0f, duration);
  moveCamera({0.00000001f, 0.0f});
  // Not the scene's own delayed call: it must run even if the scene's object is switched off.
  MyUtilsDelay::delayProcess(duration, [self = engine::Ref<MyScene>(this)] {
    if (!self) return;
    if (SmoothCamera2D* cam = self->sc.get()) cam->resetMode();
    // Puts the camera exactly on the origin once the zoom's time is over, wherever the move had
    // got to.
    self->setCameraPosition({0.0f, 0.0f});
  });
  return duration;
}

void MyScene::translateCameraPosition(Vec2 offset) {
  SmoothCamera2D* cam = getSmoothCamera();
  if (!cam) {
    logWarning(NO_SMOOTH_CAMERA);
    return;
  }
  cam->translate({offset.x, offset.y, 0.0f});
}

void MyScene::setCameraPosition(Vec2 endPos) {
  SmoothCamera2D* cam = getSmoothCamera();
  if (!cam) {
    logWarning(NO_SMOOTH_CAMERA);
    return;
  }
  cam->setPosition(endPos);
}

void MyScene::resetCameraPosition() {
  setCameraPosition({0.0f, 0.0f});
}

void MyScene::disableCamera() {
  SmoothCamera2D* cam = getSmoothCamera();
  if (!cam) {
    logWarning(NO_SMOOTH_CAMERA);
    return;
  }
  cam->setEnabled(false);
}

void MyScene::enableCamera() {
  SmoothCamera2D* cam = getSmoothCamera();
  if (!cam) {
    logWarning(NO_SMOOTH_CAMERA);
    return;
  }
  cam->setEnabled(true);
  // Enabling the component is not enough in this mode: its periodic call has to be started again.
  if (cam->bHandleByPeriod) cam->startPeriodCall();
}

void MyScene::shakeCamera(float duration, float power) {
  CameraShake* shaker = cameraShaker.get();
  if (!shaker) {
    logWarning("camera shaker is null!");
    return;
  }
  // Setting these two values is all it takes: CameraShake::onFrame() does the shaking. A new call
  // replaces what is left of a running shake.
  shaker->shakeDuration = duration;
  shaker->shakeAmount = power;
}

// --- Camera shaker ---

void CameraShake::onCreated() {
  if (!camTransform) camTransform = &gameObject();
}

void CameraShake::onActivated() {
  // The rest position is taken on activation. Every shake offset is added to it and not to the
  // last frame's place, so the camera does not drift.
  if (GameObject* t = camTransform.get()) originalPos = t->localPosition();
}

void CameraShake::onFrame() {
  GameObject* t = camTransform.get();
  if (!t) return;
  if (shakeDuration > 0.0f) {
    engine::Vec3 r;
    // Draws from a cube until the point lies within the unit sphere, which spreads directions
    // evenly and keeps the shift within shakeAmount. (0.9, 0.9, 0.9) has a squared length of 2.43
    // and is drawn again.
    do {
      r = {engine::Random::range(-1.0f, 1.0f), engine::Random::range(-1.0f, 1.0f),
           engine::Random::range(-1.0f, 1.0f)};
    } while (r.x * r.x + r.y * r.y + r.z * r.z > 1.0f);
    t->setLocalPosition({originalPos.x + r.x * shakeAmount, originalPos.y + r.y * shakeAmount,
                         originalPos.z + r.z * shakeAmount});
    // decreaseFactor sets how fast the time runs out: with 2, a duration of 1 lasts half a second.
    shakeDuration -= engine::Time::deltaTime() * decreaseFactor;
  } else {
    shakeDuration = 0.0f;
    // Written on every frame without a shake, so any other change to this local position is
    // undone. Move the parent instead, or activate the shaker anew to take a new rest position.
    t->setLocalPosition(originalPos);
  }
}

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
  // For this long hideTutorialPanel() does nothing, so a quick tap cannot close the panel unread.
  // With 0 the flag keeps its value.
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
  // Returns before resume(), so the game stays paused as long as the panel is showing.
  if (!panel || !bTutorialPanelSkippable) return;
  resume();
  panel->setActive(false);
}

void MyScene::showIntroTutorialPanel(float duration) {
  GameObject* panel = tutorialPanel.get();
  GameObject* intro = panel ? panel->findChild("Intro") : nullptr;
  // The intro is looked for first: without it the panel is not opened and the game is not paused.
  if (!intro || !showTutorialPanel(duration)) return;
  intro->setActive(true);
  for (GameObject* c : intro->children()) {
    if (auto* fit = c->getComponent<AutoResizeTextBlock>()) fit->process();
  }
  SoundManager::playBeep(1);
}

void MyScene::doShowIntroTutorial() {
  showIntroTutorialPanel(0.0f);
}

void MyScene::showIntroTutorialOnce() {
  const std::string key = MyUtilsDevice::getCurrentSceneName();
  if (key.empty() || UserPref::get(key, 0) != 0) return;
  // Noted under the scene's name before the panel is shown, so the intro is tried once, even if
  // the scene turns out to have no panel.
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
  // A UI target gives its place on the canvas, ready for use; any other object gives a world
  // position that must be converted below.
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
      // The mask lives in the world, so it is placed before p becomes a screen position. A target
      // of 2 by 1 gets a spotlight of 3.
      showTargetedMask(p, 1.5f * std::max(size.x, size.y));
    }
    p = engine::Pointer::worldToScreen(p);
  } else {
    // UI targets get no spotlight, and one left from an earlier target is taken down.
    hideTargetedMask();
  }
  // The offset is added after the conversion, so for world objects it is in screen units.
  return showIndicator(p + offset, scale, bStopShaking);
}

GameObject* MyScene::showIndicator(Vec2 pos) {
  return showIndicator(pos, {1.0f, 1.0f}, false);
}

GameObject* MyScene::showIndicator(Vec2 pos, Vec2 scale, bool bStopShaking) {
  GameObject* canvas = UICanvas.get();
  if (!canvas || !engine::Templates::has("Templates/Indicator")) {
    logWarning("there is no indicator object!");
    return nullptr;
  }
  // Directly below the tutorial overlay when there is one; on top otherwise.
  GameObject* tutorial = canvas->findChild("Tutorial(Clone)");
  GameObject* indicator = engine::Templates::instantiate("Templates/Indicator", canvas, true);
  if (!indicator) return nullptr;
  // Taking the overlay's index pushes the overlay up by one.
  if (tutorial) indicator->setSiblingIndex(tutorial->siblingIndex());
  indicator->setLocalScale({scale.x, scale.y, 1.0f});
  dialog_ui::setUiWorldPosition(indicator, pos);
  indicatorList.emplace_back(indicator);
  // An unstopped shaker makes the pointer bob.
  if (auto* shaker = indicator->getComponentInChildren<MyShaker>(true)) shaker->bStopped = bStopShaking;
  return indicator;
}

// Switches the indicator off without destroying it; it stays in indicatorList until
// clearIndicators().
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
  // The mask is made on first use and then kept; hiding merely switches it off, and the
  // half-transparent colour is set this once.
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
  // A target without a measurable size still gets a spotlight one unit across.
  if (size <= 0.1f) size = 1.0f;
  // The mask's sprite is one world unit across: its scale is the spotlight's size.
  if (auto* spot = m->getComponentInChildren<engine::SpriteMask>(true))
    spot->gameObject().setLocalScale({size, size, 1.0f});
}

void MyScene::hideTargetedMask() {
  dialog_ui::setActive(targetedMask, false);
}

void MyScene::onAdjustUIPosition(float offsetY) {
  if (adjustablePanel) initAdjustablePanelPosition(offsetY);
}
