// GameData: the new game, the currencies and the stores of the saved root.
#include "world/game_data.h"

#include <algorithm>

#include "core/game_session.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "core/utils_device.h"
#include "framework/sound_manager.h"
#include "world/carriage.h"
#include "world/map_data.h"
#include "world/map_event.h"
#include "world/persistent_data.h"
#include "world/quest.h"
#include "world/village.h"

namespace {

// The game's three records end with the run of the game.
[[maybe_unused]] const bool kRecordsInSession = [] {
  // Registered during static initialisation, through the initialiser of a constant whose value has
  // no other use. Resetting a shared pointer drops only this reference, so a record lives on while
  // someone else still holds it.
  GameSession::addPart("world.records", [] {
    GameData::Instance.reset();
    PersistentData::Instance.reset();
    MapData::Instance.reset();
  });
  return true;
}();

// Matches by address, not by content, which lets callers holding a shared or a raw pointer use the
// same search. Only the first match goes, and the rest keep their order.
template <class T>
bool removeObject(std::vector<std::shared_ptr<T>>& list, const T* obj) {
  auto it =
      std::find_if(list.begin(), list.end(), [obj](const std::shared_ptr<T>& p) { return p.get() == obj; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}
}  // namespace

// --- Lifecycle ---

void GameData::reset() {
  log("reset game data!!!");
  auto gd = std::make_shared<GameData>();
  // Published before the villages are built, so code that they reach through Instance already
  // finds the new game and not the previous one.
  Instance = gd;
  // A directory that can't be removed is logged and signalled by sound, but the new game still
  // starts.
  for (const std::string& dir : {getUserDataDirPath(), getCustImageDirPath()}) {
    if (engine::Files::isDir(dir) && !engine::Files::removeDir(dir)) {
      logError("get exception: " + engine::Files::lastError());
      SoundManager::playError(1);
    }
  }
  gd->applicationVersion = MyUtilsDevice::getCurrVersion();
  // One reading of the clock serves all the dates below, so they start out equal.
  const DateTime now = MyUtils::getNowDate();
  gd->startPlayingTime = now;
  gd->lastCheckProgressTime = now;
  gd->lastDailyCheckedDate = now;
  gd->lastWeeklyCheckedDate = now;
  gd->lastTriggerHumanArmyDate = now;
  gd->lastPlayAdTime = DateTime::minValue();
  gd->bNewGame = true;
  gd->_money = Const::INIT_MONEY;
  gd->_crystal = Const::INIT_CRYSTAL;
  gd->_stamina = Const::MAX_STAMINA;
  gd->feedVillages();
}

// Creates the whole list before any village runs, so the second loop works with every village in
// place. Numbers start at 1 and list positions at 0: village 1 lands at index 0, which is what
// getVillage expects.
void GameData::feedVillages() {
  villages.clear();
  for (int n = 1; n <= Village::TOTAL; ++n) villages.push_back(Village::getInstance(n));
  // Each village lives its first three hours completely before the next one starts.
  for (const auto& v : villages) {
    v->checkProgress(Village::DEVELOP_PERIOD);
    v->processPriceChange(1, false);
    v->feedInitMonsters();
    v->initNeed();
    // Set last, so it replaces whatever the steps above left in happiness.
    v->happiness = 500;
  }
}

void GameData::generateSeed(bool bForce) {
  // Zero stands for no seed yet; an existing seed is kept unless the caller forces a new one.
  if (_seed != 0 && !bForce) return;
  // The added 1 keeps a draw of 0 from producing the value that means no seed.
  _seed = MyUtils::randomInt(99999999) + 1;
  log("generateSeed: " + std::to_string(_seed));
}

// Rebuilds the link from each village to its quest out of the quest list. If two quests name the
// same village, the later one in the list wins. Villages without a quest are not touched.
void GameData::initQuests() {
  for (const auto& q : quests) {
    if (!q) continue;
    if (auto v = q->village()) v->quest = q;
  }
}

// --- Currencies and stamina ---

void GameData::increaseMoney(int val) {
  if (val <= 0) {
    logWarning("value is negative");
    return;
  }
  // The sum is taken in 64 bits, so it can't overflow before the cap is applied.
  _money = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(_money) + val, Const::MAX_VALUE));
}

// False means that nothing was charged. With 30 held, a charge of 50 is refused, but forced it
// leaves -20; crystals and stamina stop at 0 instead.
bool GameData::decreaseMoney(int val, bool bForce) {
  if (val <= 0) {
    logWarning("value is negative");
    return false;
  }
  if (_money < val && !bForce) return false;
  _money = numeric::subWrap(_money, val);
  return true;
}

// Stores the value as given, without the cap that increaseMoney applies.
void GameData::setMoney(int val) {
  log("setMoney: " + std::to_string(val));
  _money = val;
}

void GameData::increaseCrystal(int val) {
  if (val <= 0) {
    logWarning("value is negative");
    return;
  }
  _crystal = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(_crystal) + val, Const::MAX_VALUE));
}

// A forced charge takes what there is and still reports success: with 30 held, a forced 50 leaves
// 0.
bool GameData::decreaseCrystal(int val, bool bForce) {
  if (val <= 0) {
    logWarning("value is negative");
    return false;
  }
  if (_crystal < val && !bForce) return false;
  _crystal = std::max(0, _crystal - val);
  return true;
}

void GameData::setCrystal(int val) {
  log("setCrystal: " + std::to_string(val));
  _crystal = val;
}

void GameData::increaseStamina(int val) {
  // Stamina is capped at its own maximum rather than at the general currency limit.
  _stamina = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(_stamina) + val, Const::MAX_STAMINA));
}

// Follows the crystal rule: refused when short, or emptied to 0 when forced.
bool GameData::decreaseStamina(int val, bool bForce) {
  if (val <= 0) {
    logWarning("value is negative");
    return false;
  }
  if (_stamina < val && !bForce) return false;
  _stamina = std::max(0, _stamina - val);
  return true;
}

void GameData::setStamina(int val) {
  log("setStamina: " + std::to_string(val));
  _stamina = val;
}

// --- Villages ---

std::vector<std::shared_ptr<Village>> GameData::getFavoriteVillageList() const {
  std::vector<std::shared_ptr<Village>> list;
  for (const auto& v : villages)
    if (v && v->bFavorite) list.push_back(v);
  return list;
}

// Unlocked is judged by bHasAssociation; a village that was merely visited doesn't count.
std::vector<std::shared_ptr<Village>> GameData::getUnlockedVillageList() const {
  std::vector<std::shared_ptr<Village>> list;
  for (const auto& v : villages)
    if (v && v->bHasAssociation) list.push_back(v);
  return list;
}

std::vector<std::shared_ptr<Village>> GameData::getVisitedVillageList() const {
  std::vector<std::shared_ptr<Village>> list;
  for (const auto& v : villages)
    if (v && v->bVisited) list.push_back(v);
  return list;
}

std::shared_ptr<Village> GameData::getRandomVillage() const {
  return MyUtils::getRandomObjectInList(villages);
}

// Has no limit and always reports success. The village takes the next list position, so villages
// must be added in number order for getVillage to find them.
bool GameData::addVillage(std::shared_ptr<Village> v) {
  villages.push_back(std::move(v));
  return true;
}

// --- Carriages ---

std::shared_ptr<Carriage> GameData::getCarriage(int index) const {
  if (index < 0 || index >= getCarriageNumber()) return nullptr;
  return carriages[static_cast<size_t>(index)];
}

// Compares pointers, so an equal copy of a carriage is not found. Exchange relies on a result of 0
// or more as its proof that the player owns the carriage.
int GameData::getCarriageIndex(const std::shared_ptr<Carriage>& carriage) const {
  for (size_t i = 0; i < carriages.size(); ++i)
    if (carriages[i] == carriage) return static_cast<int>(i);
  return -1;
}

bool GameData::addCarriage(std::shared_ptr<Carriage> carriage) {
  if (isCarriageFull()) return false;
  carriages.push_back(std::move(carriage));
  return true;
}

bool GameData::removeCarriage(const std::shared_ptr<Carriage>& carriage) {
  return removeObject(carriages, carriage.get());
}

// An index out of range is ignored. Every later carriage moves down one place, so indexes held
// from before the call no longer fit.
void GameData::removeCarriage(int index) {
  if (index < 0 || index >= getCarriageNumber()) return;
  carriages.erase(carriages.begin() + index);
}

// --- Map events, quests, armies ---

bool GameData::addMapEvent(std::shared_ptr<MapEvent> e) {
  if (isMapEventFull()) return false;
  mapEvents.push_back(std::move(e));
  return true;
}

bool GameData::removeMapEvent(const std::shared_ptr<MapEvent>& e) {
  return removeObject(mapEvents, e.get());
}

std::shared_ptr<MapEvent> GameData::getMapEvent(int index) const {
  if (index < 0 || index >= static_cast<int>(mapEvents.size())) return nullptr;
  return mapEvents[static_cast<size_t>(index)];
}

std::shared_ptr<MapEvent> GameData::getMapEventByGuid(const std::string& guid) const {
  for (const auto& e : mapEvents)
    if (e && e->guid() == guid) return e;
  return nullptr;
}

// Compares cells exactly, and quest events count as well as ordinary ones.
bool GameData::hasMapEventAt(Cell cell) const {
  for (const auto& e : mapEvents)
    if (e && e->axis == cell) return true;
  return false;
}

std::vector<std::shared_ptr<MapEvent>> GameData::getNonQuestMapEventList() const {
  std::vector<std::shared_ptr<MapEvent>> list;
  for (const auto& e : mapEvents)
    if (e && !e->bIsQuest) list.push_back(e);
  return list;
}

bool GameData::addQuest(std::shared_ptr<Quest> q) {
  if (isQuestFull()) return false;
  quests.push_back(std::move(q));
  return true;
}

bool GameData::removeQuest(const std::shared_ptr<Quest>& q) {
  return removeObject(quests, q.get());
}
// For callers that hold only a raw pointer. If the list had the last reference, the quest is
// destroyed here and the pointer must not be used afterwards.
bool GameData::removeQuest(const Quest* q) {
  return removeObject(quests, q);
}

bool GameData::addHumanArmy(std::shared_ptr<HumanArmy> a) {
  if (!a || static_cast<int>(armies.size()) >= Const::MAX_HUMAN_ARMIES) return false;
  // attackVillageIdx counts from 1, so a value of 3 looks up list position 2. An index without a
  // village doesn't block the army; a village already under attack does.
  auto v = getVillage(a->attackVillageIdx - 1);
  if (v && v->bUnderAttack) return false;
  armies.push_back(std::move(a));
  return true;
}

bool GameData::removeHumanArmy(const std::shared_ptr<HumanArmy>& a) {
  return removeObject(armies, a.get());
}

// --- Notes ---

bool GameData::addNote(std::shared_ptr<Note> n) {
  // The guid is the key, so a second note with the same guid is refused and the first one stays.
  if (!n || noteDic.contains(n->guid())) return false;
  // A full store makes room before inserting. The list covers every type and runs newest first, so
  // its last entry is the oldest note.
  if (static_cast<int>(noteDic.size()) >= Const::MAX_NOTES) {
    const std::vector<std::shared_ptr<Note>> all = getNoteList(Note::Type::Unknown);
    if (!all.empty()) noteDic.erase(all.back()->guid());
  }
  noteDic.set(n->guid(), n);
  return true;
}

bool GameData::removeNote(const std::string& guid) {
  if (noteDic.erase(guid) == 0) return false;
  // Removing the pinned note also clears the pin, so no guid of a removed note is left behind.
  if (pinnedNoteGuid && *pinnedNoteGuid == guid) pinnedNoteGuid.reset();
  return true;
}

std::shared_ptr<Note> GameData::getNote(const std::string& guid) const {
  return noteDic.get(guid, nullptr);
}

// The pin is looked up anew on each call, so the result is null both without a pin and when its
// guid is not in the store.
std::shared_ptr<Note> GameData::getPinnedNote() const {
  if (!pinnedNoteGuid) return nullptr;
  return getNote(*pinnedNoteGuid);
}

std::vector<std::shared_ptr<Note>> GameData::getNoteList(Note::Type type) const {
  std::vector<std::shared_ptr<Note>> list;
  for (const auto& [guid, n] : noteDic)
    if (n && (type == Note::Type::Unknown || n->type == type)) list.push_back(n);
  // The stable sort leaves notes that compare as equal in the order the dictionary gave them.
  std::stable_sort(list.begin(), list.end(),
                   [](const std::shared_ptr<Note>& a, const std::shared_ptr<Note>& b) {
                     return a->compareTo(b.get()) < 0;
                   });
  return list;
}

// --- Buffs and coupons ---

void GameData::addBuff(const std::shared_ptr<Buff>& buff) {
  if (!buff) return;
  // A type that is already held keeps its existing object, and only its start time may move, never
  // backwards. A start at tick 200 replaces one at 100, while one at 50 changes nothing. The other
  // fields of the new buff are not taken over.
  if (auto* held = buffDic.tryGet(buff->type); held && *held) {
    if (buff->startTime.ticks() > (*held)->startTime.ticks()) (*held)->startTime = buff->startTime;
    return;
  }
  buffDic.set(buff->type, buff);
}

std::shared_ptr<Buff> GameData::getBuff(Buff::Type type) const {
  return buffDic.get(type, nullptr);
}

// Being stored is not enough, as a buff whose time has run out stays in the dictionary until it is
// removed.
bool GameData::hasBuff(Buff::Type type) const {
  auto b = getBuff(type);
  return b && b->remainTime() > 0;
}

// Lists everything stored, so buffs that have run out are included; use hasBuff to tell whether
// one still works.
std::vector<std::shared_ptr<Buff>> GameData::getBuffList() const {
  std::vector<std::shared_ptr<Buff>> list;
  for (const auto& [t, b] : buffDic) list.push_back(b);
  return list;
}

bool GameData::addCoupon(Coupon::Type type) {
  const int n = getCouponNumber(type);
  if (n >= Coupon::MAX) return false;
  couponDic.set(type, n + 1);
  return true;
}

// The last coupon leaves a count of 0 under its type instead of removing the entry.
bool GameData::consumeCoupon(Coupon::Type type) {
  const int n = getCouponNumber(type);
  if (n <= 0) return false;
  couponDic.set(type, n - 1);
  return true;
}

int GameData::getCouponNumberByVillage() const {
  int sum = 0;
  for (Coupon::Type t : Coupon::getAllWorkingOnVillageTypes()) sum += getCouponNumber(t);
  return sum;
}

int GameData::getCouponNumberByCarriage() const {
  int sum = 0;
  for (Coupon::Type t : Coupon::getAllWorkingOnCarriageTypes()) sum += getCouponNumber(t);
  return sum;
}

// --- Unlocks ---

void GameData::unlockItem(int key) {
  unlockedItemKeyDic.add(key, 1);
}
void GameData::unlockMonster(int key) {
  unlockedMonsterKeyDic.add(key, 1);
}

std::vector<int> GameData::getUnlockedItemList() const {
  std::vector<int> list = MyUtils::getKeyList(unlockedItemKeyDic);
  MyUtils::sortList(list);
  return list;
}

std::vector<int> GameData::getUnlockedMonsterList() const {
  std::vector<int> list = MyUtils::getKeyList(unlockedMonsterKeyDic);
  MyUtils::sortList(list);
  return list;
}

// --- Small stores ---

int GameData::increaseTipCount(const std::string& key, int max) {
  int& n = tipCountDic[key];
  if (n < max) ++n;
  return n;
}

// Changes existing counts only; an unknown key is logged and no entry is created.
void GameData::setTipCount(const std::string& key, int val) {
  if (int* n = tipCountDic.tryGet(key)) {
    *n = val;
    return;
  }
  logWarning(key + " doesn't exist.");
}

void GameData::setStatisticsData(Const::StatisticsType type, int val) {
  statisticsDic.set(enums::toString(type), val);
}

// Wraps at the limits of int, where the currencies are capped.
void GameData::increaseStatisticsData(Const::StatisticsType type, int val) {
  int& n = statisticsDic[enums::toString(type)];
  n = numeric::addWrap(n, val);
}

void GameData::setTutorialTriggered(Const::TutorialCategory category) {
  tutorialDic.set(enums::toString(category), true);
}

bool GameData::removeTutorialTriggered(Const::TutorialCategory category) {
  return tutorialDic.erase(enums::toString(category)) > 0;
}

// The presence of the key decides, not the stored value, so undoing a trigger takes
// removeTutorialTriggered.
bool GameData::isTutorialTriggered(Const::TutorialCategory category) const {
  return tutorialDic.contains(enums::toString(category));
}

// A new achievement replaces one stored under the same type. If getInstance yields nothing, the
// store stays as it was and null is returned.
std::shared_ptr<Achievement> GameData::createAchievement(Achievement::Type type) {
  auto a = Achievement::getInstance(type);
  if (a) achievementDic.set(type, a);
  return a;
}

// --- Clock, daily checks and timers ---

void GameData::processPriceChange() {
  log("processPriceChange");
  for (const auto& v : villages)
    if (v) v->processPriceChange(1, false);
}

// The weekly check comes first and its result is dropped; the daily check alone decides whether
// prices change. diffSeconds is filled in either way.
bool GameData::checkEveryday(int& diffSeconds) {
  checkMonday();
  if (!checkDaily(diffSeconds)) return false;
  processPriceChange();
  return true;
}

bool GameData::checkDaily(int& diffSeconds) {
  return checkDaily(MyUtils::getNowDate(), diffSeconds);
}

namespace {
// Drops the time of day by way of the date stamp, so the checks count calendar days: from 23:50 to
// 00:10 is a day apart, although only 20 minutes have passed.
DateTime dayOf(const DateTime& d) {
  return MyUtils::parseTimestampDate(MyUtils::getTimestampDate(d));
}
}  // namespace

bool GameData::checkDaily(const DateTime& nowDate, int& diffSeconds) {
  diffSeconds = MyUtils::getDiffSeconds(dayOf(lastDailyCheckedDate), dayOf(nowDate));
  // A clock set back gives a negative difference, which also fails here and leaves the last
  // checked date alone.
  if (diffSeconds < 86400) return false;
  lastDailyCheckedDate = nowDate;
  return true;
}

bool GameData::checkMonday() {
  const DateTime now = MyUtils::getNowDate();
  if (now.dayOfWeek() != 1) return false;
  // 518400 seconds are six days. A second call on the same Monday sees 0 and fails, while the next
  // Monday sees 604800 and passes.
  if (MyUtils::getDiffSeconds(dayOf(lastWeeklyCheckedDate), dayOf(now)) <= 518400) return false;
  lastWeeklyCheckedDate = now;
  return true;
}

bool GameData::checkDailyReward(int diffSeconds) {
  // 86400 to 172799 covers exactly the next day, which extends the streak; a difference of 0
  // leaves it alone. Each call with a one-day difference adds a day, so call this once per daily
  // check.
  if (diffSeconds >= 86400 && diffSeconds <= 172799) {
    ++serialLoginDays;
    // Past the last reward the cycle starts over at day 1 with all claims cleared.
    if (serialLoginDays > Const::MAX_DAILY_REWARDS) resetDailyReward(1);
  } else if (diffSeconds > 172799 || diffSeconds < 0) {
    log("has over a day!");
    resetDailyReward(0);
  }
  // Any reached day still unclaimed is enough, not just the latest. After a reset to 0 no day is
  // reached, so the result is false.
  for (int d = 1; d <= Const::MAX_DAILY_REWARDS; ++d)
    if (d <= serialLoginDays && !getDailyRewardClaimed(d)) return true;
  return false;
}

void GameData::resetDailyReward(int days) {
  serialLoginDays = days;
  dailyRewardClaimedDic.clear();
  bHasClaimedDailyReward = false;
}

bool GameData::checkLastTriggerHumanArmy(bool bForce) {
  // More than 43199 whole seconds means that at least twelve hours have passed. A true result,
  // forced or not, restarts the wait, so asking is not free of effect.
  if (MyUtils::getElapsedSeconds(lastTriggerHumanArmyDate) > 43199 || bForce) {
    lastTriggerHumanArmyDate = MyUtils::getNowDate();
    return true;
  }
  return false;
}

// Falls to 0 or below once the interval is over, so callers that display it must allow for
// negative values.
int GameData::getPlayAdWaitingTime() const {
  return numeric::subWrap(Const::PLAY_AD_INTERVAL, MyUtils::getElapsedSeconds(lastPlayAdTime));
}

bool GameData::isAbleToPlayAd() const {
  return MyUtils::getElapsedSeconds(lastPlayAdTime) >= Const::PLAY_AD_INTERVAL;
}

bool GameData::isSystemTimeError() const {
  // Widened to 64 bits first, because negating the smallest int would overflow.
  const int64_t a = systemTimeAdjustment;
  return (a < 0 ? -a : a) > Const::SYSTEM_TIME_ERROR_BUFFER;
}
