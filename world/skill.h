#pragma once
// A monster's skill: a bonus it brings to the carriage it guards. The strength of one level comes
// from the skills table, so a skill read back always uses the current table.
#include <string>
#include <vector>

#include "core/enum.h"
#include "core/json_node.h"
#include "core/my_json_object.h"
#include "world/game_tables_fwd.h"

class Skill : public MyJsonObject {
 public:
  enum class Type { Unknown = 0, Trade = 1, Speed = 2, Capacity = 3, Loading = 4, Armor = 5, Maintain = 6 };
  WM_ENUM_NAMES(Type, Unknown, Trade, Speed, Capacity, Loading, Armor, Maintain)

  static constexpr int TOTAL_TYPE = 6;

  Type type = Type::Unknown;
  int level = 0;

  Skill() = default;

  static std::shared_ptr<Skill> getInstance(Type aType, int aLevel,
                                            const GameTables& tables = currentGameTables());
  static std::shared_ptr<Skill> getInstanceFromJSON(const JSONNode& data);

  std::string ToString() const override;
  JSONNode toJSON() const override;
  bool parseJSON(const JSONNode& data) override;

  bool init(const GameTables& tables = currentGameTables()) { return loadPrototypeData(tables); }
  bool loadPrototypeData(const GameTables& tables = currentGameTables());

  static Type getRandomType();
  static std::vector<Type> getAllTypes();

  // level x the effect of one level.
  int effect() const;
  // effect / 1000.
  float effectFactor() const;
  bool isPercentage() const { return bPercentage; }

  // The localised description with the effect text.
  std::string desc() const;
  std::string getEffectString() const { return getEffectString(effect(), bPercentage); }
  // A per-mille effect as a percentage with at most one decimal, else a number of points.
  static std::string getEffectString(int effectVal, bool bPercentage);

  static int getEffect(Type aType, int aLevel, const GameTables& tables = currentGameTables());
  static int getPrototypeEffect(Type aType, const GameTables& tables = currentGameTables());
  // One member of the type's row, or the none node.
  static const JSONNode& getPrototypeData(Type aType, const std::string& paramKey,
                                          const GameTables& tables = currentGameTables());

 private:
  int baseEffect = 0;
  bool bPercentage = false;
};
