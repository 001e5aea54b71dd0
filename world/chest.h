#pragma once
// Chest: goods with their worth, a coupon, or an item's recipe, lying on a village plot or a map cell.
#include <memory>
#include <string>
#include <vector>

#include "core/dictionary.h"
#include "core/enum.h"
#include "core/my_json_object.h"
#include "world/coupon.h"

class Chest : public MyJsonObject {
 public:
  enum class Type { Unknown = 0, Items = 1, Coupon = 2, Recipe = 3 };
  WM_ENUM_NAMES(Type, Unknown, Items, Coupon, Recipe)

  Type type = Type::Unknown;
  Dictionary<int, int> itemDic;
  Dictionary<int, int> itemWorthDic;
  Coupon::Type couponType = Coupon::Type::Unknown;
  // Coupons that came after the first, in their order: a map chest keeps every coupon put in it.
  // Map chests are not saved, and a village chest never holds a coupon.
  std::vector<Coupon::Type> moreCouponTypes;
  int recipeItemKey = 0;

  Chest() = default;
  static std::shared_ptr<Chest> getInstance() { return std::make_shared<Chest>(); }

  int getItemNumber(int itemKey) const { return itemDic.get(itemKey, 0); }
  int getItemWorth(int itemKey) const { return itemWorthDic.get(itemKey, 0); }
  // worth / count when both are above 0, else 0.
  float getItemAvgPrice(int itemKey) const;

  // Puts a coupon in; one already there stays.
  void addCoupon(Coupon::Type aType);
  // Every coupon held, the first one first.
  std::vector<Coupon::Type> getCoupons() const;

  // The goods and the coupons as one text; empty for a chest with neither.
  std::string desc() const;

  std::string ToString() const override;
  JSONNode toJSON() const override;
  bool parseJSON(const JSONNode& data) override;
};
