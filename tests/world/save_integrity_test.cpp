// What a save holds is checked: a broken element anywhere in the game fails the whole record, so
// the start-up load falls back to the older file; and whatever game is accepted saves and reloads
// as the same game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "core/aes.h"
#include "core/const.h"
#include "core/string_utils.h"
#include "engine/files.h"
#include "engine/log.h"
#include "online/online_ui.h"
#include "world/buff.h"
#include "world/carriage.h"
#include "world/carriage_event.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/map_data.h"
#include "world/map_event.h"
#include "world/note.h"
#include "world/persistent_data.h"
#include "world/quest.h"
#include "world/trade_spot.h"
#include "world/village.h"
#include "world_test_support.h"

namespace fs = std::filesystem;

namespace {

// Stands in for the real user interface and keeps the text of each alert, so a test can check what
// the player would have been told. Callbacks are dropped without being called, and growls are
// ignored.
class QuietUi : public OnlineUi {
 public:
  bool hasCurrentScene() override { return true; }
  void alert(const std::string& msg, Callback) override { alerts.push_back(msg); }
  void growl(const std::string&) override {}
  std::vector<std::string> alerts;
};

constexpr int64_t kT0 = 1704164645;  // 2024-01-02 03:04:05 UTC

// The game's state lives in static instances, so both ends of a test clear them and nothing one
// test loads is seen by the next. The fixture keeps its own pointer to the installed ui because
// the tests read its alerts.
class SaveIntegrityTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ui = std::make_shared<QuietUi>();
    OnlineUi::install(ui);
    PersistentData::Instance.reset();
    MapData::Instance.reset();
  }
  void TearDown() override {
    OnlineUi::install(nullptr);
    PersistentData::Instance.reset();
    MapData::Instance.reset();
    WorldTest::TearDown();
  }

  // A game with something at every level: buildings, a chest, tavern monsters and villagers, a
  // carriage with guards, a fight with its replay, a route stop, a buff, a quest, a note, a map
  // event and an army.
  static JSONNode richGame() {
    // The clock is pinned before anything is built, so the game does not depend on the moment the
    // test runs.
    engine::Clock::setFixedUnix(kT0);
    GameData::reset();
    GameData& gd = *GameData::Instance;
    gd.villages[4]->addChest(Cell{1, 1}, 101, 3, 0);
    gd.villages[4]->addBuff(Buff::getInstance(Buff::Type::Popular_Item));
    auto cr = Carriage::getInstance(Cell{10, 12}, 3);
    while (!cr->isMonsterFull())
      cr->addMonster(Creature::getInstance(Creature::getKey(Creature::Kind(1), 3), Creature::Rarity::Rare));
    cr->init();
    // No event is added by hand: the event, fighter and action cases all walk into eventList[0],
    // which this call has to fill.
    cr->triggerFight(GameManager::generateEnemies(3, 0, true), false, false);  // logs the fight itself
    auto spot = TradeSpot::getInstance(5);
    auto rule = TradeRule::getInstance();
    rule->itemKey = 101;
    rule->number = 4;
    spot->ruleDic.set(2, rule);
    cr->addTradeSpot(spot);
    cr->addBuff(Buff::getInstance(Buff::Type::Exp_More));
    cr->incrItem(101, 3, 300);
    gd.addCarriage(cr);
    // A quest is added only when the reset game has none, so quests[0] exists for the quest case
    // either way.
    if (gd.quests.empty()) gd.addQuest(Quest::getInstance(Quest::Type(1), 3));
    gd.initQuests();
    auto note = Note::getInstance(Note::Type::Recipe, "villager-1");
    note->message = "hint";
    gd.addNote(note);
    auto ev = MapEvent::getInstance(MapEvent::Type::Maze);
    ev->axis = Cell{20, 30};
    gd.addMapEvent(ev);
    gd.addHumanArmy(HumanArmy::getInstance(3));
    return gd.toJSON();
  }

  // Writes the record as the newest save file, the way the game enciphers it.
  static void writeSave(const JSONNode& record, int64_t unix) {
    // The clock moves before the path is asked for: two saves written at different times must land
    // in different files, or the second would overwrite the first.
    engine::Clock::setFixedUnix(unix);
    engine::Files::createDirs(GameData::getDirPath());
    const auto cipher = AES::Encrypt(*StringUtils::compress(record.dump()), Const::PRIVATE_KEY);
    // The ASSERT macros need a void function, and a failure here leaves only this helper; the
    // calling test runs on.
    ASSERT_TRUE(cipher.has_value());
    ASSERT_TRUE(engine::Files::write(GameData::getFilePath(), *cipher));
  }

  std::shared_ptr<QuietUi> ui;
};

// One step of a path into the record: a member name, an element index, or the first member.
struct Step {
  std::string name;
  // An index of 0 or more wins over the name, so {"", 3} is element 3 while {"villages"} is a
  // member.
  int index = -1;
};
// Reaches into dictionaries whose keys the test does not want to spell out, such as chestDic or
// buffDic.
const Step kFirst{"*"};

// Returns a pointer into root itself, so the caller changes the record by writing through it. An
// empty path gives root, and a step that leads nowhere gives null instead of failing.
JSONNode* walk(JSONNode& root, const std::vector<Step>& path) {
  JSONNode* n = &root;
  for (const Step& s : path) {
    if (!n) return nullptr;
    if (s.index >= 0) {
      n = n->elementAt(static_cast<size_t>(s.index));
    } else if (s.name == "*") {
      // The size is checked first because front() on an empty container is undefined.
      if (!n->isObject() || n->size() == 0) return nullptr;
      n = n->find(n->members().front().first);
    } else {
      n = n->find(s.name);
    }
  }
  return n;
}

// Each case writes two saves, an intact older one with money 111 and a newer one with money 222
// and a single broken spot. The money then tells which file was loaded.
TEST_F(SaveIntegrityTest, OneBrokenMemberAtAnyLevelFailsTheGameAndTheLoadFallsBackToTheOlderFile) {
  const JSONNode rich = richGame();
  using Fix = std::function<void(JSONNode&)>;
  // The value is captured by copy, since the returned function is called long after setTo has
  // ended.
  auto setTo = [](JSONNode v) { return Fix([v](JSONNode& n) { n = v; }); };
  struct Case {
    const char* level;
    std::vector<Step> path;  // the object whose member is broken
    // Empty means the first member of the object, whatever its key; such a case must have a
    // breakIt, as the removal branch is not reached for it.
    std::string member;
    Fix breakIt;  // none: the member is removed
  };
  const JSONNode x("x");
  // Paths read from the root down: the trade rule case goes to
  // carriages[0].tradeSpotList[0].ruleDic, takes its first entry and turns number into "x". The
  // indices depend on richGame, which puts its chest and buff in village 4.
  const Case cases[] = {
      {"village", {{"villages"}, {"", 3}}, "buildingDic", nullptr},
      {"village stock", {{"villages"}, {"", 2}, {"itemDic"}}, "", setTo(JSONNode(1e39))},
      {"building", {{"villages"}, {"", 3}, {"buildingDic"}, kFirst}, "level", setTo(x)},
      {"tavern monster", {{"villages"}, {"", 4}, {"monsterList"}, {"", 0}}, "level", setTo(x)},
      {"villager", {{"villages"}, {"", 4}, {"villagerList"}, {"", 0}}, "kind", setTo(JSONNode(9999))},
      {"chest", {{"villages"}, {"", 4}, {"chestDic"}, kFirst}, "itemDic", setTo(x)},
      {"village buff", {{"villages"}, {"", 4}, {"buffDic"}, kFirst}, "type", setTo(JSONNode(-7))},
      {"carriage", {{"carriages"}, {"", 0}}, "level", setTo(x)},
      {"guard", {{"carriages"}, {"", 0}, {"monsterList"}, {"", 0}}, "level", setTo(x)},
      {"event", {{"carriages"}, {"", 0}, {"eventList"}, {"", 0}}, "type", setTo(JSONNode(9999))},
      {"event fighter",
       {{"carriages"}, {"", 0}, {"eventList"}, {"", 0}, {"enemyList"}, {"", 0}},
       "l",
       setTo(x)},
      {"action", {{"carriages"}, {"", 0}, {"eventList"}, {"", 0}, {"actList"}, {"", 0}}, "hurtPts", setTo(x)},
      {"route stop", {{"carriages"}, {"", 0}, {"tradeSpotList"}, {"", 0}}, "villageIdx", setTo(JSONNode(-5))},
      {"trade rule",
       {{"carriages"}, {"", 0}, {"tradeSpotList"}, {"", 0}, {"ruleDic"}, kFirst},
       "number",
       setTo(x)},
      {"buff", {{"carriages"}, {"", 0}, {"buffDic"}, kFirst}, "startTime", setTo(JSONNode(5))},
      {"quest", {{"quests"}, {"", 0}}, "villageIdx", setTo(JSONNode(INT_MIN))},
      {"note", {{"noteDic"}, kFirst}, "time", setTo(JSONNode(7))},
      {"army without its village", {{"armies"}, {"", 0}}, "attackVillageIdx", nullptr},
      {"army of village 0", {{"armies"}, {"", 0}}, "attackVillageIdx", setTo(JSONNode(0))},
      {"army enemy", {{"armies"}, {"", 0}, {"enemyList"}, {"", 0}}, "level", setTo(x)},
      {"army without enemies", {{"armies"}, {"", 0}}, "enemyList", setTo(JSONNode::array())},
      {"count of carriages", {}, "carriages", Fix([](JSONNode& list) {
         // Copied first, because the list grows while the element is being appended. The loop
         // stops at MAX_CARRIAGES + 1 elements, the smallest count over the limit.
         const JSONNode first = list[0];
         while (list.size() <= static_cast<size_t>(Const::MAX_CARRIAGES)) list.append(first);
       })},
  };
  // Never set back between cases: the first writes at kT0 + 10 and + 20, the second at + 30 and +
  // 40, so the broken file is the newer of its pair.
  int64_t t = kT0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Files left by the previous case would offer the load another save to fall back to.
    fs::remove_all(GameData::getDirPath());
    JSONNode older = rich;
    older.set("money", 111);
    writeSave(older, t += 10);

    JSONNode broken = rich;
    broken.set("money", 222);
    JSONNode* target = walk(broken, c.path);
    ASSERT_NE(target, nullptr);
    if (c.member.empty()) {
      ASSERT_GT(target->size(), 0u);
      c.breakIt(*target->find(target->members().front().first));
    } else {
      // Without this check a renamed member would make the removal a no-op, and the case would
      // test an intact record.
      ASSERT_TRUE(target->has(c.member)) << target->dump();
      if (c.breakIt)
        c.breakIt(*target->find(c.member));
      else
        target->remove(c.member);
    }
    writeSave(broken, t += 10);
    // Taken before the load, which renames the broken file.
    const std::string brokenName = GameData::getLatestFile()->name;

    GameData::Instance.reset();
    ui->alerts.clear();
    engine::LogCapture log;
    // False is expected even though a game ends up loaded: the result reports that the newest save
    // was not usable.
    EXPECT_FALSE(GameManager::loadLocalData(true));
    ASSERT_NE(GameData::Instance, nullptr);
    EXPECT_EQ(GameData::Instance->money(), 111);
    EXPECT_EQ(ui->alerts, (std::vector<std::string>{"S_SYS_GAME_DATA_BROKEN"}));
    // Cuts the three characters of ".gd", so "name.gd" is looked for as "name(broken)".
    const std::string kept = brokenName.substr(0, brokenName.size() - 3) + "(broken)";
    EXPECT_TRUE(fs::exists(fs::path(GameData::getDirPath()) / kept));
  }
}

// The control for the test above: if the unbroken game were refused, every broken case would pass
// for the wrong reason.
TEST_F(SaveIntegrityTest, TheRichGameItselfLoads) {
  writeSave(richGame(), kT0 + 5);
  GameData::Instance.reset();
  EXPECT_TRUE(GameManager::loadLocalData(true));
  EXPECT_TRUE(ui->alerts.empty());
  ASSERT_EQ(GameData::Instance->carriages.size(), 1u);
  EXPECT_FALSE(GameData::Instance->carriages[0]->eventList[0]->actList.empty());
}

// Where two texts first differ, with a little context, for a readable failure.
std::string firstDifference(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  // Starts up to 80 characters before the difference: for i = 200 the window is 120 to 279, for i
  // = 50 it starts at 0. It never exceeds either length, so substr cannot throw.
  const size_t from = i > 80 ? i - 80 : 0;
  return "at " + std::to_string(i) + ":\n  " + a.substr(from, 160) + "\n  " + b.substr(from, 160);
}

// Every node of the tree, as a path of steps.
void collectPaths(const JSONNode& n, std::vector<Step>& prefix, std::vector<std::vector<Step>>& out) {
  // A node is stored before its children, so the root's empty path is always the first entry.
  out.push_back(prefix);
  if (n.isObject()) {
    for (const auto& [name, m] : n.members()) {
      prefix.push_back(Step{name});
      collectPaths(m, prefix, out);
      prefix.pop_back();
    }
  } else if (n.isArray()) {
    for (size_t i = 0; i < n.size(); ++i) {
      prefix.push_back(Step{"", static_cast<int>(i)});
      collectPaths(n[i], prefix, out);
      prefix.pop_back();
    }
  }
}

// The damaged record is not compared with the saved one, as loading may change values. What must
// hold is that the first save, read back and saved again, gives the same text.
TEST_F(SaveIntegrityTest, AnyAcceptedGameSavesAndReloadsAsTheSameGame) {
  const JSONNode rich = richGame();
  std::vector<std::vector<Step>> paths;
  std::vector<Step> prefix;
  collectPaths(rich, prefix, paths);
  // Wrong types and extreme numbers. 1e39 is beyond the range of a float, and 4294967296 is 2^32,
  // which would become 0 if cut to 32 bits.
  const JSONNode replacements[] = {
      JSONNode("x"),      JSONNode(INT_MIN), JSONNode(-1),      JSONNode(0),
      JSONNode(1e39),     JSONNode(2.5),     JSONNode(true),    JSONNode(),
      JSONNode::object(), JSONNode::array(), JSONNode(1 << 30), JSONNode(4294967296LL),
  };
  // A fixed seed with plain remainders gives the same draws on every run and library, which the
  // standard distributions do not promise.
  std::mt19937 rng(20240102);
  // Counted so that a loader refusing everything, which would skip the round trip altogether,
  // fails at the end.
  int accepted = 0, refused = 0;
  for (int round = 0; round < 250; ++round) {
    JSONNode damaged = rich;
    // One to three damages per record.
    const int damages = 1 + static_cast<int>(rng() % 3);
    for (int d = 0; d < damages; ++d) {
      // Index 0 is the root and is left out; with 500 paths the draw gives 1 to 499.
      const auto& path = paths[1 + rng() % (paths.size() - 1)];
      JSONNode* n = walk(damaged, path);
      // An earlier damage in this round may have removed or replaced a parent of this node, so a
      // record can end up with fewer damages than drawn.
      if (!n) continue;
      if (rng() % 4 == 0) {
        std::vector<Step> parentPath(path.begin(), path.end() - 1);
        JSONNode* parent = walk(damaged, parentPath);
        if (parent && parent->isObject()) {
          // Removing the member destroys the node n points to, hence the continue before the write
          // below. Array elements are not removed but fall through to a replacement.
          parent->remove(path.back().name);
          continue;
        }
      }
      *n = replacements[rng() % std::size(replacements)];
    }
    engine::LogCapture log;
    if (!GameData::parseJsonData(damaged)) {
      ++refused;
      continue;
    }
    ++accepted;
    const std::string first = GameData::Instance->toJSON().dump();
    JSONNode reread;
    // Goes through text, not the tree, so number formatting and escaping are part of the round
    // trip.
    ASSERT_TRUE(JSONNode::parse(first, reread));
    ASSERT_TRUE(GameData::parseJsonData(reread))
        << "round " << round << ": the saved game does not read back";
    const std::string second = GameData::Instance->toJSON().dump();
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both saves in full.
    EXPECT_TRUE(second == first) << "round " << round << " " << firstDifference(first, second);
  }
  // Both outcomes are exercised.
  EXPECT_GT(accepted, 5);
  EXPECT_GT(refused, 5);
}

// One entry takes about 27 characters, so the list is about 27,000; printed once per carriage it
// would make some 27 million, far over the 200,000 allowed.
TEST_F(SaveIntegrityTest, AThousandBrokenCarriagesAreLoggedBounded) {
  JSONNode record = JSONNode::object();
  JSONNode carriages = JSONNode::array();
  for (int i = 0; i < 1000; ++i) {
    JSONNode c = JSONNode::object();
    c.set("name", "c" + std::to_string(i));
    c.set("level", "x");
    carriages.append(c);
  }
  record.set("carriages", carriages);
  engine::LogCapture log;
  EXPECT_FALSE(GameData::parseJsonData(record));
  // One line per broken carriage at most, never the whole list per carriage.
  EXPECT_LT(log.text().size(), 1000u * 200u);
}

TEST_F(SaveIntegrityTest, StaleTemporaryFilesOfInterruptedWritesGoAtStart) {
  const std::string dir = GameData::getDirPath();
  engine::Files::createDirs(dir);
  auto touch = [&](const std::string& name, int64_t ageSeconds) {
    const std::string path = dir + "/" + name;
    // The temporary stream closes at the end of this statement, so the write is done before the
    // file's time is set back; a later write would make it new again.
    std::ofstream(path) << "partial";
    const struct timespec when[2] = {{::time(nullptr) - ageSeconds, 0}, {::time(nullptr) - ageSeconds, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), when, 0);
  };
  struct Case {
    const char* name;
    int64_t age;
    bool removed;
  };
  // Only the first row meets every condition. The others each miss something: the age, the shape
  // of the name, a random part without a hyphen, or the leading dot.
  const Case cases[] = {
      {".Data_AutoSave_20240102030405.gd.a1B2c3.tmp", 3600, true},  // left by a crash
      {".Data_AutoSave_20240102030406.gd.Zz9Yy8.tmp", 10, false},   // a write that may still run
      {".notes.tmp", 3600, false},                                  // not a name our writer makes
      {".x.gd.ab-cde.tmp", 3600, false},
      {"Data_AutoSave_20240102030405.gd.a1B2c3.tmp", 3600, false},  // not hidden
      {"keep.txt", 3600, false},
  };
  for (const Case& c : cases) touch(c.name, c.age);
  // The writer's own temporary name matches what is cleaned.
  engine::Files::setFailBeforeRenameForTest(true);
  EXPECT_FALSE(engine::Files::write(dir + "/own.gd", "bytes"));
  // The switch is global, so it is turned off at once; left on, it would fail later writes too.
  engine::Files::setFailBeforeRenameForTest(false);
  // The random part of the name is unknown, so the file is found by its prefix; rfind from
  // position 0 is a starts-with check.
  std::string own;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind(".own.gd.", 0) == 0) own = e.path().string();
  ASSERT_FALSE(own.empty());
  // Aged by an hour, or it would be spared like the ten-second-old file.
  const struct timespec old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  ::utimensat(AT_FDCWD, own.c_str(), old, 0);

  GameData::Instance.reset();
  // The load does the cleaning; its result is ignored, as only the files left behind matter here.
  GameManager::loadLocalData(true);
  for (const Case& c : cases) EXPECT_EQ(fs::exists(dir + "/" + c.name), !c.removed) << c.name;
  EXPECT_FALSE(fs::exists(own));
}

}  // namespace
