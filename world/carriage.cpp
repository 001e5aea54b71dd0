// Carriage: the record, its derived attributes, guards, events, route, buffs, prices and saved form.
#include "world/carriage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/const_colors.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "world/carriage_event.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/json_read.h"
#include "world/record_names.h"
#include "world/skill.h"
#include "world/trade_spot.h"

using numeric::roundToInt;

Carriage::Carriage() = default;
Carriage::~Carriage() = default;

// --- Creation and derived attributes ---

std::shared_ptr<Carriage> Carriage::getInstance(Cell aAxis, int aLevel) {
  auto cr = std::make_shared<Carriage>();
  cr->generateGUID();
  cr->currAxis = aAxis;
  cr->assignLevel(aLevel);
  // The upgrades must be cleared before init, which computes capacity, speed, armour and guard
  // places from them.
  cr->clearUpgradedAttr();
  cr->init();
  // The number in the name is one more than the carriages owned: with two owned, the new one is
  // named with 3. Without game data the count is taken as 0, so the name gets 1.
  const int owned = GameData::Instance ? GameData::Instance->getCarriageNumber() : 0;
  cr->name = getDefaultName(owned + 1);
  return cr;
}

std::shared_ptr<Carriage> Carriage::getInstanceFromJSON(const JSONNode& data) {
  auto cr = std::make_shared<Carriage>();
  cr->parseJSON(data);
  return cr;
}

std::string Carriage::getDefaultName(int index) {
  return MyUtils::getString("Name/S_CARRIAGE_DEFAULT_NAME", index);
}

// Reverses getDefaultName: it formats the text with a marker in place of the number, then cuts
// that out to learn what stands before and after it. This way it follows whatever wording the
// current text has. Returns 0 for a name that does not fit the pattern.
int Carriage::getDefaultNameNumber(const std::string& aName) {
  // The text around the number, from the name of a marker.
  const std::string marker = "\x01";
  const std::string form = MyUtils::getString("Name/S_CARRIAGE_DEFAULT_NAME", marker);
  const size_t at = form.find(marker);
  // A text without a place for the number gives nothing to compare with.
  if (at == std::string::npos) return 0;
  const std::string head = form.substr(0, at), tail = form.substr(at + marker.size());
  // The name must be longer than both parts together. This keeps head and tail from overlapping in
  // a short name and leaves at least one character for std::stoi, which throws on an empty string.
  if (aName.size() <= head.size() + tail.size() || !aName.starts_with(head) || !aName.ends_with(tail))
    return 0;
  const std::string digits = aName.substr(head.size(), aName.size() - head.size() - tail.size());
  // Four digits at most keep std::stoi within range, and the digit test rules out signs and
  // spaces. "0012" gives 12, while "12345" gives 0.
  if (digits.size() > 4 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  return std::stoi(digits);
}

// Recomputes all derived attributes from the upgrade levels and the guards' skills. The sums start
// from zero on each call, so it can be repeated without adding a bonus twice. Call it again after
// a change to guards, level or upgrades, because the methods that add or remove guards do not.
void Carriage::init() {
  generateGUID();
  const float f1 = GameManager::carriageLevelFactor1;
  const float f2 = GameManager::carriageLevelFactor2;
  float sumCapacity = 0.0f, sumLoading = 0.0f, sumSpeed = 0.0f, sumMaintain = 0.0f, sumTrade = 0.0f;
  int sumArmor = 0, guardsMaintain = 0;
  for (const auto& cr : monsterList) {
    if (!cr) continue;
    // Added before the skill test, so a guard without a skill still costs its upkeep.
    guardsMaintain = numeric::addWrap(guardsMaintain, cr->getMaintainCost());
    if (!cr->skill) continue;
    const Skill& sk = *cr->skill;
    switch (sk.type) {
      case Skill::Type::Trade:
        sumTrade += sk.effectFactor();
        break;
      case Skill::Type::Speed:
        sumSpeed += sk.effectFactor();
        break;
      case Skill::Type::Capacity:
        sumCapacity += sk.effectFactor();
        break;
      case Skill::Type::Loading:
        sumLoading += sk.effectFactor();
        break;
      case Skill::Type::Armor:
        // Armour adds up whole points from effect(), while the other skills add up fractions from
        // effectFactor().
        sumArmor = numeric::addWrap(sumArmor, sk.effect());
        break;
      case Skill::Type::Maintain:
        sumMaintain += sk.effectFactor();
        break;
      default:
        break;
    }
  }
  const float Lc = static_cast<float>(getUpgradedAttrLv(Attr::Capacity));
  const float Ll = static_cast<float>(getUpgradedAttrLv(Attr::Loading));
  const float Ls = static_cast<float>(getUpgradedAttrLv(Attr::Speed));

  style = 1;
  // Upgrades and guard skills are added together before they scale the base, so they do not
  // multiply each other.
  maxCapacity = roundToInt((1.0f + f1 * Lc + sumCapacity) * static_cast<float>(BASE_CAPACITY));
  // Loading skills count by half here. With a level factor of 0.1, two upgrades and skills worth
  // 0.4, the sum is 1 + 0.2 + 0.2 = 1.4, which gives 2800.
  maxLoading = roundToInt((1.0f + f1 * Ll + 0.5f * sumLoading) * 2000.0f);
  speed = roundToInt((1.0f + f2 * Ls + sumSpeed) * static_cast<float>(BASE_SPEED));
  armor = numeric::addWrap(getUpgradedAttrLv(Attr::Armor), sumArmor);
  // The level is reduced by upgradePts first, so points held there do not raise the upkeep.
  const int base = roundToInt(MAINTAIN_COST_FACTOR * static_cast<float>(numeric::subWrap(level, upgradePts)));
  // The skill discount covers the guards' pay as well as the carriage's own cost: a base of 40,
  // guards at 60 and a sum of 0.2 give 80.
  maintainCost =
      roundToInt((1.0f - sumMaintain) * static_cast<float>(numeric::addWrap(base, guardsMaintain)));
  extraProfitFactor = sumTrade;
  maxMonsters = numeric::addWrap(getUpgradedAttrLv(Attr::Guard), BASE_FOLLOWER_NUMBER);
  // Needs the armour total from above, with upgrades and skills both in it.
  lostPercent = calculateItemLostPercent(armor);
  updateCapacityAndLoading();
  // Empty unless a shared_ptr already owns this carriage, so init must not run on one built on the
  // stack or from a constructor. Both getInstance functions use make_shared first.
  const std::weak_ptr<Carriage> self = weak_from_this();
  for (const auto& cr : monsterList) {
    if (!cr) continue;
    // The guards are linked last, when the carriage's figures are finished, and before feedAttr,
    // so that the link is in place when it runs. After loading, this also restores the links,
    // which the save does not hold.
    cr->belongCarriage = self;
    cr->feedAttr();
  }
}

// The share of goods lost falls from 0.30 at armour 0 towards a floor of 0.03. At armour 10 the
// power is about 5.01, which leaves roughly 0.23. From 73 points on it passes 20, the max holds
// the second term at 0, and more armour changes nothing.
float Carriage::calculateItemLostPercent(int armorPts) {
  const float p = std::pow(static_cast<float>(armorPts), 0.7f);
  return 0.03f + 0.27f * std::max(0.0f, 1.0f - p / 20.0f);
}

int Carriage::getExtraDefPoints() const {
  return numeric::divInt(armor, ARMOR_DEFENESE_DIVIDER);
}

// --- Guards ---

bool Carriage::addMonster(const std::shared_ptr<Creature>& cr) {
  // The limit comes from the last init, so a carriage that has not been through it has no computed
  // limit to test against. The newcomer's skill and upkeep do not count until init runs again.
  if (!cr || getMonstersNumber() >= maxMonsters) return false;
  monsterList.push_back(cr);
  cr->belongCarriage = weak_from_this();
  return true;
}

bool Carriage::removeMonster(const std::shared_ptr<Creature>& cr) {
  // Compares pointers, so a copy of a guard with the same data is not found.
  auto it = std::find(monsterList.begin(), monsterList.end(), cr);
  if (it == monsterList.end()) return false;
  (*it)->belongCarriage.reset();
  monsterList.erase(it);
  return true;
}

bool Carriage::removeMonsterAt(int index) {
  if (index < 0 || index >= getMonstersNumber()) return false;
  // The link back goes before the guard is erased, because others may still hold the creature and
  // would see it as belonging to this carriage.
  if (monsterList[index]) monsterList[index]->belongCarriage.reset();
  monsterList.erase(monsterList.begin() + index);
  return true;
}

std::shared_ptr<Creature> Carriage::getMonster(int index) const {
  if (index < 0 || index >= getMonstersNumber()) return nullptr;
  return monsterList[index];
}

// Replaces the whole crew and skips null entries. Unlike addMonster it does not test maxMonsters,
// so the caller answers for the number. The list must not be monsterList itself, since the
// clearing would empty it before it is copied.
void Carriage::setMonsters(const std::vector<std::shared_ptr<Creature>>& list) {
  clearMonsters();
  for (const auto& cr : list) {
    if (!cr) continue;
    monsterList.push_back(cr);
    cr->belongCarriage = weak_from_this();
  }
}

void Carriage::clearMonsters() {
  for (const auto& cr : monsterList)
    if (cr) cr->belongCarriage.reset();
  monsterList.clear();
}

// --- Events ---

void Carriage::addEvent(const std::shared_ptr<CarriageEvent>& aEvent) {
  while (static_cast<int>(eventList.size()) >= MAX_EVENTS) eventList.erase(eventList.begin());
  // The loop above has dropped the oldest entries from the front until one place is free. New
  // events go to the back, which getLastEvent relies on.
  eventList.push_back(aEvent);
}

std::shared_ptr<CarriageEvent> Carriage::getLastEvent() const {
  return eventList.empty() ? nullptr : eventList.back();
}

// --- Route and destination ---

bool Carriage::addTradeSpot(const std::shared_ptr<TradeSpot>& aSpot) {
  if (getTradeSpotsCount() >= MAX_TRADE_SPOTS) return false;
  tradeSpotList.push_back(aSpot);
  return true;
}

bool Carriage::removeTradeSpot(int index) {
  // Tested before anything changes, so a refused call leaves both the route and proceedSpotIndex
  // as they were.
  if (index < 0 || index >= getTradeSpotsCount()) return false;
  tradeSpotList.erase(tradeSpotList.begin() + index);
  // The index keeps naming the stop it named; when that stop went, it names the one after it.
  if (index < proceedSpotIndex) --proceedSpotIndex;
  // If the named stop was the last in the list, the index now equals the count and goes back to 0.
  // The same happens when the route becomes empty.
  proceedSpotIndex = getProceedSpotIndex();
  return true;
}

bool Carriage::removeTradeSpot(const std::shared_ptr<TradeSpot>& spot) {
  auto it = std::find(tradeSpotList.begin(), tradeSpotList.end(), spot);
  if (it == tradeSpotList.end()) return false;
  // Goes through the version by index, so that proceedSpotIndex is corrected there too. If a stop
  // is listed twice, the first entry goes.
  return removeTradeSpot(static_cast<int>(it - tradeSpotList.begin()));
}

int Carriage::getProceedSpotIndex() const {
  const int count = getTradeSpotsCount();
  // An index outside the route reads as 0. This is needed because parseJSON checks the saved index
  // for being negative but not against the number of stops. An empty route gives 0 as well, so 0
  // does not prove that a stop exists; getTradeSpot returns null in that case.
  return proceedSpotIndex >= 0 && proceedSpotIndex < count ? proceedSpotIndex : 0;
}

// Swaps a stop with its neighbour. The first cannot go up nor the last down: both cases log and
// return false, as the list does not wrap round.
bool Carriage::shiftTradeSpot(int index, bool bMoveUp) {
  const int count = getTradeSpotsCount();
  if (index < 0 || index >= count) return false;
  if (bMoveUp && index > 0) {
    std::swap(tradeSpotList[index], tradeSpotList[index - 1]);
    return true;
  }
  if (!bMoveUp && index < count - 1) {
    std::swap(tradeSpotList[index], tradeSpotList[index + 1]);
    return true;
  }
  log("do nothing");
  return false;
}

std::shared_ptr<TradeSpot> Carriage::getTradeSpot(int index) const {
  if (index < 0 || index >= getTradeSpotsCount()) return nullptr;
  return tradeSpotList[index];
}

std::vector<std::shared_ptr<TradeSpot>> Carriage::getTradeSpotListByVillage(int aVillageIdx) const {
  std::vector<std::shared_ptr<TradeSpot>> list;
  for (const auto& spot : tradeSpotList)
    if (spot && spot->villageIdx == aVillageIdx) list.push_back(spot);
  return list;
}

void Carriage::proceedNextSpot() {
  if (!isAutoTrading()) return;
  // Starts from the corrected index, so a stale one counts as 0 before the step. The route is a
  // circle: with three stops, index 2 is followed by 0.
  proceedSpotIndex = getProceedSpotIndex() + 1;
  if (proceedSpotIndex >= getTradeSpotsCount()) proceedSpotIndex = 0;
}

std::shared_ptr<Village> Carriage::getProceedinigVillage() const {
  std::shared_ptr<TradeSpot> spot = getProceedinigTradeSpot();
  return spot ? spot->getTargetVillage() : nullptr;
}

// Clears position, destination and travel times. The route, its index, the goods, guards and
// statistics stay.
void Carriage::reset() {
  currAxis = NO_CELL;
  destAxis = NO_CELL;
  elapsedTime = 0.0f;
  overallElapsedTime = 0;
}

// --- Buffs ---

void Carriage::addBuff(const std::shared_ptr<Buff>& aBuff) {
  if (!aBuff) return;
  // A type is held once. Adding it again takes over the start time if that is later, and drops the
  // rest of the new buff. The held object itself is changed, so whoever shares its pointer sees
  // the new time. An entry holding null is replaced like a missing one.
  if (std::shared_ptr<Buff>* held = buffDic.tryGet(aBuff->type); held && *held) {
    if (aBuff->startTime > (*held)->startTime) (*held)->startTime = aBuff->startTime;
    return;
  }
  buffDic.set(aBuff->type, aBuff);
}

bool Carriage::removeBuff(Buff::Type aType) {
  return buffDic.erase(aType);
}

std::shared_ptr<Buff> Carriage::getBuff(Buff::Type aType) const {
  return buffDic.get(aType, nullptr);
}

bool Carriage::hasBuff(Buff::Type aType) const {
  std::shared_ptr<Buff> b = getBuff(aType);
  // A buff that has run out counts as absent here, although getBuff and getBuffList still return
  // it until it is removed.
  return b && b->remainTime() > 0;
}

std::vector<std::shared_ptr<Buff>> Carriage::getBuffList() const {
  std::vector<std::shared_ptr<Buff>> list;
  for (const auto& [t, b] : buffDic) list.push_back(b);
  return list;
}

// --- Statistics and prices ---

int Carriage::getStatisticsTotalEarnedMoney() const {
  // Purchases and upkeep are taken from the income: 500 earned, 300 spent on goods and 50 on
  // upkeep leave 150.
  return numeric::subWrap(numeric::subWrap(earnedMoney, buyMoney), maintainMoney);
}

int Carriage::compareTotalEarnedMoney(const Carriage& other) const {
  // Positive when this carriage has earned more than the other, negative when less, 0 when equal.
  return numeric::subWrap(getStatisticsTotalEarnedMoney(), other.getStatisticsTotalEarnedMoney());
}

int Carriage::getBuyCost(int ownedNum, int aLevel) {
  // The price rises with the carriages already owned and with the level. With two owned, level 3
  // and a level factor of 0.5, n is 3 + 0.5 * 2 = 4, so the price is four times BASE_COST.
  const float n = static_cast<float>(numeric::addWrap(ownedNum, 1)) +
                  COST_LEVEL_FACTOR * static_cast<float>(numeric::subWrap(aLevel, 1));
  return roundToInt(n * static_cast<float>(BASE_COST));
}

int Carriage::getSellMoney(int aLevel) {
  // A quarter of the price of a first carriage, so the size of the fleet does not affect it. The
  // integer division drops the remainder: 1003 gives 250.
  return getBuyCost(0, aLevel) / 4;
}

std::string Carriage::getSpriteName(int aStyle, int aIndex) {
  return "carriage_t" + std::to_string(aStyle) + "_" + std::to_string(aIndex);
}

int Carriage::getRandomStyle() {
  return MyUtils::randomIntWithin(1, 5);
}

std::vector<std::shared_ptr<Carriage>> Carriage::getNearbyCarriages() const {
  std::vector<std::shared_ptr<Carriage>> list;
  for (const auto& w : tmpNearbyCarriages)
    if (auto cr = w.lock()) list.push_back(cr);
  return list;
}

std::shared_ptr<Carriage> Carriage::getNearbyCarriage(int index) const {
  // The index counts the carriages that still exist, not the entries of tmpNearbyCarriages. It may
  // therefore name another carriage once one before it is gone.
  std::vector<std::shared_ptr<Carriage>> list = getNearbyCarriages();
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[index];
}

// --- Saved form and logs ---

std::string Carriage::ToString() const {
  return "[" + name + "][L" + std::to_string(level) + "] status: " + enums::toString(routerStatus) +
         ", destAxis: " + cellText(destAxis) + ", elapsedTime: " + MyUtils::formatFloat(elapsedTime) +
         ", idle? " + (isIdle() ? "True" : "False");
}

// Writes the state that cannot be worked out again. Capacity, speed, armour, upkeep and the guard
// limit are left out because init recomputes them after loading. The keys must match those in
// parseJSON.
JSONNode Carriage::toJSON() const {
  JSONNode obj = JSONNode::object();
  obj.set("name", JSONNode(name));
  obj.set("exp", JSONNode(exp));
  obj.set("level", JSONNode(level));
  obj.set("upgradePts", JSONNode(upgradePts));
  obj.set("elapsedTime", JSONNode::fromFloat(elapsedTime));
  obj.set("overallElapsedTime", JSONNode(overallElapsedTime));
  obj.set("routerStatus", JSONNode(routerStatus));
  obj.set("proceedSpotIndex", JSONNode(proceedSpotIndex));
  obj.set("curr_x", JSONNode(currAxis.x));
  obj.set("curr_y", JSONNode(currAxis.y));
  obj.set("dest_x", JSONNode(destAxis.x));
  obj.set("dest_y", JSONNode(destAxis.y));
  obj.set("notifId", JSONNode(notifId));
  obj.set("passedProgressLoop", JSONNode(passedProgressLoop));
  obj.set("monsterList", List2JsonArray(monsterList));
  obj.set("eventList", List2JsonArray(eventList));
  obj.set("tradeSpotList", List2JsonArray(tradeSpotList));
  obj.set("upgradedDic", Dic2JsonObject(upgradedDic, true));
  obj.set("itemDic", Dic2JsonObject(itemDic, true));
  obj.set("itemWorthDic", Dic2JsonObject(itemWorthDic, true));
  obj.set("buffDic", Dic2JsonObject(buffDic, true));
  obj.set("buyCount", JSONNode(buyCount));
  obj.set("sellCount", JSONNode(sellCount));
  obj.set("buyItems", JSONNode(buyItems));
  obj.set("sellItems", JSONNode(sellItems));
  obj.set("buyMoney", JSONNode(buyMoney));
  obj.set("earnedMoney", JSONNode(earnedMoney));
  obj.set("maintainMoney", JSONNode(maintainMoney));
  obj.set("travelTime", JSONNode::fromFloat(travelTime));
  obj.set("fightWin", JSONNode(fightWin));
  obj.set("fightLose", JSONNode(fightLose));
  obj.set("guardDeadCount", JSONNode(guardDeadCount));
  obj.set("triggerEventCount", JSONNode(triggerEventCount));
  return obj;
}

bool Carriage::parseJSON(const JSONNode& data) {
  JsonRead r(data);
  // A level below 1 is refused here, as getInstance and the formulas in init count levels from 1.
  r.get("name", name)
      .get("exp", exp)
      .getIn("level", level, 1, std::numeric_limits<int>::max())
      .get("upgradePts", upgradePts);
  r.get("elapsedTime", elapsedTime).get("overallElapsedTime", overallElapsedTime);
  r.get("routerStatus", routerStatus)
      .getIn("proceedSpotIndex", proceedSpotIndex, 0, std::numeric_limits<int>::max());
  // Each cell is read only as a whole pair; a missing half leaves no cell.
  if (r.ok() && r.has("curr_x") && r.has("curr_y")) r.get("curr_x", currAxis.x).get("curr_y", currAxis.y);
  if (r.ok() && r.has("dest_x") && r.has("dest_y")) r.get("dest_x", destAxis.x).get("dest_y", destAxis.y);
  r.get("notifId", notifId).get("passedProgressLoop", passedProgressLoop);
  // Releases the guards held so far before the list is read, so they do not keep a link to a
  // carriage they have left. If an earlier field has already failed, the crew stays.
  if (r.ok()) clearMonsters();
  r.list("monsterList", monsterList).list("eventList", eventList).list("tradeSpotList", tradeSpotList);
  r.dic("upgradedDic", upgradedDic)
      .dic("itemDic", itemDic)
      .dic("itemWorthDic", itemWorthDic)
      .dic("buffDic", buffDic);
  // The entries are checked once all dictionaries have been read without failure. A negative count
  // of goods or a negative upgrade makes the whole load fail, before init can build on it.
  if (r.ok()) {
    for (const auto& [key, count] : itemDic) r.check(count >= 0, "a count of goods is negative");
    for (const auto& [attr, pts] : upgradedDic) r.check(pts >= 0, "an upgrade is negative");
  }
  r.get("buyCount", buyCount)
      .get("sellCount", sellCount)
      .get("buyItems", buyItems)
      .get("sellItems", sellItems);
  r.get("buyMoney", buyMoney).get("earnedMoney", earnedMoney).get("maintainMoney", maintainMoney);
  r.get("travelTime", travelTime).get("fightWin", fightWin).get("fightLose", fightLose);
  r.get("guardDeadCount", guardDeadCount).get("triggerEventCount", triggerEventCount);
  if (!r.ok()) return r.fail(logHead());
  // Runs after all fields are in, because it needs the upgrades, the guards and the level. It also
  // links the loaded guards to this carriage.
  init();
  return true;
}

std::string Carriage::logHead() const {
  return "[" + name + "][L" + std::to_string(level) + "] >>> ";
}
void Carriage::log(const std::string& str) const {
  MyUtils::log(logHead() + str);
}
void Carriage::logWarning(const std::string& str) const {
  MyUtils::logWarning(logHead() + str);
}
void Carriage::logError(const std::string& str) const {
  MyUtils::logError(logHead() + str);
}

// --- Texts ---

Dictionary<std::string, std::string> Carriage::getStatisticsData() const {
  // The keys are text ids and the values are finished strings, with colours and units already
  // applied, so they are for display and not for further sums.
  Dictionary<std::string, std::string> dic;
  dic.add("S_STATISTICS_CARRIAGE_BUY_COUNT", std::to_string(buyCount));
  dic.add("S_STATISTICS_CARRIAGE_BUY_ITEMS", std::to_string(buyItems));
  dic.add("S_STATISTICS_CARRIAGE_BUY_MONEY", MyUtils::getApproxMoneyString(buyMoney));
  dic.add("S_STATISTICS_CARRIAGE_SELL_COUNT", std::to_string(sellCount));
  dic.add("S_STATISTICS_CARRIAGE_SELL_ITEMS", std::to_string(sellItems));
  dic.add("S_STATISTICS_CARRIAGE_SELL_MONEY", MyUtils::getApproxMoneyString(earnedMoney));
  dic.add("S_STATISTICS_CARRIAGE_MAINTAIN_MONEY", std::to_string(maintainMoney));
  const int net = getStatisticsTotalEarnedMoney();
  // A gain gets a plus sign and green. Zero falls into the other branch and is shown in red.
  dic.add("S_STATISTICS_CARRIAGE_TOTAL_EARN",
          net > 0 ? MyUtils::buildColorfulText("+" + MyUtils::getApproxMoneyString(net), MyColor::green)
                  : MyUtils::buildColorfulText(MyUtils::getApproxMoneyString(net), MyColor::red));
  dic.add("S_STATISTICS_CARRIAGE_TRAVEL_TIME",
          MyUtils::getTimeString(numeric::toInt(travelTime), true, false));
  dic.add("S_STATISTICS_CARRIAGE_FIGHT_WIN", std::to_string(fightWin));
  dic.add("S_STATISTICS_CARRIAGE_FIGHT_LOSE", std::to_string(fightLose));
  dic.add("S_STATISTICS_CARRIAGE_GUARD_DEAD_COUNT", std::to_string(guardDeadCount));
  const int fights = numeric::addWrap(fightWin, fightLose);
  // The test avoids a division by zero for a carriage that has not fought. Three dead guards in
  // two fights give 1.5.
  const float perFight = fights > 0 ? static_cast<float>(guardDeadCount) / static_cast<float>(fights) : 0.0f;
  dic.add("S_STATISTICS_CARRIAGE_GUARD_DEAD_PER_FIGHT", MyUtils::formatFloatFixed(perFight, 1));
  dic.add("S_STATISTICS_CARRIAGE_TRIGGER_EVENT_COUNT", std::to_string(triggerEventCount));
  return dic;
}

std::string Carriage::getAttrName(Attr attr) {
  // The text id is built from the name of the enum value, so renaming a value also changes the
  // text that is looked up. The same holds for getRouterStatusString.
  return MyUtils::getString("S_CARRIAGE_ATTR_" + record_names::upperName(attr));
}

std::string Carriage::getRouterStatusString() const {
  return MyUtils::getString("S_TRADE_STATUS_" + record_names::upperName(routerStatus));
}

std::string Carriage::getNameByStyle(int aStyle) {
  return MyUtils::getString("Name/S_CARRIAGE_NAME_" + std::to_string(aStyle));
}

std::string Carriage::getSpeedString() const {
  // Speed is kept as an integer in hundredths: 250 is shown as 2.5.
  return MyUtils::getFloatValueString(static_cast<float>(speed) / 100.0f, 1);
}

// Tells the player what one upgrade adds, so it must follow the formulas in init. With a level
// factor of 0.1, loading shows 0.1 * 2000 = 200.
std::string Carriage::getAttrPerLvString(Attr attr) {
  const float f1 = GameManager::carriageLevelFactor1;
  std::string text;
  switch (attr) {
    case Attr::Capacity:
      text = MyUtils::getString("S_POINTS", roundToInt(f1 * 1000.0f));
      break;
    case Attr::Loading:
      text = MyUtils::getString("S_POINTS", roundToInt(f1 * 2000.0f));
      break;
    case Attr::Speed:
      // Shown as a percentage, because an upgrade raises speed by a fraction of its base.
      text = MyUtils::getPercentageValueStr(GameManager::carriageLevelFactor2, 1);
      break;
    case Attr::Armor:
      // One upgrade is one point of armour, as init adds the upgrade level unscaled; guard places
      // work the same way.
      text = MyUtils::getString("S_POINTS", 1);
      break;
    case Attr::Guard:
      text = MyUtils::getString("S_FOLLOWING_GUARD", 1);
      break;
    default:
      break;
  }
  return MyUtils::getString("S_INCR_VAL_PER_LEVEL", text);
}
