// Village: tavern monsters, villagers and their hints, buffs, contacting carriages and pictures.
#include <algorithm>
#include <cmath>

#include "core/localization_utils.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "core/user_pref.h"
#include "core/utils_resources.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/json_read.h"
#include "world/village.h"
#include "world/villager.h"

// --- Monsters ---

void Village::generateMonsters(bool bTesting) {
  monsterList.clear();
  const int avg = GameManager::getAvgCreatureLv();
  // Levels follow the average creature level: an average of 10 gives 6 to 9 and 6 gives 2 to 5,
  // while 5 gives 1 to 4. At 4 or less the range is 1 to 3, so low averages still leave some
  // variety.
  const int hi = std::max(avg - 1, 3);
  const int lo = hi > 4 ? avg - 4 : 1;
  // Testing ignores the taverns and takes the number and types from the test data, with at least
  // one attempt. A fixed type of 0 means that a random type is drawn for each creature.
  if (bTesting) {
    const int number = std::max(GameManager::getTestingDataInt("creature_number"), 1);
    const int maxType = GameManager::getTestingDataInt("creature_max_type");
    const int fixedType = GameManager::getTestingDataInt("creature_type");
    for (int i = 0; i < number; ++i) {
      const int t = fixedType != 0 ? fixedType : Creature::getRandomTypeByWeight(std::max(maxType, 1), 0);
      auto c = Creature::getInstance(creatureKind, t, Creature::getRandomRarity(), true);
      if (!c) continue;
      c->assignLevel(MyUtils::randomIntWithin(lo, hi));
      monsterList.push_back(c);
    }
    return;
  }
  for (const auto& tavern : getTavernList()) {
    const int maxT = tavern->getMaxCreatureTypeVal();
    // A tavern that allows no creature type contributes nothing; the others contribute at most one
    // monster each.
    if (maxT < 1) continue;
    // The lowest of three limits decides: a tavern allowing type 8 in a level 5 village draws from
    // types up to 6. Type 12 is the ceiling whatever the level.
    const int t = Creature::getRandomTypeByWeight(std::min(maxT, std::min(level + 1, 12)),
                                                  tavern->getExtraCreatureTypeWeight());
    // Tavern value counts towards rarity only above 5: a value of 8 passes 3, while 5 or less
    // passes 0.
    const Creature::Rarity rarity = Creature::getRandomRarityByWeight(std::max(0, tavern->getValue() - 5));
    auto c = Creature::getInstance(creatureKind, t, rarity, true);
    if (!c) continue;
    c->assignLevel(MyUtils::randomIntWithin(lo, hi));
    monsterList.push_back(c);
  }
}

// Replaces the list with a single fixed monster of type 1, Normal rarity and level 1, independent
// of taverns and random draws.
void Village::feedInitMonsters() {
  monsterList.clear();
  auto c = Creature::getInstance(creatureKind, 1, Creature::Rarity::Normal, true);
  if (!c) return;
  c->assignLevel(1);
  monsterList.push_back(c);
}

bool Village::removeMonster(const std::shared_ptr<Creature>& c) {
  // Finds the monster by object identity, so another with the same type and level isn't removed by
  // mistake.
  auto it = std::find(monsterList.begin(), monsterList.end(), c);
  if (it == monsterList.end()) return false;
  monsterList.erase(it);
  return true;
}

std::string Village::getMonsterClass() const {
  // Uses the same level cap as generateMonsters(), so the text names the highest type the village
  // level permits.
  return Creature::getTypeDisplayStr(std::min(level + 1, 12));
}

// --- Villagers ---

int Village::getMaxVillagers(int aLevel) {
  // The exponent below 1 makes the number climb quickly at first: level 9 already gives about 0.38
  // of the maximum. Level 49 gives (50 / 50) to the power 0.6 = 1, and higher levels stay at the
  // maximum.
  const float f = std::min(std::pow(static_cast<float>(aLevel + 1) / 50.0f, 0.6f), 1.0f);
  return numeric::roundToInt(f * static_cast<float>(MAX_VILLAGERS));
}

void Village::generateVillagers() {
  villagerList.clear();
  const int n = getMaxVillagers(level);
  // A fresh allowance for each generation; it limits how many of the new villagers may carry
  // useful information.
  remainUsefulNum = MAX_USEFUL_INFORMATION;
  // Villagers refer back to the village weakly, so the village and its list don't keep each other
  // alive.
  auto self = weak_from_this();
  for (int i = 0; i < n; ++i) {
    auto vg =
        Villager::getInstance(creatureKind, Creature::getRandomTypeByWeight(std::min(level + 1, 12), 0));
    if (!vg) continue;
    // Must be set before attemptToBeUseful(), which reads the village's chance through it and uses
    // it to leave the home village out of the hints.
    vg->currVillage = self;
    villagerList.push_back(vg);
    // Once the allowance is used up, the attempt isn't made at all, so later villagers don't
    // become useful here.
    if (remainUsefulNum > 0 && vg->attemptToBeUseful()) --remainUsefulNum;
  }
}

// --- Buffs ---

void Village::addBuff(const std::shared_ptr<Buff>& buff) {
  if (!buff) return;
  // Buffs of one type don't stack. The later start time is taken over by the buff already held,
  // which prolongs it, and that object stays in place for whoever holds a pointer to it.
  if (auto* held = buffDic.tryGet(buff->type); held && *held) {
    if (buff->startTime.ticks() > (*held)->startTime.ticks()) (*held)->startTime = buff->startTime;
    return;
  }
  buffDic.set(buff->type, buff);
}

bool Village::hasBuff(Buff::Type type) const {
  auto b = getBuff(type);
  // A buff can remain in buffDic after running out, so its presence alone isn't enough.
  // getBuffList() returns the held ones without this test.
  return b && b->remainTime() > 0;
}

std::vector<std::shared_ptr<Buff>> Village::getBuffList() const {
  std::vector<std::shared_ptr<Buff>> list;
  for (const auto& [t, b] : buffDic) list.push_back(b);
  return list;
}

int Village::getPopularItemKey() const {
  auto b = getBuff(Buff::Type::Popular_Item);
  // A key of 0 stands for no such buff.
  return b ? b->targetItemKey : 0;
}

int Village::decidePopularItemKey() const {
  // Draws from goods unlocked in the game that this village can't make itself.
  return MyUtils::getRandomObjectInList(getNonSellItemList());
}

// --- Contacting carriages ---

void Village::addContactingCarriage(const std::shared_ptr<Carriage>& c) {
  // A carriage is listed once however often it is announced, so a single
  // removeContactingCarriage() is enough to clear it.
  if (std::find(contactingCarriages.begin(), contactingCarriages.end(), c) == contactingCarriages.end())
    contactingCarriages.push_back(c);
}

bool Village::removeContactingCarriage(const std::shared_ptr<Carriage>& c) {
  auto it = std::find(contactingCarriages.begin(), contactingCarriages.end(), c);
  if (it == contactingCarriages.end()) return false;
  contactingCarriages.erase(it);
  return true;
}

std::shared_ptr<Carriage> Village::getContactingCarriage(int i) const {
  // An index outside the list gives null, which lets callers probe positions without knowing the
  // size.
  if (i < 0 || i >= static_cast<int>(contactingCarriages.size())) return nullptr;
  return contactingCarriages[static_cast<size_t>(i)];
}

std::string Village::getSpriteName(int aStyle, int displayLevel) {
  // Pictures exist in the names for display levels 1 to 5 only: style 2 at level 7 becomes
  // "village_2_l5".
  return "village_" + std::to_string(aStyle) + "_l" + std::to_string(std::clamp(displayLevel, 1, 5));
}

std::shared_ptr<engine::Sprite> Village::getSprite(int aStyle, int displayLevel) {
  return MyUtilsResources::getSpriteFromSheet(getSpriteName(aStyle, displayLevel),
                                              Const::SPRITE_SHEET_VILLAGE);
}

// --- Villager ---

std::shared_ptr<Villager> Villager::getInstance(Kind aKind, int aType) {
  // An unknown kind or a type of 0 or less yields null, so callers such as generateVillagers()
  // have to test the result.
  if (aKind == Kind::Unknown || aType <= 0) {
    MyUtils::logWarning("creature kind or type is unknown!");
    return nullptr;
  }
  auto vg = std::make_shared<Villager>();
  vg->kind = aKind;
  vg->type = aType;
  vg->init();
  vg->assignRarity(Rarity::Normal);
  return vg;
}

std::shared_ptr<Villager> Villager::getInstance(int aKey) {
  // Both start at values the other getInstance() refuses, so a key that parseKey() leaves
  // unresolved ends in null.
  Kind k = Kind::Unknown;
  int t = 0;
  Creature::parseKey(aKey, k, t);
  return getInstance(k, t);
}

std::shared_ptr<Villager> Villager::getInstanceFromJSON(const JSONNode& data) {
  auto vg = std::make_shared<Villager>();
  vg->parseJSON(data);
  return vg;
}

bool Villager::attemptToBeUseful() {
  const int chance = UserPref::isDeveloperMode() ? 999 : IDENTIFIY_VILLAGE_CHANCE;
  // A hint about a locked item is tried first. If the roll or the search fails, the villager may
  // still report a price, with a chance that grows with the village's happiness through
  // getBetterChance().
  bool found = MyUtils::chance(chance) && identifyVillage();
  if (!found) {
    auto v = currVillage.lock();
    found = v && MyUtils::chance(v->getBetterChance()) && evaluateVillage();
  }
  if (found) bUseful = true;
  return found;
}

bool Villager::identifyVillage() {
  auto other = getRandomOtherVillage();
  if (!other) {
    logWarning("village is null!");
    return false;
  }
  evalVillageIdx = other->index;
  // The lowest tier from 2 to 4 with something still locked decides; higher tiers are looked at
  // only when the lower ones are fully unlocked.
  for (int tier = 2; tier <= 4; ++tier) {
    const std::vector<int> locked = other->getLockedItems(tier);
    if (locked.empty()) continue;
    const int key = MyUtils::getRandomObjectInList(locked);
    if (key <= 0) return false;
    // The mode is set only on success. A failed search may leave evalVillageIdx behind, but
    // getMessage() ignores it while the mode is Unknown.
    evalItemKey = key;
    evalMode = EvaluateMode::Locked_Item;
    return true;
  }
  return false;
}

bool Villager::evaluateVillage() {
  auto other = getRandomOtherVillage();
  if (!other) return false;
  evalVillageIdx = other->index;
  const int key = other->getHighestPriceChangeItemKey();
  // A key of 0 or less means there is no price worth reporting, and the villager stays without a
  // mode from this attempt.
  if (key <= 0) return false;
  evalMode = EvaluateMode::High_Price_Item;
  evalItemKey = key;
  return true;
}

void Villager::guideVillage() {
  // Village numbers used here start at 1, so 0 means no guide yet. A village once chosen is kept
  // on later calls.
  if (guideVillageIdx != 0) return;
  if (auto v = getRandomOtherVillage()) guideVillageIdx = v->index;
}

std::shared_ptr<Village> Villager::getRandomOtherVillage() const {
  if (!GameData::Instance) return nullptr;
  // If the home village no longer exists, this is null and no village is left out of the draw.
  auto mine = currVillage.lock();
  std::vector<std::shared_ptr<Village>> others;
  for (const auto& v : GameData::Instance->villages)
    if (v && v != mine) others.push_back(v);
  if (others.empty()) return nullptr;
  return MyUtils::getRandomObjectInList(others);
}

namespace {
std::string upperName(std::string_view n) {
  std::string s(n);
  // The cast to unsigned char is needed because std::toupper has undefined behaviour for negative
  // values, which a plain char can hold.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
std::string mapCellText(Cell c) {
  return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
}
}  // namespace

std::optional<std::string> Villager::getMessage() {
  // The first message found is kept, so later changes to the fields don't alter what the villager
  // says. An empty result isn't held back: the next call tries again.
  if (_msg) return _msg;
  // Information about goods takes precedence over an event's location, and that over directions to
  // a village.
  if (evalMode != EvaluateMode::Unknown)
    _msg = getMessage(evalMode, evalVillageIdx, evalItemKey);
  else if (eventType != MapEvent::Type::Unknown)
    _msg = getMessage(eventAxis, eventType);
  else if (guideVillageIdx > 0)
    _msg = getMessage(guideVillageIdx);
  return _msg;
}

std::optional<std::string> Villager::getMessage(EvaluateMode mode, int villageIdx, int itemKey) {
  if (mode == EvaluateMode::Unknown || villageIdx <= 0 || itemKey <= 0) return std::nullopt;
  std::optional<std::string> recipe;
  // Only a locked item comes with its recipe; for a price hint the argument stays empty.
  if (mode == EvaluateMode::Locked_Item) recipe = Item::getInstance(itemKey)->getRecipeString();
  // The text key is built from the mode's name in capitals, so Locked_Item leads to
  // S_SPEAK_MSG_LOCKED_ITEM. A new mode needs a matching text entry.
  return MyUtilsLocalization::getString("S_SPEAK_MSG_" + upperName(enums::name(mode)),
                                        Village::getNameByIndex(villageIdx), Item::getNameByKey(itemKey),
                                        recipe);
}

std::optional<std::string> Villager::getMessage(Cell axis, MapEvent::Type type) {
  // A coordinate of -9999 marks a missing location, the same marker Village::getNextAxis()
  // returns.
  if (type == MapEvent::Type::Unknown || axis.x == -9999 || axis.y == -9999) return std::nullopt;
  return MyUtilsLocalization::getString("S_SPEAK_MSG_EVENT_LOCATION", MapEvent::getNameByType(type),
                                        mapCellText(axis));
}

std::optional<std::string> Villager::getMessage(int guideIdx) {
  // The guide number starts at 1 and the lookup at 0, so number 1 asks for position 0.
  auto v = GameData::Instance ? GameData::Instance->getVillage(guideIdx - 1) : nullptr;
  if (!v) return std::nullopt;
  return MyUtilsLocalization::getString("S_SPEAK_MSG_VILLAGE_LOCATION", v->name(),
                                        mapCellText(v->coordinate));
}

std::string Villager::ToString() const {
  return "<" + guid() + ">[Villager] " + name() + ", bUseful: " + (bUseful ? "True" : "False") +
         ", evalVillageIdx: " + std::to_string(evalVillageIdx) +
         ", evalItemKey: " + std::to_string(evalItemKey) + ", evalMode: " + enums::toString(evalMode);
}

// The cached message isn't written, since getMessage() can rebuild it from the three eval fields.
// A field added here needs its counterpart in parseJSON().
JSONNode Villager::toJSON() const {
  JSONNode obj = JSONNode::object();
  obj.set("guid", guid());
  obj.set("kind", kind);
  obj.set("type", type);
  obj.set("bUseful", bUseful);
  obj.set("evalVillageIdx", evalVillageIdx);
  obj.set("evalItemKey", evalItemKey);
  obj.set("evalMode", evalMode);
  return obj;
}

bool Villager::parseJSON(const JSONNode& obj) {
  JsonRead r(obj);
  std::string g;
  r.get("guid", g);
  // The guid is replaced only after a successful read, so a failed one doesn't overwrite it with
  // the empty local string.
  if (r.ok()) setGuid(g);
  r.get("kind", kind).get("type", type).get("bUseful", bUseful);
  r.get("evalVillageIdx", evalVillageIdx).get("evalItemKey", evalItemKey).get("evalMode", evalMode);
  return r.ok() || r.fail(logHead());
}
