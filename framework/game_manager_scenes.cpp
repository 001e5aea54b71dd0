// The game manager's presentation role: the one road for changing scenes, the current scene, the
// screen's resolution class, the game font and the camera's follower.
#include "framework/game_manager_scenes.h"

#include <memory>
#include <string>

#include "core/const.h"
#include "core/language.h"
#include "core/my_utils.h"
#include "engine/callable.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/transition.h"
#include "engine/scene.h"
#include "engine/template.h"
#include "engine/text/font.h"
#include "framework/camera_follow.h"
#include "framework/my_dialog.h"
#include "framework/my_scene.h"

namespace {
const std::string kTransitionFolder = "GUI/";
}

// Runs in a fixed order: check the name, let the current scene exit, clear the dialogs, then load
// with the transition. If the transition can't be created or won't start, the scene is loaded
// directly, so once the old scene has exited a load is always requested.
void GameManagerScenes::changeScene(const std::string& targetSceneName, const std::string& transitionName) {
  MyScene* curr = MyScene::getCurrScene();
  const std::string currText = curr ? curr->gameObject().name() + " (MyScene)" : std::string();
  MyUtils::log(">>> curr scene: " + currText + ", target scene: " + targetSceneName);
  // Checked before anything is torn down, so that a bad name never leaves a scene half-exited.
  if (!engine::SceneManager::hasScene(targetSceneName)) {
    MyUtils::logWarning("changeScene: no scene named " + targetSceneName);
    return;
  }
  if (curr) curr->onExit();
  // The dialogs go with the old scene: emptied, not hidden.
  MyDialog::clearVisibleDialogs(false);
  engine::GameObject* screen =
      engine::Templates::instantiate(kTransitionFolder + transitionName, nullptr, true);
  if (!screen) {
    // The old scene has already exited: go on without the effect rather than stay in it.
    engine::SceneManager::load(targetSceneName);
    return;
  }
  if (auto* t = screen->getComponent<engine::SceneTransition>()) {
    if (t->kind == engine::TransitionKind::Blinds) {
      // Must be set before loadScene below starts the effect with this screen.
      t->preferredBlindsHeight =
          getResolutionType() == CommonConst::ResolutionType::Wide3 ? BLINDS_HEIGHT_WIDE3 : BLINDS_HEIGHT;
    }
  }
  if (!engine::SceneChanger::loadScene(targetSceneName, *screen)) {
    // The changer didn't take the screen over, so it is removed here before the plain load.
    engine::World::destroy(*screen);
    engine::SceneManager::load(targetSceneName);
  }
}

void GameManagerScenes::changeSceneWithGeneralEffect(const std::string& sceneName) {
  changeScene(sceneName, TRANSITION_BLINDS);
}

void GameManagerScenes::changeSceneWithPixelEffect(const std::string& sceneName) {
  changeScene(sceneName, TRANSITION_PIXELATE);
}

MyScene* GameManagerScenes::getCurrScene() {
  return MyScene::getCurrScene();
}

void GameManagerScenes::reloadScene() {
  // Reloading takes the full route as well: the scene exits, its dialogs are cleared and the
  // blinds play.
  changeSceneWithGeneralEffect(MyUtils::getCurrentSceneName());
}

void GameManagerScenes::loadNextScene() {
  changeSceneWithGeneralEffect(MyUtils::getNextSceneName());
}

void GameManagerScenes::loadPrevScene() {
  changeSceneWithGeneralEffect(MyUtils::getPrevSceneName());
}

CommonConst::ResolutionType GameManagerScenes::getResolutionType() {
  const int w = engine::Display::windowWidth();
  const int h = engine::Display::windowHeight();
  // A window without width has no ratio; returning here also avoids dividing by zero.
  if (w <= 0) return CommonConst::ResolutionType::Unknown;
  // Height over width, so taller portrait windows give larger values: 1080 x 1920 is 1.78 and
  // counts as Wide, 1080 x 2160 is 2.0 and Wide2, 1080 x 2340 is 2.17 and Wide3. The limits are
  // tested from the largest down, since a high ratio passes the lower ones too.
  const float ratio = static_cast<float>(h) / static_cast<float>(w);
  if (ratio > 2.1f) return CommonConst::ResolutionType::Wide3;
  if (ratio > 1.99f) return CommonConst::ResolutionType::Wide2;
  if (ratio > 1.59f) return CommonConst::ResolutionType::Wide;
  return CommonConst::ResolutionType::Normal;
}

bool GameManagerScenes::isResolutionNormal() {
  return getResolutionType() == CommonConst::ResolutionType::Normal;
}

// True for the Wide class alone; Wide2 and Wide3 give false.
bool GameManagerScenes::isResolutionWide() {
  return getResolutionType() == CommonConst::ResolutionType::Wide;
}

void GameManagerScenes::initResolution() {
  // Also the result for Unknown, which falls through to the default case.
  engine::Vec2 size = CommonConst::DEFAULT_RESOLUTION_NORMAL;
  switch (getResolutionType()) {
    case CommonConst::ResolutionType::Wide:
      size = CommonConst::DEFAULT_RESOLUTION_WIDE;
      break;
    case CommonConst::ResolutionType::Wide2:
      size = CommonConst::DEFAULT_RESOLUTION_WIDE2;
      break;
    case CommonConst::ResolutionType::Wide3:
      size = CommonConst::DEFAULT_RESOLUTION_WIDE3;
      break;
    default:
      break;
  }
  engine::Display::setResolution(static_cast<int>(size.x), static_cast<int>(size.y));
}

float GameManagerScenes::getGeneralToolbarHeight() {
  return CommonConst::DEFAULT_TOOLBAR_HEIGHT;
}

float GameManagerScenes::getStatusBarHeight() {
  return CommonConst::DEFAULT_STATUS_BAR_HEIGHT;
}

float GameManagerScenes::getGeneralButtonSize() {
  return CommonConst::DEFAULT_BUTTON_SIZE;
}

GameManagerScenes::GameManagerScenes() {
  live = this;
}

GameManagerScenes::~GameManagerScenes() {
  // If a newer manager has registered itself meanwhile, destroying this one must not unregister
  // it.
  if (live == this) live = nullptr;
}

// Works without a manager too, by falling back to the pixel font. The language is asked on each
// call, so a language change takes effect at the next call.
std::shared_ptr<engine::Font> GameManagerScenes::getFont() {
  if (!live) return engine::Fonts::get(engine::Fonts::kPixelFont);
  // A reference to the manager's own member, so that the font loaded below stays cached there. A
  // font already assigned to the slot is kept.
  std::shared_ptr<engine::Font>& slot =
      GameManagerLanguage::isAsiaLanguage() ? live->asiaFont : live->defaultFont;
  if (!slot) slot = engine::Fonts::get("Fonts/" + Const::DEFAULT_FONT_NAME);
  return slot;
}

float GameManagerScenes::getRandomFactor() {
  return MyUtils::randomWithin(0.7f, 1.3f);
}

void GameManagerScenes::sendMessageToCurrentScene(const std::string& methodName, const std::string& message) {
  // Without a current scene the message is dropped silently.
  if (MyScene* s = MyScene::getCurrScene()) engine::callByName(s->gameObject(), methodName, message);
}

namespace {
engine::Camera* mainCameraByName() {
  engine::GameObject* obj = engine::World::find("MainCamera", true);
  return obj ? obj->getComponent<engine::Camera>() : nullptr;
}
}  // namespace

void GameManagerScenes::makeCameraFollow(engine::Camera* camera, engine::GameObject* gobj, float dampTime,
                                         bool bSkipSetPosition) {
  // A missing camera leaves mover null too. The warning below covers a missing camera, target or
  // SmoothCamera2D alike, and nothing has been changed by then.
  SmoothCamera2D* mover = camera ? camera->gameObject().getComponent<SmoothCamera2D>() : nullptr;
  if (!camera || !gobj || !mover) {
    MyUtils::logWarning("cameraObj is null!");
    return;
  }
  if (!bSkipSetPosition) {
    const engine::Vec3 p = gobj->position();
    // Puts the camera on the target at once, so that it needn't travel there from its old place.
    // Pass bSkipSetPosition to keep the old place as the start.
    mover->setPosition({p.x, p.y});
  }
  mover->setTargetObject(gobj);
  mover->dampTime = dampTime;
}

void GameManagerScenes::makeCameraFollow(engine::GameObject* gobj, float dampTime, bool bSkipSetPosition) {
  // If no main camera is found, null is passed on and the other overload logs the warning.
  makeCameraFollow(mainCameraByName(), gobj, dampTime, bSkipSetPosition);
}

void GameManagerScenes::stopCameraFollow(engine::Camera* camera) {
  SmoothCamera2D* mover = camera ? camera->gameObject().getComponent<SmoothCamera2D>() : nullptr;
  if (!mover) {
    MyUtils::logWarning("cameraObj is null!");
    return;
  }
  // Just the target is cleared; the mover stays on the camera, so makeCameraFollow can be used
  // again.
  mover->setTargetObject(nullptr);
}

void GameManagerScenes::stopCameraFollow() {
  stopCameraFollow(mainCameraByName());
}

void GameManagerScenes::resetCameraDampTime() {
  // Does nothing, and logs nothing, when the camera or its mover is missing.
  if (engine::Camera* cam = mainCameraByName()) {
    if (auto* mover = cam->gameObject().getComponent<SmoothCamera2D>()) mover->resetDampTime();
  }
}
