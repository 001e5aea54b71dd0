#pragma once
// Spending one of the player's coupons on a carriage or a village: it starts the coupon's buff
// there. A coupon whose buff still runs on the target is kept, and a tavern coupon is only spent by
// a tavern's refresh (world/tavern.h).
#include <memory>

#include "world/action_result.h"
#include "world/coupon.h"

class Buff;
class Carriage;
class GameData;
class Village;

enum class CouponRefusal {
  None,
  BuffRunning,  // the target has the coupon's buff with time left
  TavernOnly,   // a tavern coupon
  NoCoupon,     // the player holds none of the type any more
};

struct CouponResult : ActionResult<CouponRefusal> {
  std::shared_ptr<Buff> buff;  // the coupon's buff (a held one that had run out takes its start)
};

class CouponUse {
 public:
  static CouponResult onCarriage(GameData& game, Carriage& carriage, Coupon::Type type);
  // A Popular_Item buff targets a good of the player's that the village cannot make.
  static CouponResult onVillage(GameData& game, Village& village, Coupon::Type type);
};
