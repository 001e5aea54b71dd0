/*
 * Builds skills and turns their level into an effect. A skill stores its type and level, while the
 * effect of one level and its unit are copied from the skills table by loadPrototypeData(). That
 * copy must follow any change of type, which is why both creation and reading back end with it.
 * The static lookups read the table directly and need no skill object.
 */
#include "world/skill.h"

#include "core/my_utils.h"
#include "core/numeric.h"
#include "world/game_tables.h"
#include "world/json_read.h"
#include "world/record_names.h"

std::shared_ptr<Skill> Skill::getInstance(Type aType, int aLevel, const GameTables& tables) {
  auto sk = std::make_shared<Skill>();
  sk->type = aType;
  sk->level = aLevel;
  // When the table has no usable row the skill is still returned, with a base effect of 0 and so
  // no bonus.
  sk->loadPrototypeData(tables);
  return sk;
}

std::shared_ptr<Skill> Skill::getInstanceFromJSON(const JSONNode& data) {
  auto sk = std::make_shared<Skill>();
  sk->parseJSON(data);
  return sk;
}

// Both members are optional in a row, and an absent one keeps its current value. A member of the
// wrong kind ends the load, and an effect read before that point stays set.
bool Skill::loadPrototypeData(const GameTables& tables) {
  if (type == Type::Unknown) return false;
  const JSONNode& row = tables.getSkillBasicData(type);
  if (!row.isObject()) {
    MyUtils::logWarning("cannot get skill basic data! type: " + enums::toString(type));
    return false;
  }
  if (const JSONNode* e = row.find("effect")) {
    if (!e->isNumber()) {
      MyUtils::logError("get exception: the member \"effect\" is not a number");
      return false;
    }
    baseEffect = e->asInt();
  }
  if (const JSONNode* p = row.find("is_percent")) {
    if (!p->isBool()) {
      MyUtils::logError("get exception: the member \"is_percent\" is not a boolean");
      return false;
    }
    bPercentage = p->asBool();
  }
  return true;
}

Skill::Type Skill::getRandomType() {
  return static_cast<Type>(1 + MyUtils::randomInt(TOTAL_TYPE));
}

std::vector<Skill::Type> Skill::getAllTypes() {
  // Written out by hand, so a new type must be added here as well as to the enumeration and
  // TOTAL_TYPE.
  return {Type::Trade, Type::Speed, Type::Capacity, Type::Loading, Type::Armor, Type::Maintain};
}

int Skill::effect() const {
  // Level 3 with a base effect of 50 gives 150, which effectFactor() turns into 0.15.
  return numeric::mulWrap(level, baseEffect);
}

float Skill::effectFactor() const {
  return static_cast<float>(effect()) / 1000.0f;
}

int Skill::getEffect(Type aType, int aLevel, const GameTables& tables) {
  return numeric::mulWrap(aLevel, getPrototypeEffect(aType, tables));
}

int Skill::getPrototypeEffect(Type aType, const GameTables& tables) {
  const JSONNode& e = getPrototypeData(aType, "effect", tables);
  // A missing row, a missing member and a value that is not a number all count as 0.
  return e.isNumber() ? e.asInt() : 0;
}

// Returns a reference rather than a copy, so the result must not outlive the tables.
const JSONNode& Skill::getPrototypeData(Type aType, const std::string& paramKey, const GameTables& tables) {
  const JSONNode& row = tables.getSkillBasicData(aType);
  if (!row.isObject()) {
    MyUtils::logError("aType: " + enums::toString(aType) + ", paramKey: " + paramKey);
    MyUtils::logWarning("e: no skill basic data");
    return JSONNode::none();
  }
  return row[paramKey];
}

std::string Skill::ToString() const {
  return "[Skill][L" + std::to_string(level) + "] type: " + enums::toString(type) +
         ", effect: " + std::to_string(effect());
}

JSONNode Skill::toJSON() const {
  JSONNode obj = JSONNode::object();
  // The type is saved as its number, so renumbering the enumeration would change the meaning of
  // existing records.
  obj.set("type", JSONNode(static_cast<int>(type)));
  obj.set("level", JSONNode(level));
  return obj;
}

bool Skill::parseJSON(const JSONNode& data) {
  JsonRead r(data);
  r.get("type", type).get("level", level);
  if (!r.ok()) return r.fail();
  // Needs the type read just above. Its result does not affect the return value: a skill missing
  // from the table still counts as read.
  loadPrototypeData();
  return true;
}

std::string Skill::desc() const {
  // The type name completes the text key, so Trade looks up S_SKILL_DESC_TRADE.
  return MyUtils::getString("S_SKILL_DESC_" + record_names::upperName(type), getEffectString());
}

std::string Skill::getEffectString(int effectVal, bool bPercentage) {
  if (bPercentage) return MyUtils::getPercentageValueStr(effectVal, true, 1);
  return MyUtils::getString("S_POINTS", effectVal);
}
