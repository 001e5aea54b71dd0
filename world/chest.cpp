#include "world/chest.h"

#include "world/item.h"
#include "world/json_read.h"

float Chest::getItemAvgPrice(int itemKey) const {
  const int n = getItemNumber(itemKey);
  const int w = getItemWorth(itemKey);
  if (n <= 0 || w <= 0) return 0.0f;
  return static_cast<float>(w) / static_cast<float>(n);
}

std::string Chest::ToString() const {
  auto dicText = [](const Dictionary<int, int>& dic) {
    std::string s;
    for (const auto& [k, v] : dic)
      s += (s.empty() ? "" : ", ") + std::to_string(k) + ": " + std::to_string(v);
    return s;
  };
  return "[Chest] itemDic: " + dicText(itemDic) + ", itemWorthDic: " + dicText(itemWorthDic) + ", coupon: " +
         (couponType == Coupon::Type::Unknown ? std::string() : Coupon::getNameByType(couponType));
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
  const JSONNode& items = r.object("itemDic");
  if (r.ok()) itemDic = JsonObject2Dic<int, int>(items);
  const JSONNode& worths = r.object("itemWorthDic");
  if (r.ok()) itemWorthDic = JsonObject2Dic<int, int>(worths);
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
  if (couponType != Coupon::Type::Unknown) {
    if (!text.empty()) text += ", ";
    text += Coupon::getNameByType(couponType) + " x 1";
  }
  return text;
}
