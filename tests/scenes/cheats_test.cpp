// The developer hooks on a headless game: the map's carriage, crystal and fog cheats, the village's
// switch and damage report, the dialogs' village switch, the hooks' guards against short and empty
// lists, and the testing scene's figure.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialogs/tavern_dialog.h"
#include "dialogs/village_info_dialog.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/tilemap.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_scene.h"
#include "scenes/testing/testing_scene.h"
#include "scenes/village/creature_view.h"
#include "scenes/village/village_scene.h"
#include "title_test_support.h"
#include "world/buff.h"
#include "world/building.h"
#include "world/carriage.h"
#include "world/coupon.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/temp_data.h"
#include "world/village.h"

namespace {

class CheatsTest : public titletest::GameScenesTest {
 protected:
  // The scenes go first because they read TempData. Resetting it as well keeps the chosen village
  // and the clock flag of one test out of the next.
  ~CheatsTest() override {
    engine::SceneManager::reset();
    TempData::reset();
  }
  MapScene& openMap() {
    start("MapScene");
    h().advance(0.3, 0.05);
    MapScene* s = MapScene::Instance.get();
    EXPECT_NE(s, nullptr);
    // The game data and the scene each hold a tutorial flag, and both are set so that no tour gets
    // in the way of the hooks.
    GameData::Instance->setTutorialCompleted();
    s->bTutorialEnabled = false;
    return *s;
  }
  // The map parameter is not used. It makes the caller open the map first, which also brings the
  // game data whose first village is taken here.
  VillageScene& openVillage(MapScene&) {
    TempData::Instance()->currVillage = GameData::Instance->villages.front();
    GameManager::changeScene("VillageScene", GameManager::TRANSITION_BLINDS);
    h().advance(2.0, 0.05);
    VillageScene* s = VillageScene::Instance.get();
    EXPECT_NE(s, nullptr);
    s->bTutorialEnabled = false;
    return *s;
  }
  // Keeps the first n villages (and their views) only.
  static void keepVillages(MapScene& s, size_t n) {
    auto& vs = GameData::Instance->villages;
    // Only ever shortens the list: resize with a larger n would append null pointers. initVillages
    // then makes the views anew, so none is left for a village that was dropped.
    if (vs.size() > n) vs.resize(n);
    s.initVillages();
  }
};

TEST_F(CheatsTest, CarriageCheatsAddOrReplaceGuardedCarriagesAtTheThirtiethVillage) {
  MapScene& s = openMap();
  GameData& gd = *GameData::Instance;
  ASSERT_GE(gd.villages.size(), 30u);
  const int before = gd.getCarriageNumber();
  // The rows run in order on the same game, so each count builds on the last. -1 adds one carriage
  // to those there are, while 0 or more replaces them all: after 0 there are none, after 2 there
  // are two, and the last -1 makes three.
  const struct {
    int count;
    int expected;
  } cases[] = {{-1, before + 1}, {0, 0}, {2, 2}, {-1, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    s.testing_createCarriages(c.count, false);
    ASSERT_EQ(gd.getCarriageNumber(), c.expected);
    // With no carriages there is no back() to look at.
    if (c.expected == 0) continue;
    const std::shared_ptr<Carriage> cr = gd.carriages.back();
    // The newest carriage must be full of guards, and each guard must be the same epic undead
    // creature with a level from 1 to 5.
    EXPECT_EQ(cr->getMonstersNumber(), cr->maxMonsters);
    EXPECT_GT(cr->maxMonsters, 0);
    for (const auto& m : cr->monsterList) {
      EXPECT_EQ(m->key(), Creature::getKey(Creature::Kind::Undead, 1));
      EXPECT_EQ(m->rarity, Creature::Rarity::Epic);
      EXPECT_GE(m->level, 1);
      EXPECT_LE(m->level, 5);
    }
  }
  // With a window open the cheat does nothing.
  s.showVillageInfo(gd.villages.front());
  h().advance(0.5, 0.05);
  s.testing_createCarriages(-1, false);
  EXPECT_EQ(gd.getCarriageNumber(), 3);
}

TEST_F(CheatsTest, CrystalsComeDownTo35AndAPoorerPlayerKeepsHis) {
  MapScene& s = openMap();
  GameData& gd = *GameData::Instance;
  for (const auto& [have, left] : {std::pair{20, 20}, std::pair{35, 35}, std::pair{500, 35}}) {
    SCOPED_TRACE(have);
    // Spending all there is brings the balance to zero, so the increase sets it to exactly `have`,
    // whatever the case before left. The cases lie below, at and above 35.
    gd.decreaseCrystal(gd.crystal(), true);
    gd.increaseCrystal(have);
    ASSERT_EQ(gd.crystal(), have);
    s.testing6();
    h().advance(0.2, 0.05);
    EXPECT_EQ(gd.crystal(), left);
  }
}

TEST_F(CheatsTest, RevealingTwiceLeavesFogEverywhereButAroundTheCarriages) {
  MapScene& s = openMap();
  engine::TileMap* m = s.map();
  ASSERT_NE(m, nullptr);
  s.testing_createCarriages(1, false);
  h().advance(0.3, 0.05);
  ASSERT_FALSE(s.carriageList.empty());
  const Cell at = GameData::Instance->carriages.front()->currAxis;
  // A cell in the opposite part of the map on each axis: x 10 gives 95 and x 60 gives 4. It is at
  // least 46 cells from the carriage both ways, far outside what the carriage uncovers.
  const Cell far{at.x < 50 ? 95 : 4, at.y < 50 ? 95 : 4};
  // The hook is a switch. The first call lifts the fog from the map; the second lays it again and
  // leaves only the carriage's surroundings open.
  s.testing_revealMap();
  EXPECT_TRUE(s.bRevealMap);
  s.testing_revealMap();
  EXPECT_FALSE(s.bRevealMap);
  EXPECT_FALSE(m->isFogCovered({at.x, at.y}));
  EXPECT_TRUE(m->isFogCovered({far.x, far.y}));
}

TEST_F(CheatsTest, TheFightAndClockHooksRunOnTheFirstCarriage) {
  MapScene& s = openMap();
  s.testing_createCarriages(1, false);
  h().advance(0.3, 0.05);
  ASSERT_FALSE(s.carriageList.empty());
  engine::LogCapture log;
  s.testing5();
  EXPECT_TRUE(log.contains("triggerFight!"));
  // Gives the fight that was just triggered time to play before the next hook runs.
  h().advance(2.5, 0.05);
  // Switched off here, so that finding it on after the hook shows that the hook turned it on
  // again.
  TempData::Instance()->bCheckProgressByRealTime = false;
  s.testing_checkProgress(0);
  EXPECT_TRUE(log.contains(">>>>>> checkProgressRoutine: 0"));
  EXPECT_TRUE(TempData::Instance()->bCheckProgressByRealTime);
  const size_t events = GameData::Instance->mapEvents.size();
  s.testing_addEvent();
  // The list has an upper limit. Below it the hook adds one event; at MAX_MAP_EVENTS the size
  // stays as it is.
  EXPECT_EQ(GameData::Instance->mapEvents.size(), std::min<size_t>(events + 1, Const::MAX_MAP_EVENTS));
  // The custom confirmation carries its panel.
  s.testing_showCustConfirm();
  h().advance(0.5, 0.05);
  MyDialog* top = MyDialog::getLastVisibleDialog();
  ASSERT_NE(top, nullptr);
  EXPECT_NE(top->gameObject().findInChildren("Cust Panel"), nullptr);
  // Closes the confirmation so that no window stands open over the village hooks that follow.
  MyDialog::clearVisibleDialogs(true);
  s.testingIndex = 0;
  s.testing_markVillages();
  EXPECT_EQ(s.testingIndex, 1);
  s.testing_markVillages();
  EXPECT_EQ(s.testingIndex, 2);
}

TEST_F(CheatsTest, MapHooksSkipMissingCarriagesAndShortVillageLists) {
  MapScene& s = openMap();
  GameData& gd = *GameData::Instance;
  // The data is emptied first and the views are then made from it, so no view is left for a
  // carriage that is gone.
  gd.clearCarriages();
  s.initCarriages();
  keepVillages(s, 3);
  // Nothing to fight with, nobody to look for contacts: every hook just returns.
  s.testing5();
  s.testing_addEvent();
  s.testing_addChest();
  s.testing_addLootSpot();
  s.testing2();
  s.testing3();
  h().advance(2.5, 0.05);
  MyDialog::clearVisibleDialogs(true);
  // Carriages made "at the thirtieth village" stand on the last one there is.
  s.testing_createCarriages(-1, false);
  ASSERT_EQ(gd.getCarriageNumber(), 1);
  // The hook looks for the thirtieth village and falls back to the last one when the list is
  // shorter, here the third.
  EXPECT_EQ(gd.carriages.front()->currAxis, gd.villages.back()->coordinate);
  gd.villages.clear();
  s.initVillages();
  s.testing_createCarriages(1, false);
  EXPECT_EQ(gd.getCarriageNumber(), 1);
  s.testing3();
  s.testing_markVillages();
  h().advance(0.5, 0.05);
}

TEST_F(CheatsTest, TheVillageSwitchWrapsAtThirtyAndHooksWithstandShortLists) {
  MapScene& map = openMap();
  VillageScene& s = openVillage(map);
  GameData& gd = *GameData::Instance;
  ASSERT_GE(gd.villages.size(), 30u);
  {
    engine::LogCapture log;
    // Index 29 is the last of the thirty. The hook raises it to 30, logs that number and only then
    // wraps to 0, which is why the log and the field differ. Going back from 0 leads to 29 again.
    s.testing_villageIdx = 29;
    s.testing_changeVillage(true);
    EXPECT_TRUE(log.contains("### testing_villageIdx: 30"));
    EXPECT_EQ(s.testing_villageIdx, 0);
    EXPECT_EQ(s.village, gd.villages[0]);
    EXPECT_EQ(TempData::Instance()->currVillage, gd.villages[0]);
    s.testing_changeVillage(false);
    EXPECT_EQ(s.testing_villageIdx, 29);
    EXPECT_EQ(s.village, gd.villages[29]);
  }
  // Three villages: the switch wraps over them and the reset hook takes the last.
  gd.villages.resize(3);
  // With three villages the switch wraps at the length of the list: 2 goes on to 0, and 0 goes
  // back to 2.
  s.testing_villageIdx = 2;
  s.testing_changeVillage(true);
  EXPECT_EQ(s.village, gd.villages[0]);
  s.testing_changeVillage(false);
  EXPECT_EQ(s.village, gd.villages[2]);
  // 20 crystals are below the 35 that testing6 brings a richer player down to, so they must come
  // through unchanged.
  gd.decreaseCrystal(gd.crystal(), true);
  gd.increaseCrystal(20);
  s.testing6();
  EXPECT_EQ(s.village, gd.villages[2]);
  EXPECT_EQ(gd.crystal(), 20);
  // None at all: the switch and the reset hook leave the scene alone.
  gd.villages.clear();
  s.testing_changeVillage(true);
  s.testing6();
  // The list is empty, but the scene and TempData still hold the same village, since dropping it
  // from the list does not take it from them.
  EXPECT_EQ(s.village, TempData::Instance()->currVillage);
  h().advance(0.3, 0.05);
}

TEST_F(CheatsTest, VillageCheatsChangeTheVillageAsAsked) {
  MapScene& map = openMap();
  VillageScene& s = openVillage(map);
  Village& v = *s.village;
  const int activity = v.activity;
  s.testing_incrActivity();
  EXPECT_EQ(v.activity, activity + 10000);

  // Removed first, so a buff found afterwards can only come from the hook.
  v.removeBuff(Buff::Type::Reclaim_Cheaper);
  s.testing_addFakeBuff();
  EXPECT_NE(v.getBuff(Buff::Type::Reclaim_Cheaper), nullptr);

  // A plot without a building object is wild and is left out of both counts. An object of type
  // Unknown stands for a cleared, empty plot, and one of another type for something built. The
  // null check comes first because wild plots return null.
  auto count = [&v](bool empty) {
    int n = 0;
    for (int x = 0; x < 12; ++x)
      for (int y = 0; y < 12; ++y) {
        auto bd = v.getBuilding({x, y});
        n +=
            empty ? (bd && bd->type == Building::Type::Unknown) : (bd && bd->type != Building::Type::Unknown);
      }
    return n;
  };
  const int empties = count(true);
  s.testing4();
  EXPECT_EQ(count(true), empties + 1);
  const int built = count(false);
  s.testing5();
  EXPECT_EQ(count(false), built + 1);

  // The clearing simulation empties one wild plot a step and stops when asked to.
  auto wilds = [&v] {
    int n = 0;
    for (int x = 0; x < 12; ++x)
      for (int y = 0; y < 12; ++y) n += v.getBuilding({x, y}) ? 0 : 1;
    return n;
  };
  const int wild = wilds();
  // The routine is asked for three steps, so at least three wild plots are needed for it to stop
  // at its limit and not for want of plots. Running out would log "completed", which is checked
  // not to happen.
  ASSERT_GE(wild, 3);
  {
    engine::LogCapture log;
    engine::startRoutine(s, s.testing_simulateGetNextWildAxisRoutine(3));
    h().advance(1.0, 0.05);
    EXPECT_EQ(wilds(), wild - 3);
    EXPECT_TRUE(log.contains("targetAxis: "));
    EXPECT_FALSE(log.contains("completed"));
  }

  s.testing_showCustConfirm();
  h().advance(0.5, 0.05);
  EXPECT_NE(MyDialog::getLastVisibleDialog(), nullptr);
  MyDialog::clearVisibleDialogs(true);

  const size_t villages = GameData::Instance->villages.size();
  std::shared_ptr<Village> nv = s.testing_createVillage();
  ASSERT_NE(nv, nullptr);
  EXPECT_EQ(GameData::Instance->villages.size(), villages + 1);
  EXPECT_EQ(GameData::Instance->villages.back(), nv);
  h().advance(0.3, 0.05);
}

TEST(CheatsDamage, DamageIsAtLeastOneAndHalvedByAnEqualDefence) {
  const struct {
    int attack, defense, damage;
  } cases[] = {{10, 10, 5}, {10, 0, 10}, {10, 20, 1}, {10, 30, 1}, {1, 1, 1}, {100, 50, 75}, {0, 5, 1}};
  // The rows fit the attack less half the defence, and at least 1. 100 against 50 gives 100 - 25 =
  // 75, and 10 against 10 gives 5. 10 against 20 comes to 0 and is raised to 1. The function is
  // static, so no scene is opened.
  for (const auto& c : cases)
    EXPECT_EQ(VillageScene::testing_damage(c.attack, c.defense), c.damage) << c.attack << " vs " << c.defense;
}

TEST_F(CheatsTest, TheDamageReportShowsAnEvenFightInRed) {
  MapScene& map = openMap();
  VillageScene& s = openVillage(map);
  engine::LogCapture log;
  // An equal attack and defence of 10 give a damage of 5 and a difference of 0, and the zero must
  // be the part in red.
  s.testing_calculateDmg(1, 10, 10);
  EXPECT_TRUE(log.contains(">5</color>")) << log.text();
  EXPECT_TRUE(log.contains("diff = <color=#FF4040>0</color>")) << log.text();
  EXPECT_TRUE(log.contains("attack = 10, defense = 10"));
}

TEST_F(CheatsTest, DialogSwitchesReloadTheVillagesAndKeepTheirState) {
  MapScene& s = openMap();
  GameData& gd = *GameData::Instance;
  // An odd value to recognise: it has to survive a reload of the village data, here and again
  // after the dialog's switch below.
  gd.villages[1]->happiness = 777;
  GameManager::reloadVillagesData();
  EXPECT_EQ(gd.villages[1]->happiness, 777);

  s.showVillageInfo(gd.villages.front());
  h().advance(0.5, 0.05);
  VillageInfoDialog* d = nullptr;
  // Other dialogs may be visible as well, so the sheet is picked out by its type.
  for (auto& vd : MyDialog::getVisibleDialogs())
    if (auto* x = dynamic_cast<VillageInfoDialog*>(vd.get())) d = x;
  ASSERT_NE(d, nullptr);
  // The sheet's cheats on the village it shows.
  {
    Village& v = *d->village;
    // Clearing comes first, so that the cheat after it leaves exactly one coupon of each type,
    // whatever the player had.
    d->testing_clearCouponsAndHappiness();
    EXPECT_EQ(v.happiness, 0);
    EXPECT_TRUE(gd.getCouponDic().empty());
    d->testing_addCouponAndHappiness();
    for (Coupon::Type t : Coupon::getAllTypes()) EXPECT_EQ(gd.getCouponNumber(t), 1) << static_cast<int>(t);
    EXPECT_GE(v.happiness, 0);
    EXPECT_LT(v.happiness, 100);
    const int items = v.getItemNumber(133);
    d->testing_addItem();
    EXPECT_EQ(v.getItemNumber(133), items + 1);
    d->testing_unlockAllItems();
    for (int key : v.possibleItemKeys) EXPECT_TRUE(v.isItemUnlocked(key)) << key;
  }
  d->testingIndex = 0;
  // The index goes from 0 to 1. With the list then cut to two villages the next step wraps to 0,
  // and with no villages left the index must stay at 0 and not drop to -1.
  d->testing_changeVillage(true);
  EXPECT_EQ(d->village, gd.villages[1]);
  EXPECT_EQ(gd.villages[1]->happiness, 777);
  gd.villages.resize(2);
  d->testing_changeVillage(true);
  EXPECT_EQ(d->village, gd.villages[0]);
  gd.villages.clear();
  d->testing_changeVillage(false);
  EXPECT_EQ(d->testingIndex, 0);
}

TEST_F(CheatsTest, TheTestingSceneLoadsAndItsHooksPlayTheFiguresAnimations) {
  start("TestingScene");
  h().advance(0.3, 0.05);
  ASSERT_EQ(currentScene(), "TestingScene");
  TestingScene* s = TestingScene::Instance.get();
  ASSERT_NE(s, nullptr);
  CreatureView* cv = s->creatureView.get();
  ASSERT_NE(cv, nullptr);

  engine::LogCapture log;
  s->testing1();
  EXPECT_TRUE(cv->gameObject().activeInHierarchy());
  EXPECT_TRUE(cv->bPlayAnimWalking);
  EXPECT_TRUE(log.contains("[testing1] >>> testingIndex: 0"));
  // Both hooks share one index, which is logged before it is raised: testing1 reports 0 and
  // testing2 reports 1. The first sets the figure walking and the second ends the walk.
  s->testing2();
  EXPECT_FALSE(cv->bPlayAnimWalking);
  EXPECT_TRUE(log.contains("[testing2] >>> testingIndex: 1"));

  s->showDebugMessage("one");
  s->info("two");
  // showDebugMessage and info both add to the same text, one line each with a line break after it.
  EXPECT_EQ(s->debugMsg, "one\ntwo\n");
  EXPECT_TRUE(log.contains("[showDebugMessage] >>> one"));
  s->doClearDebugMsg();
  EXPECT_TRUE(s->debugMsg.empty());

  s->doChangeScene();
  // Instance is empty only once the old scene is gone, so the change gets time to finish.
  h().advance(3.0, 0.05);
  EXPECT_EQ(TestingScene::Instance.get(), nullptr);
  EXPECT_NE(currentScene(), "TestingScene");
}

}  // namespace
