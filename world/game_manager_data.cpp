// GameManager's static data: it holds the run's tables (world/game_tables.cpp reads them), the
// terrain price scores, the testing reader and the small queries on them.
#include <string>

#include "core/my_utils.h"
#include "core/numeric.h"
#include "core/utils_format.h"
#include "online/ad_manager.h"
#include "world/creature.h"
#include "world/game_manager.h"

// Ties the run's static tables to the manager's lifetime and answers small questions from them.
// The constructor installs the tables as the current ones and the destructor withdraws them; init
// loads them and then derives the carriage factors. The static readers go through
// currentGameTables() rather than the instance. Further down, creature lists are turned into their
// short form, back again, and into display text.
GameManager::GameManager() {
  GameTables::install(&tables);
}

GameManager::~GameManager() {
  GameTables::withdraw(&tables);
}

// The order is fixed: Skill::getEffect reads the tables, so the factors come after loadStaticData.
// Effects are in thousandths; 250 gives a factor of 0.25. bForce runs everything again, factors
// included.
void GameManager::init(bool bForce) {
  if (bInitialized && !bForce) return;
  log("GameManager init...");
  // The online services start without being waited for; the advertisements set themselves up.
  if (ADManager* ads = ADManager::Instance()) ads->init();
  loadStaticData();
  carriageLevelFactor1 = static_cast<float>(Skill::getEffect(Skill::Type::Capacity, 1, tables)) / 1000.0f;
  carriageLevelFactor2 = static_cast<float>(Skill::getEffect(Skill::Type::Speed, 1, tables)) / 1000.0f;
  bInitialized = true;
}

void GameManager::loadStaticData() {
  log(">>> load static data...");
  tables.load();
  // Base prices are computed once per load of the items table.
  Item::reloadCatalogue();
}

void GameManager::reloadStaticData() {
  if (GameManager* gm = Instance()) gm->loadStaticData();
}

int GameManager::getTerrainPriceScore(Const::Terrain tr, Item::Kind itKind) {
  return currentGameTables().getTerrainPriceScore(tr, itKind);
}

// 7 cells at a score of 4 make 28, then 8.4, then 8. The product is taken as an integer before the
// float factor is applied.
int GameManager::getPriceScoreTerm(int cellCount, int score) {
  return numeric::roundToInt(static_cast<float>(numeric::mulWrap(cellCount, score)) * PRICE_SCORE_FACTOR);
}

// --- Testing table ---

const JSONNode& GameManager::getTestingData(const std::string& key) {
  return currentGameTables().getTestingData(key);
}

// A missing or non-numeric entry counts as 0, so a caller cannot tell it from a stored 0.
int GameManager::getTestingDataInt(const std::string& key) {
  const JSONNode& v = getTestingData(key);
  return v.isNumber() ? v.asInt() : 0;
}

float GameManager::getTestingDataFloat(const std::string& key) {
  const JSONNode& v = getTestingData(key);
  return v.isNumber() ? v.asFloat() : 0.0f;
}

std::string GameManager::getTestingDataString(const std::string& key) {
  return getTestingData(key).asString();
}

bool GameManager::getTestingDataBool(const std::string& key) {
  return getTestingData(key).asBool();
}

// The value passes through a float, which holds whole numbers exactly only up to 16,777,216.
int GameManager::t1int() {
  return numeric::toInt(t1());
}
int GameManager::t2int() {
  return numeric::toInt(t2());
}
int GameManager::t3int() {
  return numeric::toInt(t3());
}
int GameManager::testingCreatureKey() {
  return numeric::toInt(getTestingDataFloat("creature"));
}

// --- Small queries ---

std::string GameManager::getGameName() {
  return MyUtils::getString("S_GAME_NAME");
}

Cell GameManager::getGridAxis(engine::Vec2 pos) {
  // A cell is 0.32 units wide and high. y is divided by a negative size because rows count
  // downwards while y grows upwards: (0.64, -1.28) gives cell 2, 4.
  return Cell{numeric::toInt(pos.x / 0.32f), numeric::toInt(pos.y / -0.32f)};
}

std::vector<Const::StatisticsType> GameManager::getTotalStatisticsTypes() {
  return {Const::StatisticsType::SELL_ITEM_COUNT, Const::StatisticsType::WATCH_VIDEO_COUNT};
}

// One crystal for each 100,000 of money; 300,000 gives 3.
int GameManager::calculateMoneyToCrystalNum(int money) {
  return numeric::divInt(money, 100000);
}

bool GameManager::triggerCurrAppEvent(bool) {
  return false;
}

std::vector<int> GameManager::getItemRelatedKeyList(int) {
  return {};
}

void GameManager::log(const std::string& str) {
  MyUtils::log(str);
}
void GameManager::logWarning(const std::string& str) {
  MyUtils::logWarning(str);
}
void GameManager::logError(const std::string& str) {
  MyUtils::logError(str);
}

// --- Creature lists in their short form ---

JSONNode GameManager::buildCreatureListJson(const std::vector<std::shared_ptr<Creature>>& list) {
  JSONNode arr = JSONNode::array();
  for (const auto& cr : list)
    if (cr) arr.append(cr->toSimpleJSON());
  return arr;
}

// pOk is only ever set to false, so the caller has to start it at true. Input that is no array
// gives an empty list.
std::vector<std::shared_ptr<Creature>> GameManager::parseCreatureListJson(const JSONNode& node, bool bHuman,
                                                                          bool* pOk) {
  std::vector<std::shared_ptr<Creature>> list;
  if (!node.isArray()) {
    logWarning("the creature list is not an array");
    if (pOk) *pOk = false;
    return list;
  }
  const int offset = bHuman ? Const::HUMAN_GUID_OFFSET : 0;
  int i = 0;
  for (const JSONNode& el : node.elements()) {
    auto cr = std::make_shared<Creature>();
    // A creature that fails to parse is flagged but still added, which keeps the list's length and
    // the numbers of those after it.
    if (!cr->parseSimpleJSON(el) && pOk) *pOk = false;
    cr->setGuid(std::to_string(offset + ++i));
    list.push_back(cr);
  }
  return list;
}

std::string GameManager::buildCreaturesDesc(const std::vector<std::shared_ptr<Creature>>& list) {
  Dictionary<int, int> counts;
  for (const auto& cr : list)
    if (cr) MyUtils::incrDicVal(counts, cr->key(), 1);
  // Returns before CREATURE_LEVEL is set, so an empty list leaves the parameter as it was.
  if (counts.empty()) return "";
  for (const auto& cr : list) {
    if (!cr) continue;
    // Set ahead of the getString calls below, so a text using the parameter gets this list's
    // level.
    LocalizationManager::setParameterValue("CREATURE_LEVEL", std::to_string(cr->level));
    break;
  }
  const std::string separator = isChinese() ? "、" : ", ";
  std::string text;
  for (const auto& [key, count] : counts) {
    // The group's name comes from the first creature with its key; two of one kind and one of
    // another make two entries.
    std::string name;
    for (const auto& cr : list)
      if (cr && cr->key() == key) {
        name = cr->name();
        break;
      }
    if (!text.empty()) text += separator;
    text += MyUtils::getString("S_CREATURE_WITH_NUMBER", count, name);
  }
  return text;
}

engine::Color GameManager::testingColor() {
  return MyUtilsFormat::Hex2Color(getTestingDataString("testing_color_hex"));
}
