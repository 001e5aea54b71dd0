// Fights and finds on the world map: map events won and lost with their coupons, quests and notes,
// chests opened into carriages with little room, loot spots fought again, and the replay panel
// playing a fight turn by turn with its close callback run exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/const.h"
#include "core/my_utils.h"
#include "dialogs/result_dialog.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/my_button.h"
#include "framework/utils_sprite.h"
#include "layouts/map_fight_layouts.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_chest_view.h"
#include "scenes/map/map_event_view.h"
#include "scenes/map/map_loot_spot_view.h"
#include "scenes/map/map_scene.h"
#include "scenes/map/replay_panel.h"
#include "text_fit_support.h"
#include "title_test_support.h"
#include "world/carriage.h"
#include "world/carriage_event.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/map_event.h"
#include "world/note.h"
#include "world/quest.h"
#include "world/replay_action.h"
#include "world/temp_data.h"
#include "world/village.h"

namespace {

using EventType = MapEvent::Type;
using CouponType = Coupon::Type;

// Drives a fight the way a player does: a carriage and an event share one cell, the event's view
// is triggered with the carriage, and the replay is played and closed. The outcome goes into
// GameData and TempData only when the replay closes, so the tests check the data on both sides of
// that moment. The helpers hand out raw view pointers, which stop being good once the scene
// rebuilds its views and a frame passes.
class MapFightsTest : public titletest::GameScenesTest {
 protected:
  // Returns a reference, so it checks with EXPECT_NE: gtest's ASSERT_ macros return from the
  // function and fit only void ones. The end-to-end test calls it a second time, after dropping
  // the singletons, to get a scene built from stored data.
  MapScene& open() {
    start("MapScene");
    h().advance(0.2, 0.05);
    MapScene* s = MapScene::Instance.get();
    EXPECT_NE(s, nullptr);
    GameData::Instance->setTutorialCompleted();
    return *s;
  }
  static GameData& gd() { return *GameData::Instance; }
  static TempData& td() { return *TempData::Instance(); }
  static Cell home() { return GameData::Instance->villages.front()->coordinate; }

  // A carriage at the cell whose guards either cannot lose or cannot win.
  CarriageView* carriage(MapScene& s, Cell cell, bool bStrong, int guards = 2) {
    auto cr = Carriage::getInstance(cell, 1);
    // The limit is raised to the wanted number of guards and never lowered, so each addMonster
    // below has room. With guards = 0 the loop does not run and the carriage stays without guards.
    cr->maxMonsters = std::max(cr->maxMonsters, guards);
    for (int i = 0; i < guards; ++i) {
      auto g = Creature::getInstance(101, Creature::Rarity::Normal);
      g->assignLevel(bStrong ? 99 : 1);
      EXPECT_TRUE(cr->addMonster(g));
    }
    EXPECT_TRUE(gd().addCarriage(cr));
    // The enemies of map events come at the villages' strength: far above a weak guard's.
    for (const auto& v : gd().villages) v->level = bStrong ? 1 : 5;
    // The views are made from the carriages held by GameData, so the carriage must be added before
    // this call for the lookup below to find its view.
    s.initCarriages();
    CarriageView* cv = s.getCarriageViewByData(cr);
    EXPECT_NE(cv, nullptr);
    return cv;
  }
  // Adds an event of the given type on the cell and returns the view the scene made for it. The
  // view is found by comparing the data object, not by position in the list, because a test may
  // have more than one event on the map at once.
  MapEventView* event(MapScene& s, EventType type, Cell cell) {
    auto e = MapEvent::getInstance(type);
    e->axis = cell;
    EXPECT_TRUE(gd().addMapEvent(e));
    s.initEvents();
    for (auto& r : s.eventList)
      if (r && r->dataobj == e) return r.get();
    ADD_FAILURE() << "no view for the event";
    return nullptr;
  }
  static bool hasEvent(const std::shared_ptr<MapEvent>& e) {
    return std::find(gd().mapEvents.begin(), gd().mapEvents.end(), e) != gd().mapEvents.end();
  }
  // Plays the replay to its end and closes it.
  void playOut(MapScene& s) {
    // A failed ASSERT_ here leaves only this helper; the calling test goes on with its own checks.
    ASSERT_TRUE(s.isShowingReplay());
    // At most 600 rounds of 0.1 s, so a replay that never ends fails the check below after 60 s of
    // game time instead of hanging the test.
    for (int i = 0; i < 600 && !s.replayPanel->bEnding; ++i) h().advance(0.1, 0.05);
    EXPECT_TRUE(s.replayPanel->bEnding);
    // bEnding only says that the result is on show. Closing the panel runs the callback that
    // settles the fight, and the short advance after it lets removed views really go away.
    s.replayPanel->doClose();
    h().advance(0.1, 0.05);
  }
};

// One carriage fights all five events in turn, so its list of fights grows by one in each round
// and is compared with its size before the trigger, not with a fixed number.
TEST_F(MapFightsTest, AWonEventGivesTheCouponOfItsKindWhenItsReplayCloses) {
  MapScene& s = open();
  const struct {
    EventType type;
    CouponType coupon;
  } cases[] = {{EventType::Cave, CouponType::Reclaim_Cheaper},
               {EventType::Dungeon, CouponType::Exp_More},
               {EventType::Tower, CouponType::Tavern},
               {EventType::Temple, CouponType::Build_Cheaper},
               {EventType::Maze, CouponType::Popular_Item}};
  CarriageView* cv = carriage(s, home(), true);
  for (const auto& c : cases) {
    SCOPED_TRACE(MapEvent::getNameByType(c.type));
    // With earlier events gone, the one added below is the only one, and an empty eventList at the
    // end of the round proves that its view was removed.
    gd().clearMapEvents();
    const int before = gd().getCouponNumber(c.coupon);
    MapEventView* v = event(s, c.type, home());
    ASSERT_NE(v, nullptr);
    // A copy of the shared pointer, taken while the view exists: the view is gone after playOut,
    // but the event is still needed to check that GameData dropped it.
    const auto e = v->dataobj;
    const size_t fights = cv->dataobj->eventList.size();
    ASSERT_TRUE(v->trigger(cv));
    ASSERT_EQ(cv->dataobj->eventList.size(), fights + 1);
    EXPECT_EQ(cv->dataobj->eventList.back()->type, CarriageEvent::Type::Trigger_Map_Event);
    EXPECT_EQ(cv->dataobj->eventList.back()->mapEventType, static_cast<int>(c.type));
    // Decided, but applied only when the player has watched it.
    EXPECT_EQ(gd().getCouponNumber(c.coupon), before);
    EXPECT_TRUE(hasEvent(e));
    playOut(s);
    EXPECT_EQ(gd().getCouponNumber(c.coupon), before + 1);
    EXPECT_FALSE(hasEvent(e));
    EXPECT_TRUE(s.eventList.empty());
    EXPECT_TRUE(td().chestDic.empty());
  }
}

TEST_F(MapFightsTest, ACouponBeyondEightIsLeftInAChestThatTheCarriageTouches) {
  MapScene& s = open();
  CarriageView* cv = carriage(s, home(), true);
  // Fills the Tavern coupons up to Coupon::MAX. A Tower win gives one more of the same kind, which
  // then finds no room.
  for (int i = 0; i < Coupon::MAX; ++i) ASSERT_TRUE(gd().addCoupon(CouponType::Tavern));
  MapEventView* v = event(s, EventType::Tower, home());
  ASSERT_TRUE(v->trigger(cv));
  playOut(s);
  EXPECT_EQ(gd().getCouponNumber(CouponType::Tavern), Coupon::MAX);
  auto chest = td().chestDic.get(home(), nullptr);
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->couponType, CouponType::Tavern);
  EXPECT_TRUE(chest->itemDic.empty());
  ASSERT_EQ(s.chestList.size(), 1u);
  // The carriage has not moved, yet it must already be in contact with the new chest; otherwise
  // the player could not open it from the cell where the fight took place.
  EXPECT_EQ(cv->contactingObj.get(), s.chestList.front().get());
  EXPECT_TRUE(gd().mapEvents.empty());
  // A second such win there: the chest keeps both coupons and gives them as room is made.
  MapEventView* again = event(s, EventType::Tower, home());
  ASSERT_TRUE(again->trigger(cv));
  playOut(s);
  EXPECT_EQ(chest->getCoupons(), (std::vector<CouponType>{CouponType::Tavern, CouponType::Tavern}));
  // Using one coupon leaves MAX - 1, so exactly one of the two in the chest fits and the count is
  // back at MAX. The trigger returns false because the other stays behind.
  ASSERT_TRUE(gd().consumeCoupon(CouponType::Tavern));
  ASSERT_EQ(s.chestList.size(), 1u);
  EXPECT_FALSE(s.chestList.front()->trigger(cv)) << "one coupon still finds no room";
  EXPECT_EQ(gd().getCouponNumber(CouponType::Tavern), Coupon::MAX);
  // The result lists what the chest held when it was opened, here 2, and not what was taken, which
  // is 1.
  EXPECT_EQ(td().tmpResultDic->get(Coupon::getKey(CouponType::Tavern), 0), 2);
  EXPECT_EQ(chest->getCoupons(), (std::vector<CouponType>{CouponType::Tavern}));
}

// Runs the same quest through a win and a loss. A win brings progress from 0 to 1 and keeps the
// quest on the village, a loss takes the quest away, and the note goes in both cases. None of this
// may show before the replay closes.
TEST_F(MapFightsTest, QuestsAndNotesOfAnEventFollowTheFight) {
  MapScene& s = open();
  const struct {
    bool bWin;
    int progress;
    bool bQuestKept;
  } cases[] = {{true, 1, true}, {false, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bWin ? "won" : "lost");
    gd().clearMapEvents();
    // The carriage of the previous round has guards of the other strength, so it is removed before
    // a new one is placed on the same cell.
    gd().carriages.clear();
    std::shared_ptr<Village> village = gd().villages[3];
    CarriageView* cv = carriage(s, home(), c.bWin);
    MapEventView* v = event(s, EventType::Dungeon, home());
    auto q = Quest::getInstance(Quest::Type::Explore_Dungeon, village->index);
    ASSERT_NE(q, nullptr);
    // The quest and the note both point at the event by its guid; this is what ties them to the
    // fight, so the event has to exist before they are filled in.
    q->targetGuid = v->dataobj->guid();
    q->targetNum = 1;
    q->progress = 0;
    village->quest = q;
    auto note = Note::getInstance(Note::Type::Quest, village->guid());
    note->targetGuid = v->dataobj->guid();
    ASSERT_TRUE(gd().addNote(note));
    ASSERT_TRUE(v->trigger(cv));
    // The winner is already known and recorded at the trigger, while the quest and the note below
    // are still untouched.
    EXPECT_EQ(cv->dataobj->eventList.back()->bVictory, c.bWin);
    EXPECT_EQ(q->progress, 0);
    EXPECT_NE(gd().getNote(note->guid()), nullptr);
    playOut(s);
    EXPECT_EQ(village->quest != nullptr, c.bQuestKept);
    EXPECT_EQ(q->progress, c.progress);
    EXPECT_EQ(gd().getNote(note->guid()), nullptr);
    EXPECT_TRUE(gd().mapEvents.empty());
    // A lost fight leaves its winners on the cell, shown at once.
    EXPECT_EQ(s.lootSpotList.size(), c.bWin ? 0u : 1u);
    village->quest.reset();
    td().clearLootSpots();
    s.initLootSpots();
  }
}

TEST_F(MapFightsTest, LootSpotViewsAreKeptWhileTheSpotsAreTheSameAndRebuiltWhenTheyChange) {
  MapScene& s = open();
  auto spotAt = [&](Cell c) {
    auto spot = MapLootSpot::getInstance(c);
    spot->enemyList.push_back(Creature::getInstance(9001, Creature::Rarity::Normal));
    EXPECT_TRUE(td().addLootSpot(c, spot));
    return spot;
  };
  const Cell a = home(), b{home().x + 2, home().y};
  spotAt(a);
  s.initLootSpots();
  ASSERT_EQ(s.lootSpotList.size(), 1u);
  MapLootSpotView* kept = s.lootSpotList.front().get();
  // A second call with unchanged spots must give back the very same view object, which is why the
  // pointer is compared and not just the count.
  s.initLootSpots();
  ASSERT_EQ(s.lootSpotList.size(), 1u);
  EXPECT_EQ(s.lootSpotList.front().get(), kept);

  auto second = spotAt(b);
  s.initLootSpots();
  ASSERT_EQ(s.lootSpotList.size(), 2u);
  std::vector<std::shared_ptr<MapLootSpot>> shown;
  for (auto& v : s.lootSpotList) shown.push_back(v->dataobj);
  // After a change the views may be new objects in another order, so the check looks for the
  // spot's data among them rather than for a certain view or index.
  EXPECT_NE(std::find(shown.begin(), shown.end(), second), shown.end());

  td().removeLootSpot(a);
  s.initLootSpots();
  ASSERT_EQ(s.lootSpotList.size(), 1u);
  EXPECT_EQ(s.lootSpotList.front()->dataobj, second);
  td().clearLootSpots();
  s.initLootSpots();
  EXPECT_TRUE(s.lootSpotList.empty());
}

TEST_F(MapFightsTest, AnEventFoughtOnceIsAppliedOnceWhateverHappensToItsViews) {
  MapScene& s = open();
  CarriageView* cv = carriage(s, home(), true);
  MapEventView* v = event(s, EventType::Cave, home());
  const auto e = v->dataobj;
  // A Ref turns false once its object is destroyed, so it can be tested after the view is gone,
  // where the raw pointer v could not be used.
  engine::Ref<MapEventView> stale(v);
  ASSERT_TRUE(v->trigger(cv));
  // The views rebuilt under the open replay: the event is shown by a new view.
  s.initEvents();
  // Views are destroyed with a frame, not inside initEvents, so a step has to pass before the old
  // Ref reads false.
  h().advance(0.05, 0.05);
  EXPECT_FALSE(stale);
  ASSERT_EQ(s.eventList.size(), 1u);
  engine::Ref<MapEventView> rebuilt = s.eventList.front();
  // The new view touched again while the replay plays: the first fight is settled, no second one.
  EXPECT_FALSE(rebuilt->trigger(cv));
  EXPECT_FALSE(s.isShowingReplay());
  EXPECT_EQ(gd().getCouponNumber(CouponType::Reclaim_Cheaper), 1);
  EXPECT_FALSE(hasEvent(e));
  EXPECT_TRUE(s.eventList.empty());
  h().advance(0.05, 0.05);
  EXPECT_FALSE(rebuilt);
  // Hiding the replay again must not settle the fight a second time: the coupon count stays at 1
  // and the carriage still has one recorded fight.
  s.hideReplay();
  EXPECT_EQ(gd().getCouponNumber(CouponType::Reclaim_Cheaper), 1);
  EXPECT_EQ(cv->dataobj->eventList.size(), 1u);
}

TEST_F(MapFightsTest, ANewFightWhileAReplayShowsSettlesTheFirstOneFirst) {
  MapScene& s = open();
  CarriageView* cv = carriage(s, home(), true);
  MapEventView* a = event(s, EventType::Cave, home());
  MapEventView* b = event(s, EventType::Temple, home());
  engine::Ref<MapEventView> ra(a), rb(b);
  ASSERT_TRUE(ra->trigger(cv));
  // Starting the second fight closes the first one's replay and so settles it: the Cave coupon is
  // there at once, while the Temple coupon has to wait until its own replay closes in playOut.
  ASSERT_TRUE(rb->trigger(cv));
  EXPECT_EQ(gd().getCouponNumber(CouponType::Reclaim_Cheaper), 1);
  EXPECT_EQ(gd().getCouponNumber(CouponType::Build_Cheaper), 0);
  h().advance(0.1, 0.05);
  EXPECT_FALSE(ra);
  EXPECT_TRUE(rb);
  EXPECT_TRUE(s.isShowingReplay());
  playOut(s);
  EXPECT_FALSE(rb);
  EXPECT_EQ(gd().getCouponNumber(CouponType::Reclaim_Cheaper), 1);
  EXPECT_EQ(gd().getCouponNumber(CouponType::Build_Cheaper), 1);
  EXPECT_TRUE(gd().mapEvents.empty());
}

TEST_F(MapFightsTest, LeavingTheMapWithAReplayOpenStillSettlesTheFight) {
  MapScene& s = open();
  CarriageView* cv = carriage(s, home(), true);
  MapEventView* v = event(s, EventType::Maze, home());
  const auto e = v->dataobj;
  ASSERT_TRUE(v->trigger(cv));
  // The replay has not been played to its end or closed by hand. Leaving the scene must run the
  // same settling step, or the win and its coupon would be lost.
  s.onExit();
  EXPECT_EQ(gd().getCouponNumber(CouponType::Popular_Item), 1);
  EXPECT_FALSE(hasEvent(e));
}

TEST_F(MapFightsTest, ACarriageWithoutGuardsIsRefusedAndNothingHappens) {
  MapScene& s = open();
  // Zero guards: trigger has to return false before it changes anything, so the event stays on the
  // map and the carriage records no fight.
  CarriageView* cv = carriage(s, home(), true, 0);
  MapEventView* v = event(s, EventType::Maze, home());
  EXPECT_FALSE(v->trigger(cv));
  EXPECT_FALSE(s.isShowingReplay());
  EXPECT_EQ(gd().mapEvents.size(), 1u);
  EXPECT_TRUE(cv->dataobj->eventList.empty());
}

TEST_F(MapFightsTest, AChestOfTenGoodsIntoRoomForSixLoadsSixAndKeepsFour) {
  MapScene& s = open();
  CarriageView* cv = carriage(s, home(), true);
  Carriage& cr = *cv->dataobj;
  cr.clearItems();
  // Room for six items by size, with a loading limit far too high to matter, so that capacity
  // alone decides. Of the 10 goods 6 are loaded and 4 stay, and trigger returns false because the
  // chest is not empty.
  cr.remainCapacity = 6 * Item::getPrototypeSize(101);
  cr.remainLoading = 1000000;
  ASSERT_TRUE(td().addChest(home(), 101, 10, 1000));
  s.initChests();
  ASSERT_EQ(s.chestList.size(), 1u);
  MapChestView* v = s.chestList.front().get();
  EXPECT_FALSE(v->trigger(cv));
  EXPECT_EQ(cr.getItemDic().get(101, 0), 6);
  auto chest = td().chestDic.get(home(), nullptr);
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->getItemNumber(101), 4);
  ASSERT_TRUE(td().tmpResultDic.has_value());
  // The result holds the full 10 found in the chest, not the 6 loaded, and the dialog opened below
  // shows the same number.
  EXPECT_EQ(td().tmpResultDic->get(101, 0), 10);
  auto* dlg = s.resultDlg.get();
  ASSERT_NE(dlg, nullptr);
  h().advance(0.3, 0.05);
  EXPECT_TRUE(dlg->gameObject().activeInHierarchy());
  EXPECT_EQ(dlg->mode, ResultDialog::WorkingMode::Open_Chest);
  EXPECT_EQ(dlg->resultDic.get(101, 0), 10);
}

TEST_F(MapFightsTest, AChestsCouponIsGivenOnceThoughItsGoodsTakeTwoVisits) {
  MapScene& s = open();
  CarriageView* cv = carriage(s, home(), true);
  Carriage& cr = *cv->dataobj;
  cr.clearItems();
  cr.remainCapacity = 2 * Item::getPrototypeSize(101);
  cr.remainLoading = 1000000;
  ASSERT_TRUE(td().addChest(home(), 101, 4, 400));
  // Goods and coupon are added for the same cell and end up in one chest, so a single trigger
  // hands out both.
  ASSERT_TRUE(td().addChest(home(), CouponType::Exp_More));
  s.initChests();
  // The first visit loads 2 of the 4 goods and gives the coupon. Goods remain, so it returns
  // false, and the chest must forget the coupon or the second visit would give it again.
  EXPECT_FALSE(s.chestList.front()->trigger(cv));
  EXPECT_EQ(gd().getCouponNumber(CouponType::Exp_More), 1);
  EXPECT_EQ(td().tmpResultDic->get(Coupon::getKey(CouponType::Exp_More), 0), 1);
  // Emptying the carriage makes room for the last 2 goods, so the next trigger empties the chest
  // and returns true. The coupon is then missing from the new result as well.
  cr.clearItems();
  engine::Ref<MapChestView> v = s.chestList.front();
  EXPECT_TRUE(v->trigger(cv));
  EXPECT_EQ(gd().getCouponNumber(CouponType::Exp_More), 1);
  EXPECT_EQ(cr.getItemDic().get(101, 0), 2);
  EXPECT_EQ(td().tmpResultDic->get(Coupon::getKey(CouponType::Exp_More), 0), 0);
  // Emptied: the scene takes it off the map.
  ASSERT_TRUE(v->gameObject().activeInHierarchy());
  // Trigger alone leaves the view standing. removeChest takes it out of the list and the data at
  // once, while the object itself lives on until its fade is over; hence the wait of a little more
  // than CHEST_FADE_DURATION.
  EXPECT_TRUE(s.removeChest(v.get()));
  EXPECT_TRUE(s.chestList.empty());
  EXPECT_TRUE(td().chestDic.empty());
  h().advance(MapScene::CHEST_FADE_DURATION + 0.2, 0.05);
  EXPECT_FALSE(v);
}

// Both rounds use the same goods and turn the outcome by the levels of guards and enemy, 99
// against 1 or the reverse.
TEST_F(MapFightsTest, ALootSpotGoesOnlyOnAWinWithWhatDoesNotFitLeftInAChest) {
  MapScene& s = open();
  const struct {
    bool bWin;
    bool bSpotStays;
  } cases[] = {{true, false}, {false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bWin ? "won" : "lost");
    gd().carriages.clear();
    td().clearLootSpots();
    td().clearChests();
    CarriageView* cv = carriage(s, home(), c.bWin);
    Carriage& cr = *cv->dataobj;
    cr.clearItems();
    // Ten goods are on board before the fight so that a loss has something to take: the lost round
    // expects fewer than 10 left.
    ASSERT_TRUE(cr.incrItem(103, 10, 900));
    // Set after the goods above are loaded, so they do not use up any of this room. It takes all 5
    // of item 101 and then has space for only 4 of item 102. The 5 of item 102 are not split: all
    // of them go to the chest with their full worth of 700, and none are loaded.
    cr.remainCapacity = 5 * Item::getPrototypeSize(101) + 4 * Item::getPrototypeSize(102);
    cr.remainLoading = 1000000;
    auto spot = MapLootSpot::getInstance(home());
    auto enemy = Creature::getInstance(9001, Creature::Rarity::Normal);
    enemy->assignLevel(c.bWin ? 1 : 99);
    spot->enemyList.push_back(enemy);
    spot->itemDic.set(101, 5);
    spot->itemWorthDic.set(101, 500);
    spot->itemDic.set(102, 5);
    spot->itemWorthDic.set(102, 700);
    ASSERT_TRUE(td().addLootSpot(home(), spot));
    s.initLootSpots();
    ASSERT_EQ(s.lootSpotList.size(), 1u);
    ASSERT_TRUE(s.lootSpotList.front()->trigger(cv));
    // While the replay is open the spot is still in the data and nothing has been loaded, even
    // though the fight is already decided.
    EXPECT_EQ(td().lootSpotDic.get(home(), nullptr), spot);
    EXPECT_EQ(cr.getItemDic().get(101, 0), 0);
    // The spots rebuilt under the open replay change nothing of the outcome.
    s.clearLootSpots();
    s.initLootSpots();
    playOut(s);
    // playOut has already closed the panel, so this second hide must not load the goods or fill
    // the chest again.
    s.hideReplay();
    EXPECT_EQ(td().lootSpotDic.get(home(), nullptr) == spot, c.bSpotStays);
    if (c.bWin) {
      EXPECT_EQ(cr.getItemDic().get(101, 0), 5);
      EXPECT_EQ(cr.getItemDic().get(102, 0), 0);
      auto chest = td().chestDic.get(home(), nullptr);
      ASSERT_NE(chest, nullptr);
      EXPECT_EQ(chest->getItemNumber(102), 5);
      EXPECT_EQ(chest->getItemWorth(102), 700);
      EXPECT_EQ(chest->getItemNumber(101), 0);
      ASSERT_EQ(s.chestList.size(), 1u);
      EXPECT_EQ(cv->contactingObj.get(), s.chestList.front().get());
      EXPECT_TRUE(s.lootSpotList.empty());
    } else {
      EXPECT_EQ(cr.getItemDic().get(101, 0), 0);
      EXPECT_LT(cr.getItemDic().get(103, 0), 10);
      EXPECT_EQ(s.lootSpotList.size(), 1u);
    }
  }
}

// --- The replay panel on its own ---

class ReplayPanelTest : public MapFightsTest {
 protected:
  // Fixed guid and HP make the fight predictable: cards can be looked up by guid, and HP after
  // each hit can be worked out by hand.
  static std::shared_ptr<Creature> fighter(const std::string& guid, int hp, bool bHuman) {
    auto c = Creature::getInstance(bHuman ? 9001 : 101, Creature::Rarity::Normal);
    c->setGuid(guid);
    c->maxHp = c->hp = hp;
    return c;
  }
  // Guards get the guids "1", "2" and so on, enemies "1001", "1002" and so on; fight(2, 1) has
  // "1", "2" and "1001". The action list is empty, so without calls to hit the replay goes
  // straight to its result.
  static std::shared_ptr<CarriageEvent> fight(int guards, int enemies) {
    auto ev = CarriageEvent::getInstance(CarriageEvent::Type::Assault);
    for (int i = 0; i < guards; ++i) ev->monsterList.push_back(fighter(std::to_string(i + 1), 100, false));
    for (int i = 0; i < enemies; ++i) ev->enemyList.push_back(fighter(std::to_string(1001 + i), 100, true));
    return ev;
  }
  // Only appends an action; HP changes when the panel plays it. Hits in a row with the same bEnemy
  // value belong to one turn and are played in the same step, so the order of calls shapes the
  // turns.
  static void hit(CarriageEvent& ev, const std::string& from, const std::string& to, int pts, bool bEnemy) {
    auto a = ReplayAction::getInstance(ReplayAction::Type::Attack, from, to);
    a->hurtPts = pts;
    a->bEnemyTurn = bEnemy;
    ev.actList.push_back(a);
  }
  static engine::Vec2 cardPos(ReplayPanel& p, const std::string& guid) {
    engine::GameObject* card = p.getCard(guid);
    EXPECT_NE(card, nullptr) << guid;
    return card ? card->getComponent<engine::RectTransform>()->anchoredPosition : engine::Vec2{};
  }
};

TEST_F(ReplayPanelTest, CardsStandInColumnsOfSixOrTenFromBothSides) {
  MapScene& s = open();
  ReplayPanel& p = *s.replayPanel;
  const float w = MapFightLayouts::CARD_WIDTH, h = MapFightLayouts::CARD_HEIGHT;
  const float W = MapFightLayouts::DISPLAY_WIDTH;
  // Columns hold six cards normally and ten when big. Guard "7" has index 6: normally that is
  // column 1, row 0, but on the big panel it is column 0, row 6.
  const struct {
    bool bBig;
    const char* guid;
    int col, row;
    bool bGuard;
  } cases[] = {{false, "1", 0, 0, true},   {false, "6", 0, 5, true},     {false, "7", 1, 0, true},
               {false, "12", 1, 5, true},  {true, "7", 0, 6, true},      {true, "10", 0, 9, true},
               {true, "11", 1, 0, true},   {false, "1001", 0, 0, false}, {false, "1007", 1, 0, false},
               {true, "1011", 1, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.guid) + (c.bBig ? " big" : " normal"));
    p.show(fight(12, 12), c.bBig, {});
    const float colX = (w + 5.0f) * static_cast<float>(c.col) + 10.0f;
    const engine::Vec2 pos = cardPos(p, c.guid);
    // Enemies mirror the guards from the right edge. For "1007" in column 1, colX is w + 15, so
    // its left edge stands at W - (2w + 15).
    EXPECT_FLOAT_EQ(pos.x, c.bGuard ? colX : W - (w + colX));
    EXPECT_FLOAT_EQ(pos.y, -((h - 3.0f) * static_cast<float>(c.row) + 10.0f));
    EXPECT_FLOAT_EQ(MyUtils::getBoundarySize(p.displayPanel.get()).y,
                    c.bBig ? ReplayPanel::BIG_HEIGHT : ReplayPanel::DEFAULT_HEIGHT);
    // Guards look to the right.
    engine::GameObject* img = p.getCard(c.guid)->findChild("Image");
    EXPECT_FLOAT_EQ(img->localScale().x, c.bGuard ? -1.0f : 1.0f);
  }
  // Holding "view info" shows every card's numbers.
  engine::GameObject* card = p.getCard("1");
  engine::GameObject* info = card->findChild("Info Panel");
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(info->activeSelf());
  p.showMoreInfo(nullptr);
  EXPECT_TRUE(info->activeSelf());
  EXPECT_TRUE(p.getCard("1011")->findChild("Info Panel")->activeSelf());
  EXPECT_EQ(info->findChild("HP Value")->getComponent<engine::Text>()->text(), "100");
  p.hideMoreInfo(nullptr);
  EXPECT_FALSE(info->activeSelf());
  p.hide();
}

namespace {
// Strict comparisons, so rectangles that merely share an edge do not intersect: one from 0 to 10
// and one from 10 to 20 are apart.
bool intersects(const engine::UiRect& a, const engine::UiRect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
// Allows half a unit on each side for rounding: with the box starting at 10, an edge at 9.6 still
// counts as inside and one at 9.4 does not.
bool inside(const engine::UiRect& r, const engine::UiRect& box) {
  return r.x >= box.x - 0.5f && r.xMax() <= box.xMax() + 0.5f && r.y >= box.y - 0.5f &&
         r.yMax() <= box.yMax() + 0.5f;
}
engine::UiRect screenRect(const engine::GameObject* obj) {
  return obj->getComponent<engine::RectTransform>()->worldRect();
}
}  // namespace

TEST_F(ReplayPanelTest, EveryCardIsWhollyOnThePanelOnItsSideAndTouchesNoOther) {
  MapScene& s = open();
  ReplayPanel& p = *s.replayPanel;
  const struct {
    int guards, enemies;
    bool bBig;
  } cases[] = {{1, 1, false}, {12, 12, false}, {4, 9, false}, {20, 20, true}, {3, 14, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.guards) + " v " + std::to_string(c.enemies) + (c.bBig ? " big" : ""));
    auto ev = fight(c.guards, c.enemies);
    p.show(ev, c.bBig, {});
    // Rectangles are read after one very short step, well before the result that these fights
    // without actions would show.
    h().advance(0.01, 0.01);
    const engine::UiRect panel = screenRect(p.displayPanel.get());
    const float middle = panel.center().x;
    // Kept across both lists, so each new card is compared with all earlier ones, guards and
    // enemies alike.
    std::vector<engine::UiRect> frames;
    for (const auto* list : {&ev->monsterList, &ev->enemyList}) {
      const bool bGuard = list == &ev->monsterList;
      for (const auto& cr : *list) {
        engine::GameObject* card = p.getCard(cr->guid());
        ASSERT_NE(card, nullptr);
        const engine::UiRect f = screenRect(card->findChild("Frame"));
        EXPECT_TRUE(inside(f, panel)) << cr->guid();
        EXPECT_TRUE(bGuard ? f.xMax() <= middle : f.x >= middle) << cr->guid();
        // The name and the HP bar stay on their card.
        engine::GameObject* name = p.nameLayer->findChild(card->name() + " Name");
        ASSERT_NE(name, nullptr) << cr->guid();
        EXPECT_TRUE(inside(screenRect(name), f)) << cr->guid();
        EXPECT_TRUE(inside(screenRect(card->findChild("HP Bar")), f)) << cr->guid();
        EXPECT_EQ(name->getComponent<engine::Text>()->text(), cr->name());
        for (const engine::UiRect& other : frames) EXPECT_FALSE(intersects(f, other)) << cr->guid();
        frames.push_back(f);
      }
    }
    // The pause label stands clear of every card, on the screen.
    const engine::UiRect paused = screenRect(&p.lblPaused->gameObject());
    EXPECT_TRUE(inside(paused, {0.0f, 0.0f, s.screenSize.x, s.screenSize.y}));
    for (const engine::UiRect& f : frames) EXPECT_FALSE(intersects(paused, f));
    p.hide();
  }
}

// All through a fight of two a side, where every fighter jumps each turn: no picture drawn later
// lies over a fighter's name, and every damage number, outlined in black, stays on the panel from
// its first frame to its last, the top row's too.
TEST_F(ReplayPanelTest, NamesStayInViewWhileCardsJumpAndDamageNumbersStayOnThePanel) {
  MapScene& s = open();
  ReplayPanel& p = *s.replayPanel;
  auto ev = fight(2, 2);
  for (int turn = 0; turn < 4; ++turn) {
    hit(*ev, "1", "1001", 3, false);
    hit(*ev, "2", "1002", 999, false);
    hit(*ev, "1001", "1", 4, true);
    hit(*ev, "1002", "2", 5, true);
  }
  p.show(ev, false, {});
  const engine::UiRect panel = screenRect(p.displayPanel.get());
  size_t numbers = 0;
  for (int frame = 0; frame < 40; ++frame) {
    // Forty looks at 0.05 s apart cover two seconds of the fight, and the screen is read afresh
    // each time because cards and numbers move between looks.
    h().advance(0.05, 0.01);
    const textfit::Screen screen = textfit::readScreen();
    for (const textfit::ShownText& st : screen.texts) {
      if (st.object->parent() == p.nameLayer.get()) {
        for (const textfit::Cover& c : screen.pictures)
          EXPECT_FALSE(c.order > st.order && intersects(c.rect, st.bounds))
              << "frame " << frame << ": " << st.text->text() << " covered";
      }
      if (st.object->name() == "FlyingText") {
        // Counts sightings, not separate numbers: one that is on screen for three looks adds
        // three. The check after the loop makes sure the conditions here were really tested.
        ++numbers;
        EXPECT_TRUE(inside(st.bounds, panel)) << "frame " << frame << ": " << st.text->text();
        EXPECT_GE(st.object->getComponents<engine::Shadow>().size(), 4u) << "outlined";
      }
    }
  }
  EXPECT_GT(numbers, 10u);
  p.hide();
}

TEST_F(ReplayPanelTest, DamageFliesFromTheStruckCardAndTheResultShowsOnThePanel) {
  MapScene& s = open();
  ReplayPanel& p = *s.replayPanel;
  auto ev = fight(1, 1);
  hit(*ev, "1", "1001", 10, false);
  hit(*ev, "1001", "1", 7, true);
  ev->bVictory = false;
  p.show(ev, false, {});
  auto flying = [&s] {
    std::vector<engine::GameObject*> out;
    // The damage texts are children of the canvas, not of the panel, so they are searched for
    // there.
    for (engine::GameObject* o : s.UICanvas->children())
      if (o->name() == "FlyingText") out.push_back(o);
    return out;
  };
  // The guard's hit lands 0.3 s in, while the enemy is on its way to answer: the damage still shows
  // over the enemy's own card.
  h().advance(0.32, 0.01);
  std::vector<engine::GameObject*> texts = flying();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->getComponent<engine::Text>()->text(), "-10");
  // The number's place is noted now, but the enemy's card is away from its place at this moment.
  // It is therefore compared with the card's frame only after the fight, when the card is back.
  const engine::Vec2 at = screenRect(texts[0]).center();
  h().advance(1.5, 0.05);
  ASSERT_TRUE(p.bEnding);
  const engine::UiRect home = screenRect(p.getCard("1001")->findChild("Frame"));
  EXPECT_GE(at.x, home.x);
  EXPECT_LE(at.x, home.xMax());
  EXPECT_GE(at.y, home.y);
  EXPECT_LE(at.y, home.yMax() + 10.0f);
  // The text follows bVictory and not the HP: both fighters are still alive here, with 90 and 93.
  EXPECT_EQ(p.lblResult->text(), MyUtils::getString("S_RESULT_DEFEATED") + "!");
  EXPECT_FLOAT_EQ(MyUtilsSprite::getOpacity(&p.lblResult->gameObject()), 1.0f);
  EXPECT_TRUE(inside(screenRect(&p.lblResult->gameObject()), screenRect(p.displayPanel.get())));
  p.hide();
}

TEST_F(ReplayPanelTest, EachStepPlaysOneTurnAndTheResultFollowsOneStepAfterTheLast) {
  MapScene& s = open();
  ReplayPanel& p = *s.replayPanel;
  auto ev = fight(2, 1);
  hit(*ev, "1", "1001", 10, false);
  hit(*ev, "2", "1001", 15, false);
  hit(*ev, "1001", "1", 30, true);
  ev->bVictory = true;
  p.show(ev, false, {});
  auto guard = ev->monsterList[0];
  auto enemy = ev->enemyList[0];
  // A turn is played about every 0.1 s, and the checks fall between them: nothing yet at 0.05 s,
  // the guards' turn by 0.15 s (100 - 10 - 15 = 75), the enemy's by 0.25 s, the result by 0.35 s.
  h().advance(0.05, 0.01);
  EXPECT_EQ(enemy->hp, 100);
  h().advance(0.1, 0.01);
  // Both guards attacked in the first turn; the enemy has not answered yet.
  EXPECT_EQ(enemy->hp, 75);
  EXPECT_EQ(guard->hp, 100);
  h().advance(0.1, 0.01);
  EXPECT_EQ(guard->hp, 70);
  EXPECT_FALSE(p.bEnding);
  h().advance(0.1, 0.01);
  EXPECT_TRUE(p.bEnding);
  EXPECT_EQ(p.lblResult->text(), MyUtils::getString("S_RESULT_VICTORY") + "!");
  // A stored fight replays from full HP any number of times.
  p.show(ev, false, {});
  EXPECT_EQ(enemy->hp, 100);
  EXPECT_EQ(ev->actList.size(), 3u);
  p.hide();
}

TEST_F(ReplayPanelTest, TheDeadMakeNoMoreAttacksAndOnlyGuardsGoneForGoodShowTheMark) {
  MapScene& s = open();
  ReplayPanel& p = *s.replayPanel;
  auto ev = fight(2, 1);
  // Both sides carry the flag, so the icon checks at the end show that it marks guards only. The
  // HP bar is hidden for the dead of either side.
  ev->monsterList[0]->bDeadForever = true;
  ev->enemyList[0]->bDeadForever = true;
  hit(*ev, "1001", "1", 500, true);
  // Guard 1 is dead by now: its hit is skipped and guard 2's turn is played in the same step.
  hit(*ev, "1", "1001", 50, false);
  hit(*ev, "1001", "2", 1, true);
  hit(*ev, "2", "1001", 500, false);
  ev->bVictory = true;
  p.show(ev, false, {});
  h().advance(0.15, 0.01);
  // 500 points against 100 HP leave 0, not a negative number.
  EXPECT_EQ(ev->monsterList[0]->hp, 0);
  h().advance(0.1, 0.01);
  // The dead guard's hit takes up no step of its own: by the second step guard 2 has already been
  // struck and has 99, while the enemy still has 100.
  EXPECT_EQ(ev->monsterList[1]->hp, 99);
  EXPECT_EQ(ev->enemyList[0]->hp, 100);
  h().advance(0.5, 0.01);
  EXPECT_EQ(ev->enemyList[0]->hp, 0);
  EXPECT_TRUE(p.getCard("1")->findChild("Icon Dead")->activeSelf());
  EXPECT_FALSE(p.getCard("1")->findChild("HP Bar")->activeSelf());
  EXPECT_FALSE(p.getCard("1001")->findChild("Icon Dead")->activeSelf());
  EXPECT_FALSE(p.getCard("1001")->findChild("HP Bar")->activeSelf());
  p.hide();
}

TEST_F(ReplayPanelTest, PausingHoldsTheFightAndIsRefusedOnceTheResultShows) {
  MapScene& s = open();
  ReplayPanel& p = *s.replayPanel;
  auto ev = fight(1, 1);
  hit(*ev, "1", "1001", 10, false);
  p.show(ev, false, {});
  p.doSwitchPlay();
  EXPECT_TRUE(p.bPaused);
  auto* icon = p.btnSwitchPlay->gameObject().findChild("Image")->getComponent<engine::Image>();
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(icon->sprite, nullptr);
  EXPECT_EQ(icon->sprite->name, "icon_play");
  EXPECT_FLOAT_EQ(MyUtilsSprite::getOpacity(&p.lblPaused->gameObject()), 1.0f);
  // A full second would be enough for many turns, so unchanged HP proves that the pause holds the
  // fight.
  h().advance(1.0, 0.05);
  EXPECT_EQ(ev->enemyList[0]->hp, 100);
  p.doSwitchPlay();
  EXPECT_EQ(icon->sprite->name, "icon_pause");
  EXPECT_FLOAT_EQ(MyUtilsSprite::getOpacity(&p.lblPaused->gameObject()), 0.0f);
  h().advance(0.15, 0.01);
  EXPECT_EQ(ev->enemyList[0]->hp, 90);
  h().advance(0.2, 0.01);
  ASSERT_TRUE(p.bEnding);
  // With the result on show, the call must leave bPaused false.
  p.doSwitchPlay();
  EXPECT_FALSE(p.bPaused);
  // The ended replay's button looks off; the next fight's looks on again.
  EXPECT_FALSE(p.btnSwitchPlay->interactable);
  EXPECT_LT(icon->tint.a, 1.0f);
  // An empty fight shows its result one step after opening.
  p.show(fight(1, 1), false, {});
  EXPECT_TRUE(p.btnSwitchPlay->interactable);
  EXPECT_FLOAT_EQ(icon->tint.a, 1.0f);
  h().advance(0.05, 0.01);
  EXPECT_FALSE(p.bEnding);
  h().advance(0.1, 0.01);
  EXPECT_TRUE(p.bEnding);
  p.hide();
}

TEST_F(ReplayPanelTest, TheCloseCallbackRunsExactlyOnceWhicheverWayThePanelCloses) {
  MapScene& s = open();
  ReplayPanel& p = *s.replayPanel;
  const char* ways[] = {"button", "escape", "scene", "next show"};
  for (const char* way : ways) {
    SCOPED_TRACE(way);
    // The callbacks capture these by reference and the counters live for one round only, so the
    // panel must be closed before the round ends. The extra hides at the bottom also prove that
    // closing an already closed panel runs nothing.
    int first = 0, second = 0;
    p.show(fight(1, 1), false, [&] { ++first; });
    h().advance(0.3, 0.05);
    const std::string w = way;
    if (w == "button") p.doClose();
    if (w == "escape") s.processEscapeFunc();
    if (w == "scene") s.hideReplay();
    if (w == "next show") {
      // Showing a new fight over an open one closes the first, whose callback runs inside this
      // call. The new callback must wait for its own close, so second is still 0 afterwards.
      p.show(fight(1, 1), true, [&] {
        // The first fight's callback ran before this one was set.
        EXPECT_EQ(first, 1);
        ++second;
      });
      EXPECT_EQ(first, 1);
      EXPECT_TRUE(p.isVisible());
      EXPECT_EQ(second, 0);
      p.doClose();
      EXPECT_EQ(second, 1);
    }
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(first, 1);
    p.hide();
    s.hideReplay();
    EXPECT_EQ(first, 1);
  }
}

// --- End to end ---

TEST_F(MapFightsTest, ACarriageMeetsAnEventWatchesTheFightAndTheRewardSurvivesARestart) {
  MapScene& s = open();
  CarriageView* cv = carriage(s, home(), true);
  const auto cr = cv->dataobj;
  auto e = MapEvent::getInstance(EventType::Dungeon);
  e->axis = home();
  ASSERT_TRUE(gd().addMapEvent(e));
  s.initEvents();
  // The carriage touches the event standing on its cell.
  h().advance(0.2, 0.05);
  MapObject* met = cv->contactingEvent();
  ASSERT_NE(met, nullptr);
  ASSERT_TRUE(met->trigger(cv));
  playOut(s);
  EXPECT_EQ(gd().getCouponNumber(CouponType::Exp_More), 1);
  EXPECT_EQ(cr->eventList.size(), 1u);
  EXPECT_TRUE(s.eventList.empty());

  // The state has to be stored before the singletons are dropped below; the scene opened
  // afterwards can know of the coupon and the fight only from what was stored.
  h().pauseApp(true);
  h().step(0.05);
  GameData::Instance.reset();
  MapData::Instance.reset();
  PersistentData::Instance.reset();
  MapScene& again = open();
  ASSERT_NE(GameData::Instance, nullptr);
  EXPECT_EQ(gd().getCouponNumber(CouponType::Exp_More), 1);
  // Loaded events are new objects, so the finished one is looked for by guid. Other events may
  // exist by now, which is why the next check compares views with data instead of asking for an
  // empty map.
  for (const auto& m : gd().mapEvents) EXPECT_NE(m->guid(), e->guid());
  EXPECT_TRUE(again.eventList.size() == gd().mapEvents.size());
  const auto back = gd().carriages.back();
  ASSERT_EQ(back->eventList.size(), 1u);
  EXPECT_EQ(back->eventList.front()->type, CarriageEvent::Type::Trigger_Map_Event);
}

}  // namespace

namespace {

TEST_F(MapFightsTest, AnEventTheClockMakesWhileTheMapIsOpenIsShownAtOnce) {
  MapScene& s = open();
  h().advance(1.0, 0.05);
  gd().clearMapEvents();
  // Called after the clear so that the old views go as well; otherwise the count of one view below
  // could not be trusted.
  s.initEvents();
  // One second short of the next event.
  gd().mapCheckElaspedTime = Const::GENERATE_MAP_EVENT_INTERVAL - 1;
  // Up to 40 rounds of 0.1 s, four seconds for the one that is missing. The loop stops at the
  // first event, and the view must exist by then without any call to initEvents from the test.
  for (int i = 0; i < 40 && gd().mapEvents.empty(); ++i) h().advance(0.1, 0.05);
  ASSERT_EQ(gd().mapEvents.size(), 1u);
  ASSERT_EQ(s.eventList.size(), 1u);
  EXPECT_EQ(s.eventList.front()->dataobj, gd().mapEvents.front());
  h().advance(2.0, 0.05);
  EXPECT_EQ(s.eventList.size(), 1u) << "one view for each event";
}

}  // namespace
