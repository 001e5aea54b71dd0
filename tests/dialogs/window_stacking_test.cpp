// Windows built after their scene stay under its alert mask, so a question a window asks (a hire, a
// sale, a deletion) comes above the window instead of hiding behind it.
#include <functional>

#include "dialog_test_support.h"
#include "dialogs/building_info_dialog.h"
#include "dialogs/carriage_info_dialog.h"
#include "dialogs/carriage_list_dialog.h"
#include "dialogs/daily_reward_dialog.h"
#include "dialogs/market_dialog.h"
#include "dialogs/message_list_dialog.h"
#include "dialogs/note_dialog.h"
#include "dialogs/notify_dialog.h"
#include "dialogs/search_item_dialog.h"
#include "dialogs/tavern_dialog.h"
#include "dialogs/village_info_dialog.h"
#include "dialogs/village_list_dialog.h"
#include "layouts/building_sheet_layouts.h"
#include "layouts/carriage_sheet_layouts.h"
#include "layouts/list_layouts.h"
#include "layouts/market_layouts.h"
#include "layouts/tavern_layouts.h"
#include "layouts/village_sheet_layouts.h"

namespace {

using WindowStackingTest = dialogtest::DialogTest;

TEST_F(WindowStackingTest, AQuestionAskedFromALaterWindowShowsAboveIt) {
  BaseScene& s = scene();
  // Each entry holds a builder rather than a finished window, so a window is made only when the
  // loop reaches it, after the scene already exists.
  const struct {
    const char* name;
    std::function<MyDialog*()> build;
  } cases[] = {
      {"tavern", [&] { return TavernLayouts::dialogOf(s); }},
      {"carriage sheet", [&] { return CarriageSheetLayouts::dialogOf(s); }},
      {"village sheet", [&] { return VillageSheetLayouts::forScene(s); }},
      {"building sheet", [&] { return BuildingSheetLayouts::forScene(s); }},
      {"market", [&] { return &MarketLayouts::buildMarketDialog(*s.UICanvas, s); }},
      {"carriage list", [&] { return ListLayouts::carriageList(s); }},
      {"village list", [&] { return ListLayouts::villageList(s); }},
      {"item search", [&] { return ListLayouts::searchItem(s); }},
      {"notebook", [&] { return ListLayouts::note(s); }},
      {"daily reward", [&] { return ListLayouts::dailyReward(s); }},
      {"return notice", [&] { return ListLayouts::returnNotify(s); }},
      {"message log", [&] { return ListLayouts::messageList(s); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MyDialog* d = c.build();
    ASSERT_NE(d, nullptr);
    // The callback is empty because the answer is irrelevant; only where the question lands among
    // its siblings is tested.
    s.confirmCrystal("Popup/S_POPMSG_HIRE_MONSTER", 3, [] {});
    // Half a second of running gives the question time to show before the order is read.
    run(0.5);
    ASSERT_TRUE(s.isShowingConfirm());
    engine::GameObject& window = d->gameObject();
    engine::GameObject& question = s.getConfirmDlg()->gameObject();
    engine::GameObject* mask = s.alertMask.get();
    ASSERT_NE(mask, nullptr);
    // Sibling indices can be compared only under one parent, so a mismatch ends the test before
    // the comparisons below lose their meaning.
    ASSERT_EQ(window.parent(), question.parent());
    // Order is read from the indices: window 4, mask 5, question 6 would pass, while a window at 7
    // would fail here even though the mask is still below the question.
    EXPECT_LT(window.siblingIndex(), mask->siblingIndex()) << "the mask dims the window";
    EXPECT_LT(mask->siblingIndex(), question.siblingIndex());
    // Dismisses this case's question so the next window is tested with a question of its own.
    cancel();
  }
}

}  // namespace
