// What the game pays outside trade (a completed quest, the login days, the return notice's video
// bonus, the share reward, a redeem code) and the chests of a village and of the map, as world
// rules on a game of the test's own, without a scene: each is paid once, and a refusal pays nothing.
#include "world/payouts.h"

#include <memory>
#include <string>

#include "core/cell.h"
#include "core/const.h"
#include "own_game_test_support.h"
#include "world/buff.h"
#include "world/carriage.h"
#include "world/chest.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/map_chest.h"
#include "world/note.h"
#include "world/quest.h"
#include "world/temp_data.h"
#include "world/village.h"
#include "world/village_chest.h"

namespace {

using PayoutsTest = OwnGameTest;

// --- Payouts ---

TEST_F(PayoutsTest, ACompletedQuestPaysOnceAndTakesItsNoteAlong) {
  // The quest is registered in two places, the village and the game, and completion has to clear
  // both.
  auto q = Quest::getInstance(Quest::Type::Hire, village->index);
  q->difficulty = 150;
  q->targetNum = 2;
  q->progress = 1;
  village->quest = q;
  game.addQuest(q);
  // The note is tied to the quest by a guid worked out from the quest. The same guid is pinned, so
  // the pin has to go with the note.
  const std::string noteGuid = Note::getGuidByQuest(q.get()).value();
  game.addNote(Note::getInstance(Note::Type::Quest, noteGuid));
  game.pinnedNoteGuid = noteGuid;
  // Progress 1 of 2 is refused, and quest and crystals stay as they were.
  EXPECT_EQ(Payouts::completeQuest(game, *village).refusal, PayoutRefusal::NotCompleted);
  EXPECT_EQ(village->quest, q);
  EXPECT_EQ(game.crystal(), 100);
  q->progress = 2;
  const PayoutResult r = Payouts::completeQuest(game, *village);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.crystals, 4);
  // The result still holds the quest after village and game have let go of it, so a caller can go
  // on showing it.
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
  // Four days are unlocked, which are the indices 0 to 3; index 4 is the first locked one.
  game.resetDailyReward(4);
  // Days count from 1 here but the claim takes an index from 0, so day 2 is the claimed index 1 in
  // the table.
  game.setDailyRewardClaimed(2, true);
  // The rows run in order on one game: the second row is refused because the first has just
  // claimed index 0.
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
    // Read anew for each row, since earlier rows have already paid into the same game.
    const int money = game.money(), crystals = game.crystal();
    const PayoutResult r = Payouts::claimLoginDay(game, k.index);
    EXPECT_EQ(r.refusal, k.why);
    EXPECT_EQ(r.money, k.money);
    EXPECT_EQ(r.crystals, k.crystals);
    EXPECT_EQ(game.money(), money + k.money);
    EXPECT_EQ(game.crystal(), crystals + k.crystals);
    // Only indices 0 to 6 have a day to ask for. After its row, an index below 4 is claimed,
    // either by this claim or, for index 1, by the setup; index 4 must stay unclaimed after its
    // refusal.
    if (k.index >= 0 && k.index < 7) {
      EXPECT_EQ(game.getDailyRewardClaimed(k.index + 1), k.index < 4);
    }
  }
  // Starts the days again with all seven unlocked, so the last two can be claimed, here in reverse
  // order.
  game.resetDailyReward(7);
  EXPECT_EQ(Payouts::claimLoginDay(game, 6).crystals, 5);
  EXPECT_EQ(Payouts::claimLoginDay(game, 5).money, 30000);
}

TEST_F(PayoutsTest, TheReturnBonusPaysTheEarningsAgainAndTheShareRewardOnce) {
  // 16777217 is 2^24 + 1, the first whole number a float cannot hold, and it pays 16777216.
  // Earnings of zero or a loss are refused, so the bonus cannot take money away.
  const struct {
    int earned;
    int bonus;  // 0: refused
  } cases[] = {{800, 800}, {16777217, 16777216}, {0, 0}, {-1200, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.earned);
    // Set back for each row, so that the expected total is simply 1000 plus the bonus.
    game.setMoney(1000);
    const int videos = game.getStatisticsData(Const::StatisticsType::WATCH_VIDEO_COUNT);
    const PayoutResult r = Payouts::payReturnBonus(game, k.earned);
    EXPECT_EQ(r.done(), k.bonus > 0);
    EXPECT_EQ(r.money, k.bonus);
    EXPECT_EQ(game.money(), 1000 + k.bonus);
    // The video counter rises by one with a paid bonus and stays put on a refusal.
    EXPECT_EQ(game.getStatisticsData(Const::StatisticsType::WATCH_VIDEO_COUNT), videos + (r ? 1 : 0));
  }
  // The share reward hangs on this flag, so it has to be clear at the start.
  ASSERT_FALSE(game.bHasShare);
  const PayoutResult share = Payouts::payShareReward(game);
  ASSERT_TRUE(share);
  EXPECT_EQ(share.crystals, 30);
  EXPECT_EQ(game.crystal(), 130);
  EXPECT_TRUE(game.bHasShare);
  EXPECT_EQ(Payouts::payShareReward(game).refusal, PayoutRefusal::AlreadyPaid);
  EXPECT_EQ(game.crystal(), 130);
}

TEST_F(PayoutsTest, ARedeemCodeIsRecordedOnceAndPaysOnlyWhatTheAnswerNames) {
  using Type = Const::RedeemCodeType;
  const int available = static_cast<int>(Const::RedeemCodeStatus::Available);
  // The rows share one game and depend on their order: the second `gold` is refused because the
  // first recorded the code. The last three rows are new codes that grant nothing, because of the
  // status, the type or an amount of 0. `bless` has an amount of 0 as well but pays with a buff,
  // so the amount does not matter there.
  const struct {
    const char* code;
    int status, type, amount;
    PayoutRefusal why;
    int money, crystals;
    bool bBuff;
  } cases[] = {
      {"gold", available, static_cast<int>(Type::GainMoney), 500, PayoutRefusal::None, 500, 0, false},
      {"gold", available, static_cast<int>(Type::GainMoney), 500, PayoutRefusal::CodeUsed, 0, 0, false},
      {"gems", 99, static_cast<int>(Type::GainCrystals), 7, PayoutRefusal::None, 0, 7, false},
      {"bless", available, static_cast<int>(Type::GainLuckyBless), 0, PayoutRefusal::None, 0, 0, true},
      {"taken", static_cast<int>(Const::RedeemCodeStatus::Received), static_cast<int>(Type::GainMoney), 500,
       PayoutRefusal::NotGranted, 0, 0, false},
      {"speed", available, static_cast<int>(Type::BattleSpeed3x), 1, PayoutRefusal::NotGranted, 0, 0, false},
      {"zero", available, static_cast<int>(Type::GainMoney), 0, PayoutRefusal::NotGranted, 0, 0, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.code);
    const int money = game.money(), crystals = game.crystal();
    const PayoutResult r = Payouts::payRedeemCode(game, k.code, k.status, k.type, k.amount);
    EXPECT_EQ(r.refusal, k.why);
    EXPECT_EQ(r.money, k.money);
    EXPECT_EQ(r.crystals, k.crystals);
    EXPECT_EQ(r.buff != nullptr, k.bBuff);
    EXPECT_EQ(game.money(), money + k.money);
    EXPECT_EQ(game.crystal(), crystals + k.crystals);
    // A code that was not granted is therefore spent too, and trying it again would meet the same
    // record as the second `gold`.
    EXPECT_TRUE(game.isRedeemCodeUsed(k.code)) << "recorded also when nothing is granted";
  }
  // Checks the game itself, as the loop looked only at the buff in the result.
  EXPECT_TRUE(game.hasBuff(Buff::Type::Lucky_Bless));
}

// --- A map chest ---

TEST_F(PayoutsTest, AMapChestLoadsWhatFitsAndKeepsWhatTheCarriageOrTheStockRefuses) {
  auto c = carriage();
  c->clearItems();
  const int a = good(0);
  // Room for six of the ten units. The loading limit is set far higher, so that the space alone
  // decides.
  c->remainCapacity = 6 * Item::getPrototypeSize(a);
  c->remainLoading = 1000000;
  // With the tavern stock at its maximum both tavern coupons of the chest must be refused, while
  // the Exp_More coupon still finds room.
  for (int i = 0; i < Coupon::MAX; ++i) ASSERT_TRUE(game.addCoupon(Coupon::Type::Tavern));
  Chest chest;
  chest.itemDic = {{a, 10}};
  chest.itemWorthDic = {{a, 1000}};
  chest.addCoupon(Coupon::Type::Tavern);
  chest.addCoupon(Coupon::Type::Exp_More);
  chest.addCoupon(Coupon::Type::Tavern);

  const MapChestResult r = MapChest::open(game, *c, chest);
  ASSERT_TRUE(r);
  // Goods and coupons share one dictionary here, the coupons under keys from `Coupon::getKey`. It
  // describes the chest before anything was taken out, hence 10 units and not 4.
  const Dictionary<int, int> content = {
      {a, 10}, {Coupon::getKey(Coupon::Type::Tavern), 2}, {Coupon::getKey(Coupon::Type::Exp_More), 1}};
  EXPECT_EQ(r.content, content) << "the whole content as it was";
  EXPECT_TRUE(r.bGoodsLeft);
  EXPECT_EQ(r.couponsRefused, std::vector<Coupon::Type>{Coupon::Type::Tavern}) << "told once a type";
  EXPECT_FALSE(r.bEmptied);
  // The map chest splits a good: six units go and four stay. The village chest below hands over a
  // good whole or not at all.
  EXPECT_EQ(c->getItemNumber(a), 6);
  EXPECT_EQ(chest.getItemNumber(a), 4);
  EXPECT_EQ(game.getCouponNumber(Coupon::Type::Exp_More), 1);
  EXPECT_EQ(chest.getCoupons(), (std::vector<Coupon::Type>{Coupon::Type::Tavern, Coupon::Type::Tavern}));

  // With room for the rest and one tavern coupon, a second visit leaves one coupon; a third empties it.
  c->clearItems();
  // Using one coupon frees one place, enough for one of the two left in the chest.
  ASSERT_TRUE(game.consumeCoupon(Coupon::Type::Tavern));
  const MapChestResult second = MapChest::open(game, *c, chest);
  EXPECT_FALSE(second.bGoodsLeft);
  EXPECT_FALSE(second.bEmptied);
  // The hold was cleared before this visit, so these are just the four units left over.
  EXPECT_EQ(c->getItemNumber(a), 4);
  EXPECT_EQ(chest.getCoupons(), std::vector<Coupon::Type>{Coupon::Type::Tavern});
  EXPECT_EQ(game.getCouponNumber(Coupon::Type::Exp_More), 1) << "given once";
  ASSERT_TRUE(game.consumeCoupon(Coupon::Type::Tavern));
  // The goods are gone already, so the last coupon decides whether the chest counts as emptied.
  const MapChestResult third = MapChest::open(game, *c, chest);
  EXPECT_TRUE(third.bEmptied);
  EXPECT_TRUE(third.couponsRefused.empty());
  EXPECT_TRUE(chest.getCoupons().empty());
  EXPECT_EQ(game.getCouponNumber(Coupon::Type::Tavern), Coupon::MAX);
}

// --- A village's chest ---

TEST_F(PayoutsTest, AChestGivesEachGoodWholeToTheFirstCarriageThatTakesItAndKeepsTheRest) {
  // `small` joins the village first and is therefore asked first; otherwise `big` would take the
  // goods without the refusal being tested.
  auto small = carriage();
  auto big = carriage();
  const int a = good(0), b = good(1), size = Item::getPrototypeSize(a);
  small->remainCapacity = size;  // one unit of A, nothing of B
  const Cell plot{3, 4};
  auto chest = Chest::getInstance();
  chest->type = Chest::Type::Items;
  // Two units of A are one too many for `small`, so both go to `big`. The million units of B are
  // meant to fit neither carriage.
  chest->itemDic = {{a, 2}, {b, 1000000}};
  chest->itemWorthDic = {{a, 10}, {b, 10}};
  // The chest has to stand on the plot, because `open` checks the chest it is given against the
  // one there.
  village->chestDic.set(plot, chest);
  ChestResult r = VillageChest::open(*village, plot, chest);
  ASSERT_TRUE(r);
  ASSERT_EQ(r.goods.size(), 2u);
  EXPECT_EQ(r.goods[0].itemKey, a);
  EXPECT_EQ(r.goods[0].taker, big) << "all of a good or none of it";
  EXPECT_EQ(big->getItemNumber(a), 2);
  // The worth of 10 noted in the chest is not what the carriage books.
  EXPECT_EQ(big->getItemWorth(a), 2 * village->getItemPrice(a)) << "taken at the village's price";
  EXPECT_EQ(small->getItemNumber(a), 0);
  EXPECT_EQ(r.goods[1].taker, nullptr);
  EXPECT_FALSE(r.bEmptied);
  // A chest with goods left keeps its plot, and only the A entry has been used up.
  EXPECT_EQ(village->chestDic.get(plot, nullptr), chest);
  EXPECT_EQ(chest->getItemNumber(a), 0);
  EXPECT_EQ(chest->getItemNumber(b), 1000000);
  // A view of a chest that is no longer there gives nothing.
  auto stale = Chest::getInstance();
  // The plot does hold a chest, but a different object, so the stale one is refused. The next
  // check is the reverse: the right chest on a plot without one.
  stale->itemDic = {{a, 1}};
  EXPECT_EQ(VillageChest::open(*village, plot, stale).refusal, ChestRefusal::NotThere);
  EXPECT_EQ(VillageChest::open(*village, {9, 9}, chest).refusal, ChestRefusal::NotThere);
  EXPECT_EQ(big->getItemNumber(a), 2);
  // Once the rest fits, the chest empties and leaves its plot.
  chest->itemDic = {{b, 1}};
  // The million was replaced by a single unit, so now the whole good can be taken.
  r = VillageChest::open(*village, plot, chest);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r.bEmptied);
  // The plot is given free in the same call, without a separate step by the caller.
  EXPECT_EQ(village->chestDic.get(plot, nullptr), nullptr);
}

}  // namespace
