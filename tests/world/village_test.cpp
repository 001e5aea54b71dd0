// Villages: land, derived values, the economy ticks, prices, needs, growth and jobs.
#include "world/village.h"

#include <gtest/gtest.h>

#include "world/game_data.h"
#include "world/quest.h"
#include "world/villager.h"
#include "world_test_support.h"

namespace {

// newVillage also adds the village to the shared list in GameData, so code that looks through that
// list meets it too.
class VillageTest : public WorldTest {
 protected:
  std::shared_ptr<Village> newVillage(int n = 1) {
    auto v = Village::getInstance(n);
    GameData::Instance->villages.push_back(v);
    return v;
  }
};

TEST_F(VillageTest, LevelFromProsperity) {
  struct Case {
    int prosperity;
    int level;
  };
  // Level L begins at 500 x L x L: 2000 for 2, 4500 for 3 and 50000 for 10. For 999 that is
  // 499000500, but the step is pinned at 499000512, slightly later. Prosperity beyond it adds no
  // further level.
  const Case cases[] = {{0, 1},      {1999, 1},        {2000, 2},        {4499, 2},       {4500, 3},
                        {50000, 10}, {499000511, 998}, {499000512, 999}, {999999999, 999}};
  for (const Case& c : cases) EXPECT_EQ(Village::calculateLevel(c.prosperity), c.level) << c.prosperity;
}

TEST_F(VillageTest, NewVillageLand) {
  auto v = newVillage();
  EXPECT_EQ(v->buildingDic.size(), 12u);
  // The land is 12 by 12, so 144 plots less the 12 already laid out leave 132 wild ones.
  EXPECT_EQ(v->getRemainWildNubmer(), 132);
  int empty = 0;
  for (const auto& [c, bd] : v->buildingDic) {
    // The block is 4 wide and 3 high, which makes 12 plots; with 12 entries in the dictionary each
    // of them is filled, two with the Unknown type.
    EXPECT_TRUE(c.x >= 4 && c.x <= 7 && c.y >= 5 && c.y <= 7) << cellText(c);
    if (bd->type == Building::Type::Unknown) ++empty;
    if (bd->type == Building::Type::Factory) {
      ASSERT_GE(v->possibleItemKeys.size(), 2u);
      EXPECT_TRUE(bd->itemKey() == v->possibleItemKeys[0] || bd->itemKey() == v->possibleItemKeys[1]);
    }
  }
  EXPECT_EQ(empty, 2);
  EXPECT_EQ(v->unlockedItemKeys.size(), 2u);
  ASSERT_NE(v->hall, nullptr);
  EXPECT_EQ(v->population, v->maxPopulation);
  // The next plot to reclaim touches the block: it lies just above its corner at 4, 5.
  EXPECT_EQ(v->getNextWildAxis(), (Cell{4, 4}));
}

TEST_F(VillageTest, ShutdownFreesWorkers) {
  auto v = newVillage();
  v->population = 3;  // short of workers: the buildings met first are staffed
  v->initReqWorkers();
  v->feedWorkers();
  const int reqBefore = v->reqWorkers;
  std::shared_ptr<Building> firstStaffed;
  for (const auto& [c, bd] : v->buildingDic)
    if (!bd->isResidence() && bd->workers > 0) {
      firstStaffed = bd;
      break;
    }
  ASSERT_NE(firstStaffed, nullptr);
  firstStaffed->bShutdown = true;
  // The required workers are counted anew before people are handed out, because the shutdown
  // changes the demand that feedWorkers has to serve.
  v->initReqWorkers();
  v->feedWorkers();
  EXPECT_EQ(firstStaffed->workers, 0);
  EXPECT_EQ(v->reqWorkers, reqBefore - firstStaffed->reqWorkers());
  int working = 0;
  for (const auto& [c, bd] : v->buildingDic)
    if (!bd->isResidence()) working += bd->workers;
  // The workers are not lost with the building: all 3 people are at work again in the others.
  EXPECT_EQ(working, 3);
}

TEST_F(VillageTest, CheckProgressRunsTicksAsOneBatch) {
  auto v = newVillage();
  // The time handled in one call is capped at 86400 seconds, which is 480 ticks of 180 and 8
  // periods of 10800. The excess is dropped: 200000 would otherwise leave 20 seconds towards the
  // next tick.
  EXPECT_EQ(v->checkProgress(200000), 8);
  EXPECT_EQ(v->devElaspedTime, 0);
  EXPECT_EQ(v->elapsedTime, 0);
  // One second short of a tick, the time is only kept; the next second completes the tick and
  // brings the counter back to 0.
  EXPECT_EQ(v->checkProgress(179), 0);
  EXPECT_EQ(v->elapsedTime, 179);
  v->checkProgress(1);
  EXPECT_EQ(v->elapsedTime, 0);
}

TEST_F(VillageTest, LongFeedIsOneBatchOfTicks) {
  // A recipe good made at 0.9 per tick: one tick at a time never completes a batch, one batch of
  // 480 ticks makes as many as the cap allows.
  auto run = [this](bool oneBatch) {
    auto v = newVillage();
    // With no people, no activity and a single entry in the speed table, the changes in stock come
    // from this one recipe.
    v->population = 0;
    v->activity = 0;
    v->clearItems();
    EXPECT_TRUE(v->incrItem(108, 80.0f));
    EXPECT_TRUE(v->incrItem(125, 40.0f));
    v->itemProduceSpeedDic.clear();
    v->itemProduceSpeedDic.set(206, 0.9f);
    if (oneBatch) {
      EXPECT_EQ(v->checkProgress(200000), 8);
    } else {
      // The same 86400 seconds as the capped batch, but each call makes 0.9, less than one whole
      // unit, and the fraction is not carried over. So nothing is made and no ingredient is used.
      for (int i = 0; i < 480; ++i) v->checkProgress(180);
    }
    return v;
  };
  auto batch = run(true);
  EXPECT_EQ(batch->getItemNumber(206), 36);  // the cap: 0.9 x 40
  // One unit of 206 takes 2 of 108 and 1 of 125, so 36 units use 72 and 36. The stock would have
  // been enough for 40.
  EXPECT_EQ(batch->getItemNumber(108), 80 - 72);
  EXPECT_EQ(batch->getItemNumber(125), 40 - 36);
  auto ticks = run(false);
  EXPECT_EQ(ticks->getItemNumber(206), 0);
  EXPECT_EQ(ticks->getItemNumber(108), 80);
}

TEST_F(VillageTest, StockOperations) {
  auto v = newVillage();
  v->clearItems();
  ASSERT_TRUE(v->incrItem(101, 5.0f));
  EXPECT_FALSE(v->decrItem(101, 6.0f));
  EXPECT_TRUE(v->decrItem(101, 5.0f));
  // Stock taken down to nothing loses its entry, so contains() tells whether any is left.
  EXPECT_FALSE(v->itemDic.contains(101));
  // An amount of zero is refused, and so is one too large for the village to hold.
  EXPECT_FALSE(v->incrItem(101, 0.0f));
  EXPECT_FALSE(v->incrItem(101, 1e9f));
  // A fraction of a good the village does not make is never consumed.
  const int other = 140;
  ASSERT_FALSE(v->isItemUnlocked(other));
  ASSERT_TRUE(v->incrItem(other, 0.6f));
  v->checkProgress(180 * 5);
  EXPECT_FLOAT_EQ(v->itemDic.get(other, 0.0f), 0.6f);
}

TEST_F(VillageTest, PriceFactor) {
  auto v = newVillage();
  const int made = v->unlockedItemKeys[0];
  for (auto& [k, s] : v->priceScoreDic) s = 0;
  v->priceScoreDic.clear();
  // Scores are emptied and the offset is 0, which leaves only the number of recipes using the good
  // and the factor 0.75. With 2 uses that gives 1.4 x 0.75 = 1.05.
  v->priceOffsetDic.set(made, 0);
  const int uses = v->getItemIsIngredientCount(made);
  EXPECT_FLOAT_EQ(v->getItemPriceFactor(made, false), (1.0f + 0.2f * uses) * 0.75f);
  // An offset this low would push the factor below zero; it stops at 0.05.
  v->priceOffsetDic.set(made, -200);
  EXPECT_FLOAT_EQ(v->getItemPriceFactor(made, false), 0.05f);
  // The changes keep each offset within 30 either way, and the -200 set above must come back into
  // that range as well.
  for (int i = 0; i < 40; ++i) v->processPriceChange(1, false);
  for (const auto& [k, off] : v->priceOffsetDic) EXPECT_TRUE(off >= -30 && off <= 30) << k;
}

TEST_F(VillageTest, NeedsSettleIntoHappiness) {
  auto v = newVillage();
  struct Case {
    int happiness;
    std::vector<std::pair<int, int>> needs;
    int expected;
  };
  // Each pair is a need and what remains of it. The first three together add 14, so 995 would
  // reach 1009 and stops at 1000. Needs with nothing met pull happiness down, but not below 0.
  const Case cases[] = {
      {100, {{20, 0}, {20, 10}, {20, 20}}, 114},
      {995, {{20, 0}, {20, 10}, {20, 20}}, 1000},
      {2, {{20, 20}, {20, 25}, {20, 30}}, 0},
  };
  for (const Case& c : cases) {
    v->happiness = c.happiness;
    v->needDic.clear();
    v->needRemainDic.clear();
    int key = 101;
    for (auto [need, remain] : c.needs) {
      v->needDic.set(key, need);
      v->needRemainDic.set(key, remain);
      ++key;
    }
    v->initNeed();
    EXPECT_EQ(v->happiness, c.expected) << c.happiness;
    EXPECT_LE(v->needDic.size(), 3u);
  }
  struct Better {
    int happiness;
    int chance;
  };
  // The chance is 10 plus a tenth of the happiness, at most 50. Halves go to the even number: 5
  // gives 0.5 and adds 0, while 15 and 25 give 1.5 and 2.5 and both add 2.
  for (const Better& b : {Better{0, 10}, Better{5, 10}, Better{6, 11}, Better{15, 12}, Better{25, 12},
                          Better{395, 50}, Better{1000, 50}}) {
    v->happiness = b.happiness;
    EXPECT_EQ(v->getBetterChance(), b.chance) << b.happiness;
  }
}

TEST_F(VillageTest, JobsAndRingSearch) {
  auto v = newVillage();
  for (int i = 0; i < 10; ++i) ASSERT_NE(v->addJob(Cell{i, 0}, WorkingJob::Type::Reclaim, 10), nullptr);
  // Placeholder jobs on a cell are replaced; real ones are not.
  v->getWorkingJob(Cell{0, 0})->remainTime = 3;
  EXPECT_EQ(v->addJob(Cell{0, 0}, WorkingJob::Type::Reclaim, 10), nullptr);
  // This cell is free, but ten jobs are the limit. Replacing the placeholder at 1, 0 still works,
  // because the count does not grow.
  EXPECT_EQ(v->addJob(Cell{0, 1}, WorkingJob::Type::Reclaim, 10), nullptr);
  EXPECT_NE(v->addJob(Cell{1, 0}, WorkingJob::Type::Build, 10), nullptr);

  // A ring of side n has 4 x (n - 1) cells: 4 for side 2 and 44 for side 12.
  EXPECT_EQ(Village::getOutlineAxisList(Cell{5, 5}, 2).size(), 4u);
  EXPECT_EQ(Village::getOutlineAxisList(Cell{5, 5}, 12).size(), 44u);
  auto far = std::make_shared<Village>();
  EXPECT_EQ(far->getNextWildAxis(), (Cell{-9999, -9999}));  // no plot touches any wild cell
}

TEST_F(VillageTest, JobCompletion) {
  auto v = newVillage();
  auto& gd = *GameData::Instance;
  const Cell wild = v->getNextWildAxis();
  auto job = v->addJob(wild, WorkingJob::Type::Reclaim, 0);
  gd.setMoney(500);
  EXPECT_FALSE(job->complete());  // a job that costs nothing fails
  EXPECT_FALSE(job->complete());
  EXPECT_FALSE(v->buildingDic.contains(wild));
  // The failed job still holds the cell, so it is taken away before the paid one is added.
  v->removeJob(wild);
  auto paid = v->addJob(wild, WorkingJob::Type::Reclaim, 500);
  EXPECT_TRUE(paid->complete());
  EXPECT_EQ(gd.money(), 0);
  // Completing again reports success without charging a second time or failing for lack of money.
  EXPECT_TRUE(paid->complete());
  EXPECT_EQ(gd.money(), 0);
  EXPECT_TRUE(v->buildingDic.contains(wild));

  // The clock is fixed before the job is made, because its three starting seconds count from that
  // moment: 1 is left after two seconds and 0 after three.
  engine::Clock::setFixedUnix(1767225600);
  auto timed = WorkingJob::getInstance(WorkingJob::Type::Build);
  EXPECT_EQ(timed->getStartingRemainTime(), 3);
  engine::Clock::setFixedUnix(1767225602);
  EXPECT_EQ(timed->getStartingRemainTime(), 1);
  engine::Clock::setFixedUnix(1767225603);
  EXPECT_EQ(timed->getStartingRemainTime(), 0);
}

TEST_F(VillageTest, Villagers) {
  struct Case {
    int level;
    int villagers;
  };
  for (const Case& c :
       {Case{1, 6}, Case{10, 16}, Case{20, 24}, Case{30, 30}, Case{40, 36}, Case{48, 40}, Case{200, 40}})
    EXPECT_EQ(Village::getMaxVillagers(c.level), c.villagers) << c.level;
  // The last number is held between 1 and 5, so 7 gives l5 and 0 gives l1.
  EXPECT_EQ(Village::getSpriteName(2, 7), "village_2_l5");
  EXPECT_EQ(Village::getSpriteName(2, 0), "village_2_l1");
}

TEST_F(VillageTest, SavedFormRoundTrip) {
  auto v = newVillage(3);
  // Two full periods and 500 seconds give the village a history, with 140 seconds left after the
  // last whole tick, so the saved form holds more than starting values.
  v->checkProgress(10800 * 2 + 500);
  v->bFavorite = true;
  v->activity = 1234;
  v->incrItem(101, 2.5f);
  const JSONNode saved = v->toJSON();
  auto back = std::make_shared<Village>();
  ASSERT_TRUE(back->parseJSON(saved));
  // Monsters follow their own record's reading rules; everything of the village itself comes back.
  JSONNode a = back->toJSON(), b = saved;
  a.remove("monsterList");
  b.remove("monsterList");
  EXPECT_EQ(a.dump(), b.dump());
  EXPECT_EQ(back->monsterList.size(), v->monsterList.size());
  EXPECT_EQ(back->population, back->calculateMaxPopulation());
  // One missing member fails the whole reading, but what was read before it stays in the object,
  // here the index.
  JSONNode broken = saved;
  broken.remove("activity");
  auto partial = std::make_shared<Village>();
  EXPECT_FALSE(partial->parseJSON(broken));
  EXPECT_EQ(partial->index, 3);
}

}  // namespace
