// Static tables, terrain price scores, the testing reader and the grid helpers of GameManager.
#include <gtest/gtest.h>

#include <cmath>

#include "world/game_manager.h"
#include "world_test_support.h"

namespace {

// Checks the static tables that GameManager loads and the helpers that compute from them. The
// fixture adds nothing to WorldTest; the tests work through its gm pointer and the static
// GameManager functions. Several tests overwrite a table and then call the reader, which shows
// that the readers look at the live tables. Inputs outside a table or matrix are tested beside the
// valid ones, since callers get a neutral value for them.
class GameManagerDataTest : public WorldTest {};

TEST_F(GameManagerDataTest, InitLoadsTheTablesOnceUnlessForced) {
  EXPECT_TRUE(gm->bInitialized);
  for (const JSONNode* t : {&gm->testingDatas, &gm->villageBasicDatas, &gm->itemBasicDatas,
                            &gm->buildingBasicDatas, &gm->creatureBasicDatas, &gm->skillBasicDatas,
                            &gm->couponBasicDatas, &gm->terrainBasicDatas, &gm->achievementBasicDatas}) {
    EXPECT_TRUE(t->isObject());
    EXPECT_GT(t->size(), 0u);
  }
  // The level factors are one level of the Capacity and Speed skills, per mille.
  EXPECT_FLOAT_EQ(GameManager::carriageLevelFactor1, Skill::getEffect(Skill::Type::Capacity, 1) / 1000.0f);
  EXPECT_FLOAT_EQ(GameManager::carriageLevelFactor2, Skill::getEffect(Skill::Type::Speed, 1) / 1000.0f);

  // The emptied table is a marker: it stays empty if init(false) returns early and is filled again
  // only by the forced load.
  gm->skillBasicDatas = JSONNode::object();
  gm->init(false);
  EXPECT_EQ(gm->skillBasicDatas.size(), 0u) << "a second init must not reload";
  gm->init(true);
  EXPECT_GT(gm->skillBasicDatas.size(), 0u);
}

TEST_F(GameManagerDataTest, LookupsByNumberAndByName) {
  EXPECT_TRUE(gm->getVillageBasicData(1).isObject());
  // A lookup without a row gives a none node, which callers can test with isNone. The same holds
  // for the enumerators Unknown and TOTAL, which have no row of their own.
  EXPECT_TRUE(gm->getVillageBasicData(31).isNone());
  EXPECT_TRUE(gm->getItemBasicData(101).isObject());
  EXPECT_TRUE(gm->getItemBasicData(999).isNone());
  EXPECT_TRUE(gm->getCreatureBasicData("9012").isObject());
  EXPECT_TRUE(gm->getBuildingBasicData(Building::Type::Factory).isObject());
  EXPECT_TRUE(gm->getBuildingBasicData(Building::Type::Unknown).isNone());
  EXPECT_TRUE(gm->getSkillBasicData(Skill::Type::Maintain).isObject());
  EXPECT_TRUE(gm->getCouponBasicData(Coupon::Type::Reclaim_Cheaper).isObject());
  EXPECT_TRUE(gm->getCouponBasicData(Coupon::Type::Unknown).isNone());
  EXPECT_TRUE(gm->getAchievementBasicData(Achievement::Type::CRAFT_ITEM_COUNT).isObject());
  EXPECT_TRUE(gm->getTerrainBasicData(Const::Terrain::Mountain).isArray());
  EXPECT_TRUE(gm->getTerrainBasicData(Const::Terrain::TOTAL).isNone());
}

TEST_F(GameManagerDataTest, TerrainPriceScoresFollowTheTableAndRefuseOutsideTheMatrix) {
  for (int t = 0; t < 13; ++t) {
    const JSONNode& row = gm->getTerrainBasicData(static_cast<Const::Terrain>(t));
    for (int k = 1; k <= 10; ++k) {
      // Kinds count from 1 and row entries from 0, so kind 1 reads row[0] and kind 10 reads
      // row[9].
      EXPECT_EQ(GameManager::getTerrainPriceScore(static_cast<Const::Terrain>(t), static_cast<Item::Kind>(k)),
                row[k - 1].asInt())
          << "terrain " << t << " kind " << k;
    }
  }
  struct Case {
    int terrain, kind;
  } outside[] = {{3, 0}, {3, 11}, {-1, 4}, {13, 4}};
  for (const Case& c : outside) {
    EXPECT_EQ(GameManager::getTerrainPriceScore(static_cast<Const::Terrain>(c.terrain),
                                                static_cast<Item::Kind>(c.kind)),
              0)
        << c.terrain << "," << c.kind;
  }
}

TEST_F(GameManagerDataTest, PriceScoreTermsRoundHalfToEvenInSinglePrecision) {
  struct Case {
    int cells, score, expected;
  } cases[] = {
      {5, 3, 4},    // 4.5 goes to the even 4
      {7, 5, 10},   // 10.5 goes to 10
      {5, 5, 8},    // 25 x 0.3 lies just above 7.5 in single precision
      {10, 4, 12},  // the Grass half of a 15-point village
      {5, 2, 3},    // and its Forest half
      {5, -3, -4},  // scores below 0 make goods cheaper, rounded the same way
      {0, 3, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameManager::getPriceScoreTerm(c.cells, c.score), c.expected) << c.cells << " x " << c.score;
  }
}

TEST_F(GameManagerDataTest, GridAxisTruncatesTowardZero) {
  struct Case {
    float x, y;
    int cx, cy;
  } cases[] = {{1.0f, -1.0f, 3, 3}, {-0.1f, 0.1f, 0, 0}, {0.32f, -0.64f, 1, 2}, {31.99f, -31.99f, 99, 99}};
  for (const Case& c : cases) {
    Cell cell = GameManager::getGridAxis({c.x, c.y});
    EXPECT_EQ(cell.x, c.cx) << c.x;
    EXPECT_EQ(cell.y, c.cy) << c.y;
  }
}

TEST_F(GameManagerDataTest, TestingReaderGivesNeutralValuesForMissingKeys) {
  // Values are passed as JSON text, which is why the colour below carries its own quotes. The int
  // readers cut off the fraction: 2.75 gives 2 and 101.9 gives 101.
  setRow(gm->testingDatas, "testing_number1", "2.75");
  setRow(gm->testingDatas, "creature", "101.9");
  EXPECT_FLOAT_EQ(GameManager::t1(), 2.75f);
  EXPECT_EQ(GameManager::t1int(), 2);
  EXPECT_EQ(GameManager::testingCreatureKey(), 101);
  EXPECT_EQ(GameManager::testingSampleNumber(), gm->testingDatas["sample_number"].asInt());
  setRow(gm->testingDatas, "testing_color_hex", R"("#FF8000")");
  // The hex text has no alpha part, so alpha comes out as 1. Green is 0x80, which is 128 of 255.
  EXPECT_FLOAT_EQ(GameManager::testingColor().g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(GameManager::testingColor().a, 1.0f);

  EXPECT_TRUE(GameManager::getTestingData("no_such_key").isNone());
  // A missing key reads as 0, an empty string or false, so the typed readers can't tell it from a
  // stored value of that kind. getTestingData can, as it returns a none node.
  EXPECT_EQ(GameManager::getTestingDataInt("no_such_key"), 0);
  EXPECT_EQ(GameManager::getTestingDataFloat("no_such_key"), 0.0f);
  EXPECT_EQ(GameManager::getTestingDataString("no_such_key"), "");
  EXPECT_FALSE(GameManager::getTestingDataBool("no_such_key"));
}

TEST_F(GameManagerDataTest, SmallQueries) {
  // One crystal stands for 100000 money, and a part of a crystal is dropped: 199999 gives 1.
  // Negative amounts are converted as well and keep their sign.
  EXPECT_EQ(GameManager::calculateMoneyToCrystalNum(199999), 1);
  EXPECT_EQ(GameManager::calculateMoneyToCrystalNum(-200000), -2);
  EXPECT_FALSE(GameManager::triggerCurrAppEvent(true));
  EXPECT_TRUE(GameManager::getItemRelatedKeyList(101).empty());
  const std::vector<Const::StatisticsType> types = GameManager::getTotalStatisticsTypes();
  // The size is asserted first because the next lines index into the list; their order is part of
  // the expected result.
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0], Const::StatisticsType::SELL_ITEM_COUNT);
  EXPECT_EQ(types[1], Const::StatisticsType::WATCH_VIDEO_COUNT);
}

}  // namespace
