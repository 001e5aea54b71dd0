#pragma once
// CarriageTravel: the rules of one carriage's map view: it works off the time the world clock hands
// it, cell by cell along a path to the next stop of its route, trades at every stop by the stop's
// rules, draws the road's assaults and pays the upkeep. The carriage view owns one and forwards to it
// by the same names; what it shows goes through CarriageTravelHost and the clock's MapSceneHost.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/cell.h"
#include "core/dictionary.h"
#include "engine/object_math.h"
#include "engine/render/color.h"
#include "engine/routine.h"

namespace engine {
class Component;
}

class Carriage;
class CarriageEvent;
class Creature;
class TradeSpot;
class Village;
class WorldClock;

// The carriage view's display side as the rules see it.
class CarriageTravelHost {
 public:
  virtual ~CarriageTravelHost() = default;

  // The component that hosts the progress routine; the routine ends with it.
  virtual engine::Component& routineHost() = 0;
  // The cell under the view's position.
  virtual Cell getGridAxis() = 0;
  // Animated move through the cells, `interval` seconds each; sets the carriage's cell as each is
  // reached. The list is the rules' own: copy what the animation keeps.
  virtual void _processMoving(const std::vector<Cell>& passedPath, float interval) = 0;
  // Puts the view at once on the cell (which sets the carriage's cell) and its followers behind it.
  virtual void jumpToCell(Cell axis) = 0;
  virtual void playFightingAnim(float duration) = 0;
  virtual void playFightResult(const std::shared_ptr<CarriageEvent>& ev, float delay) = 0;
  virtual void showFlyingText(const std::string& text, engine::Color color, int fontSize) = 0;
  // A good's sprite flying up from the carriage, offset in world units.
  virtual void showFlyingItem(int itemKey, engine::Vec2 offset) = 0;
};

class CarriageTravel {
 public:
  static constexpr int TRIGGER_FIGHT_CHANCE = 10;
  // Runs longer than this take no display work and never wait for time to pass.
  static constexpr int MAX_DISPLAYED_LOOP = 60;
  static constexpr int kMapSide = 100;

  CarriageTravel(std::shared_ptr<Carriage> aCarriage, CarriageTravelHost& aView, WorldClock* aScene)
      : dataobj(std::move(aCarriage)), scene(aScene), _view(aView) {}
  ~CarriageTravel();
  CarriageTravel(const CarriageTravel&) = delete;
  CarriageTravel& operator=(const CarriageTravel&) = delete;

  std::shared_ptr<Carriage> dataobj;
  WorldClock* scene = nullptr;
  // Cells still to go, the next one first.
  std::vector<Cell> path;
  engine::RoutineHandle progressRoutine;

  CarriageTravelHost& view() { return _view; }

  // --- Time and the progress run ---

  void checkProgress(int seconds);
  engine::Routine _processProgress();
  // Seconds per cell: max(0.01, 1 / (speed / 100)); speed 0 or less never steps.
  static float getProgressInterval(int speed);
  // Steps between two road-event draws (180 s of steps); 0 when the step time is not finite.
  static int getTriggerFightLoop(float interval);

  // --- Paths ---

  const std::vector<Cell>& findPath(Cell startAxis, Cell endAxis);
  bool generatePath(Cell startAxis);
  bool generatePath();

  // --- Trade at a stop ---

  int didArriveSpot(const std::shared_ptr<TradeSpot>& spot, bool bDoUpdateDisplay);
  int processDeal(Village& village, int itKey, int targetNumber, bool bSelling,
                  Dictionary<int, int>& tradeNumDic);
  int getSellingMoney(const Village& village, int itemKey, int number, bool bConsiderTax,
                      bool bConsiderExtraProfit) const;
  int getMaxDealNumber(const Village& village, int itKey, bool bSelling) const;

  // --- Fights and guards ---

  std::shared_ptr<CarriageEvent> triggerFight();
  std::shared_ptr<CarriageEvent> triggerFight(const std::vector<std::shared_ptr<Creature>>& enemies,
                                              bool bWillLostItems, bool bWillDeadForever);
  int getMonstersNumber() const;
  bool hasMonsters() const;

  void log(const std::string& text) const;
  void logWarning(const std::string& text) const;

 private:
  // Marks the cell as lifted in this run; true when it was already.
  bool alreadyRevealed(Cell axis);

  CarriageTravelHost& _view;
  // The cells of one run; kept so a run allocates nothing once it has grown.
  std::vector<Cell> _passedPath;
  bool _bRunReported = false;
  // Map cells whose fog this catch-up run has lifted already: lifting it again changes nothing.
  std::vector<uint8_t> _revealedInRun;
};
