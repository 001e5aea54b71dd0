/*
 * Turns a building's type, level, product and staff into the figures the game uses: output value,
 * efficiency, costs, score, and the names of its texts and sprites. Creation and loading both end
 * in init, which reads the prototype row and then sets the kind, and the figures for an instance
 * rest on both. They build on one another: reqWorkers feeds getEfficiency, that scales getValue,
 * and the production factor, tavern figures and desc start from the value. Costs go another way,
 * working statically from type, level and item key with a fresh look at the tables.
 */
#include "world/building.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "core/const_colors.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "world/creature.h"
#include "world/game_tables.h"
#include "world/item.h"
#include "world/json_read.h"
#include "world/record_names.h"
#include "world/village.h"

using numeric::mulWrap;
using numeric::roundToInt;

namespace {

// A factory with a product costs more by its product's tier.
int tierFactor(Building::Type aType, int aItemKey) {
  if (aType != Building::Type::Factory || aItemKey <= 0) return 1;
  // The tier is the item key divided by 100: 350 gives 3, while 50 gives 0 and is lifted to 1, so
  // a low key does not make the factory free.
  return std::max(1, aItemKey / 100);
}

}  // namespace

std::shared_ptr<Building> Building::getInstance(Type aType, int aLevel, int aStyle,
                                                const GameTables& tables) {
  // The three fields must be set before init, which finds the prototype row by type and replaces a
  // style of 0. The product, village and plot keep their defaults and are left to the caller.
  auto b = std::make_shared<Building>();
  b->type = aType;
  b->level = aLevel;
  b->style = aStyle;
  b->init(tables);
  return b;
}

void Building::init(const GameTables& tables) {
  // The row must be read first, because the choice of style needs totalStyles. A style other than
  // 0 is kept, so a building loaded from a save does not change its look when parseJSON calls init
  // again.
  loadPrototypeData(tables);
  initKind();
  if (totalStyles > 0 && style == 0) style = MyUtils::randomIntWithin(1, totalStyles);
}

// False for Unknown, without a log line, and for a type with no row, with a warning. Each key in
// the row is optional: one that is absent leaves the field as it was.
bool Building::loadPrototypeData(const GameTables& tables) {
  if (type == Type::Unknown) return false;
  const JSONNode& row = tables.getBuildingBasicData(type);
  if (!row.isObject()) {
    MyUtils::logWarning("cannot get building basic data! type: " + enums::toString(type));
    return false;
  }
  JsonRead r(row);
  if (r.has("style")) r.get("style", totalStyles);
  if (r.has("workers")) r.get("workers", _reqWorkers);
  if (r.has("value")) r.get("value", specialVal);
  if (r.has("range")) r.get("range", range);
  if (r.has("cost")) r.get("cost", baseCost);
  if (!r.ok()) return r.fail(logHead());
  // Both a missing "workers" key and a written 0 end up as ten, so a row cannot ask for a building
  // without staff by giving 0.
  if (_reqWorkers == 0) _reqWorkers = 10;
  return true;
}

// The kind is not saved but follows from the type. Other code branches on it: getEfficiency
// through isResidence, getProduceSpeedFactor through isCommercial. Unknown leaves the kind
// unchanged.
void Building::initKind() {
  switch (type) {
    case Type::Hall:
    case Type::Association:
    case Type::Market:
    case Type::Tavern:
      kind = Kind::Public;
      break;
    case Type::Residence:
      kind = Kind::Residence;
      break;
    case Type::Factory:
      kind = Kind::Commercial;
      break;
    default:
      break;
  }
}

// Type in the thousands, item below: a Factory (6) making item 101 has key 6101. The two parts
// come back intact just for item keys from 0 to 999; a larger one would spill into the type, as 6
// with 1200 gives 7200.
int Building::getKey(Type aType, int aItemKey) {
  return numeric::addWrap(mulWrap(static_cast<int>(aType), KEY_FACTOR), aItemKey);
}
Building::Type Building::getTypeByKey(int aKey) {
  return static_cast<Type>(aKey / KEY_FACTOR);
}
void Building::parseKey(int aKey, Type& outType, int& outItemKey) {
  outType = getTypeByKey(aKey);
  outItemKey = aKey % KEY_FACTOR;
}

// Level 1 gives 1.0 and each further level adds 0.2, so level 3 gives 1.4. getValue repeats this
// growth for markets and factories; change both together.
float Building::levelFactor() const {
  return 1.0f + LEVEL_FACTOR * static_cast<float>(numeric::subWrap(level, 1));
}

void Building::checkNearbyMarket(bool bShowLog) {
  std::shared_ptr<Village> village = belongVillage.lock();
  if (!village) {
    MyUtils::log(logHead() + "belongVillage is null!");
    return;
  }
  if (type != Type::Factory) return;
  // Cleared before the search, so that a factory loses the flag on the next check once no market
  // covers it. The early returns above leave the flag untouched.
  bHasMarket = false;
  for (const auto& market : village->getMarketList()) {
    if (!market || market->belongVillage.expired()) continue;
    // The range that counts is the market's, measured from the market's plot; the factory's own
    // range plays no part. The first market that covers the plot ends the search.
    for (Cell c : Village::getNearbyAxisList(market->axis, market->range)) {
      if (c != axis) continue;
      bHasMarket = true;
      if (bShowLog) MyUtils::log(logHead() + "bingo! " + cellText(axis));
      return;
    }
  }
}

std::vector<Cell> Building::getNearbyAxisList() const {
  if (belongVillage.expired()) return {};
  return Village::getNearbyAxisList(axis, range);
}

int Building::reqWorkers() const {
  // A base of 10 at level 3 needs 1.4 * 10 = 14 workers.
  return roundToInt(levelFactor() * static_cast<float>(_reqWorkers));
}

float Building::getEfficiency() const {
  // A residence works fully whatever its workers count, so its value is its plain capacity.
  if (isResidence()) return 1.0f;
  const int req = reqWorkers();
  // Nobody needed: a staffed building works fully, an empty one not at all.
  if (req <= 0) return workers > 0 ? 1.0f : 0.0f;
  // Extra staff brings no gain: 7 of 14 workers give 0.5, and 20 of 14 still give 1.
  return std::clamp(static_cast<float>(workers) / static_cast<float>(req), 0.0f, 1.0f);
}

// Each type picks its own base, and efficiency scales it at the end. A Hall grows by half its
// specialVal per level, so 10 at level 3 is 20, and with half its staff 10. A residence takes
// reqWorkers as its capacity.
int Building::getValue() const {
  const float lv = static_cast<float>(numeric::subWrap(level, 1));
  float base = 0.0f;
  switch (type) {
    case Type::Hall:
      base = static_cast<float>(specialVal) * (1.0f + 0.5f * lv);
      break;
    case Type::Association:
      base = static_cast<float>(level);
      break;
    case Type::Market:
      base = static_cast<float>(specialVal) * (1.0f + LEVEL_FACTOR * lv);
      break;
    case Type::Tavern:
      base = static_cast<float>(level);
      break;
    case Type::Residence:
      base = static_cast<float>(reqWorkers());
      break;
    case Type::Factory:
      // Without a product the base stays 0, and so does the value.
      if (_itemKey > 0)
        base = static_cast<float>(Item::getPrototypeProduceSpeed(_itemKey)) * (1.0f + LEVEL_FACTOR * lv);
      break;
    default:
      return 0;
  }
  return roundToInt(base * getEfficiency());
}

float Building::getProduceSpeedFactor() const {
  // The value is read as a percentage: 120 becomes a factor of 1.2. Other kinds give 0.
  return isCommercial() ? static_cast<float>(getValue()) / 100.0f : 0.0f;
}

int Building::getMaxCreatureTypeVal() const {
  const int v = getValue();
  // One above the value, capped at 12: a value of 0 gives 1, 10 gives 11, and anything from 11 up
  // gives 12.
  return v > 10 ? 12 : v + 1;
}

int Building::getExtraCreatureTypeWeight() const {
  const int v = getValue();
  // Takes over where getMaxCreatureTypeVal stops growing: a value of 11 gives 0, 12 gives 1 and 15
  // gives 4. The tavern lines in desc use the same threshold, so the two must change together.
  return v + 1 > 12 ? v - 11 : 0;
}

int Building::getBuildCost(Type aType, int aItemKey) {
  return mulWrap(getPrototypeCost(aType), tierFactor(aType, aItemKey));
}

int Building::getUpgradeCost(Type aType, int aLevel, int aItemKey) {
  // aLevel is the level before the upgrade. From level 1 at a prototype cost of 100, 2 to the
  // power 1.2 is about 2.297, which makes 230 before the tier is applied.
  const float p = std::pow(static_cast<float>(numeric::addWrap(aLevel, 1)), LEVEL_COST_FACTOR);
  return roundToInt(p * static_cast<float>(getPrototypeCost(aType)) *
                    static_cast<float>(tierFactor(aType, aItemKey)));
}

int Building::getDestroyCost(Type aType, int aLevel) {
  // Stepping one level back cancels the +1 in getUpgradeCost, so the price follows the level the
  // building has now. At level 1 that is half the prototype cost. Item key 0 keeps the product's
  // tier out of it.
  return roundToInt(DESTROY_COST_FACTOR *
                    static_cast<float>(getUpgradeCost(aType, numeric::subWrap(aLevel, 1), 0)));
}

int Building::getDestroyDownHappiness() const {
  return mulWrap(BASE_DESTROY_DECR_HAPPINESS, level);
}

int Building::getPrototypeCost(Type aType, const GameTables& tables) {
  const JSONNode& c = getPrototypeData(aType, "cost", tables);
  // A missing or non-numeric cost counts as 0, which makes building, upgrading and destroying cost
  // nothing.
  return c.isNumber() ? c.asInt() : 0;
}

const JSONNode& Building::getPrototypeData(Type aType, const std::string& paramKey,
                                           const GameTables& tables) {
  const JSONNode& row = tables.getBuildingBasicData(aType);
  if (!row.isObject()) {
    MyUtils::logError("aType: " + enums::toString(aType) + ", paramKey: " + paramKey);
    MyUtils::logWarning("e: no building basic data");
    return JSONNode::none();
  }
  return row[paramKey];
}

int Building::getScore() const {
  if (type == Type::Unknown) return SCORE_EMPTY;
  // With level 2 and a prototype cost of 1000, u is 2297, p is 2 * 3297 = 6594, and the score is
  // 3297 / 100, rounded to 33. The product does not count, as the item key passed is 0.
  const int u = getUpgradeCost(type, numeric::subWrap(level, 1), 0);
  const int p = mulWrap(level, numeric::addWrap(getPrototypeCost(type), u));
  // The halving comes first: an odd total loses its half.
  return roundToInt(static_cast<float>(p / 2) * 0.01f);
}

bool Building::isAbleToShutdown() const {
  switch (type) {
    case Type::Hall:
    case Type::Association:
    case Type::Market:
    case Type::Residence:
      return false;
    default:
      return true;
  }
}

// getAllTypes builds on this list and getRandomType draws from that one, so a new type must be
// entered here to turn up in either.
std::vector<Building::Type> Building::getAllNonCommercialTypes() {
  return {Type::Hall, Type::Association, Type::Market, Type::Tavern, Type::Residence};
}

std::vector<Building::Type> Building::getAllTypes() {
  std::vector<Type> list = getAllNonCommercialTypes();
  list.push_back(Type::Factory);
  return list;
}

std::vector<Building::Type> Building::getAllPublicFacilityTypes() {
  return {Type::Hall, Type::Association, Type::Market, Type::Tavern};
}

Building::Type Building::getRandomType() {
  const std::vector<Type> all = getAllTypes();
  // The draw must stay below the size of the list, since the index is not checked.
  return all[MyUtils::randomInt(static_cast<int>(all.size()))];
}

std::string Building::getMappingNameByItemKey(int aItemKey) {
  // A mapping set on the item itself wins over the one chosen by its kind. The result goes into
  // sprite names and, in upper case, into text ids, so renaming a value here changes both lookups.
  std::string mapped = Item::getPrototypeMappingBuilding(aItemKey);
  if (!mapped.empty()) return mapped;
  switch (Item::getPrototypeKind(aItemKey)) {
    case Item::Kind::Mineral:
      return "mine";
    case Item::Kind::Animal:
      return "hunting_hut";
    case Item::Kind::Wood:
      return "sawmill";
    case Item::Kind::Food:
      return "farm";
    case Item::Kind::Material:
      return "gathering_hut";
    case Item::Kind::Magic:
      return "magic_hut";
    case Item::Kind::Tool:
      return "tool_workshop";
    case Item::Kind::Weapon:
      return "weapon_workshop";
    case Item::Kind::Armor:
      return "armor_workshop";
    case Item::Kind::Potion:
      return "alchemy_workshop";
    default:
      MyUtils::logWarning("item kind is null! item key: " + std::to_string(aItemKey));
      return "";
  }
}

std::string Building::getSpriteNameByType(Type aType, int index, int aStyle, int aItemKey) {
  if (aType == Type::Unknown) return "";
  std::string name =
      aType == Type::Factory ? getMappingNameByItemKey(aItemKey) : record_names::lowerName(aType);
  // Styles 1 to 3 become the letters a to c: a factory mapped to "sawmill" with style 2 and index
  // 0 gives "building_sawmill-b_0". Style 0 adds nothing.
  std::string stylePart;
  if (aStyle >= 1 && aStyle <= 3)
    stylePart = std::string("-") + static_cast<char>('a' + aStyle - 1);
  else if (aStyle > 3)
    stylePart = "-";
  return "building_" + name + stylePart + "_" + std::to_string(index);
}

std::string Building::ToString() const {
  return "[Building][" + enums::toString(kind) + "] type: " + enums::toString(type) +
         ", level: " + std::to_string(level) + ", exp: " + std::to_string(exp) +
         ", style: " + std::to_string(style) + ", efficiency: " + MyUtils::formatFloat(getEfficiency()) +
         ", value: " + std::to_string(getValue());
}

std::string Building::logHead() const {
  return "[" + name() + "] >>> ";
}

std::string Building::getNameByType(Type aType, int aItemKey) {
  if (static_cast<int>(aType) <= 0) return "Unknown";
  if (aType == Type::Factory) return getFactoryName(aItemKey);
  return MyUtils::getString("Name/S_BUILDING_NAME_" + record_names::upperName(aType));
}

std::string Building::getFactoryName(int aItemKey) {
  return MyUtils::getString("Name/S_BUILDING_NAME_" + record_names::upper(getMappingNameByItemKey(aItemKey)));
}

std::string Building::getNameByKey(int aKey) {
  // Keys below 1000 hold type 0, which has no name to look up.
  if (aKey < 1000) return "Unknown";
  Type t;
  int item;
  parseKey(aKey, t, item);
  std::string text = MyUtils::getString("Name/S_BUILDING_NAME_" + record_names::upperName(t));
  // Unlike getNameByType, which names a factory after the building for its product, this gives the
  // plain type name and adds the product in brackets.
  if (item > 0) {
    text += MyUtils::buildResizedText(
        MyUtils::buildColorfulText("(" + Item::getNameByKey(item) + ")", MyColor::parameterColor5), 18);
  }
  return text;
}

std::string Building::getFieldName(Type aType) {
  switch (aType) {
    case Type::Hall:
      return MyUtils::getString("S_BD_HALL_FIELD");
    case Type::Association:
      return MyUtils::getString("S_BD_ASSOCIATION_FIELD");
    case Type::Market:
      return MyUtils::getString("S_BD_MARKET_FIELD");
    case Type::Tavern:
      return MyUtils::getString("S_BD_TAVERN_FIELD");
    case Type::Residence:
      return MyUtils::getString("S_BD_RESIDENCE_FIELD");
    default:
      return MyUtils::getString("S_BD_PRODUCE_SPEED");
  }
}

std::string Building::desc() const {
  const int value = getValue();
  std::vector<std::string> lines;
  lines.push_back(MyUtils::getString("S_LEVEL") + ": " + std::to_string(level));
  switch (type) {
    case Type::Factory:
      lines.push_back(MyUtils::getString("S_BD_PRODUCTION_ITEM") + ": " + Item::getNameByKey(_itemKey));
      lines.push_back(getField() + ": " + std::to_string(value) + "%");
      break;
    case Type::Tavern:
      lines.push_back(getField() + ": " + Creature::getTypeDisplayStr(getMaxCreatureTypeVal()));
      if (value + 1 > 12)
        lines.push_back(MyUtils::getString("S_BD_TAVERN_FIELD2") + ": " + std::to_string(value - 11));
      break;
    case Type::Market:
      lines.push_back(getField() + ": " + std::to_string(value));
      break;
    case Type::Hall:
    case Type::Association:
    case Type::Residence:
      lines.push_back(getField() + ": " + std::to_string(value));
      // For a residence the value is its capacity, so the second line shows the places left after
      // its workers are taken off.
      if (type == Type::Residence) {
        lines.push_back(MyUtils::getString("S_BD_RESIDENCE_FIELD2") + ": " + std::to_string(value - workers));
      }
      break;
    default:
      break;
  }
  if (type != Type::Residence) {
    lines.push_back(MyUtils::getString("S_WORKERS") + ": " + std::to_string(workers) + " / " +
                    std::to_string(reqWorkers()));
    lines.push_back(MyUtils::getString("S_WORK_EFFECIENCY") + ": " +
                    MyUtils::formatFloatFixed(getEfficiency() * 100.0f, 0) + "%");
  }
  if (range >= 1) lines.push_back(MyUtils::getString("S_VALID_RANGE") + ": " + std::to_string(range));
  std::string text;
  // The break goes before each line but the first, so the text does not end in an empty line.
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  return text;
}

// Staff, plot and village are not written. Kind, range and the other prototype figures are left
// out too, since init restores them on load.
JSONNode Building::toJSON() const {
  JSONNode obj = JSONNode::object();
  obj.set("type", JSONNode(type));
  obj.set("style", JSONNode(style));
  obj.set("level", JSONNode(level));
  obj.set("exp", JSONNode(exp));
  obj.set("itemKey", JSONNode(_itemKey));
  obj.set("bShutdown", JSONNode(bShutdown));
  return obj;
}

bool Building::parseJSON(const JSONNode& data) {
  JsonRead r(data);
  r.get("type", type)
      .get("style", style)
      .getIn("level", level, 0, std::numeric_limits<int>::max())
      .get("exp", exp)
      .get("itemKey", _itemKey);
  r.get("bShutdown", bShutdown);
  if (!r.ok()) return r.fail(logHead());
  // Comes last because it needs the type and style just read. A failed read returns before this
  // point, so nothing is derived from a broken record.
  init();
  return true;
}
