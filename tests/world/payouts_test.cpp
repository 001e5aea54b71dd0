// What the game pays outside trade (a completed quest, the login days, the return notice's video
// bonus, the share reward) and a village's goods chest, as world rules on a game of the test's
// own, without a scene: each is paid once, and a refusal pays nothing.
#include "world/payouts.h"

#include <memory>
#include <string>

#include "core/cell.h"
#include "core/const.h"
#include "own_game_test_support.h"
#include "world/carriage.h"
#include "world/chest.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/note.h"
#include "world/quest.h"
#include "world/temp_data.h"
#include "world/village.h"
#include "world/village_chest.h"

namespace {

using PayoutsTest = OwnGameTest;

// --- Payouts ---

TEST_F(PayoutsTest, ACompletedQuestPaysOnceAndTakesItsNoteAlong) {
  auto q = Quest::getInstance(Quest::Type::Hire, village->index);
  q->difficulty = 150;
  q->targetNum = 2;
  q->progress = 1;
  village->quest = q;
  game.addQuest(q);
  const std::string noteGuid = Note::getGuidByQuest(q.get()).value();
  game.addNote(Note::getInstance(Note::Type::Quest, noteGuid));
  game.pinnedNoteGuid = noteGuid;
  EXPECT_EQ(Payouts::completeQuest(game, *village).refusal, PayoutRefusal::NotCompleted);
  EXPECT_EQ(village->quest, q);
  EXPECT_EQ(game.crystal(), 100);
  q->progress = 2;
  const PayoutResult r = Payouts::completeQuest(game, *village);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.crystals, 4);
  EXPECT_EQ(r.quest, q);
  EXPECT_EQ(game.crystal(), 104);
  EXPECT_EQ(village->quest, nullptr);
  EXPECT_TRUE(game.quests.empty());
  EXPECT_EQ(game.getNote(noteGuid), nullptr);
  EXPECT_FALSE(game.pinnedNoteGuid.has_value());
  EXPECT_EQ(Payouts::completeQuest(game, *village).refusal, PayoutRefusal::NoQuest) << "paid once";
  EXPECT_EQ(game.crystal(), 104);
}

TEST_F(PayoutsTest, EachUnlockedLoginDayIsClaimedOnce) {
  game.resetDailyReward(4);
  game.setDailyRewardClaimed(2, true);
  const struct {
    int index;
    PayoutRefusal why;
    int money, crystals;
  } cases[] = {
      {0, PayoutRefusal::None, 5000, 0}, {0, PayoutRefusal::Claimed, 0, 0},
      {1, PayoutRefusal::Claimed, 0, 0}, {2, PayoutRefusal::None, 15000, 0},
      {3, PayoutRefusal::None, 0, 3},    {4, PayoutRefusal::Locked, 0, 0},
      {-1, PayoutRefusal::Locked, 0, 0}, {7, PayoutRefusal::Locked, 0, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.index);
    const int money = game.money(), crystals = game.crystal();
    const PayoutResult r = Payouts::claimLoginDay(game, k.index);
    EXPECT_EQ(r.refusal, k.why);
    EXPECT_EQ(r.money, k.money);
    EXPECT_EQ(r.crystals, k.crystals);
    EXPECT_EQ(game.money(), money + k.money);
    EXPECT_EQ(game.crystal(), crystals + k.crystals);
    if (k.index >= 0 && k.index < 7) {
      EXPECT_EQ(game.getDailyRewardClaimed(k.index + 1), k.index < 4);
    }
  }
  game.resetDailyReward(7);
  EXPECT_EQ(Payouts::claimLoginDay(game, 6).crystals, 5);
  EXPECT_EQ(Payouts::claimLoginDay(game, 5).money, 30000);
}

TEST_F(PayoutsTest, TheReturnBonusPaysTheEarningsAgainAndTheShareRewardOnce) {
  const struct {
    int earned;
    int bonus;  // 0: refused
  } cases[] = {{800, 800}, {16777217, 16777216}, {0, 0}, {-1200, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.earned);
    game.setMoney(1000);
    const int videos = game.getStatisticsData(Const::StatisticsType::WATCH_VIDEO_COUNT);
    const PayoutResult r = Payouts::payReturnBonus(game, k.earned);
    EXPECT_EQ(r.done(), k.bonus > 0);
    EXPECT_EQ(r.money, k.bonus);
    EXPECT_EQ(game.money(), 1000 + k.bonus);
    EXPECT_EQ(game.getStatisticsData(Const::StatisticsType::WATCH_VIDEO_COUNT), videos + (r ? 1 : 0));
  }
  ASSERT_FALSE(game.bHasShare);
  const PayoutResult share = Payouts::payShareReward(game);
  ASSERT_TRUE(share);
  EXPECT_EQ(share.crystals, 30);
  EXPECT_EQ(game.crystal(), 130);
  EXPECT_TRUE(game.bHasShare);
  EXPECT_EQ(Payouts::payShareReward(game).refusal, PayoutRefusal::AlreadyPaid);
  EXPECT_EQ(game.crystal(), 130);
}

// --- A village's chest ---

TEST_F(PayoutsTest, AChestGivesEachGoodWholeToTheFirstCarriageThatTakesItAndKeepsTheRest) {
  auto small = carriage();
  auto big = carriage();
  const int a = good(0), b = good(1), size = Item::getPrototypeSize(a);
  small->remainCapacity = size;  // one unit of A, nothing of B
  const Cell plot{3, 4};
  auto chest = Chest::getInstance();
  chest->type = Chest::Type::Items;
  chest->itemDic = {{a, 2}, {b, 1000000}};
  chest->itemWorthDic = {{a, 10}, {b, 10}};
  village->chestDic.set(plot, chest);
  ChestResult r = VillageChest::open(*village, plot, chest);
  ASSERT_TRUE(r);
  ASSERT_EQ(r.goods.size(), 2u);
  EXPECT_EQ(r.goods[0].itemKey, a);
  EXPECT_EQ(r.goods[0].taker, big) << "all of a good or none of it";
  EXPECT_EQ(big->getItemNumber(a), 2);
  EXPECT_EQ(big->getItemWorth(a), 2 * village->getItemPrice(a)) << "taken at the village's price";
  EXPECT_EQ(small->getItemNumber(a), 0);
  EXPECT_EQ(r.goods[1].taker, nullptr);
  EXPECT_FALSE(r.bEmptied);
  EXPECT_EQ(village->chestDic.get(plot, nullptr), chest);
  EXPECT_EQ(chest->getItemNumber(a), 0);
  EXPECT_EQ(chest->getItemNumber(b), 1000000);
  // A view of a chest that is no longer there gives nothing.
  auto stale = Chest::getInstance();
  stale->itemDic = {{a, 1}};
  EXPECT_EQ(VillageChest::open(*village, plot, stale).refusal, ChestRefusal::NotThere);
  EXPECT_EQ(VillageChest::open(*village, {9, 9}, chest).refusal, ChestRefusal::NotThere);
  EXPECT_EQ(big->getItemNumber(a), 2);
  // Once the rest fits, the chest empties and leaves its plot.
  chest->itemDic = {{b, 1}};
  r = VillageChest::open(*village, plot, chest);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r.bEmptied);
  EXPECT_EQ(village->chestDic.get(plot, nullptr), nullptr);
}

}  // namespace
