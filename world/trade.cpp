/*
 * Moves goods and money between a carriage and the village it stands at, one good at a time or as
 * a confirmed bulk plan. A trade first tests place, room, stock and money, then takes a snapshot,
 * moves the goods, and restores the snapshot if a step is refused. Experience, quest progress,
 * needs and the carriage's counters lie outside the snapshot, so they change only after the last
 * step that can fail. The bulk planners work on local copies of room and money and change nothing;
 * their goods and total go back into the bulk trades, which compare them with the market as it is
 * then.
 */
#include "world/trade.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "core/my_utils.h"
#include "core/numeric.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/quest.h"
#include "world/village.h"

namespace {

// Multiplies in double so the product itself cannot overflow an int: 70000 x 70000 is
// 4,900,000,000 there, and only then is it converted.
int unitsTimes(int number, int perUnit) {
  return numeric::toInt(static_cast<double>(number) * static_cast<double>(perUnit));
}

// The same test as the village's own intake: room for `number` units, in floats.
bool villageHasRoom(const Village& v, int key, int number) {
  // An exact fit passes: with room for 10, five units of size 2 are accepted and six are not.
  const float n = static_cast<float>(number);
  return !(v.remainCapacity < static_cast<float>(Item::getPrototypeSize(key)) * n ||
           v.remainLoading < static_cast<float>(Item::getPrototypeWeight(key)) * n);
}

bool carriageHasRoom(const Carriage& c, int key, int number) {
  return !(c.remainCapacity < unitsTimes(number, Item::getPrototypeSize(key)) ||
           c.remainLoading < unitsTimes(number, Item::getPrototypeWeight(key)));
}

// The village's stock is fractional, so 4.7 units in store cover a purchase of 4 but not of 5.
bool villageHolds(const Village& v, int key, int number) {
  return static_cast<float>(number) <= v.itemDic.get(key, 0.0f);
}

// The pointer is borrowed from the village, which keeps the quest; it is null unless the quest is
// a purchase quest for this very good.
Quest* purchaseQuestOf(const Village& v, int key) {
  return v.quest && v.quest->type == Quest::Type::Purchase && v.quest->targetKey == key ? v.quest.get()
                                                                                        : nullptr;
}

int money() {
  return GameData::Instance ? GameData::Instance->money() : 0;
}

// Both sides' goods and the money as they were before a trade, to take a refused step back whole.
struct TradeSnapshot {
  // Holds full copies, not references, so the trade may alter the live dictionaries freely.
  // Whatever a trade changes beyond these fields cannot be undone by restore.
  Dictionary<int, float> villageItems;
  float villageCapacity, villageLoading;
  Dictionary<int, int> cargo, cargoWorth;
  int carriageCapacity, carriageLoading;
  int money;

  TradeSnapshot(const Village& v, const Carriage& c)
      : villageItems(v.itemDic),
        villageCapacity(v.remainCapacity),
        villageLoading(v.remainLoading),
        cargo(c.itemDic),
        cargoWorth(c.itemWorthDic),
        carriageCapacity(c.remainCapacity),
        carriageLoading(c.remainLoading),
        money(::money()) {}

  // Puts the room back along with the goods, since stock and remaining room are stored separately
  // and must agree.
  void restore(Village& v, Carriage& c) const {
    v.itemDic = Dictionary<int, float>(villageItems);
    v.remainCapacity = villageCapacity;
    v.remainLoading = villageLoading;
    c.itemDic = Dictionary<int, int>(cargo);
    c.itemWorthDic = Dictionary<int, int>(cargoWorth);
    c.remainCapacity = carriageCapacity;
    c.remainLoading = carriageLoading;
    if (GameData::Instance) GameData::Instance->setMoney(money);
  }
};

TradeResult refused(TradeRefusal why) {
  return refusedFor<TradeResult>(why);
}

}  // namespace

// The product is taken in 64 bits and then limited at both ends: 100000 x 30000 would be
// 3,000,000,000 and comes back as 2147483647.
int Trade::costOf(int number, int price) {
  const int64_t c = static_cast<int64_t>(number) * static_cast<int64_t>(price);
  if (c > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (c < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(c);
}

// Tax and extra profit are both shares of the gross and are added, not multiplied together: a
// gross of 1000 with 0.1 tax and 0.05 extra profit pays 0.95 x 1000 = 950.
int Trade::sellingMoney(int gross, float taxRate, float extraProfitFactor, bool bConsiderTax,
                        bool bConsiderExtraProfit) {
  float f = bConsiderTax ? 1.0f - taxRate : 1.0f;
  if (bConsiderExtraProfit) f += extraProfitFactor;
  return numeric::roundToInt(f * static_cast<float>(gross));
}

int Trade::sellingMoney(const Village& village, int itemKey, int number, bool bConsiderTax,
                        const Carriage* extraProfitOf) {
  return sellingMoney(costOf(number, village.getItemPrice(itemKey)), village.taxRate(),
                      extraProfitOf ? extraProfitOf->extraProfitFactor : 0.0f, bConsiderTax,
                      extraProfitOf != nullptr);
}

// Compares addresses, so the caller must pass the very object the village lists, not a copy of the
// carriage.
bool Trade::isAtVillage(const Village& village, const Carriage& carriage) {
  for (const auto& c : village.getAllContactingCarriages())
    if (c.get() == &carriage) return true;
  return false;
}

// The tightest limit wins: room 20 at size 4 allows 5, load 18 at weight 2 allows 9, and 90
// crystals' worth of money at price 30 allows 3, so the answer is 3. For a sale the cargo on hand
// is not looked at, so the caller has to limit the number by it as well.
int Trade::fitNumber(const Village& village, const Carriage* carriage, int itemKey, bool bSelling,
                     int money) {
  const int size = Item::getPrototypeSize(itemKey);
  const int weight = Item::getPrototypeWeight(itemKey);
  if (bSelling)
    return std::min(numeric::divInt(numeric::toInt(village.remainCapacity), size),
                    numeric::divInt(numeric::toInt(village.remainLoading), weight));
  if (!carriage) return 0;
  return std::min({numeric::divInt(carriage->remainCapacity, size),
                   numeric::divInt(carriage->remainLoading, weight),
                   numeric::divInt(money, village.getItemPrice(itemKey))});
}

void Trade::addTradeHistory(Carriage& carriage, int itemKey, int tradingMoney) {
  MyUtils::log("add trade history >>> " + std::to_string(itemKey) + ": " + std::to_string(tradingMoney));
  carriage.gainTradeExp(itemKey, tradingMoney);
}

// --- One good ---

TradeResult Trade::sell(Village& v, Carriage& cr, int key, int number) {
  if (!isAtVillage(v, cr)) return refused(TradeRefusal::NotAtVillage);
  if (!villageHasRoom(v, key, number)) return refused(TradeRefusal::VillageFull);
  if (cr.getItemNumber(key) < number) return refused(TradeRefusal::CargoShort);
  const int untaxed = sellingMoney(v, key, number, false, &cr);
  const int paid = sellingMoney(v, key, number, true, &cr);
  // Goods are never given away for nothing.
  if (paid <= 0) {
    TradeResult r = refused(TradeRefusal::NothingPaid);
    r.money = paid;
    return r;
  }
  const TradeSnapshot before(v, cr);
  // The village takes the goods in first. If the carriage then fails to give them up, the snapshot
  // removes them from the village again, so units are never doubled.
  if (!v.incrItem(key, static_cast<float>(number))) return refused(TradeRefusal::VillageFull);
  if (!cr.decrItem(key, number)) {
    before.restore(v, cr);
    return refused(TradeRefusal::CargoShort);
  }
  if (GameData* gd = GameData::Instance.get()) gd->increaseMoney(paid);
  // The negative sign marks a sale: an untaxed 950 is entered as -950.
  addTradeHistory(cr, key, numeric::negWrap(untaxed));
  // Selling the quest's good back to its village undoes progress that buying it there made, so the
  // same units cannot be cycled to finish the quest.
  if (Quest* q = purchaseQuestOf(v, key)) q->decreaseProgress(number);
  v.decrNeed(key, number);
  TradeResult r;
  r.number = number;
  r.money = paid;
  r.untaxedMoney = untaxed;
  // Asked only after the sold goods are in the village's stock.
  r.unlockedItems = v.checkUnlockedProducts();
  cr.sellCount = numeric::addWrap(cr.sellCount, 1);
  cr.sellItems = numeric::addWrap(cr.sellItems, number);
  cr.earnedMoney = numeric::addWrap(cr.earnedMoney, untaxed);
  return r;
}

TradeResult Trade::buy(Village& v, Carriage& cr, int key, int number) {
  if (!isAtVillage(v, cr)) return refused(TradeRefusal::NotAtVillage);
  GameData* gd = GameData::Instance.get();
  // One figure, fixed before anything moves, serves as the payment, the worth of the new cargo and
  // the statistics. An overflowing sum arrives here capped at the int maximum.
  const int cost = costOf(number, v.getItemPrice(key));
  if (cost <= 0) {
    TradeResult r = refused(TradeRefusal::NothingPaid);
    r.money = cost;
    return r;
  }
  if (!gd || gd->money() < cost) return refused(TradeRefusal::NoMoney);
  if (!carriageHasRoom(cr, key, number)) return refused(TradeRefusal::CarriageFull);
  if (!villageHolds(v, key, number)) return refused(TradeRefusal::StockShort);
  const TradeSnapshot before(v, cr);
  if (!gd->decreaseMoney(cost, false)) return refused(TradeRefusal::NoMoney);
  // If the carriage refuses, the village is not touched at all; if the village refuses, the
  // carriage already holds the goods. Restoring covers both cases and returns the money paid just
  // above.
  if (!cr.incrItem(key, number, cost) || !v.decrItem(key, static_cast<float>(number))) {
    before.restore(v, cr);
    return refused(TradeRefusal::StockShort);
  }
  addTradeHistory(cr, key, cost);
  if (Quest* q = purchaseQuestOf(v, key)) q->increaseProgress(number, true);
  v.incrNeed(key, number);
  cr.buyCount = numeric::addWrap(cr.buyCount, 1);
  cr.buyItems = numeric::addWrap(cr.buyItems, number);
  cr.buyMoney = numeric::addWrap(cr.buyMoney, cost);
  TradeResult r;
  r.number = number;
  r.money = cost;
  return r;
}

// --- Everything that fits ---

TradePlan Trade::planBuyAll(const Village& v, const Carriage& cr, int money) {
  // Room, load and money are running remainders, so goods met earlier in the walk can use up what
  // later ones would need.
  TradePlan plan;
  int64_t total = 0;
  int cap = cr.remainCapacity;
  int load = cr.remainLoading;
  for (const auto& [key, count] : v.getItemDicForTrade()) {
    int c = count;
    const int size = Item::getPrototypeSize(key);
    const int weight = Item::getPrototypeWeight(key);
    const int price = v.getItemPrice(key);
    // The whole stock is taken unless a limit is reached. With 10 in stock at price 30 and 150
    // money, 300 >= 150 leads to the division, which gives 5; that spends 150 and leaves nothing
    // for the next good.
    if (cap < unitsTimes(c, size) || load < unitsTimes(c, weight) || static_cast<int64_t>(price) * c >= money)
      c = std::min(
          {c, numeric::divInt(cap, size), numeric::divInt(load, weight), numeric::divInt(money, price)});
    if (c <= 0) continue;
    const int spend = costOf(c, price);
    total += spend;
    plan.goods.set(key, c);
    load -= unitsTimes(c, weight);
    money -= spend;
    cap -= unitsTimes(c, size);
  }
  plan.cost =
      total > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(total);
  return plan;
}

// The village's fractional room is turned into whole numbers first, then used up good by good in
// cargo order.
TradePlan Trade::planSellAll(const Village& v, const Carriage& cr) {
  TradePlan plan;
  int cap = numeric::toInt(v.remainCapacity);
  int load = numeric::toInt(v.remainLoading);
  for (const auto& [key, c] : cr.getItemDic()) {
    const int size = Item::getPrototypeSize(key);
    const int weight = Item::getPrototypeWeight(key);
    int f = c;
    if (cap < unitsTimes(c, size) || load < unitsTimes(c, weight))
      f = std::min(numeric::divInt(cap, size), numeric::divInt(load, weight));
    if (f <= 0) continue;
    // Each good's money is rounded by itself before it is added. The bulk sale adds up the same
    // way, which is what lets it demand an exact match with the confirmed sum.
    plan.untaxed = numeric::addWrap(plan.untaxed, sellingMoney(v, key, f, false, &cr));
    plan.earned = numeric::addWrap(plan.earned, sellingMoney(v, key, f, true, &cr));
    plan.goods.set(key, f);
    load -= unitsTimes(f, weight);
    cap -= unitsTimes(f, size);
  }
  return plan;
}

TradeResult Trade::buyAll(Village& v, Carriage& cr, const Dictionary<int, int>& plan, int confirmedCost) {
  if (confirmedCost <= 0) return refused(TradeRefusal::NothingPaid);
  if (!isAtVillage(v, cr)) return refused(TradeRefusal::NotAtVillage);
  // Every good still in stock at the price confirmed, all of it within the carriage's room together.
  int64_t costNow = 0, space = 0, weight = 0;
  for (const auto& [key, n] : plan) {
    // A count of zero or less is refused at once; a negative one would lower the sums below and
    // hide an excess in another good.
    if (n <= 0 || !villageHolds(v, key, n)) return refused(TradeRefusal::PlanChanged);
    costNow += static_cast<int64_t>(n) * v.getItemPrice(key);
    space += static_cast<int64_t>(n) * Item::getPrototypeSize(key);
    weight += static_cast<int64_t>(n) * Item::getPrototypeWeight(key);
  }
  // The cost must match exactly, in either direction: 4 units at 25 plus 2 at 50 were confirmed as
  // 200, and if the first price is now 26 the sum is 204 and the plan is refused. The sums are
  // 64-bit, so a huge plan cannot wrap into a small total.
  if (costNow != confirmedCost || space > cr.remainCapacity || weight > cr.remainLoading)
    return refused(TradeRefusal::PlanChanged);
  GameData* gd = GameData::Instance.get();
  if (!gd || gd->money() < confirmedCost) return refused(TradeRefusal::NoMoney);
  const TradeSnapshot before(v, cr);
  if (!gd->decreaseMoney(confirmedCost, false)) return refused(TradeRefusal::NoMoney);
  // The full sum is paid once before the loop. A refusal at any good restores everything,
  // including the goods moved in earlier rounds.
  for (const auto& [key, n] : plan) {
    if (!cr.incrItem(key, n, costOf(n, v.getItemPrice(key))) || !v.decrItem(key, static_cast<float>(n))) {
      before.restore(v, cr);
      MyUtils::logWarning("bulk purchase refused at " + std::to_string(key) + "; nothing bought");
      return refused(TradeRefusal::PlanChanged);
    }
  }
  TradeResult r;
  // A second walk, because history, quest and needs must not change while a good can still be
  // refused.
  for (const auto& [key, n] : plan) {
    addTradeHistory(cr, key, costOf(n, v.getItemPrice(key)));
    if (Quest* q = purchaseQuestOf(v, key)) q->increaseProgress(n, true);
    v.incrNeed(key, n);
    r.number = numeric::addWrap(r.number, n);
  }
  r.money = confirmedCost;
  // The bulk purchase counts as one purchase, however many goods it holds.
  cr.buyCount = numeric::addWrap(cr.buyCount, 1);
  cr.buyItems = numeric::addWrap(cr.buyItems, r.number);
  cr.buyMoney = numeric::addWrap(cr.buyMoney, confirmedCost);
  return r;
}

TradeResult Trade::sellAll(Village& v, Carriage& cr, const Dictionary<int, int>& plan, int confirmedEarned) {
  if (confirmedEarned <= 0) return refused(TradeRefusal::NothingPaid);
  if (!isAtVillage(v, cr)) return refused(TradeRefusal::NotAtVillage);
  // The cargo still there, the village's room taken step by step as its intake takes it, and the
  // money still the one confirmed.
  float cap = v.remainCapacity, load = v.remainLoading;
  int earnedNow = 0;
  // Room shrinks with each good, so two goods that would fit alone but not together are caught
  // here, before anything moves.
  for (const auto& [key, n] : plan) {
    const float size = static_cast<float>(Item::getPrototypeSize(key)) * static_cast<float>(n);
    const float weight = static_cast<float>(Item::getPrototypeWeight(key)) * static_cast<float>(n);
    if (n <= 0 || cr.getItemNumber(key) < n || cap < size || load < weight)
      return refused(TradeRefusal::PlanChanged);
    cap -= size;
    load -= weight;
    earnedNow = numeric::addWrap(earnedNow, sellingMoney(v, key, n, true, &cr));
  }
  if (earnedNow != confirmedEarned) return refused(TradeRefusal::PlanChanged);
  const TradeSnapshot before(v, cr);
  Dictionary<int, int> untaxedDic;
  for (const auto& [key, n] : plan) {
    // Noted before this good moves, and used again once all goods have moved.
    untaxedDic.set(key, sellingMoney(v, key, n, false, &cr));
    if (!v.incrItem(key, static_cast<float>(n)) || !cr.decrItem(key, n)) {
      before.restore(v, cr);
      MyUtils::logWarning("bulk sale refused at " + std::to_string(key) + "; nothing sold");
      return refused(TradeRefusal::PlanChanged);
    }
  }
  TradeResult r;
  for (const auto& [key, n] : plan) {
    const int a = untaxedDic.get(key, 0);
    addTradeHistory(cr, key, numeric::negWrap(a));
    if (Quest* q = purchaseQuestOf(v, key)) q->decreaseProgress(n);
    v.decrNeed(key, n);
    r.number = numeric::addWrap(r.number, n);
    r.untaxedMoney = numeric::addWrap(r.untaxedMoney, a);
  }
  // Paid once, after every good has moved, as the exact sum the player confirmed.
  if (GameData* gd = GameData::Instance.get()) gd->increaseMoney(confirmedEarned);
  r.money = confirmedEarned;
  r.unlockedItems = v.checkUnlockedProducts();
  cr.sellCount = numeric::addWrap(cr.sellCount, 1);
  cr.sellItems = numeric::addWrap(cr.sellItems, r.number);
  cr.earnedMoney = numeric::addWrap(cr.earnedMoney, r.untaxedMoney);
  return r;
}
