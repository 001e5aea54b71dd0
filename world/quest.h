#pragma once
// Quest: a village's task for the player, paid in crystals. A village holds at most one; the game at
// most ten.
#include <memory>
#include <optional>
#include <string>

#include "core/enum.h"
#include "core/my_json_object.h"

class Village;

class Quest : public MyJsonObject {
 public:
  enum class Type {
    Unknown = 0,
    Purchase = 1,
    Build = 2,
    Upgrade = 3,
    Remove_Wild = 4,
    Hire = 5,
    Explore_Dungeon = 6,
    Unlock_Item = 7
  };
  WM_ENUM_NAMES(Type, Unknown, Purchase, Build, Upgrade, Remove_Wild, Hire, Explore_Dungeon, Unlock_Item)

  static constexpr int TOTAL_TYPE = 7;
  static constexpr int BASE_PURCHASE_TOTAL_VALUE = 30000;
  static constexpr int BASE_REMOVE_WILD_NUMBER = 4;
  static constexpr int BASE_HIRE_NUMBER = 1;
  static constexpr int BASE_REWARD = 3;

  Type type = Type::Unknown;
  int targetKey = 0;
  std::optional<std::string> targetGuid;
  int targetNum = 99999;
  int progress = 0;
  int difficulty = 100;
  int villageIdx = 0;
  std::optional<std::string> extraInfo;
  bool bHasNotified = false;

  Quest() = default;

  static Type getRandomType();
  static std::shared_ptr<Quest> getInstance(Type aType, int aVillageIdx);
  // None (logged) when the saved quest names no village.
  static std::shared_ptr<Quest> getInstanceFromJSON(const JSONNode& data);

  // The quest's village, looked up once in the current game.
  std::shared_ptr<Village> village() const;
  std::string name() const;
  std::string desc() const;

  bool increaseProgress(int val, bool bNotify);
  void decreaseProgress(int val);
  bool isCompleted() const { return progress >= targetNum; }
  float getCompletePercent() const;
  int getReward() const;
  void remove();

  std::string ToString() const override;
  JSONNode toJSON() const override;
  bool parseJSON(const JSONNode& obj) override;

 private:
  void init();
  bool check();
  void decideTarget();

  mutable std::weak_ptr<Village> _village;
};
