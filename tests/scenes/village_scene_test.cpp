// The village scene headless: plot geometry, orders that become 3-second jobs paid at their end,
// the job limit, building limits, reclaim costs, zoom steps and the buttons of absent windows.
#include "scenes/village/village_scene.h"

#include <vector>

#include "core/numeric.h"
#include "engine/render/text_mesh.h"
#include "engine/render/tilemap_renderer.h"
#include "engine/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "scene_test_support.h"
#include "scenes/scenes.h"
#include "world/buff.h"
#include "world/building.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/village.h"

namespace {

using scenetest::SceneTest;

// Scene tests that start from a village made by makeVillageScene(). The table-driven ones make a
// new scene for each row and end it with leaveScene(), so one row's buildings, jobs and money
// settings do not count in the next.
class VillageSceneTest : public SceneTest {
 protected:
  VillageScene& village() { return makeVillageScene(); }
  // Empty plots made on wild cells, as many as asked.
  static std::vector<Cell> emptyPlots(VillageScene& s, int n) {
    // The scan goes column by column and stops at n plots. It can come back with fewer when the
    // grid runs out, so callers that need an exact number assert the size.
    std::vector<Cell> out;
    for (int x = 0; x < VillageScene::GRID_SIZE && static_cast<int>(out.size()) < n; ++x)
      for (int y = 0; y < VillageScene::GRID_SIZE && static_cast<int>(out.size()) < n; ++y) {
        // A null building means the cell is wild. An empty plot is a Building of type Unknown, so
        // a wild cell becomes a plot by getting such a record directly, with no reclaim job and no
        // cost.
        auto bd = s.village->getBuilding({x, y});
        if (!bd) {
          bd = Building::getInstance(Building::Type::Unknown, 1, 0);
          bd->axis = {x, y};
          s.village->setBuilding({x, y}, bd);
        }
        // Plots with a running job are left out, because a second order on them would be refused.
        if (bd->type == Building::Type::Unknown && !s.isInWorking({x, y})) out.push_back({x, y});
      }
    // The records above were written straight into the village, past the scene, so its views have
    // to be brought in line before a test uses them.
    s.updatePlots();
    return out;
  }
  static bool near(engine::Vec2 a, engine::Vec2 b) {
    return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f;
  }
};

TEST(VillageGeometry, PlotsAndWaypointsSitOnTheirLattice) {
  // Both lattices step 1.28 per cell, with y running downwards. Plot {3, 5} is at 1.43 + 3 * 1.28
  // = 5.27 and -(1.43 + 5 * 1.28) = -7.83. The waypoint of a cell lies 0.65 to the left of its
  // plot and 0.55 above it. The {12, 12} row is one step past the last cell, so the formula must
  // not clamp to the grid.
  const struct {
    Cell axis;
    engine::Vec2 plot;
    engine::Vec2 spot;
  } cases[] = {{{0, 0}, {1.43f, -1.43f}, {0.78f, -0.88f}},
               {{11, 11}, {15.51f, -15.51f}, {14.86f, -14.96f}},
               {{3, 5}, {5.27f, -7.83f}, {4.62f, -7.28f}},
               {{12, 12}, {16.79f, -16.79f}, {16.14f, -16.24f}}};
  for (const auto& c : cases) {
    const engine::Vec2 p = VillageScene::getGridPos(c.axis);
    const engine::Vec2 w = VillageScene::getSpotPos(c.axis);
    EXPECT_NEAR(p.x, c.plot.x, 1e-4f) << cellText(c.axis);
    EXPECT_NEAR(p.y, c.plot.y, 1e-4f) << cellText(c.axis);
    EXPECT_NEAR(w.x, c.spot.x, 1e-4f) << cellText(c.axis);
    EXPECT_NEAR(w.y, c.spot.y, 1e-4f) << cellText(c.axis);
  }
  // The index runs down a column first: index = x * 12 + y, so 77 = 6 * 12 + 5 is cell {6, 5}. The
  // samples take in both ends, 0 and 143, and the first column change at 12.
  for (int i : {0, 1, 12, 77, 143}) {
    EXPECT_EQ(VillageScene::getGridIndexByAxis(VillageScene::getGridAxisByIndex(i)), i);
  }
  EXPECT_EQ(VillageScene::getGridAxisByIndex(77), (Cell{6, 5}));
}

TEST(VillageGeometry, VillagersWalkInsideTheBuildingsRectangle) {
  // The walkable range runs from the smallest building coordinate plus one up to the largest, on
  // each axis. Buildings at {3, 4} and {6, 8} give x 4..6 and y 5..8, which is 3 * 4 = 12 spots.
  // Buildings sharing a row or a column leave one range empty and so give no spots; the same goes
  // for no buildings. In these rows 0, -1 stands for an empty range.
  const struct {
    std::vector<Cell> buildings;
    int x0, x1, y0, y1;
  } cases[] = {{{{3, 4}, {6, 8}}, 4, 6, 5, 8},
               {{{2, 1}, {2, 9}}, 0, -1, 0, -1},
               {{{1, 5}, {8, 5}}, 0, -1, 0, -1},
               {{}, 0, -1, 0, -1},
               {{{0, 0}, {11, 11}, {5, 2}}, 1, 11, 1, 11}};
  for (const auto& c : cases) {
    const std::vector<WalkSpot> spots = VillageScene::getAppearedSpots(c.buildings);
    // With an empty range n is 0 and the loop below does not run, so its division by cols never
    // meets a zero.
    const int n = c.x1 < c.x0 ? 0 : (c.x1 - c.x0 + 1) * (c.y1 - c.y0 + 1);
    ASSERT_EQ(static_cast<int>(spots.size()), n);
    for (size_t i = 0; i < spots.size(); ++i) {
      const WalkSpot& s = spots[i];
      const int cols = c.y1 - c.y0 + 1;
      // For the first row cols is 4, so spot 5 is expected at x = 4 + 5 / 4 = 5 and y = 5 + 5 % 4
      // = 6.
      EXPECT_EQ(s.axis, (Cell{c.x0 + static_cast<int>(i) / cols, c.y0 + static_cast<int>(i) % cols}))
          << "column by column";
      // The four flags tell in which directions a villager may go on. Each is false just at its
      // own edge of the rectangle, so a walk cannot leave it; bUp leads to smaller y.
      EXPECT_EQ(s.bLeft, s.axis.x != c.x0);
      EXPECT_EQ(s.bRight, s.axis.x != c.x1);
      EXPECT_EQ(s.bUp, s.axis.y != c.y0);
      EXPECT_EQ(s.bDown, s.axis.y != c.y1);
    }
  }
}

TEST_F(VillageSceneTest, TheGridShowsEveryPlotOnce) {
  VillageScene& s = village();
  ASSERT_TRUE(s.village);
  EXPECT_EQ(s.gridDic.size(), 144u);
  // Cells come in three kinds: wild (null), empty plot (Unknown) and built. Empty plots are in
  // neither count, so the two need not add up to 144.
  int wild = 0, built = 0;
  for (int x = 0; x < 12; ++x)
    for (int y = 0; y < 12; ++y) {
      auto bd = s.village->getBuilding({x, y});
      if (!bd)
        ++wild;
      else if (bd->type != Building::Type::Unknown)
        ++built;
      ASSERT_NE(s.getGridAt({x, y}), nullptr);
      EXPECT_TRUE(near(engine::Vec2{s.getGridAt({x, y})->gameObject().position().x,
                                    s.getGridAt({x, y})->gameObject().position().y},
                       VillageScene::getGridPos({x, y})));
    }
  EXPECT_EQ(s.getTotalWilds(), wild);
  // bdDic holds views for real buildings only; an empty plot has its grid view but no entry here.
  EXPECT_EQ(static_cast<int>(s.bdDic.size()), built);
}

// Money is checked on the order and taken at the end; spent in between, the job fails.
TEST_F(VillageSceneTest, ABuildRunsThreeSecondsAndIsPaidAtItsEnd) {
  // The rows are a build that is paid, one whose money is gone before the end, and one refused at
  // the order for lack of money. Only the last leaves no job behind.
  const struct {
    int money;
    bool spendBetween;
    bool ordered;
    bool built;
  } cases[] = {{10000000, false, true, true}, {10000000, true, true, false}, {0, false, false, false}};
  for (const auto& c : cases) {
    VillageScene& s = village();
    const Cell plot = emptyPlots(s, 1).at(0);
    const int cost = s.getBuildCost(Building::Type::Residence, 0);
    ASSERT_GT(cost, 0);
    GameData::Instance->setMoney(c.money);
    EXPECT_EQ(s.orderBuild(plot, Building::Type::Residence, 0), c.ordered);
    EXPECT_EQ(GameData::Instance->money(), c.money) << "nothing is paid on the order";
    EXPECT_EQ(s.isInWorking(plot), c.ordered);
    if (c.ordered) {
      ASSERT_EQ(s.jobList.size(), 1u);
      auto* time = s.jobList[0]->gameObject().findChild("Time");
      ASSERT_NE(time, nullptr);
      EXPECT_EQ(time->getComponent<engine::TextMesh>()->text(), "0:03");
      // The extra 0.05 s carries the clock safely past the one-second tick.
      run(1.05);
      EXPECT_EQ(time->getComponent<engine::TextMesh>()->text(), "0:02");
    }
    // One coin short of the cost is the tightest case in which the final payment must fail.
    if (c.spendBetween) GameData::Instance->setMoney(cost - 1);
    // Read after the spending above, so in the failing row the check is that the remaining cost -
    // 1 stays untouched.
    const int before = GameData::Instance->money();
    // An ordered job has already run 1.05 s, so both branches reach 2.05 s. The next 1.2 s take
    // the total to 3.25 s, past the end of the job.
    run(c.ordered ? 1.0 : 2.05);
    EXPECT_EQ(GameData::Instance->money(), before) << "still running after 2 s";
    EXPECT_EQ(s.isInWorking(plot), c.ordered);
    run(1.2);
    EXPECT_FALSE(s.isInWorking(plot));
    auto bd = s.village->getBuilding(plot);
    // The plot holds a building record in all three rows, since emptyPlots put an Unknown one
    // there. A failed or refused build leaves that empty plot as it was.
    ASSERT_TRUE(bd);
    EXPECT_EQ(bd->type == Building::Type::Residence, c.built);
    EXPECT_EQ(s.getBuildingView(plot) != nullptr, c.built);
    EXPECT_EQ(GameData::Instance->money(), c.built ? before - cost : before);
    leaveScene(s);
  }
}

TEST_F(VillageSceneTest, AtMostTenJobsOnePerPlotAndAViewlessJobStillEnds) {
  VillageScene& s = village();
  // Enough money for all the orders, so that a refusal can only come from the job limit or from
  // the occupied plot.
  GameData::Instance->setMoney(100000000);
  const std::vector<Cell> plots = emptyPlots(s, 11);
  ASSERT_EQ(plots.size(), 11u);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(s.orderBuild(plots[i], Building::Type::Residence, 0)) << i;
  EXPECT_FALSE(s.orderBuild(plots[10], Building::Type::Residence, 0)) << "the 11th job";
  EXPECT_EQ(s.village->workingJobDic.size(), 10u);
  // The record itself is compared afterwards, which shows that the refused order neither replaced
  // nor restarted the job.
  auto first = s.village->getWorkingJob(plots[0]);
  EXPECT_FALSE(s.orderBuild(plots[0], Building::Type::Residence, 0)) << "a second job on a plot";
  EXPECT_EQ(s.village->getWorkingJob(plots[0]), first) << "the running job is kept";
  // Views gone, the records still count down and settle.
  for (auto& jv : s.jobList)
    if (jv) engine::World::destroy(jv->gameObject());
  run(3.2);
  EXPECT_TRUE(s.village->workingJobDic.empty());
  for (int i = 0; i < 10; ++i) EXPECT_EQ(s.village->getBuilding(plots[i])->type, Building::Type::Residence);
  EXPECT_TRUE(s.orderBuild(plots[10], Building::Type::Residence, 0)) << "no phantom holds the limit";
}

TEST_F(VillageSceneTest, BuildingLimitsCountRunningBuilds) {
  // Finished and running buildings are added up against the limit. Taverns and markets stop at 10:
  // 9 + 0 is allowed, 8 + 2 is not, and 5 + 4 still is. One association is enough to reach its
  // limit, even while it is being built. Residences are still allowed at 8 + 2 = 10.
  const struct {
    Building::Type type;
    int built;
    int running;
    bool allowed;
  } cases[] = {{Building::Type::Tavern, 9, 0, true},       {Building::Type::Tavern, 8, 2, false},
               {Building::Type::Market, 10, 0, false},     {Building::Type::Market, 5, 4, true},
               {Building::Type::Association, 0, 1, false}, {Building::Type::Residence, 8, 2, true}};
  for (const auto& c : cases) {
    VillageScene& s = village();
    GameData::Instance->setMoney(1000000000);
    // Each case starts from a village without buildings of its type.
    for (const auto& bd : s.village->getBuildingList(c.type)) s.village->removeBuilding(bd->axis);
    // Jobs left from the start of the scene would count towards the limit too.
    s.village->clearJobs();
    ASSERT_EQ(s.village->getTotalBuildingNumber(c.type), 0);
    const std::vector<Cell> plots = emptyPlots(s, c.built + c.running);
    ASSERT_EQ(static_cast<int>(plots.size()), c.built + c.running);
    size_t i = 0;
    for (; static_cast<int>(i) < c.built; ++i) {
      // Finished buildings are set directly over the Unknown record of the plot, with no job and
      // no payment.
      auto bd = Building::getInstance(c.type, 1, 0);
      bd->axis = plots[i];
      s.village->setBuilding(plots[i], bd);
    }
    // The running ones go through a real order. Each must be accepted, because the total before it
    // is still below the limit: for taverns 8 and then 9.
    for (; i < plots.size(); ++i) ASSERT_TRUE(s.orderBuild(plots[i], c.type, 0));
    EXPECT_EQ(s.isBuildingUnderLimit(c.type), c.allowed)
        << enums::name(c.type) << " " << c.built << "+" << c.running;
    leaveScene(s);
  }
}

TEST_F(VillageSceneTest, TwoUpgradesEndingInOneTickBothTakeEffectAndArePaid) {
  VillageScene& s = village();
  GameData::Instance->setMoney(100000000);
  const std::vector<Cell> plots = emptyPlots(s, 2);
  ASSERT_EQ(plots.size(), 2u);
  int sum = 0;
  for (Cell c : plots) {
    auto bd = Building::getInstance(Building::Type::Residence, 1, 0);
    bd->axis = c;
    s.village->setBuilding(c, bd);
    // The cost is read while the building is at level 1, before the upgrade changes the level it
    // is worked out from.
    sum += bd->getUpgradeCost();
  }
  // Needed before the clicks below, which go to the building views of the plots just filled.
  s.updatePlots();
  s.doSwitchUpgradeMode();
  ASSERT_TRUE(s.bUpgradeMode);
  // In upgrade mode a click upgrades at once, without the sheet.
  for (Cell c : plots) s.getBuildingView(c)->didClick();
  EXPECT_EQ(s.village->workingJobDic.size(), 2u);
  // Read after the clicks, so the difference at the end shows only what was taken when the jobs
  // settled. Both jobs start without time passing between them and therefore end in the same tick,
  // where each must be paid and removed.
  const int before = GameData::Instance->money();
  run(3.2);
  EXPECT_TRUE(s.village->workingJobDic.empty());
  for (Cell c : plots) EXPECT_EQ(s.village->getBuilding(c)->level, 2) << cellText(c);
  EXPECT_EQ(GameData::Instance->money(), before - sum);
  s.doSwitchReclaimMode();
  EXPECT_FALSE(s.bUpgradeMode) << "one mode at a time";
  EXPECT_TRUE(s.bReclaimMode);
}

TEST_F(VillageSceneTest, ANewCarriageIsPaidOnItsOkAndStandsAtTheVillage) {
  const struct {
    int money;
    bool bought;
  } cases[] = {{100000000, true}, {0, false}};
  for (const auto& c : cases) {
    VillageScene& s = village();
    GameData::Instance->setMoney(c.money);
    const int owned = GameData::Instance->getCarriageNumber();
    // The price depends on how many carriages are owned, so it has to be worked out before the
    // purchase raises that number.
    const int cost = Carriage::getBuyCost(owned, 2);
    const size_t at = s.village->getAllContactingCarriages().size();
    // Unlike a build there is no job: money, count and the carriage's place are checked right
    // after the call, without running the clock. A refusal must leave all three unchanged.
    EXPECT_EQ(s.confirmedAddCarriage(2), c.bought);
    EXPECT_EQ(GameData::Instance->getCarriageNumber(), owned + (c.bought ? 1 : 0));
    EXPECT_EQ(s.village->getAllContactingCarriages().size(), at + (c.bought ? 1 : 0));
    EXPECT_EQ(GameData::Instance->money(), c.bought ? c.money - cost : c.money);
    if (c.bought) {
      EXPECT_EQ(s.village->getAllContactingCarriages().back()->level, 2);
    }
    leaveScene(s);
  }
}

TEST_F(VillageSceneTest, TheCheaperBuffsLowerBuildAndReclaimCostsWhileTheyRun) {
  VillageScene& s = village();
  // Both buffs are removed first so that the costs read next are the plain ones; the comparison
  // with Building::getBuildCost confirms this for the build cost.
  s.village->removeBuff(Buff::Type::Build_Cheaper);
  s.village->removeBuff(Buff::Type::Reclaim_Cheaper);
  const int build = s.getBuildCost(Building::Type::Market, 0);
  const int reclaim = s.calculateRemoveWildCost();
  ASSERT_EQ(build, Building::getBuildCost(Building::Type::Market, 0));
  s.village->addBuff(Buff::getInstance(Buff::Type::Build_Cheaper));
  s.village->addBuff(Buff::getInstance(Buff::Type::Reclaim_Cheaper));
  const float bf = Buff::getBuffEffectFactor(Buff::Type::Build_Cheaper);
  const float rf = Buff::getBuffEffectFactor(Buff::Type::Reclaim_Cheaper);
  // With a factor of 1 the comparison below would pass even if the buff were ignored.
  ASSERT_LT(bf, 1.0f);
  // The reduced cost is rounded to the nearest integer and not cut off, so a product of 99.6 would
  // give 100.
  EXPECT_EQ(s.getBuildCost(Building::Type::Market, 0), numeric::roundToInt(bf * static_cast<float>(build)));
  EXPECT_EQ(s.calculateRemoveWildCost(), numeric::roundToInt(rf * static_cast<float>(reclaim)));
}

TEST_F(VillageSceneTest, ReclaimCostCountsReclaimedLandAndRunningReclaims) {
  VillageScene& s = village();
  const int reclaimed = 144 - s.getTotalWilds();
  EXPECT_EQ(s.getTotalReclaimedLand(), reclaimed);
  // Each piece of land already reclaimed adds 250 to the price of the next, so 10 pieces would
  // make it 2500.
  EXPECT_EQ(s.calculateRemoveWildCost(), reclaimed * 250);
  GameData::Instance->setMoney(100000000);
  // This value marks that nothing was found; the loop keeps the last connected wild cell, and the
  // assertion after it stops the test if there was none.
  Cell wild{-1, -1};
  for (auto& [c, wv] : s.wildDic)
    if (s.village->isWildConnected(c)) wild = c;
  ASSERT_GE(wild.x, 0);
  ASSERT_TRUE(s.processRemoveWild(wild));
  EXPECT_EQ(s.getTotalReclaimedLand(), reclaimed + 1) << "a running reclaim counts already";
  const int before = GameData::Instance->money();
  // The price is taken from the job record while it exists. Working it out again after the order
  // would give a higher one, as the running reclaim already counts as land.
  const int cost = s.village->getWorkingJob(wild)->cost;
  run(3.2);
  EXPECT_EQ(GameData::Instance->money(), before - cost);
  ASSERT_TRUE(s.village->getBuilding(wild));
  EXPECT_EQ(s.village->getBuilding(wild)->type, Building::Type::Unknown) << "an empty plot now";
  EXPECT_EQ(s.getWildAt(wild), nullptr);
}

TEST_F(VillageSceneTest, ZoomStepsAndScrollSpeeds) {
  VillageScene& s = village();
  s.setCameraSize(4.0f);
  // A step back doubles the camera size and a step forward halves it, held between 4 and 16; the
  // repeated rows check both ends. The scroll speed follows the size but not in proportion: 12 at
  // 4, 24 at 8 and 36 at 16.
  const struct {
    bool forward;
    float size;
    float speed;
  } steps[] = {{false, 8, 24}, {false, 16, 36}, {false, 16, 36}, {true, 8, 24}, {true, 4, 12}, {true, 4, 12}};
  for (const auto& st : steps) {
    s.didMouseScrollWheel(st.forward);
    EXPECT_FLOAT_EQ(s.getCameraSize(), st.size);
    EXPECT_FLOAT_EQ(s.cameraScrollSpeed, st.speed);
  }
  s.setCameraSize(8.0f);
  s.didPinch(40.0f);
  EXPECT_FLOAT_EQ(s.getCameraSize(), 16.0f) << "one pinch step may pass its limit";
  EXPECT_TRUE(s.isZoomOut());
  // A double click goes straight back to the closest size, 4, without passing through 8.
  s.didDoubleClick({5.0f, -5.0f, 0.0f});
  EXPECT_FLOAT_EQ(s.getCameraSize(), 4.0f);
  EXPECT_FALSE(s.isZoomOut());
}

TEST_F(VillageSceneTest, WindowButtonsOfAbsentWindowsOnlySaySo) {
  VillageScene& s = village();
  s.doVillageInfo();
  s.doMarket();
  s.doTavern();
  s.doAddCarriage();
  // The guard is needed because begin() of an empty map must not be dereferenced.
  if (!s.bdDic.empty()) s.didSelectBuilding(s.bdDic.begin()->second.get());
  s.didChooseBuild(Building::Type::Residence);  // nothing selected
  // Lets time pass after the calls, so that anything they put off also runs before the scene is
  // checked to be still in place.
  harness().step(0.5);
  EXPECT_EQ(VillageScene::Instance.get(), &s);
}

}  // namespace

namespace {

using scenetest::SceneTest;

// Tests of the village as a player enters it: two load the registered scene by name, and the third
// builds one by hand with bare layers.
class VillageEntryTest : public SceneTest {};

TEST_F(VillageEntryTest, TheRegisteredSceneStandsOnTheVillagesGroundMap) {
  // The name has to be registered before hasScene or loadNow can find it.
  Scenes::registerAll();
  ASSERT_TRUE(engine::SceneManager::hasScene("VillageScene"));
  ASSERT_TRUE(engine::SceneManager::loadNow("VillageScene"));
  harness().step(0.01);
  harness().step(0.2);
  VillageScene* s = VillageScene::Instance.get();
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->village);
  EXPECT_EQ(s->gridDic.size(), 144u);
  engine::TilemapRenderer* tm = nullptr;
  // Takes the first tilemap under any root, inactive objects included. The assignment inside the
  // condition leaves tm null when no root has one, which the assertion below catches.
  for (engine::GameObject* root : engine::World::roots())
    if ((tm = root->getComponentInChildren<engine::TilemapRenderer>(true))) break;
  ASSERT_NE(tm, nullptr);
  ASSERT_TRUE(tm->map);
  EXPECT_EQ(tm->sheetPath, "Images/terrain_atlas");
  EXPECT_EQ(tm->map->width(), 64);
  ASSERT_TRUE(s->lblVillageName);
  EXPECT_EQ(s->lblVillageName->text(), s->village->name());
  // The scene manager's state is shared by the whole process, so the loaded scene is dropped
  // before the next test.
  engine::SceneManager::reset();
}

TEST_F(VillageEntryTest, AModeButtonIsLitRoundItsFaceWhileItsModeIsOn) {
  Scenes::registerAll();
  ASSERT_TRUE(engine::SceneManager::loadNow("VillageScene"));
  harness().step(0.01);
  // The clicks below are sent to screen positions and not to the button objects, so the tutorial
  // is finished, switched off and hidden first.
  completeTutorial();
  harness().step(0.2);
  VillageScene* s = VillageScene::Instance.get();
  ASSERT_NE(s, nullptr);
  s->bTutorialEnabled = false;
  s->hideTutorial();
  // Rectangles that only touch, or reach into each other by up to half a unit, do not count as
  // overlapping. With a ending at 10, a b starting at 9.6 is clear of it and one starting at 9.4
  // is not.
  auto overlap = [](const engine::UiRect& a, const engine::UiRect& b) {
    return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
  };
  for (MyButton* btn : {s->btnUpgradeMode.get(), s->btnReclaimMode.get()}) {
    ASSERT_NE(btn, nullptr);
    SCOPED_TRACE(btn->gameObject().name());
    engine::GameObject* halo = btn->gameObject().findChild("Halo");
    ASSERT_NE(halo, nullptr);
    // Measured before the click, while the mode is off, and used for both clicks and for the
    // overlap check.
    const engine::UiRect face = dialog_ui::rectOf(&btn->gameObject())->worldRect();
    harness().clickAt(face.center());
    harness().step(0.1);
    ASSERT_TRUE(halo->activeInHierarchy()) << "the mode is on";
    // The light frames the button: its face and label are drawn as when the mode is off.
    int lights = 0;
    for (engine::GameObject* part : halo->children())
      if (part->activeInHierarchy() && part->getComponent<engine::Image>()) {
        ++lights;
        EXPECT_FALSE(overlap(dialog_ui::rectOf(part)->worldRect(), face)) << part->name();
      }
    // Without this a halo with no visible image would pass, since the loop would have checked
    // nothing.
    EXPECT_GT(lights, 0);
    harness().clickAt(face.center());
    harness().step(0.1);
    EXPECT_FALSE(halo->activeInHierarchy()) << "the mode is off";
  }
  engine::SceneManager::reset();
}

TEST_F(VillageEntryTest, ClicksReachTheSceneByKind) {
  // This scene does not come from the registered one, so its layers are filled with plain objects
  // for the views to be placed under.
  VillageScene& s = makeScene<VillageScene>([](VillageScene& v) {
    for (auto* slot : {&v.gridLayer, &v.wildLayer, &v.buildingLayer, &v.monsterLayer, &v.spotLayer,
                       &v.objectLayer, &v.effectLayer})
      *slot = &engine::GameObject::create("Layer");
  });
  harness().step(0.01);
  completeTutorial();
  s.bTutorialEnabled = false;
  VillageObject* grid = s.getGridAt({4, 4});
  ASSERT_NE(grid, nullptr);
  grid->didClick();
  EXPECT_EQ(s.selectedObj.get(), grid) << "an empty plot is selected for the build menu";
  // Escape drops the selection, which also gives the zoomed-out check below a clean start: a
  // selection found there could only come from its own click.
  s.processEscapeFunc();
  EXPECT_EQ(s.selectedObj.get(), nullptr);
  s.bZoomOutMode = true;
  grid->didClick();
  EXPECT_EQ(s.selectedObj.get(), nullptr) << "zoomed out, plots ignore clicks";
}

TEST(VillageJobText, CountsDownInWholeSecondsNeverBelowZero) {
  const struct {
    int remain;
    const char* text;
  } cases[] = {{3, "0:03"}, {2, "0:02"}, {1, "0:01"}, {0, "0:00"}, {-4, "0:00"}};
  for (const auto& c : cases) {
    // A bare view with a hand-made job is enough, as the text depends only on the remaining time.
    // A job that has overrun, such as -4, must show 0:00 and no minus sign.
    VillageObject jv;
    jv.job = std::make_shared<WorkingJob>();
    jv.job->remainTime = c.remain;
    EXPECT_EQ(jv.getJobText(), c.text);
  }
}

}  // namespace
