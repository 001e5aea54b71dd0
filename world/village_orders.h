#pragma once
// What the player orders on a village's land: build on an empty plot, upgrade a building, reclaim a
// wild plot (each a 3-second job, paid at its end), buy a carriage at the Association and destroy
// a building. Each order checks first and changes nothing when refused.
#include <memory>

#include "core/cell.h"
#include "world/action_result.h"
#include "world/building.h"

class Carriage;
class Village;
class WorkingJob;

enum class OrderRefusal {
  None,
  LimitReached,  // 10 taverns, 10 markets or 1 Association (running builds counted)
  NoMoney,
  JobRefused,    // the village runs 10 jobs already
  NotConnected,  // a wild plot with no plot beside it
  LandLimit,     // the hall allows no more plots
  CarriagesFull,
  NoAssociation,
  AssociationNotWorking,  // an Association of value 0 sells no carriage
  NotThere,               // the building is no longer on its plot
};

struct OrderResult : ActionResult<OrderRefusal> {
  int cost = 0;  // asked for a job (paid at its end), paid for a carriage or a destruction
  std::shared_ptr<WorkingJob> job;
  std::shared_ptr<Carriage> carriage;
};

class VillageOrders {
 public:
  static constexpr int MAX_TAVERNS = 10;
  static constexpr int MAX_MARKETS = 10;
  static constexpr int MAX_ASSOCIATIONS = 1;
  static constexpr int BASE_REMOVE_WILD_COST = 1000;

  // The building's cost, lowered while a Build_Cheaper buff runs.
  static int buildCost(const Village& village, Building::Type type, int targetItemKey);
  static bool isBuildingUnderLimit(const Village& village, Building::Type type);
  // Plots the village has, counting the reclaims still running.
  static int reclaimedLand(const Village& village);
  // 250 per reclaimed plot, lowered while a Reclaim_Cheaper buff runs.
  static int reclaimCost(const Village& village);
  // Whether the wild plot may be reclaimed at all (connected, within the hall's limit).
  static OrderRefusal mayReclaim(const Village& village, Cell axis);
  // Whether the village sells carriages now; `maxLevel` gets the highest level it sells.
  static OrderRefusal maySellCarriage(const Village& village, int* maxLevel = nullptr);

  static OrderResult orderBuild(Village& village, Cell axis, Building::Type type, int targetItemKey);
  static OrderResult orderUpgrade(Village& village, const Building& building);
  static OrderResult orderReclaim(Village& village, Cell axis);
  // A carriage of the level (at most what the Association sells, asked before), paid now, standing
  // at the village.
  static OrderResult buyCarriage(Village& village, int level);
  // Pays `cost` and clears the building's plot; the village loses `happinessLoss`, its build quest
  // a step, and every route its stops when the building was its Association.
  static OrderResult destroyBuilding(Village& village, const std::shared_ptr<Building>& building, int cost,
                                     int happinessLoss);
};
