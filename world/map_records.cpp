/*
 * Builds, saves and reads the world map records and looks up what belongs to each kind of event.
 * Reading follows one path: a value that is not an object is turned down at once, then a JsonRead
 * gathers errors field by field and decides the result. Fields guarded by present() keep their
 * defaults when absent or null. New armies draw their enemies in init, and so do loaded ones whose
 * record holds no list.
 */
#include <algorithm>

#include "core/localization_utils.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "core/utils_resources.h"
#include "world/carriage.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/json_read.h"
#include "world/map_event.h"
#include "world/village.h"

namespace {

// Turns an enum name into the form the text keys use, so Cave ends up in
// Name/S_MAP_EVENT_NAME_CAVE. The cast to unsigned char matters because toupper is undefined for a
// negative char.
std::string upperName(std::string_view n) {
  std::string s(n);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Asks has() before indexing, and counts an explicit null as absent, so the caller's default
// stands in both cases.
bool present(const JSONNode& obj, std::string_view name) {
  return obj.has(name) && !obj[name].isNone();
}

// "guid" when present and not null; a record that still has none gets a fresh one.
void readGuid(JsonRead& r, const JSONNode& obj, MyJsonObject& rec) {
  if (present(obj, "guid")) {
    std::string g;
    r.get("guid", g);
    if (r.ok()) rec.setGuid(g);
  }
}

// Each coordinate is read on its own: a record with only axis_x keeps the old y, which is -9999 in
// a new record.
void readAxis(JsonRead& r, const JSONNode& obj, Cell& axis) {
  if (present(obj, "axis_x")) r.get("axis_x", axis.x);
  if (present(obj, "axis_y")) r.get("axis_y", axis.y);
}

// True means the record is unusable and the error is already logged; the callers return before
// they change anything.
bool notObject(const JSONNode& obj) {
  if (obj.isObject()) return false;
  MyUtils::logError("get exception: the record is not an object");
  return true;
}

}  // namespace

// --- MapEvent ---

std::shared_ptr<MapEvent> MapEvent::getInstance(Type aType) {
  auto e = std::make_shared<MapEvent>();
  e->type = aType;
  e->generateGUID();
  return e;
}

// Gives back a record even when parseJSON fails, since its result is not passed on; call parseJSON
// directly where a failure must be told apart.
std::shared_ptr<MapEvent> MapEvent::getInstanceFromJSON(const JSONNode& data) {
  auto e = std::make_shared<MapEvent>();
  e->parseJSON(data);
  return e;
}

// Draws the tower in a roll of its own, then picks among the other four, so the tower's share is
// set by that chance alone. getRandomType instead draws over the whole range.
MapEvent::Type MapEvent::decideType() {
  if (MyUtils::chance(10)) return Type::Tower;
  const std::vector<Type> others = {Type::Cave, Type::Dungeon, Type::Temple, Type::Maze};
  return MyUtils::getRandomObjectInList(others);
}

MapEvent::Type MapEvent::getRandomType() {
  return static_cast<Type>(1 + MyUtils::randomInt(TOTAL_TYPE));
}

std::vector<MapEvent::Type> MapEvent::getAllTypes() {
  return {Type::Cave, Type::Dungeon, Type::Tower, Type::Temple, Type::Maze};
}

std::string MapEvent::getNameByType(Type aType) {
  return MyUtilsLocalization::getString("Name/S_MAP_EVENT_NAME_" + upperName(enums::name(aType)));
}

std::string MapEvent::getDescByType(Type aType) {
  return MyUtilsLocalization::getString("Name/S_MAP_EVENT_DESC_" + upperName(enums::name(aType)), nullptr);
}

std::optional<std::string> MapEvent::getSpriteName(Type aType) {
  switch (aType) {
    case Type::Cave:
      return "maze_5";
    case Type::Dungeon:
      return "maze_4";
    case Type::Tower:
      return "maze_1";
    case Type::Temple:
      return "maze_3";
    case Type::Maze:
      return "maze_2";
    default:
      return std::nullopt;
  }
}

std::shared_ptr<engine::Sprite> MapEvent::getSprite(Type aType) {
  const std::optional<std::string> n = getSpriteName(aType);
  return n ? MyUtilsResources::getSpriteFromSheet(*n) : nullptr;
}

Coupon::Type MapEvent::getRewardCouponType(Type aType) {
  switch (aType) {
    case Type::Cave:
      return Coupon::Type::Reclaim_Cheaper;
    case Type::Dungeon:
      return Coupon::Type::Exp_More;
    case Type::Tower:
      return Coupon::Type::Tavern;
    case Type::Temple:
      return Coupon::Type::Build_Cheaper;
    case Type::Maze:
      return Coupon::Type::Popular_Item;
    default:
      return Coupon::Type::Unknown;
  }
}

std::optional<std::string> MapEvent::getRewardName(Type aType) {
  const Coupon::Type c = getRewardCouponType(aType);
  if (c == Coupon::Type::Unknown) return std::nullopt;
  return Coupon::getNameByType(c);
}

std::string MapEvent::ToString() const {
  return "[MapEvent] type: " + enums::toString(type) + ", is quest? " + (bIsQuest ? "True" : "False") +
         ", axis: " + cellText(axis);
}

JSONNode MapEvent::toJSON() const {
  JSONNode obj = JSONNode::object();
  obj.set("guid", guid());
  obj.set("type", type);
  obj.set("axis_x", axis.x);
  obj.set("axis_y", axis.y);
  obj.set("creatureKey", creatureKey);
  obj.set("bIsQuest", bIsQuest);
  return obj;
}

bool MapEvent::parseJSON(const JSONNode& obj) {
  if (notObject(obj)) return false;
  JsonRead r(obj);
  readGuid(r, obj, *this);
  if (present(obj, "type")) r.get("type", type);
  readAxis(r, obj, axis);
  if (present(obj, "creatureKey")) r.get("creatureKey", creatureKey);
  if (present(obj, "bIsQuest")) r.get("bIsQuest", bIsQuest);
  // Either the event is unplaced or both coordinates lie in 0 to MAP_DIMENSION - 1. A cell with
  // just one coordinate at -9999 fails, since only the full pair equals kNoCell.
  r.check(axis == kNoCell ||
              (axis.x >= 0 && axis.x < Const::MAP_DIMENSION && axis.y >= 0 && axis.y < Const::MAP_DIMENSION),
          "the event stands outside the map");
  generateGUID();
  return r.ok() || r.fail();
}

// --- MapLootSpot ---

std::shared_ptr<MapLootSpot> MapLootSpot::getInstance(Cell aAxis) {
  auto s = std::make_shared<MapLootSpot>();
  s->axis = aAxis;
  s->generateGUID();
  return s;
}

std::shared_ptr<MapLootSpot> MapLootSpot::getInstanceFromJSON(const JSONNode& data) {
  auto s = std::make_shared<MapLootSpot>();
  s->parseJSON(data);
  return s;
}

std::string MapLootSpot::name() const {
  return MyUtilsLocalization::getString("S_MAP_LOOT_SPOT_NAME");
}
std::string MapLootSpot::desc() const {
  return MyUtilsLocalization::getString("S_MAP_LOOT_SPOT_DESC");
}

JSONNode MapLootSpot::toJSON() const {
  JSONNode obj = JSONNode::object();
  obj.set("guid", guid());
  obj.set("axis_x", axis.x);
  obj.set("axis_y", axis.y);
  // Must stay paired with parseCreatureListJson in parseJSON, which reads this form back.
  obj.set("enemyList", GameManager::buildCreatureListJson(enemyList));
  obj.set("itemDic", Dic2JsonObject(itemDic));
  obj.set("itemWorthDic", Dic2JsonObject(itemWorthDic));
  return obj;
}

bool MapLootSpot::parseJSON(const JSONNode& obj) {
  if (notObject(obj)) return false;
  JsonRead r(obj);
  readGuid(r, obj, *this);
  readAxis(r, obj, axis);
  const JSONNode& enemies = r.array("enemyList");
  // The list and both dictionaries are asked for without present(), unlike the axis. A false ok is
  // turned into an error of r, so one broken part fails the whole record and the later parts are
  // not converted.
  if (r.ok()) {
    bool ok = true;
    enemyList = GameManager::parseCreatureListJson(enemies, true, &ok);
    if (!ok) r.setError("an enemy is broken");
  }
  const JSONNode& items = r.object("itemDic");
  if (r.ok()) {
    bool ok = true;
    itemDic = JsonObject2Dic<int, int>(items, true, &ok);
    if (!ok) r.setError("the goods are broken");
  }
  const JSONNode& worths = r.object("itemWorthDic");
  if (r.ok()) {
    bool ok = true;
    itemWorthDic = JsonObject2Dic<int, int>(worths, true, &ok);
    if (!ok) r.setError("the worths are broken");
  }
  generateGUID();
  return r.ok() || r.fail();
}

// --- HumanArmy ---

std::shared_ptr<HumanArmy> HumanArmy::getInstance(int aVillageIdx) {
  auto a = std::make_shared<HumanArmy>();
  a->generateGUID();
  a->attackVillageIdx = aVillageIdx;
  a->createdTime = MyUtils::getNowDate();
  a->init();
  return a;
}

std::shared_ptr<HumanArmy> HumanArmy::getInstanceFromJSON(const JSONNode& data) {
  auto a = std::make_shared<HumanArmy>();
  a->parseJSON(data);
  return a;
}

// Grows with the fourth root of the level: level 1 gives 10 - 6 = 4, level 16 gives 20 - 6 = 14,
// level 81 gives 30 - 6 = 24. Level 0 gives -6, so the caller must clamp.
int HumanArmy::decideNumber(int lv) {
  const float f = std::pow(static_cast<float>(lv), 0.25f) * 10.0f;
  return numeric::subWrap(numeric::roundToInt(f), 6);
}

// The floor of 4 equals the result at level 1, and MAX_ENEMIES caps high levels. An earlier list
// is replaced.
void HumanArmy::init() {
  const int n = std::clamp(decideNumber(GameManager::getAvgCreatureLv()), 4, Const::MAX_ENEMIES);
  enemyList = GameManager::generateEnemies(n, 0, false);
}

// The village under attack, or null while no game data is loaded. The stored number starts at 1
// and getVillage counts from 0, so 3 asks for index 2.
std::shared_ptr<Village> HumanArmy::getAttackingVillage() const {
  return GameData::Instance ? GameData::Instance->getVillage(attackVillageIdx - 1) : nullptr;
}

bool HumanArmy::addFightingCarriage(const std::shared_ptr<Carriage>& carriage) {
  if (static_cast<int>(fightingCarriages.size()) >= MAX_JOINED_CARRIAGES) return false;
  fightingCarriages.push_back(carriage);
  return true;
}

bool HumanArmy::removeFightingCarriage(const std::shared_ptr<Carriage>& carriage) {
  auto it = std::find(fightingCarriages.begin(), fightingCarriages.end(), carriage);
  if (it == fightingCarriages.end()) return false;
  fightingCarriages.erase(it);
  return true;
}

JSONNode HumanArmy::toJSON() const {
  JSONNode obj = JSONNode::object();
  obj.set("guid", guid());
  obj.set("attackVillageIdx", attackVillageIdx);
  obj.set("createdTime", MyUtils::getTimestamp(createdTime));
  obj.set("enemyList", List2JsonArray(enemyList));
  return obj;
}

bool HumanArmy::parseJSON(const JSONNode& obj) {
  if (notObject(obj)) return false;
  JsonRead r(obj);
  readGuid(r, obj, *this);
  // An army attacks a village: without one it would be saved as village 0, which no read accepts.
  r.getIn("attackVillageIdx", attackVillageIdx, 1, Village::TOTAL);
  if (present(obj, "createdTime")) {
    std::string t;
    r.get("createdTime", t);
    // The text is parsed only after a good read; otherwise createdTime keeps the value it had.
    if (r.ok()) createdTime = MyUtils::parseTimestamp(t, MyUtilsTime::TIMESTAMP_FORMAT);
  }
  // Older records hold no enemies: the army draws them again, as it did.
  const bool bHasEnemies = present(obj, "enemyList");
  if (bHasEnemies && r.ok()) {
    r.list("enemyList", enemyList);
    if (r.ok())
      r.check(!enemyList.empty() && static_cast<int>(enemyList.size()) <= Const::MAX_ENEMIES,
              "an army holds 1 to " + std::to_string(Const::MAX_ENEMIES) + " enemies");
  }
  generateGUID();
  // Joined carriages are not in the record, so an army that is read again starts with none.
  fightingCarriages.clear();
  // Enemies drawn here follow the average creature level at load time, not that of the army's
  // creation.
  if (!bHasEnemies) init();
  return r.ok() || r.fail();
}
