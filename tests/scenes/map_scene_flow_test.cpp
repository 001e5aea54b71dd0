// A new game on the world map: the clock feeds it every second, a carriage runs a two-stop route
// cell by cell, trades at both stops and lifts the fog on its way; going to the background writes
// the fog before the save, and a restart brings position, cargo, money and fog back.
#include <gtest/gtest.h>

#include <map>

#include "core/my_utils.h"
#include "engine/clock.h"
#include "engine/render/camera.h"
#include "engine/tilemap.h"
#include "map_route_support.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_scene.h"
#include "scenes/map/map_village_view.h"
#include "scenes/title/main_scene.h"
#include "title_test_support.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/map_data.h"
#include "world/persistent_data.h"
#include "world/temp_data.h"
#include "world/trade_rule.h"
#include "world/trade_spot.h"
#include "world/village.h"

namespace {

class MapSceneFlowTest : public titletest::GameScenesTest {
 protected:
  MapScene& open() {
    start("MapScene");
    h().advance(0.2, 0.05);
    MapScene* s = MapScene::Instance.get();
    EXPECT_NE(s, nullptr);
    return *s;
  }
  static int clearCells(const engine::TileMap& m) {
    int n = 0;
    for (int y = 0; y < m.height(); ++y)
      for (int x = 0; x < m.width(); ++x) n += m.isFogCovered({x, y}) ? 0 : 1;
    return n;
  }
};

TEST_F(MapSceneFlowTest, TheTitlesEnterOpensTheMapAndLeavingItKeepsTheCameraAndTheFog) {
  start("MainScene");
  h().advance(1.0, 0.05);
  ASSERT_NE(MainScene::Instance.get(), nullptr);
  MainScene::Instance->doEnter();
  h().advance(2.0, 0.05);
  ASSERT_EQ(currentScene(), "MapScene");
  MapScene* s = MapScene::Instance.get();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->villageList.size(), 30u);
  const std::string fog = s->map()->toXml();
  s->updateCameraPos({10.0f, -12.0f});
  GameManager::changeScene("MainScene", GameManager::TRANSITION_BLINDS);
  h().advance(2.0, 0.05);
  EXPECT_EQ(MapScene::Instance.get(), nullptr);
  EXPECT_NEAR(TempData::Instance()->mapCenter.x, 10.0f, 1e-4f);
  EXPECT_NEAR(TempData::Instance()->mapCenter.y, -12.0f, 1e-4f);
  // The map record holds the fog the map left with.
  ASSERT_NE(MapData::Instance, nullptr);
  EXPECT_EQ(MapData::Instance->getData("MapData_MapScene").value_or(""), fog);
}

TEST_F(MapSceneFlowTest, AfterARestartTheMapOpensOnDiscoveredLand) {
  const Cell land{50, 50};  // a free cell in the middle of the map, far from the villages
  MapScene* s = &open();
  h().advance(0.6, 0.05);  // past the new game's start
  // Discovered: where the camera was left, after a restart.
  s->removeFogAt(land, false);
  s->updateCameraPos(s->getGridPos(land));
  GameManager::changeScene("MainScene", GameManager::TRANSITION_BLINDS);
  h().advance(2.0, 0.05);
  // A new run reads the game, its map and the preferences back from the files.
  GameManager::saveLocalData();
  s = &open();
  ASSERT_NE(GameData::Instance, nullptr);
  GameData& g = *GameData::Instance;
  const engine::Vec2 at = s->getGridPos(land);
  auto camera = [] {
    const engine::Vec3 p = engine::Camera::main()->gameObject().position();
    return engine::Vec2{p.x, p.y};
  };
  EXPECT_NEAR(camera().x, at.x, 0.01f);
  EXPECT_NEAR(camera().y, at.y, 0.01f);
  // Under fog: the home village, or without it the first carriage.
  s->map()->coverAllFog();
  const std::shared_ptr<Village> home = g.getVillage(MapScene::HOME_VILLAGE_NUMBER - 1);
  ASSERT_NE(home, nullptr);
  home->bVisited = true;
  s->placeCameraAfterStart();
  EXPECT_NEAR(camera().x, s->getGridPos(home->coordinate).x, 0.01f);
  EXPECT_NEAR(camera().y, s->getGridPos(home->coordinate).y, 0.01f);
  home->bVisited = false;
  if (g.carriages.empty()) {
    auto c = Carriage::getInstance(Cell{20, 70}, 1);
    c->init();
    g.addCarriage(c);
  }
  s->placeCameraAfterStart();
  EXPECT_NEAR(camera().x, s->getGridPos(g.carriages.front()->currAxis).x, 0.01f);
  EXPECT_NEAR(camera().y, s->getGridPos(g.carriages.front()->currAxis).y, 0.01f);
}

TEST_F(MapSceneFlowTest, ANewGameOpensOnItsVillagesWithTheFogLiftedAroundTheFirst) {
  MapScene& s = open();
  ASSERT_EQ(s.villageList.size(), 30u);
  EXPECT_EQ(s.getVillageView(29)->dataobj->index, 30);
  EXPECT_EQ(s.getVillageView(30), nullptr);
  EXPECT_EQ(s.carriageList.size(), GameData::Instance->carriages.size());
  h().advance(0.5, 0.05);
  EXPECT_FALSE(GameData::Instance->bNewGame);
  const Cell home = GameData::Instance->villages.back()->coordinate;
  EXPECT_FALSE(s.map()->isFogCovered(home));
  EXPECT_GT(clearCells(*s.map()), 50);
  // Every village knows the land around it.
  for (const auto& v : GameData::Instance->villages) EXPECT_FALSE(v->landform.empty()) << v->index;
}

TEST_F(MapSceneFlowTest, TheCatchUpRunsHalfASecondAfterTheStartAndATenthAfterAReturn) {
  MapScene& s = open();
  GameData& gd = *GameData::Instance;
  h().advance(0.5, 0.05);
  const DateTime fed = gd.lastCheckProgressTime;
  // Ten minutes away in the background.
  h().pauseApp(true);
  h().step(0.01);
  engine::Clock::advance(600);
  h().pauseApp(false);
  h().step(0.05);
  EXPECT_EQ(gd.lastCheckProgressTime, fed);
  h().advance(0.1, 0.01);
  EXPECT_EQ(MyUtils::getElapsedSeconds(gd.lastCheckProgressTime), 0);
  EXPECT_FALSE(TempData::Instance()->bCheckProgressByRealTime);
  EXPECT_EQ(s.checkingProgressNum(), 0);
}

TEST_F(MapSceneFlowTest, ACarriageViewGoneInTheMiddleOfARunLetsTheClockFeedAgain) {
  MapScene& s = open();
  h().advance(0.5, 0.05);
  GameData& gd = *GameData::Instance;
  auto a = gd.villages.back();
  auto cr = Carriage::getInstance(a->coordinate, 1);
  ASSERT_TRUE(gd.addCarriage(cr));
  cr->destAxis = gd.villages.front()->coordinate;
  s.initCarriages();
  h().step(0.05);
  // A run waits a frame where it pays the road's upkeep: start it on such a step.
  cr->passedProgressLoop =
      CarriageTravel::getTriggerFightLoop(CarriageTravel::getProgressInterval(cr->speed));
  s.clock().checkProgressRoutine(30, false);
  ASSERT_GT(s.checkingProgressNum(), 0);
  s.removeCarriage(cr);
  h().step(0.05);
  EXPECT_EQ(s.checkingProgressNum(), 0);
  const DateTime before = gd.lastCheckProgressTime;
  h().advance(1.1, 0.05);
  EXPECT_GT(gd.lastCheckProgressTime, before);
}

TEST_F(MapSceneFlowTest, ACarriageRunsItsRouteTradesAtBothStopsAndEverythingSurvivesARestart) {
  MapScene& s = open();
  GameData& gd = *GameData::Instance;
  gd.setTutorialCompleted();
  auto a = gd.villages.back();
  // The other stop: the village with the shortest road from the first.
  const auto [b, best] = maproute::nearestByRoad(s, a, gd.villages);
  ASSERT_NE(b, nullptr);
  const int good = maproute::goodInStock(*a, 20);
  ASSERT_NE(good, 0);
  auto cr = Carriage::getInstance(a->coordinate, 1);
  ASSERT_TRUE(gd.addCarriage(cr));
  maproute::runTwoStopRoute(*cr, *a, *b, good, 10);
  s.initCarriages();
  CarriageView* cv = s.getCarriageViewByData(cr);
  ASSERT_NE(cv, nullptr);
  const int fogBefore = clearCells(*s.map());

  // Out to the far stop, back to buy and out again to sell, fed one second a tick.
  const double roadSeconds = static_cast<double>(best) * CarriageTravel::getProgressInterval(cr->speed);
  h().advance(roadSeconds * 3.0 + 20.0, 0.05);
  EXPECT_GE(cr->buyCount, 1);
  EXPECT_GE(cr->sellCount, 1);
  EXPECT_GT(clearCells(*s.map()), fogBefore);
  EXPECT_FALSE(s.map()->isFogCovered(b->coordinate));

  // To the background: the fog goes into the map record before the quiet save writes it.
  h().pauseApp(true);
  h().step(0.05);
  const Cell axis = cr->currAxis;
  const auto dic = cr->getItemDic();
  const std::map<int, int> cargo(dic.begin(), dic.end());
  const int money = gd.money();
  const std::string fog = s.map()->toXml();
  const int fogCells = clearCells(*s.map());
  const size_t carriages = gd.carriages.size();

  // A fresh start reads everything back from the files.
  GameData::Instance.reset();
  MapData::Instance.reset();
  PersistentData::Instance.reset();
  MapScene& again = open();
  ASSERT_NE(GameData::Instance, nullptr);
  ASSERT_EQ(GameData::Instance->carriages.size(), carriages);
  std::shared_ptr<Carriage> back = GameData::Instance->carriages.back();
  EXPECT_EQ(back->currAxis, axis);
  const auto backDic = back->getItemDic();
  const std::map<int, int> backCargo(backDic.begin(), backDic.end());
  EXPECT_EQ(backCargo, cargo);
  EXPECT_EQ(GameData::Instance->money(), money);
  EXPECT_EQ(clearCells(*again.map()), fogCells);
  EXPECT_EQ(again.map()->toXml(), fog);
  CarriageView* view = again.getCarriageViewByData(back);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getAxis(), axis);
}

}  // namespace
