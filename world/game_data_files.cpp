// GameData: the saved form, the save folder and its files.
#include <algorithm>

#include "core/aes.h"
#include "core/my_utils.h"
#include "core/string_utils.h"
#include "engine/files.h"
#include "framework/sound_manager.h"
#include "world/background_save.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/map_event.h"
#include "world/quest.h"
#include "world/record_text.h"
#include "world/temp_data.h"
#include "world/village.h"

namespace {

// Turns the running game into a JSON record and back, and keeps such records as enciphered files
// in one folder. save() adds the play time, encrypts the compressed record, writes it and then
// thins out the oldest files. load() takes the latest file back through decryption and
// decompression to parseJsonData, which swaps the shared Instance and puts the old one back if
// parseJSON refuses the record. Naming, ordering and rotation all rest on the time carried in a
// file's name. Listing, writing and deleting wait for a background save first, while getFilePath
// counts the pending ones instead.
constexpr const char* kTimeFormat = "yyyy-MM-dd HH:mm:ss";

// The format stops at whole seconds, so a date loses its fraction in the record. OptionalReader
// parses with the same constant; changing it alone would make dates in existing saves unreadable.
JSONNode dateNode(const DateTime& d) {
  return JSONNode(MyUtils::getTimestamp(d, kTimeFormat));
}

// Every key is optional; a value of another JSON type reads as the type's neutral value.
struct OptionalReader {
  const JSONNode& obj;
  // Once false it stays false. Reading goes on after a failure, so the object may be half filled
  // and the caller has to test ok before using it.
  bool ok = true;

  bool has(std::string_view k) const { return obj.has(k); }
  // An absent key leaves out as it was, which lets an older record keep the member's default. A
  // number is no bool here: a stored 1 reads as false.
  void get(std::string_view k, bool& out) const {
    if (has(k)) out = obj[k].isBool() && obj[k].asBool();
  }
  void get(std::string_view k, int& out) const {
    if (has(k)) out = obj[k].isInt() ? obj[k].asInt() : 0;
  }
  // A number beyond the float range, such as 1e40, fails the record instead of turning into
  // infinity; a value that is no number merely reads as 0. This getter can fail, so unlike its
  // neighbours it is not const.
  void get(std::string_view k, float& out) {
    if (!has(k)) return;
    if (obj[k].isNumber() && !json_detail::fitsFloat(obj[k].asDouble())) {
      fail(std::string(k) + " does not fit a float");
      return;
    }
    out = obj[k].isNumber() ? obj[k].asFloat() : 0.0f;
  }
  // An absent key and a null differ: the first keeps the old value, the second clears it. toJSON
  // uses both forms, writing null for a missing applicationVersion and leaving out pinnedNoteGuid.
  void get(std::string_view k, std::optional<std::string>& out) const {
    if (!has(k)) return;
    if (obj[k].isString())
      out = obj[k].asString();
    else
      out.reset();
  }
  void get(std::string_view k, DateTime& out) const {
    if (!has(k)) return;
    out = MyUtils::parseTimestamp(obj[k].isString() ? obj[k].stringView() : std::string_view(), kTimeFormat,
                                  false);
  }
  // The member is replaced even when an element is broken; the failure is only noted, and
  // parseJSON turns it into a refusal at its end.
  template <class T>
  void list(std::string_view k, std::vector<std::shared_ptr<T>>& out) {
    if (!has(k)) return;
    bool elementsOk = true;
    out = MyJsonObject::JsonArray2List<std::shared_ptr<T>>(obj[k], false, &elementsOk);
    if (!elementsOk) fail("an element of " + std::string(k) + " is broken");
  }
  template <class K, class V>
  void dic(std::string_view k, Dictionary<K, V>& out) {
    if (!has(k)) return;
    bool entriesOk = true;
    out = MyJsonObject::JsonObject2Dic<K, V>(obj[k], true, &entriesOk);
    if (!entriesOk) fail("an entry of " + std::string(k) + " is broken");
  }
  // The first failure is kept for the log.
  void fail(std::string why) {
    if (ok) firstError = std::move(why);
    ok = false;
  }
  std::string firstError;
};

// The length test comes first because size() - 3 would wrap round for a shorter name. A file
// renamed by renameBrokenFile ends in "(broken)", fails this test and so drops out of listing,
// counting and rotation.
bool isSaveFile(const engine::FileEntry& f) {
  const std::string& n = f.name;
  return n.size() >= 3 && n.compare(n.size() - 3, 3, ".gd") == 0;
}

// When a save was written: the UTC time its name carries ("Data_AutoSave_yyyyMMddHHmmss.gd"), in
// nanoseconds since the Unix epoch. A copy of the folder keeps the names but not the files' times,
// so only a name without a time falls back to the file's own time.
int64_t saveTimeNs(const engine::FileEntry& f) {
  static constexpr std::string_view kPrefix = "Data_AutoSave_";
  const std::string_view n = f.name;
  // The length must be exact: 14 characters of prefix, 14 digits and 3 for ".gd", 31 in all.
  // "Data_AutoSave_20240102030405.gd" passes, while a copy with anything added to its name uses
  // the file's own time.
  if (n.size() == kPrefix.size() + 14 + 3 && n.substr(0, kPrefix.size()) == kPrefix) {
    const DateTime t = MyUtils::parseTimestamp(n.substr(kPrefix.size(), 14), "yyyyMMddHHmmss", false);
    if (t != DateTime::minValue()) return t.toUnixSeconds() * 1'000'000'000LL;
  }
  return f.createdNs;
}

}  // namespace

// --- Saved form ---

JSONNode GameData::toJSON() const {
  // The keys must match those in parseJSON letter for letter, since a key that is not found there
  // is passed over without an error.
  JSONNode obj = JSONNode::object();
  obj.set("bNewGame", bNewGame);
  obj.set("bTutorialSkipped", bTutorialSkipped);
  obj.set("bHasReview", bHasReview);
  obj.set("bHasShare", bHasShare);
  obj.set("bHasClaimedDailyReward", bHasClaimedDailyReward);
  obj.set("bHasRevealFullMap", bHasRevealFullMap);
  obj.set("bHasClaimedBetaCrystals", bHasClaimedBetaCrystals);
  obj.set("applicationVersion", applicationVersion ? JSONNode(*applicationVersion) : JSONNode());
  obj.set("playElaspedSeconds", JSONNode::fromFloat(playElaspedSeconds));
  obj.set("seed", _seed);
  obj.set("money", _money);
  obj.set("crystal", _crystal);
  obj.set("stamina", _stamina);
  obj.set("startPlayingTime", dateNode(startPlayingTime));
  obj.set("lastCheckProgressTime", dateNode(lastCheckProgressTime));
  obj.set("lastDailyCheckedDate", dateNode(lastDailyCheckedDate));
  obj.set("lastWeeklyCheckedDate", dateNode(lastWeeklyCheckedDate));
  obj.set("lastPlayAdTime", dateNode(lastPlayAdTime));
  obj.set("lastTriggerHumanArmyDate", dateNode(lastTriggerHumanArmyDate));
  obj.set("serialLoginDays", serialLoginDays);
  obj.set("systemTimeAdjustment", systemTimeAdjustment);
  obj.set("mapCheckElaspedTime", mapCheckElaspedTime);
  if (pinnedNoteGuid) obj.set("pinnedNoteGuid", *pinnedNoteGuid);
  obj.set("villages", List2JsonArray(villages));
  obj.set("carriages", List2JsonArray(carriages));
  obj.set("mapEvents", List2JsonArray(mapEvents));
  obj.set("quests", List2JsonArray(quests));
  obj.set("armies", List2JsonArray(armies));
  obj.set("settingDic", Dic2JsonObject(settingDic, true));
  obj.set("tipCountDic", Dic2JsonObject(tipCountDic, true));
  obj.set("dailyRewardClaimedDic", Dic2JsonObject(dailyRewardClaimedDic, true));
  obj.set("achievementDic", Dic2JsonObject(achievementDic, true));
  obj.set("newsDic", Dic2JsonObject(newsDic, true));
  obj.set("redeemCodeDic", Dic2JsonObject(redeemCodeDic, true));
  obj.set("tutorialDic", Dic2JsonObject(tutorialDic, true));
  obj.set("statisticsDic", Dic2JsonObject(statisticsDic, true));
  obj.set("appEventDic", Dic2JsonObject(appEventDic, true));
  obj.set("noteDic", Dic2JsonObject(noteDic, true));
  obj.set("unlockedMonsterKeyDic", Dic2JsonObject(unlockedMonsterKeyDic, true));
  obj.set("unlockedItemKeyDic", Dic2JsonObject(unlockedItemKeyDic, true));
  obj.set("buffDic", Dic2JsonObject(buffDic, true));
  obj.set("couponDic", Dic2JsonObject(couponDic, true));
  return obj;
}

bool GameData::parseJSON(const JSONNode& obj) {
  if (!obj.isObject()) {
    logError("get exception: the game record is not an object");
    return false;
  }
  // The braces fill the fields in the order they are declared: obj, ok, firstError. A field added
  // between them shifts the values.
  OptionalReader r{obj, true, {}};
  r.get("bNewGame", bNewGame);
  r.get("bTutorialSkipped", bTutorialSkipped);
  r.get("bHasReview", bHasReview);
  r.get("bHasShare", bHasShare);
  r.get("bHasClaimedDailyReward", bHasClaimedDailyReward);
  r.get("bHasRevealFullMap", bHasRevealFullMap);
  r.get("bHasClaimedBetaCrystals", bHasClaimedBetaCrystals);
  r.get("applicationVersion", applicationVersion);
  r.get("playElaspedSeconds", playElaspedSeconds);
  r.get("seed", _seed);
  r.get("money", _money);
  r.get("crystal", _crystal);
  r.get("stamina", _stamina);
  r.get("startPlayingTime", startPlayingTime);
  r.get("lastCheckProgressTime", lastCheckProgressTime);
  r.get("lastDailyCheckedDate", lastDailyCheckedDate);
  r.get("lastWeeklyCheckedDate", lastWeeklyCheckedDate);
  r.get("lastPlayAdTime", lastPlayAdTime);
  r.get("lastTriggerHumanArmyDate", lastTriggerHumanArmyDate);
  r.get("serialLoginDays", serialLoginDays);
  r.get("systemTimeAdjustment", systemTimeAdjustment);
  r.get("mapCheckElaspedTime", mapCheckElaspedTime);
  r.get("pinnedNoteGuid", pinnedNoteGuid);
  r.list("villages", villages);
  r.list("carriages", carriages);
  r.list("mapEvents", mapEvents);
  if (r.has("quests")) {
    // A saved quest without a village number is dropped; a quest that cannot be read fails the game.
    quests.clear();
    if (obj["quests"].isArray()) {
      for (const JSONNode& el : obj["quests"].elements()) {
        auto q = std::make_shared<Quest>();
        // A broken quest is noted and the loop moves on, so the remaining quests are still read
        // although the record will be refused. A quest with villageIdx 0 is merely left out and
        // does not count towards the cap below.
        if (!q->parseJSON(el)) {
          r.fail("a quest is broken");
          continue;
        }
        if (q->villageIdx == 0) {
          logError("Error! villageIdx is empty.");
          continue;
        }
        quests.push_back(q);
      }
    }
  }
  r.list("armies", armies);
  r.dic("settingDic", settingDic);
  r.dic("tipCountDic", tipCountDic);
  r.dic("dailyRewardClaimedDic", dailyRewardClaimedDic);
  r.dic("achievementDic", achievementDic);
  r.dic("newsDic", newsDic);
  r.dic("redeemCodeDic", redeemCodeDic);
  r.dic("tutorialDic", tutorialDic);
  r.dic("statisticsDic", statisticsDic);
  r.dic("appEventDic", appEventDic);
  r.dic("noteDic", noteDic);
  r.dic("unlockedMonsterKeyDic", unlockedMonsterKeyDic);
  r.dic("unlockedItemKeyDic", unlockedItemKeyDic);
  r.dic("buffDic", buffDic);
  r.dic("couponDic", couponDic);
  // No list holds more than the game ever lets it hold.
  auto capped = [&r](size_t n, int cap, const char* what) {
    if (n > static_cast<size_t>(cap)) r.fail(std::string("too many ") + what + ": " + std::to_string(n));
  };
  capped(villages.size(), Village::TOTAL, "villages");
  capped(carriages.size(), Const::MAX_CARRIAGES, "carriages");
  capped(mapEvents.size(), Const::MAX_MAP_EVENTS, "map events");
  capped(quests.size(), Const::MAX_QUESTS, "quests");
  capped(armies.size(), Const::MAX_HUMAN_ARMIES, "armies");
  capped(noteDic.size(), Const::MAX_NOTES, "notes");
  // A broken element fails the whole game, so the load falls back to an older file.
  if (!r.ok) {
    logError("get exception: " + r.firstError);
    return false;
  }
  // Reached only by an accepted record. Both steps work on the members just read, so they have to
  // stay below the reads and the check.
  generateSeed(false);
  initQuests();
  return true;
}

// --- Paths and files ---

std::string GameData::getDirPath() {
  return engine::Files::dataPath("SavedGames");
}

// Gives a name later than every save it knows of, whether on disk or still pending. It does not
// wait for a running save, so it can be asked while one is being written. A file found in both
// places does no harm, as only the largest time counts.
std::string GameData::getFilePath() {
  const std::string dir = getDirPath();
  int64_t t = MyUtils::getNowDate().toUnixSeconds();
  // Asked before the folder is read: a save that ends meanwhile is then on disk.
  std::vector<engine::FileEntry> saves;
  for (const std::string& path : BackgroundSave::pendingPaths()) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || path.substr(0, slash) != dir) continue;
    engine::FileEntry f;
    f.path = path;
    f.name = path.substr(slash + 1);
    saves.push_back(std::move(f));
  }
  for (auto& f : engine::Files::list(dir)) saves.push_back(std::move(f));
  for (const auto& f : saves) {
    if (!isSaveFile(f)) continue;
    // A clock set back (or one that ran ahead and was corrected) would name this save before the
    // newest one: the rotation would drop it and the next start would load the older game.
    const int64_t newest = saveTimeNs(f);
    // With the clock at 1000 s and a save stamped 1005 s, t becomes 1006. The division drops the
    // fraction of a file's own time and the added second makes up for it. t only grows, so the
    // order of the entries does not matter.
    if (t * 1'000'000'000LL < newest) t = newest / 1'000'000'000LL + 1;
  }
  return dir + "/Data_AutoSave_" + MyUtils::getTimestamp(DateTime::fromUnixSeconds(t), "yyyyMMddHHmmss") +
         ".gd";
}

std::string GameData::getUserDataDirPath() {
  return engine::Files::dataPath("user_data");
}
std::string GameData::getCustImageDirPath() {
  return engine::Files::dataPath("cust_images");
}
std::string GameData::getTempDataDirPath() {
  return engine::Files::dataPath("temp");
}

// No value means the folder does not exist; an empty list means it exists but holds no saves.
// getFileCount turns both into 0.
std::optional<std::vector<engine::FileEntry>> GameData::getFileList(bool bSortingByTimeDesc) {
  BackgroundSave::wait();  // a save being written off the frame ends first
  const std::string dir = getDirPath();
  if (!engine::Files::isDir(dir)) {
    logWarning("the directory is not existed!");
    return std::nullopt;
  }
  std::vector<engine::FileEntry> files;
  for (auto& f : engine::Files::list(dir))
    if (isSaveFile(f)) files.push_back(std::move(f));
  return orderSaveFiles(std::move(files), bSortingByTimeDesc);
}

std::vector<engine::FileEntry> GameData::orderSaveFiles(std::vector<engine::FileEntry> files,
                                                        bool bSortingByTimeDesc) {
  std::vector<std::pair<int64_t, engine::FileEntry>> timed;
  timed.reserve(files.size());
  // std::move(f) is only a cast here: saveTimeNs has finished reading the name before the pair's
  // constructor takes the entry over. Each time is worked out once, not at every comparison.
  for (auto& f : files) timed.emplace_back(saveTimeNs(f), std::move(f));
  // Ties fall back to the name.
  std::stable_sort(timed.begin(), timed.end(), [bSortingByTimeDesc](const auto& a, const auto& b) {
    if (a.first != b.first) return bSortingByTimeDesc ? a.first > b.first : a.first < b.first;
    return bSortingByTimeDesc ? a.second.name > b.second.name : a.second.name < b.second.name;
  });
  files.clear();
  for (auto& [t, f] : timed) files.push_back(std::move(f));
  return files;
}

int GameData::getFileCount() {
  auto files = getFileList(false);
  return files ? static_cast<int>(files->size()) : 0;
}

std::optional<engine::FileEntry> GameData::getFileInfo(int index, bool bSortingByTimeDesc) {
  auto files = getFileList(bSortingByTimeDesc);
  if (!files || files->empty()) return std::nullopt;
  // The index counts in the requested order, so 0 is the newest save when sorting is descending
  // and the oldest otherwise. An empty folder has already returned without this warning.
  if (index < 0 || index >= static_cast<int>(files->size())) {
    logWarning("the file index has exceed! index: " + std::to_string(index));
    return std::nullopt;
  }
  return (*files)[static_cast<size_t>(index)];
}

// Removes from the oldest end until MAX_FILES remain. With two files too many, the two oldest go;
// if the file just written is one of them, it is skipped and the next oldest goes instead.
void GameData::deleteOldFiles(const std::string& justWritten) {
  const auto files = getFileList(false);
  if (!files) return;
  int n = static_cast<int>(files->size()) - MAX_FILES;
  for (const auto& f : *files) {
    if (n <= 0) break;
    if (f.path == justWritten) continue;
    // The first file that cannot be removed ends the round. The surplus stays and is counted
    // afresh when the next save succeeds.
    if (!engine::Files::remove(f.path)) break;
    --n;
  }
}

// Takes only files that pass isSaveFile; the folder itself and files renamed as broken stay.
// deleteSaveDir and clearSavedData remove the whole folder.
void GameData::deleteAllFiles() {
  BackgroundSave::wait();  // a save being written off the frame ends first
  if (auto files = getFileList(false))
    for (const auto& f : *files) engine::Files::remove(f.path);
}

void GameData::deleteSaveDir() {
  BackgroundSave::wait();  // a save being written off the frame ends first
  log("deleteSaveDir");
  const std::string dir = getDirPath();
  if (engine::Files::isDir(dir) && !engine::Files::removeDir(dir)) {
    logError("get exception: " + engine::Files::lastError());
    SoundManager::playError(1);
  }
}

// Touches only the disk. Instance stays in memory, and a later save() creates the folder again.
void GameData::clearSavedData() {
  BackgroundSave::wait();  // a save being written off the frame ends first
  log("clear game data...");
  const std::string dir = getDirPath();
  if (!engine::Files::isDir(dir)) {
    logWarning("cannot find the game data file!");
    return;
  }
  if (!engine::Files::removeDir(dir)) logWarning("get an exception: " + engine::Files::lastError());
}

std::string GameData::getJsonString(bool bCompressed) {
  // A new game's seed is drawn before its first write, so the record reads back with the same one.
  if (Instance) Instance->generateSeed(false);
  return RecordText::of(Instance.get(), bCompressed);
}

bool GameData::parseJsonString(const std::string& content) {
  JSONNode node;
  // The && matters: unless the text was read into node, parseJsonData is not called and Instance
  // is not touched.
  return RecordText::read(content, node) && parseJsonData(node);
}

bool GameData::parseJsonData(const JSONNode& node) {
  std::shared_ptr<GameData> previous = Instance;
  auto gd = std::make_shared<GameData>();
  // The new game becomes Instance before it is parsed, so code reached from parseJSON that looks
  // at Instance meets the game being read and not the previous one. previous keeps the old game
  // alive until the result is known.
  Instance = gd;
  if (!gd->parseJSON(node)) {
    Instance = previous;
    return false;
  }
  return true;
}

bool GameData::save(const std::optional<std::string>& filePath) {
  BackgroundSave::wait();  // a save being written off the frame ends first
  bool result = false;
  if (!Instance) {
    logWarning("there is no instance existed! can't save data...");
    return false;
  }
  const std::string dir = getDirPath();
  if (!engine::Files::isDir(dir) && !engine::Files::createDirs(dir)) {
    logWarning("get an exception: " + engine::Files::lastError());
  } else {
    // value_or evaluates its argument first, so getFilePath runs and lists the folder even when
    // the caller gives a path.
    const std::string path = filePath.value_or(getFilePath());
    if (TempData* td = TempData::Instance()) {
      // Must come before getJsonString, or the record would lack the time since the last save.
      // Moving lastSavePlayTime on keeps a span from being counted twice. If the write fails, the
      // added seconds stay in Instance and go out with the next save.
      Instance->playElaspedSeconds += static_cast<float>(MyUtils::getElapsedSeconds(td->lastSavePlayTime));
      td->lastSavePlayTime = MyUtils::getNowDate();
    }
    const std::optional<std::string> cipher = AES::Encrypt(getJsonString(true), Const::PRIVATE_KEY);
    if (!cipher || !engine::Files::write(path, *cipher)) {
      logWarning("get an exception: " +
                 (cipher ? engine::Files::lastError() : std::string("cannot encipher the game")));
    } else {
      result = true;
      log("save game data... filePath: " + path);
      // Runs only after a successful write, so a failed save never costs an older one.
      deleteOldFiles(path);
    }
  }
  log(std::string("##### save game data! result: ") + (result ? "True" : "False"));
  return result;
}

// Makes one attempt on one file. retryCount is only compared with 0, to decide whether a missing
// file starts a reset. When the file is broken, Instance is what it was before, so a non-null
// result does not prove that the file was read.
std::shared_ptr<GameData> GameData::load(int retryCount, bool bRenameBrokenFile, bool bForce) {
  if (Instance && !bForce) return Instance;
  BackgroundSave::wait();  // a save being written off the frame ends first
  const std::optional<engine::FileEntry> f = getLatestFile();
  if (!f) {
    logWarning("cannot find the game data file!");
    if (retryCount == 0) reset();
    return Instance;
  }
  bool broken = false;
  if (engine::Files::size(f->path) < 1) {
    logWarning("the game data file size is zero!");
    broken = true;
  } else {
    const std::optional<std::string> text = engine::Files::read(f->path);
    if (!text || text->empty()) {
      logWarning("the game data content is lost!");
      broken = true;
    } else {
      const std::optional<std::string> plain = AES::Decrypt(*text, Const::PRIVATE_KEY);
      // Undoes save()'s steps in reverse order: decrypt first, then decompress. A failure of
      // either gives no json and marks the file broken.
      const std::optional<std::string> json = plain ? StringUtils::decompress(*plain) : std::nullopt;
      if (!json) {
        logWarning("get an exception: the game data cannot be deciphered");
        broken = true;
      } else if (!parseJsonString(*json)) {
        broken = true;
      }
    }
  }
  if (broken && bRenameBrokenFile) renameBrokenFile(f);
  return Instance;
}

void GameData::renameBrokenFile(const std::optional<engine::FileEntry>& file) {
  if (!file) return;
  std::string target = file->path;
  // The dot must lie behind the last slash, or a dot in a folder name would cut the path short.
  // "SavedGames/a.gd" becomes "SavedGames/a(broken)".
  if (const size_t dot = target.rfind('.');
      dot != std::string::npos && target.find('/', dot) == std::string::npos)
    target.resize(dot);
  target += "(broken)";
  log("##### the file is broken! rename to: " + target);
  if (!engine::Files::rename(file->path, target, true))
    logWarning("get an exception: " + engine::Files::lastError());
}
