#pragma once
// CarriageView: one carriage on the world map. It hosts the carriage's travel rules (the progress
// routine works off the seconds the clock hands it), animates the carriage cell by cell along the
// cells passed, shows the route as dots, drags a chain of followers behind it, tracks what it touches
// and shows the cargo in an info panel.
#include <memory>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "scenes/map/map_object.h"
#include "world/carriage_travel.h"

class Carriage;
class CarriageEvent;
class CarriageFollower;
class MapVillageView;
class MyImageAnimation;

class CarriageView : public MapObject, public CarriageTravelHost {
 public:
  static constexpr float DEFAULT_Z_VALUE = -2.0f;
  static constexpr int TRIGGER_FIGHT_CHANCE = CarriageTravel::TRIGGER_FIGHT_CHANCE;
  // The shown route's marks in world units (a map cell is 0.32 wide): dots with gaps, the end a cell.
  static constexpr float PATH_DOT_SIZE = 0.1f;
  static constexpr float PATH_END_SIZE = 0.3f;
  // Spacing of the info panel's entries: five to a row.
  static constexpr int INFO_ITEMS_PER_ROW = 5;
  static constexpr float INFO_ITEM_INTERVAL = 0.03f;
  // The info panel opens below the carriage, its top clear of the name of a village it stands at;
  // above it, its bottom clear of the village's picture; and a gap from the village's own panel.
  static constexpr float INFO_PANEL_GAP_BELOW = 0.45f;
  static constexpr float INFO_PANEL_GAP_ABOVE = 0.3f;
  static constexpr float INFO_PANELS_GAP = 0.05f;

  engine::Ref<MyImageAnimation> mia;
  engine::Ref<engine::GameObject> effectLayer;
  engine::Ref<engine::GameObject> followerLayer;
  engine::Ref<engine::GameObject> itemTemplate;
  std::shared_ptr<Carriage> dataobj;
  int index = -1;
  engine::Vec2 orgSpriteScale;
  engine::Ref<MapObject> contactingObj;
  engine::Ref<MapVillageView> contactingVillage;
  std::vector<engine::Ref<CarriageView>> nearbyCarriages;
  engine::RoutineHandle showingPathRoutine;
  std::vector<engine::Ref<engine::GameObject>> pathObjs;
  engine::RoutineHandle showingInfoRoutine;
  int followerNum = 0;
  std::vector<engine::Ref<CarriageFollower>> followers;
  bool bSelecting = false;

  // The rule side; made on first use, so that it knows the scene's clock.
  CarriageTravel& travel();
  // The planned route, first cell next (the rules write it).
  std::vector<Cell>& path() { return travel().path; }

  void onCreated() override;
  void onRemoved() override;
  void onDeactivated() override;
  // Where the cargo panel goes: below the carriage, or above it at a village whose own panel opens
  // below; never over that panel.
  void placeInfoPanel();
  void init() override;
  void updateDisplay() override;
  void periodCall(float interval) override;
  void playSFX() override;
  bool didSelect() override;
  engine::Vec2 position() const override;
  void setPosition(engine::Vec2 pos) override;
  void showInfoPanel() override;
  int getSortingOrder() override;
  void onContactEnter(const engine::Contact& contact) override;
  void onContactExit(const engine::Contact& contact) override;
  std::string ToString() const;

  void log(const std::string& text) const;
  void logWarning(const std::string& text) const;
  void logError(const std::string& text) const;

  void resetNearbyObjects();
  MapObject* contactingEvent() const;
  MapObject* contactingChest() const;
  MapObject* contactingLootSpot() const;
  void stopAnimation();
  void playAnimation();
  void changeDirection();
  void changeDirection(bool bFaceRight);
  bool hasPath() { return !path().empty(); }
  void showPath(float duration);
  void hidePath();
  void clearPath();
  void resetDestination();
  bool hasDestination() const;
  bool isIdle() const;
  engine::Vec2 getDestinationPos() const;
  static float getProgressInterval(int speed);
  float getProgressInterval() const;
  void stop();
  void playArrivedSFX();
  void onMoving() {}
  void onArrive();
  void removeFightingAnim();
  void playFightingAnim2();
  void removeFightingAnim2();
  void playFightResult(const std::shared_ptr<CarriageEvent>& ev);
  // The road fight's toast for the carriage, on the scene.
  static void showFightResult(MapScene* s, const std::shared_ptr<Carriage>& carriage,
                              const std::shared_ptr<CarriageEvent>& ev);
  Cell resetPosAtCurrGrid();
  void moveTo(Cell dstAxis, bool bShowPath);
  // Moves through the cells, `interval` seconds each; a newer call supersedes a running one.
  void _processMoving(std::vector<Cell> passedPath, float interval, std::function<void()> completedCallback);
  bool addNearbyCarriage(CarriageView* cv);
  bool removeNearbyCarriage(CarriageView* cv);
  bool removeContactingVillage(MapVillageView* vv);
  void updatePopMenu();
  void clearNearbyCarriages();

  // Ends a run still in progress as finished for the clock; the scene calls it before it destroys
  // the view (a view waiting for its removal no longer runs its routines).
  void abandonRun();

  // Followers.
  CarriageFollower* createFollower(int followerIndex, CarriageFollower* parent);
  void initFollowers();
  void resetFollowerPosition();

  // --- What the travel rules ask of the view ---
  using MapObject::getGridAxis;
  engine::Component& routineHost() override { return *this; }
  Cell getGridAxis() override;
  void _processMoving(const std::vector<Cell>& passedPath, float interval) override;
  void jumpToCell(Cell axis) override;
  void playFightingAnim(float duration) override;
  void playFightResult(const std::shared_ptr<CarriageEvent>& ev, float delay) override;
  void showFlyingText(const std::string& text, engine::Color color, int fontSize) override;
  void showFlyingItem(int itemKey, engine::Vec2 offset) override;

  const engine::CallTableBase* callTable() const override;

 private:
  void moveStep(std::shared_ptr<std::vector<Cell>> cells, float interval, std::function<void()> done);
  std::unique_ptr<CarriageTravel> _travel;
  // Bumped by every new move so a superseded chain stops at its next step.
  int _moveSerial = 0;
};
