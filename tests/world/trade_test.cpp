// The market's trades as world rules, without a scene: what a trade pays and counts, what fits, and
// that a refused trade, single or bulk, moves nothing and says why.
#include "world/trade.h"

#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "world/carriage.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/quest.h"
#include "world/temp_data.h"
#include "world/village.h"
#include "world_test_support.h"

namespace {

// The ascending order matters: the bulk plan test expects the lower key to be served first.
constexpr int kA = 101, kB = 102, kC = 103;

// Sets up one village and one carriage in contact with it, with goods of known size and with room
// and money far beyond what the trades need. Each test then narrows just the limit it is about, so
// a refusal can have one cause only.
class TradeTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    GameData::reset();
    TempData::reset();
    // Goods of size 2, 3 and 5, all of weight 1.
    setRow(gm->itemBasicDatas, "101",
           R"({"kind":"Mineral","price":100,"weight":1,"size":2,"produce_speed":100,"recipe":{}})");
    setRow(gm->itemBasicDatas, "102",
           R"({"kind":"Mineral","price":100,"weight":1,"size":3,"produce_speed":100,"recipe":{}})");
    setRow(gm->itemBasicDatas, "103",
           R"({"kind":"Mineral","price":100,"weight":1,"size":5,"produce_speed":100,"recipe":{}})");
    // The rows were changed in the raw data, so the catalogue is loaded again before any price or
    // size is asked for.
    Item::reloadCatalogue();
    v = gd().getVillage(0);
    v->clearItems();
    v->clearQuest();
    v->possibleItemKeys.clear();  // no product unlocks mid-case
    v->remainCapacity = 100000.0f;
    v->remainLoading = 100000.0f;
    c = Carriage::getInstance(v->coordinate, 1);
    gd().addCarriage(c);
    // Trades need this contact: without it they are refused with NotAtVillage.
    v->addContactingCarriage(c);
    room(1000);
    gd().setMoney(10000000);
  }

 public:
  static GameData& gd() { return *GameData::Instance; }

  // Gives the carriage exactly this much free capacity. remainCapacity is written last, so that
  // the update call before it cannot replace the chosen figure. The large maximum keeps the total
  // capacity from being the limit.
  void room(int capacity) {
    c->maxCapacity = capacity + 1000000;
    c->maxLoading = 100000;
    c->updateCapacityAndLoading();
    c->remainCapacity = capacity;
  }

  // A snapshot by value of both sides and the money, compared member by member through the
  // defaulted operator. state() fills it by position, so a new member must be added at the same
  // place in both.
  struct State {
    Dictionary<int, float> stock;
    Dictionary<int, int> cargo, worth;
    int money, capacity, sellCount, buyCount, exp;
    float villageCapacity;
    bool operator==(const State&) const = default;
  };
  State state() const {
    return {v->itemDic,   c->itemDic,  c->itemWorthDic, gd().money(),     c->remainCapacity,
            c->sellCount, c->buyCount, c->exp,          v->remainCapacity};
  }

  std::shared_ptr<Village> v;
  std::shared_ptr<Carriage> c;
};

// What changed under the open window, and the refusal it must bring.
struct RefusalCase {
  const char* name;
  bool bSelling;
  // Runs on the fixture between the set-up and the trade, from outside the class, which is why the
  // helpers and the two pointers are public.
  std::function<void(TradeTest&)> change;
  TradeRefusal why;
};

// Plain sums on numbers, so no world is set up. The factor is 1 - tax + extra, multiplied once and
// then rounded: 370 with 0.05 and 0.1 pays 388, and without the tax 370 x 1.1 = 407.
TEST(TradeSums, SellingMoneyIsOneSinglePrecisionProduct) {
  const struct {
    int gross;
    float tax, extra;
    int paid, untaxed;
  } cases[] = {
      // 1.05f x 370 is just below 388.5: 388, not 370 - 18 + 37 = 389.
      {370, 0.05f, 0.1f, 388, 407},    {370, 0.1f, 0.0f, 333, 370},
      {1000, 0.0f, 0.25f, 1250, 1250}, {25, 0.1f, 0.0f, 22, 25},  // 22.5 rounds half to even
      {1, 0.15f, 0.0f, 1, 1},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(Trade::sellingMoney(k.gross, k.tax, k.extra, true, true), k.paid) << k.gross;
    EXPECT_EQ(Trade::sellingMoney(k.gross, k.tax, k.extra, false, true), k.untaxed) << k.gross;
  }
}

// A sum past the int range is capped: a sale there never pays a negative amount.
TEST_F(TradeTest, SumsPastTheIntRangeAreCappedNotWrapped) {
  // 100000 x 100000 is 10000000000, far above the largest int, 2147483647; the negative product is
  // held at the lower end in the same way.
  EXPECT_EQ(Trade::costOf(100000, 100000), INT_MAX);
  EXPECT_EQ(Trade::costOf(-100000, 100000), INT_MIN);
  EXPECT_EQ(Trade::costOf(7, 11), 77);
  const int price = v->getItemPrice(kA);
  // With a price of 2 the sum would still fit: 1073741823 x 2 = 2147483646. From 3 on it passes
  // the int range and the cap is really tested.
  ASSERT_GT(price, 2);
  EXPECT_EQ(Trade::sellingMoney(*v, kA, INT_MAX / 2, false, nullptr), INT_MAX);
  EXPECT_GT(Trade::sellingMoney(*v, kA, INT_MAX / 2, true, c.get()), 0);
}

TEST_F(TradeTest, ASaleAndAPurchaseMoveGoodsMoneyQuestAndStatistics) {
  auto q = Quest::getInstance(Quest::Type::Purchase, v->index);
  q->targetKey = kA;
  // The target is far above the 6 units traded, so the quest cannot complete and the progress can
  // be read as a plain count.
  q->targetNum = 1000;
  q->progress = 0;
  v->quest = q;
  v->incrItem(kA, 20.0f);
  const int price = v->getItemPrice(kA);
  const int money = gd().money();
  const TradeResult bought = Trade::buy(*v, *c, kA, 6);
  ASSERT_TRUE(bought);
  EXPECT_EQ(bought.money, 6 * price);
  EXPECT_EQ(gd().money(), money - 6 * price);
  EXPECT_EQ(c->getItemNumber(kA), 6);
  EXPECT_EQ(c->getItemWorth(kA), 6 * price);
  EXPECT_NEAR(v->itemDic.get(kA, 0.0f), 14.0f, 1e-4f);
  // Buying from the village advances a Purchase quest by the number bought, and selling the same
  // good back takes it down again: 0, then 6, then 4 after the sale of 2.
  EXPECT_EQ(q->progress, 6);
  EXPECT_EQ(c->tradeHistoryDic.get(kA, 0), 6 * price);
  EXPECT_EQ(c->buyItems, 6);

  c->extraProfitFactor = 0.1f;
  // Both sums are worked out before the sale, because the sale changes the very village and
  // carriage they are taken from. The extra profit is set first, so that it is part of both.
  const int paid = Trade::sellingMoney(*v, kA, 2, true, c.get());
  const int untaxed = Trade::sellingMoney(*v, kA, 2, false, c.get());
  const TradeResult sold = Trade::sell(*v, *c, kA, 2);
  ASSERT_TRUE(sold);
  EXPECT_EQ(sold.money, paid);
  EXPECT_EQ(sold.untaxedMoney, untaxed);
  // The player's money grows by the taxed sum, unlike the carriage's earnings below.
  EXPECT_EQ(gd().money(), money - 6 * price + paid);
  EXPECT_EQ(c->getItemNumber(kA), 4);
  EXPECT_EQ(q->progress, 4);
  EXPECT_EQ(c->earnedMoney, untaxed) << "the statistics count the untaxed money";
  EXPECT_EQ(c->sellItems, 2);
}

// Each refusal leaves both sides and the money as they were, and names its reason.
TEST_F(TradeTest, ARefusedSingleTradeMovesNothingAndSaysWhy) {
  // Each case starts from 10 units of A on both sides, and the trade asks for all 10, which take
  // 20 capacity. So 19 of room is one short on either side, and 8 units gone leave 2 of the 10
  // asked for.
  const RefusalCase cases[] = {
      {"drove off, buying", false, [](TradeTest& t) { t.v->clearContactingCarriages(); },
       TradeRefusal::NotAtVillage},
      {"drove off, selling", true, [](TradeTest& t) { t.v->clearContactingCarriages(); },
       TradeRefusal::NotAtVillage},
      {"stock sold meanwhile", false, [](TradeTest& t) { t.v->decrItem(kA, 8.0f); },
       TradeRefusal::StockShort},
      {"cargo sold meanwhile", true, [](TradeTest& t) { t.c->decrItem(kA, 8); }, TradeRefusal::CargoShort},
      {"money went on upkeep", false, [](TradeTest& t) { t.gd().setMoney(1); }, TradeRefusal::NoMoney},
      {"no room in the carriage", false, [](TradeTest& t) { t.room(19); }, TradeRefusal::CarriageFull},
      {"no room in the village", true, [](TradeTest& t) { t.v->remainCapacity = 19.0f; },
       TradeRefusal::VillageFull},
  };
  // The changes persist from case to case, so goods, room, contact and money are all restored at
  // the top of each turn.
  for (const auto& k : cases) {
    v->clearItems();
    c->clearItems();
    room(1000);
    v->remainCapacity = 100000.0f;
    v->incrItem(kA, 10.0f);
    ASSERT_TRUE(c->incrItem(kA, 10, 1000));
    v->addContactingCarriage(c);
    gd().setMoney(10000000);
    k.change(*this);
    // Taken after the change, so the comparison shows what the trade did and not what the case
    // did.
    const State before = state();
    const TradeResult r = k.bSelling ? Trade::sell(*v, *c, kA, 10) : Trade::buy(*v, *c, kA, 10);
    EXPECT_FALSE(r) << k.name;
    EXPECT_EQ(r.refusal, k.why) << k.name;
    EXPECT_TRUE(before == state()) << k.name;
  }
}

TEST_F(TradeTest, WhatFitsCountsRoomAndMoneyAtTheVillagesPrice) {
  const int price = v->getItemPrice(kA);
  // Each unit of A has size 2, so 14 free capacity holds 7.
  room(2 * 7);
  EXPECT_EQ(Trade::fitNumber(*v, c.get(), kA, false, 100 * price), 7) << "room";
  // The money left over after three units buys nothing more; the room would still allow 7.
  EXPECT_EQ(Trade::fitNumber(*v, c.get(), kA, false, 3 * price + 1), 3) << "money";
  EXPECT_EQ(Trade::fitNumber(*v, nullptr, kA, false, 100 * price), 0) << "no carriage";
  // A sale is limited by the village's room, so it needs neither a carriage nor money here: 9
  // whole units of room divided by size 2 gives 4.
  v->remainCapacity = 9.9f;  // whole units of room only
  EXPECT_EQ(Trade::fitNumber(*v, nullptr, kA, true, 0), 4);
}

TEST_F(TradeTest, BulkPlansServeTheLowerKeysFirstWithinTheRoom) {
  // 10 free capacity: all 4 of A (8), then 2 div 3 = 0 of B.
  v->incrItem(kA, 4.0f);
  v->incrItem(kB, 4.0f);
  room(10);
  const TradePlan buy = Trade::planBuyAll(*v, *c, gd().money());
  // A good of which nothing fits gets no entry at all, not an entry of 0.
  EXPECT_EQ(buy.goods.size(), 1u);
  EXPECT_EQ(buy.goods.get(kA, 0), 4);
  EXPECT_EQ(buy.cost, 4 * v->getItemPrice(kA));
  // 20 of size 5 into 50 free capacity: 10 planned, paid and counted.
  room(1000);
  ASSERT_TRUE(c->incrItem(kC, 20, 2000));
  v->remainCapacity = 50.0f;
  const TradePlan sell = Trade::planSellAll(*v, *c);
  EXPECT_EQ(sell.goods.get(kC, 0), 10);
  EXPECT_EQ(sell.earned, Trade::sellingMoney(*v, kC, 10, true, c.get()));
  const int money = gd().money();
  // The plan's goods and its sum are handed back together. sellAll holds the sum against the
  // current prices, and a difference refuses the whole plan.
  const TradeResult r = Trade::sellAll(*v, *c, sell.goods, sell.earned);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.number, 10);
  EXPECT_EQ(gd().money(), money + sell.earned);
  EXPECT_EQ(c->getItemNumber(kC), 10);
  EXPECT_EQ(c->sellCount, 1) << "one sale for the whole bulk";
  EXPECT_EQ(c->sellItems, 10);
}

// The clock runs while the confirmation is open: a plan that no longer fits moves nothing.
TEST_F(TradeTest, ABulkPlanThatNoLongerFitsIsRefusedWhole) {
  // Each plan holds 3 of A and 3 of B, which need 3 x 2 + 3 x 3 = 15 capacity, so 5 is too little
  // on either side. Lack of money and lost contact keep their own reasons; other differences come
  // back as PlanChanged, even a moved price when all the goods still fit.
  const RefusalCase cases[] = {
      {"a good sold out", false, [](TradeTest& t) { t.v->decrItem(kB, 1.0f); }, TradeRefusal::PlanChanged},
      {"the carriage filled", false, [](TradeTest& t) { t.room(5); }, TradeRefusal::PlanChanged},
      {"money went on upkeep", false, [](TradeTest& t) { t.gd().setMoney(1); }, TradeRefusal::NoMoney},
      {"drove off", false, [](TradeTest& t) { t.v->clearContactingCarriages(); }, TradeRefusal::NotAtVillage},
      {"cargo sold at a stop", true, [](TradeTest& t) { t.c->decrItem(kB, 1); }, TradeRefusal::PlanChanged},
      {"the village filled", true, [](TradeTest& t) { t.v->remainCapacity = 5.0f; },
       TradeRefusal::PlanChanged},
      {"the price moved", true, [](TradeTest& t) { t.v->happiness += 3000; }, TradeRefusal::PlanChanged},
  };
  for (const auto& k : cases) {
    v->clearItems();
    c->clearItems();
    room(1000);
    v->remainCapacity = 100000.0f;
    // Happiness feeds into the price, so it is set to a fixed value before a plan is made.
    v->happiness = 0;
    v->addContactingCarriage(c);
    gd().setMoney(10000000);
    TradePlan plan;
    if (k.bSelling) {
      ASSERT_TRUE(c->incrItem(kA, 3, 300));
      ASSERT_TRUE(c->incrItem(kB, 3, 300));
      plan = Trade::planSellAll(*v, *c);
    } else {
      v->incrItem(kA, 3.0f);
      v->incrItem(kB, 3.0f);
      plan = Trade::planBuyAll(*v, *c, gd().money());
    }
    // Several cases take away a unit of B, which would prove nothing if the plan held A alone.
    ASSERT_EQ(plan.goods.size(), 2u) << k.name;
    k.change(*this);
    const State before = state();
    const TradeResult r = k.bSelling ? Trade::sellAll(*v, *c, plan.goods, plan.earned)
                                     : Trade::buyAll(*v, *c, plan.goods, plan.cost);
    EXPECT_EQ(r.refusal, k.why) << k.name;
    EXPECT_TRUE(before == state()) << k.name;
  }
}

}  // namespace
