#pragma once
// Achievement: progress towards goals in three levels, measured by the statistic of the same number.
// Dormant in play: records that a loaded game holds are read and written back unchanged.
#include <memory>
#include <string>
#include <vector>

#include "core/const.h"
#include "core/enum.h"
#include "core/my_json_object.h"
#include "core/utils_time.h"
#include "world/game_tables_fwd.h"

class Achievement : public MyJsonObject {
 public:
  enum class Type { Unknown = 0, CRAFT_ITEM_COUNT = 1, ENDING = 2 };
  WM_ENUM_NAMES(Type, Unknown, CRAFT_ITEM_COUNT, ENDING)

  static constexpr int MAX_LEVEL = 3;

  Type type = Type::Unknown;
  std::vector<int> goalList;
  std::vector<int> rewardList;
  int level = 0;
  DateTime updatedTime = DateTime::minValue();

  Achievement() = default;
  // Only CRAFT_ITEM_COUNT makes a record; other types warn and give none.
  static std::shared_ptr<Achievement> getInstance(Type aType, const GameTables& tables = currentGameTables());

  std::string ToString() const override;
  JSONNode toJSON() const override;
  bool parseJSON(const JSONNode& data) override;

  std::string name() const { return getNameByType(type, level); }
  static std::string getNameByType(Type aType, int lv);
  std::string desc() const;

  bool init(const GameTables& tables = currentGameTables()) { return loadPrototypeData(tables); }
  bool loadPrototypeData(const GameTables& tables = currentGameTables());

  // An empty goal list is no goal: 0, never reached.
  int getGoal() const { return getGoalByLevel(level); }
  int getGoalByLevel(int aLevel) const;
  int getReward() const { return getRewardByLevel(level); }
  int getRewardByLevel(int aLevel) const;

  Const::StatisticsType getRelatedStatisticsType() const { return static_cast<Const::StatisticsType>(type); }
  // The statistic's value in the current game (the game record provides it).
  int value() const;
  bool isReachedGoal() const;
  bool levelUp();
  bool isWon() const { return level > 2; }
};
