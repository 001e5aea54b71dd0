#pragma once
// The title scene: version, a drifting background under a cycling tint, the account panel, the main
// menu, links to the web and social pages, the credits sheet, the two-step restart, the exit with
// a save, and a console prompt that takes codes. The server flows (service information, login,
// registration, nickname, account deletion, codes) are separate operations of this class.
#include <functional>
#include <string>
#include <vector>

#include "core/json_node.h"
#include "engine/object_math.h"
#include "engine/ref.h"
#include "engine/render/color.h"
#include "scenes/base/base_scene.h"

class MyButton;
class MyDialog;
class MyPromptDialog;
namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class MainScene : public SceneInstance<MainScene> {
 public:
  static constexpr float BG_ANIMATING_FACOTR = 1.0f;
  static constexpr float BG_COLLISION_SHIFT_DISTANCE = 0.1f;
  // Taps on the small print that open the console, and how long one tap counts.
  static constexpr int CONSOLE_TAP_COUNT = 7;
  static constexpr float CONSOLE_TAP_RESET_DELAY = 3.0f;

  engine::Ref<engine::Image> bgColor;
  engine::Ref<engine::Image> bgImg;
  // The account windows come with their own classes; until then the title only knows them as dialogs.
  engine::Ref<MyDialog> settingDlg;
  engine::Ref<MyDialog> loginDlg;
  engine::Ref<MyDialog> registerDlg;
  engine::Ref<MyDialog> creditDlg;
  engine::Ref<MyDialog> userInfoDlg;
  engine::Ref<MyDialog> debugMsgDlg;
  engine::Ref<MyDialog> languageDlg;
  engine::Ref<engine::GameObject> mainMenuPanel;
  engine::Ref<engine::GameObject> langPanel;
  engine::Ref<engine::GameObject> socialMediaPanel;
  engine::Ref<engine::Text> lblLang;
  engine::Ref<engine::Text> lblCredit;
  engine::Ref<engine::Text> lblVersion;
  engine::Ref<engine::Text> lblCopyright;
  engine::Ref<MyButton> btnConsole;
  engine::Ref<MyButton> btnMusic;
  engine::Ref<MyButton> btnSFX;
  engine::Ref<MyButton> btnLogin;
  engine::Ref<MyButton> btnReconnect;
  engine::Ref<MyButton> btnEnter;
  engine::Ref<MyButton> btnFacebook;
  engine::Ref<MyButton> btnTwitter;
  engine::Ref<MyButton> btnTranfserFunc;
  engine::Ref<engine::GameObject> userPanel;
  engine::Ref<engine::GameObject> lblUser;
  engine::Ref<engine::GameObject> lblNickname;
  engine::Ref<engine::GameObject> iconForbidden;
  engine::Ref<engine::GameObject> shareRewardNotifier;
  float bgAnimatingFactor = BG_ANIMATING_FACOTR;
  float bgColorChangeDur = 3.0f;
  std::vector<engine::Color> bgColorArray;
  engine::Ref<MyButton> btnFBShare;
  engine::Ref<MyButton> btnTWShare;
  engine::Ref<MyButton> btnCredit;
  engine::Ref<MyButton> btnGetWebAccess;
  engine::Ref<MyButton> btnEULA;
  engine::Ref<MyButton> btnPrivacy;
  engine::Ref<MyButton> btnChangeNickname;
  engine::Ref<engine::GameObject> serialPanel;
  engine::Ref<engine::Text> lblSerialRemainTime;
  int serialClickTestingPanelCount = 0;
  engine::Vec2 bgSize;
  engine::Vec2 bgOrgPos;
  float bgFx = 0.0f;
  float bgFy = 0.0f;
  int bgColorIdx = 0;
  bool bReconnecting = false;
  int serialRemainTime = 0;
  std::string debugMsg;
  engine::Ref<engine::Text> lblDebugMsg;

  void onCreated() override;
  void onStarted() override;
  void onFrame() override;
  void onFixedStep() override;
  void detectKeyCode() override;
  void tick() override;
  void onExit() override;
  void reset(bool bForce = false) override;
  std::vector<MySceneDialog*> getCurrVisibleDialogs() override;
  void dialogWillHide(MySceneDialog* dlg) override;
  const engine::CallTableBase* callTable() const override;

  // Layout buttons.
  void doEnter();
  void processEnterRoutine();
  void doSwitchMusicVolume();
  void doSwitchSoundEffectVolume();
  void doShowLanguageDlg() { showLanguageDialog(); }
  void showLanguageDialog();
  void showSettingDialog();
  void showRegisterDialog();
  void showLoginDialog(bool bDisplayNonLogined);
  void doShowLoginDialog() { showLoginDialog(false); }
  void doCredit() { showCreditDialog(); }
  void showCreditDialog();
  void hideCreditDialog();
  void doViewStory();
  void doRestart();
  void doExit();
  void doTriggerConsole();
  void doShowConsole();
  void hideUserInfoDialog();
  // Set once the player confirmed the exit: the game is leaving, nothing else is offered.
  bool bExiting = false;
  // Half the pointing finger's height: its centre sits this far below what it points at.
  static constexpr float kFingerHalfHeight = 42.0f;
  static constexpr float kFingerHalfWidth = 36.0f;
  // The last address handed to the opener, for the word that it failed.
  std::string lastOpenedURL;
  void doContact(int contactType);
  void doWebsite();
  void doEULA();
  void doPrivacyPolicy();
  void doFacebook();
  void doTwitter();
  void doDiscord();
  void doDiscuss();
  void doShareFB();
  void doGoAndroidSettings();
  void doClickBg() {}
  void doTriggerLoginDialog() {}
  void doTransferFunc() {}
  void resetText() {}
  void didLoadDataFromServer() { log("didLoadDataFromServer"); }
  void didTransferFunc() { log("didTransferFunc"); }
  void onPermissionDenied() { onPermissionDenied(std::string()); }
  void onPermissionDenied(const std::string& permissionName);
  void showReqPermissionDialog(bool bGoSetting) { (void)bGoSetting; }
  void didShareCallback(int val);
  // Logs the stored account out from the account sheet.
  void doLogout();
  // Opens a web address; says so when no opener can show it.
  void openLink(const std::string& url);
  // Hides the links whose page has no address, then lays the footer out again.
  void updateLinkButtons();
  // The footer's shown buttons (links, licence, privacy, console) in one row: equally wide, evenly
  // spaced, centred, within the screen's width.
  void layoutFooter();
  // The save road's offer of the login window after the server refused the stored login.
  bool canOfferLoginWindow() override { return !bExiting && loginDlg; }
  void openLoginWindow() override { showLoginDialog(true); }

  // Called by the account windows and flows.
  void updateUserPanel();
  void updateNicknameText();
  void didChangeLanguage(const std::string& langCode);
  void updateAllUIDisplayText();
  void updateLangLabel();
  void updateMusicButton();
  void updateSFXButton();
  void updateConsoleButton();
  void initDisplayByPlatform();
  void updateUIText(engine::GameObject* obj);
  void updateButtonText(engine::GameObject* obj, bool bAdjustPos);
  void updateButtonText(MyButton* btn);

  // Background.
  void updateBgColor();
  void resetBgImage();
  void updateBgPos();

  // The restart's last step: a new game, the save folder gone.
  void processRestartRoutine();
  // The address of the contact page for the stored account.
  static std::string getContactURL(int contactType);

  // Server flows of the title (main_scene_account.cpp).
  using ValueCallback = std::function<void(int)>;
  using ObjectCallback = std::function<void(const JSONNode&)>;
  virtual void processGetServerInfo(bool bForce);
  void _processGetServerInfo(ValueCallback callback);
  void _processUpgradeVersionFlow(ValueCallback orgCallback);
  bool _processLoadNews();
  void processLoginFlow();
  void askRegister();
  void didSendRequestFinish();
  void showConnectionError();
  // What every server answer does first: the loading indicator and the alert mask go.
  void hideServerWait();
  void _processAskForReviewInGooglePlay();
  void askForReview() { _processAskForReviewInGooglePlay(); }
  void processRegisterFlow(const std::string& uid, const std::string& token, const std::string& nickname,
                           ObjectCallback callback, bool bAutomatic);
  virtual bool checkReviewerUID(bool bSFX);
  virtual void didInputRedeemCode(const std::string& code);
  // Grants what an accepted code's answer names; false (with a failure alert) when nothing is granted.
  bool applyRedeemAnswer(const std::string& code, const JSONNode& data);
  // Shows the news of the server's answer once per saved game, in Chinese where it has a Chinese text.
  void applyNewsAnswer(bool result, int respCode, const JSONNode& data);
  void didLogin(bool bFrom3rdParty) override;
  bool isTitleScene() const override { return true; }
  void doClickUserPanel();
  void showUserInfoDialog();
  void doReconnect();
  void doChangeNickname();
  void didInputNickname(MyPromptDialog* dlg, const std::string& text);
  void doDeleteAccount();
  void didInputDeleteAccountId(const std::string& text);
  // Nickname lengths: shorter for Chinese, whose characters carry more.
  static int getNicknameMinLength();
  static int getNicknameMaxLength();

  // Developer operations (main_scene_testing.cpp), reached through the testing panel.
  void initTestingMode() override;
  void doHideTestingPanel() override;
  void showDebugMessage(const std::string& msg);
  void info(const std::string& msg) { showDebugMessage(msg); }
  void didReceiveDebugMsg(const std::string& msg) override { showDebugMessage(msg); }
  void doClearDebugMsg();
  void testing_showDebugMessage();
  void testing_showAd();
  void testing_logout();
  void testing_reset_game();
  void testing_reset_pref();
  void testing_checkUidExist();
  void testing_sendNotifications() {}
  void testing_updateNickname();
  void testing_checkProgress(int seconds);
  void confirmRestartGame();
  void testing_processKeyPlus();
  void testing_processKeyMinus();
  void testingBtn1() override;
  void testingBtn2() override;
  void testingBtn3() override;
  void testing1() override;
  void testing2() override;
  void testing3() override;
  void testing4() override;
  void testing5() override;
  void testing6() override;
  void testing7() override;
  void testing8() override;

 protected:
  // The title's windows that are not built yet answer with a toast.
  void showNotReady();
  void showDialogOrNotReady(MyDialog* dlg);
  void changeSceneOrNotReady(const std::string& sceneName);
  void setEnterText(const std::string& key);
  // A text of the server, shown as it came.
  void alertServerText(const std::string& text, bool bAddDescShadow, float delayLeave);
};
