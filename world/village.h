/*
 * Holds a village's state in public fields and declares the operations that change it.
 * checkProgress feeds passing seconds into two clocks: the short one drives consumption and
 * production, the long one drives quests, monsters, villagers and growth. Stock normally moves
 * through incrItem and decrItem, which adjust the remaining capacity and loading together with
 * itemDic. Product keys and speeds are derived from the buildings by initProducts, so they are
 * only as fresh as its last run. Plots, chests and jobs sit in separate dictionaries that share
 * the cell as their key.
 */
#pragma once
// Village: one of the 30 villages, a small economy on a 12 x 12 land. Its roles are split by file:
// land, plots and saved form (village.cpp); stock, production and prices (village_economy.cpp); needs,
// happiness, unlocks and quests (village_needs.cpp); monsters, villagers, buffs and carriages
// (village_people.cpp); growth, jobs, chests and looting (village_growth.cpp).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/cell.h"
#include "core/const.h"
#include "core/dictionary.h"
#include "core/my_json_object.h"
#include "world/buff.h"
#include "world/building.h"
#include "world/chest.h"
#include "world/creature.h"
#include "world/item.h"
#include "world/working_job.h"

class Carriage;
class HumanArmy;
class Quest;
class Villager;

// Because of enable_shared_from_this, a village must already be owned by a shared_ptr before
// shared_from_this is called on it; one built on the stack would make that call throw.
class Village : public MyJsonObject, public std::enable_shared_from_this<Village> {
 public:
  static constexpr int TOTAL = 30;
  static constexpr int DIMENSION = 12;
  // Has to stay DIMENSION squared. getRemainWildNubmer subtracts the number of plots from it, so
  // 40 plots leave 104 wild cells.
  static constexpr int MAX_LAND = 144;
  static constexpr int TERRAIN_NEARBY_DIMENSION = 9;
  static constexpr int MAX_TAVERNS = 10;
  static constexpr int MAX_MARKETS = 10;
  static constexpr int POSSIBLE_ITEM_COUNT = 10;
  // Batches made per economy tick by a commercial building whose speed factor is 1; initProducts
  // multiplies this by the item's output to get units.
  static constexpr int GENERATE_ITEM_DEFAULT_NUMBER = 3;
  // Limits a product's stock to this many ticks of output: at 6 units per tick, production stops
  // at 240.
  static constexpr int MAX_PRODUCE_NUMBER_FACTOR = 40;
  // The rate at happiness 0; taxRate lowers it as happiness rises.
  static constexpr float DEFAULT_TAX_RATE = 0.1f;
  static constexpr float PRICE_SCORE_FACTOR = 0.3f;
  static constexpr int GENERATE_QUEST_CHANCE = 30;
  static constexpr int MAX_BETTER_CHANCE = 50;
  static constexpr int MAX_VILLAGERS = 40;
  static constexpr int MAX_USEFUL_INFORMATION = 3;
  // Applied to items the village has unlocked, after the other price terms are summed, so it
  // scales those terms too.
  static constexpr float PRODUCT_PRICE_FACTOR = 0.75f;
  // Added to the price factor once per count from getItemIsIngredientCount: a count of 2 adds 0.4.
  static constexpr float INGREDIENT_PRICE_FACTOR_OFFSET = 0.2f;
  static constexpr int ACTIVITY_CHANCE_DIVIDER = 100;
  static constexpr float ACTIVITIY_DECR_FACTOR = 0.1f;
  static constexpr int MAX_DEVELOP_CHANCE = 200;
  static constexpr int MAX_WORKING_JOBS = 10;
  static constexpr int DROP_SOMETHING_CHANCE = 5;
  // Money per inhabitant and tick, before consumeNonProductItems scales it by 0.05 and the
  // shopping rate.
  static constexpr int CONSUME_NON_PRODUCT_ITEM_MONEY_PPL = 400;
  static constexpr int BASE_NEED_VALUE = 10000;
  static constexpr int MAX_NEED_NUMBER = 3;
  // In seconds. DEVELOP_PERIOD is 60 of these ticks, or three hours.
  static constexpr int ECONOMY_TICK = 180;
  static constexpr int DEVELOP_PERIOD = 10800;

  // --- Fields ---

  int index = 0;
  int happiness = 0;
  // Item size uses up capacity and item weight uses up loading. Both limits hold at once, so a
  // store with plenty of capacity still refuses goods when its loading is spent.
  float maxCapacity = 0.0f, remainCapacity = 0.0f;
  float maxLoading = 0.0f, remainLoading = 0.0f;
  int maxPopulation = 0, population = 0;
  // Seconds not yet turned into a tick; checkProgress carries the remainder over, so short calls
  // add up without losing time.
  int elapsedTime = 0;
  int devElaspedTime = 0;
  int reqWorkers = 0;
  Cell beginAxis{5, 5};
  int beginDimension = 2;
  // The number of entries is the amount of reclaimed land, so an entry counts even if its pointer
  // is null. Test the pointer before using it.
  Dictionary<Cell, std::shared_ptr<Building>> buildingDic;
  Dictionary<Cell, std::shared_ptr<Chest>> chestDic;
  // Amounts are floats because consumption can take a fraction of a unit; getItemNumber gives the
  // integer view used by recipes and caps.
  Dictionary<int, float> itemDic;
  // Percentage points for each kind of item: a score of 20 adds 0.2 to the price factor, and a
  // missing kind counts as 0.
  Dictionary<Item::Kind, int> priceScoreDic;
  // Percentage points per item key, moved at random by processPriceChange and kept within plus or
  // minus MAX_ITEM_PRICE_CHANGE there.
  Dictionary<int, int> priceOffsetDic;
  // Keyed by type, so the village holds at most one buff of a type at a time.
  Dictionary<Buff::Type, std::shared_ptr<Buff>> buffDic;
  std::vector<std::shared_ptr<Creature>> monsterList;
  std::vector<std::shared_ptr<Villager>> villagerList;
  std::vector<int> unlockedItemKeys;
  bool bFavorite = false;
  bool bHasAssociation = false;
  bool bVisited = false;
  // Running total of traded money, added regardless of sign and reduced by a tenth on each
  // decreaseActivity call.
  int activity = 0;
  // Owned by the game's quest list.
  std::shared_ptr<Quest> quest;
  Cell coordinate{-9999, -9999};
  std::vector<int> possibleItemKeys;
  Creature::Kind creatureKind = Creature::Kind::Unknown;
  int style = 0;
  Dictionary<Const::Terrain, int> landform;
  std::vector<Cell> nearbyWalkableAxisList;
  int prosperity = 0;
  int level = 1;
  std::vector<int> productItemKeys;
  // Units per economy tick, summed over the open commercial buildings that make the same item. An
  // item without an entry has speed 0 and therefore a production cap of 0.
  Dictionary<int, float> itemProduceSpeedDic;
  Dictionary<Cell, std::shared_ptr<WorkingJob>> workingJobDic;
  Dictionary<int, int> needDic, needRemainDic;
  // The order matters: an opened chest offers its goods from the front of this list, so an earlier
  // carriage gets first choice.
  std::vector<std::shared_ptr<Carriage>> contactingCarriages;
  int remainUsefulNum = 0;
  // Either may be null. The limits taken from them, for reclaimable land and for new carriages,
  // are then 0.
  std::shared_ptr<Building> hall, association;
  // Raised when incrItem, decrItem or clearItems changes the stock; a refused change leaves it as
  // it was.
  bool bDidUpdateItems = false;
  bool bUnderAttack = false;

  Village() = default;
  ~Village() override;

  // --- Construction and saved form ---

  static std::shared_ptr<Village> getInstance(int aIndex);
  virtual void init(bool bFirstTime);
  bool loadPrototypeData(const GameTables& tables = currentGameTables());
  // Drops the part of a tick and of a development period already waited for, so both clocks start
  // again from zero.
  void reset() { elapsedTime = devElaspedTime = 0; }
  void resetTempVar() {}
  std::string ToString() const override;
  JSONNode toJSON() const override;
  bool parseJSON(const JSONNode& obj) override;
  void log(const std::string& str) const;
  void logWarning(const std::string& str) const;
  void logError(const std::string& str) const;

  // --- Plots and buildings ---

  void setBuilding(Cell axis, std::shared_ptr<Building> bd);
  void setEmpty(Cell axis);
  void setNewCommercialBuilding(Cell axis);
  bool removeBuilding(Cell axis);
  // Returns null for a cell without an entry and also for an entry holding null, so use
  // buildingDic itself to tell whether the land is reclaimed.
  std::shared_ptr<Building> getBuilding(Cell axis) const { return buildingDic.get(axis, nullptr); }
  std::vector<std::shared_ptr<Building>> getBuildingList() const;
  std::vector<std::shared_ptr<Building>> getBuildingList(Building::Type type) const;
  std::vector<std::shared_ptr<Building>> getBuildingList(const std::vector<Building::Type>& types) const;
  std::vector<std::shared_ptr<Building>> getAssociationList() const {
    return getBuildingList(Building::Type::Association);
  }
  std::vector<std::shared_ptr<Building>> getResidenceList() const {
    return getBuildingList(Building::Type::Residence);
  }
  std::vector<std::shared_ptr<Building>> getTavernList() const {
    return getBuildingList(Building::Type::Tavern);
  }
  std::vector<std::shared_ptr<Building>> getMarketList() const {
    return getBuildingList(Building::Type::Market);
  }
  std::vector<std::shared_ptr<Building>> getPublicFacilityList() const;
  std::vector<std::shared_ptr<Building>> getCommercialList() const;
  int getTotalBuildingNumber(Building::Type type) const;
  Dictionary<int, int> getAllBuildingKeyNumberDic(bool bDetail) const;
  int getMaxRecliamableLandNumber() const { return hall ? hall->getValue() : 0; }
  int getMaxNewCarriageLv() const { return association ? association->getValue() : 0; }
  int getRecliamedLandNumber() const { return static_cast<int>(buildingDic.size()); }
  int getRemainWildNubmer() const { return MAX_LAND - getRecliamedLandNumber(); }
  int getRemainMarketNumber() const { return MAX_MARKETS - static_cast<int>(getMarketList().size()); }
  int getRemainTavernNumber() const { return MAX_TAVERNS - static_cast<int>(getTavernList().size()); }
  bool isAbleToReclaimMore() const;
  void checkBuildings();

  // --- Derived values ---

  int calculateProsperity() const;
  static int calculateLevel(int aProsperity);
  int calculateMaxPopulation() const;
  // Fills the village to its maximum and overwrites the current population, so it suits setup
  // rather than a recalculation during play.
  void initPopulation() { maxPopulation = population = calculateMaxPopulation(); }
  void increasePopulation(int val);
  void initReqWorkers();
  void feedWorkers();

  // --- Cells ---

  static bool isInLand(Cell c) { return c.x >= 0 && c.x < DIMENSION && c.y >= 0 && c.y < DIMENSION; }
  static std::vector<Cell> getSurroundedAxisList(Cell axis);
  static std::vector<Cell> getNearbyAxisList(Cell center, int range);
  std::vector<std::shared_ptr<Building>> getNearbyBuildings(Cell center, int range) const;
  std::vector<Cell> getMapNearbyCoordinateList() const;
  Cell popNearbyWalkableAxis();
  engine::Vec2 getPosition() const;

  // --- Stock, production, prices ---

  int checkProgress(int seconds);
  void generateItems(int loopCount, bool bTesting);
  void initProducts();
  float getItemProduceSpeed(int key) const { return itemProduceSpeedDic.get(key, 0.0f); }
  int getItemMaxProduceNumber(int key) const;
  int getItemNumber(int key) const;
  bool incrItem(int key, float number);
  bool decrItem(int key, float number);
  // Returns a copy, so a caller can change the stock while looping over the result, and edits to
  // the result don't reach the village.
  Dictionary<int, float> getItemDic() const { return itemDic; }
  Dictionary<int, int> getItemDicForTrade() const;
  Dictionary<int, int> getNonProducableItemDic() const;
  void clearItems();
  float getItemPriceExtraFactor(int key) const;
  float getItemPriceFactor(int key, bool bSkipExtra) const;
  int getItemPrice(int key) const;
  void processPriceChange(int loopCount, bool bShowLog);
  int getHighestPriceChangeItemKey() const;
  int getLowPriceOffsetProductItemKey() const;
  float taxRate() const;
  float shoppingRate() const;
  void increaseActivity(int tradingMoney);
  int decreaseActivity();

  // --- Needs, happiness, unlocks, quests ---

  void incrHappiness(int val);
  void decrHappiness(int val);
  int getBetterChance() const;
  void initNeed();
  bool decrNeed(int key, int number);
  bool incrNeed(int key, int number);
  bool unlockItem(int key, bool bPlaySFX, bool bCheckQuest);
  bool isItemUnlocked(int key) const;
  bool isItemAProduct(int key) const;
  int getItemIsIngredientCount(int key) const;
  bool isItemAIngredient(int key) const { return getItemIsIngredientCount(key) > 0; }
  std::vector<int> getUnlockedItems(int targetTier) const;
  std::vector<int> getLockedItems(int targetTier) const;
  int getRandomUnlockedItemKey(int targetTier) const;
  // Compares sizes only, which relies on unlockedItemKeys being a subset of possibleItemKeys
  // without duplicates.
  bool isAbleToUnlockMore() const { return unlockedItemKeys.size() < possibleItemKeys.size(); }
  std::vector<int> checkUnlockedProducts();
  std::vector<int> getNonSellItemList() const;
  void generateQuest(int chanceNum);
  void clearQuest();

  // --- Monsters, villagers, buffs, carriages, names ---

  void generateMonsters(bool bTesting);
  void feedInitMonsters();
  void addMonster(std::shared_ptr<Creature> c) { monsterList.push_back(std::move(c)); }
  bool removeMonster(const std::shared_ptr<Creature>& c);
  void clearMonsters() { monsterList.clear(); }
  // Level 1 gives 2, and from level 11 on the result stays at 12.
  int getMonsterMaxType() const { return std::min(level + 1, 12); }
  std::string getMonsterClass() const;
  void generateVillagers();
  std::vector<std::shared_ptr<Villager>>& getVillagers() { return villagerList; }
  static int getMaxVillagers(int aLevel);
  int getMaxVillagers() const { return getMaxVillagers(level); }
  void addBuff(const std::shared_ptr<Buff>& buff);
  // Returns true only if a buff of this type was present.
  bool removeBuff(Buff::Type type) { return buffDic.erase(type) > 0; }
  std::shared_ptr<Buff> getBuff(Buff::Type type) const { return buffDic.get(type, nullptr); }
  bool hasBuff(Buff::Type type) const;
  Dictionary<Buff::Type, std::shared_ptr<Buff>> getBuffDic() const { return buffDic; }
  std::vector<std::shared_ptr<Buff>> getBuffList() const;
  void clearBuffs() { buffDic.clear(); }
  int getPopularItemKey() const;
  int decidePopularItemKey() const;
  void addContactingCarriage(const std::shared_ptr<Carriage>& c);
  bool removeContactingCarriage(const std::shared_ptr<Carriage>& c);
  void clearContactingCarriages() { contactingCarriages.clear(); }
  std::vector<std::shared_ptr<Carriage>> getAllContactingCarriages() const { return contactingCarriages; }
  std::shared_ptr<Carriage> getContactingCarriage(int i) const;
  // The localised name of village number n: "Name/S_VILLAGE_NAME_" + n as two digits.
  static std::string getNameByIndex(int aIndex);
  std::string name() const { return getNameByIndex(index); }
  static std::string getSpriteName(int aStyle, int displayLevel);
  // The display level rises every ten levels: levels 1 to 9 use 1, levels 10 to 19 use 2.
  std::string getSpriteName() const { return getSpriteName(style, level / 10 + 1); }
  static std::shared_ptr<engine::Sprite> getSprite(int aStyle, int displayLevel);
  std::shared_ptr<engine::Sprite> sprite() const { return getSprite(style, level / 10 + 1); }
  std::string key() const { return std::to_string(index); }
  // Positive when this village has more people, negative when it has fewer, zero when equal.
  int comparePopulation(const Village& other) const { return population - other.population; }
  int compareProsperity(const Village& other) const { return prosperity - other.prosperity; }

  // --- Growth, jobs, chests, looting ---

  static std::vector<Cell> getOutlineAxisList(Cell ref, int dimension);
  Cell getNextAxis(int condition, bool bWildMustConnected);
  // Condition 1 asks for an empty plot and condition 0, below, for a wild cell.
  Cell getNextEmptyAxis() { return getNextAxis(1, true); }
  Cell getNextWildAxis() { return getNextAxis(0, true); }
  Cell removeNextWild();
  bool isWildConnected(Cell axis) const;
  void develop(int count, bool bTesting);
  // Seconds until the next development step: with 3600 already elapsed, 7200 remain.
  int getDevRemainTime() const { return DEVELOP_PERIOD - devElaspedTime; }
  std::shared_ptr<WorkingJob> addJob(Cell axis, WorkingJob::Type type, int cost);
  bool removeJob(Cell axis) { return workingJobDic.erase(axis) > 0; }
  std::shared_ptr<WorkingJob> getWorkingJob(Cell axis) const { return workingJobDic.get(axis, nullptr); }
  void clearJobs() { workingJobDic.clear(); }
  void didBuild(Cell axis, Building::Type type, int targetItemKey);
  void didUpgrade(Cell axis);
  void didRemoveWild(Cell axis);
  bool addChest(Cell axis, int itemKey, int number, int worth);
  bool addChest(Cell axis, const Dictionary<int, int>& items, const Dictionary<int, int>& worths);
  bool addRecipeChest(Cell axis, int recipeItemKey);
  // The result tells whether a chest was there, which VillageChest::open passes on as bEmptied.
  bool removeChestAt(Cell axis) { return chestDic.erase(axis) > 0; }
  void attemptCreateWildChest(Cell axis);
  void processBeingLooted();
  std::shared_ptr<HumanArmy> getAttackingHumanArmy() const;
  bool checkUnderAttack();
  std::vector<std::shared_ptr<Carriage>> getRelatedCarriges() const;

 private:
  void feedInitBuildings();
  void initBuildings();
  void initMaxCapacityAndLoading();
  void updateCapacityAndLoading();
  void initPriceOffsetDic(bool bForce);
  void consumeNonProductItems(int loopCount, bool bIsIngredient);
  float getItemPriceBaseFactor(int key) const;
  bool isAbleToUnlockItem(int key) const;
  void generateNeed();
};
