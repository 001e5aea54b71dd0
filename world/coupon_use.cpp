/*
 * Turns a coupon into a running buff on a carriage or a village, with one template serving both
 * targets. The refusals that cost nothing come first, and the coupon is taken only when they have
 * passed.
 */
#include "world/coupon_use.h"

#include <type_traits>

#include "world/buff.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/village.h"

namespace {

CouponResult refused(CouponRefusal why) {
  return refusedFor<CouponResult>(why);
}

// The checks both targets share, in the order the player is told of them.
template <class Target>
CouponResult use(GameData& game, Target& target, Coupon::Type type) {
  const Buff::Type buff = Buff::getRelatedBuffType(type);
  if (target.hasBuff(buff)) return refused(CouponRefusal::BuffRunning);
  if (type == Coupon::Type::Tavern) return refused(CouponRefusal::TavernOnly);
  // Last of the checks because it takes the coupon; an earlier refusal leaves the player's stock
  // as it was.
  if (!game.consumeCoupon(type)) return refused(CouponRefusal::NoCoupon);
  auto b = Buff::getInstance(buff);
  // The constexpr test drops this branch for a Carriage, which therefore needs no
  // decidePopularItemKey.
  if constexpr (std::is_same_v<Target, Village>) {
    if (buff == Buff::Type::Popular_Item) b->targetItemKey = target.decidePopularItemKey();
  }
  target.addBuff(b);
  CouponResult r;
  r.buff = b;
  return r;
}

}  // namespace

CouponResult CouponUse::onCarriage(GameData& game, Carriage& carriage, Coupon::Type type) {
  return use(game, carriage, type);
}

CouponResult CouponUse::onVillage(GameData& game, Village& village, Coupon::Type type) {
  return use(game, village, type);
}
