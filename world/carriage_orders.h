#pragma once
// What the player does to one carriage from its sheet: sell it, spend and buy back upgrade points,
// drop cargo on the map as a chest and dismiss a guard (the tavern dismisses through the same
// operation). On the world map the clock runs under the sheet, so each order reads the carriage as
// it is when it is given, checks everything first, and changes all of it or nothing.
#include <memory>

#include "core/dictionary.h"
#include "world/action_result.h"
#include "world/carriage.h"

class Creature;
class GameData;
class TempData;

enum class CarriageRefusal {
  None,
  NotOwned,        // the carriage is no longer the player's
  NotEmpty,        // a sale with guards or cargo aboard
  PointsShort,     // the upgrades cost more points than the carriage holds
  PlanChanged,     // an upgrade below a level held, or a reset whose cost is no longer the one asked
  NothingToReset,  // no point is held in upgrades
  NoCrystal,
  NothingChosen,  // a drop of fewer than one unit
  CargoShort,     // the carriage no longer holds what it would drop
  GuardGone,      // the guard is no longer with the carriage
};

struct CarriageResult : ActionResult<CarriageRefusal> {
  int money = 0;         // paid to the player for a sale
  int crystalsPaid = 0;  // for a reset of the upgrades
  int pointsSpent = 0;   // on upgrades
  int number = 0;        // units dropped
  int worth = 0;         // the paid worth that went into the chest with them
};

class CarriageOrders {
 public:
  // Points that raising the carriage's upgrade levels to `levels` costs; -1 when a level would go down.
  static int upgradeCost(const Carriage& carriage, const Dictionary<Carriage::Attr, int>& levels);

  // Sells an empty carriage for its sale money; every village forgets it as a touching carriage.
  static CarriageResult sell(GameData& game, const std::shared_ptr<Carriage>& carriage);
  // Raises the upgrade levels to `levels`, paid in points counted here from the levels held now.
  static CarriageResult upgrade(Carriage& carriage, const Dictionary<Carriage::Attr, int>& levels);
  // Returns every point held in upgrades for one crystal each; `confirmedCost` is the price asked.
  static CarriageResult resetUpgrades(GameData& game, Carriage& carriage, int confirmedCost);
  // Drops n units of the good as a map chest on the carriage's cell, with their share of the worth.
  static CarriageResult drop(TempData& run, Carriage& carriage, int itemKey, int n);
  // Sends a guard away for good: it does not go back to any tavern.
  static CarriageResult dismissGuard(Carriage& carriage, const std::shared_ptr<Creature>& guard);
};
