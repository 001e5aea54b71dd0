// The login and register windows against a real game server: password limits, the forced login
// from another device, and a player who registers with capitals, verifies by the mailed link and
// gets the same game back in another data folder.
#include <SDL_keycode.h>
#include <stdlib.h>

#include "core/my_utils.h"
#include "dialogs/login_dialog.h"
#include "dialogs/register_dialog.h"
#include "engine/prefs.h"
#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "title_server_support.h"
#include "world/map_data.h"
#include "world/persistent_data.h"

namespace {

class AccountDialogsTest : public titletest::TitleServerTest {
 protected:
  // The title against the test server, with its register window open.
  MainScene& titleWithRegisterWindow() {
    serve();
    UserPref::setAskedRegister(true);
    MainScene& s = title();
    s.showRegisterDialog();
    h().advance(0.3);
    return s;
  }
};

LoginDialog& loginOf(MainScene& s) {
  auto* d = dynamic_cast<LoginDialog*>(s.loginDlg.get());
  EXPECT_NE(d, nullptr);
  return *d;
}
RegisterDialog& registerOf(MainScene& s) {
  auto* d = dynamic_cast<RegisterDialog*>(s.registerDlg.get());
  EXPECT_NE(d, nullptr);
  return *d;
}

TEST_F(AccountDialogsTest, PasswordsOfFourToTwentyCharactersAreSent) {
  serve();
  UserPref::setAskedRegister(true);
  MainScene& s = title();
  const struct {
    int length;
    bool sent;
  } cases[] = {{3, false}, {4, true}, {20, true}, {21, false}};
  LoginDialog& dlg = loginOf(s);
  for (const auto& c : cases) {
    dismiss(s);
    s.showLoginDialog(true);
    h().advance(0.3);
    dlg.doGeneralLogin();
    dlg.emailInputer->setText("nobody@example.com");
    // The field takes at most 20; the check must hold for a longer text set another way too.
    dlg.pwdInputer->characterLimit = 0;
    dlg.pwdInputer->setText(std::string(static_cast<size_t>(c.length), 'p'));
    dlg.doSubmitLogin(true, false);
    pumpUntil([&] { return !alertText(s).empty(); });
    // Sent: the server does not know the address.
    EXPECT_EQ(alertText(s), text(c.sent ? "S_SYS_EMAIL_NOT_EXIST" : "S_SYS_PASSWORD_FORMAT_INVALID"))
        << c.length;
    dlg.doClose();
  }
}

TEST_F(AccountDialogsTest, RegisterVerifyAndGetTheSameGameBackElsewhere) {
  serve();
  UserPref::setAskedRegister(true);
  MainScene& s = title();
  GameData::Instance->setMoney(43210);
  GameData::Instance->playElaspedSeconds = 5000.0f;
  // Registration, typed with capitals and blanks.
  s.showRegisterDialog();
  h().advance(0.3);
  RegisterDialog& reg = registerOf(s);
  reg.emailInputer->setText("  Kai@Example.COM ");
  reg.pwdInputer->setText("secret42");
  reg.cfmInputer->setText("secret42");
  reg.doRegister();
  ASSERT_TRUE(pumpUntil([&] { return alertText(s) == text("S_SYS_REGISTER_USER_SUCCESS"); }));
  EXPECT_EQ(UserPref::getUserId(), "kai@example.com");
  dismiss(s);
  h().advance(0.5);
  // The login window opens on the account view with the verification buttons.
  LoginDialog& dlg = loginOf(s);
  ASSERT_TRUE(dlg.isVisible());
  EXPECT_TRUE(dlg.btnCheckVerifyStatus->activeSelf());
  // The mailed link verifies the address.
  const std::string link = server().mailLink("verify", "kai@example.com");
  ASSERT_FALSE(link.empty());
  ASSERT_TRUE(server().client->Get(link));
  dlg.doCheckVerifyStatus();
  ASSERT_TRUE(pumpUntil([&] { return alertText(s) == text("S_SYS_EMAIL_IS_VERIFIED"); }));
  EXPECT_TRUE(UserPref::isVerifiedAccount());
  dismiss(s);

  // Another data folder and device: a new game, then the login brings the registered one back.
  const std::string second = useAnotherMachine("DEVICE-B");
  MainScene& s2 = title();
  ASSERT_NE(GameData::Instance->money(), 43210);
  s2.showLoginDialog(true);
  h().advance(0.3);
  LoginDialog& login = loginOf(s2);
  login.doGeneralLogin();
  login.emailInputer->setText("KAI@example.com ");
  login.pwdInputer->setText("secret42");
  login.doSubmitLogin(true, false);
  // The account was last on the other device: asked, then sent again without the device check.
  ASSERT_TRUE(pumpUntil([&] { return confirmText(s2) == text("System/S_SYS_FORCE_LOGIN"); }));
  h().advance(0.3);
  s2.doConfirmOkay();
  ASSERT_TRUE(pumpUntil([&] { return confirmText(s2).find(':') != std::string::npos; }))
      << "confirm: " << confirmText(s2) << " alert: " << alertText(s2);
  h().advance(0.3);
  s2.doConfirmOkay();
  ASSERT_TRUE(pumpUntil([] { return GameData::Instance && GameData::Instance->money() == 43210; }));
  EXPECT_EQ(UserPref::getUserId(), "kai@example.com");
  EXPECT_TRUE(UserPref::isVerifiedAccount());
  setenv("WAYMARKET_HOME", home().c_str(), 1);
  std::filesystem::remove_all(second);
}

TEST_F(AccountDialogsTest, TheRegisterWindowMarksEachField) {
  MainScene& s = titleWithRegisterWindow();
  RegisterDialog& reg = registerOf(s);
  const struct {
    const char* email;
    bool valid;
    const char* key;  // the alert, "" for none
  } cases[] = {{"", false, ""},
               {"not-an-address", false, "S_SYS_EMAIL_FORMAT_INVALID"},
               {"someone@mailinator.com", false, "System/S_SYS_UID_INVALID"},
               {"someone@example.com", true, ""}};
  for (const auto& c : cases) {
    dismiss(s);
    reg.emailInputer->setText(c.email);
    EXPECT_EQ(reg.checkEmail(), c.valid) << c.email;
    engine::GameObject* icon = reg.emailInputer->gameObject().findChild("Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->activeSelf()) << c.email;
    h().advance(0.3);
    EXPECT_EQ(alertText(s), *c.key ? text(c.key) : std::string()) << c.email;
  }
}

TEST_F(AccountDialogsTest, TheRegisterWindowTestsAFieldWhenThePlayerLeavesItNotWhenTheyReachIt) {
  MainScene& s = titleWithRegisterWindow();
  RegisterDialog& reg = registerOf(s);
  auto icon = [](engine::InputField* in) -> std::string {
    engine::GameObject* i = in->gameObject().findChild("Icon");
    if (!i || !i->activeSelf()) return "-";
    auto* img = i->getComponent<engine::Image>();
    return img && img->sprite && img->sprite == MyUtils::getSpriteFromSheet("icon_vvv") ? "ok" : "bad";
  };
  auto selected = [&]() -> engine::InputField* {
    engine::GameObject* o = engine::EventSystem::currentSelected();
    return o ? o->getComponent<engine::InputField>() : nullptr;
  };
  // Each step: what is typed into the focused field (nothing: only Tab), then Tab; the alert and
  // the three icons after it.
  const struct {
    const char* typed;
    engine::InputField* focusedAfter;
    const char* alert;
    std::string icons;  // e-mail, password, confirmation
  } steps[] = {
      {"", reg.pwdInputer.get(), "", "- - -"},
      // Reaching the empty confirmation is no mistake yet.
      {"secret42", reg.cfmInputer.get(), "", "- ok -"},
      {"", reg.emailInputer.get(), "", "- ok -"},
      {"kai@example.com", reg.pwdInputer.get(), "", "- ok -"},
      {"", reg.cfmInputer.get(), "", "- ok -"},
      {"secret", reg.emailInputer.get(), "S_SYS_PASSWORD_CONFIRM_FAILED", "- ok bad"},
      {"", reg.pwdInputer.get(), "", "- ok bad"},
      {"", reg.cfmInputer.get(), "", "- ok bad"},
      {"42", reg.emailInputer.get(), "", "- ok ok"},
  };
  ASSERT_EQ(selected(), reg.emailInputer.get()) << "the window opens on the e-mail";
  for (const auto& st : steps) {
    SCOPED_TRACE(std::string(st.typed) + " then Tab");
    dismiss(s);
    if (*st.typed) engine::EventSystem::typeText(st.typed);
    h().tapKey(SDLK_TAB);
    h().advance(0.3);
    EXPECT_EQ(selected(), st.focusedAfter);
    EXPECT_EQ(alertText(s), *st.alert ? text(st.alert) : std::string());
    EXPECT_EQ(
        icon(reg.emailInputer.get()) + " " + icon(reg.pwdInputer.get()) + " " + icon(reg.cfmInputer.get()),
        st.icons);
  }
  // A short password is refused when the player leaves it.
  dismiss(s);
  h().tapKey(SDLK_TAB);
  ASSERT_EQ(selected(), reg.pwdInputer.get());
  reg.pwdInputer->setText("");
  engine::EventSystem::typeText("abc");
  h().tapKey(SDLK_TAB);
  h().advance(0.3);
  EXPECT_EQ(alertText(s), text("S_SYS_PASSWORD_FORMAT_INVALID"));
  EXPECT_EQ(icon(reg.pwdInputer.get()), "bad");
  // Closing tests nothing; opening again starts clean.
  dismiss(s);
  reg.doClose();
  h().advance(0.5);
  EXPECT_EQ(alertText(s), "");
  s.showRegisterDialog();
  h().advance(0.3);
  EXPECT_EQ(icon(reg.pwdInputer.get()) + icon(reg.cfmInputer.get()), "--");
  h().tapKey(SDLK_TAB);
  h().tapKey(SDLK_TAB);
  h().tapKey(SDLK_TAB);
  h().advance(0.3);
  EXPECT_EQ(alertText(s), "");
  // Submitting tests every field, the untouched ones too.
  reg.doRegister();
  h().advance(0.3);
  EXPECT_EQ(icon(reg.emailInputer.get()) + icon(reg.pwdInputer.get()) + icon(reg.cfmInputer.get()),
            "badbadbad");
  EXPECT_EQ(alertText(s), text("S_SYS_PASSWORD_CONFIRM_FAILED"));
}

TEST_F(AccountDialogsTest, OneClickOnRegisterOpensAndSendsEvenInALongFrame) {
  serve();
  MainScene& s = title();
  // A press that arrives in a long frame (a window drawn for the first time) is still a click.
  auto click = [&](engine::GameObject* o) {
    ASSERT_NE(o, nullptr);
    const std::optional<engine::Vec2> at = engine::testing::Harness::locate(*o);
    ASSERT_TRUE(at) << o->name();
    h().movePointer(*at);
    h().step();
    h().pressMouse();
    h().step(0.2);
    h().releaseMouse();
    h().step();
  };
  ASSERT_EQ(confirmText(s), text("S_POPMSG_ASK_REGISTER"));
  click(s.getConfirmDlg()->btnOkay.get());
  h().advance(0.5);
  LoginDialog& login = loginOf(s);
  ASSERT_TRUE(login.isVisible());
  click(login.btnRegister.get());
  h().advance(0.5);
  RegisterDialog& reg = registerOf(s);
  ASSERT_TRUE(reg.isVisible());
  EXPECT_FALSE(login.isVisible());
  reg.emailInputer->setText("kai@example.com");
  reg.pwdInputer->setText("secret42");
  reg.cfmInputer->setText("secret42");
  click(reg.btnSubmit.get());
  EXPECT_TRUE(pumpUntil([&] { return alertText(s) == text("S_SYS_REGISTER_USER_SUCCESS"); }));
}

}  // namespace
