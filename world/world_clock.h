#pragma once
// WorldClock: the rules of the world-map scene: the clock that feeds the villages, the map events and
// the carriages, and the human army attacks with their battles. The map scene owns one and forwards
// to it by the same names; whatever the rules show or ask of the map goes through MapSceneHost.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/cell.h"
#include "core/utils_time.h"
#include "engine/render/color.h"

class Carriage;
class CarriageEvent;
class CarriageTravel;
class HumanArmy;
class MapEvent;
class Village;

// The map's display side as the rules see it. Villages are named by their number (1..30).
class MapSceneHost {
 public:
  virtual ~MapSceneHost() = default;

  // The rule side of every carriage view, in the scene's list order.
  virtual std::vector<CarriageTravel*> getCarriageTravels() = 0;
  virtual void showProcessingMask() = 0;
  virtual void hideProcessingMask() = 0;
  virtual void showPopupMoneyByQueue(int val) = 0;
  virtual void playFlyingCrystalAnimation(int value) = 0;
  virtual void initCarriageBlocks() = 0;
  // One carriage's block after its arrival; the others did not change.
  virtual void updateCarriageBlock(const Carriage& carriage) {
    (void)carriage;
    initCarriageBlocks();
  }
  virtual void initLootSpots() = 0;
  virtual bool showNotifyDialog() = 0;
  virtual void didCarriageLevelUp(CarriageTravel& cv) = 0;

  // The tile map. A path runs from the cell after the start to the end cell (empty: none or the same
  // cell); cells off the map count as blocked. Fog is lifted without a fade when nobody watches.
  virtual void findPath(Cell startAxis, Cell endAxis, std::vector<Cell>& outPath) = 0;
  virtual void removeFogAt(Cell axis, bool bFade) = 0;

  // Toasts: the text is already localised.
  virtual void growl(const std::string& text, bool bPlaySoundEffect, float duration) = 0;
  virtual void growl(const std::string& text, bool bPlaySoundEffect, float duration, engine::Color bgColor,
                     engine::Color textColor) = 0;

  // Village views.
  virtual bool hasVillageView(int villageIdx) = 0;
  virtual void playVillageFightingAnim(int villageIdx, bool bPlaySFX) = 0;
  virtual void removeVillageFightingAnim(int villageIdx) = 0;
  virtual void showBattleRemainTime(int villageIdx, int remainSeconds) = 0;
  virtual void hideBattleRemainTime(int villageIdx) = 0;
  virtual void showUnderAttackNotify(int villageIdx) = 0;

  // A carriage that left a battle stops its battle effect.
  virtual void removeFightingAnim2(const Carriage& carriage) = 0;
  // Plays a stored fight; false when there is no panel to play it on (onClose then never runs).
  virtual bool showReplay(const std::shared_ptr<CarriageEvent>& cev, bool bigMode,
                          std::function<void()> onClose) = 0;
};

class WorldClock {
 public:
  static constexpr float CHECK_PROGRESS_TIME_FACTOR = 0.05f;
  static constexpr int SAVE_AFTER_PROCESS_LOOP = 300;
  static constexpr int SHOW_MASK_ABOVE_SECONDS = 10;

  // What a decided battle gave, for the feedback shown once its replay is closed.
  struct BattleFeedback {
    bool bApplied = false;
    bool bVictory = false;
    int crystals = 0;
    std::string desc;
    std::vector<std::string> levelUpNames;
  };

  explicit WorldClock(MapSceneHost& host) : _host(host) {}
  WorldClock(const WorldClock&) = delete;
  WorldClock& operator=(const WorldClock&) = delete;

  int checkingProgressNum = 0;
  DateTime startProcessingTime;
  bool bShowProcessingMask = true;
  bool bShowProcessingLog = false;

  MapSceneHost& host() { return _host; }

  // --- The clock ---

  // One feed; seconds -1 takes every whole second since the last check. Returns the seconds fed.
  int checkProgressRoutine(int seconds, bool bByRealTime);
  void checkProgressRoutineAndNotify();
  // The clock's part of the map's one-second tick: one second, unless a carriage still works.
  void tick();
  // The carriages' share of a feed.
  static int getCarriageShare(int seconds, bool bByRealTime);
  std::shared_ptr<MapEvent> attemptGenerateMapEvents(int seconds);
  void showProcessingMask();
  void checkBuffs(int seconds) { (void)seconds; }
  void didFinishProcessingRoutine(CarriageTravel* cv, int totalMoneyChange, int processLoop);
  // Lifts the fog at a cell a carriage entered, unless every village is visited already.
  void removeFogAt(Cell axis, bool bFade);
  // The map's route between two cells. The map's blocked cells never change while the scene runs,
  // so a route once found (or not found) is kept for every carriage on the same leg.
  void findPath(Cell startAxis, Cell endAxis, std::vector<Cell>& outPath);
  static constexpr size_t MAX_CACHED_PATHS = 512;
  // Finds now every leg the carriages' routes drive from one stop to the next, so that the first
  // arrivals after the map opens take no search in a game second. Stops once the cache is full.
  void warmRoutePaths();

  // --- Army attacks and battles ---

  void triggerHumanArmy(int chanceNum);
  void initHumanArmies(bool bNotify);
  // Seconds the attack still runs; below 0 once it is over.
  static int getBattleRemainTime(const HumanArmy& army);
  void battleTimeUp(const std::shared_ptr<Village>& village);
  std::shared_ptr<CarriageEvent> startBattle(const std::shared_ptr<HumanArmy>& army);
  void showReplay(const std::shared_ptr<CarriageEvent>& cev, bool bigMode, std::function<void()> onClose);
  // Applies the outcome once (a second call for the same fight changes nothing) and saves the game.
  BattleFeedback processBattleResult(const std::shared_ptr<CarriageEvent>& cev,
                                     const std::shared_ptr<Village>& village,
                                     const std::vector<std::shared_ptr<Carriage>>& fightingCarriages);
  void showBattleResult(const BattleFeedback& feedback);

 private:
  void finishFeed(int processLoop);

  MapSceneHost& _host;
  struct PathKey {
    Cell start, end;
    bool operator==(const PathKey&) const = default;
  };
  struct PathKeyHash {
    size_t operator()(const PathKey& k) const noexcept {
      return std::hash<Cell>{}(k.start) * 1000003u ^ std::hash<Cell>{}(k.end);
    }
  };
  std::unordered_map<PathKey, std::vector<Cell>, PathKeyHash> _pathCache;
  // While a feed starts its carriages, runs that end at once leave the feed's end to the feed.
  bool _bStartingCarriages = false;
  int _startedRunsLoop = -1;
};
