// The map's village and carriage views: the battle count-down and its time-up, the walkable cells
// around a village near the map's corners, the quest icon, and the info panels' entries.
#include <gtest/gtest.h>

#include "core/my_utils.h"
#include "core/utils_time.h"
#include "engine/clock.h"
#include "engine/render/text_mesh.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_info_panel.h"
#include "scenes/map/map_scene.h"
#include "scenes/map/map_village_view.h"
#include "title_test_support.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/map_event.h"
#include "world/quest.h"
#include "world/village.h"

namespace {

class MapViewsTest : public titletest::GameScenesTest {
 protected:
  MapScene& open() {
    start("MapScene");
    h().advance(0.2, 0.05);
    MapScene* s = MapScene::Instance.get();
    EXPECT_NE(s, nullptr);
    return *s;
  }
  static int liveChildren(engine::GameObject* obj) {
    int n = 0;
    for (engine::GameObject* c : obj->children()) n += c->isBeingDestroyed() ? 0 : 1;
    return n;
  }
};

TEST_F(MapViewsTest, TheBattleCountDownShowsItsTimeAndEndsTheBattleWhenItRunsOut) {
  MapScene& s = open();
  MapVillageView* vv = s.getVillageView(0);
  ASSERT_NE(vv, nullptr);
  struct Text {
    int seconds;
    const char* text;
  };
  for (const Text& c : {Text{3725, "1:02:05"}, Text{59, "0:59"}, Text{0, "0:00"}}) {
    ASSERT_TRUE(vv->showBattleRemainSeconds(c.seconds));
    EXPECT_EQ(vv->lblRemainTime->text(), c.text) << c.seconds;
  }
  struct Elapsed {
    int seconds;
    bool shown;
    int remain;
  };
  for (const Elapsed& c : {Elapsed{86400, true, 0}, Elapsed{86401, false, -1}, Elapsed{86340, true, 60}}) {
    auto army = HumanArmy::getInstance(vv->dataobj->index);
    army->createdTime = MyUtilsTime::getNowDate();
    engine::Clock::advance(c.seconds);
    EXPECT_EQ(vv->showBattleRemainTime(army), c.shown) << c.seconds;
    EXPECT_EQ(vv->remainTime, c.remain) << c.seconds;
    EXPECT_EQ(vv->remainTimePanel->activeSelf(), c.shown) << c.seconds;
  }
  // Under attack, each tick takes a second off.
  vv->dataobj->bUnderAttack = true;
  ASSERT_TRUE(vv->showBattleRemainSeconds(61));
  vv->tick();
  EXPECT_EQ(vv->remainTime, 60);
  EXPECT_EQ(vv->lblRemainTime->text(), "1:00");
}

TEST_F(MapViewsTest, WalkableCellsNearTheCornersLieOnTheMapAndOnLand) {
  MapScene& s = open();
  MapVillageView* vv = s.getVillageView(0);
  ASSERT_NE(vv, nullptr);
  const Cell saved = vv->dataobj->coordinate;
  struct Case {
    Cell at;
    int sx, sy;  // the sign every offset must have
  };
  for (const Case& c : {Case{{3, 3}, 1, 1}, Case{{96, 96}, -1, -1}, Case{{3, 96}, 1, -1}}) {
    vv->dataobj->coordinate = c.at;
    vv->initNearbyWalkableAxis(true);
    const auto& list = vv->dataobj->nearbyWalkableAxisList;
    EXPECT_LE(list.size(), 5u);
    for (const Cell& w : list) {
      EXPECT_GT((w.x - c.at.x) * c.sx, 0) << cellText(w);
      EXPECT_GT((w.y - c.at.y) * c.sy, 0) << cellText(w);
      EXPECT_FALSE(s.checkCollision(w)) << cellText(w);
    }
  }
  // Known cells are kept unless asked again.
  vv->dataobj->coordinate = saved;
  vv->initNearbyWalkableAxis(true);
  const std::vector<Cell> known = vv->dataobj->nearbyWalkableAxisList;
  ASSERT_FALSE(known.empty());
  vv->dataobj->coordinate = {3, 3};
  vv->initNearbyWalkableAxis(false);
  EXPECT_EQ(vv->dataobj->nearbyWalkableAxisList, known);
}

TEST_F(MapViewsTest, TheQuestIconFollowsTheVillagesQuest) {
  MapScene& s = open();
  MapVillageView* vv = s.getVillageView(0);
  ASSERT_NE(vv, nullptr);
  engine::GameObject* icon = vv->gameObject().findChild("Quest Notif Symbol");
  ASSERT_NE(icon, nullptr);
  engine::GameObject* done = icon->findChild("Completed Symbol");
  auto q = std::make_shared<Quest>();
  q->targetNum = 2;
  vv->dataobj->quest = q;
  s.updateVillageQuestIcon(vv->dataobj);
  EXPECT_TRUE(icon->activeSelf());
  EXPECT_FALSE(done->activeSelf());
  q->progress = 2;
  s.updateVillageQuestIcon(vv);
  EXPECT_TRUE(done->activeSelf());
  vv->dataobj->quest.reset();
  s.updateVillageQuestIcon(vv);
  EXPECT_FALSE(icon->activeSelf());
}

TEST_F(MapViewsTest, InfoPanelsFillFiveToARowReuseTheirEntriesAndRebuildAfterATrade) {
  struct Case {
    int entries;
    int rows;
    float topOffset;
  };
  for (const Case& c : {Case{0, 0, -0.06f}, Case{5, 1, 0.1f}, Case{7, 2, 0.26f}, Case{11, 3, 0.42f}}) {
    const MapInfoPanel::Layout l = MapInfoPanel::layoutFor(c.entries, 0.2f);
    EXPECT_EQ(l.rows, c.rows);
    EXPECT_NEAR(l.topOffset, c.topOffset, 1e-5f);
    EXPECT_NEAR(l.bgScaleY, 0.2f * static_cast<float>(c.rows) * 1.5f + 0.4f, 1e-5f);
  }
  const engine::Vec2 p = MapInfoPanel::entryPosition(6, {2.0f, 0.5f}, {0.3f, 0.2f}, 0.26f);
  EXPECT_NEAR(p.x, -1.0f - 0.65f + 0.3f, 1e-5f);
  EXPECT_NEAR(p.y, 0.06f, 1e-5f);

  MapScene& s = open();
  auto cr = Carriage::getInstance(GameData::Instance->villages.back()->coordinate, 1);
  for (int k : {101, 102, 103, 104, 105, 106}) cr->itemDic.set(k, 3);
  cr->itemDic.set(107, 0);  // counts for the rows, not shown
  CarriageView* cv = s.createCarriageView(cr);
  ASSERT_NE(cv, nullptr);
  engine::GameObject* box = cv->infoPanel->findChild("Container");
  cv->showInfoPanel();
  EXPECT_TRUE(cv->infoPanel->activeSelf());
  h().advance(0.5, 0.01);
  EXPECT_EQ(liveChildren(box), 6);
  engine::GameObject* first = box->child(0);
  cv->hideInfoPanel();
  cv->showInfoPanel();
  h().advance(0.5, 0.01);
  EXPECT_EQ(box->child(0), first);
  cr->itemDic.clear();
  cr->bDidUpdateItems = true;
  cv->showInfoPanel();
  h().advance(0.5, 0.01);
  ASSERT_EQ(liveChildren(box), 1);
  engine::GameObject* none = nullptr;
  for (engine::GameObject* c : box->children())
    if (!c->isBeingDestroyed()) none = c;
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->getComponent<engine::TextMesh>()->text(), MyUtils::getString("S_NO_DATA"));
  EXPECT_NEAR(cv->infoPanel->findChild("BG")->localScale().y, 0.4f, 1e-5f);
}

TEST_F(MapViewsTest, TheFirstFiveVillagesOpenTheirPanelBelowThem) {
  MapScene& s = open();
  for (int idx : {4, 5}) {
    MapVillageView* vv = s.getVillageView(idx);
    ASSERT_NE(vv, nullptr);
    const float layoutY = vv->infoPanel->position().y;
    vv->showInfoPanel();
    if (vv->dataobj->index <= 5)
      EXPECT_NEAR(vv->infoPanel->position().y, vv->position().y - 0.75f, 1e-5f);
    else
      EXPECT_NEAR(vv->infoPanel->position().y, layoutY, 1e-5f);
  }
}

}  // namespace
