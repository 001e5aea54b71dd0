/*
 * Implements the stops and orders of a carriage's route: copying them, saving and reading them as
 * JSON, and finding a stop's village. A stop owns its rules through shared pointers, so copying a
 * stop copies each rule in turn, and saving or reading a stop does the same through its rule
 * dictionary. Reading reports failure through its return value.
 */
#include <memory>

#include "core/my_utils.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/json_read.h"
#include "world/trade_rule.h"
#include "world/trade_spot.h"
#include "world/village.h"

// --- TradeRule ---

std::shared_ptr<TradeRule> TradeRule::getInstance() {
  return std::make_shared<TradeRule>();
}

std::shared_ptr<TradeRule> TradeRule::copy() const {
  auto r = std::make_shared<TradeRule>();
  r->itemKey = itemKey;
  r->number = number;
  r->bSelling = bSelling;
  return r;
}

std::string TradeRule::ToString() const {
  return "[TradeRule][" + Item::getNameByKey(itemKey) + "] itemKey: " + std::to_string(itemKey) +
         ", number: " + std::to_string(number) + ", selling? " + (bSelling ? "True" : "False");
}

JSONNode TradeRule::toJSON() const {
  JSONNode obj = JSONNode::object();
  obj.set("itemKey", itemKey);
  obj.set("number", number);
  obj.set("bSelling", bSelling);
  return obj;
}

// The right side runs only after a failed read, so a good record returns true without calling
// r.fail().
bool TradeRule::parseJSON(const JSONNode& obj) {
  JsonRead r(obj);
  r.get("itemKey", itemKey).get("number", number).get("bSelling", bSelling);
  return r.ok() || r.fail();
}

// --- TradeSpot ---

std::shared_ptr<TradeSpot> TradeSpot::getInstance(int aVillageIdx) {
  auto s = std::make_shared<TradeSpot>();
  s->villageIdx = aVillageIdx;
  return s;
}

std::shared_ptr<TradeSpot> TradeSpot::getInstanceFromJSON(const JSONNode& data) {
  auto s = std::make_shared<TradeSpot>();
  s->parseJSON(data);
  return s;
}

std::shared_ptr<TradeSpot> TradeSpot::copy() const {
  auto s = getInstance(villageIdx);
  // Slot numbers are kept, and a slot holding null stays null. Sharing the rule pointers instead
  // would let an edit of the copy change this stop.
  for (const auto& [slot, rule] : ruleDic) s->ruleDic.set(slot, rule ? rule->copy() : nullptr);
  return s;
}

std::shared_ptr<Village> TradeSpot::getTargetVillage() const {
  if (villageIdx <= 0 || !GameData::Instance) return nullptr;
  // Stops count villages from 1 while getVillage is given a position from 0, so villageIdx 5 asks
  // for position 4.
  return GameData::Instance->getVillage(villageIdx - 1);
}

std::optional<std::string> TradeSpot::getTargetVillageName() const {
  if (villageIdx <= 0) return std::nullopt;
  // The name is looked up by the number itself, without the shift, and needs no loaded game.
  return Village::getNameByIndex(villageIdx);
}

std::string TradeSpot::ToString() const {
  return "[TradeSpot][v: " + std::to_string(villageIdx) + "] rule: " + MyUtils::buildDicString(ruleDic);
}

JSONNode TradeSpot::toJSON() const {
  JSONNode obj = JSONNode::object();
  obj.set("villageIdx", villageIdx);
  obj.set("ruleDic", Dic2JsonObject(ruleDic));
  return obj;
}

bool TradeSpot::parseJSON(const JSONNode& obj) {
  JsonRead r(obj);
  r.get("villageIdx", villageIdx);
  const JSONNode& rules = r.object("ruleDic");
  // The stop's own fields are settled before the rules are converted; a broken rule is reported
  // separately through the flag below.
  if (!r.ok()) return r.fail();
  bool ok = true;
  ruleDic = JsonObject2Dic<int, std::shared_ptr<TradeRule>>(rules, true, &ok);
  if (!ok) {
    logError("get exception: a trade rule is broken");
    return false;
  }
  return true;
}
