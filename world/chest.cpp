/*
 * Stores goods as two dictionaries with the item key in common, one for counts and one for worth,
 * and keeps coupons beside them. The first coupon sits in its own field and later ones in a list;
 * getCoupons joins the two, and both text methods read coupons through it. The saved form carries
 * the goods, the first coupon and the recipe key, and parseJSON reads the same names back.
 */
#include "world/chest.h"

#include <algorithm>

#include "world/item.h"
#include "world/json_read.h"

float Chest::getItemAvgPrice(int itemKey) const {
  const int n = getItemNumber(itemKey);
  const int w = getItemWorth(itemKey);
  if (n <= 0 || w <= 0) return 0.0f;
  // Both sides become floats before the division, so a worth of 5 for 2 pieces gives 2.5 and not
  // 2.
  return static_cast<float>(w) / static_cast<float>(n);
}

void Chest::addCoupon(Coupon::Type aType) {
  if (aType == Coupon::Type::Unknown) return;
  // Unknown marks the single field as free, so the list starts to fill only with the second
  // coupon.
  if (couponType == Coupon::Type::Unknown)
    couponType = aType;
  else
    moreCouponTypes.push_back(aType);
}

std::vector<Coupon::Type> Chest::getCoupons() const {
  std::vector<Coupon::Type> list;
  if (couponType != Coupon::Type::Unknown) list.push_back(couponType);
  for (Coupon::Type t : moreCouponTypes)
    if (t != Coupon::Type::Unknown) list.push_back(t);
  return list;
}

std::string Chest::ToString() const {
  auto dicText = [](const Dictionary<int, int>& dic) {
    std::string s;
    for (const auto& [k, v] : dic)
      s += (s.empty() ? "" : ", ") + std::to_string(k) + ": " + std::to_string(v);
    return s;
  };
  std::string coupons;
  for (Coupon::Type t : getCoupons()) coupons += (coupons.empty() ? "" : ", ") + Coupon::getNameByType(t);
  return "[Chest] itemDic: " + dicText(itemDic) + ", itemWorthDic: " + dicText(itemWorthDic) +
         ", coupon: " + coupons;
}

JSONNode Chest::toJSON() const {
  JSONNode obj = JSONNode::object();
  obj.set("type", JSONNode(type));
  obj.set("itemDic", Dic2JsonObject(itemDic));
  obj.set("itemWorthDic", Dic2JsonObject(itemWorthDic));
  obj.set("couponType", JSONNode(couponType));
  obj.set("recipeItemKey", JSONNode(recipeItemKey));
  return obj;
}

bool Chest::parseJSON(const JSONNode& data) {
  JsonRead r(data);
  r.get("type", type);
  r.dic("itemDic", itemDic).dic("itemWorthDic", itemWorthDic);
  // The counts are checked only after a good read; a count of 0 passes.
  if (r.ok())
    for (const auto& [key, count] : itemDic) r.check(count >= 0, "a count of goods is negative");
  r.get("couponType", couponType).get("recipeItemKey", recipeItemKey);
  if (!r.ok()) return r.fail();
  return true;
}

std::string Chest::desc() const {
  std::string text;
  for (const auto& [key, count] : itemDic) {
    if (!text.empty()) text += ", ";
    text += Item::getNameByKey(key) + " x " + std::to_string(count);
  }
  // Each kind of coupon once, with its count, in the order the kinds came.
  const std::vector<Coupon::Type> coupons = getCoupons();
  for (size_t i = 0; i < coupons.size(); ++i) {
    // Searches only the part before i, so a kind is skipped if it was listed already. For Tavern,
    // Exp_More, Tavern the first entry prints "x 2" and the third is passed over.
    if (std::find(coupons.begin(), coupons.begin() + static_cast<std::ptrdiff_t>(i), coupons[i]) !=
        coupons.begin() + static_cast<std::ptrdiff_t>(i))
      continue;
    if (!text.empty()) text += ", ";
    text += Coupon::getNameByType(coupons[i]) + " x " +
            std::to_string(std::count(coupons.begin(), coupons.end(), coupons[i]));
  }
  return text;
}
