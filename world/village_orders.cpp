/*
 * Carries out the player's orders on a village, returning either a reason for refusal or the job
 * or carriage that results. Build, upgrade and reclaim orders go through the local addJob(), which
 * compares the price with the money, has the village create a WorkingJob and starts its countdown;
 * the price travels in the job and isn't taken here. Buying a carriage and destroying a building
 * take the money at once, before anything in the game changes. The price and limit queries read
 * the village without changing it, so they can be asked before an order is placed.
 */
#include "world/village_orders.h"

#include "core/numeric.h"
#include "world/buff.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/quest.h"
#include "world/village.h"
#include "world/working_job.h"

namespace {

// The price goes along with NoMoney and JobRefused so that the caller can show it; other refusals
// may leave it at 0.
OrderResult refused(OrderRefusal why, int cost = 0) {
  OrderResult r;
  r.refusal = why;
  r.cost = cost;
  return r;
}

bool hasMoney(int cost) {
  // Only compares; without GameData the answer is no, even for a cost of 0.
  return GameData::Instance && GameData::Instance->money() >= cost;
}

// The job is made now and paid when its 3 seconds are over.
OrderResult addJob(Village& village, Cell axis, WorkingJob::Type type, int cost) {
  if (!hasMoney(cost)) return refused(OrderRefusal::NoMoney, cost);
  // Null comes back when the village has reached its job limit or the plot already has a job.
  std::shared_ptr<WorkingJob> job = village.addJob(axis, type, cost);
  if (!job) return refused(OrderRefusal::JobRefused, cost);
  // The record counts down itself, so the job ends even without its view.
  job->remainTime = job->getStartingRemainTime();
  OrderResult r;
  r.cost = cost;
  r.job = job;
  return r;
}

}  // namespace

int VillageOrders::buildCost(const Village& village, Building::Type type, int targetItemKey) {
  int cost = Building::getBuildCost(type, targetItemKey);
  // An expired buff can still be held, so its remaining time is tested as well. The factor
  // multiplies the price: 0.8 turns 500 into 400.
  if (auto buff = village.getBuff(Buff::Type::Build_Cheaper); buff && buff->remainTime() > 0)
    cost = numeric::roundToInt(buff->buffFactor() * static_cast<float>(cost));
  return cost;
}

bool VillageOrders::isBuildingUnderLimit(const Village& village, Building::Type type) {
  // The count before the new building must be below the limit: with 9 taverns a tenth is allowed,
  // with 10 it is refused. Types without a case have no limit.
  const int n = village.getTotalBuildingNumber(type);
  switch (type) {
    case Building::Type::Tavern:
      return n < MAX_TAVERNS;
    case Building::Type::Market:
      return n < MAX_MARKETS;
    case Building::Type::Association:
      return n < MAX_ASSOCIATIONS;
    default:
      return true;
  }
}

int VillageOrders::reclaimedLand(const Village& village) {
  int n = village.getRecliamedLandNumber();
  // Reclaims under way count as plots, so several orders placed in a row can't exceed the land
  // limit, and each raises the price of the next.
  for (const auto& [c, job] : village.workingJobDic)
    if (job && job->type == WorkingJob::Type::Reclaim) ++n;
  return n;
}

int VillageOrders::reclaimCost(const Village& village) {
  // With 12 plots this is 12 * 0.25 * 1000 = 3000 before a buff.
  int cost = numeric::roundToInt(static_cast<float>(reclaimedLand(village)) * 0.25f * BASE_REMOVE_WILD_COST);
  if (auto buff = village.getBuff(Buff::Type::Reclaim_Cheaper); buff && buff->remainTime() >= 1)
    cost = numeric::roundToInt(buff->buffFactor() * static_cast<float>(cost));
  return cost;
}

OrderRefusal VillageOrders::mayReclaim(const Village& village, Cell axis) {
  // Tested before the limit, so an isolated plot is reported as NotConnected even when the land is
  // full.
  if (!village.isWildConnected(axis)) return OrderRefusal::NotConnected;
  if (reclaimedLand(village) >= village.getMaxRecliamableLandNumber()) return OrderRefusal::LandLimit;
  return OrderRefusal::None;
}

OrderRefusal VillageOrders::maySellCarriage(const Village& village, int* maxLevel) {
  const int lv = village.getMaxNewCarriageLv();
  // Filled in before the checks, so the caller learns the level even when the answer is a refusal.
  if (maxLevel) *maxLevel = lv;
  if (!GameData::Instance || GameData::Instance->isCarriageFull()) return OrderRefusal::CarriagesFull;
  if (!village.association) return OrderRefusal::NoAssociation;
  if (lv <= 0) return OrderRefusal::AssociationNotWorking;
  return OrderRefusal::None;
}

OrderResult VillageOrders::orderBuild(Village& village, Cell axis, Building::Type type, int targetItemKey) {
  if (!isBuildingUnderLimit(village, type)) return refused(OrderRefusal::LimitReached);
  OrderResult r = addJob(village, axis, WorkingJob::Type::Build, buildCost(village, type, targetItemKey));
  // The job is the same object the village stores, so filling in the type and item here completes
  // the stored record too. A refused order has no job and passes through unchanged.
  if (r.job) {
    r.job->bdType = type;
    r.job->targetItemKey = targetItemKey;
  }
  return r;
}

OrderResult VillageOrders::orderUpgrade(Village& village, const Building& building) {
  return addJob(village, building.axis, WorkingJob::Type::Upgrade, building.getUpgradeCost());
}

OrderResult VillageOrders::orderReclaim(Village& village, Cell axis) {
  if (const OrderRefusal why = mayReclaim(village, axis); why != OrderRefusal::None) return refused(why);
  // The price is computed before the new job exists: with 10 plots the order costs 2500, and
  // another placed while it runs costs 2750.
  return addJob(village, axis, WorkingJob::Type::Reclaim, reclaimCost(village));
}

OrderResult VillageOrders::buyCarriage(Village& village, int level) {
  // What the Association sells was asked before the confirmation; the count may have grown since.
  if (!GameData::Instance || GameData::Instance->isCarriageFull())
    return refused(OrderRefusal::CarriagesFull);
  GameData& gd = *GameData::Instance;
  // The price depends on the number of carriages, so it is read before the new one is added.
  const int cost = Carriage::getBuyCost(gd.getCarriageNumber(), level);
  if (!gd.decreaseMoney(cost, false)) return refused(OrderRefusal::NoMoney, cost);
  auto carriage = Carriage::getInstance(village.coordinate, level);
  gd.addCarriage(carriage);
  village.addContactingCarriage(carriage);
  // shared_from_this() requires the village to be owned by a shared_ptr.
  carriage->tmpContactingVillage = village.shared_from_this();
  OrderResult r;
  r.cost = cost;
  r.carriage = carriage;
  return r;
}

OrderResult VillageOrders::destroyBuilding(Village& village, const std::shared_ptr<Building>& building,
                                           int cost, int happinessLoss) {
  // Compares the object itself, so a building since replaced by another of the same type is
  // refused.
  if (!building || village.getBuilding(building->axis) != building) return refused(OrderRefusal::NotThere);
  if (!GameData::Instance || !GameData::Instance->decreaseMoney(cost, false))
    return refused(OrderRefusal::NoMoney, cost);
  village.removeBuilding(building->axis);
  village.init(false);
  if (building->type == Building::Type::Association) {
    village.bHasAssociation = false;
    GameManager::updateAllCarriagesRouter(village.index);
  }
  // Takes back the step that didBuild() granted for this type. Dividing the target key by
  // KEY_FACTOR leaves the number of the building type, so the item part doesn't matter.
  if (Quest* q = village.quest.get(); q && q->type == Quest::Type::Build &&
                                      q->targetKey / Building::KEY_FACTOR == static_cast<int>(building->type))
    q->decreaseProgress(1);
  village.decrHappiness(happinessLoss);
  OrderResult r;
  r.cost = cost;
  return r;
}
