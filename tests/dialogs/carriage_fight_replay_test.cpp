// A fight picked from the carriage sheet's list, as a player picks it: the replay comes over the
// sheet and its list, plays from its first turn once the question has gone, and closing it leaves
// the sheet where it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/my_utils.h"
#include "dialogs/carriage_info_dialog.h"
#include "framework/confirm_dialog.h"
#include "layouts/carriage_sheet_layouts.h"
#include "scenes/map/replay_panel.h"
#include "scenes/map_interact_support.h"
#include "world/carriage_event.h"
#include "world/carriage_travel.h"
#include "world/creature.h"
#include "world/item.h"

namespace {

class CarriageFightReplayTest : public mapinteract::MapInteractTest {
 protected:
  void clickPath(engine::GameObject* obj) {
    ASSERT_NE(obj, nullptr);
    ASSERT_TRUE(h().click(obj->path())) << obj->path();
    h().advance(0.6, 0.05);
  }
};

TEST_F(CarriageFightReplayTest, AFightPickedFromTheSheetPlaysOverItFromItsStart) {
  MapScene& s = openDone(true);
  CarriageView* cv = addCarriage(s, 30);
  std::shared_ptr<Carriage> cr = cv->dataobj;
  auto guard = Creature::getInstance(101, Creature::Rarity::Normal);
  guard->assignLevel(1);
  ASSERT_TRUE(cr->addMonster(guard));
  const int good = Item::getAllKeys().front();
  cr->incrItem(good, 40, 40 * Item::getBasePrice(good));
  // A robbery on the road, in the carriage's record.
  std::shared_ptr<CarriageEvent> ev = cv->travel().triggerFight();
  ASSERT_NE(ev, nullptr);
  ASSERT_FALSE(ev->actList.empty());
  const size_t turns = ev->actList.size();

  // The carriage's menu, its sheet, the sheet's fights, the newest fight, and Yes.
  const engine::Vec2 at = s.getScreenSize() * 0.5f;
  cv->setPosition(MyUtils::getWorldPos(at).xy());
  h().advance(0.3, 0.05);
  h().clickAt(at);
  h().advance(0.3, 0.05);
  ASSERT_TRUE(visible(s.popMenu.get()));
  clickPath(s.popMenu->gameObject().findChild("Buttons Panel/doCmdViewCarriageInfo"));
  CarriageInfoDialog* sheet = CarriageSheetLayouts::dialogOf(s);
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(sheet->isVisible());
  clickPath(sheet->gameObject().findChild("Btn Fights"));
  ASSERT_TRUE(sheet->popEventPanel->isVisible());
  engine::GameObject* record = sheet->eventContainer->findChild("Event 1");
  clickPath(record);
  MyConfirmDialog* question = s.getConfirmDlg();
  ASSERT_TRUE(question && question->isVisible());
  ASSERT_TRUE(h().click(question->gameObject().findChild("Btn Okay")->path()));
  ReplayPanel& replay = *s.replayPanel;
  ASSERT_TRUE(replay.isVisible());

  // Over the sheet, under nothing.
  engine::GameObject& panel = replay.gameObject();
  EXPECT_GT(panel.siblingIndex(), sheet->gameObject().siblingIndex()) << "the replay is behind the sheet";
  // Not a turn while the question is still on its way out.
  for (int i = 0; i < 40 && question->gameObject().activeInHierarchy(); ++i) {
    EXPECT_EQ(replay.actList.size(), turns) << "a turn was played under the question";
    h().step(0.05);
  }
  ASSERT_FALSE(question->gameObject().activeInHierarchy());
  EXPECT_EQ(replay.actList.size(), turns) << "the fight did not start from its first turn";
  EXPECT_FALSE(replay.isCovered());
  h().advance(0.5, 0.05);
  EXPECT_LT(replay.actList.size(), turns) << "the fight does not play";
  EXPECT_TRUE(sheet->isVisible());

  // Played out, closed by its button: the sheet and its list are as they were.
  for (int i = 0; i < 600 && !replay.bEnding; ++i) h().advance(0.1, 0.05);
  ASSERT_TRUE(replay.bEnding);
  clickPath(panel.findChild("Control Panel/Btn Close"));
  EXPECT_FALSE(replay.isVisible());
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_TRUE(sheet->popEventPanel->isVisible());
}

}  // namespace
