/*
 * Holds the state of one running game and the rules for changing it. Currencies, stamina and seed
 * are private and change through methods that check, cap or log, while the lists and dictionaries
 * are public and their limits hold only for callers that use the add methods. Code elsewhere
 * reaches the game through Instance, so a pointer kept across reset still refers to the previous
 * game. Villages, carriages and events are shared objects, told apart by address. The daily checks
 * work as a chain: checkDaily reports the day difference that checkDailyReward turns into a
 * streak.
 */
#pragma once
// GameData: the saved game's root. One current game at a time (Instance), replaced whole by a new
// game, a save file or the server's record. The file chain lives in game_data_files.cpp.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/cell.h"
#include "core/const.h"
#include "core/dictionary.h"
#include "core/enum.h"
#include "core/my_json_object.h"
#include "core/utils_time.h"
#include "engine/files.h"
#include "world/achievement.h"
#include "world/buff.h"
#include "world/coupon.h"
#include "world/note.h"

// Declarations are enough here, since the class only holds shared pointers to these types. Code
// that looks inside them has to include their own headers.
class Carriage;
class HumanArmy;
class MapEvent;
class Quest;
class Village;

class GameData : public MyJsonObject {
 public:
  // The current game; none until one is loaded or started.
  static inline std::shared_ptr<GameData> Instance;
  static constexpr int MAX_FILES = 3;

 private:
  // Zero means that no seed has been drawn yet; see generateSeed.
  int _seed = 0;
  // Can be negative after a forced charge, unlike crystals and stamina, which decreaseCrystal and
  // decreaseStamina stop at 0.
  int _money = 0;
  int _crystal = 0;
  int _stamina = 0;

 public:
  bool bNewGame = true;
  bool bTutorialSkipped = false;
  bool bHasReview = false;
  bool bHasShare = false;
  bool bHasClaimedDailyReward = false;
  bool bHasRevealFullMap = false;
  bool bHasClaimedBetaCrystals = false;
  std::optional<std::string> applicationVersion;
  float playElaspedSeconds = 0.0f;
  // Length of the current run of daily logins. checkDailyReward extends it, restarts it at 1 after
  // the last reward and drops it to 0 after a missed day.
  int serialLoginDays = 0;
  // Signed, and isSystemTimeError judges its size in either direction.
  int systemTimeAdjustment = 0;
  int mapCheckElaspedTime = 0;
  // Refers to the note by guid instead of holding it, so the note itself has to be looked up in
  // noteDic.
  std::optional<std::string> pinnedNoteGuid;

  // Village number n at index n - 1.
  std::vector<std::shared_ptr<Village>> villages;
  // Membership in this list is what makes a carriage the player's. Positions shift when an earlier
  // carriage is removed.
  std::vector<std::shared_ptr<Carriage>> carriages;
  std::vector<std::shared_ptr<MapEvent>> mapEvents;
  std::vector<std::shared_ptr<Quest>> quests;
  // At most one army can be added against a village once that village is marked as under attack;
  // addHumanArmy reads the mark but doesn't set it.
  std::vector<std::shared_ptr<HumanArmy>> armies;

  // A key without an entry reads as -1 through getSettingVal.
  Dictionary<std::string, int> settingDic;
  Dictionary<std::string, int> tipCountDic;
  // Keyed by the day number as text, so day 3 is stored under "3"; 1 means claimed, and 0 or no
  // entry means unclaimed.
  Dictionary<std::string, int> dailyRewardClaimedDic;
  Dictionary<Achievement::Type, std::shared_ptr<Achievement>> achievementDic;
  Dictionary<int, bool> newsDic;
  // Used as a set: a code counts as used as soon as its key is present, whatever the value.
  Dictionary<std::string, int> redeemCodeDic;
  // Keyed by the text of the tutorial category. Storing false would still count as triggered,
  // since only the key is tested.
  Dictionary<std::string, bool> tutorialDic;
  // Counters by Const::StatisticsType name.
  Dictionary<std::string, int> statisticsDic;
  // Here the stored value counts, unlike in tutorialDic: an entry of false reads as not triggered.
  Dictionary<std::string, bool> appEventDic;
  // Each note is stored under its own guid, and removal and pinning depend on the two agreeing.
  Dictionary<std::string, std::shared_ptr<Note>> noteDic;
  // Both unlock stores serve as sets, and the lookups ask only whether the key is there.
  Dictionary<int, int> unlockedMonsterKeyDic;
  Dictionary<int, int> unlockedItemKeyDic;
  // One buff for each type; adding a second moves the start time of the first instead of stacking.
  Dictionary<Buff::Type, std::shared_ptr<Buff>> buffDic;
  // addCoupon and consumeCoupon keep each count from 0 up to Coupon::MAX.
  Dictionary<Coupon::Type, int> couponDic;

  DateTime startPlayingTime = MyUtilsTime::getNowDate();
  DateTime lastCheckProgressTime = MyUtilsTime::getNowDate();
  // Moves forward only when checkDaily finds a new day, so it marks the last day counted and not
  // the last call.
  DateTime lastDailyCheckedDate = MyUtilsTime::getNowDate();
  DateTime lastWeeklyCheckedDate = MyUtilsTime::getNowDate();
  DateTime lastPlayAdTime = DateTime::minValue();
  DateTime lastTriggerHumanArmyDate = MyUtilsTime::getNowDate();

  // Leaves the game without villages or starting money; reset adds those.
  GameData() = default;

  int seed() const { return _seed; }
  int money() const { return _money; }
  int crystal() const { return _crystal; }
  int stamina() const { return _stamina; }

  // --- Lifecycle ---

  static void reset();
  void feedVillages();
  // Without bForce this only fills in a missing seed, so repeated calls are harmless to an
  // existing one.
  void generateSeed(bool bForce);
  // Needs both the quests and their villages in place, because it writes to the village that each
  // quest names.
  void initQuests();
  void init() {}
  void verify() {}

  // --- Currencies and stamina ---

  void increaseMoney(int val);
  // A forced charge may take the money below 0.
  bool decreaseMoney(int val, bool bForce);
  // The three setters take the value unchecked, so the caller answers for its range.
  void setMoney(int val);
  void increaseCrystal(int val);
  // Returns false without charging when val is not positive, or when it exceeds the balance and
  // bForce is off.
  bool decreaseCrystal(int val, bool bForce);
  void setCrystal(int val);
  void increaseStamina(int val);
  bool decreaseStamina(int val, bool bForce);
  void restoreStaminaFull() { _stamina = Const::MAX_STAMINA; }
  void setStamina(int val);

  // --- Villages ---

  // The village at that list position (village number - 1); none when out of range.
  std::shared_ptr<Village> getVillage(int indexInList) const {
    if (indexInList < 0 || indexInList >= static_cast<int>(villages.size())) return nullptr;
    return villages[static_cast<size_t>(indexInList)];
  }
  // Gives out the list itself, so changes made through it reach the game directly.
  std::vector<std::shared_ptr<Village>>& getVillageList() { return villages; }
  // These lists are new vectors over the same village objects: changing the vector doesn't affect
  // the game, changing a village does.
  std::vector<std::shared_ptr<Village>> getFavoriteVillageList() const;
  std::vector<std::shared_ptr<Village>> getUnlockedVillageList() const;
  std::vector<std::shared_ptr<Village>> getVisitedVillageList() const;
  std::shared_ptr<Village> getRandomVillage() const;
  bool addVillage(std::shared_ptr<Village> v);
  void clearVillages() { villages.clear(); }

  // --- Carriages ---

  std::shared_ptr<Carriage> getCarriage(int index) const;
  // Adding through this reference bypasses the carriage limit that addCarriage enforces.
  std::vector<std::shared_ptr<Carriage>>& getCarriageList() { return carriages; }
  int getCarriageNumber() const { return static_cast<int>(carriages.size()); }
  int getCarriageIndex(const std::shared_ptr<Carriage>& carriage) const;
  bool isCarriageFull() const { return getCarriageNumber() >= Const::MAX_CARRIAGES; }
  bool addCarriage(std::shared_ptr<Carriage> carriage);
  bool removeCarriage(const std::shared_ptr<Carriage>& carriage);
  // Reports nothing when the index is out of range; the overload above tells whether a carriage
  // was removed.
  void removeCarriage(int index);
  void clearCarriages() { carriages.clear(); }

  // --- Map events, quests, armies ---

  bool isMapEventFull() const { return static_cast<int>(mapEvents.size()) >= Const::MAX_MAP_EVENTS; }
  bool addMapEvent(std::shared_ptr<MapEvent> e);
  // False when the event isn't in the list, so a second removal does no harm.
  bool removeMapEvent(const std::shared_ptr<MapEvent>& e);
  std::vector<std::shared_ptr<MapEvent>>& getMapEventList() { return mapEvents; }
  std::shared_ptr<MapEvent> getMapEvent(int index) const;
  std::shared_ptr<MapEvent> getMapEventByGuid(const std::string& guid) const;
  bool hasMapEventAt(Cell cell) const;
  std::vector<std::shared_ptr<MapEvent>> getNonQuestMapEventList() const;
  void clearMapEvents() { mapEvents.clear(); }
  bool isQuestFull() const { return static_cast<int>(quests.size()) >= Const::MAX_QUESTS; }
  bool addQuest(std::shared_ptr<Quest> q);
  bool removeQuest(const std::shared_ptr<Quest>& q);
  bool removeQuest(const Quest* q);
  // Returns a copy of the vector, so a caller can remove quests from the game while walking
  // through it.
  std::vector<std::shared_ptr<Quest>> getQuestList() const { return quests; }
  bool addHumanArmy(std::shared_ptr<HumanArmy> a);
  bool removeHumanArmy(const std::shared_ptr<HumanArmy>& a);
  // A copy as well, and it can be walked while armies are removed.
  std::vector<std::shared_ptr<HumanArmy>> getHumanArmies() const { return armies; }
  void clearHuamnArmies() { armies.clear(); }

  // --- Notes ---

  bool addNote(std::shared_ptr<Note> n);
  bool removeNote(const std::string& guid);
  std::shared_ptr<Note> getNote(const std::string& guid) const;
  std::shared_ptr<Note> getPinnedNote() const;
  // Newest first; Unknown lists every kind.
  std::vector<std::shared_ptr<Note>> getNoteList(Note::Type type) const;
  void clearNotes() { noteDic.clear(); }

  // --- Buffs and coupons ---

  void addBuff(const std::shared_ptr<Buff>& buff);
  std::shared_ptr<Buff> getBuff(Buff::Type type) const;
  bool hasBuff(Buff::Type type) const;
  // True when an entry was erased, whether or not its time had already run out.
  bool removeBuff(Buff::Type type) { return buffDic.erase(type) > 0; }
  Dictionary<Buff::Type, std::shared_ptr<Buff>> getBuffDic() const { return buffDic; }
  std::vector<std::shared_ptr<Buff>> getBuffList() const;
  void clearBuffs() { buffDic.clear(); }
  bool addCoupon(Coupon::Type type);
  bool consumeCoupon(Coupon::Type type);
  // A type that was never added counts as 0, which is why addCoupon needs no separate first step.
  int getCouponNumber(Coupon::Type type) const { return couponDic.get(type, 0); }
  int getCouponNumberByVillage() const;
  int getCouponNumberByCarriage() const;
  Dictionary<Coupon::Type, int> getCouponDic() const { return couponDic; }
  void clearCoupons() { couponDic.clear(); }

  // --- Unlocks ---

  void unlockItem(int key);
  void unlockMonster(int key);
  bool isItemUnlocked(int key) const { return unlockedItemKeyDic.contains(key); }
  bool isMonsterUnlocked(int key) const { return unlockedMonsterKeyDic.contains(key); }
  std::vector<int> getUnlockedItemList() const;
  std::vector<int> getUnlockedMonsterList() const;

  // --- Small stores ---

  int increaseTipCount(const std::string& key, int max);
  int getTipCount(const std::string& key) const { return tipCountDic.get(key, 0); }
  void setTipCount(const std::string& key, int val);
  Dictionary<std::string, int>& getTipCountDic() { return tipCountDic; }
  void clearTipCount() { tipCountDic.clear(); }
  void setSettingVal(const std::string& key, int val) { settingDic.set(key, val); }
  // The -1 lets a caller tell a setting that was never stored from one stored as 0.
  int getSettingVal(const std::string& key) const { return settingDic.get(key, -1); }
  void setStatisticsData(Const::StatisticsType type, int val);
  void increaseStatisticsData(Const::StatisticsType type, int val);
  // The counter is found by the text of the enum value, so this text has to stay the same for
  // stored counters to be found again.
  int getStatisticsData(Const::StatisticsType type) const {
    return statisticsDic.get(enums::toString(type), 0);
  }
  void clearStatisticsData() { statisticsDic.clear(); }
  void setTutorialTriggered(Const::TutorialCategory category);
  bool removeTutorialTriggered(Const::TutorialCategory category);
  bool isTutorialTriggered(Const::TutorialCategory category) const;
  // Sets one extra category as the mark of completion; the individual categories are not marked
  // with it.
  void setTutorialCompleted() { setTutorialTriggered(Const::TutorialCategory::ALL_COMPLETED); }
  bool isTutorialCompeleted() const { return isTutorialTriggered(Const::TutorialCategory::ALL_COMPLETED); }
  Dictionary<std::string, bool>& getTutorialDic() { return tutorialDic; }
  void clearTutorialDic() { tutorialDic.clear(); }
  bool isNewsRead(int key) const { return newsDic.contains(key); }
  void setNewsRead(int key) { newsDic.add(key, true); }
  void clearNews() { newsDic.clear(); }
  bool isRedeemCodeUsed(const std::string& code) const { return redeemCodeDic.contains(code); }
  bool setRedeemCodeAsUsed(const std::string& code) { return redeemCodeDic.add(code, 1); }
  void clearRedeemCodeDic() { redeemCodeDic.clear(); }
  // An unknown key reads as false, the same as an event that was explicitly set back.
  bool isAppEventTriggered(const std::string& key) const { return appEventDic.get(key, false); }
  void setAppEventTriggered(const std::string& key, bool val) { appEventDic.set(key, val); }
  Dictionary<std::string, bool>& getAppEventDic() { return appEventDic; }
  void clearAppEventDic() { appEventDic.clear(); }
  std::shared_ptr<Achievement> createAchievement(Achievement::Type type);
  // Null until createAchievement has stored one for this type; looking it up doesn't create it.
  std::shared_ptr<Achievement> getAchievement(Achievement::Type type) const {
    return achievementDic.get(type, nullptr);
  }
  void checkAchievements() {}

  // --- Clock, daily checks and timers ---

  void processPriceChange();
  // True once per new calendar day. diffSeconds is an output and can go straight to
  // checkDailyReward.
  bool checkEveryday(int& diffSeconds);
  bool checkDaily(int& diffSeconds);
  // Takes the time from the caller, and the shorter overload passes the current time to it.
  bool checkDaily(const DateTime& nowDate, int& diffSeconds);
  bool checkMonday();
  bool checkDailyReward(int diffSeconds);
  void resetDailyReward(int days);
  bool getDailyRewardClaimed(int day) const { return dailyRewardClaimedDic.get(std::to_string(day), 0) == 1; }
  // Withdrawing a claim stores 0 rather than erasing the entry, which getDailyRewardClaimed reads
  // as unclaimed because it tests for 1.
  void setDailyRewardClaimed(int day, bool bClaimed) {
    dailyRewardClaimedDic.set(std::to_string(day), bClaimed ? 1 : 0);
  }
  Dictionary<std::string, int>& getDailyRewardClaimedDic() { return dailyRewardClaimedDic; }
  // True restarts the waiting time, so call it only when the result will be acted on.
  bool checkLastTriggerHumanArmy(bool bForce);
  void updateLastPlayAdTime() { lastPlayAdTime = MyUtilsTime::getNowDate(); }
  // Negative once the interval has passed; isAbleToPlayAd is already true when exactly 0 is left.
  int getPlayAdWaitingTime() const;
  bool isAbleToPlayAd() const;
  // Counts from the start of the game by the clock, so time in which the game was closed is
  // included.
  int getPlayedTime() const { return MyUtilsTime::getElapsedSeconds(startPlayingTime); }
  bool isSystemTimeError() const;
  void resetPartialDataByErrorSystemTime() {}

  // --- Saved form ---

  JSONNode toJSON() const override;
  bool parseJSON(const JSONNode& obj) override;

  // --- Files ---

  static std::string getDirPath();
  // The file a new save goes to: named by the current UTC time, but never earlier than the newest
  // save in the folder (or one still being written), so the names keep the order of creation when
  // the clock is set back.
  static std::string getFilePath();
  // reset removes this directory and the custom image directory, so nothing kept in them outlasts
  // the start of a new game.
  static std::string getUserDataDirPath();
  static std::string getCustImageDirPath();
  static std::string getTempDataDirPath();
  // Save files (".gd"), by creation time; none when the folder is missing.
  static std::optional<std::vector<engine::FileEntry>> getFileList(bool bSortingByTimeDesc);
  // Orders save files by the save time in their names; a name without one goes by the file's time.
  static std::vector<engine::FileEntry> orderSaveFiles(std::vector<engine::FileEntry> files,
                                                       bool bSortingByTimeDesc);
  static int getFileCount();
  static std::optional<engine::FileEntry> getFileInfo(int index, bool bSortingByTimeDesc);
  // Newest and oldest are both index 0, taken from opposite sort orders; the result is optional,
  // so check it before use.
  static std::optional<engine::FileEntry> getLatestFile() { return getFileInfo(0, true); }
  static std::optional<engine::FileEntry> getOldestFile() { return getFileInfo(0, false); }
  // Keeps the MAX_FILES newest saves; the file just written is never the one deleted.
  static void deleteOldFiles(const std::string& justWritten = {});
  static void deleteAllFiles();
  static void deleteSaveDir();
  static void clearSavedData();
  static std::string getJsonString(bool bCompressed);
  static bool parseJsonString(const std::string& content);
  static bool parseJsonData(const JSONNode& node);
  static bool save(const std::optional<std::string>& filePath = std::nullopt);
  static std::shared_ptr<GameData> load(int retryCount, bool bRenameBrokenFile, bool bForce);
  static void renameBrokenFile(const std::optional<engine::FileEntry>& file);
};
