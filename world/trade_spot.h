#pragma once
// TradeSpot: one stop of a carriage's route. World part 1 completes this class (its trade rules and
// their saved form); the carriage holds the stops and reads their village number.
#include <memory>

#include "core/my_json_object.h"
#include "world/game_data.h"

class TradeSpot : public MyJsonObject {
 public:
  // The village number, 1 to 30; 0 or less for none.
  int villageIdx = 0;

  TradeSpot() = default;

  // The stop's village; none when villageIdx is 0 or less.
  std::shared_ptr<Village> getTargetVillage() const {
    if (villageIdx <= 0 || !GameData::Instance) return nullptr;
    return GameData::Instance->getVillage(villageIdx - 1);
  }
};
