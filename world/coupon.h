/*
 * Couples a coupon's type with the target, effect, duration and colour that describe it. An
 * instance holds its own copy of these values, while the static getPrototype functions and the
 * by-type lookups need only a type. The instance methods key, name and desc pass the fields on to
 * the static versions, so both ways give the same answer for the same values.
 */
#pragma once
// Coupon: a one-shot ticket of a type; its numbers come from the coupons table. A coupon of type c
// (2 to 5) starts the buff of type c - 1.
#include <memory>
#include <string>
#include <vector>

#include "core/enum.h"
#include "core/my_json_object.h"
#include "world/game_tables_fwd.h"

namespace engine {
// Declared only, which is enough for the shared_ptr that getSprite returns.
struct Sprite;
}

class Coupon : public MyJsonObject {
 public:
  enum class Type {
    Unknown = 0,
    Tavern = 1,
    Exp_More = 2,
    Popular_Item = 3,
    Build_Cheaper = 4,
    Reclaim_Cheaper = 5
  };
  WM_ENUM_NAMES(Type, Unknown, Tavern, Exp_More, Popular_Item, Build_Cheaper, Reclaim_Cheaper)

  static constexpr int TOTAL_TYPE = 5;
  static constexpr int MAX = 8;
  static constexpr int KEY_FACTOR = 10000;

  Type type = Type::Unknown;
  std::string colorHex = "ffffff";
  // Compared as exact text with "village" and "carriage"; any other value, the initial empty one
  // included, makes both isWorkingOn checks false.
  std::string target;
  // A percentage: effectFactor turns 25 into 0.25.
  int effect = 0;
  int duration = 0;

  Coupon() = default;
  // The default tables are looked up anew at each call, not once at start-up.
  static std::shared_ptr<Coupon> getInstance(Type aType, const GameTables& tables = currentGameTables());

  std::string ToString() const override;
  JSONNode toJSON() const override;
  bool parseJSON(const JSONNode& data) override;

  bool init(const GameTables& tables = currentGameTables()) { return loadPrototypeData(tables); }
  bool loadPrototypeData(const GameTables& tables = currentGameTables());

  int key() const { return getKey(type); }
  static int getKey(Type aType);
  static Type parseKey(int aKey);
  static bool isCorrectKey(int aKey);

  static std::vector<Type> getAllTypes();
  static std::vector<Type> getAllTypesByTarget(const std::string& aTarget);
  static std::vector<Type> getAllWorkingOnVillageTypes() { return getAllTypesByTarget("village"); }
  static std::vector<Type> getAllWorkingOnCarriageTypes() { return getAllTypesByTarget("carriage"); }
  bool isWorkingOnVillage() const { return target == "village"; }
  bool isWorkingOnCarriage() const { return target == "carriage"; }

  static std::string getPrototypeTarget(Type aType);
  static int getPrototypeEffect(Type aType);
  static int getPrototypeDuration(Type aType);
  static std::string getPrototypeColorHex(Type aType);
  static std::string getColorHexByType(Type aType) { return getPrototypeColorHex(aType); }
  // Hands out a reference, so the node it belongs to must outlive its use.
  static const JSONNode& getPrototypeData(Type aType, const std::string& paramKey,
                                          const GameTables& tables = currentGameTables());

  // The buff a coupon starts: type - 1 for types 2 to 5, else Unknown.
  static int getRelatedBuffTypeValue(Type aType);

  std::string name() const { return getNameByType(type); }
  static std::string getNameByType(Type aType);
  // Describes this coupon's own effect and duration, so values changed on the instance show up in
  // the text.
  std::string desc() const { return getDescByType(type, effect, duration); }
  static std::string getDescByType(Type aType, int aEffect, int aDuration);

  float effectFactor() const { return static_cast<float>(effect) / 100.0f; }
  static Type getRandomType();
  static std::string getSpriteName() { return "icon_coupon"; }
  // The same icon for every type; the caller tints it with the coupon's colour.
  static std::shared_ptr<engine::Sprite> getSprite(Type aType);
};
