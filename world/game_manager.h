#pragma once
// GameManager: the game's long-lived manager, one instance for the run, made of its roles. It holds
// the static tables (`tables`, a GameTables, world/game_tables.h) and keeps their names; the save road
// (GameManagerSave, world/game_manager_save.h), scene changes, resolution and fonts
// (GameManagerScenes, framework/game_manager_scenes.h), the account (GameManagerAccount,
// online/game_manager_account.h) and the language tests (GameManagerLanguage, core/language.h) are
// its bases, so every member keeps its name here. What stays in this class are the world's queries
// (world/game_manager_data.cpp, _queries.cpp), fights and enemies (_fight.cpp) and the designers'
// reports (devtools/).
#include <memory>
#include <string>
#include <vector>

#include "core/cell.h"
#include "core/const.h"
#include "core/dictionary.h"
#include "core/json_node.h"
#include "core/language.h"
#include "core/singleton.h"
#include "engine/object_math.h"
#include "engine/render/color.h"
#include "framework/game_manager_scenes.h"
#include "online/game_manager_account.h"
#include "world/achievement.h"
#include "world/buff.h"
#include "world/building.h"
#include "world/coupon.h"
#include "world/game_manager_save.h"
#include "world/game_tables.h"
#include "world/item.h"
#include "world/skill.h"

class Creature;
class CarriageEvent;
class Quest;
class ReplayAction;

class GameManager : public Singleton<GameManager>,
                    public GameManagerLanguage,
                    public GameManagerAccount,
                    public GameManagerSave,
                    public GameManagerScenes {
 public:
  GameManager();
  ~GameManager() override;

  // --- Static data (the tables themselves are GameTables, world/game_tables.h) ---

  // The run's tables, installed as currentGameTables() while this manager lives.
  GameTables tables;
  bool bInitialized = false;
  // The tables by the names the game reads them by.
  JSONNode& testingDatas = tables.testingDatas;
  JSONNode& villageBasicDatas = tables.villageBasicDatas;
  JSONNode& itemBasicDatas = tables.itemBasicDatas;
  JSONNode& buildingBasicDatas = tables.buildingBasicDatas;
  JSONNode& creatureBasicDatas = tables.creatureBasicDatas;
  JSONNode& skillBasicDatas = tables.skillBasicDatas;
  JSONNode& couponBasicDatas = tables.couponBasicDatas;
  JSONNode& terrainBasicDatas = tables.terrainBasicDatas;
  JSONNode& achievementBasicDatas = tables.achievementBasicDatas;
  decltype(GameTables::terrainItemPriceMatrix)& terrainItemPriceMatrix = tables.terrainItemPriceMatrix;

  // Per-level capacity and loading factor, and speed factor, of carriages; 0 until init.
  static inline float carriageLevelFactor1 = 0.0f;
  static inline float carriageLevelFactor2 = 0.0f;

  // Share of a terrain's score that one cell adds to a village's price score.
  static constexpr float PRICE_SCORE_FACTOR = 0.3f;

  void init(bool bForce = false);
  void loadStaticData();

  const JSONNode& getVillageBasicData(int index) const { return tables.getVillageBasicData(index); }
  const JSONNode& getItemBasicData(int itemKey) const { return tables.getItemBasicData(itemKey); }
  const JSONNode& getCreatureBasicData(const std::string& key) const {
    return tables.getCreatureBasicData(key);
  }
  const JSONNode& getBuildingBasicData(Building::Type type) const {
    return tables.getBuildingBasicData(type);
  }
  const JSONNode& getSkillBasicData(Skill::Type type) const { return tables.getSkillBasicData(type); }
  const JSONNode& getCouponBasicData(Coupon::Type type) const { return tables.getCouponBasicData(type); }
  const JSONNode& getTerrainBasicData(Const::Terrain tr) const { return tables.getTerrainBasicData(tr); }
  const JSONNode& getAchievementBasicData(Achievement::Type type) const {
    return tables.getAchievementBasicData(type);
  }

  static void reloadStaticData();
  // The tables read again and every village re-initialised on them, its state kept.
  static void reloadVillagesData();

  static int getTerrainPriceScore(Const::Terrain tr, Item::Kind itKind);
  // One term of a village's price score: cells x score (a 32-bit product) x 0.3, rounded half to even.
  static int getPriceScoreTerm(int cellCount, int score);
  // Fills each village's price scores (the village rules build it on the terrain scores).
  static void initVillagePriceScoreDic(bool bForce);

  // --- Testing table ---

  static const JSONNode& getTestingData(const std::string& key);
  static int getTestingDataInt(const std::string& key);
  static float getTestingDataFloat(const std::string& key);
  static std::string getTestingDataString(const std::string& key);
  static bool getTestingDataBool(const std::string& key);
  static float t1() { return getTestingDataFloat("testing_number1"); }
  static float t2() { return getTestingDataFloat("testing_number2"); }
  static float t3() { return getTestingDataFloat("testing_number3"); }
  static int t1int();
  static int t2int();
  static int t3int();
  static int testingSampleNumber() { return getTestingDataInt("sample_number"); }
  static int testingElapsedTime() { return getTestingDataInt("check_progress_elapsed_time"); }
  static int testingCreatureKey();
  // Colours the cell and coordinate text the map shows where the player clicks.
  static engine::Color testingColor();

  // --- Small queries ---

  static std::string getGameName();
  static float getBuffFactor(Buff::Type gt);
  static int getBuffEffect(Buff::Type gt);
  // The current quest of every village that has one, in village order.
  static std::vector<std::shared_ptr<Quest>> getAllQuests();
  // The player's record of every type the achievements table names, made when missing.
  static std::vector<std::shared_ptr<Achievement>> getAllAchievements();
  static void restartGame();
  static std::vector<int> getAllAvailableProductKeys(int targetTier);
  static std::vector<int> getAllUnlockedItemKeys(int targetTier);
  static bool isVisitedAllVillages();
  static void feedCarriages(int count, bool bFeedMonsters);
  static Cell getGridAxis(engine::Vec2 pos);
  static std::vector<Const::StatisticsType> getTotalStatisticsTypes();
  static int calculateMoneyToCrystalNum(int money);
  static bool triggerCurrAppEvent(bool bTesting);
  static void scheduleJobsCompletedNotification() {}
  static void _updateItemPriceChangeLocally() {}
  static std::vector<int> getItemRelatedKeyList(int itemKey);
  // Removes a village's stops from every route (world/carriage_travel.cpp).
  static void updateAllCarriagesRouter(int disappearVillageIdx);

  static void log(const std::string& str);
  static void logWarning(const std::string& str);
  static void logError(const std::string& str);

  // The save road's callback (GameManagerSave; the account role names the same type).
  using SaveCallback = GameManagerSave::SaveCallback;

  // --- Fights and enemies (the fight rules define getAvgCreatureLv, generateEnemies, simulateFight) ---

  // max(1, the sum of the villages' levels - 29).
  static int getAvgCreatureLv();
  static std::vector<std::shared_ptr<Creature>> generateEnemies(int baseNum, int lvOffset,
                                                                bool bRandomStrategy);
  static std::vector<std::shared_ptr<ReplayAction>> simulateFight(CarriageEvent& aEvent, bool bWillDieForver,
                                                                  bool bTesting);
  // Guard index -> experience earned from the fallen enemies.
  static Dictionary<int, int> calculateExp(const CarriageEvent& aEvent);
  // The creatures grouped by key, "count name" per group; sets the text parameter CREATURE_LEVEL to
  // the first creature's level.
  static std::string buildCreaturesDesc(const std::vector<std::shared_ptr<Creature>>& list);

  // Short forms of creature lists, as loot spots and fight records keep them. Reading numbers the
  // guids by position: "1001", "1002", ... for humans, "1", "2", ... otherwise.
  static JSONNode buildCreatureListJson(const std::vector<std::shared_ptr<Creature>>& list);
  static std::vector<std::shared_ptr<Creature>> parseCreatureListJson(const JSONNode& node, bool bHuman,
                                                                      bool* pOk = nullptr);

  // --- Balance reports for the designers, to the log; they change nothing (devtools/balance_reports.cpp) ---
  static void logAllVillagePriceScore();
  static void logAllItemsScore(int targetTier);
  static void logAllItemKeys();
  static void logVillages();
  static void logVillageCreatureKind();
  static void logAllItemsKind();
  static void logAllItemInVillageNumber();
  static void logAllVillageProducts();
  static void logAllCreatureAttrs();
  static void logAllHumanAttrs();
  static void logCarriageArmorLostFactor();
  static void logHumanArmyNumber();
};
