#pragma once
// Item: the catalogue entry of a trade good, a short-lived view built from the items table. The rest
// of the world holds item keys and counts, never Item objects.
//
// The prototype getters read a catalogue resolved once per load of the items table (typed fields,
// recipes, ingredient keys, indexed by key); base prices walk the recipe chain once per load.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/dictionary.h"
#include "core/enum.h"
#include "core/json_node.h"
#include "core/my_json_object.h"
#include "engine/object_math.h"
#include "world/game_tables_fwd.h"

namespace engine {
struct Sprite;
}

class Item : public MyJsonObject {
 public:
  enum class Kind {
    Unknown = 0,
    Mineral = 1,
    Animal = 2,
    Wood = 3,
    Food = 4,
    Material = 5,
    Magic = 6,
    Tool = 7,
    Weapon = 8,
    Armor = 9,
    Potion = 10
  };
  WM_ENUM_NAMES(Kind, Unknown, Mineral, Animal, Wood, Food, Material, Magic, Tool, Weapon, Armor, Potion)

  static constexpr int TOTAL_TIER = 4;
  static constexpr int TOTAL_KIND = 10;
  static constexpr int KEY_FACTOR = 100;
  static constexpr float TIER_PRICE_FACTOR = 2.2f;
  static constexpr float SIZE_WEIGHT_DIFF_FACTOR = 0.05f;
  static constexpr float PRODUCE_SPEED_SCORE_FACTOR = 0.85f;
  static constexpr float OVERALL_SCORE_FACTOR = 0.25f;

  int key = 0;
  Kind kind = Kind::Unknown;
  int price = 0;
  int weight = 9999;
  int size = 9999;
  int produceSpeed = 0;
  Dictionary<int, int> recipe;
  int outputNum = 1;

  Item() = default;

  // --- Catalogue ---

  static std::shared_ptr<Item> getInstance(int aKey);
  static int getBasePrice(int key);
  // Forgets the resolved catalogue; the next lookup resolves the items table again. The static data
  // load calls it after reading the table, and so must anything that edits the table.
  static void reloadCatalogue();
  // Changes with every reload: what was derived from the catalogue before is out of date.
  static uint64_t catalogueGeneration();

  static std::string getNameByKey(int aKey);
  static int getTierByKey(int key);
  static int getTypeNumberByTier(int aTier);
  static std::vector<int> getAllKeysByTier(int aTier);
  static std::vector<int> getAllKeys();
  static int getRandomKey();
  static int getRandomKeyByTier(int aTier);
  static bool isCorrectKey(int key);
  static std::string getWeightDisplayStr(int aWeight, bool bAppendUnit = false, int unitFontSize = 0);
  static std::string getSizeDisplayStr(int aSize, bool bAppendUnit = false, int unitFontSize = 0);
  static std::string getSpriteName(int aKey);
  // The good's picture in the goods sheet.
  static std::shared_ptr<engine::Sprite> getSpriteByKey(int aKey);

  // The field of the good's static record; the none node when the good or the field is missing.
  static const JSONNode& getPrototypeData(int aKey, const std::string& paramKey,
                                          const GameTables& tables = currentGameTables());
  static Kind getPrototypeKind(int key);
  static int getPrototypePrice(int key);
  // One unit's size and weight; 9999 for a key the items table lacks.
  static int getPrototypeWeight(int key);
  static int getPrototypeSize(int key);
  // "produce_speed", 0 when missing.
  static int getPrototypeProduceSpeed(int key);
  static int getPrototypeOutput(int key);
  // None when the record has no recipe object.
  static std::optional<Dictionary<int, int>> getPrototypeRecipe(int key);
  // The same recipe without a copy (nullptr for none); valid until the catalogue reloads.
  static const Dictionary<int, int>* findPrototypeRecipe(int key);
  // The recipe's ingredient keys in its order; empty without a recipe.
  static const std::vector<int>& getPrototypeIngredients(int key);
  // "mapping_building", empty when missing.
  static std::string getPrototypeMappingBuilding(int key);

  // --- One good ---

  virtual void init();
  bool loadPrototypeData(const GameTables& tables = currentGameTables());

  std::string name() const { return getNameByKey(key); }
  int tier() const { return getTierByKey(key); }
  std::string getSpriteName() const { return getSpriteName(key); }
  std::shared_ptr<engine::Sprite> sprite() const { return getSpriteByKey(key); }
  std::string getRecipeString() const;
  float calculateScore(bool bShowLog = false) const;

  std::string ToString() const override;
  JSONNode toJSON() const override;
  bool parseJSON(const JSONNode& obj) override;

  void log(const std::string& str) const;
  void logWarning(const std::string& str) const;
  void logError(const std::string& str) const;
};
