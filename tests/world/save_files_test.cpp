// The saved game's files: names, rotation, the start-up load with its fallbacks, the persistent
// record, the save road without an account, adopting the server's record, and a full round trip.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "core/my_utils.h"
#include "core/string_utils.h"
#include "core/user_pref.h"
#include "engine/files.h"
#include "kill_mid_save.h"
#include "online/online_ui.h"
#include "scenes/base/base_scene.h"
#include "world/background_save.h"
#include "world/building.h"
#include "world/carriage.h"
#include "world/carriage_event.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/map_data.h"
#include "world/map_event.h"
#include "world/persistent_data.h"
#include "world/quest.h"
#include "world/replay_action.h"
#include "world/temp_data.h"
#include "world/trade_spot.h"
#include "world/village.h"
#include "world_test_support.h"

namespace fs = std::filesystem;

namespace {

// Remembers what the save road would show.
class RecordingUi : public OnlineUi {
 public:
  // Answers yes so that code asking for a scene before it shows a message goes on to show it.
  bool hasCurrentScene() override { return true; }
  // The callback is dropped, so nothing that waits for the player to close an alert runs in these
  // tests.
  void alert(const std::string& msg, Callback) override { alerts.push_back(msg); }
  void growl(const std::string& msg) override { growls.push_back(msg); }
  std::vector<std::string> alerts, growls;
};

class SaveFilesTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The process id and the test's name keep the folder apart from those of other tests and of
    // test runs going on at the same time.
    home = fs::temp_directory_path() / ("wm_world_save_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home);
    fs::create_directories(home);
    ::setenv("WAYMARKET_HOME", home.c_str(), 1);
    ui = std::make_shared<RecordingUi>();
    OnlineUi::install(ui);
    UserPref::setUserId("");
    // The three records are left null, not filled, so each test decides whether its game is built,
    // reset or loaded from the folder.
    GameData::Instance.reset();
    PersistentData::Instance.reset();
    MapData::Instance.reset();
  }
  void TearDown() override {
    OnlineUi::install(nullptr);
    GameData::Instance.reset();
    PersistentData::Instance.reset();
    MapData::Instance.reset();
    ::unsetenv("WAYMARKET_HOME");
    fs::remove_all(home);
    WorldTest::TearDown();
  }
  void at(int64_t unix) { engine::Clock::setFixedUnix(unix); }
  // A folder that doesn't exist gives no list at all, which is turned into an empty one here. The
  // names come oldest first, the order the expectations below rely on.
  std::vector<std::string> saveNames() {
    std::vector<std::string> names;
    if (auto files = GameData::getFileList(false))
      for (const auto& f : *files) names.push_back(f.name);
    return names;
  }
  // Replaces the shared game by a default one. Its money serves as a mark: after a load, the
  // amount tells which save was read.
  static void newGameWithMoney(int money) {
    GameData::Instance = std::make_shared<GameData>();
    GameData::Instance->setMoney(money);
  }

  fs::path home;
  std::shared_ptr<RecordingUi> ui;
};

constexpr int64_t kT0 = 1704164645;  // 2024-01-02 03:04:05 UTC

TEST_F(SaveFilesTest, FileNameAndRotation) {
  at(kT0);
  EXPECT_EQ(GameData::getFilePath(), home.string() + "/SavedGames/Data_AutoSave_20240102030405.gd");
  EXPECT_FALSE(GameData::getFileList(true).has_value());  // no folder yet
  newGameWithMoney(1);
  ASSERT_TRUE(GameData::save());
  ASSERT_TRUE(GameData::save());  // the same second replaces the file
  EXPECT_EQ(saveNames().size(), 1u);
  // Three more seconds make four different names. The rotation keeps three, so the file ending in
  // 05 goes and 06 to 08 stay.
  for (int i = 1; i <= 3; ++i) {
    at(kT0 + i);
    ASSERT_TRUE(GameData::save());
  }
  EXPECT_EQ(saveNames(),
            (std::vector<std::string>{"Data_AutoSave_20240102030406.gd", "Data_AutoSave_20240102030407.gd",
                                      "Data_AutoSave_20240102030408.gd"}));
  EXPECT_EQ(GameData::getLatestFile()->name, "Data_AutoSave_20240102030408.gd");
  // The index counts from 0, so with three files index 3 is just past the end and gives no value.
  EXPECT_FALSE(GameData::getFileInfo(3, true).has_value());
}

TEST_F(SaveFilesTest, ACopiedFolderLoadsItsNewestSave) {
  for (int i = 0; i < 3; ++i) {
    at(kT0 + i);
    newGameWithMoney(100 + i);
    ASSERT_TRUE(GameData::save());
  }
  // A copy made newest first: the copies' own times run against the save times in their names.
  const fs::path copy = home / "copy";
  fs::create_directories(copy / "SavedGames");
  std::vector<std::string> names = saveNames();
  std::reverse(names.begin(), names.end());
  const auto base = fs::file_time_type::clock::now();
  for (size_t i = 0; i < names.size(); ++i) {
    fs::copy_file(home / "SavedGames" / names[i], copy / "SavedGames" / names[i]);
    // The times are set by hand, a second apart, because copies made in quick succession could
    // share one. The newest save gets the earliest time, so an order by file time would pick the
    // wrong game.
    fs::last_write_time(copy / "SavedGames" / names[i], base + std::chrono::seconds(i));
  }
  ::setenv("WAYMARKET_HOME", copy.c_str(), 1);
  GameData::Instance.reset();

  EXPECT_EQ(GameData::getLatestFile()->name, "Data_AutoSave_20240102030407.gd");
  EXPECT_TRUE(GameManager::loadLocalData(true));
  ASSERT_NE(GameData::Instance, nullptr);
  // 102 is the mark of the third save, the one with the latest time in its name.
  EXPECT_EQ(GameData::Instance->money(), 102);
  // The rotation drops the oldest by name too.
  at(kT0 + 3);
  ASSERT_TRUE(GameData::save());
  EXPECT_EQ(saveNames(),
            (std::vector<std::string>{"Data_AutoSave_20240102030406.gd", "Data_AutoSave_20240102030407.gd",
                                      "Data_AutoSave_20240102030408.gd"}));
}

TEST_F(SaveFilesTest, SavesAreOrderedByTheTimeInTheirNames) {
  // File times are in nanoseconds while the tests count in seconds; a present-day time times
  // 1'000'000'000 still fits in 64 bits.
  auto entry = [](const char* name, int64_t createdUnix) {
    engine::FileEntry f;
    f.name = name;
    f.createdNs = createdUnix * 1'000'000'000LL;
    return f;
  };
  // Copies made newest first; a name without a time, and one with a date that does not exist, go
  // by their file times.
  const std::vector<engine::FileEntry> files = {entry("Data_AutoSave_20240102030407.gd", kT0 + 100),
                                                entry("Data_AutoSave_20240102030405.gd", kT0 + 300),
                                                entry("Data_AutoSave_20240102030406.gd", kT0 + 200),
                                                entry("Manual.gd", kT0 - 100),
                                                entry("Data_AutoSave_20241302030405.gd", kT0 + 3)};
  std::vector<std::string> names;
  // Asked newest first. The name with month 13 falls back to its file time kT0 + 3 and so leads
  // the real name times kT0 + 2, + 1 and + 0. Manual.gd falls back to kT0 - 100 and ends the list.
  for (const auto& f : GameData::orderSaveFiles(files, true)) names.push_back(f.name);
  EXPECT_EQ(names, (std::vector<std::string>{
                       "Data_AutoSave_20241302030405.gd", "Data_AutoSave_20240102030407.gd",
                       "Data_AutoSave_20240102030406.gd", "Data_AutoSave_20240102030405.gd", "Manual.gd"}));
}

constexpr int64_t k2033 = 1988150400;  // 2033-01-01 00:00:00 UTC

// Builds the name a save of the given time gets, so the cases below can be written as times.
std::string saveName(int64_t unix) {
  return "Data_AutoSave_" + MyUtils::getTimestamp(DateTime::fromUnixSeconds(unix), "yyyyMMddHHmmss") + ".gd";
}

TEST_F(SaveFilesTest, ANewSaveIsNeverNamedBeforeTheNewestOne) {
  // The rule behind the cases: a new save takes the present second unless the newest name lies
  // later, and then it takes the second after that name. With a save at kT0 and the clock at kT0 -
  // 3600 the name is kT0 + 1. When both are the same second the name is reused and the file
  // replaced.
  struct Case {
    const char* what;
    std::vector<int64_t> saved;  // the times in the names of the saves in the folder
    int64_t now;
    int64_t named;
  };
  const Case cases[] = {
      {"an empty folder", {}, kT0, kT0},
      {"the clock went on", {kT0 - 10, kT0 - 5}, kT0, kT0},
      {"the same second replaces the newest", {kT0 - 5, kT0}, kT0, kT0},
      {"the clock set back by an hour", {kT0 - 5, kT0}, kT0 - 3600, kT0 + 1},
      {"a clock that ran ahead, corrected", {k2033 - 180, k2033}, kT0, k2033 + 1},
      {"an older newest save in the list first", {k2033, kT0}, kT0 - 1, k2033 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home / "SavedGames");
    fs::create_directories(home / "SavedGames");
    // Only the names matter here; the contents are not a loadable game.
    for (int64_t t : c.saved) std::ofstream(home / "SavedGames" / saveName(t)) << "x";
    // Broken files and what interrupted writes left do not count.
    std::ofstream(home / "SavedGames" / "Data_AutoSave_20400101000000(broken)") << "x";
    // Both leftovers are dated 2040, later than the saves of every case, so counting either of
    // them would push the expected name past that year.
    std::ofstream(home / "SavedGames" / "Data_AutoSave_20400101000000.gd.tmp") << "x";
    at(c.now);
    EXPECT_EQ(fs::path(GameData::getFilePath()).filename().string(), saveName(c.named));
  }
}

TEST_F(SaveFilesTest, ASaveStillBeingWrittenCountsForTheNextName) {
  std::mutex m;
  std::condition_variable cv;
  bool reached = false, released = false;
  // The hook runs on the thread that writes, after the new file is written and before it takes its
  // name. Paths outside the save folder pass straight through, so only a game file is held.
  engine::Files::setBeforeRenameHookForTest([&](const std::string& path) {
    if (path.rfind(GameData::getDirPath(), 0) != 0) return;
    std::unique_lock lock(m);
    reached = true;
    cv.notify_all();
    cv.wait(lock, [&] { return released; });
  });
  at(kT0);
  newGameWithMoney(100);
  // This call has to return while its file is still held by the hook. The wait below then makes
  // sure that the write has reached that point, with the name for kT0 not yet in the folder.
  GameManager::saveData(nullptr, false, true);
  {
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return reached; });
  }
  // The folder offers no finished save to compare with, and the clock is an hour back. Only the
  // save under way can lead to kT0 + 1; without it the name would be kT0 - 3600 and sort before
  // the file being written.
  at(kT0 - 3600);
  const std::string next = fs::path(GameData::getFilePath()).filename().string();
  {
    std::lock_guard lock(m);
    released = true;
  }
  cv.notify_all();
  BackgroundSave::wait();
  // The hook refers to local variables of this test, so it is removed before they end, and only
  // after the worker has finished with it.
  engine::Files::setBeforeRenameHookForTest(nullptr);
  EXPECT_EQ(next, saveName(kT0 + 1));
}

TEST_F(SaveFilesTest, TheRotationNeverDeletesTheFileJustWritten) {
  for (int i = 0; i < 3; ++i) {
    at(kT0 + i);
    newGameWithMoney(100 + i);
    ASSERT_TRUE(GameData::save());
  }
  // A file asked for by name, older than every save in the folder.
  newGameWithMoney(999);
  const std::string asked = GameData::getDirPath() + "/" + saveName(kT0 - 100);
  // This makes four files. By name the one just written is the oldest and would be the one to
  // drop; the rotation spares it and drops kT0 instead.
  ASSERT_TRUE(GameData::save(asked));
  EXPECT_TRUE(fs::exists(asked));
  EXPECT_EQ(saveNames(),
            (std::vector<std::string>{saveName(kT0 - 100), saveName(kT0 + 1), saveName(kT0 + 2)}));
}

// A child process saves the game and is killed in the middle of its save, after writing its new file
// and before that file takes its name; then the next start loads, and the same save is made in full.
// Whatever the clock did between the saves, every start loads the newest complete save, and the
// rotation keeps the newest three.
TEST_F(SaveFilesTest, KillsBetweenSavesWithTheClockSetBackLoseNoProgress) {
  // The times are the clock at each save, in the order the saves are made. Since they jump back,
  // their order alone doesn't tell which save is newest; the names have to.
  struct Case {
    const char* what;
    std::vector<int64_t> clock;  // the time of each save
  };
  const Case cases[] = {
      {"set back by an hour", {kT0, kT0 + 180, kT0 + 360, kT0 - 3240, kT0 - 3060, kT0 - 2880, kT0 - 2700}},
      {"set back by years", {k2033, k2033 + 180, kT0, kT0 + 180, kT0 + 360, kT0 + 540}},
      {"a clock in 2033 mixed with the real one",
       {kT0, k2033, kT0 + 180, k2033 + 1, kT0 + 360, kT0 + 361, k2033 + 2, kT0 + 540}},
      {"set back within the same minute", {kT0 + 30, kT0 + 20, kT0 + 10, kT0, kT0}},
  };
  // Starts the game anew as far as the data goes: with the three records gone, whatever is found
  // afterwards came from the folder.
  auto load = [] {
    GameData::Instance.reset();
    PersistentData::Instance.reset();
    MapData::Instance.reset();
    return GameManager::loadLocalData(false);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home / "SavedGames");
    ASSERT_TRUE(load());
    for (size_t i = 0; i < c.clock.size(); ++i) {
      SCOPED_TRACE("save " + std::to_string(i));
      // Each save has its own amount, 1000 for the first, 1001 for the second and so on, so the
      // amount after a load names the save it came from.
      const int money = 1000 + static_cast<int>(i);
      // No write of this process may still be under way while the child saves into the same
      // folder.
      BackgroundSave::wait();
      killtest::killMidSave([&] {
        at(c.clock[i]);
        GameData::Instance->setMoney(money);
        GameManager::saveLocalData();
      });
      // A fatal failure inside the helper only leaves the helper, so the test has to ask for it
      // and stop by itself.
      if (HasFatalFailure()) return;

      ASSERT_TRUE(load());
      // The killed save must not count, so the save before it is expected. For the first one there
      // is none, and the load only has to succeed.
      if (i > 0) {
        EXPECT_EQ(GameData::Instance->money(), money - 1) << "the save before the kill";
      }
      // The child's clock and money were its own, and the load above replaced the game here, so
      // both are set again before the full save.
      at(c.clock[i]);
      GameData::Instance->setMoney(money);
      GameManager::saveLocalData();
      EXPECT_LE(saveNames().size(), 3u);
      ASSERT_TRUE(load());
      EXPECT_EQ(GameData::Instance->money(), money) << "the save just made";
    }
    // A copy of the folder, its files' own times newest first, still loads the newest save.
    const fs::path copy = home / "copy";
    fs::remove_all(copy);
    fs::create_directories(copy / "SavedGames");
    std::vector<std::string> names = saveNames();
    std::reverse(names.begin(), names.end());
    const auto base = fs::file_time_type::clock::now();
    for (size_t k = 0; k < names.size(); ++k) {
      fs::copy_file(home / "SavedGames" / names[k], copy / "SavedGames" / names[k]);
      fs::last_write_time(copy / "SavedGames" / names[k], base + std::chrono::seconds(k));
    }
    ::setenv("WAYMARKET_HOME", copy.c_str(), 1);
    EXPECT_TRUE(load());
    // The last save carries 1000 plus the number of saves less one: seven times on the clock make
    // 1006.
    EXPECT_EQ(GameData::Instance->money(), 1000 + static_cast<int>(c.clock.size()) - 1) << "the copy";
    ::setenv("WAYMARKET_HOME", home.c_str(), 1);
  }
}

TEST_F(SaveFilesTest, EmptyNewestFileFallsBackToTheOlderOne) {
  at(kT0);
  newGameWithMoney(111);
  ASSERT_TRUE(GameData::save());
  at(kT0 + 10);
  newGameWithMoney(222);
  ASSERT_TRUE(GameData::save());
  const std::string newest = GameData::getLatestFile()->path;
  // Leaves the newest file in place with no bytes in it.
  std::ofstream(newest, std::ios::trunc).close();
  GameData::Instance.reset();

  // False reports that a file was broken, not that there is no game: the older save with 111 is
  // loaded all the same.
  EXPECT_FALSE(GameManager::loadLocalData(true));
  ASSERT_NE(GameData::Instance, nullptr);
  EXPECT_EQ(GameData::Instance->money(), 111);
  EXPECT_EQ(ui->alerts, (std::vector<std::string>{"S_SYS_GAME_DATA_BROKEN"}));
  // The broken file is renamed, not deleted, and loses its .gd ending. That takes it out of the
  // list of saves, which then holds one name.
  EXPECT_TRUE(fs::exists(home / "SavedGames" / "Data_AutoSave_20240102030415(broken)"));
  EXPECT_EQ(saveNames().size(), 1u);
}

TEST_F(SaveFilesTest, EveryFileBrokenStartsANewGameAndKeepsTheFiles) {
  at(kT0);
  newGameWithMoney(5);
  ASSERT_TRUE(GameData::save());
  at(kT0 + 1);
  ASSERT_TRUE(GameData::save());
  const auto files = GameData::getFileList(false);
  ASSERT_TRUE(files.has_value());
  for (const auto& f : *files) std::ofstream(f.path, std::ios::trunc) << "not a save";
  GameData::Instance.reset();

  // Both files are tried and set aside, yet the player is alerted only once. The amounts below are
  // those of a new game.
  EXPECT_FALSE(GameManager::loadLocalData(true));
  ASSERT_NE(GameData::Instance, nullptr);
  EXPECT_EQ(GameData::Instance->money(), 100000);
  EXPECT_EQ(GameData::Instance->villages.size(), 30u);
  EXPECT_EQ(ui->alerts, (std::vector<std::string>{"S_SYS_GAME_DATA_BROKEN"}));
  EXPECT_TRUE(saveNames().empty());
  EXPECT_TRUE(fs::exists(home / "SavedGames" / "Data_AutoSave_20240102030405(broken)"));
  EXPECT_TRUE(fs::exists(home / "SavedGames" / "Data_AutoSave_20240102030406(broken)"));
}

TEST_F(SaveFilesTest, FirstStartWithoutFiles) {
  // Having no files is the normal first start, so it reports success without an alert, and no file
  // is written before the first save.
  EXPECT_TRUE(GameManager::loadLocalData(true));
  ASSERT_NE(GameData::Instance, nullptr);
  EXPECT_TRUE(saveNames().empty());
  EXPECT_TRUE(ui->alerts.empty());
}

TEST_F(SaveFilesTest, DamagedPersistentRecordStartsAnEmptyOneThatSavesAgain) {
  PersistentData::reset();
  PersistentData::Instance->setLanguageVersion("en", 3);
  PersistentData::save();
  PersistentData::Instance.reset();
  // The instance was dropped before this load, so the 3 has to come from the file.
  ASSERT_EQ(PersistentData::load(false)->getLanguageVersion("en"), 3);

  std::ofstream(PersistentData::getFilePath(), std::ios::trunc) << "damaged";
  PersistentData::Instance.reset();
  ASSERT_NE(PersistentData::load(false), nullptr);
  // A language without an entry reads as version 0, which shows that nothing of the damaged record
  // was carried over.
  EXPECT_EQ(PersistentData::Instance->getLanguageVersion("en"), 0);
  EXPECT_TRUE(fs::exists(home / "_persistent_data" / "PersistentData(broken)"));
  // Saving again checks that the renamed damaged file doesn't stand in the way of a new one under
  // the usual name.
  PersistentData::Instance->setLanguageVersion("ja", 1);
  PersistentData::save();
  PersistentData::Instance.reset();
  EXPECT_EQ(PersistentData::load(false)->getLanguageVersion("ja"), 1);
}

TEST_F(SaveFilesTest, SavingWithoutAnAccountWritesLocally) {
  at(kT0);
  GameData::reset();
  // Without a user id a local save is the normal road and stays quiet. With a user id but no
  // token, or an account that isn't verified, the game is still written locally, and the player is
  // also told that the server wasn't reached.
  struct Case {
    const char* uid;
    const char* token;
    bool verified;
    bool tellsFailure;
  };
  const Case cases[] = {
      {"", "", false, false},
      {"someone@example.com", "", true, true},
      {"someone@example.com", "tok", false, true},
  };
  int second = 0;
  for (const Case& c : cases) {
    // Each case saves in a second of its own; in the same second the file would be replaced and
    // the count wouldn't grow.
    at(kT0 + ++second);
    ui->alerts.clear();
    ui->growls.clear();
    UserPref::setUserId(c.uid);
    UserPref::setToken(c.token);
    UserPref::setVerifiedAccount(c.verified);
    const size_t before = saveNames().size();
    GameManager::saveData(nullptr, false, true);
    // One file more for each save, up to the three that the rotation keeps.
    EXPECT_EQ(saveNames().size(), std::min<size_t>(before + 1, 3)) << c.uid << "/" << c.token;
    const std::string failed = MyUtils::getString("System/S_SYS_SAVE_DATA_TO_SERVER_FAILED",
                                                  MyUtils::getString("System/S_SYS_CANNOT_ACCESS_UID"));
    // Only the last message is compared, so others may come before it.
    EXPECT_EQ(!ui->growls.empty() && ui->growls.back() == failed, c.tellsFailure) << c.uid << "/" << c.token;
  }
  UserPref::setUserId("");
  UserPref::setToken("");
  UserPref::setVerifiedAccount(false);
}

// The title scene as the save road sees it; left inactive so that it never starts the managers.
class TitleStub : public BaseScene {
 public:
  int logins = 0;
  bool isTitleScene() const override { return true; }
  void didLogin(bool) override { ++logins; }
};

TEST_F(SaveFilesTest, AdoptingTheServerRecordKeepsTheLongerPlayedGame) {
  GameData::reset();
  engine::GameObject& controller = engine::GameObject::create("The Scene Controller");
  // Set before the component is added, since a component added to an active object could start at
  // once.
  controller.setActive(false);
  TitleStub& title = controller.addComponent<TitleStub>();
  // Builds what the server would answer: a whole game as compressed JSON text under "record". The
  // games differ only in time played and money, the first deciding and the second showing the
  // decision.
  auto record = [](float seconds, int money) {
    GameData other;
    other.playElaspedSeconds = seconds;
    other.setMoney(money);
    JSONNode data = JSONNode::object();
    data.set("record", *StringUtils::compress(other.toJSON().dump()));
    return data;
  };
  GameData::Instance->playElaspedSeconds = 500.0f;
  GameData::Instance->setMoney(7);
  // 100 seconds played lose against 500, so the local 7 stays, and the call still reports success.
  // The next record has 900 seconds and takes over with its 9.
  EXPECT_TRUE(GameManager::parsePlayerRecord(record(100.0f, 9), true));
  EXPECT_EQ(GameData::Instance->money(), 7);
  EXPECT_TRUE(GameManager::parsePlayerRecord(record(900.0f, 9), true));
  EXPECT_EQ(GameData::Instance->money(), 9);
  EXPECT_EQ(title.logins, 2) << "the title goes on after an adopted or kept game";
  // An answer without a record is a failure: an alert is shown, the game stays as it was, and the
  // title doesn't go on.
  EXPECT_FALSE(GameManager::parsePlayerRecord(JSONNode::object(), false));
  EXPECT_EQ(ui->alerts.back(), "System/S_SYS_LOAD_DATA_FROM_SERVER_FAILED");
  EXPECT_EQ(GameData::Instance->money(), 9);
  EXPECT_EQ(title.logins, 2) << "no login flow after a failed adoption";
  TempData::Instance()->bSkipParseRecord = true;
  // The mark works once: the record is ignored although its 5000 seconds are more than 900, and
  // the flag is cleared. The result is false as after a failure, but the login goes on, so callers
  // can't tell the two apart by the result.
  EXPECT_FALSE(GameManager::parsePlayerRecord(record(5000.0f, 1), true));
  EXPECT_FALSE(TempData::Instance()->bSkipParseRecord);
  EXPECT_EQ(GameData::Instance->money(), 9);
  EXPECT_EQ(title.logins, 3) << "a skipped record still continues the login";
  // A server save made while offline marks the skip through the online hook: the same flag.
  ui->setSkipParseRecord();
  EXPECT_TRUE(TempData::Instance()->bSkipParseRecord);
  EXPECT_FALSE(GameManager::parsePlayerRecord(record(5000.0f, 1), true));
  EXPECT_FALSE(TempData::Instance()->bSkipParseRecord);
  EXPECT_EQ(GameData::Instance->money(), 9);
  // Without the title scene nothing is adopted.
  engine::World::destroyNow(controller);
  // 9000 seconds would win by time played, so only the title scene being gone explains the
  // refusal.
  EXPECT_FALSE(GameManager::parsePlayerRecord(record(9000.0f, 3), true));
  EXPECT_EQ(GameData::Instance->money(), 9);
}

TEST_F(SaveFilesTest, MissingKeysReadAsTheEmptyRecord) {
  // The crystal count is given as text, which isn't read as the number 7 but as 0, like a key that
  // isn't there. The seed is the exception below: without one a value other than 0 is drawn.
  ASSERT_TRUE(GameData::parseJsonString(R"({"money": 5, "crystal": "7"})"));
  EXPECT_EQ(GameData::Instance->money(), 5);
  EXPECT_EQ(GameData::Instance->crystal(), 0);
  EXPECT_EQ(GameData::Instance->stamina(), 0);
  EXPECT_FALSE(GameData::Instance->pinnedNoteGuid.has_value());
  EXPECT_EQ(GameData::Instance->lastPlayAdTime.ticks(), DateTime::minValue().ticks());
  EXPECT_NE(GameData::Instance->seed(), 0);
  auto kept = GameData::Instance;
  // Valid JSON that isn't an object is refused, and the very same game object stays in place, not
  // an emptied or partly read one.
  EXPECT_FALSE(GameData::parseJsonString("[1, 2]"));
  EXPECT_EQ(GameData::Instance, kept);
}

TEST_F(SaveFilesTest, RichGameRoundTrip) {
  at(kT0);
  GameData::reset();
  // This reference belongs to the present instance and must not be used once Instance is reset
  // further down; from there on the game is reached through GameData::Instance.
  GameData& gd = *GameData::Instance;
  gd.generateSeed(true);
  for (auto& v : gd.villages) v->checkProgress(3 * 10800 + 77);
  gd.villages[4]->bVisited = true;
  gd.villages[4]->addBuff(Buff::getInstance(Buff::Type::Popular_Item));
  gd.villages[4]->addChest(Cell{1, 1}, 101, 3, 0);
  auto cr = Carriage::getInstance(Cell{10, 12}, 3);
  auto spot = TradeSpot::getInstance(5);
  auto rule = TradeRule::getInstance();
  rule->itemKey = 101;
  rule->number = 4;
  spot->ruleDic.set(2, rule);
  cr->addTradeSpot(spot);
  cr->incrItem(101, 3, 300);
  gd.addCarriage(cr);
  auto ev = MapEvent::getInstance(MapEvent::Type::Maze);
  ev->axis = Cell{20, 30};
  gd.addMapEvent(ev);
  auto army = HumanArmy::getInstance(3);
  gd.addHumanArmy(army);
  auto note = Note::getInstance(Note::Type::Recipe, "villager-1");
  note->message = "hint";
  gd.addNote(note);
  gd.pinnedNoteGuid = "villager-1";
  gd.addBuff(Buff::getInstance(Buff::Type::Exp_More));
  gd.addCoupon(Coupon::Type::Popular_Item);
  gd.setTutorialTriggered(Const::TutorialCategory::TUT_WELCOME);
  gd.increaseStatisticsData(Const::StatisticsType::SELL_ITEM_COUNT, 12);
  gd.setRedeemCodeAsUsed("CODE1");
  gd.setNewsRead(42);
  gd.increaseTipCount("tip", 3);
  gd.setAppEventTriggered("ev", true);
  gd.setDailyRewardClaimed(2, true);
  gd.createAchievement(Achievement::Type::CRAFT_ITEM_COUNT);
  gd.unlockMonster(501);
  gd.playElaspedSeconds = 1234.5f;

  // Taken before the save, because saving changes the time played.
  const JSONNode before = gd.toJSON();
  ASSERT_TRUE(GameData::save());
  GameData::Instance.reset();
  ASSERT_NE(GameData::load(0, true, false), nullptr);
  JSONNode after = GameData::Instance->toJSON();
  JSONNode expected = before;
  // Saving adds the time played since the last save.
  for (JSONNode* n : {&after, &expected}) n->set("playElaspedSeconds", JSONNode(0.0));
  // Comparing key by key names the part that differs, where one comparison of the whole text would
  // only say that something does.
  for (const auto& [name, value] : expected.members()) EXPECT_EQ(after[name].dump(), value.dump()) << name;
  EXPECT_EQ(GameData::Instance->getPinnedNote()->message, "hint");
  // The same object is expected, not an equal copy: after loading, the game's list and the village
  // share each quest, so progress made through one shows in the other.
  for (const auto& q : GameData::Instance->quests) EXPECT_EQ(q->village()->quest, q);
}

// The fighters of a record, as the values a fight reads.
std::vector<std::array<int, 6>> fighters(const std::vector<std::shared_ptr<Creature>>& list) {
  std::vector<std::array<int, 6>> out;
  for (const auto& c : list) out.push_back({c->key(), c->level, c->pCon, c->pAtt, c->pDef, c->maxHp});
  return out;
}

TEST_F(SaveFilesTest, ALateGameSavedLoadedAndSavedAgainIsTheSameRecord) {
  at(kT0);
  GameData::reset();
  GameData& gd = *GameData::Instance;
  // Grown villages with taverns full of monsters of randomised points.
  for (const auto& v : gd.villages) {
    v->activity = 20000;
    v->develop(200, true);
    for (const auto& bd : v->getBuildingList())
      if (bd->type != Building::Type::Unknown)
        for (int i = 0; i < 4; ++i) bd->upgrade();
    v->init(false);
    v->checkProgress(86400);
  }
  // Carriages whose guards were hired there, and a fight each.
  int spread = 0;
  for (int i = 0; i < 6; ++i) {
    auto c = Carriage::getInstance(Cell{10 + i, 12}, 5);
    // The steps of five take villages 0, 5 and so on up to 25, all within the 30 villages of a new
    // game.
    auto v = gd.villages[static_cast<size_t>(i * 5)];
    // Walks over a copy of the list, because removeMonster changes the village's own list during
    // the loop.
    for (const auto& m : std::vector(v->monsterList)) {
      if (c->isMonsterFull()) break;
      const auto row = Creature::getPrototypeBasicAttr(std::to_string(m->key()));
      const int extra = static_cast<int>(m->rarity) - 1;
      // Counts guards whose points differ from their kind's basic values plus the bonus for
      // rarity, which is the rarity's number less one. Such points can't be worked out again from
      // the key, so they survive only if they are saved.
      if (row.size() == 3 && (m->pCon != row[0] + extra || m->pAtt != row[1] + extra)) ++spread;
      v->removeMonster(m);
      c->addMonster(m);
    }
    c->init();
    c->triggerFight(GameManager::generateEnemies(4, 0, true), false, false);
    gd.addCarriage(c);
  }
  ASSERT_GT(spread, 0) << "no hired guard has points of its own";
  // Army number 13 goes against villages[12], as villages are numbered from 1. The mark is cleared
  // first so that an attack already going on there doesn't keep the army out.
  gd.villages[12]->bUnderAttack = false;
  auto army = HumanArmy::getInstance(13);
  ASSERT_TRUE(gd.addHumanArmy(army));
  // The values are copied out, since parsing the text below puts a new game in place of this one.
  const auto armyBefore = fighters(army->enemyList);
  std::vector<std::vector<std::array<int, 6>>> guardsBefore;
  for (const auto& c : gd.carriages) guardsBefore.push_back(fighters(c->monsterList));

  // Written, read and written again: a value that is lost, drawn anew or put in another order on
  // reading makes the two texts differ.
  const std::string first = GameData::getJsonString(false);
  ASSERT_TRUE(GameData::parseJsonString(first));
  const std::string second = GameData::getJsonString(false);
  // The position of the first difference, or the end of the shorter text if there is none before
  // it. The message shows up to 60 characters before it, 160 in all, instead of two whole games.
  const size_t at = static_cast<size_t>(
      std::mismatch(first.begin(), first.end(), second.begin(), second.end()).first - first.begin());
  EXPECT_TRUE(first == second) << "from " << at << ":\n  " << first.substr(at > 60 ? at - 60 : 0, 160)
                               << "\n  " << second.substr(at > 60 ? at - 60 : 0, 160);
  ASSERT_EQ(GameData::Instance->armies.size(), 1u);
  EXPECT_EQ(fighters(GameData::Instance->armies[0]->enemyList), armyBefore);
  for (size_t i = 0; i < guardsBefore.size(); ++i)
    EXPECT_EQ(fighters(GameData::Instance->carriages[i]->monsterList), guardsBefore[i]) << "carriage " << i;
  EXPECT_NE(GameData::Instance->seed(), 0);
}

// An army saved before its enemies were draws them again.
TEST_F(SaveFilesTest, AnOlderArmyRecordDrawsItsEnemies) {
  GameData::Instance = std::make_shared<GameData>();
  JSONNode old = HumanArmy::getInstance(3)->toJSON();
  old.remove("enemyList");
  HumanArmy a;
  EXPECT_TRUE(a.parseJSON(old));
  // Four is the size of an army at level 1, so even the weakest draw reaches it.
  EXPECT_GE(a.enemyList.size(), 4u);
}

// A saved fight record keeps its built form for the next saves; whatever changes it afterwards is
// in the next file all the same.
TEST_F(SaveFilesTest, AFightRecordChangedAfterASaveIsSavedWithItsNewValue) {
  at(kT0);
  newGameWithMoney(100);
  auto c = Carriage::getInstance(Cell{10, 12}, 5);
  while (!c->isMonsterFull()) c->addMonster(Creature::getInstance(101, Creature::Rarity::Rare));
  c->init();
  auto fought = c->triggerFight(GameManager::generateEnemies(4, 0, true), false, false);
  ASSERT_NE(fought, nullptr);
  // The fight is added by hand only if the carriage hasn't kept it itself, so that there is an
  // event at position 0 either way.
  if (c->getEvents().empty()) c->addEvent(fought);
  GameData::Instance->addCarriage(c);
  // Looks the event up anew on each call. Every case loads the game again, and a pointer kept from
  // before would belong to the old one.
  auto event = [] { return GameData::Instance->carriages.at(0)->getEvents().at(0); };
  ASSERT_FALSE(event()->actList.empty());
  ASSERT_FALSE(event()->monsterList.empty());

  // The cases run in order on one game that is saved and loaded each time, so each starts from
  // what the ones before left. That is why "won" can follow "lost" and show the result changing
  // back.
  struct Case {
    const char* what;
    void (*change)(CarriageEvent&);
    bool (*saved)(const CarriageEvent&);
  };
  const Case cases[] = {
      {"a hit's points", [](CarriageEvent& e) { e.actList[0]->hurtPts = 987; },
       [](const CarriageEvent& e) { return e.actList[0]->hurtPts == 987; }},
      {"a hit's target", [](CarriageEvent& e) { e.actList[0]->targetGuid = "1003"; },
       [](const CarriageEvent& e) { return e.actList[0]->targetGuid == "1003"; }},
      {"a hit more",
       [](CarriageEvent& e) {
         auto hit = ReplayAction::getInstance(ReplayAction::Type::Attack, "1", "1001");
         hit->hurtPts = 55;
         e.actList.push_back(hit);
       },
       [](const CarriageEvent& e) { return e.actList.back()->hurtPts == 55; }},
      // The hit added above goes again.
      {"a hit less", [](CarriageEvent& e) { e.actList.pop_back(); },
       [](const CarriageEvent& e) { return e.actList.empty() || e.actList.back()->hurtPts != 55; }},
      {"a guard's level", [](CarriageEvent& e) { e.monsterList[0]->level = 77; },
       [](const CarriageEvent& e) { return e.monsterList[0]->level == 77; }},
      {"a guard fallen for good", [](CarriageEvent& e) { e.monsterList[0]->bDeadForever = true; },
       [](const CarriageEvent& e) { return e.monsterList[0]->bDeadForever; }},
      {"lost", [](CarriageEvent& e) { e.bVictory = false; },
       [](const CarriageEvent& e) { return !e.bVictory; }},
      {"won", [](CarriageEvent& e) { e.bVictory = true; }, [](const CarriageEvent& e) { return e.bVictory; }},
      {"the goods lost", [](CarriageEvent& e) { e.lostItemNum = 31; },
       [](const CarriageEvent& e) { return e.lostItemNum == 31; }},
      {"the time", [](CarriageEvent& e) { e.createdTime = DateTime::fromUnixSeconds(kT0 - 3600); },
       [](const CarriageEvent& e) { return e.createdTime == DateTime::fromUnixSeconds(kT0 - 3600); }},
  };
  int64_t t = kT0;
  for (const Case& c : cases) {
    // Saved once as it is (its form is built and kept), then changed and saved again.
    at(++t);
    GameManager::saveData(nullptr, false, true);
    // The first save has to be finished before the record changes, so that the change meets a form
    // that was already built and kept.
    BackgroundSave::wait();
    c.change(*event());
    // Taken after the change and before the game is dropped, as the text that the loaded record
    // has to give again.
    const std::string expected = event()->toJSON().dump();
    // A second of its own gives the changed game a new, later name, so the load below picks it and
    // not the first save.
    at(++t);
    GameManager::saveData(nullptr, false, true);
    BackgroundSave::wait();
    GameData::Instance.reset();
    ASSERT_TRUE(GameManager::loadLocalData(false)) << c.what;
    EXPECT_TRUE(c.saved(*event())) << c.what;
    // The file holds the record as a record built from scratch writes it.
    EXPECT_EQ(event()->toJSON().dump(), expected) << c.what;
  }
}

TEST_F(SaveFilesTest, QuietSavesAreWrittenOffTheFrameInOrderAndAWaitingOneIsReplaced) {
  // The worker is held just before its first game file takes its name; two more saves are asked
  // meanwhile, and the game goes on after the last one.
  std::mutex m;
  std::condition_variable cv;
  bool reached = false, released = false;
  std::vector<std::string> renamed;
  engine::Files::setBeforeRenameHookForTest([&](const std::string& path) {
    if (path.rfind(GameData::getDirPath(), 0) != 0) return;
    std::unique_lock lock(m);
    renamed.push_back(fs::path(path).filename().string());
    reached = true;
    cv.notify_all();
    cv.wait(lock, [&] { return released; });
  });
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) {
    at(kT0 + i);
    // The name is read before its save is asked for; afterwards that save would itself count and
    // push the name on.
    names.push_back(fs::path(GameData::getFilePath()).filename().string());
    if (i == 0) newGameWithMoney(100);
    GameData::Instance->setMoney(100 * (i + 1));
    GameManager::saveData(nullptr, false, true);
    // Waiting only after the first save makes sure that the worker has taken it up. Otherwise the
    // second could replace it while it was still waiting, and names[0] would never be written.
    if (i == 0) {
      std::unique_lock lock(m);
      cv.wait(lock, [&] { return reached; });
    }
  }
  // Set after the last save was asked for but before it is written. The file must hold the game as
  // it was at the asking, so the load at the end finds 300 and not 999.
  GameData::Instance->setMoney(999);
  {
    std::lock_guard lock(m);
    released = true;
  }
  cv.notify_all();
  BackgroundSave::wait();
  engine::Files::setBeforeRenameHookForTest(nullptr);
  // The second save was still waiting when the third came and was replaced by it, so names[1] is
  // neither renamed nor left in the folder.
  EXPECT_EQ(renamed, (std::vector<std::string>{names[0], names[2]}));
  EXPECT_EQ(saveNames(), (std::vector<std::string>{names[0], names[2]}));
  GameData::Instance.reset();
  ASSERT_TRUE(GameManager::loadLocalData(false));
  EXPECT_EQ(GameData::Instance->money(), 300);
}

}  // namespace
