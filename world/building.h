#pragma once
// Building: what stands on one plot of a village's land. Its prototype numbers (styles, staff,
// value, range, cost) come from the buildings table; value and costs follow from them and the level.
#include <memory>
#include <string>
#include <vector>

#include "core/cell.h"
#include "core/enum.h"
#include "core/my_json_object.h"
#include "world/game_tables_fwd.h"

namespace engine {
struct Sprite;
}

class Village;

class Building : public MyJsonObject {
 public:
  enum class Type {
    Unknown = 0,
    Hall = 1,
    Association = 2,
    Market = 3,
    Tavern = 4,
    Residence = 5,
    Factory = 6
  };
  WM_ENUM_NAMES(Type, Unknown, Hall, Association, Market, Tavern, Residence, Factory)
  enum class Kind { Unknown = 0, Public = 1, Residence = 2, Commercial = 3 };
  WM_ENUM_NAMES(Kind, Unknown, Public, Residence, Commercial)

  static constexpr int TOTAL_NON_COMMERCIAL_TYPE = 5;
  static constexpr int TOTAL_COMMERCIAL_TYPE = 1;
  static constexpr int TOTAL_TYPE = 6;
  static constexpr int KEY_FACTOR = 1000;
  static constexpr float LEVEL_FACTOR = 0.2f;
  static constexpr int BASE_PRODUCE_SPEED = 100;
  static constexpr int BASE_DESTROY_DECR_HAPPINESS = 5;
  static constexpr float LEVEL_COST_FACTOR = 1.2f;
  static constexpr float DESTROY_COST_FACTOR = 0.5f;
  static constexpr int SCORE_EMPTY = 5;

  Type type = Type::Unknown;
  int style = 0;
  int level = 1;
  int exp = 0;
  bool bShutdown = false;
  Kind kind = Kind::Unknown;
  int workers = 0;
  Cell axis{-9999, -9999};
  // The owning village; not owned, not saved.
  std::weak_ptr<Village> belongVillage;
  bool bHasMarket = false;
  int totalStyles = 0;
  int specialVal = 0;
  int range = 0;
  int baseCost = 0;

  Building() = default;
  static std::shared_ptr<Building> getInstance(Type aType, int aLevel, int aStyle,
                                               const GameTables& tables = currentGameTables());

  std::string ToString() const override;
  JSONNode toJSON() const override;
  bool parseJSON(const JSONNode& data) override;
  virtual void init(const GameTables& tables = currentGameTables());

  bool loadPrototypeData(const GameTables& tables = currentGameTables());
  void initKind();

  int itemKey() const { return _itemKey; }
  void setItemKey(int v) { _itemKey = v; }
  int key() const { return getKey(type, _itemKey); }
  static int getKey(Type aType, int aItemKey);
  static Type getTypeByKey(int aKey);
  static void parseKey(int aKey, Type& outType, int& outItemKey);

  // A factory notes whether it lies within some market's range of its village.
  void checkNearbyMarket(bool bShowLog);
  // The plots within range of this building; none without a village.
  std::vector<Cell> getNearbyAxisList() const;

  float getEfficiency() const;
  int reqWorkers() const;
  float levelFactor() const;
  int getValue() const;
  float getProduceSpeedFactor() const;
  int getMaxCreatureTypeVal() const;
  int getExtraCreatureTypeWeight() const;

  int getBuildCost() const { return getBuildCost(type, _itemKey); }
  static int getBuildCost(Type aType, int aItemKey);
  int getUpgradeCost() const { return getUpgradeCost(type, level, _itemKey); }
  static int getUpgradeCost(Type aType, int aLevel, int aItemKey);
  int getDestroyCost() const { return getDestroyCost(type, level); }
  static int getDestroyCost(Type aType, int aLevel);
  int getDestroyDownHappiness() const;
  static int getPrototypeCost(Type aType, const GameTables& tables = currentGameTables());
  static const JSONNode& getPrototypeData(Type aType, const std::string& paramKey,
                                          const GameTables& tables = currentGameTables());

  void upgrade() { level += 1; }
  void downgrade() { level -= 1; }
  int score() const { return getScore(); }
  int getScore() const;

  bool isPublicFacility() const { return kind == Kind::Public; }
  bool isResidence() const { return kind == Kind::Residence; }
  bool isCommercial() const { return kind == Kind::Commercial; }
  static bool isCommercialType(Type aType) { return aType == Type::Factory; }
  bool isDestroyable() const { return type != Type::Hall; }
  bool isAbleToShutdown() const;
  bool hasWorkingArea() const { return range > 0; }
  bool isPowerUp() const { return false; }
  bool isNeedMoreWorkers() const { return !isResidence() && workers < reqWorkers(); }

  static std::vector<Type> getAllTypes();
  static std::vector<Type> getAllNonCommercialTypes();
  static std::vector<Type> getAllCommercialTypes() { return {Type::Factory}; }
  static std::vector<Type> getAllPublicFacilityTypes();
  static Type getTypeByItemProduct(int) { return Type::Factory; }
  static Type getRandomType();
  static Type getRandomCommercialType() { return Type::Factory; }
  static bool isCorrectKey(int aKey) { return aKey >= 1001 && aKey <= 6000; }

  // The factory name an item is made in; empty (with a warning) for an item of unknown kind.
  static std::string getMappingNameByItemKey(int aItemKey);
  std::string getSpriteName() const { return getSpriteNameByType(type, 0, style, _itemKey); }
  // Empty for an empty plot.
  static std::string getSpriteNameByType(Type aType, int index, int aStyle, int aItemKey);
  // From "village_atlas"; none for an empty plot. `sprite` is frame 0.
  static std::shared_ptr<engine::Sprite> getSpriteByType(Type aType, int index, int aStyle, int aItemKey);
  std::shared_ptr<engine::Sprite> getSprite(int index) const {
    return getSpriteByType(type, index, style, _itemKey);
  }
  std::shared_ptr<engine::Sprite> sprite() const { return getSprite(0); }
  // The product's sprite; none without a product.
  std::shared_ptr<engine::Sprite> getItemSprite() const;

  std::string name() const { return getNameByType(type, _itemKey); }
  // "Unknown" for an empty plot; a factory is named by the building its product is made in.
  static std::string getNameByType(Type aType, int aItemKey);
  static std::string getNameByKey(int aKey);
  static std::string getFactoryName(int aItemKey);
  std::string getField() const { return getFieldName(type); }
  static std::string getFieldName(Type aType);
  // Level, value, staff and range, one line each.
  std::string desc() const;

  std::string logHead() const;

 private:
  int _itemKey = 0;
  int _reqWorkers = 0;
};
