#pragma once
// Opening a chest on a map cell into the carriage that touches it: the goods that fit are loaded at
// the chest's own prices, each coupon goes into the player's stock while it has room, and whatever
// is refused stays in the chest for a later visit.
#include <vector>

#include "core/dictionary.h"
#include "world/action_result.h"
#include "world/coupon.h"
#include "world/village_chest.h"

class Carriage;
class Chest;
class GameData;

struct MapChestResult : ActionResult<ChestRefusal> {
  // The chest's whole content as it was opened: goods by key, each coupon under Coupon::getKey.
  Dictionary<int, int> content;
  bool bGoodsLeft = false;  // the carriage had no room for all the goods
  // Each coupon type the stock had no room for, once, in the chest's order.
  std::vector<Coupon::Type> couponsRefused;
  bool bEmptied = false;  // nothing is left in the chest
};

class MapChest {
 public:
  static MapChestResult open(GameData& game, Carriage& carriage, Chest& chest);
};
