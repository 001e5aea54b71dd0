/*
 * Builds creatures from the creature table and turns their grow points and level into fighting
 * numbers. A new creature gets its kind, type and rarity, then its skill, and then init loads the
 * points, adds the rarity bonus and calls feedAttr, which derives con, att, def and hit points.
 * The methods here that change the level run feedAttr again, while those that change only the
 * points do not. Both saved forms store points and level but none of the derived numbers, so
 * parsing works these out afresh.
 */
#include "world/creature.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "core/json_form.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "world/carriage.h"
#include "world/game_tables.h"
#include "world/json_read.h"
#include "world/record_names.h"

using numeric::addWrap;
using numeric::mulWrap;
using numeric::subWrap;

// --- Creation and copies ---

std::shared_ptr<Creature> Creature::getInstance(int aKey, Rarity aRarity, const GameTables& tables) {
  Kind k;
  int t;
  parseKey(aKey, k, t);
  return getInstance(k, t, aRarity, false, tables);
}

// Returns null for an Unknown kind or a type below 1. A pair that merely has no table row still
// yields a creature, but its points stay 0 and so does its hp.
std::shared_ptr<Creature> Creature::getInstance(Kind aKind, int aType, Rarity aRarity, bool bRandomize,
                                                const GameTables& tables) {
  if (aKind == Kind::Unknown || aType <= 0) {
    MyUtils::logWarning("creature kind or type is unknown!");
    return nullptr;
  }
  auto cr = std::make_shared<Creature>();
  cr->kind = aKind;
  cr->type = aType;
  cr->rarity = aRarity;
  // Reads the rarity, so it has to follow the assignment above.
  cr->feedSkill(tables);
  cr->init(tables);
  // Must come after init, which overwrites the points with the table's and would undo the shuffle.
  if (bRandomize) cr->randomizeGrowAttr();
  return cr;
}

std::shared_ptr<Creature> Creature::getInstanceFromJSON(const JSONNode& data) {
  auto cr = std::make_shared<Creature>();
  cr->parseJSON(data);
  return cr;
}

std::shared_ptr<Creature> Creature::getInstanceFromSimpleJSON(const JSONNode& data) {
  auto cr = std::make_shared<Creature>();
  cr->parseSimpleJSON(data);
  return cr;
}

// Goes through the full saved form, so only what toJSON writes is carried over. The copy starts at
// full hp, guards no carriage, and has the defaults for standPos, bEnemy, bActed and bDeadForever.
std::shared_ptr<Creature> Creature::copy(const Creature& source) {
  return getInstanceFromJSON(source.toJSON());
}

// Leaves the grow points alone; increaseGrowAttrByRarity is the separate step for those. A
// creature that already has a skill keeps that one.
void Creature::assignRarity(Rarity aRarity) {
  rarity = aRarity;
  feedSkill();
}

// --- Virtual operations ---

void Creature::init(const GameTables& tables) {
  generateGUID();
  if (loadPrototypeData(tables)) {
    // Each step above Normal adds one to each of the three points: Rare is 3, so extra is 2 and
    // the total grows by 6. Normal and Unknown add nothing.
    const int extra = static_cast<int>(rarity) - 1;
    if (extra > 0) {
      pCon = addWrap(pCon, extra);
      pAtt = addWrap(pAtt, extra);
      pDef = addWrap(pDef, extra);
    }
  } else {
    log("cannot load prototype data!");
  }
  // Runs after a failed load too, so the derived numbers always match the points held.
  feedAttr();
}

// The first call may come from a log line, since logHead uses the name. Kind and type must be set
// by then, because a later change of key does not alter the stored text.
std::string Creature::name() const {
  // The name is taken once and kept for the creature's life.
  if (_name.empty()) _name = MyUtils::getString("Creature/S_CREATURE_NAME_" + std::to_string(key()));
  return _name;
}

bool Creature::loadPrototypeData(const GameTables& tables) {
  return loadPrototypeData(std::to_string(key()), tables);
}

bool Creature::loadPrototypeData(const std::string& aKey, const GameTables& tables) {
  const JSONNode& row = tables.getCreatureBasicData(aKey);
  if (!row.isObject()) {
    MyUtils::logWarning("cannot get creature basic data! key: " + aKey);
    return false;
  }
  const JSONNode& attr = row["attr"];
  // All three values are tested before the first is stored, so a bad row leaves the old points
  // whole.
  if (!attr.isArray() || attr.size() < 3 || !attr[0].isInt() || !attr[1].isInt() || !attr[2].isInt()) {
    logError("get exception: the member \"attr\" of " + aKey + " is not three integers");
    return false;
  }
  pCon = attr[0].asInt();
  pAtt = attr[1].asInt();
  pDef = attr[2].asInt();
  return true;
}

// --- Keys and random picks ---

int Creature::getKey(Kind aKind, int aType) {
  // Sea is 3, so its type 5 has the key 305.
  return addWrap(mulWrap(static_cast<int>(aKind), KIND_KEY_FACTOR), aType);
}

// Undoes getKey for types below KIND_KEY_FACTOR: 9003 gives kind 90, Human, and type 3. The cast
// accepts numbers that name no kind, so a key from outside needs a check afterwards, as in
// parseSimpleJSON.
void Creature::parseKey(int aKey, Kind& outKind, int& outType) {
  outKind = static_cast<Kind>(aKey / KIND_KEY_FACTOR);
  outType = aKey % KIND_KEY_FACTOR;
}

// Runs from 101 to 812, 96 keys in all. Human keys are not among them, so getRandomKey draws
// monsters only.
std::vector<int> Creature::getAllKeys() {
  std::vector<int> keys;
  for (int k = 1; k <= TOTAL_KIND; ++k)
    for (int t = 1; t <= TOTAL_TYPE; ++t) keys.push_back(k * KIND_KEY_FACTOR + t);
  return keys;
}

std::vector<int> Creature::getAllHumanKeys() {
  std::vector<int> keys;
  for (int t = 1; t <= TOTAL_HUMAN_TYPE; ++t) keys.push_back(getKey(Kind::Human, t));
  return keys;
}

std::vector<int> Creature::getKeysByKind(Kind aKind) {
  std::vector<int> keys;
  for (int t = 1; t <= TOTAL_TYPE; ++t) keys.push_back(getKey(aKind, t));
  return keys;
}

int Creature::getRandomKey() {
  const std::vector<int> keys = getAllKeys();
  return keys[MyUtils::randomInt(static_cast<int>(keys.size()))];
}

int Creature::getRandomKeyByKind(Kind aKind) {
  const std::vector<int> keys = getKeysByKind(aKind);
  return keys[MyUtils::randomInt(static_cast<int>(keys.size()))];
}

// Draws from 1 to 8; Human, with the value 90, cannot come out.
Creature::Kind Creature::getRandomKind() {
  return static_cast<Kind>(1 + MyUtils::randomInt(TOTAL_KIND));
}

// Ignores the weights; getRandomRarityByWeight is the draw that makes high rarities scarce.
Creature::Rarity Creature::getRandomRarity() {
  return static_cast<Rarity>(1 + MyUtils::randomInt(TOTAL_RARITY));
}

// Higher types weigh less, and offset shifts the odds towards the top third. With 12 types the
// weights fall from 25 to 14; an offset of 5 then adds 2 to type 9 and 1 each to types 10, 11 and
// 12. Weights stay above 0 for up to 25 types.
std::vector<int> Creature::getTypeWeightArray(int maxType, int offset) {
  std::vector<int> weights;
  for (int t = 1; t <= maxType; ++t) weights.push_back(BASE_TYPE_WEIGHT + 1 - t);
  const int q = maxType / 3;
  // Returning here also keeps the i % q further down from dividing by zero.
  if (offset > 0 && q <= 0) {
    // Below three types there is no top third to raise: the plain weights.
    MyUtils::logWarning("cannot raise the top types of " + std::to_string(maxType) + " types by offset " +
                        std::to_string(offset));
    return weights;
  }
  for (int i = 0; i < offset; ++i) weights[maxType - q + (i % q)] += 1;
  return weights;
}

int Creature::getRandomTypeByWeight(int maxType, int offset) {
  return 1 + MyUtils::randomIndexInArray(getTypeWeightArray(maxType, offset));
}

int Creature::getRandomHumanTypeByWeight(int maxType, int offset) {
  return 1 + MyUtils::randomIndexInArray(getTypeWeightArray(maxType, offset));
}

int Creature::getRandomHumanKey(int maxType) {
  // 9000 is Human's kind value 90 times KIND_KEY_FACTOR, so a maxType of 12 gives keys 9001 to
  // 9012.
  return 9000 + getRandomHumanTypeByWeight(maxType, 0);
}

std::vector<int> Creature::getRarityWeightArray(int offset) {
  std::vector<int> weights(RARITY_WEIGHT_ARRAY.begin(), RARITY_WEIGHT_ARRAY.end());
  // Hands the offset out in turn to Rare, Epic and Legendary, at indexes 2 to 4. An offset of 4
  // changes their 75, 15, 3 to 77, 16, 4, and Normal and Magic keep their weights.
  for (int i = 0; i < offset; ++i) weights[(i % 3) + 2] += 1;
  return weights;
}

Creature::Rarity Creature::getRandomRarityByWeight(int offset) {
  return static_cast<Rarity>(1 + MyUtils::randomIndexInArray(getRarityWeightArray(offset)));
}

// --- Attributes, levels and experience ---

float Creature::levelFactor() const {
  // Level 1 gives 1.0 and each further level adds 0.5, so at level 3 a grow point of 5 becomes an
  // attribute of 10.
  return 1.0f + LEVEL_FACTOR * static_cast<float>(subWrap(level, 1));
}

int Creature::calculateBasicAttr(int growPts) const {
  return numeric::roundToInt(levelFactor() * static_cast<float>(growPts));
}

int Creature::calculateMaxHp(int aConVal) {
  return mulWrap(aConVal, CON_HP_FACTOR);
}

// Must run after a change to the points, the level or the carriage for the change to show in a
// fight. It also heals fully, because hp is set to the new maximum.
void Creature::feedAttr() {
  con = calculateBasicAttr(pCon);
  att = calculateBasicAttr(pAtt);
  def = calculateBasicAttr(pDef);
  maxHp = calculateMaxHp(con);
  hp = maxHp;
  // Added last, on top of the value just computed, so repeated calls do not pile the bonus up. If
  // the carriage no longer exists, lock gives null and def stays plain.
  if (std::shared_ptr<Carriage> cr = belongCarriage.lock()) def = addWrap(def, cr->getExtraDefPoints());
}

void Creature::assignLevel(int lv) {
  level = std::max(1, lv);
  // Puts exp at the threshold of the new level, so the next attemptLevelUp compares against a
  // total that fits.
  exp = calculateReqExp(level);
  feedAttr();
}

// Climbs one level at most per call, so a large gain needs repeated calls until it returns false.
// Exp is a running total and is not spent; only a forced step sets it, to the threshold of the
// level just reached.
bool Creature::attemptLevelUp(bool bForce) {
  if (exp < calculateReqExp(addWrap(level, 1)) && !bForce) return false;
  level = addWrap(level, 1);
  feedAttr();
  if (bForce) exp = calculateReqExp(level);
  return true;
}

int Creature::increaseExp(int val) {
  if (exp >= MAX_EXP) return 0;
  // Sums in 64 bits so that the addition cannot overflow before the cap is applied.
  exp = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(exp) + val, MAX_EXP));
  return val;
}

// The total exp at which a level is reached. Each term becomes an int before the subtraction, so
// changing the order or merging the factors can move a threshold by a point. Level 1 gives 33 - 25
// - 8 = 0, which matches a new creature's exp of 0.
int Creature::calculateReqExp(int lv) {
  const float L = static_cast<float>(lv);
  const int a = numeric::toInt(33.333332f * (L * L));
  const int b = numeric::toInt(25.0f * L);
  const int c = numeric::toInt(8.333333f * L);
  return subWrap(subWrap(a, b), c);
}

// Grows by 9.1 per level on a base of 100: level 10 gives 191.
int Creature::getDeadExp(int lv) {
  return numeric::roundToInt(static_cast<float>(BASE_DEAD_EXP) *
                             (1.0f + DEAD_EXP_LEVEL_FACTOR * static_cast<float>(lv)));
}

int Creature::calculateGainedExp(int baseExp, int lv, int enemyLv, float levelModifier) {
  const int d = subWrap(lv, enemyLv);
  // Only a lead over the enemy costs exp. With a modifier of 0.25, level 5 against level 3 earns
  // half of baseExp, and a lead of 4 or more earns nothing; max stops the factor from going
  // negative.
  const float factor = d < 1 ? 1.0f : std::max(0.0f, 1.0f - static_cast<float>(d) * levelModifier);
  return numeric::toInt(factor * static_cast<float>(baseExp));
}

int Creature::calculateDamage(const Creature& attacker, const Creature& target) {
  const float A = static_cast<float>(attacker.att);
  const float D = static_cast<float>(target.def);
  // Works out as A - D / 2: att 20 against def 10 deals 15. Once def reaches twice att the result
  // is 0 or less, and the max below still deals 1.
  const float x = (D / (A * -2.0f) + 1.0f) * A;
  return std::max(1, numeric::toInt(x));
}

int Creature::getTotalGrowAttrPoints() const {
  return addWrap(addWrap(pCon, pAtt), pDef);
}

// Rarity counts threefold because init adds its bonus to three points. A Normal creature of type 1
// should total 3 + 2 + 5 = 10; ToString colours the total by this test.
int Creature::getCorrectTotalGrowAttrPts(int aType, Rarity aRarity) {
  return 3 * static_cast<int>(aRarity) + 2 * aType + 5;
}

void Creature::feedSkill(const GameTables& tables) {
  // An existing skill is never replaced, so calling this twice is harmless. The skill's level is
  // the rarity's distance from Normal: Magic gives 1, Legendary 4.
  if (rarity > Rarity::Normal && !skill) {
    skill = Skill::getInstance(Skill::getRandomType(), static_cast<int>(rarity) - 1, tables);
  }
}

// Moves 2 points between attributes and keeps the total. If the first pick has fewer than 2
// nothing moves, and if both picks are the same attribute the points end as they began.
void Creature::randomizeGrowAttr() {
  if (decreaseRandomGrowAttr(2)) increaseRandomGrowAttr(2);
}

bool Creature::increaseRandomGrowAttr(int val) {
  if (val <= 0) logWarning("the value is zero or negative!");
  int* pts[] = {&pCon, &pAtt, &pDef};
  int& p = *pts[MyUtils::randomInt(3)];
  p = addWrap(p, val);
  return true;
}

bool Creature::decreaseRandomGrowAttr(int val) {
  if (val <= 0) logWarning("the value is zero or negative!");
  int* pts[] = {&pCon, &pAtt, &pDef};
  int& p = *pts[MyUtils::randomInt(3)];
  // Refuses rather than let a point go below 0, and does not try another attribute.
  if (p < val) return false;
  p = subWrap(p, val);
  return true;
}

// Leaves exp untouched, unlike a forced attemptLevelUp.
void Creature::levelUp() {
  level = addWrap(level, 1);
  feedAttr();
}

void Creature::increaseGrowAttrByRarity() {
  const int extra = static_cast<int>(rarity) - 1;
  if (extra <= 0) return;
  pCon = addWrap(pCon, extra);
  pAtt = addWrap(pAtt, extra);
  pDef = addWrap(pDef, extra);
}

// --- Costs ---

int Creature::getHireCost(int aType, Rarity aRarity) {
  const int r = static_cast<int>(aRarity) - 1;
  // A rarity outside Normal to Legendary, such as Unknown, has no array entry and adds nothing. A
  // Rare creature of type 4 costs 9 + 12 = 21.
  const int base = r >= 0 && r < TOTAL_RARITY ? RARITY_COST_ARRAY[r] : 0;
  return addWrap(base, mulWrap(COST_PER_TYPE, aType));
}

int Creature::getMaintainCost() const {
  return numeric::roundToInt(MAINTAIN_COST_FACTOR * static_cast<float>(level));
}

// --- Display ---

std::string Creature::getSpriteName(Kind aKind, int aType) {
  return record_names::lowerName(aKind) + "_" + std::to_string(getKey(aKind, aType));
}

std::string Creature::getSpriteName(int aKey) {
  Kind k;
  int t;
  parseKey(aKey, k, t);
  return getSpriteName(k, t);
}

std::string Creature::getTypeDisplayStr(int aType) {
  static const char* const kGrades[] = {"FF", "F", "E", "D", "C", "C+", "B", "B+", "A", "A+", "S", "SS"};
  // The bounds match the twelve grades above: type 1 reads "FF" and type 12 "SS".
  if (aType < 1 || aType > 12) return "";
  return kGrades[aType - 1];
}

std::string Creature::getColorByRarity(Rarity aRarity) {
  switch (aRarity) {
    case Rarity::Normal:
      return "C8C8C8";
    case Rarity::Magic:
      return "3079C8";
    case Rarity::Rare:
      return "E9AF26";
    case Rarity::Epic:
      return "CF46BD";
    case Rarity::Legendary:
      return "A63024";
    default:
      return "FFFFFF";
  }
}

std::string Creature::ToString() const {
  const int total = getTotalGrowAttrPoints();
  const bool correct = total == getCorrectTotalGrowAttrPts(type, rarity);
  return "<" + guid() + ">[T" + MyUtils::buildColorfulText(std::to_string(type), getRarityColor()) + "][L" +
         std::to_string(level) + "] " + name() + ", hp: " + std::to_string(hp) + ", attr: [" +
         std::to_string(con) + ", " + std::to_string(att) + ", " + std::to_string(def) + "], p-attr: [" +
         std::to_string(pCon) + ", " + std::to_string(pAtt) + ", " + std::to_string(pDef) +
         "] = " + MyUtils::buildColorfulText(std::to_string(total), correct ? "3CB371" : "DD405E");
}

// --- Saved forms ---

JSONNode Creature::toJSON() const {
  JSONNode obj = JSONNode::object();
  obj.set("guid", JSONNode(guid()));
  obj.set("kind", JSONNode(kind));
  obj.set("type", JSONNode(type));
  obj.set("rarity", JSONNode(rarity));
  // Left out when there is no skill; parseJSON tests for the member before reading it.
  if (skill) obj.set("skill", skill->toJSON());
  obj.set("exp", JSONNode(exp));
  obj.set("level", JSONNode(level));
  obj.set("pCon", JSONNode(pCon));
  obj.set("pAtt", JSONNode(pAtt));
  obj.set("pDef", JSONNode(pDef));
  obj.set("killCount", JSONNode(killCount));
  obj.set("loseCount", JSONNode(loseCount));
  // The points stay the creature's own (a hired guard keeps its spread); older records lack the
  // mark and take the table's again.
  obj.set("bKeepGrowPts", JSONNode(true));
  return obj;
}

bool Creature::parseJSON(const JSONNode& data) {
  JsonRead r(data);
  std::string g;
  r.get("guid", g);
  if (r.ok()) setGuid(g);
  // The range refuses type 0 and anything above the larger of the two type counts.
  r.get("kind", kind).getIn("type", type, 1, std::max(TOTAL_TYPE, TOTAL_HUMAN_TYPE)).get("rarity", rarity);
  if (r.ok() && r.has("skill")) {
    const JSONNode& sk = r.object("skill");
    if (r.ok()) {
      // Read into a fresh object first, so a broken skill does not disturb the one already held.
      auto s = std::make_shared<Skill>();
      if (s->parseJSON(sk))
        skill = s;
      else
        r.setError("the skill is broken");
    }
  }
  r.get("exp", exp)
      .getIn("level", level, 1, std::numeric_limits<int>::max())
      .get("pCon", pCon)
      .get("pAtt", pAtt)
      .get("pDef", pDef);
  r.get("killCount", killCount).get("loseCount", loseCount);
  bool bKeepGrowPts = false;
  // The mark is optional: when it is absent the flag stays false and the older path below is
  // taken.
  if (r.ok() && r.has("bKeepGrowPts")) r.get("bKeepGrowPts", bKeepGrowPts);
  if (!r.ok()) return r.fail(logHead());
  // With the mark, the points just read stand and only the derived numbers are computed. Without
  // it, init replaces them by the table's points plus the rarity bonus, at the level that was
  // read.
  if (bKeepGrowPts) {
    generateGUID();
    feedAttr();
  } else {
    init();
  }
  return true;
}

template <class Form>
void Creature::writeSimpleForm(Form& f) const {
  // The member names must agree with those parseSimpleJSON reads. Kind and type travel together as
  // one key.
  f.member("k", key());
  f.member("l", level);
  f.member("pc", pCon);
  f.member("pa", pAtt);
  f.member("pd", pDef);
  f.member("die", bDeadForever);
  f.member("kp", true);  // the points are kept, as in the full form
}
// The template's body is visible only in this file, so the two forms in use are instantiated here;
// a further Form type needs its own line.
template void Creature::writeSimpleForm(JSONFormBuilder&) const;
template void Creature::writeSimpleForm(JSONFormMatcher&) const;

JSONNode Creature::toSimpleJSON() const {
  JSONFormBuilder b(7);
  writeSimpleForm(b);
  return b.take();
}

bool Creature::parseSimpleJSON(const JSONNode& data) {
  JsonRead r(data);
  int k = 0;
  r.get("k", k);
  if (r.ok()) {
    parseKey(k, kind, type);
    // Needed because parseKey accepts any number: 913 would split into kind 9 and type 13, and
    // neither exists.
    r.check(enums::isDefined(kind) && type >= 1 && type <= std::max(TOTAL_TYPE, TOTAL_HUMAN_TYPE),
            "the creature key " + std::to_string(k) + " names no creature");
  }
  r.getIn("l", level, 1, std::numeric_limits<int>::max())
      .get("pc", pCon)
      .get("pa", pAtt)
      .get("pd", pDef)
      .get("die", bDeadForever);
  bool bKeepGrowPts = false;
  if (r.ok() && r.has("kp")) r.get("kp", bKeepGrowPts);
  if (!r.ok()) return r.fail(logHead());
  if (bKeepGrowPts)
    generateGUID();
  else
    init();
  // The short form has no exp, so this sets it to the level's threshold. It also computes the
  // attributes, which the branch that keeps the points has not done yet.
  assignLevel(level);
  return true;
}

// --- Prototype reads ---

std::vector<int> Creature::getPrototypeBasicAttr(const std::string& aKey, const GameTables& tables) {
  const JSONNode& row = tables.getCreatureBasicData(aKey);
  if (!row.isObject()) {
    MyUtils::logWarning("cannot get the prototype data! aKey: " + aKey);
    return {};
  }
  // Returns the list at the length the table gives; the test for three integers belongs to
  // loadPrototypeData.
  return JsonArray2IntList(row["attr"]);
}

const JSONNode& Creature::getPrototypeData(const std::string& key, const std::string& paramKey,
                                           const GameTables& tables) {
  const JSONNode& row = tables.getCreatureBasicData(key);
  // A missing row gives the shared none node, so the caller always has a valid reference to test.
  return row.isObject() ? row[paramKey] : JSONNode::none();
}

// Calls name, so the first log line also fixes the creature's stored name.
std::string Creature::logHead() const {
  return "[" + name() + "][L" + std::to_string(level) + "] >>> ";
}
void Creature::log(const std::string& str) const {
  MyUtils::log(logHead() + str);
}
void Creature::logWarning(const std::string& str) const {
  MyUtils::logWarning(logHead() + str);
}
void Creature::logError(const std::string& str) const {
  MyUtils::logError(logHead() + str);
}

// The short form differs only by an inserted part: Rare looks up
// Creature/S_CREATURE_RARITY_SHORT_3.
std::string Creature::getRarityText(Rarity aRarity, bool bShorter) {
  return MyUtils::getString(std::string("Creature/S_CREATURE_RARITY_") + (bShorter ? "SHORT_" : "") +
                            std::to_string(static_cast<int>(aRarity)));
}

std::string Creature::basicInfo() const {
  auto number = [](int v) {
    return MyUtils::buildResizedText(MyUtils::buildColorfulText(std::to_string(v), "DD405E"), 24);
  };
  return MyUtils::getString("S_HP") + " " + number(con) + "   " + MyUtils::getString("S_ATT") + " " +
         number(att);
}
