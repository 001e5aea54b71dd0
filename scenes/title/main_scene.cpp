/*
 * Runs the title screen: its menu, dialogs, account panel, footer links, drifting background, and
 * the routines for restarting and leaving the game. Start-up measures the background first and
 * then brings labels, buttons and panels in line with the stored preferences. From then on the
 * frame, fixed-step and tick hooks keep things moving, while the handlers in the call table can be
 * reached by name. Work that ends later, such as a confirmation, a save or a tween, holds a Ref to
 * the scene and gives up when the scene has gone.
 */
#include "scenes/title/main_scene.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/language.h"
#include "core/my_utils.h"
#include "core/string_utils.h"
#include "core/user_pref.h"
#include "core/utils_collections.h"
#include "dialogs/login_dialog.h"
#include "engine/app.h"
#include "engine/callable.h"
#include "engine/device.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/tween_color.h"
#include "engine/tween_targets.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/url_encode.h"
#include "framework/confirm_dialog.h"
#include "framework/effects_text.h"
#include "framework/my_button.h"
#include "framework/my_dialog.h"
#include "framework/my_object.h"
#include "framework/prompt_dialog.h"
#include "framework/sound_manager.h"
#include "framework/utils_sprite.h"
#include "layouts/title_layouts.h"
#include "online/conn_manager.h"
#include "online/user_manager.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/payouts.h"
#include "world/temp_data.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {
// An empty string counts as blank too. The cast is needed because isspace is undefined for
// negative values, which the bytes of UTF-8 text can be where char is signed.
bool isBlank(const std::string& s) {
  for (char c : s)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}
}  // namespace

const engine::CallTableBase* MainScene::callTable() const {
  static const engine::CallTable<MainScene> table(
      BaseScene::callTable(), {
                                  {"doEnter", &MainScene::doEnter},
                                  {"processEnterRoutine", &MainScene::processEnterRoutine},
                                  {"doSwitchMusicVolume", &MainScene::doSwitchMusicVolume},
                                  {"doSwitchSoundEffectVolume", &MainScene::doSwitchSoundEffectVolume},
                                  {"doShowLanguageDlg", &MainScene::doShowLanguageDlg},
                                  {"showLanguageDialog", &MainScene::showLanguageDialog},
                                  {"showSettingDialog", &MainScene::showSettingDialog},
                                  {"showRegisterDialog", &MainScene::showRegisterDialog},
                                  {"showLoginDialog", &MainScene::doShowLoginDialog},
                                  {"doCredit", &MainScene::doCredit},
                                  {"showCreditDialog", &MainScene::showCreditDialog},
                                  {"hideCreditDialog", &MainScene::hideCreditDialog},
                                  {"doViewStory", &MainScene::doViewStory},
                                  {"doRestart", &MainScene::doRestart},
                                  {"doExit", &MainScene::doExit},
                                  {"doTriggerConsole", &MainScene::doTriggerConsole},
                                  {"doShowConsole", &MainScene::doShowConsole},
                                  {"doClickUserPanel", &MainScene::doClickUserPanel},
                                  {"hideUserInfoDialog", &MainScene::hideUserInfoDialog},
                                  {"doReconnect", &MainScene::doReconnect},
                                  {"doChangeNickname", &MainScene::doChangeNickname},
                                  {"doDeleteAccount", &MainScene::doDeleteAccount},
                                  {"doContact", &MainScene::doContact},
                                  {"doWebsite", &MainScene::doWebsite},
                                  {"doEULA", &MainScene::doEULA},
                                  {"doPrivacyPolicy", &MainScene::doPrivacyPolicy},
                                  {"doFacebook", &MainScene::doFacebook},
                                  {"doTwitter", &MainScene::doTwitter},
                                  {"doDiscord", &MainScene::doDiscord},
                                  {"doDiscuss", &MainScene::doDiscuss},
                                  {"doShareFB", &MainScene::doShareFB},
                                  {"doGoAndroidSettings", &MainScene::doGoAndroidSettings},
                                  {"doClickBg", &MainScene::doClickBg},
                                  {"doTriggerLoginDialog", &MainScene::doTriggerLoginDialog},
                                  {"doTransferFunc", &MainScene::doTransferFunc},
                                  {"resetText", &MainScene::resetText},
                                  {"didLoadDataFromServer", &MainScene::didLoadDataFromServer},
                                  {"didTransferFunc", &MainScene::didTransferFunc},
                                  {"didShareCallback", &MainScene::didShareCallback},
                                  {"doLogout", &MainScene::doLogout},
                              });
  return &table;
}

// --- Life cycle ---

void MainScene::onCreated() {
  SceneInstance::onCreated();
  // One title at a time: a second one removes itself.
  if (Instance.get() != this) {
    engine::World::destroy(gameObject());
    return;
  }
  UserManager::Instance()->init();
}

void MainScene::onStarted() {
  MyScene::onStarted();
  if (engine::Image* img = bgImg.get()) {
    // Size and starting place are taken before anything moves the image: resetBgImage puts it back
    // at bgOrgPos, and updateBgPos works out its turning points from bgSize.
    bgSize = MyUtils::getBoundarySize(img);
    const Vec3 p = img->gameObject().position();
    bgOrgPos = {p.x, p.y};
  }
  if (engine::Text* v = lblVersion.get()) {
    std::string text = "v" + MyUtils::getCurrVersion();
    // The build number appears only when it is above 0: version 1.2 with build 34 reads "v1.2
    // (34)", and without a build just "v1.2".
    if (MyUtils::getBundleVersionCode() > 0)
      text += " (" + std::to_string(MyUtils::getBundleVersionCode()) + ")";
    v->setText(text);
  }
  updateLangLabel();
  updateMusicButton();
  updateSFXButton();
  // Has to come before updateLinkButtons, which ends in layoutFooter: the footer's width is shared
  // among the buttons active at that moment, the console button included.
  updateConsoleButton();
  updateLinkButtons();
  updateBgColor();
  resetBgImage();
  updateUserPanel();
  processGetServerInfo(false);
  initDisplayByPlatform();
  checkReviewerUID(false);
  if (GameData::Instance && GameData::Instance->bNewGame) TempData::Instance()->bClearMapFog = true;
}

void MainScene::onFrame() {
  BaseScene::onFrame();
  UserManager::Instance()->update();
}

// The background moves by a fixed amount per step, so its speed depends on the fixed-step rate and
// not on how fast frames are drawn.
void MainScene::onFixedStep() {
  updateBgPos();
}

void MainScene::detectKeyCode() {
  BaseScene::detectKeyCode();
  // The developers' keypad hooks only log.
  if (engine::Input::getKeyUp(SDLK_KP_PLUS)) testing_processKeyPlus();
  if (engine::Input::getKeyUp(SDLK_KP_MINUS)) testing_processKeyMinus();
}

void MainScene::tick() {
  BaseScene::tick();
  // An opener that started but could not show the page (no browser) says so too.
  if (engine::Device::takeFailedOpeners() > 0)
    growl(MyUtils::getString("System/S_SYS_CANNOT_OPEN_LINK", lastOpenedURL));
  // The countdown runs only while the user dialog is in view; closing the dialog holds it where it
  // is. Each tick takes 1 off: from 2 the label changes to 1, and the next tick reaches 0 and
  // hides the panel instead of writing a zero.
  MyDialog* info = userInfoDlg.get();
  if (info && info->gameObject().activeInHierarchy() && serialRemainTime > 0) {
    serialRemainTime -= 1;
    if (serialRemainTime <= 0) {
      if (GameObject* p = serialPanel.get()) p->setActive(false);
    } else if (engine::Text* t = lblSerialRemainTime.get()) {
      t->setText(MyUtils::getTimeStringShort(serialRemainTime, false));
    }
  }
}

void MainScene::onExit() {
  // A duplicate that destroys itself also comes through here; the test keeps it from clearing the
  // Instance of the title that stays.
  if (Instance.get() == this) Instance.reset();
  MyScene::onExit();
}

void MainScene::reset(bool bForce) {
  (void)bForce;
  MyScene::reset(false);
  playBGM();
}

std::vector<MySceneDialog*> MainScene::getCurrVisibleDialogs() {
  std::vector<MySceneDialog*> list = MyScene::getCurrVisibleDialogs();
  // Each once: a sheet the scene already lists would otherwise tick twice a second.
  auto add = [&list](MyDialog* d) {
    if (d && d->isVisible() && std::find(list.begin(), list.end(), d) == list.end()) list.push_back(d);
  };
  add(settingDlg.get());
  add(creditDlg.get());
  return list;
}

void MainScene::dialogWillHide(MySceneDialog* dlg) {
  MyScene::dialogWillHide(dlg);
}

// --- Menu ---

void MainScene::changeSceneOrNotReady(const std::string& sceneName) {
  // A scene of a later version is not there yet: say so rather than stay silent.
  if (!engine::SceneManager::hasScene(sceneName)) {
    showNotReady();
    return;
  }
  GameManager::changeScene(sceneName, GameManager::TRANSITION_BLINDS);
}

void MainScene::doEnter() {
  changeSceneOrNotReady("MapScene");
}

void MainScene::processEnterRoutine() {
  // The last scene's name may be unset, or set but empty. Both lead to MapScene.
  const auto& last = TempData::Instance()->lastSceneName;
  changeSceneOrNotReady(last && !last->empty() ? *last : std::string("MapScene"));
}

void MainScene::doSwitchMusicVolume() {
  // A switch with two positions: a volume above 0 goes to 0, and 0 goes to DEFAULT_VOLUME. A level
  // between them, such as 0.3, is not kept for switching back on.
  const float v = UserPref::getBGMVolume() > 0.0f ? 0.0f : SoundManager::DEFAULT_VOLUME;
  SoundManager::setBGMVolume(v);
  if (v > 0.0f)
    SoundManager::resumeBGM();
  else
    SoundManager::stopBGM();
  // The button is drawn from the stored volume, so it is refreshed only after the volume has been
  // set.
  updateMusicButton();
}

void MainScene::doSwitchSoundEffectVolume() {
  const float v = UserPref::getSFXVolume() > 0.0f ? 0.0f : SoundManager::DEFAULT_VOLUME;
  SoundManager::setSFXVolume(v);
  updateSFXButton();
}

void MainScene::showNotReady() {
  growl("Popup/S_POPMSG_COMING_SOON");
}

// A dialog the layout does not supply arrives here as null, and the player gets the coming-soon
// notice instead of a button that does nothing.
void MainScene::showDialogOrNotReady(MyDialog* dlg) {
  if (dlg)
    dlg->show();
  else
    showNotReady();
}

void MainScene::showLanguageDialog() {
  showDialogOrNotReady(languageDlg.get());
}
void MainScene::showSettingDialog() {
  showDialogOrNotReady(settingDlg.get());
}
void MainScene::showRegisterDialog() {
  showDialogOrNotReady(registerDlg.get());
}

void MainScene::showLoginDialog(bool bDisplayNonLogined) {
  MyDialog* dlg = loginDlg.get();
  // A dialog already open is left as it is, so a second request cannot show it again with a
  // different flag.
  if (dlg && dlg->isVisible()) return;
  // Only a LoginDialog can take the flag. The cast gives null for another kind of dialog and for a
  // missing one, and both go on to the general path, which shows the dialog without the flag or
  // says it is not ready.
  if (auto* login = dynamic_cast<LoginDialog*>(dlg)) {
    login->show(bDisplayNonLogined);
    return;
  }
  showDialogOrNotReady(dlg);
}

void MainScene::doViewStory() {
  // Raised before the scene is asked for, so the flag is already in place for whatever StoryScene
  // does as it starts.
  TempData::Instance()->bViewStoryFromMainScene = true;
  changeSceneOrNotReady("StoryScene");
}

void MainScene::showCreditDialog() {
  MyDialog* dlg = creditDlg.get();
  if (!dlg) return;
  dlg->show();
  dlg->resetDisplayPanelPosition();
  engine::Text* credit = lblCredit.get();
  // The credits in the game's language when they are written in it, else the English ones.
  if (credit && isBlank(credit->text())) {
    const std::string lang = UserPref::getLanguageCode();
    std::optional<std::string> text;
    // For "ja" the order is Data/credit_ja, then Data/credit, then an empty text. For "en" the
    // first step is skipped, since the plain file is the English one.
    if (lang != "en") text = MyUtils::readResFile("Data/credit_" + lang, true);
    if (!text) text = MyUtils::readResFile("Data/credit", true);
    credit->setText(text.value_or(""));
  }
  dlg->gameObject().setActive(true);
  // The height is taken once the text is in place, because preferredHeight depends on it: a text
  // 900 high gives a panel of 1000. Aligning comes last, when the panel has its final size.
  if (GameObject* panel = dlg->displayPanel.get(); panel && credit) {
    if (auto* r = panel->getComponent<engine::RectTransform>())
      r->setHeight(credit->preferredHeight() + 100.0f);
    dlg->alignDisplayPanel();
  }
}

void MainScene::hideCreditDialog() {
  if (MyDialog* dlg = creditDlg.get()) dlg->doClose();
}

void MainScene::hideUserInfoDialog() {
  if (MyDialog* dlg = userInfoDlg.get()) dlg->doClose();
}

// --- Restart and exit ---

void MainScene::doRestart() {
  // Wiping the game takes two confirmations, and nothing is deleted before the second is accepted.
  // The first question gets this function to paint the dialog red. Accepting it does not restore
  // the colours, so the second question is still red; they go back when either question is
  // refused, or in processRestartRoutine.
  auto paintRed = [this](MySceneDialog*) {
    if (MyConfirmDialog* dlg = getConfirmDlg()) {
      dlg->setBgColor(MyUtils::Hex2Color("FFAFAC"));
      dlg->setButtonColor(MyUtils::Hex2Color("F1827C"));
    }
  };
  engine::Ref<MainScene> self(this);
  auto restoreColours = [self] {
    if (MainScene* s = self.get()) s->resetConfirmDlgColor();
  };
  confirm(
      "System/S_SYS_CONFIRM_RESET_GAME",
      [self, restoreColours] {
        MainScene* s = self.get();
        if (!s) return;
        // The second question is put a quarter of a second later and not from inside the first
        // one's callback. The scene is looked up again after the wait, as it may have gone in the
        // meantime.
        s->delayProcess(0.25f, [self, restoreColours] {
          MainScene* s2 = self.get();
          if (!s2) return;
          SoundManager::playErrorBig();
          s2->confirm(
              "System/S_SYS_CONFIRM_RESET_GAME_SECOND",
              [self] {
                if (MainScene* s3 = self.get()) s3->processRestartRoutine();
              },
              restoreColours);
        });
      },
      restoreColours, std::nullopt, std::nullopt, nullptr, false, paintRed);
}

void MainScene::processRestartRoutine() {
  // Both the save directory and the data in memory are dealt with before the message appears, so
  // the way to LoadingScene opens only after the reset. The message's callback uses no member of
  // this scene and so needs no Ref.
  GameData::deleteSaveDir();
  GameManager::resetData(false);
  SoundManager::playReset(1);
  resetConfirmDlgColor();
  alert("S_SYS_RESET_GAME_DATA_SUCCESS",
        [] { GameManager::changeScene("LoadingScene", GameManager::TRANSITION_BLINDS); });
}

void MainScene::doExit() {
  engine::Ref<MainScene> self(this);
  confirm("System/S_SYS_EXIT_APP_CONFIRM", [self] {
    MainScene* s = self.get();
    if (!s) return;
    // The indicator and the mask go up before the save starts and come down in its callback
    // whatever the result, so a failed save does not leave the player stuck behind them.
    s->bExiting = true;
    s->showLoadingIndicator(2.0f, true);
    s->showAlertMask();
    GameManager::saveData(
        [self](int result) {
          MainScene* s2 = self.get();
          if (!s2) return;
          s2->hideLoadingIndicator();
          s2->hideAlertMask();
          // The local files are written before the server is asked, so the game is safe whatever it
          // answered; the save road's toast has told the player of a refusal.
          if (result != 0) log("exit after a server save that failed: " + std::to_string(result));
          // The request to quit is made from this alert's callback and not straight after the
          // save, so the player gets the closing message first.
          s2->alert("System/S_SYS_EXIT_APP_OKAY", [] {
            if (engine::App* app = engine::App::current()) app->requestQuit();
          });
        },
        true, true);
  });
}

// --- Console ---

void MainScene::doTriggerConsole() {
  // Counts quick taps towards the console. Each tap drops the pending reset and starts a new one,
  // so the count survives only while the taps follow each other within CONSOLE_TAP_RESET_DELAY.
  // The tap that reaches CONSOLE_TAP_COUNT sets it back to 0 and opens the prompt.
  serialClickTestingPanelCount += 1;
  engine::Text* label = lblCopyright.get();
  // The reset timer lives on the label's own MyObject, so clearing its routines leaves the scene's
  // delayed calls alone. Without a label, or without a MyObject on it, taps are still counted but
  // no pause resets them.
  MyObject* host = label ? label->gameObject().getComponent<MyObject>() : nullptr;
  if (host) host->clearAllTempRoutines();
  if (serialClickTestingPanelCount >= CONSOLE_TAP_COUNT) {
    serialClickTestingPanelCount = 0;
    doShowConsole();
    return;
  }
  engine::Ref<MainScene> self(this);
  if (host) {
    host->delayProcess(CONSOLE_TAP_RESET_DELAY, [self] {
      if (MainScene* s = self.get()) s->serialClickTestingPanelCount = 0;
    });
  }
}

void MainScene::doShowConsole() {
  engine::Ref<MainScene> self(this);
  prompt("Console", "", 999, [self](MyPromptDialog*, const std::string& text) {
    MainScene* s = self.get();
    if (!s || text.empty()) return;
    // Codes are compared in one form: " ABC " is handed on as "abc". An entry of spaces alone
    // passes the test above and is stopped by the one below.
    const std::string code = collections_detail::lowerTrimmed(text);
    if (code.empty()) return;
    s->didInputRedeemCode(code);
  });
}

// --- Texts, buttons and panels ---

void MainScene::updateLangLabel() {
  if (engine::Text* t = lblLang.get()) t->setText(Language::getName(UserPref::getLanguageCode()));
}

namespace {
// The icon greys when off and the switch's "State" badge says on or off in words and colour.
void showSwitchState(MyButton* btn, bool bOn) {
  if (!btn) return;
  if (GameObject* img = btn->gameObject().findChild("Image")) {
    if (bOn)
      MyUtilsSprite::ungrayscale(img);
    else
      MyUtilsSprite::grayscale(img);
  }
  // The badge is optional: a button without a "State" child shows its state by the icon alone.
  GameObject* state = btn->gameObject().findChild("State");
  if (!state) return;
  if (auto* bg = state->getComponent<engine::Image>())
    bg->color = bOn ? engine::Color(0.16f, 0.52f, 0.24f, 1.0f) : engine::Color(0.62f, 0.16f, 0.14f, 1.0f);
  if (GameObject* t = state->findChild("Text")) {
    if (auto* text = t->getComponent<engine::Text>())
      text->setText(MyUtils::getString(bOn ? "S_SWITCH_ON" : "S_SWITCH_OFF"));
  }
}
}  // namespace

void MainScene::updateMusicButton() {
  showSwitchState(btnMusic.get(), UserPref::getBGMVolume() > 0.0f);
}
void MainScene::updateSFXButton() {
  showSwitchState(btnSFX.get(), UserPref::getSFXVolume() > 0.0f);
}

void MainScene::updateConsoleButton() {
  if (MyButton* b = btnConsole.get())
    b->gameObject().setActive(GameManager::getPlatform() != CommonConst::Platform::iOS);
}

void MainScene::initDisplayByPlatform() {
  if (GameObject* n = shareRewardNotifier.get()) n->setActive(false);
}

// Puts the account panel into one of three states: no account, with the login button; an
// unverified account, with a warning icon and a pointing finger; or a verified account with
// neither. The icon is hidden first and turned on again only for the unverified case, so the
// method can be called again after any change of account.
void MainScene::updateUserPanel() {
  if (GameObject* o = iconForbidden.get()) o->setActive(false);
  if (MyButton* b = btnReconnect.get()) b->gameObject().setActive(false);
  const std::string uid = UserPref::getUserId();
  // Null is let through quietly, so parts the layout lacks can be passed straight in.
  auto setActive = [](auto* o, bool b) {
    if (o) o->setActive(b);
  };
  if (!uid.empty()) {
    if (GameObject* l = lblUser.get()) {
      // The id is masked for display because it can be personal: getContactURL sends the same
      // value as the email.
      if (auto* t = l->getComponent<engine::Text>()) t->setText(StringUtils::maskString(uid, 3));
    }
    updateNicknameText();
    if (UserPref::isVerifiedAccount()) {
      hideFingerIndicatorUI();
    } else {
      setActive(iconForbidden.get(), true);
      if (GameObject* panel = userPanel.get()) {
        // Under the panel's right end, its tip on the panel's lower edge: clear of the logo's letters
        // in the middle of the screen.
        if (auto* r = panel->getComponent<engine::RectTransform>()) {
          // With the panel's right edge at 400, its lower edge at 100 and a finger of half width
          // 30 and half height 40, the point is (366, 60). The finger then ends 4 short of the
          // panel's right edge, and its top meets the panel's lower edge.
          const engine::UiRect box = r->worldRect();
          showFingerIndicatorUI({box.xMax() - kFingerHalfWidth - 4.0f, box.y - kFingerHalfHeight}, false);
        }
      }
      engine::Ref<MainScene> self(this);
      // Pointer and dialog are looked up when the wait is over, not before it, so a pointer taken
      // away in the meantime is simply passed over.
      delayProcess(0.3f, [self] {
        MainScene* s = self.get();
        if (!s) return;
        GameObject* ind = s->fingerIndicatorUI.get();
        MyDialog* login = s->loginDlg.get();
        if (ind && login) ind->setSiblingIndex(login->gameObject().siblingIndex());
      });
    }
    setActive(lblUser.get(), true);
    setActive(lblNickname.get(), true);
    if (MyButton* b = btnLogin.get()) b->gameObject().setActive(false);
  } else {
    // No account, nothing to verify: the pointer at the panel goes too.
    hideFingerIndicatorUI();
    setActive(lblUser.get(), false);
    setActive(lblNickname.get(), false);
    if (MyButton* b = btnLogin.get()) b->gameObject().setActive(true);
  }
}

void MainScene::updateNicknameText() {
  if (GameObject* l = lblNickname.get()) {
    if (auto* t = l->getComponent<engine::Text>()) t->setText(UserPref::getNickname());
  }
}

void MainScene::didChangeLanguage(const std::string& langCode) {
  if (langCode == UserPref::getLanguageCode()) {
    log("it's the same language, nothing to do.");
    return;
  }
  // Default carriage names follow the language; a name the player chose stays.
  std::vector<std::pair<std::shared_ptr<Carriage>, int>> defaults;
  // The numbers are collected while the old language is still set, and turned into names only
  // after the switch: a carriage with default number 2 gets getDefaultName(2) in the new language.
  // A result of 0 marks a name that is not a default; a null carriage counts as 0 as well, so the
  // later loop never meets one.
  if (GameData* gd = GameData::Instance.get())
    for (const auto& c : gd->carriages)
      if (const int n = c ? Carriage::getDefaultNameNumber(c->name) : 0) defaults.emplace_back(c, n);
  UserPref::setLanguageCode(langCode, false);
  for (const auto& [c, n] : defaults) c->name = Carriage::getDefaultName(n);
  updateAllUIDisplayText();
  // Read again in the new language at the next showing.
  if (engine::Text* credit = lblCredit.get()) credit->setText("");
}

// An object without AutoTranslateText, or with a blank key, keeps the text it has. Prefix and
// suffix go round the translation: "[" and "]" with "Exit" give "[Exit]".
void MainScene::updateUIText(GameObject* obj) {
  if (!obj) return;
  auto* tr = obj->getComponent<AutoTranslateText>();
  if (!tr || isBlank(tr->stringKey)) return;
  if (auto* t = obj->getComponent<engine::Text>())
    t->setText(tr->prefix + MyUtils::getString(tr->stringKey) + tr->suffix);
}

void MainScene::updateButtonText(GameObject* obj, bool bAdjustPos) {
  (void)bAdjustPos;
  if (!obj) return;
  GameObject* text = obj->findChild("Text");
  if (text && text->activeInHierarchy()) updateUIText(text);
}

void MainScene::updateButtonText(MyButton* btn) {
  if (btn) updateButtonText(&btn->gameObject(), false);
}

void MainScene::updateAllUIDisplayText() {
  updateLangLabel();
  // The walk goes two levels down, to the children and their children; a label nested deeper is
  // not reached. A hidden child is passed over together with what lies below it.
  if (GameObject* c = container.get()) {
    for (GameObject* child : c->children()) {
      if (!child->activeInHierarchy()) continue;
      updateUIText(child);
      for (GameObject* grand : child->children()) updateUIText(grand);
    }
  }
  // The children here are buttons, so the label to translate is one level further down, in the
  // child named "Text".
  if (GameObject* m = mainMenuPanel.get())
    for (GameObject* child : m->children()) updateButtonText(child, false);
  updateButtonText(btnLogin.get());
  if (MyDialog* info = userInfoDlg.get()) {
    if (GameObject* panel = info->displayPanel.get())
      for (GameObject* child : panel->children()) updateButtonText(child, false);
  }
  if (GameObject* s = socialMediaPanel.get())
    for (GameObject* child : s->children()) updateButtonText(child, false);
  updateButtonText(btnEULA.get());
  updateButtonText(btnPrivacy.get());
  // The words on the badges are translated at the moment they are written, so both switches are
  // drawn again although their state has not changed.
  updateMusicButton();
  updateSFXButton();
}

// --- Background ---

void MainScene::updateBgColor() {
  // Goes round bgColorArray without end, as each finished tween calls this method again. With
  // three colours an index of 0 is followed by 1, 2 and 0 again. Without an image or colours the
  // round does not start.
  engine::Image* img = bgColor.get();
  if (!img || bgColorArray.empty()) return;
  // A call made while a tween is still running would otherwise start a second round beside the
  // first, with both changing the same colour and index.
  engine::killTweens(*img);
  bgColorIdx += 1;
  if (bgColorIdx >= static_cast<int>(bgColorArray.size())) bgColorIdx = 0;
  engine::Ref<MainScene> self(this);
  engine::tweenColor(*img, bgColorArray[static_cast<size_t>(bgColorIdx)], bgColorChangeDur)
      .onComplete([self] {
        if (MainScene* s = self.get()) s->updateBgColor();
      });
}

void MainScene::resetBgImage() {
  engine::Image* img = bgImg.get();
  if (!img) return;
  img->gameObject().setPosition({bgOrgPos.x, bgOrgPos.y, 0.0f});
  // Sine and cosine of the same number give a direction of length 1, so the image covers
  // bgAnimatingFactor per step whichever way it goes. The number 0 gives (0, 1), movement along y
  // alone.
  const int n = MyUtils::randomInt(360);
  // Radians on purpose: any of 360 directions will do.
  bgFx = std::sin(static_cast<float>(n));
  bgFy = std::cos(static_cast<float>(n));
}

void MainScene::updateBgPos() {
  engine::Image* img = bgImg.get();
  // Both parts cannot be 0 after resetBgImage, as the sine and cosine of one number never vanish
  // together. A pair of zeros therefore means no direction has been chosen, and the image stays
  // put.
  if (!img || (bgFx == 0.0f && bgFy == 0.0f)) return;
  GameObject& o = img->gameObject();
  const Vec3 p = o.position();
  const float f = bgAnimatingFactor;
  // The image is meant to be larger than the screen and covers its width while x lies between W -
  // w and 0: a screen of 800 and an image of 1000 give -200 to 0. The same holds for y with the
  // heights.
  const float W = screenSize.x, H = screenSize.y, w = bgSize.x, h = bgSize.y;
  float x = p.x + bgFx * f;
  float y = p.y + bgFy * f;
  const float oldFx = bgFx, oldFy = bgFy;
  // With a direction of 0.5 and a factor of 2, passing 0 puts x at -1.1 and turns the direction,
  // so the next step leads further away from the edge. One edge is dealt with per step: when x
  // turns, y is left for a later step.
  if (x > 0.0f) {
    bgFx = -bgFx;
    x = -(oldFx * f + 0.1f);
  } else if (x < W - w) {
    bgFx = -bgFx;
    x = oldFx * f + 0.1f + (W - w);
  } else if (y > 0.0f) {
    bgFy = -bgFy;
    y = -(f * oldFy + 0.1f);
  } else if (y < H - h) {
    bgFy = -bgFy;
    y = f * oldFy + 0.1f + (H - h);
  }
  o.setPosition({x, y, p.z});
}

// --- Links ---

std::string MainScene::getContactURL(int contactType) {
  // Every value of the query is escaped, the stored id too: it comes from outside the game.
  return Const::SERVER_SITE_URL + "/contact?lang=" + engine::urlEncode(UserPref::getLanguageCode()) +
         "&os_version=" + engine::urlEncode(MyUtils::getOSVersion()) +
         "&app_version=" + engine::urlEncode(MyUtils::getCurrVersion()) +
         "&contact_type=" + std::to_string(contactType) +
         "&email=" + engine::urlEncode(UserPref::getUserId());
}

void MainScene::doContact(int contactType) {
  // The stored id goes into the address as the email, so an account that is unverified or has no
  // id is refused before the address is built.
  if (!UserPref::isVerifiedAccount() || UserPref::getUserId().empty()) {
    MyDialog::refuseOn(this, "System/S_SYS_FUNCTION_FORBIDDEN");
    return;
  }
  MyUtils::openURL(getContactURL(contactType));
}

void MainScene::openLink(const std::string& url) {
  if (url.empty()) return;
  // Kept for tick: an opener can start well and still fail later, and the notice shown there has
  // to name the address.
  lastOpenedURL = url;
  if (!MyUtils::openURL(url)) {
    growl(MyUtils::getString("System/S_SYS_CANNOT_OPEN_LINK", url));
    SoundManager::playError(1);
  }
}

void MainScene::doWebsite() {
  openLink(ConnManager::getSiteURL("", UserPref::getLanguageCode()));
}

void MainScene::doEULA() {
  openLink(MyUtils::isIOS() ? Const::EULA_URL_IOS
                            : ConnManager::getSiteURL("/eula", UserPref::getLanguageCode()));
}

void MainScene::doPrivacyPolicy() {
  openLink(ConnManager::getSiteURL("/privacy", UserPref::getLanguageCode()));
}
void MainScene::doFacebook() {
  openLink(Const::FB_PAGE_URL);
}
void MainScene::doTwitter() {
  openLink(Const::TWITTER_PAGE_URL);
}
void MainScene::doDiscord() {
  openLink(Const::DISCORD_URL);
}
void MainScene::doDiscuss() {
  openLink(Const::DISCORD_URL);
}

void MainScene::updateLinkButtons() {
  // Asked for without a path or a language, since all that counts here is whether a site address
  // exists.
  const bool bSite = !ConnManager::getSiteURL("", "").empty();
  // The server has no contact page: its buttons stay hidden until it does.
  const std::pair<const char*, bool> shown[] = {{"Btn Website", bSite},
                                                {"Btn Contact", false},
                                                {"Btn Facebook", !Const::FB_PAGE_URL.empty()},
                                                {"Btn Twitter", !Const::TWITTER_PAGE_URL.empty()},
                                                {"Btn Discord", !Const::DISCORD_URL.empty()}};
  if (GameObject* row = socialMediaPanel.get()) {
    for (const auto& [name, bShow] : shown) {
      // Only hidden here: the testing mode hides some links of its own.
      if (GameObject* b = row->findChild(name); b && !bShow) b->setActive(false);
    }
  }
  if (MyButton* b = btnEULA.get(); b && !bSite) b->gameObject().setActive(false);
  if (MyButton* b = btnPrivacy.get(); b && !bSite) b->gameObject().setActive(false);
  if (MyDialog* info = userInfoDlg.get()) {
    if (GameObject* panel = info->displayPanel.get())
      if (GameObject* c = panel->findChild("Btn Contact")) c->setActive(false);
  }
  // Comes last, when it is settled which buttons remain: their number decides how wide each one
  // may be.
  layoutFooter();
}

void MainScene::layoutFooter() {
  // The link row and the other footer buttons share one centre line, so their x positions agree.
  std::vector<GameObject*> row;
  if (GameObject* links = socialMediaPanel.get())
    for (GameObject* b : links->children())
      if (b->activeSelf()) row.push_back(b);
  // activeSelf asks for the button's own switch and ignores its parents, so the row comes out the
  // same even while a parent is hidden.
  for (MyButton* b : {btnEULA.get(), btnPrivacy.get(), btnConsole.get()})
    if (b && b->gameObject().activeSelf()) row.push_back(&b->gameObject());
  // An empty row has to end here, because its size is a divisor further down.
  if (row.empty()) return;
  const float n = static_cast<float>(row.size());
  // On a screen 1000 wide, with a gap of 10, five buttons and neither maximum reached, the span is
  // 980 and each button gets (980 - 40) / 5 = 188. Positions are counted from the middle in steps
  // of 198, which gives -396, -198, 0, 198 and 396. An even number falls on halves: four buttons
  // use -1.5, -0.5, 0.5 and 1.5 steps.
  const float span = std::min(TitleLayouts::FOOTER_MAX_WIDTH, screenSize.x - 2.0f * TitleLayouts::FOOTER_GAP);
  const float w =
      std::min(TitleLayouts::FOOTER_BUTTON_MAX_WIDTH, (span - TitleLayouts::FOOTER_GAP * (n - 1.0f)) / n);
  for (size_t i = 0; i < row.size(); ++i) {
    auto* r = row[i]->getComponent<engine::RectTransform>();
    if (!r) continue;
    r->sizeDelta.x = w;
    r->anchoredPosition.x = (static_cast<float>(i) - (n - 1.0f) / 2.0f) * (w + TitleLayouts::FOOTER_GAP);
  }
}

void MainScene::doLogout() {
  hideUserInfoDialog();
  // The logout itself is the login dialog's work; without a LoginDialog in the layout only the
  // user dialog is closed.
  if (auto* login = dynamic_cast<LoginDialog*>(loginDlg.get())) login->doLogout();
}

void MainScene::doShareFB() {
  if (GameObject* n = shareRewardNotifier.get()) n->setActive(false);
  engine::Ref<MainScene> self(this);
  GameManager::shareApp([self](int val) {
    if (MainScene* s = self.get()) s->didShareCallback(val);
  });
}

// A result of -1 offers another try and 1 leads to the reward; other values pass without a
// message.
void MainScene::didShareCallback(int val) {
  engine::Ref<MainScene> self(this);
  if (val == -1) {
    // Accepting runs doShareFB again, whose result comes back here, so failing and trying again
    // can go on until the player declines.
    confirm("Popup/S_POPMSG_SHARE_FAILED", [self] {
      if (MainScene* s = self.get()) s->doShareFB();
    });
    SoundManager::playError(1);
  } else if (val == 1) {
    alert("Popup/S_POPMSG_SHARE_SUCCESS", [self] {
      MainScene* s = self.get();
      GameData* gd = GameData::Instance.get();
      if (!s || !gd) return;
      // Payment happens in the alert's callback, not when the share returns, and Payouts decides
      // whether anything is paid. A result that tests false ends the matter without a notice or a
      // sound; otherwise the notice names the amount actually paid.
      const PayoutResult r = Payouts::payShareReward(*gd);
      if (!r) return;
      s->growl(MyUtils::getString("Popup/S_POPMSG_GAIN_CRYSTAL", r.crystals));
      SoundManager::play("crystal_sound");
    });
    SoundManager::playYell();
    if (GameObject* n = shareRewardNotifier.get()) n->setActive(false);
  }
}

void MainScene::doGoAndroidSettings() {
  // There is no Android activity on a desktop: the call fails the way any platform error does.
  logError("[doGoAndroidSettings] exception: no Android platform interface on this device");
}

// A refused permission is only noted in the log; no setting or display changes because of it.
void MainScene::onPermissionDenied(const std::string& permissionName) {
  log("[onPermissionDenied] ###### permissionName: " + permissionName);
}
