/*
 * Lets a creature figure's animations and an advertisement be tried by hand, and gathers each
 * message in one growing text. Creation destroys the object when another scene already holds
 * Instance; start-up then gives the figure its creature and opens the message window, and exit
 * gives Instance up. The testing hooks run the base version first and then act on the figure. The
 * advertisement's start and end both report through showDebugMessage.
 */
#include "scenes/testing/testing_scene.h"

#include <SDL_keycode.h>

#include "engine/callable.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "framework/my_dialog.h"
#include "online/ad_manager.h"
#include "scenes/village/creature_view.h"
#include "world/creature.h"
#include "world/game_manager.h"

void TestingScene::onCreated() {
  // A second controller of this scene is a stray copy: it goes at once.
  if (Instance && Instance.get() != this) {
    engine::World::destroy(gameObject());
    return;
  }
  SceneInstance<TestingScene>::onCreated();
}

void TestingScene::onStarted() {
  BaseScene::onStarted();
  // The figure gets its creature once the tables are read.
  if (CreatureView* cv = creatureView.get(); cv && !cv->dataobj) {
    cv->initWithData(Creature::getInstance(Creature::Kind::Undead, 1, Creature::Rarity::Normal, false));
    cv->updateDisplay();
  }
  updateDisplay();
  // The messages stay in sight: the list is this scene's one window.
  if (MyDialog* d = debugMsgDlg.get()) d->show();
}

void TestingScene::detectKeyCode() {
  BaseScene::detectKeyCode();
  // The keypad digits are read for quick experiments; none is bound.
  static constexpr SDL_Keycode kKeys[] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3,
                                          SDLK_KP_4, SDLK_KP_5, SDLK_KP_6, SDLK_KP_7};
  for (SDL_Keycode k : kKeys) (void)engine::Input::getKeyUp(k);
}

void TestingScene::onExit() {
  // Only the holder clears Instance: a stray copy on its way out must not take it from the scene
  // that stays.
  if (Instance.get() == this) Instance.reset();
  MyScene::onExit();
}

void TestingScene::reset(bool bForce) {
  (void)bForce;
  BaseScene::reset(false);
  playBGM();
}

void TestingScene::testing1() {
  BaseScene::testing1();
  if (CreatureView* cv = creatureView.get()) {
    cv->show();
    cv->bActive = true;
    cv->playWalkAnim();
  }
}

void TestingScene::testing2() {
  BaseScene::testing2();
  if (CreatureView* cv = creatureView.get()) cv->playIdleAnim();
}

void TestingScene::showDebugMessage(const std::string& msg) {
  // The label is rewritten from the whole history, so messages that came while it was missing
  // appear with the next one.
  debugMsg += msg + "\n";
  log("[showDebugMessage] >>> " + msg);
  if (engine::Text* t = lblDebugMsg.get()) t->setText(debugMsg);
}

// History and label are emptied together; clearing the label alone would bring the old lines back
// with the next message.
void TestingScene::doClearDebugMsg() {
  debugMsg.clear();
  if (engine::Text* t = lblDebugMsg.get()) t->setText("");
}

void TestingScene::doShowAd() {
  showDebugMessage("show ad.");
  // The advertisement can outlast the scene, so the callback holds a Ref and tests it instead of
  // keeping a bare this.
  engine::Ref<TestingScene> self(this);
  ADManager::showAd(
      [self] {
        if (TestingScene* s = self.get()) s->showDebugMessage("play ad done.");
      },
      {});
}

void TestingScene::doChangeScene() {
  GameManager::changeSceneWithGeneralEffect(LOADING_SCENE_NAME);
}

const engine::CallTableBase* TestingScene::callTable() const {
  static const engine::CallTable<TestingScene> table(BaseScene::callTable(),
                                                     {
                                                         {"doClearDebugMsg", &TestingScene::doClearDebugMsg},
                                                         {"doShowAd", &TestingScene::doShowAd},
                                                         {"doChangeScene", &TestingScene::doChangeScene},
                                                     });
  return &table;
}
