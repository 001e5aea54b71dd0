/*
 * Empties a chest into a carriage and the coupon stock, recording the content first because
 * loading changes what the chest holds.
 */
#include "world/map_chest.h"

#include <algorithm>

#include "core/my_utils.h"
#include "world/carriage.h"
#include "world/chest.h"
#include "world/game_data.h"

MapChestResult MapChest::open(GameData& game, Carriage& carriage, Chest& chest) {
  MapChestResult r;
  MyUtils::copyDic(chest.itemDic, r.content);
  const std::vector<Coupon::Type> coupons = chest.getCoupons();
  for (Coupon::Type t : coupons) MyUtils::incrDicVal(r.content, Coupon::getKey(t), 1);

  r.bGoodsLeft = !carriage.loadChestItems(chest);
  // Each coupon is given while the stock has room; what is refused stays in the chest.
  std::vector<Coupon::Type> refused;
  for (Coupon::Type t : coupons) {
    if (game.addCoupon(t)) continue;
    if (std::find(refused.begin(), refused.end(), t) == refused.end()) r.couponsRefused.push_back(t);
    refused.push_back(t);
  }
  chest.couponType = refused.empty() ? Coupon::Type::Unknown : refused.front();
  // The first refused coupon sits in couponType and the rest here, repeats included: refused A, B,
  // A leaves A plus B, A, while couponsRefused lists A, B. The empty case avoids stepping past
  // begin().
  chest.moreCouponTypes.assign(refused.empty() ? refused.end() : refused.begin() + 1, refused.end());
  r.bEmptied = !r.bGoodsLeft && refused.empty();
  return r;
}
