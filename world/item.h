#pragma once
// Item: the catalogue entry of a trade good. World part 1 completes this class (instances,
// recipes, names, sprites); these static table reads are what the carriage, chest and building
// records need of it.
#include <string>

#include "core/enum.h"
#include "core/json_node.h"

class Item {
 public:
  enum class Kind {
    Unknown = 0, Mineral = 1, Animal = 2, Wood = 3, Food = 4, Material = 5,
    Magic = 6, Tool = 7, Weapon = 8, Armor = 9, Potion = 10
  };
  WM_ENUM_NAMES(Kind, Unknown, Mineral, Animal, Wood, Food, Material, Magic, Tool, Weapon, Armor, Potion)

  static int getTierByKey(int key);
  // One unit's size and weight; 9999 for a key the items table lacks.
  static int getPrototypeSize(int key);
  static int getPrototypeWeight(int key);
  // "produce_speed", 0 when missing.
  static int getPrototypeProduceSpeed(int key);
  // "mapping_building", empty when missing.
  static std::string getPrototypeMappingBuilding(int key);
  // The kind named by "kind", Unknown when missing.
  static Kind getPrototypeKind(int key);
  // The catalogue base price, built from the recipe chain.
  static int getBasePrice(int key);

 private:
  static const JSONNode& prototypeMember(int key, const char* name);
};
