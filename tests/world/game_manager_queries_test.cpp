// GameManager's queries over the villages of the current game.
#include <gtest/gtest.h>

#include "world/carriage.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/village.h"
#include "world_test_support.h"

namespace {

// Runs GameManager's queries against villages that the tests put into the current game.
// addVillage() appends a bare village numbered from 1, and setScores() overwrites one terrain's
// row of price scores, so the expected sums do not depend on the shipped table. The tests then
// call a static query and compare its answer, or the villages and carriages it filled in, with
// numbers worked out by hand.
class GameManagerQueriesTest : public WorldTest {
 protected:
  std::shared_ptr<Village> addVillage() {
    auto v = std::make_shared<Village>();
    // The number is taken before the village is appended, so the first one gets index 1.
    v->index = static_cast<int>(GameData::Instance->villages.size()) + 1;
    GameData::Instance->villages.push_back(v);
    return v;
  }
  void setScores(Const::Terrain t, std::array<int, 10> scores) {
    for (int k = 0; k < 10; ++k) gm->terrainItemPriceMatrix[static_cast<int>(t)][k] = scores[k];
  }
};

TEST_F(GameManagerQueriesTest, PriceScoresAddRoundedTermsAndKeepExistingScores) {
  // Position 3 in the row is kind 4, Food, because kinds count from 1.
  setScores(Const::Terrain::Grass, {0, 0, 0, 4, 0, 0, 0, 0, 0, 0});
  setScores(Const::Terrain::Forest, {0, 0, 0, 2, 0, 0, 0, 0, 0, 5});
  auto fresh = addVillage();
  fresh->landform.set(Const::Terrain::Grass, 10);
  fresh->landform.set(Const::Terrain::Forest, 5);
  auto partial = addVillage();
  partial->landform.set(Const::Terrain::Grass, 10);
  partial->priceScoreDic.set(Item::Kind::Wood, 1);

  // Without force, a village that already holds any score is skipped whole, so partial keeps its
  // single Wood entry and gets no Food.
  GameManager::initVillagePriceScoreDic(false);
  EXPECT_EQ(fresh->priceScoreDic.get(Item::Kind::Food, -99), 15);   // 12 + 3
  EXPECT_EQ(fresh->priceScoreDic.get(Item::Kind::Potion, -99), 8);  // 25 x 0.3 lies above 7.5
  // Kinds that score 0 are stored too. The default of -99 in the lookups tells such a 0 from a
  // missing entry.
  EXPECT_EQ(fresh->priceScoreDic.size(), 10u);
  EXPECT_EQ(partial->priceScoreDic.size(), 1u) << "a partial score is left untouched";

  // Force computes the scores anew: Food becomes 10 x 4 x 0.3 = 12 and the hand-set Wood 1 falls
  // to 0.
  GameManager::initVillagePriceScoreDic(true);
  EXPECT_EQ(partial->priceScoreDic.get(Item::Kind::Food, -99), 12);
  EXPECT_EQ(partial->priceScoreDic.get(Item::Kind::Wood, -99), 0);
}

TEST_F(GameManagerQueriesTest, GoodsOfTheVillagesAndVisits) {
  auto a = addVillage();
  auto b = addVillage();
  a->productItemKeys = {101, 205};
  b->productItemKeys = {101, 310};
  // Goods are listed village by village and repeats are kept, so 101 appears twice. The argument 1
  // leaves just the two 101 entries, while 0 sets no limit.
  EXPECT_EQ(GameManager::getAllAvailableProductKeys(0), (std::vector<int>{101, 205, 101, 310}));
  EXPECT_EQ(GameManager::getAllAvailableProductKeys(1), (std::vector<int>{101, 101}));
  a->bVisited = true;
  EXPECT_FALSE(GameManager::isVisitedAllVillages());
  b->bVisited = true;
  EXPECT_TRUE(GameManager::isVisitedAllVillages());
}

TEST_F(GameManagerQueriesTest, BuffsOfTheGameAndTestCarriages) {
  EXPECT_EQ(GameManager::getBuffEffect(Buff::Type::Exp_More), 0);
  EXPECT_EQ(GameManager::getBuffFactor(Buff::Type::Exp_More), 0.0f);
  GameData::Instance->addBuff(Buff::getInstance(Buff::Type::Exp_More));
  EXPECT_EQ(GameManager::getBuffEffect(Buff::Type::Exp_More), Buff::getBuffEffect(Buff::Type::Exp_More));

  // With the 30 villages on one cell, a carriage must stand within one cell of (50, 60) whichever
  // village it was placed at.
  for (int i = 0; i < 30; ++i) addVillage()->coordinate = {50, 60};
  GameManager::feedCarriages(3, true);
  ASSERT_EQ(GameData::Instance->getCarriageNumber(), 3);
  for (const auto& cr : GameData::Instance->carriages) {
    EXPECT_LE(std::abs(cr->currAxis.x - 50), 1);
    EXPECT_LE(std::abs(cr->currAxis.y - 60), 1);
    EXPECT_EQ(cr->getMonstersNumber(), cr->maxMonsters);
    EXPECT_EQ(cr->maintainCost, 10 + 5 * cr->maxMonsters) << "guards' upkeep counted";
  }
  // Default names count from 1, so the third carriage, at position 2, carries number 3.
  EXPECT_EQ(GameData::Instance->carriages[2]->name, Carriage::getDefaultName(3));
}

}  // namespace
