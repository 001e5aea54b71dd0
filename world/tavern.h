#pragma once
// A village tavern's rules: hiring its monster as a carriage's guard, paid in crystals, and drawing
// a new offer for a tavern coupon, crystals or a watched video. Guards are dismissed through
// `CarriageOrders::dismissGuard` (world/carriage_orders.h), as from the carriage sheet.
#include <memory>

#include "world/action_result.h"

class Carriage;
class Creature;
class GameData;
class Village;

enum class HireRefusal {
  None,
  NoCarriage,
  NotOffered,    // the tavern no longer offers the monster (its offer was drawn again)
  CarriageFull,  // the carriage has all its guards
  PriceChanged,  // the monster's price is not the one the player agreed to
  NoCrystal,
  Refused,  // the carriage would not take the guard after all
};

struct HireResult : ActionResult<HireRefusal> {
  int crystalsPaid = 0;
};

enum class RefreshPayment { Coupon, Crystals, Video };

enum class RefreshRefusal {
  None,
  NoCoupon,  // no tavern coupon left
  NoCrystal,
};

struct RefreshResult : ActionResult<RefreshRefusal> {
  int crystalsPaid = 0;
  bool bCouponUsed = false;
};

class Tavern {
 public:
  // Crystals a refresh costs without a coupon or a video.
  static int refreshCost();

  // Checks everything before the crystals go, so they go only for a hire that happens; the price
  // is the monster's own (`Creature::getHireCost`), and `confirmedCost` what the player agreed to
  // pay. The village's hire quest counts it.
  static HireResult hire(GameData& game, Village& village, const std::shared_ptr<Carriage>& carriage,
                         const std::shared_ptr<Creature>& monster, int confirmedCost);
  // A new offer drawn for the village; a video refresh costs nothing and counts the watched video.
  static RefreshResult refresh(GameData& game, Village& village, RefreshPayment payment);
};
