/*
 * Gives coupons and buffs their table data, number mapping, saved form and texts. A coupon loads
 * its row once its type is known; a normal buff keeps no such data and asks its coupon's row for
 * effect and duration each time. Remaining time is worked out from the saved start time on each
 * call, so nothing counts down. Both saved forms leave table values out.
 */
#include <algorithm>
#include <cctype>
#include <limits>

#include "core/localization_manager.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "world/buff.h"
#include "world/coupon.h"
#include "world/game_tables.h"
#include "world/item.h"
#include "world/json_read.h"
#include "world/record_names.h"

// --- Coupon ---

std::shared_ptr<Coupon> Coupon::getInstance(Type aType, const GameTables& tables) {
  auto c = std::make_shared<Coupon>();
  c->type = aType;
  c->loadPrototypeData(tables);
  return c;
}

bool Coupon::loadPrototypeData(const GameTables& tables) {
  if (type == Type::Unknown) return false;
  const JSONNode& row = tables.getCouponBasicData(type);
  if (!row.isObject()) {
    MyUtils::logWarning("cannot get coupon basic data! type: " + enums::toString(type));
    return false;
  }
  JsonRead r(row);
  if (r.has("color")) r.get("color", colorHex);
  if (r.has("target")) r.get("target", target);
  if (r.has("effect")) r.get("effect", effect);
  if (r.has("duration")) r.get("duration", duration);
  if (!r.ok()) return r.fail();
  return true;
}

int Coupon::getKey(Type aType) {
  return static_cast<int>(aType) * KEY_FACTOR;
}
Coupon::Type Coupon::parseKey(int aKey) {
  // Whole-number division drops whatever was added to getKey's value, as long as it stays below
  // KEY_FACTOR.
  return static_cast<Type>(aKey / KEY_FACTOR);
}
bool Coupon::isCorrectKey(int aKey) {
  return aKey >= 10000 && aKey <= 59999;
}

std::vector<Coupon::Type> Coupon::getAllTypes() {
  return {Type::Tavern, Type::Exp_More, Type::Popular_Item, Type::Build_Cheaper, Type::Reclaim_Cheaper};
}

std::vector<Coupon::Type> Coupon::getAllTypesByTarget(const std::string& aTarget) {
  std::vector<Type> list;
  for (Type t : getAllTypes())
    if (getPrototypeTarget(t) == aTarget) list.push_back(t);
  return list;
}

// Gives a reference, not a copy, and the none node when the row is missing; the getters below
// convert it at once.
const JSONNode& Coupon::getPrototypeData(Type aType, const std::string& paramKey, const GameTables& tables) {
  const JSONNode& row = tables.getCouponBasicData(aType);
  if (!row.isObject()) {
    MyUtils::logError("aType: " + enums::toString(aType) + ", paramKey: " + paramKey);
    MyUtils::logWarning("e: no coupon basic data");
    return JSONNode::none();
  }
  return row[paramKey];
}

std::string Coupon::getPrototypeTarget(Type aType) {
  return getPrototypeData(aType, "target").asString();
}
int Coupon::getPrototypeEffect(Type aType) {
  return getPrototypeData(aType, "effect").asInt();
}
int Coupon::getPrototypeDuration(Type aType) {
  return getPrototypeData(aType, "duration").asInt();
}
std::string Coupon::getPrototypeColorHex(Type aType) {
  const JSONNode& c = getPrototypeData(aType, "color");
  // A missing or non-string colour falls back to white.
  return c.isString() ? c.asString() : "ffffff";
}

int Coupon::getRelatedBuffTypeValue(Type aType) {
  const int t = static_cast<int>(aType);
  // Coupon 2 gives buff 1 and coupon 5 gives buff 4; 1, 6 and other numbers give 0, which is
  // Buff's Unknown.
  return t >= 2 && t <= 5 ? t - 1 : 0;
}

Coupon::Type Coupon::getRandomType() {
  return static_cast<Type>(1 + MyUtils::randomInt(TOTAL_TYPE));
}

std::string Coupon::ToString() const {
  return "[Coupon]<" + guid() + "> type: " + enums::toString(type);
}

JSONNode Coupon::toJSON() const {
  JSONNode obj = JSONNode::object();
  obj.set("type", JSONNode(type));
  return obj;
}

bool Coupon::parseJSON(const JSONNode& data) {
  JsonRead r(data);
  r.get("type", type);
  if (!r.ok()) return r.fail();
  loadPrototypeData();
  return true;
}

// --- Buff ---

std::shared_ptr<Buff> Buff::getInstance(Type aType) {
  auto b = std::make_shared<Buff>();
  b->type = aType;
  b->startTime = MyUtils::getNowDate();
  return b;
}

Coupon::Type Buff::getRelatedCouponType(Type aType) {
  const int t = static_cast<int>(aType);
  // The reverse step: buff 4 gives coupon 5, while 8001 and 9001 have no coupon and give Unknown.
  // Keep both ranges in step when a type is added.
  return t >= 1 && t <= 4 ? static_cast<Coupon::Type>(t + 1) : Coupon::Type::Unknown;
}

Buff::Type Buff::getRelatedBuffType(Coupon::Type aType) {
  return static_cast<Type>(Coupon::getRelatedBuffTypeValue(aType));
}

int Buff::getDuration(Type aType) {
  switch (aType) {
    case Type::Exp_More:
    case Type::Popular_Item:
    case Type::Build_Cheaper:
    case Type::Reclaim_Cheaper:
      return Coupon::getPrototypeDuration(getRelatedCouponType(aType));
    case Type::Lucky_Bless:
      // No coupon maps to this type, so its 30 days (2592000 s) come from a constant.
      return EFFECT_TIME_MONTHLY;
    default:
      return Coupon::getPrototypeDuration(Coupon::Type::Unknown);
  }
}

bool Buff::isPermanent() const {
  const int t = static_cast<int>(type);
  // 8000 and 9000 are range markers: neither is permanent here, and isSpecial likewise starts
  // above 9000.
  return t >= 8001 && t <= 8999;
}

bool Buff::isSpecial() const {
  return static_cast<int>(type) > 9000;
}

int Buff::remainTime() const {
  // Worked in 64 bits and clamped before narrowing. With a duration of 3600, a start 1000 s ago
  // leaves 2600, and one 5000 s ago leaves -1400, clamped to 0.
  const int64_t left = static_cast<int64_t>(getDuration(type)) - MyUtils::getElapsedSeconds(startTime);
  const int r = static_cast<int>(std::clamp<int64_t>(left, 0, std::numeric_limits<int32_t>::max()));
  // Must come before the EFFECT_TIME check, because a fresh Lucky_Bless has 2592000 s left, far
  // over 14400.
  if (isSpecial()) return r;
  if (isPermanent()) return PERMANENT_REMAIN_TIME;
  // When the start lies ahead of the clock, an elapsed time of -20000 turns a duration of 3600
  // into 23600, which is over 14400 and gives 0. Normal coupons' durations in the table must
  // therefore not exceed EFFECT_TIME, or a fresh buff would read as run out.
  if (r > EFFECT_TIME) {
    MyUtils::logWarning("player has adjusted system time to cheat! val: " + std::to_string(r) +
                        ", startTime: " + MyUtils::getTimestamp(startTime));
    return 0;
  }
  return r;
}

int Buff::getBuffEffect(Type aType) {
  const Coupon::Type c = getRelatedCouponType(aType);
  // Types without a coupon stop here, so the table is not asked for Unknown and no error is
  // logged.
  return c == Coupon::Type::Unknown ? 0 : Coupon::getPrototypeEffect(c);
}

float Buff::getBuffEffectFactor(Type aType) {
  // Effects are whole percentages: 25 gives 0.25.
  return static_cast<float>(getBuffEffect(aType)) / 100.0f;
}

std::string Buff::getSpriteName(Type aType) {
  return "buff_" + record_names::lowerName(aType);
}

Buff::Type Buff::getRandomNormalType() {
  return static_cast<Type>(1 + MyUtils::randomInt(TOTAL_NORMAL_TYPE));
}

std::vector<Buff::Type> Buff::getAllNormalType() {
  // Types 1 to 3, matching TOTAL_NORMAL_TYPE, which getRandomNormalType uses; Reclaim_Cheaper is
  // not listed. Change the list and the count together.
  return {Type::Exp_More, Type::Popular_Item, Type::Build_Cheaper};
}

std::string Buff::ToString() const {
  return "[Buff] type: " + enums::toString(type) + ", startTime: " + MyUtils::getTimestamp(startTime) +
         ", targetItemKey: " + std::to_string(targetItemKey);
}

JSONNode Buff::toJSON() const {
  JSONNode obj = JSONNode::object();
  obj.set("type", JSONNode(type));
  obj.set("startTime", JSONNode(MyUtils::getTimestamp(startTime)));
  obj.set("targetItemKey", JSONNode(targetItemKey));
  return obj;
}

bool Buff::parseJSON(const JSONNode& data) {
  JsonRead r(data);
  std::string start;
  r.get("type", type).get("startTime", start);
  if (r.ok()) startTime = MyUtils::parseTimestamp(start);
  r.get("targetItemKey", targetItemKey);
  if (!r.ok()) return r.fail();
  return true;
}

// --- Texts ---

std::string Coupon::getNameByType(Type aType) {
  return MyUtils::getString("Special/S_COUPON_NAME_" + record_names::upperName(aType));
}

std::string Coupon::getDescByType(Type aType, int aEffect, int aDuration) {
  return MyUtils::getString("Special/S_COUPON_DESC_" + record_names::upperName(aType),
                            MyUtils::getPercentageValueStr(aEffect, false, 1),
                            MyUtils::getApproxTimeString(aDuration));
}

std::string Buff::name() const {
  std::string param;
  if (type == Type::Popular_Item) {
    param = Item::getNameByKey(targetItemKey);
  } else if (type == Type::Extra_Profit) {
    // Rounded, since a float product can fall just short of a whole number; a factor of 0.155
    // gives 155.
    param = MyUtils::getPercentageValueStr(numeric::roundToInt(targetFactor * 1000.0f), true, 1);
  } else {
    param = MyUtils::getPercentageValueStr(buffEffect(), false, 0);
  }
  return MyUtils::getString("Special/S_BUFF_NAME_" + record_names::upperName(type), param);
}

std::string Buff::desc() const {
  const std::string lang = LocalizationManager::getLanguage();
  const bool chinese = lang == "zh-TW" || lang == "zh-CN";
  return name() + (chinese ? "。" : ". ") + MyUtils::getString("S_REMAINING_TIME") + (chinese ? "：" : ":") +
         getRemainTimeString();
}

std::string Buff::getRemainTimeString() const {
  const int left = remainTime();
  // Permanent buffs return exactly this number, so it serves as a marker and is not formatted as a
  // time.
  if (left == PERMANENT_REMAIN_TIME) return MyUtils::getString("S_PERMANENT");
  return MyUtils::getTimeString(left, true, false);
}
