#pragma once
// GameTables: the game's static data tables (assets/Data), the lookups into them, the terrain price
// matrix and the testing table. The game manager holds the run's tables and reads them once per run;
// the model's prototype reads are handed a `const GameTables&` (the run's by default), so a table
// made by hand builds creatures, skills or buildings without the manager.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/const.h"
#include "core/json_node.h"
#include "world/achievement.h"
#include "world/building.h"
#include "world/coupon.h"
#include "world/game_tables_fwd.h"
#include "world/item.h"
#include "world/skill.h"

class GameTables {
 public:
  JSONNode testingDatas, villageBasicDatas, itemBasicDatas, buildingBasicDatas, creatureBasicDatas,
      skillBasicDatas, couponBasicDatas, terrainBasicDatas, achievementBasicDatas;
  // Price score of item kind k (column k - 1) on terrain t (row t).
  std::array<std::array<int, 10>, static_cast<int>(Const::Terrain::TOTAL)> terrainItemPriceMatrix{};

  // Reads the nine tables from the resources and rebuilds the matrix; a missing or broken table reads
  // as empty (logged).
  void load();

  const JSONNode& getVillageBasicData(int index) const;
  const JSONNode& getItemBasicData(int itemKey) const;
  const JSONNode& getCreatureBasicData(const std::string& key) const;
  const JSONNode& getBuildingBasicData(Building::Type type) const;
  const JSONNode& getSkillBasicData(Skill::Type type) const;
  const JSONNode& getCouponBasicData(Coupon::Type type) const;
  const JSONNode& getTerrainBasicData(Const::Terrain tr) const;
  const JSONNode& getAchievementBasicData(Achievement::Type type) const;

  // The matrix cell; outside it, 0 (logged).
  int getTerrainPriceScore(Const::Terrain tr, Item::Kind itKind) const;
  // A member of the testing table, or none (warned).
  const JSONNode& getTestingData(const std::string& key) const;

  // Makes these the run's tables (currentGameTables) until withdrawn; the game manager installs its own.
  static void install(const GameTables* tables);
  // Withdraws these tables if they are the run's.
  static void withdraw(const GameTables* tables);

  // Positions of a table's members by name, so that a lookup by key does not scan the table. A hit
  // is checked against the member's name and a miss looks again, so a table edited in place still
  // reads right; the index is rebuilt when the table's size changes.
  class TableIndex {
   public:
    const JSONNode& find(const JSONNode& table, std::string_view name) const;
    void clear() const {
      positions_.clear();
      size_ = 0;
    }

   private:
    struct Hash {
      using is_transparent = void;
      size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    void rebuild(const JSONNode& table) const;
    mutable std::unordered_map<std::string, size_t, Hash, std::equal_to<>> positions_;
    mutable size_t size_ = 0;
  };

 private:
  void buildTerrainMatrix();
  TableIndex villageIndex, itemIndex, creatureIndex;
};
