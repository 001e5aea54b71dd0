// Run-time shared state: loot spots by cell with first-in-first-out eviction, map chests, messages.
#include "world/temp_data.h"

#include <gtest/gtest.h>

#include "world/item.h"
#include "world_test_support.h"

namespace {

// TempData is one shared instance that outlives a single test, and TempData::reset() keeps
// messages and loot spots, as the last test here shows. SetUp therefore empties the three
// collections by their own calls; otherwise the size checks would count entries left by an earlier
// test.
class TempDataTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    td = TempData::Instance();
    ASSERT_NE(td, nullptr);
    td->clearLootSpots();
    td->clearChests();
    td->clearMessage();
  }
  TempData* td = nullptr;
};

TEST_F(TempDataTest, Defaults) {
  EXPECT_EQ(td->mapCenter.x, -9999.0f);
  EXPECT_EQ(td->mapCenter.y, -9999.0f);
  EXPECT_TRUE(td->copiedCarriageGuid.empty());
  EXPECT_EQ(td->autoSaveCountDown, 180);
  EXPECT_TRUE(td->bCheckProgressByRealTime);
}

TEST_F(TempDataTest, LootSpotsEvictTheOldestStored) {
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(td->addLootSpot(Cell{i, 0}, MapLootSpot::getInstance(Cell{i, 0})));
  // A cell that already holds a spot is refused even with the store full, and the refusal evicts
  // nothing: cell 0 is still there to be the first one out below.
  EXPECT_FALSE(td->addLootSpot(Cell{3, 0}, MapLootSpot::getInstance(Cell{3, 0})));
  // A removal frees a slot that a newer spot takes; the oldest is still the first one stored.
  ASSERT_TRUE(td->removeLootSpot(Cell{5, 0}));
  ASSERT_TRUE(td->addLootSpot(Cell{50, 0}, MapLootSpot::getInstance(Cell{50, 0})));
  // The spot at 50 took the slot freed by 5, so the store is back at 20. This one goes over the
  // limit and pushes out cell 0.
  ASSERT_TRUE(td->addLootSpot(Cell{51, 0}, MapLootSpot::getInstance(Cell{51, 0})));
  EXPECT_EQ(td->lootSpotDic.size(), 20u);
  EXPECT_FALSE(td->lootSpotDic.contains(Cell{0, 0}));
  EXPECT_TRUE(td->lootSpotDic.contains(Cell{50, 0}));
  // Eviction follows the order of storing, not the reused slot: cell 1 goes next, while 50 and 51
  // stay.
  ASSERT_TRUE(td->addLootSpot(Cell{52, 0}, MapLootSpot::getInstance(Cell{52, 0})));
  EXPECT_FALSE(td->lootSpotDic.contains(Cell{1, 0}));
  EXPECT_TRUE(td->lootSpotDic.contains(Cell{50, 0}));
  EXPECT_TRUE(td->lootSpotDic.contains(Cell{51, 0}));
  EXPECT_FALSE(td->removeLootSpot(Cell{99, 99}));
}

TEST_F(TempDataTest, ChestsGatherOnTheirCell) {
  const Cell c{4, 4};
  td->addChest(c, 101, 3, 0);
  // The last argument is the worth of the whole lot, not of one unit. The 0 above made the base
  // price count, so the sum is 3 base prices plus 50.
  td->addChest(c, 101, 2, 50);
  auto chest = td->chestDic.at(c);
  EXPECT_EQ(chest->getItemNumber(101), 5);
  EXPECT_EQ(chest->getItemWorth(101), 3 * Item::getBasePrice(101) + 50);
  td->addChest(c, Coupon::Type::Tavern);
  td->addChest(c, Coupon::Type::Exp_More);
  td->addChest(c, Coupon::Type::Tavern);
  // Every coupon stays in the chest, the first one first.
  EXPECT_EQ(chest->couponType, Coupon::Type::Tavern);
  EXPECT_EQ(chest->getCoupons(),
            (std::vector<Coupon::Type>{Coupon::Type::Tavern, Coupon::Type::Exp_More, Coupon::Type::Tavern}));
  EXPECT_EQ(chest->getItemNumber(101), 5);
  EXPECT_EQ(chest->desc(), Item::getNameByKey(101) + " x 5, " + Coupon::getNameByType(Coupon::Type::Tavern) +
                               " x 2, " + Coupon::getNameByType(Coupon::Type::Exp_More) + " x 1");
}

TEST_F(TempDataTest, MessagesNewestFirstAtMostHundred) {
  // m0 to m100 are 101 messages against a limit of 100, so only m0 drops off the back.
  for (int i = 0; i < 101; ++i) td->addMessage("m" + std::to_string(i));
  ASSERT_EQ(td->msgList.size(), 100u);
  EXPECT_EQ(td->msgList.front()->text, "m100");
  EXPECT_EQ(td->msgList.back()->text, "m1");
  td->addLootSpot(Cell{1, 1}, MapLootSpot::getInstance(Cell{1, 1}));
  // A reset of the run-time state leaves the message list and the loot spots alone.
  TempData::reset();
  EXPECT_EQ(td->msgList.size(), 100u);
  EXPECT_EQ(td->lootSpotDic.size(), 1u);
}

}  // namespace
