// Village: construction, land, plots, derived values and the saved form.
#include "world/village.h"

#include <algorithm>
#include <cstdio>

#include "core/const_colors.h"
#include "core/localization_utils.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "world/game_tables.h"
#include "world/json_read.h"
#include "world/quest.h"
#include "world/villager.h"

Village::~Village() {
  buildingDic.clear();
  workingJobDic.clear();
  chestDic.clear();
  landform.clear();
  nearbyWalkableAxisList.clear();
  contactingCarriages.clear();
  villagerList.clear();
}

// --- Construction ---

std::shared_ptr<Village> Village::getInstance(int aIndex) {
  // The village must be held by a shared pointer before init runs, because init hands out weak
  // pointers to it. The index comes first as well, since it selects the table row to load.
  auto v = std::make_shared<Village>();
  v->index = aIndex;
  v->init(true);
  return v;
}

// Builds all derived state, for a new village and after a saved one is read. The order matters:
// level needs prosperity, prosperity and population need the buildings, staffing needs the
// population, and free room needs the maximum set just before it. Missing table data is only
// logged, and the remaining steps still run.
void Village::init(bool bFirstTime) {
  if (!loadPrototypeData()) MyUtils::log("cannot load prototype data!");
  if (bFirstTime) {
    // Unlocks the first two goods, or fewer if the list is shorter. This has to precede the first
    // buildings, whose factories draw their product from the unlocked goods.
    for (size_t i = 0; i < 2 && i < possibleItemKeys.size(); ++i)
      unlockItem(possibleItemKeys[i], false, false);
    feedInitBuildings();
  }
  prosperity = calculateProsperity();
  level = calculateLevel(prosperity);
  initBuildings();
  maxPopulation = population = calculateMaxPopulation();
  initReqWorkers();
  feedWorkers();
  initMaxCapacityAndLoading();
  updateCapacityAndLoading();
  initPriceOffsetDic(false);
  initProducts();
}

// Members are filled as the row is read, so a failure further down leaves the earlier ones already
// changed.
bool Village::loadPrototypeData(const GameTables& tables) {
  if (index <= 0) return false;
  const JSONNode& row = tables.getVillageBasicData(index);
  if (!row.isObject()) {
    logWarning("cannot get village basic data! index: " + std::to_string(index));
    return false;
  }
  JsonRead r(row);
  const JSONNode& axis = r.array("axis");
  if (r.ok()) {
    // Elements beyond the first two are ignored. An error set here is carried in r and makes the
    // function return false at its end.
    if (axis.size() < 2 || !axis[0].isInt() || !axis[1].isInt()) {
      r.setError("the axis is not two integers");
    } else {
      coordinate = Cell{axis[0].asInt(), axis[1].asInt()};
    }
  }
  const JSONNode& keys = r.array("item_key");
  if (r.ok()) {
    possibleItemKeys.clear();
    for (const JSONNode& k : keys.elements()) {
      // Entries that are not integers are dropped silently and repeats with a warning, keeping the
      // first: 3, 3, 7 becomes 3, 7. The order is kept because init unlocks from the front.
      if (!k.isInt()) continue;
      const int key = k.asInt();
      if (std::find(possibleItemKeys.begin(), possibleItemKeys.end(), key) != possibleItemKeys.end()) {
        logWarning("possibleItemKeys already contains key: " + std::to_string(key));
        continue;
      }
      possibleItemKeys.push_back(key);
    }
  }
  std::string kindName;
  r.get("creature_kind", kindName);
  if (r.ok()) creatureKind = MyUtils::getEnumFromString<Creature::Kind>(kindName);
  r.get("style", style);
  if (!r.ok()) {
    logError("get exception: " + r.error());
    return false;
  }
  return true;
}

void Village::feedInitBuildings() {
  buildingDic.clear();
  // Fills a block four cells wide and three high, from x - 1 to x + 2 and y to y + 2. Unknown
  // stands for a free plot, the same marker setEmpty writes.
  const int x = beginAxis.x, y = beginAxis.y;
  auto put = [&](int cx, int cy, Building::Type t) {
    setBuilding(Cell{cx, cy}, Building::getInstance(t, 1, 0));
  };
  put(x - 1, y, Building::Type::Unknown);
  put(x, y, Building::Type::Hall);
  put(x + 1, y, Building::Type::Market);
  put(x + 2, y, Building::Type::Unknown);
  put(x - 1, y + 1, Building::Type::Residence);
  put(x, y + 1, Building::Type::Residence);
  put(x + 1, y + 1, Building::Type::Residence);
  put(x + 2, y + 1, Building::Type::Residence);
  put(x - 1, y + 2, Building::Type::Residence);
  setNewCommercialBuilding(Cell{x, y + 2});
  setNewCommercialBuilding(Cell{x + 1, y + 2});
  put(x + 2, y + 2, Building::Type::Tavern);
}

std::string Village::ToString() const {
  JSONNode land = Dic2JsonObject(landform, false);
  const std::string count = std::to_string(possibleItemKeys.size());
  // The count is shown in red when it differs from the expected number of goods, so a wrong table
  // row stands out in the log.
  const std::string shown = possibleItemKeys.size() == POSSIBLE_ITEM_COUNT
                                ? count
                                : MyUtils::buildColorfulText(count, MyColor::red);
  JSONNode keys = JSONNode::array();
  for (int k : possibleItemKeys) keys.append(k);
  return "[Village-" + std::to_string(index) + "][" + name() + "][L" + std::to_string(level) +
         "] coordinate: " + cellText(coordinate) + ", landform: " + land.dump() + ", [" + shown +
         "], item keys: " + keys.dump();
}

void Village::log(const std::string& str) const {
  MyUtils::log("[" + name() + "] >>> " + str);
}
void Village::logWarning(const std::string& str) const {
  MyUtils::logWarning("[" + name() + "] >>> " + str);
}
void Village::logError(const std::string& str) const {
  MyUtils::logError("[" + name() + "] >>> " + str);
}

std::string Village::getNameByIndex(int aIndex) {
  char digits[16];
  // Pads to two digits to match the text keys: village 7 looks up Name/S_VILLAGE_NAME_07.
  std::snprintf(digits, sizeof(digits), "%02d", aIndex);
  return MyUtilsLocalization::getString(std::string("Name/S_VILLAGE_NAME_") + digits);
}

// --- Plots and buildings ---

void Village::setBuilding(Cell axis, std::shared_ptr<Building> bd) {
  // A cell outside the land is refused with a warning and the building is dropped.
  if (!isInLand(axis)) {
    logWarning("wrong axis: " + cellText(axis) + ". skip it!");
    return;
  }
  // The building's own cell must agree with its key in the dictionary. The link to the village and
  // the hall and association pointers are not set here; initBuildings does that.
  if (bd) bd->axis = axis;
  buildingDic.set(axis, std::move(bd));
}

void Village::setEmpty(Cell axis) {
  // A free plot is still an entry in the dictionary, holding a building of type Unknown, so walks
  // over the buildings meet it too.
  setBuilding(axis, Building::getInstance(Building::Type::Unknown, 1, 0));
}

void Village::setNewCommercialBuilding(Cell axis) {
  auto bd = Building::getInstance(Building::Type::Factory, 1, 0);
  bd->setItemKey(getRandomUnlockedItemKey(0));
  setBuilding(axis, bd);
}

// Clears the plot rather than erasing its entry. The result is true whenever the cell had an
// entry, even one that was already free.
bool Village::removeBuilding(Cell axis) {
  if (!isInLand(axis)) {
    logWarning("wrong axis: " + cellText(axis) + ". skip it!");
    return false;
  }
  if (!buildingDic.contains(axis)) return false;
  setEmpty(axis);
  return true;
}

std::vector<std::shared_ptr<Building>> Village::getBuildingList() const {
  std::vector<std::shared_ptr<Building>> list;
  for (const auto& [c, bd] : buildingDic)
    if (bd) list.push_back(bd);
  return list;
}

std::vector<std::shared_ptr<Building>> Village::getBuildingList(Building::Type type) const {
  std::vector<std::shared_ptr<Building>> list;
  for (const auto& [c, bd] : buildingDic)
    if (bd && bd->type == type) list.push_back(bd);
  return list;
}

std::vector<std::shared_ptr<Building>> Village::getBuildingList(
    const std::vector<Building::Type>& types) const {
  std::vector<std::shared_ptr<Building>> list;
  for (const auto& [c, bd] : buildingDic)
    if (bd && std::find(types.begin(), types.end(), bd->type) != types.end()) list.push_back(bd);
  return list;
}

std::vector<std::shared_ptr<Building>> Village::getPublicFacilityList() const {
  return getBuildingList(Building::getAllPublicFacilityTypes());
}

std::vector<std::shared_ptr<Building>> Village::getCommercialList() const {
  std::vector<std::shared_ptr<Building>> list;
  for (const auto& [c, bd] : buildingDic)
    if (bd && bd->isCommercial()) list.push_back(bd);
  return list;
}

int Village::getTotalBuildingNumber(Building::Type type) const {
  int n = static_cast<int>(getBuildingList(type).size());
  // Buildings still under construction count as well, so a type with 2 standing and 1 being built
  // gives 3.
  for (const auto& [c, job] : workingJobDic)
    if (job && job->type == WorkingJob::Type::Build && job->bdType == type) ++n;
  return n;
}

Dictionary<int, int> Village::getAllBuildingKeyNumberDic(bool) const {
  Dictionary<int, int> dic;
  for (const auto& [c, bd] : buildingDic)
    if (bd) MyUtils::incrDicVal(dic, bd->key(), 1);
  return dic;
}

bool Village::isAbleToReclaimMore() const {
  const int max = getMaxRecliamableLandNumber();
  const int num = getRecliamedLandNumber();
  log("[isAbleToReclaimMore] ### max: " + std::to_string(max) + ", num: " + std::to_string(num));
  return num < max;
}

void Village::checkBuildings() {
  const std::vector<std::shared_ptr<Building>> markets = getMarketList();
  for (const auto& bd : getBuildingList(Building::Type::Factory)) {
    // Cleared first, so a factory loses the flag when the last market that reached it is gone. One
    // market in reach is enough, hence the break below.
    bd->bHasMarket = false;
    for (const auto& m : markets) {
      const std::vector<Cell> area = getNearbyAxisList(m->axis, m->range);
      if (std::find(area.begin(), area.end(), bd->axis) != area.end()) {
        bd->bHasMarket = true;
        break;
      }
    }
  }
}

// --- Derived values ---

int Village::calculateProsperity() const {
  int sum = 0;
  for (const auto& [c, bd] : buildingDic) {
    if (!bd) continue;
    // Added in 64 bits and held at MAX_VALUE, so the sum cannot overflow on the way.
    sum = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(sum) + bd->score(), Const::MAX_VALUE));
  }
  return sum;
}

namespace {
// Prosperity needed for level L: 500 L^2 in single precision, rounded half to even.
int levelThreshold(int lv) {
  // The product lv * lv stays within int for the levels searched: at 999 the threshold is about
  // 499 million.
  return numeric::roundToInt(static_cast<float>(lv * lv) * 500.0f);
}
}  // namespace

// Binary search for the highest level from 1 to 999 whose threshold is met. A prosperity of 5000
// gives level 3, as level 3 needs 4500 and level 4 needs 8000; anything below 500 still gives
// level 1.
int Village::calculateLevel(int aProsperity) {
  int lo = 1, hi = 999;
  if (levelThreshold(1) > aProsperity) return 1;
  while (lo < hi) {
    // Rounds up so that the range always shrinks. With lo 3 and hi 4, rounding down would give 3
    // again and lo = mid would loop forever.
    const int mid = (lo + hi + 1) / 2;
    if (levelThreshold(mid) <= aProsperity)
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

// Rebuilds the links that are not part of the saved form. If several halls or associations exist,
// the last one walked is kept.
void Village::initBuildings() {
  hall.reset();
  association.reset();
  auto self = weak_from_this();
  for (const auto& [c, bd] : buildingDic) {
    if (!bd) continue;
    // A weak pointer, because the village owns its buildings; a shared one back would keep both
    // alive for good.
    bd->belongVillage = self;
    bd->axis = c;
    if (bd->type == Building::Type::Hall) hall = bd;
    if (bd->type == Building::Type::Association) association = bd;
  }
}

int Village::calculateMaxPopulation() const {
  int sum = 0;
  for (const auto& bd : getResidenceList()) sum = numeric::addWrap(sum, bd->getValue());
  return sum;
}

void Village::increasePopulation(int val) {
  // Growth stops at maxPopulation: 95 plus 10 with a maximum of 100 gives 100.
  population = std::min(numeric::addWrap(population, val), maxPopulation);
}

void Village::initReqWorkers() {
  int sum = 0;
  // Residences are left out because their people are the supply of workers, and closed buildings
  // because they need none.
  for (const auto& [c, bd] : buildingDic)
    if (bd && !bd->bShutdown && !bd->isResidence()) sum = numeric::addWrap(sum, bd->reqWorkers());
  reqWorkers = sum;
}

// Spreads the population over the workplaces in dictionary order, so earlier buildings are staffed
// first. With 10 people and workplaces needing 6 and 7, the first gets 6 and the second 4. For a
// residence, workers means the people still at home, so the 10 who went to work are then taken off
// the residences.
void Village::feedWorkers() {
  for (const auto& [c, bd] : buildingDic)
    if (bd) bd->workers = bd->isResidence() ? bd->reqWorkers() : 0;
  int freeWorkers = population;
  for (const auto& [c, bd] : buildingDic) {
    if (!bd || bd->isResidence() || bd->bShutdown) continue;
    // The lower bound keeps a workplace from receiving a negative number of workers.
    bd->workers = std::max(0, std::min(bd->reqWorkers(), freeWorkers));
    freeWorkers -= bd->workers;
  }
  // Takes the same number out of the homes as went to work, emptying them one after another until
  // everyone is accounted for.
  int staffed = population - freeWorkers;
  for (const auto& [c, bd] : buildingDic) {
    if (staffed <= 0) break;
    if (!bd || !bd->isResidence()) continue;
    const int take = std::min(bd->reqWorkers(), staffed);
    bd->workers -= take;
    staffed -= take;
  }
}

void Village::initMaxCapacityAndLoading() {
  maxCapacity = 0.0f;
  maxLoading = 0.0f;
  for (const auto& m : getMarketList()) {
    const int value = m->getValue();
    maxCapacity += static_cast<float>(value);
    // A market carries twice its value in weight: a value of 150 adds 150 to capacity and 300 to
    // loading.
    maxLoading += static_cast<float>(numeric::roundToInt(2.0f * static_cast<float>(value)));
  }
}

// Recomputes free room from the stock, so the maxima must be current. Each amount counts as whole
// units. The result is not held at zero: a stock above the maximum gives negative room, which the
// trade checks treat as full.
void Village::updateCapacityAndLoading() {
  float usedSize = 0.0f, usedWeight = 0.0f;
  for (const auto& [key, amount] : itemDic) {
    const float n = static_cast<float>(numeric::toInt(amount));
    usedSize += n * static_cast<float>(Item::getPrototypeSize(key));
    usedWeight += n * static_cast<float>(Item::getPrototypeWeight(key));
  }
  remainCapacity = maxCapacity - usedSize;
  remainLoading = maxLoading - usedWeight;
}

// --- Cells ---

std::vector<Cell> Village::getSurroundedAxisList(Cell axis) {
  // Only the coordinate that changes is tested against the land, so the given cell itself is
  // expected to lie inside it.
  std::vector<Cell> list;
  if (axis.y - 1 >= 0 && axis.y - 1 < DIMENSION) list.push_back({axis.x, axis.y - 1});
  if (axis.y + 1 >= 0 && axis.y + 1 < DIMENSION) list.push_back({axis.x, axis.y + 1});
  if (axis.x - 1 >= 0 && axis.x - 1 < DIMENSION) list.push_back({axis.x - 1, axis.y});
  if (axis.x + 1 >= 0 && axis.x + 1 < DIMENSION) list.push_back({axis.x + 1, axis.y});
  return list;
}

// Collects the cells within range steps, counted as horizontal plus vertical distance, which forms
// a diamond that includes the centre. Range 1 gives 5 cells in the open, but only 3 around the
// corner 0, 0.
std::vector<Cell> Village::getNearbyAxisList(Cell center, int range) {
  std::vector<Cell> list;
  for (int x = std::max(0, center.x - range); x <= std::min(DIMENSION - 1, center.x + range); ++x)
    for (int y = std::max(0, center.y - range); y <= std::min(DIMENSION - 1, center.y + range); ++y)
      if (std::abs(x - center.x) + std::abs(y - center.y) <= range) list.push_back({x, y});
  return list;
}

std::vector<std::shared_ptr<Building>> Village::getNearbyBuildings(Cell center, int range) const {
  std::vector<std::shared_ptr<Building>> list;
  for (Cell c : getNearbyAxisList(center, range))
    if (auto bd = getBuilding(c)) list.push_back(bd);
  return list;
}

std::vector<Cell> Village::getMapNearbyCoordinateList() const {
  std::vector<Cell> list;
  const int r = TERRAIN_NEARBY_DIMENSION / 2;
  // The same diamond on the world map, whose cells run from 0 to 99, rather than on the village's
  // own land.
  for (int x = std::max(0, coordinate.x - r); x <= std::min(99, coordinate.x + r); ++x)
    for (int y = std::max(0, coordinate.y - r); y <= std::min(99, coordinate.y + r); ++y)
      if (std::abs(x - coordinate.x) + std::abs(y - coordinate.y) <= r) list.push_back({x, y});
  return list;
}

Cell Village::popNearbyWalkableAxis() {
  // An empty list is answered with the cell -9999, -9999, which callers must test for before using
  // the result. Otherwise each call uses up one entry from the front.
  if (nearbyWalkableAxisList.empty()) return Cell{-9999, -9999};
  const Cell c = nearbyWalkableAxisList.front();
  nearbyWalkableAxisList.erase(nearbyWalkableAxisList.begin());
  return c;
}

engine::Vec2 Village::getPosition() const {
  // Gives the middle of the map cell, at 0.32 units a cell, with y turned downwards: cell 10, 5
  // lies at 3.36, -1.76.
  return engine::Vec2{0.32f * static_cast<float>(coordinate.x) + 0.16f,
                      -(0.32f * static_cast<float>(coordinate.y) + 0.16f)};
}

// --- Saved form ---

JSONNode Village::toJSON() const {
  JSONNode obj = JSONNode::object();
  obj.set("index", index);
  obj.set("happiness", happiness);
  obj.set("population", population);
  obj.set("elapsedTime", elapsedTime);
  obj.set("devElaspedTime", devElaspedTime);
  obj.set("buildingDic", Dic2JsonObject(buildingDic));
  obj.set("chestDic", Dic2JsonObject(chestDic));
  obj.set("itemDic", Dic2JsonObject(itemDic));
  obj.set("priceScoreDic", Dic2JsonObject(priceScoreDic));
  obj.set("priceOffsetDic", Dic2JsonObject(priceOffsetDic));
  obj.set("needDic", Dic2JsonObject(needDic));
  obj.set("needRemainDic", Dic2JsonObject(needRemainDic));
  obj.set("buffDic", Dic2JsonObject(buffDic));
  obj.set("monsterList", List2JsonArray(monsterList));
  obj.set("villagerList", List2JsonArray(villagerList));
  JSONNode keys = JSONNode::array();
  for (int k : unlockedItemKeys) keys.append(k);
  obj.set("unlockedItemKeys", keys);
  obj.set("bFavorite", bFavorite);
  obj.set("bHasAssociation", bHasAssociation);
  obj.set("bVisited", bVisited);
  obj.set("activity", activity);
  return obj;
}

bool Village::parseJSON(const JSONNode& obj) {
  JsonRead r(obj);
  r.getIn("index", index, 1, TOTAL).get("happiness", happiness).get("population", population);
  r.get("elapsedTime", elapsedTime).get("devElaspedTime", devElaspedTime);
  // Dictionaries and lists: a member that is missing or whose entries fail to convert stops the reading.
  r.dic("buildingDic", buildingDic).dic("chestDic", chestDic).dic("itemDic", itemDic);
  r.dic("priceScoreDic", priceScoreDic).dic("priceOffsetDic", priceOffsetDic);
  r.dic("needDic", needDic).dic("needRemainDic", needRemainDic).dic("buffDic", buffDic);
  r.list("monsterList", monsterList).list("villagerList", villagerList);
  r.intList("unlockedItemKeys", unlockedItemKeys);
  // Cells are checked only once the dictionaries were read without error. One entry outside the
  // land fails the whole village.
  if (r.ok()) {
    for (const auto& [c, bd] : buildingDic) r.check(isInLand(c), "a building stands outside the land");
    for (const auto& [c, ch] : chestDic) r.check(isInLand(c), "a chest lies outside the land");
  }
  r.get("bFavorite", bFavorite).get("bHasAssociation", bHasAssociation).get("bVisited", bVisited);
  r.get("activity", activity);
  if (!r.ok()) return r.fail();
  auto self = weak_from_this();
  // Restores each villager's link to its village, which works only if this village is already held
  // by a shared pointer.
  for (const auto& vg : villagerList)
    if (vg) vg->currVillage = self;
  // Comes last because it derives its values from the buildings and stock just read; false keeps
  // it from unlocking starting goods or laying out new buildings.
  init(false);
  return true;
}
