// GameManager's static data: the nine tables, the terrain price scores, the testing reader and the
// small queries on them.
#include <string>

#include "core/my_utils.h"
#include "core/numeric.h"
#include "core/utils_sprite.h"
#include "engine/resources.h"
#include "online/ad_manager.h"
#include "world/creature.h"
#include "world/game_manager.h"

namespace {

const char* const kTableNames[] = {"testing_data",   "villages_data",  "items_data",
                                   "buildings_data", "creatures_data", "skills_data",
                                   "coupons_data",   "terrains_data",  "achievements_data"};

// A static table as a JSON object; a missing or broken table is logged and reads as empty.
JSONNode readStaticTable(const std::string& name) {
  std::optional<std::string> text = engine::Resources::text(Const::STATIC_DATA_DIRECTOR + "/" + name);
  if (!text) {
    MyUtils::logError("cannot read the static data: " + Const::STATIC_DATA_DIRECTOR + "/" + name);
    return JSONNode::object();
  }
  // Read as one line of text, as every text resource.
  std::string flat;
  flat.reserve(text->size());
  for (char c : *text)
    if (c != '\n' && c != '\r') flat.push_back(c);
  JSONNode node;
  std::string error;
  if (!JSONNode::parse(flat, node, &error) || !node.isObject()) {
    MyUtils::logError("the static data is broken: " + Const::STATIC_DATA_DIRECTOR + "/" + name + " " + error);
    return JSONNode::object();
  }
  return node;
}

const JSONNode& member(const JSONNode& table, std::string_view name) {
  return table.isObject() ? table[name] : JSONNode::none();
}

template <NamedEnum E>
const JSONNode& memberByEnum(const JSONNode& table, E value) {
  std::string_view name = enums::name(value);
  if (name.empty()) return JSONNode::none();
  return member(table, name);
}

}  // namespace

void GameManager::init(bool bForce) {
  if (bInitialized && !bForce) return;
  log("GameManager init...");
  // The online services start without being waited for; the advertisements set themselves up.
  if (ADManager* ads = ADManager::Instance()) ads->init();
  loadStaticData();
  carriageLevelFactor1 = static_cast<float>(Skill::getEffect(Skill::Type::Capacity, 1)) / 1000.0f;
  carriageLevelFactor2 = static_cast<float>(Skill::getEffect(Skill::Type::Speed, 1)) / 1000.0f;
  bInitialized = true;
}

void GameManager::loadStaticData() {
  log(">>> load static data...");
  JSONNode* tables[] = {&testingDatas,       &villageBasicDatas,  &itemBasicDatas,
                        &buildingBasicDatas, &creatureBasicDatas, &skillBasicDatas,
                        &couponBasicDatas,   &terrainBasicDatas,  &achievementBasicDatas};
  for (size_t i = 0; i < std::size(kTableNames); ++i) *tables[i] = readStaticTable(kTableNames[i]);
  // Base prices are computed once per load of the items table.
  Item::reloadCatalogue();

  for (int t = 0; t < static_cast<int>(Const::Terrain::TOTAL); ++t) {
    const JSONNode& row = getTerrainBasicData(static_cast<Const::Terrain>(t));
    if (!row.isArray() || row.size() < 10) {
      logError("the terrain has no 10 price scores: " + enums::toString(static_cast<Const::Terrain>(t)));
    }
    for (int k = 0; k < 10; ++k) terrainItemPriceMatrix[t][k] = row[k].asInt();
  }
}

const JSONNode& GameManager::getVillageBasicData(int index) const {
  return member(villageBasicDatas, std::to_string(index));
}
const JSONNode& GameManager::getItemBasicData(int itemKey) const {
  return member(itemBasicDatas, std::to_string(itemKey));
}
const JSONNode& GameManager::getCreatureBasicData(const std::string& key) const {
  return member(creatureBasicDatas, key);
}
const JSONNode& GameManager::getBuildingBasicData(Building::Type type) const {
  return memberByEnum(buildingBasicDatas, type);
}
const JSONNode& GameManager::getSkillBasicData(Skill::Type type) const {
  return memberByEnum(skillBasicDatas, type);
}
const JSONNode& GameManager::getCouponBasicData(Coupon::Type type) const {
  return memberByEnum(couponBasicDatas, type);
}
const JSONNode& GameManager::getTerrainBasicData(Const::Terrain tr) const {
  if (tr == Const::Terrain::TOTAL) return JSONNode::none();
  return memberByEnum(terrainBasicDatas, tr);
}
const JSONNode& GameManager::getAchievementBasicData(Achievement::Type type) const {
  return memberByEnum(achievementBasicDatas, type);
}

void GameManager::reloadStaticData() {
  if (GameManager* gm = Instance()) gm->loadStaticData();
}

int GameManager::getTerrainPriceScore(Const::Terrain tr, Item::Kind itKind) {
  const int i = static_cast<int>(tr);
  const int j = static_cast<int>(itKind) - 1;
  GameManager* gm = Instance();
  if (!gm || i < 0 || i >= static_cast<int>(Const::Terrain::TOTAL) || j < 0 || j >= 10) {
    logError("Index was outside the bounds of the array.");
    logError("[i, j] = [" + std::to_string(i) + "," + std::to_string(j) + "]");
    return 0;
  }
  return gm->terrainItemPriceMatrix[i][j];
}

int GameManager::getPriceScoreTerm(int cellCount, int score) {
  return numeric::roundToInt(static_cast<float>(numeric::mulWrap(cellCount, score)) * PRICE_SCORE_FACTOR);
}

// --- Testing table ---

const JSONNode& GameManager::getTestingData(const std::string& key) {
  GameManager* gm = Instance();
  const JSONNode& v = gm ? member(gm->testingDatas, key) : JSONNode::none();
  if (v.isNone()) logWarning("key doesn't exist: " + key);
  return v;
}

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
  return Cell{numeric::toInt(pos.x / 0.32f), numeric::toInt(pos.y / -0.32f)};
}

std::vector<Const::StatisticsType> GameManager::getTotalStatisticsTypes() {
  return {Const::StatisticsType::SELL_ITEM_COUNT, Const::StatisticsType::WATCH_VIDEO_COUNT};
}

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
  if (counts.empty()) return "";
  for (const auto& cr : list) {
    if (!cr) continue;
    LocalizationManager::setParameterValue("CREATURE_LEVEL", std::to_string(cr->level));
    break;
  }
  const std::string separator = isChinese() ? "、" : ", ";
  std::string text;
  for (const auto& [key, count] : counts) {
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
  return MyUtilsSprite::Hex2Color(getTestingDataString("testing_color_hex"));
}
