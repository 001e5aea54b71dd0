// Leaving the title with a save the server refuses, the account views and their ways out, and the
// title's links, each against a real server on a loopback port.
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "dialogs/login_dialog.h"
#include "dialogs/register_dialog.h"
#include "engine/app.h"
#include "engine/ui/rect_transform.h"
#include "title_server_support.h"

namespace {

using wm::server::testing::Account;

class TitleLeavingTest : public titletest::TitleServerTest {
 protected:
  // A registered account whose password is changed while the game runs: this computer keeps the
  // token of the old one.
  static Account mika() { return {"mika@example.com", "newpass1", "DEVICE-A"}; }
  void registerMika() {
    ASSERT_EQ(server().registerAccount(mika())["code"], 0);
    UserPref::setAskedRegister(true);
  }
  static void storeTheOldPassword() { storeAccount(Account{mika().uid, "oldpass1", mika().deviceId}); }
  static bool logged(const std::string& text) {
    for (const auto& m : TempData::Instance()->msgList)
      if (m && m->text.find(text) != std::string::npos) return true;
    return false;
  }
  static bool savedLocally() {
    const std::string dir = GameData::getDirPath();
    return std::filesystem::is_directory(dir) && !std::filesystem::is_empty(dir);
  }
  // Answers Exit's question with Yes and waits for the save's answer.
  void exitWithYes(MainScene& s) {
    s.doExit();
    h().advance(0.5);
    ASSERT_TRUE(s.isShowingConfirm());
    s.doConfirmOkay();
    pumpUntil([&] { return !alertText(s).empty(); });
  }
  // Closes the alert on screen and lets the next one come.
  void closeAlert(MainScene& s) {
    h().advance(0.6);
    s.hideAlert();
    h().advance(0.6);
  }
  static bool shown(engine::GameObject* o) { return o && o->activeInHierarchy(); }
};

TEST_F(TitleLeavingTest, ExitQuitsOnceTheLocalSaveIsWrittenWhateverTheServerAnswers) {
  const struct {
    const char* name;
    const char* uid;  // a stored id without a token cannot save to the server
  } cases[] = {{"no account", ""}, {"an id without a token", "someone@example.com"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UserPref::setUserId(c.uid);
    UserPref::setToken("");
    MainScene& s = title();
    dismiss(s);
    exitWithYes(s);
    EXPECT_EQ(alertText(s), text("System/S_SYS_EXIT_APP_OKAY"));
    EXPECT_TRUE(savedLocally());
    if (*c.uid) {
      EXPECT_TRUE(logged(text("System/S_SYS_CANNOT_ACCESS_UID")));
    }
    closeAlert(s);
    EXPECT_TRUE(h().app().quitRequested());
  }
}

TEST_F(TitleLeavingTest, AChangedPasswordIsExplainedAtExitAndTheGameStillQuits) {
  serve();
  registerMika();
  MainScene& s = title();
  dismiss(s);
  storeTheOldPassword();
  exitWithYes(s);
  // The server's refusal, told in words; the stored login goes, the local game stays.
  EXPECT_EQ(alertText(s), text("System/S_SYS_PASSWORD_CHANGED"));
  EXPECT_EQ(UserPref::getUserId(), "");
  EXPECT_TRUE(UserPref::isRegisteredAccount());
  EXPECT_TRUE(savedLocally());
  closeAlert(s);
  EXPECT_EQ(alertText(s), text("System/S_SYS_EXIT_APP_OKAY"));
  closeAlert(s);
  EXPECT_TRUE(h().app().quitRequested());
}

TEST_F(TitleLeavingTest, AChangedPasswordOnAnyOtherSaveOffersTheLoginWindow) {
  serve();
  registerMika();
  MainScene& s = title();
  dismiss(s);
  storeTheOldPassword();
  bool answered = false;
  GameManager::saveData([&](int) { answered = true; }, false, true);
  ASSERT_TRUE(pumpUntil([&] { return answered && s.isShowingConfirm(); }));
  EXPECT_EQ(confirmText(s), text("System/S_SYS_PASSWORD_CHANGED_LOGIN"));
  EXPECT_EQ(UserPref::getUserId(), "");
  h().advance(0.6);
  s.doConfirmOkay();
  h().advance(0.6);
  auto* login = dynamic_cast<LoginDialog*>(s.loginDlg.get());
  ASSERT_NE(login, nullptr);
  EXPECT_TRUE(login->isVisible());
  EXPECT_TRUE(shown(login->displayPanel.get()));  // the form, ready for the new password
  // The next save stays on this computer and asks nothing.
  dismiss(s);
  login->doClose();
  h().advance(0.6);
  GameManager::saveData(nullptr, false, true);
  h().advance(1.0);
  EXPECT_FALSE(s.isShowingConfirm());
  EXPECT_TRUE(alertText(s).empty());
}

TEST_F(TitleLeavingTest, NoToTheServersGameSaysThePlayerIsNotLoggedIn) {
  serve();
  const Account a{"rin@example.com", "secret1", "DEVICE-A"};
  ASSERT_EQ(server().registerAccount(a)["code"], 0);
  UserPref::setAskedRegister(true);
  MainScene& s = title();
  dismiss(s);
  s.showLoginDialog(true);
  h().advance(0.6);
  auto* login = dynamic_cast<LoginDialog*>(s.loginDlg.get());
  ASSERT_NE(login, nullptr);
  login->doGeneralLogin();
  login->emailInputer->setText(a.uid);
  login->pwdInputer->setText(a.password);
  login->doSubmitLogin(true, false);
  ASSERT_TRUE(pumpUntil([&] { return s.isShowingConfirm(); }));
  h().advance(0.6);
  s.doConfirmCancel();
  h().advance(0.6);
  EXPECT_EQ(alertText(s), text("System/S_SYS_LOGIN_CANCELLED"));
  EXPECT_EQ(UserPref::getUserId(), "");
  MyButton* loginButton = s.btnLogin.get();
  ASSERT_NE(loginButton, nullptr);
  EXPECT_TRUE(loginButton->gameObject().activeSelf());
}

TEST_F(TitleLeavingTest, AChangedPasswordAtTheAutomaticLoginOffersTheLoginWindow) {
  serve();
  registerMika();
  storeTheOldPassword();
  MainScene& s = title();
  pumpUntil([&] { return s.isShowingConfirm(); });
  EXPECT_EQ(confirmText(s), text("System/S_SYS_PASSWORD_CHANGED_LOGIN"));
  EXPECT_TRUE(alertText(s).empty());
  EXPECT_EQ(UserPref::getUserId(), "");
}

TEST_F(TitleLeavingTest, AVerifiedAccountLogsOutFromItsAccountSheet) {
  // No server: the stored account stays as it is.
  storeAccount(Account{"yuki@example.com", "secret1", "DEVICE-A"});
  UserPref::setAskedRegister(true);
  MainScene& s = title();
  dismiss(s);
  s.doClickUserPanel();
  h().advance(0.6);
  ASSERT_TRUE(s.userInfoDlg->isVisible());
  engine::GameObject* logout = s.userInfoDlg->displayPanel->findChild("Btn Logout");
  ASSERT_TRUE(shown(logout));
  MyButton* b = logout->getComponent<MyButton>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->targetMethodName, "doLogout");
  s.doLogout();
  h().advance(0.6);
  ASSERT_EQ(confirmText(s), text("S_SYS_LOGOUT"));
  s.doConfirmOkay();
  h().advance(0.6);
  EXPECT_EQ(alertText(s), text("S_SYS_LOGOUT_SUCCESS"));
  EXPECT_EQ(UserPref::getUserId(), "");
}

TEST_F(TitleLeavingTest, TheAccountWindowsNameTheirViewAndLeadToEachOther) {
  UserPref::setAskedRegister(true);
  MainScene& s = title();
  dismiss(s);
  auto* login = dynamic_cast<LoginDialog*>(s.loginDlg.get());
  auto* reg = dynamic_cast<RegisterDialog*>(s.registerDlg.get());
  ASSERT_TRUE(login && reg);
  // The form: titled for logging in, with its way to register in both of its steps.
  s.showLoginDialog(true);
  h().advance(0.6);
  EXPECT_EQ(login->lblTitle->text(), text("S_LOGIN"));
  EXPECT_TRUE(shown(login->btnRegister.get()));
  login->doGeneralLogin();
  EXPECT_TRUE(shown(login->btnRegister.get()));
  login->doRegister();
  h().advance(0.6);
  ASSERT_TRUE(reg->isVisible());
  // And back.
  ASSERT_TRUE(shown(reg->btnChangeLogin.get()));
  reg->doChangeLoginUser();
  h().advance(0.6);
  EXPECT_TRUE(login->isVisible());
  login->doClose();
  h().advance(0.6);
  // A stored login's view is the account's, named so, showing which account.
  UserPref::setUserId("playerone");
  UserPref::setToken("t");
  s.showLoginDialog(false);
  h().advance(0.6);
  EXPECT_EQ(login->lblTitle->text(), text("S_ACCOUNT"));
  EXPECT_EQ(login->lblStatus->getComponent<engine::Text>()->text(), "pla***one");
}

TEST_F(TitleLeavingTest, TheFingerPointsAtTheAccountPanelNotTheLogo) {
  UserPref::setAskedRegister(true);
  UserPref::setUserId("playerone");
  UserPref::setToken("t");
  UserPref::setVerifiedAccount(false);
  MainScene& s = title();
  s.updateUserPanel();
  h().advance(0.5);
  engine::GameObject* finger = s.fingerIndicatorUI.get();
  ASSERT_TRUE(shown(finger));
  const engine::UiRect f = finger->getComponent<engine::RectTransform>()->worldRect();
  const engine::UiRect panel = s.userPanel->getComponent<engine::RectTransform>()->worldRect();
  engine::GameObject* name = s.container->findChild("Game Name");
  const engine::UiRect box = name->getComponent<engine::RectTransform>()->worldRect();
  // The logo's letters, centred in their box.
  const float letters = name->getComponent<engine::Text>()->preferredWidth();
  const engine::UiRect logo{box.center().x - letters / 2.0f, box.y, letters, box.height};
  // Its tip touches the panel from below, inside the panel's width; nothing of it covers the logo.
  EXPECT_NEAR(f.yMax(), panel.y, 2.0f);
  EXPECT_GE(f.center().x, panel.x);
  EXPECT_LE(f.center().x, panel.xMax());
  const bool overLogo = f.x < logo.xMax() && f.xMax() > logo.x && f.y < logo.yMax() && f.yMax() > logo.y;
  EXPECT_FALSE(overLogo);
}

TEST_F(TitleLeavingTest, TheMusicAndSoundSwitchesSayWhetherTheyAreOn) {
  MainScene& s = title();
  auto state = [](MyButton* b) {
    engine::GameObject* t = b->gameObject().findChild("State")->findChild("Text");
    return t->getComponent<engine::Text>()->text();
  };
  UserPref::setBGMVolume(0.3f);
  UserPref::setSFXVolume(0.0f);
  s.updateMusicButton();
  s.updateSFXButton();
  EXPECT_EQ(state(s.btnMusic.get()), text("S_SWITCH_ON"));
  EXPECT_EQ(state(s.btnSFX.get()), text("S_SWITCH_OFF"));
  s.doSwitchMusicVolume();
  s.doSwitchSoundEffectVolume();
  EXPECT_EQ(state(s.btnMusic.get()), text("S_SWITCH_OFF"));
  EXPECT_EQ(state(s.btnSFX.get()), text("S_SWITCH_ON"));
}

TEST_F(TitleLeavingTest, EveryLinkOpensAPageThatExistsOrIsHidden) {
  serve();
  UserPref::setAskedRegister(true);
  UserPref::setLanguageCode("ja", false);
  // An opener that writes down the address it was given.
  const std::string opened = home() + "/opened";
  const std::string script = home() + "/opener.sh";
  std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened << "'\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  engine::Device::sources().openCommand = script;
  MainScene& s = title();
  dismiss(s);
  const struct {
    void (MainScene::*open)();
    const char* title;  // of the Japanese page
  } links[] = {{&MainScene::doWebsite, "<title>Waymarket</title>"},
               {&MainScene::doEULA, "<title>利用規約</title>"},
               {&MainScene::doPrivacyPolicy, "<title>プライバシーについて</title>"}};
  for (const auto& l : links) {
    std::filesystem::remove(opened);
    (s.*l.open)();
    engine::Device::reapOpeners(true);
    std::ifstream in(opened);
    std::string url((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string root = ConnManager::getServerRoot();
    ASSERT_EQ(url.compare(0, root.size(), root), 0) << url;
    auto res = server().client->Get(url.substr(root.size()));
    ASSERT_TRUE(res) << url;
    EXPECT_EQ(res->status, 200) << url;
    EXPECT_NE(res->body.find(l.title), std::string::npos) << url;
  }
  // The other links have no page: hidden.
  for (const char* name : {"Btn Contact", "Btn Facebook", "Btn Twitter", "Btn Discord"})
    EXPECT_FALSE(shown(s.socialMediaPanel->findChild(name))) << name;
  // An opener that cannot start, or that fails, says so.
  engine::Device::sources().openCommand = home() + "/no-such-opener";
  s.doPrivacyPolicy();
  EXPECT_TRUE(logged(ConnManager::getSiteURL("/privacy", "ja")));
  TempData::Instance()->msgList.clear();
  engine::Device::sources().openCommand = "false";
  s.doWebsite();
  engine::Device::reapOpeners(true);
  h().advance(1.1);  // a tick
  EXPECT_TRUE(logged(ConnManager::getSiteURL("", "ja")));
}

TEST_F(TitleLeavingTest, WithoutAServerAddressTheSiteLinksAreHidden) {
  ConnManager::setServerRoot(std::string());
  MainScene& s = title();
  EXPECT_FALSE(shown(s.socialMediaPanel->findChild("Btn Website")));
  EXPECT_FALSE(shown(&s.btnEULA->gameObject()));
  EXPECT_FALSE(shown(&s.btnPrivacy->gameObject()));
}

}  // namespace
