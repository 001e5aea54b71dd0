// From the map into a village and back: a build and a reclaim run their jobs, a new carriage is
// bought, and after leaving, saving and a fresh start all of it is still there.
#include <gtest/gtest.h>

#include "engine/scene.h"
#include "scenes/map/map_scene.h"
#include "scenes/village/village_scene.h"
#include "title_test_support.h"
#include "world/building.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/map_data.h"
#include "world/persistent_data.h"
#include "world/temp_data.h"
#include "world/village.h"

namespace {

class VillageFlowTest : public titletest::GameScenesTest {
 protected:
  // The scenes and the run's state go with the test, so later tests start clean.
  ~VillageFlowTest() override {
    engine::SceneManager::reset();
    TempData::reset();
  }
};

TEST_F(VillageFlowTest, BuildReclaimAndANewCarriageSurviveLeavingSavingAndARestart) {
  start("MapScene");
  h().advance(0.3, 0.05);
  ASSERT_NE(MapScene::Instance.get(), nullptr);
  GameData& gd = *GameData::Instance;
  gd.setTutorialCompleted();
  gd.setMoney(50000000);
  std::shared_ptr<Village> v = gd.villages.front();
  TempData::Instance()->currVillage = v;
  GameManager::changeScene("VillageScene", GameManager::TRANSITION_BLINDS);
  h().advance(2.0, 0.05);
  ASSERT_EQ(currentScene(), "VillageScene");
  VillageScene* s = VillageScene::Instance.get();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->village, v);
  s->bTutorialEnabled = false;

  // A wild plot next to the village's land is reclaimed, and an empty plot gets a home.
  Cell wild{-1, -1}, plot{-1, -1};
  for (int x = 0; x < 12; ++x)
    for (int y = 0; y < 12; ++y) {
      auto bd = v->getBuilding({x, y});
      if (!bd && wild.x < 0 && v->isWildConnected({x, y})) wild = {x, y};
      if (bd && bd->type == Building::Type::Unknown && plot.x < 0) plot = {x, y};
    }
  ASSERT_GE(wild.x, 0);
  if (plot.x < 0) {
    // No empty plot yet: the reclaimed one takes the home after its job.
    ASSERT_TRUE(s->processRemoveWild(wild));
    h().advance(3.5, 0.05);
    plot = wild;
    wild = {-1, -1};
    for (int x = 0; x < 12 && wild.x < 0; ++x)
      for (int y = 0; y < 12 && wild.x < 0; ++y)
        if (!v->getBuilding({x, y}) && v->isWildConnected({x, y})) wild = {x, y};
    ASSERT_GE(wild.x, 0);
  }
  const int reclaimCost = s->calculateRemoveWildCost();
  const int buildCost = s->getBuildCost(Building::Type::Residence, 0);
  const int before = gd.money();
  ASSERT_TRUE(s->processRemoveWild(wild));
  ASSERT_TRUE(s->orderBuild(plot, Building::Type::Residence, 0));
  EXPECT_EQ(gd.money(), before);
  h().advance(3.5, 0.05);
  EXPECT_TRUE(v->workingJobDic.empty());
  ASSERT_TRUE(v->getBuilding(wild));
  EXPECT_EQ(v->getBuilding(wild)->type, Building::Type::Unknown);
  EXPECT_EQ(v->getBuilding(plot)->type, Building::Type::Residence);
  EXPECT_NE(s->getBuildingView(plot), nullptr);
  EXPECT_EQ(gd.money(), before - reclaimCost - buildCost);

  const int carriages = gd.getCarriageNumber();
  ASSERT_TRUE(s->confirmedAddCarriage(1));
  ASSERT_EQ(gd.getCarriageNumber(), carriages + 1);
  const Cell carriageAt = gd.carriages.back()->currAxis;
  EXPECT_EQ(carriageAt, v->coordinate);
  const int money = gd.money();

  s->doBack();
  h().advance(2.0, 0.05);
  ASSERT_EQ(currentScene(), "MapScene");
  EXPECT_EQ(VillageScene::Instance.get(), nullptr);
  h().pauseApp(true);
  h().step(0.05);

  const int villageIdx = v->index;
  GameData::Instance.reset();
  MapData::Instance.reset();
  PersistentData::Instance.reset();
  start("MapScene");
  h().advance(0.3, 0.05);
  ASSERT_NE(GameData::Instance, nullptr);
  GameData& again = *GameData::Instance;
  std::shared_ptr<Village> back = again.getVillage(villageIdx - 1);
  ASSERT_TRUE(back);
  ASSERT_TRUE(back->getBuilding(plot));
  EXPECT_EQ(back->getBuilding(plot)->type, Building::Type::Residence);
  ASSERT_TRUE(back->getBuilding(wild));
  EXPECT_EQ(back->getBuilding(wild)->type, Building::Type::Unknown);
  EXPECT_EQ(again.getCarriageNumber(), carriages + 1);
  EXPECT_EQ(again.carriages.back()->currAxis, carriageAt);
  EXPECT_EQ(again.money(), money);
}

}  // namespace
