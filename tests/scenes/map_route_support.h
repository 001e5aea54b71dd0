#pragma once
// A two-village trade route on a real map, for the tests that let a carriage buy, drive and sell.
#include <memory>
#include <utility>
#include <vector>

#include "scenes/map/map_scene.h"
#include "world/carriage.h"
#include "world/trade_rule.h"
#include "world/trade_spot.h"
#include "world/village.h"

namespace maproute {

inline std::shared_ptr<TradeRule> rule(int itemKey, int number, bool bSelling) {
  auto r = TradeRule::getInstance();
  r->itemKey = itemKey;
  r->number = number;
  r->bSelling = bSelling;
  return r;
}

// The village with the shortest road from `from`, and the road's cells (none, 0: no road anywhere).
inline std::pair<std::shared_ptr<Village>, size_t> nearestByRoad(
    MapScene& s, const std::shared_ptr<Village>& from, const std::vector<std::shared_ptr<Village>>& all) {
  std::shared_ptr<Village> best;
  size_t cells = 0;
  for (const auto& v : all) {
    if (v == from) continue;
    const size_t n = s.findPath(from->coordinate, v->coordinate).size();
    if (n > 0 && (!best || n < cells)) {
      best = v;
      cells = n;
    }
  }
  return {best, cells};
}

// The first good the village offers at least `atLeast` of; 0 when none.
inline int goodInStock(Village& v, int atLeast) {
  for (const auto& [k, n] : v.getItemDicForTrade())
    if (n >= atLeast) return k;
  return 0;
}

// Buys `number` of the good at `a`, sells them at `b`, and starts the route.
inline void runTwoStopRoute(Carriage& cr, const Village& a, const Village& b, int good, int number) {
  auto buy = TradeSpot::getInstance(a.index);
  buy->ruleDic.set(0, rule(good, number, false));
  auto sell = TradeSpot::getInstance(b.index);
  sell->ruleDic.set(0, rule(good, number, true));
  cr.addTradeSpot(buy);
  cr.addTradeSpot(sell);
  cr.routerStatus = Carriage::TradeRouterStatus::Processing;
}

}  // namespace maproute
