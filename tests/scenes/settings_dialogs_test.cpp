// The language and settings windows of the title: the rows of the tables, the submit that waits for
// a choice, the shift slider shown live and stored on close, and the rows that close up.
#include "core/language.h"
#include "core/user_pref.h"
#include "dialogs/language_dialog.h"
#include "dialogs/setting_dialog.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/my_button.h"
#include "scenes/title/main_scene.h"
#include "title_test_support.h"

namespace {

// Both windows are driven by calling the dialogs' own methods, so a case sets its preferences
// first, then opens the title through title(), and steps the clock after showing or closing a
// window.
class SettingsDialogsTest : public titletest::GameScenesTest {
 protected:
  MainScene& title() {
    // The null check below is an EXPECT because GoogleTest's fatal ASSERT works only in functions
    // returning void.
    start("MainScene");
    h().advance(0.5);
    MainScene* s = MainScene::Instance.get();
    EXPECT_NE(s, nullptr);
    return *s;
  }
  // A null button, or one without an engine::Button component, counts as disabled.
  static bool enabled(MyButton* b) {
    auto* ui = b ? b->gameObject().getComponent<engine::Button>() : nullptr;
    return ui && ui->interactable;
  }
};

TEST_F(SettingsDialogsTest, TheShiftSliderShowsAtOnceAndIsStoredOnClose) {
  // 37 matches none of the values shown below, so a slider change written too early would be
  // noticed.
  UserPref::setStatusBarShiftDistance(37);
  UserPref::setUIDisplayModeAsNotched(true);
  MainScene& s = title();
  auto* dlg = dynamic_cast<SettingDialog*>(s.settingDlg.get());
  ASSERT_NE(dlg, nullptr);
  s.showSettingDialog();
  h().advance(0.3);
  EXPECT_FLOAT_EQ(dlg->shiftPosSlider->value(), 0.37f);
  EXPECT_EQ(dlg->lblShiftDisance->text(), "37");
  // Exact halves go to the even neighbour: 0.125 gives 12.5 and shows 12, 0.025 gives 2.5 and
  // shows 2, 0.135 gives 13.5 and shows 14. The last row, 0.5, is the one stored on close, so the
  // final check of 50 depends on this order.
  const struct {
    float value;
    int shown;
  } cases[] = {{0.125f, 12}, {0.025f, 2}, {0.135f, 14}, {1.0f, 100}, {0.0f, 0}, {0.5f, 50}};
  for (const auto& c : cases) {
    // No frame runs between the change and the checks, so the label has to follow within setValue
    // itself.
    dlg->shiftPosSlider->setValue(c.value);
    EXPECT_EQ(dlg->getShiftDistance(), c.shown) << c.value;
    EXPECT_EQ(dlg->lblShiftDisance->text(), std::to_string(c.shown)) << c.value;
    EXPECT_EQ(UserPref::getStatusBarShiftDistance(), 37) << "stored only on close";
  }
  dlg->doClose();
  h().advance(0.5);
  EXPECT_EQ(UserPref::getStatusBarShiftDistance(), 50);
}

TEST_F(SettingsDialogsTest, SwitchesAreStoredAtEachPressAndHiddenRowsCloseUp) {
  UserPref::setUIDisplayModeAsNotched(false);
  MainScene& s = title();
  auto* dlg = dynamic_cast<SettingDialog*>(s.settingDlg.get());
  ASSERT_NE(dlg, nullptr);
  s.showSettingDialog();
  h().advance(0.3);
  engine::GameObject* notched = dlg->notchedModePanel.get();
  engine::GameObject* notes = dlg->notificationsPanel.get();
  auto iconOn = [](engine::GameObject* row) {
    return row->findChild("Checkbox")->findChild("Icon")->activeSelf();
  };
  // The stripe is told by the alpha of the row's background image, 0.2 or 0.1 depending on its
  // place.
  auto stripe = [](engine::GameObject* row) { return row->getComponent<engine::Image>()->color.a; };
  EXPECT_FALSE(dlg->forceShiftPanel->activeSelf());
  EXPECT_FALSE(iconOn(notched));
  EXPECT_TRUE(iconOn(notes));
  // The notifications row takes the hidden row's place and its stripe.
  EXPECT_FLOAT_EQ(notes->getComponent<engine::RectTransform>()->anchoredPosition.y, -80.0f);
  EXPECT_FLOAT_EQ(stripe(notes), 0.2f);
  // With the shift row back, the notifications row moves down one 80-unit step, from -80 to -160.
  // The preference is read with the window still open, unlike the slider's.
  dlg->doSwitchShiftStatusBar();
  EXPECT_TRUE(UserPref::isUIDisplayModeNotched());
  EXPECT_TRUE(iconOn(notched));
  EXPECT_TRUE(dlg->forceShiftPanel->activeSelf());
  EXPECT_FLOAT_EQ(notes->getComponent<engine::RectTransform>()->anchoredPosition.y, -160.0f);
  EXPECT_FLOAT_EQ(stripe(notes), 0.1f);
  dlg->doSwitchNotifications();
  EXPECT_FALSE(UserPref::isEnableNotifications());
  EXPECT_FALSE(iconOn(notes));
}

TEST_F(SettingsDialogsTest, TheLanguageWindowSubmitsOnlyAChosenRow) {
  UserPref::setLanguageCode("en", true);
  MainScene& s = title();
  auto* dlg = dynamic_cast<LanguageDialog*>(s.languageDlg.get());
  ASSERT_NE(dlg, nullptr);
  // A null code submits with no row chosen. Each round starts from the language the one before
  // left, so "ja" is chosen from "en" and "zh-TW" from "ja".
  const struct {
    const char* code;
    const char* after;
  } cases[] = {{nullptr, "en"}, {"en", "en"}, {"ja", "ja"}, {"zh-TW", "zh-TW"}};
  for (const auto& c : cases) {
    s.showLanguageDialog();
    h().advance(1.0);
    ASSERT_TRUE(dlg->isVisible());
    // This also holds on later rounds: a choice made in the previous opening must not carry over.
    EXPECT_FALSE(enabled(dlg->btnSubmit.get()));
    const auto all = Language::getAll();
    ASSERT_EQ(static_cast<int>(all.size()), 5);
    // Only the language spoken now is ticked.
    std::vector<std::string> ticked;
    for (engine::GameObject* row : dlg->displayPanel->children())
      if (engine::GameObject* m = row->findChild("Current Mark"); m && m->activeSelf())
        ticked.push_back(row->findChild("Text")->getComponent<engine::Text>()->text());
    for (const Language& l : all) {
      if (l.code == UserPref::getLanguageCode()) {
        // Comparing with a one-element list catches a wrong tick, a missing one and a second one
        // alike.
        EXPECT_EQ(ticked, std::vector<std::string>{l.name});
      }
    }
    if (c.code) {
      // The row is looked up by code, so the cases don't depend on the table's order.
      int index = -1;
      for (size_t i = 0; i < all.size(); ++i)
        if (all[i].code == c.code) index = static_cast<int>(i);
      ASSERT_GE(index, 0) << c.code;
      dlg->doClickBlock(index);
      EXPECT_TRUE(enabled(dlg->btnSubmit.get()));
    }
    // Called directly, past the disabled button: without a choice the language stays and the
    // window remains open.
    dlg->doSubmit();
    h().advance(0.5);
    EXPECT_EQ(UserPref::getLanguageCode(), c.after);
    EXPECT_EQ(dlg->isVisible(), c.code == nullptr);
    if (dlg->isVisible()) dlg->doClose();
    h().advance(0.5);
  }
}

}  // namespace
