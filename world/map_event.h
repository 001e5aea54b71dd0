/*
 * Keeps the three kinds of world map record, each able to write itself as JSON and read itself
 * back. A record is made fresh by getInstance, or by getInstanceFromJSON, which builds an empty
 * one and lets parseJSON fill it. An event's type drives its text, sprite and coupon through
 * static lookups, and the member forms just pass their own type on. MapRewards matches events and
 * spots by pointer, while quests and notes point at an event by guid.
 */
#pragma once
// Records of the world map: MapEvent (a site a carriage can fight at), MapLootSpot (goods lost in a
// fight, guarded by the winners) and HumanArmy (a band attacking a village).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/cell.h"
#include "core/dictionary.h"
#include "core/enum.h"
#include "core/my_json_object.h"
#include "core/utils_time.h"
#include "world/coupon.h"

namespace engine {
struct Sprite;
}

class Carriage;
class Creature;
class Village;

// Marks a record that has no place on the map; MapEvent::parseJSON accepts this pair as the one
// exception to its range check.
inline constexpr Cell kNoCell{-9999, -9999};

class MapEvent : public MyJsonObject {
 public:
  // The kinds must run from 1 to TOTAL_TYPE without gaps, since getRandomType casts 1 plus a
  // random number to this enum.
  enum class Type { Unknown = 0, Cave = 1, Dungeon = 2, Tower = 3, Temple = 4, Maze = 5 };
  WM_ENUM_NAMES(Type, Unknown, Cave, Dungeon, Tower, Temple, Maze)
  static constexpr int TOTAL_TYPE = 5;

  Type type = Type::Unknown;
  Cell axis = kNoCell;
  int creatureKey = 0;
  bool bIsQuest = false;

  MapEvent() = default;

  static std::shared_ptr<MapEvent> getInstance(Type aType);
  static std::shared_ptr<MapEvent> getInstanceFromJSON(const JSONNode& data);
  static Type decideType();
  static Type getRandomType();
  static std::vector<Type> getAllTypes();

  static std::string getNameByType(Type aType);
  static std::string getDescByType(Type aType);
  // None outside the five kinds.
  static std::optional<std::string> getSpriteName(Type aType);
  // From the default sheet; none outside the five kinds.
  static std::shared_ptr<engine::Sprite> getSprite(Type aType);
  std::shared_ptr<engine::Sprite> sprite() const { return getSprite(type); }
  static Coupon::Type getRewardCouponType(Type aType);
  static std::optional<std::string> getRewardName(Type aType);

  std::string name() const { return getNameByType(type); }
  std::string desc() const { return getDescByType(type); }
  std::optional<std::string> getRewardName() const { return getRewardName(type); }

  std::string ToString() const override;
  JSONNode toJSON() const override;
  bool parseJSON(const JSONNode& obj) override;
};

class MapLootSpot : public MyJsonObject {
 public:
  Cell axis = kNoCell;
  std::vector<std::shared_ptr<Creature>> enemyList;
  Dictionary<int, int> itemDic;
  // Worth by item key, matching itemDic; MapRewards::giveLoot takes a missing entry as 0.
  Dictionary<int, int> itemWorthDic;

  MapLootSpot() = default;

  static std::shared_ptr<MapLootSpot> getInstance(Cell aAxis);
  static std::shared_ptr<MapLootSpot> getInstanceFromJSON(const JSONNode& data);

  std::string name() const;
  std::string desc() const;

  std::string ToString() const override { return "[MapLootSpot] axis: " + cellText(axis); }
  JSONNode toJSON() const override;
  bool parseJSON(const JSONNode& obj) override;
};

class HumanArmy : public MyJsonObject {
 public:
  static constexpr int TOTAL_TYPE = 5;
  static constexpr int MAX_JOINED_CARRIAGES = 4;

  // Counted from 1; getAttackingVillage takes one off for the lookup, and 0 means that no village
  // is set.
  int attackVillageIdx = 0;
  std::vector<std::shared_ptr<Creature>> enemyList;
  DateTime createdTime = MyUtilsTime::getNowDate();
  // Carriages that joined the battle; owned by the game, not saved.
  std::vector<std::shared_ptr<Carriage>> fightingCarriages;

  HumanArmy() = default;

  static std::shared_ptr<HumanArmy> getInstance(int aVillageIdx);
  static std::shared_ptr<HumanArmy> getInstanceFromJSON(const JSONNode& data);
  static int decideNumber(int lv);

  void init();
  // Returns a copy, so a caller can walk it while carriages join or leave.
  std::vector<std::shared_ptr<Carriage>> getFightingCarriages() const { return fightingCarriages; }
  std::shared_ptr<Village> getAttackingVillage() const;
  // False once MAX_JOINED_CARRIAGES have joined; the list is then unchanged.
  bool addFightingCarriage(const std::shared_ptr<Carriage>& carriage);
  bool removeFightingCarriage(const std::shared_ptr<Carriage>& carriage);
  void clearFightingCarriages() { fightingCarriages.clear(); }

  std::string ToString() const override {
    return "[HumanArmy] attackVillageIdx: " + std::to_string(attackVillageIdx);
  }
  JSONNode toJSON() const override;
  bool parseJSON(const JSONNode& obj) override;
};
