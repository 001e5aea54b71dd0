// The title's developer operations: the debug message list, logout, resets, the server check, the
// nickname change, the advertisement test, the progress jump and the restart. Only the testing panel
// reaches them, and it shows only in developer mode.
#include <string>

#include "core/language.h"
#include "core/my_utils.h"
#include "core/user_pref.h"
#include "engine/random.h"
#include "engine/ui/graphic.h"
#include "framework/my_button.h"
#include "framework/my_dialog.h"
#include "framework/sound_manager.h"
#include "online/ad_manager.h"
#include "online/conn_manager.h"
#include "online/user_manager.h"
#include "scenes/title/main_scene.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/temp_data.h"

// The base class runs first, then the two footer buttons get their state from the developer flag;
// layoutFooter comes last, once both buttons are in their final active state.
void MainScene::initTestingMode() {
  BaseScene::initTestingMode();
  // The legal links stay for players; developers get the panel in their place.
  const bool bDev = UserPref::isDeveloperMode();
  if (MyButton* b = btnEULA.get()) b->gameObject().setActive(!bDev);
  if (MyButton* b = btnPrivacy.get()) b->gameObject().setActive(!bDev);
  layoutFooter();
}

// The legal buttons are not touched here: initTestingMode derives their state from this flag when
// it runs.
void MainScene::doHideTestingPanel() {
  BaseScene::doHideTestingPanel();
  UserPref::setDeveloperMode(false);
}

// Appends to the in-memory list only; the label changes when testing_showDebugMessage copies the
// list into it. Each entry ends with a newline, so "a" and then "b" are stored as two lines.
void MainScene::showDebugMessage(const std::string& msg) {
  debugMsg += msg + "\n";
  log("[showDebugMessage] >>> " + msg);
}

// The label is written only on request, so it has to be emptied together with the buffer or it
// would keep the old list.
void MainScene::doClearDebugMsg() {
  debugMsg.clear();
  if (engine::Text* t = lblDebugMsg.get()) t->setText("");
}

void MainScene::testing_showDebugMessage() {
  if (engine::Text* t = lblDebugMsg.get()) t->setText(debugMsg);
  if (MyDialog* d = debugMsgDlg.get()) d->show();
}

void MainScene::testing_showAd() {
  showDebugMessage("show ad");
  // The ad may end after the scene is gone, so the callback holds a Ref and checks it before use.
  // The second callback is left empty.
  engine::Ref<MainScene> self(this);
  ADManager::showAd(
      [self] {
        if (MainScene* s = self.get()) s->showDebugMessage("play ad done.");
      },
      {});
}

// Also run by testingBtn2 and testing6. The login data and the nickname allowance are reset before
// updateUserPanel, so the panel is refreshed from the logged-out state.
void MainScene::testing_logout() {
  GameManager::clearLoginData(true);
  if (UserManager* um = UserManager::Instance()) um->logout();
  UserPref::setRemainChangeNickname(3);
  hideFingerIndicatorUI();
  SoundManager::playReset(1);
  showDebugMessage("logout");
  updateUserPanel();
}

// Goes further than testing_reset_pref, since it resets the game data too, and it ends in "zh-TW"
// instead of "en". The language is set after the reset so that the reset cannot undo it, and
// before the texts are refreshed.
void MainScene::testing_reset_game() {
  GameManager::resetData(true);
  UserPref::reset();
  UserPref::setLanguageCode("zh-TW", true);
  updateAllUIDisplayText();
  SoundManager::playReset(1);
}

void MainScene::testing_reset_pref() {
  UserPref::reset();
  UserPref::setLanguageCode("en", true);
  updateAllUIDisplayText();
  SoundManager::playReset(1);
}

void MainScene::testing_checkUidExist() {
  // The lambda keeps its own copy of the id, so the log names the id that was asked about even if
  // the user changes before the answer arrives.
  const std::string uid = UserPref::getUserId();
  // Only logs, so it needs no scene when the answer comes.
  ConnManager::Instance()->checkUserIdExist(uid, [uid](bool, int respCode, const JSONNode& data) {
    MyUtils::logGreen("[checkUserIdExist] uid: " + uid + ", respCode: " + std::to_string(respCode) +
                      ", data: " + (data.isNone() ? std::string() : data.dump()));
  });
}

void MainScene::testing_updateNickname() {
  // The limits, 2 to 10 for Chinese and 4 to 20 otherwise, only fill in the prompt's text here;
  // the typed text goes on to didInputNickname as entered.
  const bool bChinese = GameManager::isChinese();
  const int minLen = bChinese ? 2 : 4, maxLen = bChinese ? 10 : 20;
  engine::Ref<MainScene> self(this);
  prompt(MyUtils::getString("S_CHANGE_NICKNAME", minLen, maxLen), "", 20,
         [self](MyPromptDialog* dlg, const std::string& text) {
           if (MainScene* s = self.get()) s->didInputNickname(dlg, text);
         });
}

void MainScene::testing_checkProgress(int seconds) {
  // Zero means a default jump: one hour, or a whole day while shift is held.
  if (seconds == 0) seconds = bShiftPressed ? 86400 : 3600;
  // Moves the last check back from the present instead of moving the clock: 7200 makes it look as
  // if the last check was two hours ago. The seconds are widened to 64 bits before the
  // multiplication, so a long jump in ticks does not overflow an int.
  if (GameData::Instance)
    GameData::Instance->lastCheckProgressTime = DateTime(
        MyUtilsTime::getNowDate().ticks() - static_cast<int64_t>(seconds) * DateTime::kTicksPerSecond,
        DateTimeKind::Utc);
  if (TempData* td = TempData::Instance()) td->bCheckProgressByRealTime = true;
}

void MainScene::confirmRestartGame() {
  engine::Ref<MainScene> self(this);
  confirm("restart?", [self] {
    // The restart goes ahead even if the scene has gone by the time of the answer; the status bar,
    // the scene reset and the fog flag follow only while it still exists.
    GameManager::restartGame();
    MainScene* s = self.get();
    if (!s) return;
    s->updateStatusBar();
    s->reset(true);
    if (TempData* td = TempData::Instance()) td->bClearMapFog = true;
  });
}

void MainScene::testing_processKeyPlus() {
  log("testing_processKeyPlus");
}

void MainScene::testing_processKeyMinus() {
  log("testing_processKeyMinus");
}

void MainScene::testingBtn1() {}
void MainScene::testingBtn2() {
  testing_logout();
}
void MainScene::testingBtn3() {}

void MainScene::testing1() {
  BaseScene::testing1();
  log("ggyy" + std::to_string(engine::Random::range(0, 9999)));
  // Cleared first, so that askRegister starts as if the question had not been put yet.
  UserPref::setAskedRegister(false);
  askRegister();
}

void MainScene::testing2() {
  BaseScene::testing2();
  logWarning("warn" + std::to_string(engine::Random::range(0, 9999)));
}

void MainScene::testing3() {
  BaseScene::testing3();
  logError("err" + std::to_string(engine::Random::range(0, 9999)));
}

void MainScene::testing4() {
  BaseScene::testing4();
}

void MainScene::testing5() {
  BaseScene::testing5();
  resetBgImage();
}

void MainScene::testing6() {
  BaseScene::testing6();
  testing_logout();
  UserPref::resetLastSaveDataTime();
  UserPref::resetLastLoadDataTime();
  TempData* td = TempData::Instance();
  if (td) td->bClearMapFog = true;
  // Reads the flag back instead of assuming it was set, so a missing TempData is logged as
  // "False".
  log(std::string("TempData.Instance.bClearMapFog: ") + (td && td->bClearMapFog ? "True" : "False"));
}

// Resets the same two times as testing6 but leaves the login and the map fog flag alone.
void MainScene::testing7() {
  BaseScene::testing7();
  log("##### have reset last save/load time!");
  UserPref::resetLastSaveDataTime();
  UserPref::resetLastLoadDataTime();
  SoundManager::playReset(1);
}

void MainScene::testing8() {
  BaseScene::testing8();
}
