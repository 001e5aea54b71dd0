#pragma once
// The inside of one village: its 12 by 12 grid of plots with buildings, empty plots and wild cells,
// the running jobs with their countdowns, the camera and zoom, and the way back to the map. Every
// order on the land becomes a 3-second job that takes its money at its end.
#include <memory>
#include <string>
#include <vector>

#include "core/cell.h"
#include "core/dictionary.h"
#include "engine/object_math.h"
#include "engine/ref.h"
#include "scenes/base/base_scene.h"
#include "scenes/village/village_object.h"
#include "world/building.h"
#include "world/village_orders.h"
#include "world/working_job.h"

class Village;
class Buff;
class Carriage;
class Chest;
class CreatureView;
class MarketDialog;
class DirectionalSpot;
class MyPopupPanel;
namespace engine {
class Text;
}

// A waypoint of the 13 by 13 lattice of plot corners and the ways a villager may leave it.
struct WalkSpot {
  Cell axis{0, 0};
  bool bLeft = true;
  bool bRight = true;
  bool bUp = true;
  bool bDown = true;
};

class VillageScene : public SceneInstance<VillageScene> {
 public:
  static constexpr int GRID_SIZE = 12;
  static constexpr int SPOT_SIZE = 13;
  static constexpr float GRID_PITCH = 1.28f;
  static constexpr float GRID_ORIGIN = 1.43f;
  static constexpr int Z_ORDER_GRID = 0;
  static constexpr int Z_ORDER_BUILDING = -1;
  static constexpr int Z_ORDER_CREATURE = -1;
  static constexpr int Z_ORDER_WILD = -2;
  static constexpr int Z_ORDER_JOB = -3;
  static constexpr int BASE_REMOVE_WILD_COST = VillageOrders::BASE_REMOVE_WILD_COST;
  static constexpr float DEFAULT_CAMERA_SIZE = 4.0f;
  // A building's row of person icons: each icon's width in the row (whose step is 0.1) and the
  // row's scale on the plot.
  static constexpr float PERSON_ICON_WIDTH = 0.085f;
  static constexpr float PERSON_ROW_SCALE = 1.3f;
  static constexpr int MAX_TAVERNS = VillageOrders::MAX_TAVERNS;
  static constexpr int MAX_MARKETS = VillageOrders::MAX_MARKETS;
  static constexpr int MAX_ASSOCIATIONS = VillageOrders::MAX_ASSOCIATIONS;
  static inline const std::string MAP_SCENE_NAME = "MapScene";
  static inline const std::string SPOT_TEMPLATE_NAME = "Village/DirectionalSpot";

  // --- Set in the layout ---
  engine::Ref<engine::GameObject> mapContainer;
  engine::Ref<engine::GameObject> gridLayer;
  engine::Ref<engine::GameObject> wildLayer;
  engine::Ref<engine::GameObject> buildingLayer;
  engine::Ref<engine::GameObject> monsterLayer;
  engine::Ref<engine::GameObject> spotLayer;
  engine::Ref<engine::Text> lblVillageName;
  engine::Ref<MyButton> btnUpgradeMode;
  engine::Ref<MyButton> btnReclaimMode;
  engine::Ref<MyButton> btnAddCarriage;
  // The village name's panel, holding the hidden "Buff Template".
  engine::Ref<engine::GameObject> villageInfoPanel;
  engine::Ref<engine::GameObject> buffPanel;
  // "Scrollable Panel" / "Viewport" / "Display Panel" holds the rows, "Template Block" is the row.
  engine::Ref<engine::GameObject> carriagesPanel;
  engine::Ref<engine::GameObject> iconNotifQuest;
  // Children "Item Template" and "Buttons Panel".
  engine::Ref<MyPopupPanel> popItemChooser;
  // The market is built the first time it opens; the other windows find theirs on the canvas.
  engine::Ref<MarketDialog> marketDlg;

  std::shared_ptr<Village> village;
  Dictionary<Cell, engine::Ref<VillageObject>> gridDic;
  Dictionary<Cell, engine::Ref<VillageObject>> bdDic;
  Dictionary<Cell, engine::Ref<VillageObject>> wildDic;
  Dictionary<Cell, engine::Ref<DirectionalSpot>> spotDic;
  std::vector<engine::Ref<VillageObject>> jobList;
  std::vector<engine::Ref<VillageObject>> chestList;
  std::vector<std::shared_ptr<Buff>> buffList;
  engine::Ref<VillageObject> selectedObj;
  engine::Ref<CreatureView> lastClickedVillager;
  bool bUpgradeMode = false;
  bool bReclaimMode = false;
  // Where villagers may walk: the inner corners of the buildings' bounding rectangle.
  std::vector<engine::Ref<DirectionalSpot>> appearedSpots;
  // Set by the last order: the cost the confirmation asked for.
  int lastAskedCost = 0;

  // --- Geometry ---
  // Centre of plot (x, y).
  static engine::Vec2 getGridPos(Cell axis);
  // Waypoint (x, y), 0..12: the top-left corner of plot (x, y).
  static engine::Vec2 getSpotPos(Cell axis);
  static int getGridIndexByAxis(Cell axis) { return axis.x * GRID_SIZE + axis.y; }
  static Cell getGridAxisByIndex(int index) { return {index / GRID_SIZE, index % GRID_SIZE}; }
  static Cell getGridAxis(engine::Vec2 pos);
  // The walkable waypoints for buildings on these plots, column by column, with the ways out of
  // the rectangle removed; none when the buildings stand in one column or one row.
  static std::vector<WalkSpot> getAppearedSpots(const std::vector<Cell>& buildingPlots);

  // --- Engine and base scene calls ---
  void onCreated() override;
  void onStarted() override;
  void onExit() override;
  bool pause(bool bShowLabel = false) override;
  bool resume() override;
  void onCreatureRemove(CreatureView* cs) override;
  void reset(bool bForce = false) override;
  void updateDisplay() override;
  void tick() override;
  void processEscapeFunc() override;
  void didMouseScrollWheel(bool bForward) override;
  void didPinch(float diff) override;
  void didDoubleClick(engine::Vec3 mousePos) override;
  // While the view-info button is held every building shows its plate and info panel.
  void showMoreInfo(MyButton* btn) override;
  void hideMoreInfo(MyButton* btn) override;
  const engine::CallTableBase* callTable() const override;

  // --- Lookups ---
  Village* getVillage() const { return village.get(); }
  VillageObject* getGridAt(Cell axis) const;
  VillageObject* getWildAt(Cell axis) const;
  VillageObject* getBuildingView(Cell axis) const;
  DirectionalSpot* getSpot(Cell axis) const;
  std::vector<VillageObject*> getBuildingList(Building::Type type) const;
  std::vector<VillageObject*> getTaverns() const { return getBuildingList(Building::Type::Tavern); }
  std::vector<VillageObject*> getMarkets() const { return getBuildingList(Building::Type::Market); }
  std::vector<VillageObject*> getFactories() const { return getBuildingList(Building::Type::Factory); }
  VillageObject* getFirstBuildingView() const;
  std::vector<VillageObject*> getOutlineGrids(Cell axis, int dimension) const;
  bool isInWorking(Cell axis) const;
  int getTotalWilds() const { return static_cast<int>(wildDic.size()); }
  bool isZoomOut() const { return bZoomOutMode; }
  bool isAbleToClickObject() const { return !isDragging(); }

  // --- Panels and figures ---
  void updateBuffPanel();
  void updateCarriagesPanel();
  void updateChests();
  void updateNotifIcons();
  void updateAllBuildingViews();
  void doClickBuff(int index);
  void doClickCarriageBlock(int index);
  // Lays the villagers out on random walkable waypoints; with figures already there only when forced.
  void initVillagers(bool bForce);
  void clearVillagers() { clearMonsters(); }
  void notifyVillagerClicked(CreatureView* cs);
  // Recomputes the walkable waypoints from the buildings on the grid and trims their ways out.
  void updateAppearedSpots();
  void focusBuilding(VillageObject* bv);
  void highlightGrid(Cell axis);
  void highlightGrid(Cell axis, const engine::Color& color);
  void enableGridCollider(Cell axis);
  void disableGridCollider(Cell axis);
  void playLevelUpAnim(engine::Vec2 pos);
  void playJobFailedAnim(engine::Vec2 pos);

  // --- Camera ---
  float getCameraSize() const;
  void setCameraSize(float size);
  void zoomIn(float minSize);
  void zoomOut(float maxSize);
  void focusPos(engine::Vec2 pos);

  // --- Selection and the build menu ---
  void didSelectObject(VillageObject* vobj);
  void resetSelectedObj();
  void showBuildPopMenu();
  void doSelectBuildingAssociation() { didChooseBuild(Building::Type::Association); }
  void doSelectBuildingMarket() { didChooseBuild(Building::Type::Market); }
  void doSelectBuildingTavern() { didChooseBuild(Building::Type::Tavern); }
  void doSelectBuildingResidence() { didChooseBuild(Building::Type::Residence); }
  void doSelectBuildingCommercial() { didChooseBuild(Building::Type::Factory); }
  void didChooseBuild(Building::Type type);
  // Whether one more building of the type is allowed, running builds counted.
  bool isBuildingUnderLimit(Building::Type type) const;
  int getBuildCost(Building::Type type, int targetItemKey) const;
  void confirmBuild(Cell axis, Building::Type type, int targetItemKey, const std::string& replacedMsg = "");
  // The message of a money confirmation: the text with its parameter, then the cost's label.
  static std::string costMessage(const std::string& text);
  void showPopItemChooser(VillageObject* refObj);
  void hidePopItemChooser();
  void doChooseItemTypeToBuild(int itKey);
  // The OK of a build confirmation: money checked again, then the job ordered.
  bool orderBuild(Cell axis, Building::Type type, int targetItemKey);

  // --- Buildings, wild plots and jobs ---
  void didSelectBuilding(VillageObject* bv);
  // Opens the building sheet (another window's issue: says so for now).
  void showBuildingInfo(VillageObject* bv);
  void confirmUpgrade(std::shared_ptr<Building> bd);
  bool processUpgradeRoutine(std::shared_ptr<Building> bd);
  void didSelectWild(VillageObject* wv);
  void confirmRemoveWild(VillageObject* wv);
  bool processRemoveWild(Cell axis);
  int getTotalReclaimedLand() const;
  int calculateRemoveWildCost() const;
  void didSelectJob(VillageObject* jv);
  VillageObject* createChestView(Cell axis, std::shared_ptr<Chest> data);
  void didClickChest(VillageObject* obj);
  void didClickRecipe(VillageObject* obj);
  // The building sheet's destroy: the plot becomes empty.
  bool removeBuilding(Cell axis);
  // Settles every finished job of the village's records, whether or not its view still exists.
  bool checkJobs();
  void doSwitchUpgradeMode();
  void doSwitchReclaimMode();
  void updateDisplayByUpgradeMode();
  void updateDisplayByReclaimMode();

  // --- Buttons ---
  void doBack();
  void doVillageInfo();
  void doMarket();
  void doTavern();
  void doAddCarriage();
  // The OK of a new carriage of level lv: paid now, put at the village.
  bool confirmedAddCarriage(int targetLv);
  // The new carriage's confirmation text for level lv.
  std::string newCarriageMessage(int lv) const;

  void updatePlots();
  void updateJobs();

  // --- Developer hooks, reached from the testing panel only (village_scene_testing.cpp) ---
  int testing_villageIdx = 0;
  void testing1() override;
  void testing2() override;
  void testing3() override;
  void testing4() override;
  void testing5() override;
  void testing6() override;
  void doTesting1();
  void testing_createMonsters();
  void testing_changeVillage(bool bNext);
  void testing_showAxis();
  void testing_checkProgress();
  void testing_clearAll();
  std::shared_ptr<Village> testing_createVillage();
  void testing_addFakeBuff();
  void testing_addFakeContactingCarriages();
  void testing_moveCreature(Const::Direction dir, CreatureView* cv);
  void testing_showCustConfirm();
  void testing_calculateDmg(int count, int min, int max);
  void testing_viewLogs() {}
  void testing_incrActivity();
  void testing_logAllItemsScore();
  void testing_simulateGetNextWildAxis();
  engine::Routine testing_simulateGetNextWildAxisRoutine(int count);
  // The damage line the developers read: attack against defence.
  static int testing_damage(int attack, int defense);
  const engine::CallTableBase* testingCallTable() const;

  // --- The village's tutorial script (village_tutorial.cpp) ---
  // Offered at the end of the start while the village lessons have not run; false otherwise.
  bool triggerTutorial();
  void showTutorial(int state) override;
  void keepTutorial() override;
  // The lesson that sends the player back to the map.
  static constexpr int TUTORIAL_STATE_LAST_LESSON = TutorialSteps::kLastLesson;
  // The script's steps, one row each.
  static const std::vector<TutorialStep<VillageScene>>& tutorialSteps();

 private:
  VillageObject& makeObject(VillageObject::Kind kind, const std::string& prefix, Cell axis,
                            engine::GameObject* parent, int depth, const std::string& spriteName);
  void clearLayer(engine::GameObject* layer);
  void makeSpots();
  // An order's refusal told the player; true when the order was done.
  bool showOrderResult(const OrderResult& r);
  void refuse(const std::string& msgKey);
};
