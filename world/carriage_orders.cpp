/*
 * Carries out orders on a carriage in one pattern: check, refuse with a reason, or change the
 * state and return what was paid, spent or dropped. Steps that can fail themselves, such as
 * removing the carriage, paying crystals or taking out cargo, come before the changes that depend
 * on them. Upgrades, resets and dismissals end with init(), so that the carriage's figures follow
 * its new state.
 */
#include "world/carriage_orders.h"

#include <cstdint>
#include <limits>

#include "core/numeric.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/temp_data.h"
#include "world/village.h"

namespace {

CarriageResult refused(CarriageRefusal why) {
  return refusedFor<CarriageResult>(why);
}

}  // namespace

// Adds up the price of each single level. Guard from 0 to 2 costs 2 + 4 = 6 and Capacity from 9 to
// 11 costs 1 + 2 = 3, together 9. An attribute absent from the plan keeps its level and costs
// nothing.
int CarriageOrders::upgradeCost(const Carriage& carriage, const Dictionary<Carriage::Attr, int>& levels) {
  int64_t cost = 0;
  for (int i = 0; i < static_cast<int>(Carriage::Attr::TOTAL); ++i) {
    const auto a = static_cast<Carriage::Attr>(i);
    const int from = carriage.getUpgradedAttrLv(a);
    const int to = levels.get(a, from);
    if (to < from) return -1;
    // Stops once the sum leaves the int range, so a huge target level does not keep the loop
    // running; the result is then capped.
    for (int lv = from; lv < to && cost <= std::numeric_limits<int>::max(); ++lv)
      cost += Carriage::getNextUpgradeAttrReqPoints(a, lv);
  }
  return cost > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(cost);
}

CarriageResult CarriageOrders::sell(GameData& game, const std::shared_ptr<Carriage>& carriage) {
  if (!carriage || game.getCarriageIndex(carriage) < 0) return refused(CarriageRefusal::NotOwned);
  // Guards or cargo may have come aboard since the sale was asked for.
  if (carriage->hasMonsters() || carriage->getTotalItemNumber() > 0)
    return refused(CarriageRefusal::NotEmpty);
  const int money = carriage->getSellMoney();
  // The last step that can refuse. The money is paid only after it, so a failed removal pays
  // nothing.
  if (!game.removeCarriage(carriage)) return refused(CarriageRefusal::NotOwned);
  game.increaseMoney(money);
  for (const auto& v : game.villages)
    if (v) v->removeContactingCarriage(carriage);
  // The village in contact is told separately, whether or not the list above held it; the weak
  // link gives null if that village is gone.
  if (auto v = carriage->tmpContactingVillage.lock()) v->removeContactingCarriage(carriage);
  carriage->tmpContactingVillage.reset();
  CarriageResult r;
  r.money = money;
  return r;
}

CarriageResult CarriageOrders::upgrade(Carriage& carriage, const Dictionary<Carriage::Attr, int>& levels) {
  const int cost = upgradeCost(carriage, levels);
  if (cost < 0) return refused(CarriageRefusal::PlanChanged);
  if (cost > carriage.upgradePts) return refused(CarriageRefusal::PointsShort);
  // Points earned while the plan was made stay with the carriage.
  carriage.upgradePts -= cost;
  for (int i = 0; i < static_cast<int>(Carriage::Attr::TOTAL); ++i) {
    const auto a = static_cast<Carriage::Attr>(i);
    // Attributes missing from the plan are written back at the level they hold.
    carriage.upgradedDic.set(a, levels.get(a, carriage.getUpgradedAttrLv(a)));
  }
  carriage.init();
  CarriageResult r;
  r.pointsSpent = cost;
  return r;
}

CarriageResult CarriageOrders::resetUpgrades(GameData& game, Carriage& carriage, int confirmedCost) {
  const int cost = carriage.getConsumedUpgradePts();
  if (cost <= 0) return refused(CarriageRefusal::NothingToReset);
  // The points may have moved while the question was open.
  if (cost != confirmedCost) return refused(CarriageRefusal::PlanChanged);
  // Payment comes before the levels are cleared, so a refused payment leaves the upgrades in
  // place.
  if (game.crystal() < cost || !game.decreaseCrystal(cost, false)) return refused(CarriageRefusal::NoCrystal);
  carriage.clearUpgradedAttr();
  carriage.resetUpgradePts();
  carriage.init();
  CarriageResult r;
  r.crystalsPaid = cost;
  return r;
}

CarriageResult CarriageOrders::drop(TempData& run, Carriage& carriage, int itemKey, int n) {
  if (n < 1) return refused(CarriageRefusal::NothingChosen);
  if (carriage.getItemNumber(itemKey) < n) return refused(CarriageRefusal::CargoShort);
  // The average as it was before the goods left.
  const int worth = numeric::roundToInt(carriage.getItemAvgPrice(itemKey) * static_cast<float>(n));
  // The goods must be out of the carriage before the chest exists, or they would be in both
  // places.
  if (!carriage.decrItem(itemKey, n)) return refused(CarriageRefusal::CargoShort);
  run.addChest(carriage.currAxis, itemKey, n, worth);
  CarriageResult r;
  r.number = n;
  r.worth = worth;
  return r;
}

CarriageResult CarriageOrders::dismissGuard(Carriage& carriage, const std::shared_ptr<Creature>& guard) {
  // The removal doubles as the check that the guard is still aboard.
  if (!guard || !carriage.removeMonster(guard)) return refused(CarriageRefusal::GuardGone);
  // Guards' skills feed the carriage's figures.
  carriage.init();
  return {};
}
