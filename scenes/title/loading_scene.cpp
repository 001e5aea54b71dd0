/*
 * Grows a light from nothing to its full radius and then changes to the scene named in
 * nextSceneName. onCreated settles the language, stops the music and picks the platform's delay;
 * onStarted notes the light's radius and darkens it. reset sets the clock to zero, and onFrame
 * reads that clock both to grow the light and to ask for the next scene.
 */
#include "scenes/title/loading_scene.h"

#include <algorithm>

#include "core/my_utils.h"
#include "core/user_pref.h"
#include "engine/callable.h"
#include "engine/object.h"
#include "engine/render/light2d.h"
#include "engine/time.h"
#include "framework/sound_manager.h"
#include "framework/utils_delay.h"
#include "world/game_manager.h"

const engine::CallTableBase* LoadingScene::callTable() const {
  static const engine::CallTable<LoadingScene> table(
      BaseScene::callTable(), {
                                  {"goNextScene", &LoadingScene::goNextScene},
                                  {"onAnimationFinished", &LoadingScene::onAnimationFinished},
                              });
  return &table;
}

std::string LoadingScene::detectSystemLangauge() {
  // An empty stored code counts as a first run. The guess is saved, so later calls return it and
  // no longer follow the system language.
  std::string code = UserPref::getLanguageCode();
  if (code.empty()) {
    if (MyUtils::isSystemLangChinese())
      code = "zh-TW";
    else if (MyUtils::isSystemLangJapanese())
      code = "ja";
    else if (MyUtils::isSystemLangKorean())
      code = "ko";
    else
      code = "en";
    UserPref::setLanguageCode(code, false);
  }
  log("detectSystemLangauge: " + code);
  return code;
}

void LoadingScene::onCreated() {
  SceneInstance::onCreated();
  // One loading scene at a time: a second one removes itself.
  if (Instance.get() != this) {
    engine::World::destroy(gameObject());
    return;
  }
  detectSystemLangauge();
  // The next scene's music starts afresh.
  SoundManager::stopBGM();
  SoundManager::clearCurrBgmName();
  if (MyUtils::isIOS())
    beginDelay = BEGIN_DELAY_IOS;
  else if (MyUtils::isAndroid())
    beginDelay = BEGIN_DELAY_ANDROID;
  UserPref::setDeveloperMode(false);
}

float LoadingScene::lightRadius() const {
  engine::GameObject* o = lightObj.get();
  auto* light = o ? o->getComponent<engine::Light2D>() : nullptr;
  return light ? light->outerRadius : 0.0f;
}

void LoadingScene::setLightRadius(float r) {
  engine::GameObject* o = lightObj.get();
  if (auto* light = o ? o->getComponent<engine::Light2D>() : nullptr) light->outerRadius = r;
}

void LoadingScene::onStarted() {
  MyScene::onStarted();
  // Has to be read before the next line puts the light out: this is the size onFrame grows it back
  // to.
  orgLightRadius = lightRadius();
  setLightRadius(0.0f);
}

void LoadingScene::reset(bool bForce) {
  (void)bForce;
  // No period call and no music here: only the light's sound, when the light starts to grow.
  const std::string sound = lightAppearSoundName;
  // The sound's name is copied into the callback, which therefore needs nothing from the scene
  // when it fires.
  MyUtilsDelay::delayProcess(beginDelay, [sound] {
    if (!sound.empty()) SoundManager::play(sound);
  });
  elapsedTime = 0.0f;
  bDidProcessRoutine = false;
}

void LoadingScene::onFrame() {
  BaseScene::onFrame();
  elapsedTime += engine::Time::deltaTime();
  // With a delay of 1 s the light stays dark until 1.0, has half its radius at 1.35 (0.35 / 0.7)
  // and stops growing at 1.7. The scene change then waits for processRoutineDelay on top.
  if (elapsedTime <= beginDelay + ANIMATION_DURATION) {
    if (elapsedTime > beginDelay)
      setLightRadius(std::min(1.0f, (elapsedTime - beginDelay) / ANIMATION_DURATION) * orgLightRadius);
  } else if (elapsedTime > beginDelay + ANIMATION_DURATION + processRoutineDelay && !bDidProcessRoutine) {
    // Raised before the call, so later frames do not ask again, even when goNextScene turned back
    // at an empty name.
    bDidProcessRoutine = true;
    goNextScene();
  }
}

void LoadingScene::goNextScene() {
  if (nextSceneName.empty()) {
    logWarning("nextSceneName is empty!");
    return;
  }
  GameManager::changeSceneWithGeneralEffect(nextSceneName);
}

void LoadingScene::onExit() {
  if (Instance.get() == this) Instance.reset();
  MyScene::onExit();
}
