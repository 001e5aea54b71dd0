// Buildings: staff and efficiency, values by type, costs and scores, keys and sprite names, and the
// saved form.
#include "world/building.h"

#include <gtest/gtest.h>

#include "world/village.h"
#include "world_test_support.h"

namespace {

// Checks the numbers a building derives from its table row, level, staff and product, and its
// place in a village. SetUp writes small round rows, so the expected values can be worked out by
// hand, and staffed gives a building exactly the workers it asks for, which keeps efficiency from
// lowering its value. Market range, keys, sprite names and the saved form are then checked on the
// same rows.
class BuildingTest : public WorldTest {
 protected:
  void SetUp() override {
    // The base SetUp has to run first, since setRow writes into the tables of gm.
    WorldTest::SetUp();
    setRow(gm->buildingBasicDatas, "Hall", R"({"style": 3, "workers": 10, "value": 20, "cost": 1000})");
    setRow(gm->buildingBasicDatas, "Market",
           R"({"style": 3, "workers": 10, "value": 100, "range": 4, "cost": 1000})");
    setRow(gm->buildingBasicDatas, "Factory", R"({"style": 3, "cost": 1000})");
    setRow(gm->buildingBasicDatas, "Tavern", R"({"style": 4, "cost": 1000})");
  }
  std::shared_ptr<Building> staffed(Building::Type type, int level, int style = 1) {
    auto b = Building::getInstance(type, level, style);
    b->workers = b->reqWorkers();
    return b;
  }
};

TEST_F(BuildingTest, CostsAndScores) {
  struct Case {
    Building::Type type;
    int level, itemKey, upgrade;
  } upgrades[] = {
      {Building::Type::Hall, 0, 0, 1000},    {Building::Type::Hall, 1, 0, 2297},
      {Building::Type::Hall, 2, 0, 3737},    {Building::Type::Factory, 1, 305, 6892},  // tier 3
      {Building::Type::Factory, 1, 0, 2297},  // no product, no tier factor
  };
  // The costs follow 1000 * (level + 1)^1.2: 1000, 2297, 3737. The tier multiplies before
  // rounding: 2297.4 * 3 gives 6892, where 2297 * 3 would give 6891.
  for (const Case& c : upgrades) {
    EXPECT_EQ(Building::getUpgradeCost(c.type, c.level, c.itemKey), c.upgrade) << c.level << " " << c.itemKey;
  }
  EXPECT_EQ(Building::getBuildCost(Building::Type::Factory, 305), 3000);
  // Half of 2297, the upgrade cost from level 1; the half is rounded to the even neighbour.
  EXPECT_EQ(Building::getDestroyCost(Building::Type::Hall, 2), 1148);  // 1148.5 to even
  int scores[] = {10, 33, 71};
  for (int lv = 1; lv <= 3; ++lv)
    EXPECT_EQ(staffed(Building::Type::Hall, lv)->getScore(), scores[lv - 1]) << lv;
  auto empty = Building::getInstance(Building::Type::Unknown, 1, 0);
  // A building of unknown type still scores 5, though it has no value, kind or sprite.
  EXPECT_EQ(empty->getScore(), 5);
  EXPECT_EQ(empty->getValue(), 0);
  EXPECT_EQ(empty->kind, Building::Kind::Unknown);
  EXPECT_EQ(empty->getSpriteName(), "");
}

TEST_F(BuildingTest, StaffAndValues) {
  int staff[] = {10, 12, 14, 16, 18, 20};
  // Two more workers for each level above the first, starting from the row's 10.
  for (int lv = 1; lv <= 6; ++lv)
    EXPECT_EQ(Building::getInstance(Building::Type::Hall, lv, 1)->reqWorkers(), staff[lv - 1]);
  int market[] = {100, 120, 140};
  int hall[] = {20, 30, 40};
  // The growth differs by type: a market gains 20 on 100 with each level, a hall 10 on 20.
  for (int lv = 1; lv <= 3; ++lv) {
    EXPECT_EQ(staffed(Building::Type::Market, lv)->getValue(), market[lv - 1]);
    EXPECT_EQ(staffed(Building::Type::Hall, lv)->getValue(), hall[lv - 1]);
  }
  auto over = staffed(Building::Type::Market, 1);
  // Surplus staff brings nothing: 50 workers for 10 places still count as 1.0.
  over->workers = 50;
  EXPECT_FLOAT_EQ(over->getEfficiency(), 1.0f);
  // Half the staff halves the value, 100 to 50.
  over->workers = 5;
  EXPECT_EQ(over->getValue(), 50);
  // A residence is fully efficient although the test gives it no workers.
  auto residence = Building::getInstance(Building::Type::Residence, 1, 1);
  EXPECT_FLOAT_EQ(residence->getEfficiency(), 1.0f);
}

TEST_F(BuildingTest, TavernGrades) {
  struct Case {
    int level, workers, cap, extra;
  } cases[] = {{11, 100, 12, 0}, {13, 100, 12, 2}, {1, 0, 1, 0}, {3, 100, 4, 0}};
  // With staff the cap is level + 1: level 3 gives 4 and level 11 gives 12. Level 13 would give
  // 14, is held at 12, and the 2 left over become the extra weight. Without workers level 1 stays
  // at 1.
  for (const Case& c : cases) {
    auto t = Building::getInstance(Building::Type::Tavern, c.level, 1);
    t->workers = c.workers;
    EXPECT_EQ(t->getMaxCreatureTypeVal(), c.cap) << c.level;
    EXPECT_EQ(t->getExtraCreatureTypeWeight(), c.extra) << c.level;
  }
}

TEST_F(BuildingTest, NoStaffNeededIsNoDivisionByZero) {
  gm->buildingBasicDatas = JSONNode::object();  // no rows: nothing read, no staff needed
  auto b = Building::getInstance(Building::Type::Market, 1, 1);
  EXPECT_EQ(b->reqWorkers(), 0);
  // Nobody present counts as 0 and anybody as 1, so the ratio 0 / 0 is never used.
  EXPECT_EQ(b->getEfficiency(), 0.0f);
  b->workers = 3;
  EXPECT_EQ(b->getEfficiency(), 1.0f);
  EXPECT_EQ(b->getUpgradeCost(), 0);
}

TEST_F(BuildingTest, FactoriesFindMarketsWithinRange) {
  auto village = std::make_shared<Village>();
  auto market = staffed(Building::Type::Market, 1);  // range 4
  village->setBuilding({5, 5}, market);
  // The building finds its surroundings through belongVillage, which the test sets itself along
  // with the cell.
  market->belongVillage = village;
  struct Case {
    Cell at;
    bool hasMarket;
  } cases[] = {{{5, 9}, true}, {{7, 7}, true}, {{8, 7}, false}, {{0, 0}, false}};
  // Distance is the sum of both axes: {7, 7} is 2 + 2 = 4 from the market and in range, {8, 7} is
  // 5 and out.
  for (const Case& c : cases) {
    auto factory = Building::getInstance(Building::Type::Factory, 1, 1);
    village->setBuilding(c.at, factory);
    factory->belongVillage = village;
    factory->checkNearbyMarket(false);
    EXPECT_EQ(factory->bHasMarket, c.hasMarket) << cellText(c.at);
    // Clears the cell so that the village holds one factory at a time.
    village->setEmpty(c.at);
  }
  // Outside a village there are no cells to list. Inside, range 4 covers 1 + 4 * (1 + 2 + 3 + 4) =
  // 41 cells, the building's own included.
  EXPECT_TRUE(Building::getInstance(Building::Type::Market, 1, 1)->getNearbyAxisList().empty());
  EXPECT_EQ(market->getNearbyAxisList().size(), 41u);
}

TEST_F(BuildingTest, KeysAndSpriteNames) {
  EXPECT_EQ(Building::getKey(Building::Type::Market, 0), 3000);
  // The type is multiplied by 1000 and the item key added, so 6101 splits back into type 6 and
  // item 101. This holds as long as item keys stay below 1000.
  EXPECT_EQ(Building::getKey(Building::Type::Factory, 101), 6101);
  Building::Type t;
  int item;
  Building::parseKey(6101, t, item);
  EXPECT_EQ(t, Building::Type::Factory);
  EXPECT_EQ(item, 101);
  // Style 2 adds "-b", style 4 adds "-_" and style 0 adds nothing. A factory uses the name mapped
  // from its product instead.
  EXPECT_EQ(Building::getSpriteNameByType(Building::Type::Market, 0, 2, 0), "building_market-b_0");
  EXPECT_EQ(Building::getSpriteNameByType(Building::Type::Tavern, 1, 4, 0), "building_tavern-_1");
  EXPECT_EQ(Building::getSpriteNameByType(Building::Type::Hall, 0, 0, 0), "building_hall_0");
  const std::string mapped = Building::getMappingNameByItemKey(101);
  EXPECT_EQ(Building::getSpriteNameByType(Building::Type::Factory, 0, 0, 101), "building_" + mapped + "_0");
  EXPECT_FALSE(mapped.empty());
  EXPECT_EQ(Building::getMappingNameByItemKey(999), "");
}

TEST_F(BuildingTest, SavedFormRereadsThePrototype) {
  auto b = staffed(Building::Type::Market, 3, 2);
  b->bShutdown = true;
  const JSONNode saved = b->toJSON();
  EXPECT_EQ(saved.dump(), R"({"type":3,"style":2,"level":3,"exp":0,"itemKey":0,"bShutdown":true})");
  // The row changes between saving and loading, so the value 200 can only come from the current
  // table. Neither it nor the worker count is part of the saved text.
  setRow(gm->buildingBasicDatas, "Market", R"({"style": 3, "workers": 10, "value": 200, "cost": 1000})");
  Building back;
  ASSERT_TRUE(back.parseJSON(saved));
  EXPECT_EQ(back.specialVal, 200);
  EXPECT_EQ(back.kind, Building::Kind::Public);
  // A saved style of 0 becomes a random style.
  JSONNode zero;
  ASSERT_TRUE(
      JSONNode::parse(R"({"type":3,"style":0,"level":1,"exp":0,"itemKey":0,"bShutdown":false})", zero));
  Building styled;
  ASSERT_TRUE(styled.parseJSON(zero));
  // The style is random, so only its range is checked; the upper end is the row's style count of
  // 3.
  EXPECT_GE(styled.style, 1);
  EXPECT_LE(styled.style, 3);
  JSONNode missing;
  // bShutdown is left out, and a saved building without it is refused.
  ASSERT_TRUE(JSONNode::parse(R"({"type":3,"style":0,"level":1,"exp":0,"itemKey":0})", missing));
  EXPECT_FALSE(Building().parseJSON(missing));
}

}  // namespace
