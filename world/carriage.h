#pragma once
// Carriage: one of the player's trading carriages: its level and upgrades, the attributes derived
// from them and from its guards' skills, its guards, cargo, buffs, last fights, route and statistics.
// Derived attributes are never saved; init recomputes them after every change of their inputs.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/cell.h"
#include "core/dictionary.h"
#include "core/enum.h"
#include "core/my_json_object.h"
#include "world/buff.h"

namespace engine {
struct Sprite;
}

class Chest;
class Creature;
class CarriageEvent;
class TradeSpot;
class Village;

class Carriage : public MyJsonObject, public std::enable_shared_from_this<Carriage> {
 public:
  enum class Attr { Capacity = 0, Loading = 1, Speed = 2, Armor = 3, Guard = 4, TOTAL = 5 };
  WM_ENUM_NAMES(Attr, Capacity, Loading, Speed, Armor, Guard, TOTAL)
  enum class TradeRouterStatus { Stopped = 0, Processing = 1 };
  WM_ENUM_NAMES(TradeRouterStatus, Stopped, Processing)

  static constexpr int BASE_CAPACITY = 1000;
  static constexpr int BASE_SPEED = 100;
  static constexpr int BASE_ARMOR = 0;
  static constexpr int BASE_FOLLOWER_NUMBER = 2;
  static constexpr int MAX_NAME_LENGTH = 30;
  static constexpr int BASE_COST = 10000;
  static constexpr float COST_LEVEL_FACTOR = 0.5f;
  static constexpr int MAX_EVENTS = 7;
  static constexpr int MAX_TRADE_SPOTS = 6;
  static constexpr float MAINTAIN_COST_FACTOR = 10.0f;
  static constexpr int ARMOR_DEFENESE_DIVIDER = 3;
  static constexpr float TRADING_EXP_FACTOR = 0.005f;
  static constexpr int MAX_EXP = 999999999;
  static constexpr int MAX_ENEMIES = 40;
  static constexpr Cell NO_CELL{-9999, -9999};

  std::string name;
  int style = 1;
  int exp = 0;
  int level = 1;
  int upgradePts = 0;
  float elapsedTime = 0.0f;
  int overallElapsedTime = 0;
  int maxCapacity = 0;
  int remainCapacity = 0;
  int maxLoading = 0;
  int remainLoading = 0;
  int speed = BASE_SPEED;
  int armor = 0;
  int maintainCost = 0;
  float extraProfitFactor = 0.0f;
  int maxMonsters = 0;
  Cell currAxis = NO_CELL;
  Cell destAxis = NO_CELL;
  Dictionary<Attr, int> upgradedDic;
  Dictionary<int, int> itemDic;
  Dictionary<int, int> itemWorthDic;
  Dictionary<Buff::Type, std::shared_ptr<Buff>> buffDic;
  std::vector<std::shared_ptr<Creature>> monsterList;
  std::vector<std::shared_ptr<CarriageEvent>> eventList;
  std::vector<std::shared_ptr<TradeSpot>> tradeSpotList;
  TradeRouterStatus routerStatus = TradeRouterStatus::Stopped;
  int proceedSpotIndex = 0;
  int notifId = 0;
  int passedProgressLoop = 0;
  int buyCount = 0, sellCount = 0, buyItems = 0, sellItems = 0;
  int buyMoney = 0, earnedMoney = 0, maintainMoney = 0;
  float travelTime = 0.0f;
  int fightWin = 0, fightLose = 0, guardDeadCount = 0, triggerEventCount = 0;
  bool bDidUpdateItems = false;
  bool bJoinBattle = false;
  float lostPercent = 1.0f;
  // Links to objects owned elsewhere; not saved.
  std::vector<std::weak_ptr<Carriage>> tmpNearbyCarriages;
  std::weak_ptr<Village> tmpContactingVillage;
  Dictionary<int, int> tradeHistoryDic;

  Carriage();
  ~Carriage() override;

  // --- Creation and derived attributes ---
  static std::shared_ptr<Carriage> getInstance(Cell aAxis, int aLevel);
  static std::shared_ptr<Carriage> getInstanceFromJSON(const JSONNode& data);
  static std::string getDefaultName(int index);
  // The number of a default name in the current language ("Carriage #3" gives 3); 0 for a name
  // the player chose.
  static int getDefaultNameNumber(const std::string& aName);
  virtual void init();
  static float calculateItemLostPercent(int armorPts);
  int getExtraDefPoints() const;
  int getFollowCarriagesNumber() const { return maxMonsters - 1; }

  // --- Guards ---
  bool addMonster(const std::shared_ptr<Creature>& cr);
  bool removeMonster(const std::shared_ptr<Creature>& cr);
  bool removeMonsterAt(int index);
  bool isMonsterFull() const { return getMonstersNumber() >= maxMonsters; }
  std::vector<std::shared_ptr<Creature>> getMonsterList() const { return monsterList; }
  std::shared_ptr<Creature> getMonster(int index) const;
  int getMonstersNumber() const { return static_cast<int>(monsterList.size()); }
  bool hasMonsters() const { return !monsterList.empty(); }
  void setMonsters(const std::vector<std::shared_ptr<Creature>>& list);
  void clearMonsters();

  // --- Events ---
  void addEvent(const std::shared_ptr<CarriageEvent>& aEvent);
  std::vector<std::shared_ptr<CarriageEvent>> getEvents() const { return eventList; }
  void clearEvents() { eventList.clear(); }
  std::shared_ptr<CarriageEvent> getLastEvent() const;

  // --- Route and destination ---
  bool addTradeSpot(const std::shared_ptr<TradeSpot>& aSpot);
  void clearTradeSpots() { tradeSpotList.clear(); }
  bool removeTradeSpot(int index);
  bool removeTradeSpot(const std::shared_ptr<TradeSpot>& spot);
  bool shiftTradeSpot(int index, bool bMoveUp);
  std::shared_ptr<TradeSpot> getTradeSpot(int index) const;
  std::vector<std::shared_ptr<TradeSpot>> getTradeSpotList() const { return tradeSpotList; }
  std::vector<std::shared_ptr<TradeSpot>> getTradeSpotListByVillage(int aVillageIdx) const;
  int getTradeSpotsCount() const { return static_cast<int>(tradeSpotList.size()); }
  bool hasTradeSpots() const { return !tradeSpotList.empty(); }
  bool isAutoTrading() const { return hasTradeSpots() && routerStatus == TradeRouterStatus::Processing; }
  void proceedNextSpot();
  // The stop the route works on, always one of the route's (0 for an empty route): a saved or
  // stale index past the end wraps to the first stop.
  int getProceedSpotIndex() const;
  std::shared_ptr<TradeSpot> getProceedinigTradeSpot() const { return getTradeSpot(getProceedSpotIndex()); }
  std::shared_ptr<Village> getProceedinigVillage() const;
  void stopTradeRouter() { routerStatus = TradeRouterStatus::Stopped; }
  void resetDestination() { destAxis = NO_CELL; }
  bool hasDestination() const { return destAxis.x >= -8999 && destAxis.y >= -8999; }
  bool isIdle() const { return !hasDestination() && routerStatus == TradeRouterStatus::Stopped; }
  void reset();
  void updateAxis(Cell cell) { currAxis = cell; }

  // --- Buffs ---
  void addBuff(const std::shared_ptr<Buff>& aBuff);
  bool removeBuff(Buff::Type aType);
  std::shared_ptr<Buff> getBuff(Buff::Type aType) const;
  bool hasBuff(Buff::Type aType) const;
  std::vector<std::shared_ptr<Buff>> getBuffList() const;
  void clearBuffs() { buffDic.clear(); }

  // --- Statistics and prices ---
  int getStatisticsTotalEarnedMoney() const;
  int compareTotalEarnedMoney(const Carriage& other) const;
  int compareLevel(const Carriage& other) const { return level - other.level; }
  static int getBuyCost(int ownedNum, int aLevel);
  int getSellMoney() const { return getSellMoney(level); }
  static int getSellMoney(int aLevel);
  int score() const { return 0; }
  int calculateScore() const { return 0; }

  // Localisation key -> display text, in the order the carriage window lists them.
  Dictionary<std::string, std::string> getStatisticsData() const;

  // --- Texts ---
  static std::string getAttrName(Attr attr);
  std::string getRouterStatusString() const;
  static std::string getNameByStyle(int aStyle);
  std::string getSpeedString() const;
  // The gain of one upgrade level of the attribute.
  static std::string getAttrPerLvString(Attr attr);

  // --- Sprites ---
  static std::string getSpriteName(int aStyle, int aIndex);
  static std::string getSpriteName() { return getSpriteName(1, 1); }
  // Frame 1 of the carriage's style, and frames 1 and 2 for its animation, from "main_atlas".
  std::shared_ptr<engine::Sprite> sprite() const;
  std::vector<std::shared_ptr<engine::Sprite>> getAnimationSprites() const;
  static int getRandomStyle();

  // --- Nearby carriages ---
  std::vector<std::shared_ptr<Carriage>> getNearbyCarriages() const;
  std::shared_ptr<Carriage> getNearbyCarriage(int index) const;

  // --- Levels, experience and upgrade points ---
  static int calculateReqExp(int lv);
  void assignLevel(int lv);
  int increaseExp(int val);
  int increaseExpByTrading(int totalMoney);
  void decreaseExpByTrading(int totalMoney);
  // Experience of one market deal of signed money m (positive buys, negative sells) in an item.
  void gainTradeExp(int itemKey, int signedMoney);
  void clearTradeHistory() { tradeHistoryDic.clear(); }
  int attemptBatchLevelUp();
  int getUpgradedAttrLv(Attr attr) const { return upgradedDic.get(attr, 0); }
  static int getNextUpgradeAttrReqPoints(Attr attr, int lv);
  int getNextUpgradeAttrReqPoints(Attr attr) const {
    return getNextUpgradeAttrReqPoints(attr, getUpgradedAttrLv(attr));
  }
  void incrUpgradedAttr(Attr attr, int val);
  void clearUpgradedAttr();
  void resetUpgradePts() { upgradePts = level - 1; }
  int getConsumedUpgradePts() const { return level - 1 - upgradePts; }
  void incrUpgradePts(int val);
  void decrUpgradePts(int val);
  int getUpradedAttrLevel() const;
  static float getAttrPerLvFactor(Attr attr);

  // --- Cargo ---
  bool incrItem(int itemKey, int number, int totalPrice);
  bool decrItem(int itemKey, int number);
  int loadItem(int itemKey, int number, float avgPrice);
  bool loadChestItems(Chest& ch);
  void clearItems();
  void updateCapacityAndLoading();
  float getItemAvgPrice(int itemKey) const;
  int getItemNumber(int itemKey) const { return itemDic.get(itemKey, 0); }
  int getItemWorth(int itemKey) const { return itemWorthDic.get(itemKey, 0); }
  Dictionary<int, int> getItemDic() const { return itemDic; }
  Dictionary<int, int> getItemWorthDic() const { return itemWorthDic; }
  int getTotalItemNumber() const;
  int getTotalItemPrice() const;

  // --- Fights on the road ---
  // The number of road robbers a cargo of base-price worth V draws: 2 x (0.5 + (V / 2000)^0.3), at most 40.
  static int calculateAssaultEnemyNumber(int totalItemPrice);
  std::shared_ptr<CarriageEvent> triggerFight();
  std::shared_ptr<CarriageEvent> triggerFight(const std::vector<std::shared_ptr<Creature>>& enemies,
                                              bool bWillLostItems, bool bWillDeadForever);
  // What a simulated fight does to the carriage: records it, shares experience, takes the losses.
  void settleFight(const std::shared_ptr<CarriageEvent>& ev, bool bWillLostItems);
  void increaseMonstersExp(const Dictionary<int, int>* expDic);
  int lostItems(float percent, Dictionary<int, int>& lostDic, Dictionary<int, int>& lostWorthDic);
  // Removes for good the guards whose fight copies fell for good; the number removed.
  int removeDeadForeverMonsters(const CarriageEvent& ev);
  void createLootSpot(const std::vector<std::shared_ptr<Creature>>& enemyList,
                      const Dictionary<int, int>& lostItemsDic,
                      const Dictionary<int, int>& lostItemsWorthDic);

  // --- Saved form and logs ---
  std::string ToString() const override;
  JSONNode toJSON() const override;
  bool parseJSON(const JSONNode& data) override;

  std::string logHead() const;
  void log(const std::string& str) const;
  void logWarning(const std::string& str) const;
  void logError(const std::string& str) const;
};
