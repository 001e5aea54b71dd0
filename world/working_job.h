#pragma once
// WorkingJob: a short piece of work the player orders on one village cell (reclaim, build, upgrade).
// The village keeps its jobs by cell; they are never saved.
#include <memory>
#include <string>

#include "core/cell.h"
#include "core/enum.h"
#include "core/my_json_object.h"
#include "core/utils_time.h"
#include "world/building.h"

class Village;

class WorkingJob : public MyJsonObject {
 public:
  enum class Type { Unknown = 0, Reclaim = 1, Build = 2, Upgrade = 3 };
  WM_ENUM_NAMES(Type, Unknown, Reclaim, Build, Upgrade)
  static constexpr int TOTAL_TYPE = 3;
  static constexpr int DEFAULT_DURATION = 3;
  // remainTime of a job whose time is counted from startTime.
  static constexpr int COUNT_FROM_START = 999999999;

  Type type = Type::Unknown;
  Cell axis{-9999, -9999};
  int remainTime = COUNT_FROM_START;
  int villageIdx = 0;
  Building::Type bdType = Building::Type::Unknown;
  int targetItemKey = 0;
  int cost = 0;
  // 0 not completed, 1 completed, 2 failed.
  int bCompletedResult = 0;
  DateTime startTime = MyUtilsTime::getNowDate();

  WorkingJob() = default;

  static std::shared_ptr<WorkingJob> getInstance(Type aType);
  static std::shared_ptr<WorkingJob> getInstanceFromJSON(const JSONNode& data);
  void init() {}
  int getStartingRemainTime() const;
  std::shared_ptr<Village> getVillage() const;
  bool complete();

  static std::string getNameByType(Type aType);
  static std::string getDescByType(Type aType);
  std::string name() const { return getNameByType(type); }
  std::string desc() const { return getDescByType(type); }

  std::string ToString() const override;
  JSONNode toJSON() const override;
  bool parseJSON(const JSONNode& obj) override;
};
