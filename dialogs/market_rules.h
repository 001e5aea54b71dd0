#pragma once
// The checks the market makes before it moves anything, and the snapshot that takes a move back
// whole if a step is refused after all (so goods and money never move apart).
#include <cstdint>
#include <limits>

#include "core/dictionary.h"
#include "core/numeric.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/quest.h"
#include "world/village.h"

namespace market_rules {

inline int unitsTimes(int number, int perUnit) {
  return numeric::toInt(static_cast<double>(number) * static_cast<double>(perUnit));
}

// The same test as the village's own intake: room for `number` units, in floats.
inline bool villageHasRoom(const Village& v, int key, int number) {
  const float n = static_cast<float>(number);
  return !(v.remainCapacity < static_cast<float>(Item::getPrototypeSize(key)) * n ||
           v.remainLoading < static_cast<float>(Item::getPrototypeWeight(key)) * n);
}

inline bool carriageHasRoom(const Carriage& c, int key, int number) {
  return !(c.remainCapacity < unitsTimes(number, Item::getPrototypeSize(key)) ||
           c.remainLoading < unitsTimes(number, Item::getPrototypeWeight(key)));
}

inline bool villageHolds(const Village& v, int key, int number) {
  return static_cast<float>(number) <= v.itemDic.get(key, 0.0f);
}

// n x price without wrapping: a product past the int range can never be paid.
inline int costOf(int number, int price) {
  const int64_t c = static_cast<int64_t>(number) * static_cast<int64_t>(price);
  return c > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(c);
}

// What a sale of `gross` (n x price) pays: one product in single precision, rounded half to even.
inline int sellingMoney(int gross, float taxRate, float extraProfitFactor, bool bConsiderTax,
                        bool bConsiderExtraProfit) {
  float f = bConsiderTax ? 1.0f - taxRate : 1.0f;
  if (bConsiderExtraProfit) f += extraProfitFactor;
  return numeric::roundToInt(f * static_cast<float>(gross));
}

inline bool isPurchaseQuestOf(const Village& v, int key) {
  return v.quest && v.quest->type == Quest::Type::Purchase && v.quest->targetKey == key;
}

// Both sides' goods and the money as they were before a trade.
struct TradeSnapshot {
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
        money(GameData::Instance ? GameData::Instance->money() : 0) {}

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

}  // namespace market_rules
