/*
 * Moves goods or a single guard between two carriages and puts the first half of a move back if
 * the second half fails. Both moves begin with inContact, which asks the current GameData whether
 * it holds each carriage and then searches the neighbours of the first. Goods enter the receiver
 * before they leave the giver, while a guard leaves the giver before entering the receiver, so the
 * two undo paths differ.
 */
#include "world/exchange.h"

#include <algorithm>
#include <string>

#include "core/my_utils.h"
#include "core/numeric.h"
#include "world/carriage.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/item.h"

namespace {

bool owned(const std::shared_ptr<Carriage>& c) {
  GameData* gd = GameData::Instance.get();
  return c && gd && gd->getCarriageIndex(c) >= 0;
}

ExchangeResult refused(ExchangeRefusal why) {
  return refusedFor<ExchangeResult>(why);
}

}  // namespace

// Rounds the product, not the average price: 3 units worth 100 average about 33.33, so 2 of them
// carry 67. The early return also keeps count from being a zero divisor.
int Exchange::shareOfWorth(int count, int worth, int n) {
  if (count <= 0 || worth <= 0) return 0;
  const float avgPrice = static_cast<float>(worth) / static_cast<float>(count);
  return numeric::roundToInt(static_cast<float>(n) * avgPrice);
}

// The tighter limit decides: room for 5 units by size but 3 by weight gives 3.
int Exchange::fitNumber(const Carriage& c, int itemKey) {
  return std::min(numeric::divInt(c.remainCapacity, Item::getPrototypeSize(itemKey)),
                  numeric::divInt(c.remainLoading, Item::getPrototypeWeight(itemKey)));
}

bool Exchange::inContact(const std::shared_ptr<Carriage>& a, const std::shared_ptr<Carriage>& b) {
  if (!owned(a) || !owned(b) || a == b) return false;
  for (const auto& c : a->getNearbyCarriages())
    if (c == b) return true;
  return false;
}

ExchangeResult Exchange::moveGoods(const std::shared_ptr<Carriage>& src, const std::shared_ptr<Carriage>& dst,
                                   int itemKey, int n, int seenCount, int seenWorth) {
  if (!inContact(src, dst)) return refused(ExchangeRefusal::NotInContact);
  const int count = src->getItemNumber(itemKey);
  const int worth = src->getItemWorth(itemKey);
  // An exact match is required even when enough units remain: with 10 seen and 9 present, a move
  // of 2 is refused.
  if (n <= 0 || count < n || count != seenCount || worth != seenWorth)
    return refused(ExchangeRefusal::SourceChanged);
  const int moved = shareOfWorth(count, worth, n);
  MyUtils::log("###### totalWorth: " + std::to_string(moved) +
               ", avgPrice: " + MyUtils::formatFloat(src->getItemAvgPrice(itemKey)));
  // The receiver as it was, to take the move back whole should the giver refuse after all.
  const Dictionary<int, int> items(dst->itemDic), worths(dst->itemWorthDic);
  const int capacity = dst->remainCapacity, loading = dst->remainLoading;
  // The giver must come second, because the snapshot covers the receiver alone.
  if (!dst->incrItem(itemKey, n, moved)) return refused(ExchangeRefusal::NoRoom);
  if (!src->decrItem(itemKey, n)) {
    dst->itemDic = Dictionary<int, int>(items);
    dst->itemWorthDic = Dictionary<int, int>(worths);
    dst->remainCapacity = capacity;
    dst->remainLoading = loading;
    MyUtils::logWarning("carriage decrease item error!");
    return refused(ExchangeRefusal::SourceChanged);
  }
  ExchangeResult r;
  r.number = n;
  r.worth = moved;
  return r;
}

ExchangeResult Exchange::moveGuard(const std::shared_ptr<Carriage>& src, const std::shared_ptr<Carriage>& dst,
                                   const std::shared_ptr<Creature>& guard) {
  if (!inContact(src, dst)) return refused(ExchangeRefusal::NotInContact);
  if (dst->isMonsterFull()) return refused(ExchangeRefusal::GuardsFull);
  const auto at =
      guard ? std::find(src->monsterList.begin(), src->monsterList.end(), guard) : src->monsterList.end();
  if (at == src->monsterList.end()) return refused(ExchangeRefusal::GuardGone);
  // The position is kept so that a refused guard returns to the same place in the order.
  const int pos = static_cast<int>(at - src->monsterList.begin());
  src->removeMonsterAt(pos);
  if (!dst->addMonster(guard)) {
    // Back where it stood.
    src->monsterList.insert(src->monsterList.begin() + pos, guard);
    guard->belongCarriage = src;
    return refused(ExchangeRefusal::GuardGone);
  }
  src->init();
  dst->init();
  return {};
}
