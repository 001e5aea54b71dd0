/*
 * Keeps a fighter's lasting data (kind, type, rarity, points, level, exp) beside the numbers
 * derived from it (con, att, def, maxHp) and its state in a fight. The derived numbers are plain
 * fields and do not follow by themselves: feedAttr has to run after a change to what they rest on.
 * Instance methods such as key, getHireCost and getDeadExp forward to static versions, which
 * answer for a creature that has not been built.
 */
#pragma once
// Creature: every fighter of the game: tavern monsters and guards, human enemies, and (through
// Villager) the villagers. Identified by key = kind x 100 + type; its grow points come from the
// creatures table and its attributes from those points and its level.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/enum.h"
#include "core/my_json_object.h"
#include "engine/object_math.h"
#include "world/game_tables_fwd.h"
#include "world/skill.h"

namespace engine {
// An incomplete type is enough for the shared_ptr in getSprite.
struct Sprite;
}

// The weak_ptr below needs only this name; the full class is included where feedAttr calls into
// it.
class Carriage;

class Creature : public MyJsonObject {
 public:
  // The values are part of every key, so renumbering a kind would make existing keys name other
  // creatures.
  enum class Kind {
    Unknown = 0,
    Undead = 1,
    Jungle = 2,
    Sea = 3,
    Forest = 4,
    Field = 5,
    Cave = 6,
    Devil = 7,
    Ice = 8,
    Human = 90
  };
  WM_ENUM_NAMES(Kind, Unknown, Undead, Jungle, Sea, Forest, Field, Cave, Devil, Ice, Human)
  enum class Rarity { Unknown = 0, Normal = 1, Magic = 2, Rare = 3, Epic = 4, Legendary = 5 };
  WM_ENUM_NAMES(Rarity, Unknown, Normal, Magic, Rare, Epic, Legendary)

  static constexpr int TOTAL_KIND = 8;
  // With TOTAL_HUMAN_TYPE, sets the highest type that the two parse methods accept.
  static constexpr int TOTAL_TYPE = 12;
  static constexpr int TOTAL_HUMAN_TYPE = 12;
  static constexpr int TOTAL_RARITY = 5;
  // Types must stay below this, or keys of neighbouring kinds would collide.
  static constexpr int KIND_KEY_FACTOR = 100;
  // Indexed by rarity - 1. The weights add up to 1000, so without an offset Legendary comes up 3
  // times in 1000.
  static constexpr std::array<int, 5> RARITY_WEIGHT_ARRAY = {532, 375, 75, 15, 3};
  // Also indexed by rarity - 1; Normal adds nothing to the hire cost.
  static constexpr std::array<int, 5> RARITY_COST_ARRAY = {0, 3, 9, 27, 81};
  static constexpr int COST_PER_TYPE = 3;
  static constexpr int EXTRA_ATTR_PER_TYPE = 2;
  static constexpr int EXTRA_ATTR_PER_RARITY = 3;
  static constexpr int BASE_TYPE_WEIGHT = 25;
  static constexpr int CON_HP_FACTOR = 10;
  static constexpr float LEVEL_FACTOR = 0.5f;
  static constexpr float MAINTAIN_COST_FACTOR = 5.0f;
  static constexpr int BASE_DEAD_EXP = 100;
  static constexpr float DEAD_EXP_LEVEL_FACTOR = 0.091f;
  static constexpr int BASE_EXP = 100;
  static constexpr int EMPTY_TEAM_INDEX = 999;
  static constexpr int MAX_NAME_LENGTH = 20;
  static constexpr float RATE_BASE_VALUE = 1000.0f;
  // Fits in an int with room to spare; increaseExp stops here.
  static constexpr int MAX_EXP = 999999999;

  Kind kind = Kind::Unknown;
  int type = 0;
  Rarity rarity = Rarity::Unknown;
  // Null for a creature of Normal rarity fresh from getInstance; users must test it, as toJSON
  // does.
  std::shared_ptr<Skill> skill;
  // The total earned so far, not the progress since the last level.
  int exp = 0;
  int level = 1;
  // The grow points, which are saved; the attributes are these times levelFactor, rounded.
  int pCon = 0, pAtt = 0, pDef = 0;
  int killCount = 0, loseCount = 0;
  // Derived by feedAttr, so a value written here lasts only until its next run.
  int con = 0, att = 0, def = 0;
  int hp = 0, maxHp = 0;
  engine::Vec2 standPos;
  // The carriage this creature guards; not owned, not saved.
  std::weak_ptr<Carriage> belongCarriage;
  float tmpExpFactor = 1.0f;
  bool bDidLevelUp = false;
  bool bEnemy = false, bActed = false;
  // Written by the short form only; the full form does not carry it.
  bool bDeadForever = false;

  Creature() = default;

  // --- Creation and copies ---
  static std::shared_ptr<Creature> getInstance(int aKey, Rarity aRarity,
                                               const GameTables& tables = currentGameTables());
  // With bRandomize, 2 grow points may move from one attribute to another; the total stays the
  // same.
  static std::shared_ptr<Creature> getInstance(Kind aKind, int aType, Rarity aRarity, bool bRandomize,
                                               const GameTables& tables = currentGameTables());
  static std::shared_ptr<Creature> getInstanceFromJSON(const JSONNode& data);
  static std::shared_ptr<Creature> getInstanceFromSimpleJSON(const JSONNode& data);
  std::shared_ptr<Creature> copy() const { return copy(*this); }
  static std::shared_ptr<Creature> copy(const Creature& source);
  void assignRarity(Rarity aRarity);

  // --- Virtual operations ---
  std::string ToString() const override;
  JSONNode toJSON() const override;
  bool parseJSON(const JSONNode& data) override;
  // Overwrites the grow points and refills hp, so calling it on a creature in use discards points
  // gained since.
  virtual void init(const GameTables& tables = currentGameTables());
  virtual std::string getSpriteName() const { return getSpriteName(kind, type); }
  virtual std::string name() const;
  virtual bool loadPrototypeData(const GameTables& tables = currentGameTables());
  virtual bool loadPrototypeData(const std::string& aKey, const GameTables& tables = currentGameTables());

  // --- Keys and random picks ---
  static int getKey(Kind aKind, int aType);
  int key() const { return getKey(kind, type); }
  static void parseKey(int aKey, Kind& outKind, int& outType);
  static std::vector<int> getAllKeys();
  static std::vector<int> getAllHumanKeys();
  static std::vector<int> getKeysByKind(Kind aKind);
  static int getRandomKey();
  static int getRandomKeyByKind(Kind aKind);
  static Kind getRandomKind();
  static Rarity getRandomRarity();
  // Entry i is the weight of type i + 1, which is why the draws add 1 to the index they get.
  static std::vector<int> getTypeWeightArray(int maxType, int offset);
  static int getRandomTypeByWeight(int maxType, int offset);
  static int getRandomHumanTypeByWeight(int maxType, int offset);
  static int getRandomHumanKey(int maxType);
  static std::vector<int> getRarityWeightArray(int offset);
  static Rarity getRandomRarityByWeight(int offset);

  // --- Attributes, levels and experience ---
  void feedAttr();
  int calculateBasicAttr(int growPts) const;
  float levelFactor() const;
  static int calculateMaxHp(int aConVal);
  // Restores hp up to the present maxHp without recalculating it; after a change of level or
  // points feedAttr is the call to use.
  void reset() { hp = maxHp; }
  void resetForFight() { hp = maxHp; }
  void assignLevel(int lv);
  bool attemptLevelUp(bool bForce);
  int increaseExp(int val);
  static int calculateReqExp(int lv);
  int getDeadExp() const { return getDeadExp(level); }
  static int getDeadExp(int lv);
  // Puts this creature's own level in as lv, so the penalty applies when it outranks the enemy.
  int calculateGainedExp(int baseExp, int enemyLv, float levelModifier) const {
    return calculateGainedExp(baseExp, level, enemyLv, levelModifier);
  }
  static int calculateGainedExp(int baseExp, int lv, int enemyLv, float levelModifier);
  static int calculateDamage(const Creature& attacker, const Creature& target);
  bool isAlive() const { return hp > 0; }
  bool isHuman() const { return kind == Kind::Human; }
  // Covers everything that is not Human, an Unknown kind included.
  bool isMonster() const { return kind != Kind::Human; }
  int getTotalGrowAttrPoints() const;
  static int getCorrectTotalGrowAttrPts(int aType, Rarity aRarity);
  void feedSkill(const GameTables& tables = currentGameTables());
  void randomizeGrowAttr();
  bool increaseRandomGrowAttr(int val);
  bool decreaseRandomGrowAttr(int val);
  void levelUp();
  void increaseGrowAttrByRarity();

  // --- Costs ---
  int getHireCost() const { return getHireCost(type, rarity); }
  static int getHireCost(int aType, Rarity aRarity);
  int getMaintainCost() const;

  // --- Display ---
  static std::string getSpriteName(Kind aKind, int aType);
  static std::string getSpriteName(int aKey);
  // From "creature_atlas".
  std::shared_ptr<engine::Sprite> getSprite() const;
  std::string getTypeDisplayStr() const { return getTypeDisplayStr(type); }
  static std::string getTypeDisplayStr(int aType);
  std::string getRarityColor() const { return getColorByRarity(rarity); }
  // Six hexadecimal digits.
  static std::string getColorByRarity(Rarity aRarity);

  std::string getRarityText(bool bShorter) const { return getRarityText(rarity, bShorter); }
  static std::string getRarityText(Rarity aRarity, bool bShorter);
  // Hit points and attack, the numbers sized and coloured.
  std::string basicInfo() const;

  // --- Saved forms ---
  JSONNode toSimpleJSON() const;
  // On success the creature has the exp its level requires and full hp, whatever it held before.
  bool parseSimpleJSON(const JSONNode& data);
  // The members of the short form, for building or checking it (core/json_form.h).
  template <class Form>
  void writeSimpleForm(Form& f) const;

  // --- Prototype reads ---
  static std::vector<int> getPrototypeBasicAttr(const std::string& aKey,
                                                const GameTables& tables = currentGameTables());
  // Gives a reference and no copy, so keep the tables alive while it is in use.
  static const JSONNode& getPrototypeData(const std::string& key, const std::string& paramKey,
                                          const GameTables& tables = currentGameTables());

  std::string logHead() const;
  void log(const std::string& str) const;
  void logWarning(const std::string& str) const;
  void logError(const std::string& str) const;

 protected:
  // Mutable so that the const name method can fill it on first use; empty means not fetched yet.
  mutable std::string _name;
};
