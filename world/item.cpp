#include "world/item.h"

#include <cmath>

#include "core/numeric.h"
#include "world/game_manager.h"

const JSONNode& Item::prototypeMember(int key, const char* name) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return JSONNode::none();
  const JSONNode& row = gm->getItemBasicData(key);
  return row.isObject() ? row[name] : JSONNode::none();
}

int Item::getTierByKey(int key) { return numeric::divInt(key, 100); }

int Item::getPrototypeSize(int key) {
  const JSONNode& v = prototypeMember(key, "size");
  return v.isNumber() ? v.asInt() : 9999;
}

int Item::getPrototypeWeight(int key) {
  const JSONNode& v = prototypeMember(key, "weight");
  return v.isNumber() ? v.asInt() : 9999;
}

int Item::getPrototypeProduceSpeed(int key) {
  const JSONNode& v = prototypeMember(key, "produce_speed");
  return v.isNumber() ? v.asInt() : 0;
}

std::string Item::getPrototypeMappingBuilding(int key) { return prototypeMember(key, "mapping_building").asString(); }

Item::Kind Item::getPrototypeKind(int key) {
  Kind k = Kind::Unknown;
  enums::fromName(prototypeMember(key, "kind").stringView(), k);
  return k;
}

int Item::getBasePrice(int key) {
  const JSONNode& recipe = prototypeMember(key, "recipe");
  int value = 0;
  if (recipe.isObject() && recipe.size() > 0) {
    for (const auto& [name, count] : recipe.members()) {
      int ingredient = 0;
      try {
        ingredient = std::stoi(name);
      } catch (...) {
        continue;
      }
      // Recipes only use goods of lower tiers, so the chain ends.
      if (getTierByKey(ingredient) >= getTierByKey(key)) continue;
      value = numeric::addWrap(value, numeric::mulWrap(count.asInt(), getBasePrice(ingredient)));
    }
  } else {
    value = prototypeMember(key, "price").asInt();
  }
  const JSONNode& outNode = prototypeMember(key, "output");
  const int output = outNode.isNumber() ? outNode.asInt() : 1;
  const float factor = std::pow(2.2f, static_cast<float>(getTierByKey(key) - 1));
  const float quotient = factor * static_cast<float>(value) / static_cast<float>(output);
  return numeric::roundToInt(static_cast<double>(quotient));
}
