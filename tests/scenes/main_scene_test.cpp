// The title scene: the console's seven taps, the two-step restart, the music switch, the user
// panel, the contact address and a language that is already set.
#include "scenes/title/main_scene.h"

#include <vector>

#include "core/language.h"
#include "core/my_utils.h"
#include "core/user_pref.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "framework/alert_dialog.h"
#include "framework/confirm_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "framework/prompt_dialog.h"
#include "title_test_support.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/temp_data.h"

namespace {

using titletest::GameScenesTest;

class MainSceneTest : public GameScenesTest {
 protected:
  // Starts the title scene anew on each call. A reference from an earlier call must not be used
  // after the next one, because it belongs to the scene that was replaced.
  MainScene& title() {
    start("MainScene");
    h().advance(0.5);
    MainScene* s = MainScene::Instance.get();
    if (!s) ADD_FAILURE() << "no title scene";
    return *s;
  }
  // The confirm dialog's panel colour.
  static engine::Color confirmColour(MainScene& s) {
    // Without a dialog or an image this returns a default colour, so a missing panel shows up as a
    // failed comparison and not as a crash.
    MyConfirmDialog* dlg = s.getConfirmDlg();
    auto* img = dlg ? dlg->gameObject().getComponent<engine::Image>() : nullptr;
    return img ? img->color : engine::Color();
  }
};

TEST_F(MainSceneTest, SevenTapsEachWithinThreeSecondsOpenTheConsole) {
  // The limit holds for each gap and not for the whole series: six gaps of 2.9 s take 17.4 s and
  // still open the console. A gap of 3.1 s makes the seventh tap the first of a new series, and
  // six taps are one short.
  const struct {
    std::vector<double> gaps;  // seconds before each tap
    bool opens;
  } cases[] = {
      {{0, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2}, true},
      {{0, 2.9, 2.9, 2.9, 2.9, 2.9, 2.9}, true},
      {{0, 0.2, 0.2, 0.2, 0.2, 0.2, 3.1}, false},
      {{0, 0.2, 0.2, 0.2, 0.2, 0.2}, false},
  };
  MainScene& s = title();
  for (const auto& c : cases) {
    s.hidePrompt();
    // Longer than the three seconds allowed between taps, so taps left over from the case before
    // do not count towards this one.
    h().advance(4.0);
    ASSERT_FALSE(s.isShowingPrompt());
    for (double gap : c.gaps) {
      h().advance(gap);
      s.doTriggerConsole();
    }
    h().advance(0.5);
    EXPECT_EQ(s.isShowingPrompt(), c.opens) << c.gaps.size() << " taps, last gap " << c.gaps.back();
    // Whatever happened, the count starts again from nothing.
    if (c.opens) {
      EXPECT_EQ(s.serialClickTestingPanelCount, 0);
    }
  }
}

TEST_F(MainSceneTest, TheRestartDeletesNothingUnlessBothQuestionsAreAnswered) {
  enum class Step { CancelFirst, CancelSecond, ConfirmBoth };
  const struct {
    Step step;
    bool deletes;
  } cases[] = {{Step::CancelFirst, false}, {Step::CancelSecond, false}, {Step::ConfirmBoth, true}};
  for (const auto& c : cases) {
    MainScene& s = title();
    // The loss is checked in two places: this sum stands for the game in memory and the marker
    // file for the save directory on disk. Both must stay after a cancel, and both must go after
    // the second confirmation.
    GameData::Instance->setMoney(777777);
    const std::string marker = GameData::getDirPath() + "/marker";
    ASSERT_TRUE(engine::Files::createDirs(GameData::getDirPath()));
    ASSERT_TRUE(engine::Files::write(marker, "x"));
    const engine::Color normal = dialog_ui::hexColor(MyAlertDialog::DEFAULT_BG_COLOR);
    s.doRestart();
    h().advance(0.5);
    ASSERT_TRUE(s.isShowingConfirm());
    EXPECT_EQ(confirmColour(s), MyUtils::Hex2Color("FFAFAC"));
    if (c.step == Step::CancelFirst) {
      s.doConfirmCancel();
    } else {
      s.doConfirmOkay();
      // Time for the first question to close and the second to open in the same dialog.
      h().advance(0.6);
      ASSERT_TRUE(s.isShowingConfirm());
      EXPECT_EQ(confirmColour(s), MyUtils::Hex2Color("FFAFAC")) << "the second question keeps the red";
      if (c.step == Step::CancelSecond)
        s.doConfirmCancel();
      else
        s.doConfirmOkay();
    }
    h().advance(0.6);
    EXPECT_EQ(engine::Files::isFile(marker), !c.deletes);
    EXPECT_EQ(GameData::Instance->money() == 777777, !c.deletes);
    // The red belongs to these two questions only. The dialog must have its usual colour back
    // whether the player cancelled or confirmed.
    EXPECT_EQ(confirmColour(s), normal);
    if (c.deletes) {
      ASSERT_TRUE(s.isShowingAlert());
      // The game returns to the loading scene once the alert has been closed.
      s.hideAlert();
      h().advance(2.0);
      EXPECT_EQ(currentScene(), "LoadingScene");
    }
  }
}

TEST_F(MainSceneTest, TheMusicSwitchTurnsAnyVolumeOffAndBackToTheDefault) {
  // A volume above zero goes to 0, and 0 goes to 0.8. The earlier volume is not remembered: after
  // 0.3 is switched off, switching on gives 0.8.
  const struct { float before, after; } cases[] = {{0.3f, 0.0f}, {0.0f, 0.8f}, {0.8f, 0.0f}, {1.0f, 0.0f}};
  MainScene& s = title();
  for (const auto& c : cases) {
    UserPref::setBGMVolume(c.before);
    s.doSwitchMusicVolume();
    EXPECT_FLOAT_EQ(UserPref::getBGMVolume(), c.after) << c.before;
    UserPref::setSFXVolume(c.before);
    s.doSwitchSoundEffectVolume();
    EXPECT_FLOAT_EQ(UserPref::getSFXVolume(), c.after) << c.before;
  }
}

TEST_F(MainSceneTest, TheUserPanelMasksTheStoredIdOrOffersTheLogin) {
  UserPref::setUserId("playerone");
  UserPref::setNickname("Wanderer");
  UserPref::setVerifiedAccount(true);
  MainScene& s = title();
  // The first three and the last three characters are shown and the middle is masked, so
  // "playerone" becomes "pla***one".
  EXPECT_EQ(s.lblUser->getComponent<engine::Text>()->text(), "pla***one");
  EXPECT_EQ(s.lblNickname->getComponent<engine::Text>()->text(), "Wanderer");
  EXPECT_FALSE(s.btnLogin->gameObject().activeSelf());
  EXPECT_FALSE(s.iconForbidden->activeSelf());
  UserPref::setVerifiedAccount(false);
  // The panel does not watch the preferences, so the test asks for a refresh after each change.
  s.updateUserPanel();
  EXPECT_TRUE(s.iconForbidden->activeSelf());
  UserPref::setUserId("");
  s.updateUserPanel();
  EXPECT_FALSE(s.lblUser->activeSelf());
  EXPECT_TRUE(s.btnLogin->gameObject().activeSelf());
}

TEST_F(MainSceneTest, TheContactAddressEscapesEveryValueOfItsQuery) {
  UserPref::setLanguageCode("zh-TW", true);
  // An id full of characters that mean something in a query. A bare & would end the email value
  // and start a new parameter, so it has to arrive as %26, the = as %3D, the space as %20 and the
  // @ as %40.
  UserPref::setUserId("a&b=c d@example.com");
  const std::string url = MainScene::getContactURL(3);
  EXPECT_NE(url.find("/contact?lang=zh-TW&os_version="), std::string::npos) << url;
  EXPECT_NE(url.find("&contact_type=3&email=a%26b%3Dc%20d%40example.com"), std::string::npos) << url;
  // Looks at the whole address, so the system version must not bring in a bare space either.
  EXPECT_EQ(url.find(' '), std::string::npos) << url;
}

TEST_F(MainSceneTest, ChoosingTheLanguageAlreadySetChangesNothing) {
  UserPref::setLanguageCode("en", true);
  MainScene& s = title();
  engine::LogCapture log;
  s.didChangeLanguage("en");
  EXPECT_TRUE(log.contains("it's the same language, nothing to do."));
  EXPECT_EQ(s.lblLang->text(), "English");
  s.didChangeLanguage("ja");
  EXPECT_EQ(UserPref::getLanguageCode(), "ja");
  EXPECT_EQ(s.lblLang->text(), Language::getName("ja"));
  engine::GameObject* enter = s.btnEnter->gameObject().findChild("Text");
  // The expected text is looked up after the change, so it is the Japanese one, and the button
  // must have been updated to match.
  EXPECT_EQ(enter->getComponent<engine::Text>()->text(), MyUtils::getString("S_ENTER_SHOP"));
}

// A carriage's default name is in the language chosen, also after a change; the player's own stays.
TEST_F(MainSceneTest, DefaultCarriageNamesFollowTheLanguageAndOwnNamesStay) {
  UserPref::setLanguageCode("en", true);
  MainScene& s = title();
  GameData& gd = *GameData::Instance;
  for (int i = 0; i < 3; ++i) gd.addCarriage(Carriage::getInstance({10, 10}, 1));
  // The player's own name also ends in a number, so a number alone must not make it count as a
  // default name.
  gd.carriages[1]->name = "Swift 2";
  ASSERT_EQ(gd.carriages[2]->name, "Carriage #3");
  const struct {
    const char* lang;
    const char* third;
  } cases[] = {{"ja", "馬車3号"},
               {"ko", "마차 3호"},
               {"zh-CN", "马车 #3"},
               {"zh-TW", "馬車 #3"},
               {"en", "Carriage #3"}};
  // The languages follow one another on the same carriages, so each change has to recognise the
  // default names written in the language before it, not just the English ones.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    s.didChangeLanguage(c.lang);
    EXPECT_EQ(gd.carriages[0]->name, Carriage::getDefaultName(1));
    EXPECT_EQ(gd.carriages[1]->name, "Swift 2");
    EXPECT_EQ(gd.carriages[2]->name, c.third);
    // The new carriage is not added to the game. Three are there in each round, so it is numbered
    // 4 every time.
    EXPECT_EQ(Carriage::getInstance({1, 1}, 1)->name, Carriage::getDefaultName(4)) << "a new one too";
  }
  // 0 means that this is not a default name: the number is missing, or something other than digits
  // follows the prefix.
  EXPECT_EQ(Carriage::getDefaultNameNumber("Carriage #"), 0);
  EXPECT_EQ(Carriage::getDefaultNameNumber("Carriage #x1"), 0);
  EXPECT_EQ(Carriage::getDefaultNameNumber("Carriage #12"), 12);
}

}  // namespace

namespace {

TEST_F(MainSceneTest, TheTintCyclesThroughItsColoursStartingFromTheSecond) {
  MainScene& s = title();
  s.bgColorArray = {engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1), engine::Color(0, 0, 1, 1)};
  s.bgColorChangeDur = 1.0f;
  s.bgColorIdx = 0;
  // The first call already moves the index from 0 to 1, so the tint sets out towards the second
  // colour.
  s.updateBgColor();
  std::vector<int> targets{s.bgColorIdx};
  // Half a change ahead, so the samples fall in the middle of a change and not on its border. They
  // are taken at 1.5, 2.5 and 3.5 s and find the targets 2, 0 and 1.
  h().advance(0.5);
  for (int i = 0; i < 3; ++i) {
    h().advance(1.0);
    targets.push_back(s.bgColorIdx);
  }
  EXPECT_EQ(targets, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(MainSceneTest, TheBackgroundBouncesOnOneEdgeAStep) {
  // Screen 640 x 1136 under a 1000 x 1350 picture: x stays in [-360, 0], y in [-214, 0].
  const struct {
    engine::Vec2 from, dir;
    engine::Vec2 to, dirAfter;
  } cases[] = {
      {{-0.5f, -100.0f}, {1.0f, 0.0f}, {-1.1f, -100.0f}, {-1.0f, 0.0f}},
      {{-359.5f, -100.0f}, {-1.0f, 0.0f}, {-360.9f, -100.0f}, {1.0f, 0.0f}},
      {{-100.0f, -0.5f}, {0.0f, 1.0f}, {-100.0f, -1.1f}, {0.0f, -1.0f}},
      {{-100.0f, -213.5f}, {0.0f, -1.0f}, {-100.0f, -214.9f}, {0.0f, 1.0f}},
      {{-100.0f, -100.0f}, {0.6f, 0.8f}, {-99.4f, -99.2f}, {0.6f, 0.8f}},
      // Bouncing on x lets y pass its edge for this step.
      {{-0.5f, -0.5f}, {1.0f, 1.0f}, {-1.1f, 0.5f}, {-1.0f, 1.0f}},
  };
  MainScene& s = title();
  // The limits come from these sizes: 640 - 1000 = -360 for x and 1136 - 1350 = -214 for y.
  s.screenSize = {640.0f, 1136.0f};
  s.bgSize = {1000.0f, 1350.0f};
  // With a factor of 1, a step away from the edges is the direction itself: from {-100, -100}
  // along {0.6, 0.8} to {-99.4, -99.2}.
  s.bgAnimatingFactor = 1.0f;
  for (const auto& c : cases) {
    s.bgImg->gameObject().setPosition({c.from.x, c.from.y, 0.0f});
    s.bgFx = c.dir.x;
    s.bgFy = c.dir.y;
    // Called directly and read back with no frame in between, so the scene's own updates cannot
    // add a second step.
    s.updateBgPos();
    const engine::Vec3 p = s.bgImg->gameObject().position();
    EXPECT_NEAR(p.x, c.to.x, 1e-3f) << c.from.x << "," << c.from.y;
    EXPECT_NEAR(p.y, c.to.y, 1e-3f) << c.from.x << "," << c.from.y;
    EXPECT_FLOAT_EQ(s.bgFx, c.dirAfter.x);
    EXPECT_FLOAT_EQ(s.bgFy, c.dirAfter.y);
  }
}

}  // namespace

namespace {}  // namespace

namespace {

TEST_F(MainSceneTest, TheConsoleSendsItsTextTrimmedAndInLowerCase) {
  // Blanks are cut from both ends before the text is judged, so an input of blanks alone counts as
  // empty and is not sent.
  const struct {
    const char* typed;
    const char* sent;  // empty: nothing is sent
  } cases[] = {{"  AbC12 ", "abc12"}, {"WELCOME", "welcome"}, {"", ""}, {"   ", ""}};
  MainScene& s = title();
  for (const auto& c : cases) {
    s.doShowConsole();
    h().advance(0.5);
    ASSERT_TRUE(s.isShowingPrompt());
    s.getPromptDlg()->setInputtedText(c.typed);
    // A new capture for each case, so a code sent in an earlier round cannot satisfy the check.
    engine::LogCapture log;
    s.doPromptOkay();
    h().advance(0.5);
    EXPECT_EQ(log.contains("[didInputRedeemCode]"), *c.sent != '\0') << "\"" << c.typed << "\"";
    if (*c.sent) {
      EXPECT_TRUE(log.contains(std::string("[didInputRedeemCode] code: ") + c.sent)) << c.typed;
    }
    s.hidePrompt();
    h().advance(0.5);
  }
}

}  // namespace

namespace {

class TitleDeveloperModeTest : public MainSceneTest {};

TEST_F(TitleDeveloperModeTest, ThePanelAndConsoleShowOnlyInDeveloperModeInPlaceOfTheLegalLinks) {
  // The mode is set before the scene starts, and the scene is opened anew for each value. The
  // order matters: the loop ends in developer mode, so the panel is showing when it is hidden
  // below.
  for (bool bDev : {false, true}) {
    UserPref::setDeveloperMode(bDev);
    MainScene& s = title();
    ASSERT_TRUE(s.testingPanel) << bDev;
    ASSERT_TRUE(s.debugConsole) << bDev;
    EXPECT_EQ(s.testingPanel->activeSelf(), bDev);
    EXPECT_EQ(s.debugConsole->activeSelf(), bDev);
    ASSERT_TRUE(s.btnEULA);
    EXPECT_EQ(s.btnEULA->gameObject().activeSelf(), !bDev);
    EXPECT_EQ(s.btnPrivacy->gameObject().activeSelf(), !bDev);
  }
  // Hiding the panel on the title also switches developer mode off for good.
  MainScene& s = *MainScene::Instance.get();
  s.doHideTestingPanel();
  EXPECT_FALSE(s.testingPanel->activeSelf());
  EXPECT_FALSE(UserPref::isDeveloperMode());
}

TEST_F(TitleDeveloperModeTest, PanelButtonsReachTheHooksByNameAndTheConsoleShowsTheLog) {
  UserPref::setDeveloperMode(true);
  MainScene& s = title();
  engine::LogCapture log;
  // The child's name is that of the hook its click has to reach, so renaming either one breaks the
  // link.
  auto* b = s.testingPanel->findChild("testing3")->getComponent<MyButton>();
  ASSERT_NE(b, nullptr);
  b->didClick();
  b->didClick();
  h().advance(0.1);
  // The count is logged before it is raised; testing3 adds an error line of its own.
  EXPECT_TRUE(log.contains("[testing3] >>> testingIndex: 0"));
  EXPECT_TRUE(log.contains("[testing3] >>> testingIndex: 1"));
  // One error line for each of the two clicks.
  EXPECT_EQ(log.count(engine::LogLevel::Error), 2);
  s.log("a line for the console");
  // The console text is read after a moment, so that the scene can take over the new line first.
  h().advance(0.1);
  auto* text = s.debugConsole->findChild("Text")->getComponent<engine::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->text().find("a line for the console"), std::string::npos);
  EXPECT_NE(text->text().find("[error] err"), std::string::npos);
}

TEST_F(TitleDeveloperModeTest, TheProgressJumpMovesTheLastCheckBack) {
  MainScene& s = title();
  ASSERT_TRUE(GameData::Instance);
  // `back` is how many seconds the last check must lie in the past. 0 does not mean no jump but
  // stands for a full hour; other values are taken as they are.
  const struct {
    int seconds;
    int64_t back;
  } cases[] = {{0, 3600}, {120, 120}, {86400, 86400}};
  for (const auto& c : cases) {
    TempData::Instance()->bCheckProgressByRealTime = false;
    s.testing_checkProgress(c.seconds);
    // The whole-number division drops the fraction of a second that passes between the hook and
    // this line, so the result can be compared exactly.
    const int64_t diff =
        (MyUtilsTime::getNowDate().ticks() - GameData::Instance->lastCheckProgressTime.ticks()) /
        DateTime::kTicksPerSecond;
    EXPECT_EQ(diff, c.back) << c.seconds;
    EXPECT_TRUE(TempData::Instance()->bCheckProgressByRealTime);
  }
}

}  // namespace
