// From a village: hire a monster onto a carriage in the tavern, spend an upgrade point on the
// carriage's sheet, and find both again after a save and a restart.
#include <gtest/gtest.h>

#include <algorithm>

#include "../scenes/scene_test_support.h"
#include "dialogs/carriage_info_dialog.h"
#include "dialogs/tavern_dialog.h"
#include "engine/ui/graphic.h"
#include "layouts/carriage_sheet_layouts.h"
#include "layouts/tavern_layouts.h"
#include "scenes/village/village_scene.h"
#include "world/carriage.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/village.h"

namespace {

// Both tests here take one carriage through several steps of real play and then check the game
// data, not just the dialogs.
class TavernCarriageFlowTest : public scenetest::SceneTest {
 protected:
  VillageScene& openVillage() { return makeVillageScene(); }
};

TEST_F(TavernCarriageFlowTest, AHiredGuardAndASpentPointSurviveASaveAndRestart) {
  VillageScene& s = openVillage();
  // This reference is good only until GameData::Instance is reset below. After that the test goes
  // through GameData::Instance again.
  GameData& gd = *GameData::Instance;
  std::shared_ptr<Village> v = s.village;
  ASSERT_NE(v, nullptr);
  auto car = Carriage::getInstance(v->coordinate, 4);
  car->init();
  // The game's list is what the index and the saved carriage come from; the village's list says
  // which carriages stand there.
  gd.addCarriage(car);
  v->addContactingCarriage(car);
  auto guard = Creature::getInstance(Creature::Kind::Forest, 2, Creature::Rarity::Magic, false);
  // Leaves the guard as the sole offer, so block 0 is certain to be it.
  v->clearMonsters();
  v->addMonster(guard);
  gd.setCrystal(40);

  TavernDialog* tavern = TavernLayouts::dialogOf(s);
  ASSERT_NE(tavern, nullptr);
  ASSERT_TRUE(tavern->show(v, nullptr));
  run(0.5);
  tavern->doClickBlock(0);
  tavern->doHire();
  run(0.3);
  ASSERT_TRUE(s.isShowingConfirm());
  s.doConfirmOkay();
  run(0.5);
  ASSERT_EQ(car->getMonstersNumber(), 1);
  EXPECT_EQ(gd.crystal(), 40 - guard->getHireCost());
  tavern->doClose();
  run(0.5);

  CarriageInfoDialog* sheet = CarriageSheetLayouts::dialogOf(s);
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(sheet->show(car, nullptr));
  run(0.5);
  // rfind with position 0 can match only at the start, so this asks whether the text begins with
  // "1 / ".
  EXPECT_EQ(sheet->lblMonsters->text().rfind("1 / ", 0), 0u) << sheet->lblMonsters->text();
  const int pts = car->upgradePts;
  const int speed = car->speed;
  // The upgrade is opened, a point put on speed, and then submitted.
  sheet->doUpgrade();
  sheet->doAddAttr(static_cast<int>(Carriage::Attr::Speed));
  sheet->doSubmitUpgrade();
  EXPECT_EQ(car->upgradePts, pts - 1);
  EXPECT_GT(car->speed, speed);
  EXPECT_EQ(sheet->lblUpgradePts->text(), std::to_string(pts - 1));
  // car belongs to the game about to be dropped, so the loaded carriage is found by its place in
  // the list.
  const int index = gd.getCarriageIndex(car);
  const int newSpeed = car->speed;

  GameManager::saveLocalData();
  leaveScene(s);
  // Drops the running game, so what is checked next can come only from the save.
  GameData::Instance.reset();
  ASSERT_TRUE(GameManager::loadLocalData(true));
  auto back = GameData::Instance->getCarriage(index);
  ASSERT_NE(back, nullptr);
  back->init();
  ASSERT_EQ(back->getMonstersNumber(), 1);
  EXPECT_EQ(back->getMonster(0)->kind, guard->kind);
  EXPECT_EQ(back->getMonster(0)->type, guard->type);
  EXPECT_EQ(back->getMonster(0)->rarity, guard->rarity);
  EXPECT_EQ(back->upgradePts, pts - 1);
  EXPECT_EQ(back->getUpgradedAttrLv(Carriage::Attr::Speed), 1);
  EXPECT_EQ(back->speed, newSpeed);
  EXPECT_EQ(GameData::Instance->crystal(), 40 - guard->getHireCost());
}

TEST_F(TavernCarriageFlowTest, ACarriageSoldAtTheVillageLeavesItsStops) {
  VillageScene& s = openVillage();
  GameData& gd = *GameData::Instance;
  std::shared_ptr<Village> v = s.village;
  auto car = Carriage::getInstance(v->coordinate, 2);
  car->init();
  gd.addCarriage(car);
  v->addContactingCarriage(car);
  // Set by hand so that the sale has a link to clear.
  car->tmpContactingVillage = v;
  gd.setMoney(100);
  CarriageInfoDialog* sheet = CarriageSheetLayouts::dialogOf(s);
  ASSERT_TRUE(sheet->show(car, nullptr));
  run(0.5);
  sheet->doSell();
  run(0.3);
  ASSERT_TRUE(s.isShowingConfirm());
  s.doConfirmOkay();
  run(0.5);
  EXPECT_EQ(gd.money(), 100 + 3750);
  // -1 means the carriage is no longer in the list.
  EXPECT_EQ(gd.getCarriageIndex(car), -1);
  const auto left = v->getAllContactingCarriages();
  EXPECT_EQ(std::count(left.begin(), left.end(), car), 0);
  // v still keeps the village alive, so a null here means the link was cleared, not that it
  // expired.
  EXPECT_EQ(car->tmpContactingVillage.lock(), nullptr);
  EXPECT_FALSE(sheet->isVisible());
}

}  // namespace
