#pragma once
// GameData: the saved game's root. World part 1 completes this class (the saved form, the new game,
// every rule's operations); these members are what the carriage and achievement records use.
#include <memory>
#include <string>
#include <vector>

#include "core/const.h"
#include "core/dictionary.h"
#include "core/enum.h"
#include "core/my_json_object.h"

class Carriage;
class Village;

class GameData : public MyJsonObject {
 public:
  // The current game; none until one is loaded or started.
  static inline std::shared_ptr<GameData> Instance;

  // Village number n at index n - 1.
  std::vector<std::shared_ptr<Village>> villages;
  std::vector<std::shared_ptr<Carriage>> carriages;
  // Counters by Const::StatisticsType name.
  Dictionary<std::string, int> statisticsDic;

  GameData() = default;

  int getCarriageNumber() const { return static_cast<int>(carriages.size()); }
  void addCarriage(std::shared_ptr<Carriage> cr) { carriages.push_back(std::move(cr)); }
  // The village at that list position (village number - 1); none when out of range.
  std::shared_ptr<Village> getVillage(int indexInList) const {
    if (indexInList < 0 || indexInList >= static_cast<int>(villages.size())) return nullptr;
    return villages[indexInList];
  }
  int getStatisticsData(Const::StatisticsType type) const { return statisticsDic.get(enums::toString(type), 0); }
};
