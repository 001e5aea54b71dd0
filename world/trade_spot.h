#pragma once
// TradeSpot: one stop of a carriage's route: a village and up to six trade rules by slot.
#include <memory>
#include <optional>
#include <string>

#include "core/dictionary.h"
#include "core/my_json_object.h"
#include "world/trade_rule.h"

class Village;

class TradeSpot : public MyJsonObject {
 public:
  static constexpr int MAX_RULES = 6;

  // The village number, 1 to 30; 0 or less for none.
  int villageIdx = 0;
  // Slot 0..5 -> rule; an empty slot has no entry.
  Dictionary<int, std::shared_ptr<TradeRule>> ruleDic;

  TradeSpot() = default;

  static std::shared_ptr<TradeSpot> getInstance(int aVillageIdx);
  static std::shared_ptr<TradeSpot> getInstanceFromJSON(const JSONNode& data);
  // A deep copy: edits to it never reach this stop.
  std::shared_ptr<TradeSpot> copy() const;

  // The stop's village; none when villageIdx is 0 or less.
  std::shared_ptr<Village> getTargetVillage() const;
  // The localised village name; none when villageIdx is 0 or less.
  std::optional<std::string> getTargetVillageName() const;

  void init() {}

  std::string ToString() const override;
  JSONNode toJSON() const override;
  bool parseJSON(const JSONNode& obj) override;
};
