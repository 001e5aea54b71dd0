// The map's village and carriage views: the battle count-down and its time-up, the walkable cells
// around a village near the map's corners, the quest icon, and the info panels' entries.
#include <gtest/gtest.h>

#include "core/my_utils.h"
#include "core/utils_time.h"
#include "engine/clock.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/sprite_renderer.h"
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

// Opens the map in 0.05 second frames for tests that work on one village or carriage view. They
// change the data object behind a view, call the view or scene to refresh it, and then read the
// scene objects it shows.
class MapViewsTest : public titletest::GameScenesTest {
 protected:
  MapScene& open() {
    start("MapScene");
    h().advance(0.2, 0.05);
    MapScene* s = MapScene::Instance.get();
    EXPECT_NE(s, nullptr);
    return *s;
  }
  // A child marked for destruction can still be in the list of children, so a plain count could
  // include entries that a rebuild has already given up.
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
  // Hours appear only when there are any, and minutes get a leading zero only after hours: 3725 =
  // 3600 + 2 * 60 + 5 reads 1:02:05, while 59 reads 0:59.
  for (const Text& c : {Text{3725, "1:02:05"}, Text{59, "0:59"}, Text{0, "0:00"}}) {
    ASSERT_TRUE(vv->showBattleRemainSeconds(c.seconds));
    EXPECT_EQ(vv->lblRemainTime->text(), c.text) << c.seconds;
  }
  struct Elapsed {
    int seconds;
    bool shown;
    int remain;
  };
  // A battle lasts 86400 seconds from the army's creation. After 86340 there are 60 left; at
  // exactly 86400 the panel still shows 0; one second later the remainder is -1 and the panel is
  // hidden.
  for (const Elapsed& c : {Elapsed{86400, true, 0}, Elapsed{86401, false, -1}, Elapsed{86340, true, 60}}) {
    auto army = HumanArmy::getInstance(vv->dataobj->index);
    // Set anew from the current clock in each round, so the seconds advanced by earlier rounds do
    // not count against this army.
    army->createdTime = MyUtilsTime::getNowDate();
    engine::Clock::advance(c.seconds);
    EXPECT_EQ(vv->showBattleRemainTime(army), c.shown) << c.seconds;
    EXPECT_EQ(vv->remainTime, c.remain) << c.seconds;
    EXPECT_EQ(vv->remainTimePanel->activeSelf(), c.shown) << c.seconds;
  }
  // Under attack, each tick takes a second off.
  vv->dataobj->bUnderAttack = true;
  // Starting from 61, one tick lands on a full minute, which must read 1:00 and not 0:60.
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
  // Near a corner the cells must lie toward the middle of the map: from {3, 96} x may only grow
  // and y only shrink. The product of offset and sign must be above 0, so an offset of 0 on either
  // axis fails as well.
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
  // The corner cases left their own list behind, so it is worked out again for the village's real
  // cell before it serves as the known one.
  vv->initNearbyWalkableAxis(true);
  const std::vector<Cell> known = vv->dataobj->nearbyWalkableAxisList;
  ASSERT_FALSE(known.empty());
  vv->dataobj->coordinate = {3, 3};
  // Without the force flag a list that is already filled stays, even though the village has just
  // been moved to {3, 3}.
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
  // The scene takes the village's data here and its view further down; both forms have to reach
  // the same icon.
  s.updateVillageQuestIcon(vv->dataobj);
  EXPECT_TRUE(icon->activeSelf());
  EXPECT_FALSE(done->activeSelf());
  // Progress equal to the target, 2 of 2, already counts as completed. The icon itself stays, and
  // the symbol inside it is switched on.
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
  // Rows are entries / 5 rounded up, and the top offset is 0.16 * rows - 0.06: 7 entries make 2
  // rows and 0.26. The background for them scales to 0.2 * 2 * 1.5 + 0.4 = 1.0.
  for (const Case& c : {Case{0, 0, -0.06f}, Case{5, 1, 0.1f}, Case{7, 2, 0.26f}, Case{11, 3, 0.42f}}) {
    const MapInfoPanel::Layout l = MapInfoPanel::layoutFor(c.entries, 0.2f);
    EXPECT_EQ(l.rows, c.rows);
    EXPECT_NEAR(l.topOffset, c.topOffset, 1e-5f);
    EXPECT_NEAR(l.bgScaleY, 0.2f * static_cast<float>(c.rows) * 1.5f + 0.4f, 1e-5f);
  }
  // Entries count from 0, so entry 6 is the second in the second row: 0.3 to the right of the
  // row's first, and 0.2 below the top offset, 0.26 - 0.2 = 0.06.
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
  // Kept to compare addresses after hiding and showing again: the same object means that unchanged
  // cargo reuses its entries.
  engine::GameObject* first = box->child(0);
  cv->hideInfoPanel();
  cv->showInfoPanel();
  h().advance(0.5, 0.01);
  EXPECT_EQ(box->child(0), first);
  cr->itemDic.clear();
  // Tells the panel that the cargo has changed, so the next showing rebuilds the entries instead
  // of reusing them.
  cr->bDidUpdateItems = true;
  cv->showInfoPanel();
  h().advance(0.5, 0.01);
  ASSERT_EQ(liveChildren(box), 1);
  engine::GameObject* none = nullptr;
  // The old entries may still be listed while they are being destroyed, so the one live child has
  // to be searched for rather than taken by its position.
  for (engine::GameObject* c : box->children())
    if (!c->isBeingDestroyed()) none = c;
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->getComponent<engine::TextMesh>()->text(), MyUtils::getString("S_NO_DATA"));
  EXPECT_NEAR(cv->infoPanel->findChild("BG")->localScale().y, 0.4f, 1e-5f);
}

TEST_F(MapViewsTest, AVillageKeepsAMarkerInSightAtEveryZoomOut) {
  MapScene& s = open();
  // Nothing in front of the map: the tour done, no window up.
  GameData::Instance->setTutorialCompleted();
  h().advance(0.6, 0.05);
  s.hideTutorial();
  s.hideAllDialogs();
  h().advance(1.0, 0.05);
  MapVillageView* vv = s.getVillageView(14);
  ASSERT_TRUE(vv && vv->marker);
  EXPECT_FALSE(vv->marker->activeSelf()) << "focused, the village's own picture is large";
  h().movePointer(s.getScreenSize() * 0.5f);
  // The wheel out to the farthest zoom, one step at a time.
  float last = s.getCameraSize();
  // Six turns are an upper bound; a turn that leaves the size unchanged means the limit is
  // reached, and the loop ends.
  for (int i = 0; i < 6; ++i) {
    h().wheel(-1.0f);
    h().advance(0.2, 0.05);
    const float size = s.getCameraSize();
    if (size == last) break;
    last = size;
    SCOPED_TRACE("camera size " + std::to_string(size));
    ASSERT_TRUE(vv->marker->activeInHierarchy());
    // The orthographic size is half the visible height in world units. At size 16, a display 960
    // pixels high gives 960 / 32 = 30 pixels per unit.
    const float pixelsPerUnit = static_cast<float>(engine::Display::height()) / (2.0f * size);
    const engine::Bounds b = vv->marker->findChild("Ring")->getComponent<engine::SpriteRenderer>()->bounds();
    // The ring must stay 24 to 40 pixels wide at each zoom, so its world size has to grow as the
    // camera moves out.
    EXPECT_GE(b.size().x * pixelsPerUnit, 24.0f);
    EXPECT_LE(b.size().x * pixelsPerUnit, 40.0f);
  }
  EXPECT_GT(last, 2.0f * MapScene::DEFAULT_CAMERA_SIZE) << "the wheel reached a far zoom";
  // A rebuild of the views at that zoom keeps the markers.
  s.initVillages();
  // Fetched again, because the rebuild may have replaced the view that the old pointer refers to.
  vv = s.getVillageView(14);
  ASSERT_TRUE(vv && vv->marker);
  EXPECT_TRUE(vv->marker->activeInHierarchy());
  s.focusPos(vv->position());
  EXPECT_FALSE(vv->marker->activeSelf());
}

TEST_F(MapViewsTest, TheFirstFiveVillagesOpenTheirPanelBelowThem) {
  MapScene& s = open();
  // View positions count from 0 and village numbers from 1, so these are villages 5 and 6, the two
  // sides of the limit.
  for (int idx : {4, 5}) {
    MapVillageView* vv = s.getVillageView(idx);
    ASSERT_NE(vv, nullptr);
    // Read before the panel is shown, since showing it may move it; village 6 must keep this
    // height.
    const float layoutY = vv->infoPanel->position().y;
    vv->showInfoPanel();
    if (vv->dataobj->index <= 5)
      EXPECT_NEAR(vv->infoPanel->position().y, vv->position().y - 0.75f, 1e-5f);
    else
      EXPECT_NEAR(vv->infoPanel->position().y, layoutY, 1e-5f);
  }
}

TEST_F(MapViewsTest, ACarriageAtAVillageShowsItsCargoClearOfTheStockAndReadable) {
  MapScene& s = open();
  // Village 12 opens its panel above it, village 3 below it.
  for (int idx : {11, 2}) {
    SCOPED_TRACE("village " + std::to_string(idx + 1));
    std::shared_ptr<Village> v = GameData::Instance->villages[static_cast<size_t>(idx)];
    for (int k : {101, 102, 103, 104, 105, 106, 107}) v->incrItem(k, 40.0f);
    auto cr = Carriage::getInstance(v->coordinate, 1);
    // Four-digit amounts make long numbers, which puts the fit inside the entries to the test.
    for (int k : {201, 202, 203, 204, 205, 206}) cr->itemDic.set(k, 1234);
    CarriageView* cv = s.createCarriageView(cr);
    MapVillageView* vv = s.getVillageView(idx);
    ASSERT_TRUE(cv && vv);
    vv->showInfoPanel();
    cv->showInfoPanel();
    h().advance(0.5, 0.01);
    struct Box {
      float x0, y0, x1, y1;
    };
    auto boxOf = [](const engine::Bounds& b) { return Box{b.min().x, b.min().y, b.max().x, b.max().y}; };
    auto overlap = [](const Box& a, const Box& b) {
      // Boxes that only touch, or cross by a rounding error, do not count as overlapping; inside()
      // below allows the same slack outward.
      constexpr float e = 1e-4f;
      return a.x0 < b.x1 - e && b.x0 < a.x1 - e && a.y0 < b.y1 - e && b.y0 < a.y1 - e;
    };
    auto inside = [](const Box& a, const Box& in) {
      constexpr float e = 1e-4f;
      return a.x0 >= in.x0 - e && a.x1 <= in.x1 + e && a.y0 >= in.y0 - e && a.y1 <= in.y1 + e;
    };
    const float pixelsPerUnit =
        static_cast<float>(engine::Display::height()) / (2.0f * engine::Camera::main()->orthographicSize);
    // Icons and panels are gathered over both views, so that stock and cargo can be compared with
    // each other afterwards. Pictures and numbers are compared within one panel only.
    std::vector<Box> icons;
    std::vector<Box> panels;
    for (MapObject* view : {static_cast<MapObject*>(vv), static_cast<MapObject*>(cv)}) {
      engine::GameObject* bg = view->infoPanel->findChild("BG");
      const Box panel = boxOf(bg->getComponent<engine::SpriteRenderer>()->bounds());
      panels.push_back(panel);
      // The title names whose goods these are, inside the panel and clear of the entries.
      const auto* title = view->infoPanel->findChild("Title")->getComponent<engine::TextMesh>();
      EXPECT_EQ(title->text(), view->gameObject().name());
      const Box titleBox = boxOf(title->bounds());
      EXPECT_TRUE(inside(titleBox, panel)) << "the title leaves its panel";
      std::vector<Box> pictures, numbers;
      for (engine::GameObject* e : view->infoPanel->findChild("Container")->children()) {
        if (e->isBeingDestroyed()) continue;
        const Box icon = boxOf(e->getComponent<engine::SpriteRenderer>()->bounds());
        EXPECT_TRUE(inside(icon, panel)) << e->name() << " leaves its panel";
        const Box number = boxOf(e->findChild("Number")->getComponent<engine::TextMesh>()->bounds());
        EXPECT_GE((number.y1 - number.y0) * pixelsPerUnit, 16.0f) << e->name() << ": the amount is too small";
        EXPECT_TRUE(inside(number, icon)) << e->name() << ": the amount leaves its entry";
        const Box picture = boxOf(e->findChild("Image")->getComponent<engine::SpriteRenderer>()->bounds());
        EXPECT_TRUE(inside(picture, icon)) << e->name() << ": the picture leaves its entry";
        EXPECT_FALSE(overlap(titleBox, icon)) << e->name() << " under the title";
        icons.push_back(icon);
        pictures.push_back(picture);
        numbers.push_back(number);
      }
      // Keeps the pair checks below from passing on an empty or half-filled panel: the village was
      // given seven goods and the carriage six.
      EXPECT_GE(pictures.size(), 6u);
      // An amount may lie on its own picture, so i == j is left out; on a neighbour's picture it
      // would be hard to read.
      for (size_t i = 0; i < numbers.size(); ++i)
        for (size_t j = 0; j < pictures.size(); ++j)
          if (i != j) {
            EXPECT_FALSE(overlap(numbers[i], pictures[j])) << "amount " << i << " on picture " << j;
          }
    }
    // The order follows the loop over the views: panels[0] is the village's stock, panels[1] the
    // carriage's cargo.
    EXPECT_FALSE(overlap(panels[0], panels[1])) << "the cargo covers the stock";
    for (size_t i = 0; i < icons.size(); ++i)
      for (size_t j = i + 1; j < icons.size(); ++j)
        EXPECT_FALSE(overlap(icons[i], icons[j])) << i << ", " << j;
    vv->hideInfoPanel();
    cv->hideInfoPanel();
  }
}

}  // namespace
