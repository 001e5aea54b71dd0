#pragma once
// MapScene: the world map. It shows the 100 x 100 tile map with the views of the villages and the
// carriages, moves and zooms the camera, lifts and saves the fog, reads terrain and finds routes.
// While it is open it hosts the world clock: its one-second tick feeds the world, and a catch-up
// feed runs after it starts and whenever the app comes back.
#include <memory>
#include <string>
#include <vector>

#include "core/cell.h"
#include "engine/object_math.h"
#include "engine/ref.h"
#include "framework/my_object.h"
#include "scenes/base/base_scene.h"
#include "world/world_clock.h"

class TempData;

class CarriageView;
class ExchangeDialog;
class MarketDialog;
class RouterDialog;
class Chest;
class MapChestView;
class MapEvent;
class MapEventView;
class MapLootSpot;
class MapLootSpotView;
class MapObject;
class MapVillageView;
class ReplayPanel;
class MyDialog;
class MyPopupPanel;
class Village;
class Quest;
namespace engine {
class TilemapRenderer;
class TileMap;
struct Tile;
}  // namespace engine

class MapScene : public SceneInstance<MapScene>, public MapSceneHost {
 public:
  static constexpr float PROSPECT_TIME = 3.0f;
  static constexpr float NEARBY_DISTANCE = 0.5f;
  static constexpr float REVEAL_DELAY = 1.0f;
  static constexpr float REVEAL_DURATION = 0.15f;
  static constexpr float CHECK_PROGRESS_TIME_FACTOR = WorldClock::CHECK_PROGRESS_TIME_FACTOR;
  static constexpr float DEFAULT_CAMERA_SIZE = 4.0f;
  static constexpr int MAP_SIDE = 100;
  static constexpr int SIGHT_RADIUS = 5;
  static constexpr int FULL_SIGHT_RADIUS = 20;
  // The overlay index that hands the terrain to the ground tile.
  static constexpr int NO_OVERLAY_INDEX = 144;
  // Pinch distance change (pixels in one frame) that counts as a zoom step.
  static constexpr float PINCH_THRESHOLD = 30.0f;
  static constexpr int MAX_PLACEMENT_RANGE = 41;
  // Templates of the views, by resource path.
  static inline const std::string VILLAGE_TEMPLATE = "Map/Village View";
  static inline const std::string CARRIAGE_TEMPLATE = "Map/Carriage View";

  // --- Set in the layout ---
  engine::Ref<engine::GameObject> villageLayer;
  engine::Ref<engine::GameObject> carriageLayer;
  engine::Ref<engine::GameObject> mapContainer;
  engine::Ref<engine::TilemapRenderer> tileMap;
  std::string villageTemplate = VILLAGE_TEMPLATE;
  std::string carriageTemplate = CARRIAGE_TEMPLATE;
  engine::Ref<engine::GameObject> carriagesPanel;
  engine::Ref<engine::GameObject> villagesPanel;
  engine::Ref<engine::GameObject> pinnedMsgPanel;
  engine::Ref<engine::GameObject> movingModePanel;
  engine::Ref<MyButton> btnZoomInOut;
  engine::Ref<MyButton> btnAdjustUI;
  engine::Ref<engine::GameObject> processingMask;
  // The map's windows, each built the first time it opens.
  engine::Ref<MyDialog> notifyDlg;
  engine::Ref<MyDialog> dailyRewardDlg;
  engine::Ref<RouterDialog> routerDlg;
  engine::Ref<ExchangeDialog> exchangeDlg;
  engine::Ref<MarketDialog> marketDlg;
  engine::Ref<MyDialog> carriageListDlg;
  engine::Ref<MyDialog> villageListDlg;
  engine::Ref<MyDialog> searchItemDlg;
  engine::Ref<MyDialog> msgListDlg;

  std::vector<engine::Ref<MapVillageView>> villageList;
  std::vector<engine::Ref<CarriageView>> carriageList;
  // Map events, chests and loot spots, and the fight replay.
  static inline const std::string EVENT_TEMPLATE = "Map/Event View";
  static inline const std::string CHEST_TEMPLATE = "Map/Chest View";
  static inline const std::string LOOT_SPOT_TEMPLATE = "Map/Loot Spot View";
  std::string eventTemplate = EVENT_TEMPLATE;
  std::string chestTemplate = CHEST_TEMPLATE;
  std::string lootSpotTemplate = LOOT_SPOT_TEMPLATE;
  engine::Ref<ReplayPanel> replayPanel;
  std::vector<engine::Ref<MapEventView>> eventList;
  std::vector<engine::Ref<MapChestView>> chestList;
  std::vector<engine::Ref<MapLootSpotView>> lootSpotList;
  float defaultCameraSize = 1.0f;
  float defaultMapScale = 1.0f;
  engine::Ref<MapObject> selectedObj;
  engine::Ref<CarriageView> followingCarriage;
  bool bAdjustingUI = false;
  bool bDidClickingMapObj = false;
  bool bMovingMode = false;
  bool bRevealMap = false;

  // The rules of the world clock, armies and battles.
  WorldClock& clock() { return _clock; }
  int checkingProgressNum() const { return _clock.checkingProgressNum; }

  MapScene();

  // --- Lifecycle ---
  void onCreated() override;
  void reset(bool bForce = false) override;
  void updateDisplay() override;
  void tick() override;
  void periodCall(float interval) override;
  void onExit() override;
  void didAppSleep() override;
  void didAppResume() override;
  void processEscapeFunc() override;
  void dialogWillShow(MySceneDialog* dlg) override;
  void didMouseScrollWheel(bool bForward) override;
  void didPinch(float diff) override;
  void didDoubleClick(engine::Vec3 mousePos) override;
  void didShiftCamera() override;
  void showMoreInfo(MyButton* btn) override;
  void hideMoreInfo(MyButton* btn) override;
  const engine::CallTableBase* callTable() const override;

  // --- Views ---
  void initVillages();
  void initCarriages();
  void initEvents();
  // Views for the map events the clock made while the map is open.
  void showNewEvents();
  void initChests();
  void initLootSpots() override;
  MapVillageView* createVillageView(const std::shared_ptr<Village>& v);
  CarriageView* createCarriageView(const std::shared_ptr<Carriage>& cr);
  void clearVillages();
  void clearCarriages();
  void clearCarriageViews();
  void removeCarriage(const std::shared_ptr<Carriage>& cr);
  void didRemoveCarriage(CarriageView* cv);
  MapVillageView* getVillageView(const std::shared_ptr<Village>& v);
  MapVillageView* getVillageView(int index);
  CarriageView* getCarriageViewByData(const std::shared_ptr<Carriage>& cr);
  // Moves the view off a blocked cell to the nearest free one; true when its cell was blocked.
  bool checkCarriageAxis(CarriageView* cv);
  // The free cell nearest to the carriage's saved cell in the square of side r around it; (-1, -1)
  // when none is free.
  Cell putCarriageOnCorrectPosition(CarriageView* cv, int r);
  static Cell nearestFreeCell(Cell center, int r, const std::function<bool(Cell)>& blocked);
  void updateVillageQuestIcon(MapVillageView* view);
  void updateVillageQuestIcon(const std::shared_ptr<Village>& v);
  void questDidComplete(const std::shared_ptr<Quest>& q);
  void didUpdatePosition(MapObject* obj) { (void)obj; }

  // --- Map events, chests, loot spots and replays (map_scene_fights.cpp) ---
  MapEventView* createEventView(const std::shared_ptr<MapEvent>& e);
  MapChestView* createChestView(Cell cell, const std::shared_ptr<Chest>& chest);
  MapLootSpotView* createLootSpotView(Cell cell, const std::shared_ptr<MapLootSpot>& spot);
  void clearEvents();
  void clearChests();
  void clearLootSpots();
  // Takes the event's view off the list (the view removes itself); true when it was listed.
  bool removeEvent(MapEventView* view);
  // An opened chest left empty: off the list and out of the run's chests, then faded away.
  static constexpr float CHEST_FADE_DURATION = 0.5f;
  bool removeChest(MapChestView* view);
  // The first view of the kind whose collider holds the carriage's position becomes its contact.
  void checkEventsByCarriage(CarriageView* cv);
  void checkChestsByCarriage(CarriageView* cv);
  void checkLootSpotsByCarriage(CarriageView* cv);
  void hideReplay();
  bool isShowingReplay() const;

  // --- Notifications ---
  void didCarriageUpgrade(CarriageView* cv);
  void didCarriageLevelUp(CarriageTravel& cv) override;
  bool showNotifyDialog() override;
  void showDailyRewardDlg();

  // --- Clicks, selection, pop menus and commands (map_scene_commands.cpp) ---
  engine::Ref<MyPopupPanel> popCarriageMenuPanel;
  engine::Ref<engine::GameObject> selectedCrBlock;
  // Seconds after a release before the map handles it as a click, and how long a view's click
  // keeps the map from handling the same release.
  static constexpr float CLICK_ROUTINE_DELAY = 0.03f;
  static constexpr float CLICKING_MAP_OBJ_DURATION = 0.1f;
  static constexpr float MOVING_MODE_DELAY = 0.1f;
  // The short panel beside a carriage block: its offset from the block, its rows' x and gap.
  static constexpr float POP_CARRIAGE_UI_OFFSET_X = 85.0f;
  static constexpr float POP_CARRIAGE_ROW_X = 12.0f;
  static constexpr float POP_CARRIAGE_ROW_GAP = 10.0f;
  static constexpr int TUTORIAL_STATE_MOVE = TutorialSteps::kMoveCarriage;
  static constexpr int TUTORIAL_STATE_VIEW_VILLAGE_INFO = TutorialSteps::kPickTourVillage;
  static constexpr int TUTORIAL_STATE_INSPECT_VILLAGE = TutorialSteps::kEnterVillage;
  static constexpr int COORDINATE_FONT_SIZE = 160;

  CarriageView* selectedCarriage() const;
  MapVillageView* selectedVillage() const;

  void didMouseUp(engine::Vec3 mousePos) override;
  void processClickRoutine(engine::Vec2 mousePos);
  void enableMovingMode();
  void disableMovingMode();
  bool isAbleToClickObject() const;

  void didSelectObject(MapObject* mobj);
  void resetClickingMapObjectFlag();
  void resetSelectedObj();
  void didHidePopMenu(MyPopupPanel* menu);
  void hideUIs(bool bProcessCallback);
  void didSelectVillage(MapVillageView* vv);
  void didSelectCarriage(CarriageView* cv);
  // The carriage menu's options in their order, and the village menu's.
  PopMenuOptions getCarriageMenuOptions(CarriageView* cv) const;
  // Pop menus and pop info stay clear of the side panels too.
  std::vector<engine::UiRect> popPanelObstacles() override;
  static PopMenuOptions getVillageMenuOptions();

  void showPopCarriageUIPanel(engine::GameObject* refObj);
  void hidePopCarriageUIPanel();
  void doClosePopCarriageUI();
  void doClickCarriageBlock(int index);
  void doClickVillageBlock(int index);

  void doCmdMove();
  void doCmdCameraFollow();
  void doCmdSetupRoute();
  void doCmdShowRoute();
  void doCmdStop();
  void doCmdViewCarriageInfo();
  void doCmdTriggerEvent();
  void doCmdOpenChest();
  void doCmdTriggerLootSpot();
  void doCmdJoinBattle();
  void doCmdLeaveBattle();
  void doCmdRescueVillage();
  void doCmdTrade();
  void doCmdViewVillageInfo();
  void doCmdInspectVillage();
  void doCmdExchange();
  bool checkTutorialStateForMove();
  // Hides the pop menu (with its callback the selection ends) and the carriage block's panel.
  void closeCommandMenus(bool bProcessCallback);

  void didProcessMoveCmd(CarriageView* cv, Cell cell);
  void didProceedSpot(CarriageView* cv, int spotIdx);

  // Openers of the map's windows.
  void showMarketDialog();
  void showCarriageInfo(CarriageView* cv);
  void showExchangeDlg(const std::shared_ptr<Carriage>& carriage);
  void showRouterDlg(CarriageView* cv);
  void showCarriageListDlg();
  void doViewCarriageList();
  void showVillageListDlg();
  void doViewVillageList();
  void showSearchItemDlg();
  void doSearchItem();
  void showMessageListDlg();
  void doViewMessageList();
  void showVillageInfo(const std::shared_ptr<Village>& village);

  // --- The map's tutorial script (map_tutorial.cpp) ---
  // The welcome of a new game, or the tour once a village has been visited; false when neither.
  bool triggerTutorial();
  void showTutorial(int state) override;
  void keepTutorial() override;
  void didAllTutorialCompleted();
  // The script's steps, one row each.
  static const std::vector<TutorialStep<MapScene>>& tutorialSteps();

  // --- Side panels and the pinned note (map_side_panels.cpp) ---
  static inline const std::string PINNED_MSG_LOCATION_DELAY_KEY = "updatePinnedMsgLocationButton_Delay";
  static constexpr float PINNED_MSG_LOCATION_DURATION = 1.0f;
  static constexpr float PINNED_MSG_PANEL_GAP = 5.0f;

  void initCarriageBlocks() override;
  void updateCarriageBlock(const Carriage& carriage) override;
  void initVillageBlocks();
  void didUpdateFavoriteVillages();
  engine::GameObject* getCarriageBlock(int index);
  void highlightCarriageBlock(engine::GameObject* block);
  void unhighlightCarriageBlock(engine::GameObject* block);
  void doAdjustUI();
  void updateAdjustUIPanel(engine::GameObject* panel, bool bVisible);
  void doAdjustPanelSize(int param);
  void updatePinnedMessage();
  void doClickPinnedMsg();
  void doNavigatePinnedMsg();
  void updatePinnedMsgLocationButton(bool bVisible);

  // --- Cells, camera and zoom ---
  engine::TileMap* map() const;
  engine::Vec2 getGridPos(Cell cell) const;
  // The first opening of a run: the camera where it last was when that shows discovered land, else on
  // the home village, else on the first carriage.
  void placeCameraAfterStart();
  // The village a new game starts at.
  static constexpr int HOME_VILLAGE_NUMBER = 30;
  Cell getGridAxis(engine::Vec2 pos) const;
  engine::Vec2 getMapSize() const;
  void initCameraBoundary();
  void moveCameraToAxis(Cell cell);
  bool moveCameraToVillage(int villageIdx);
  void focusPos(engine::Vec2 pos);
  void focusVillage(const std::shared_ptr<Village>& v);
  void focusCarriage(const std::shared_ptr<Carriage>& cr);
  void makeCameraFollowCarriage(CarriageView* cv);
  void makeCameraUnfollow();
  bool isZoomOut() const { return bZoomOutMode; }
  void zoomIn(float min);
  void zoomOut(float max);
  void doSwitchZoomInOutMode();
  float getCameraSize() const;
  void setCameraSize(float size);
  // Every village marker sized for the camera (after each change of its size).
  void fitVillagesToZoom();
  // The largest camera size whose view still lies inside the camera's bounds.
  float getMaxFittingCameraSize() const;

  // --- Fog ---
  void removeFogAt(Cell cell);
  void removeFogAt(engine::Vec2 pos, bool bFade = true);
  void removeFogAt(Cell axis, bool bFade) override;
  void revealVillage(int villageIdx, bool bUpdateCameraPos);
  void revealFullMap();
  void clearFog();
  void hideFog();
  void showFog();
  void saveMapData(bool bForce);

  // --- Terrain and paths ---
  const engine::Tile* getTile(Cell cell, int layer = 0) const;
  // Blocked, water, or off the map.
  bool checkCollision(Cell cell) const;
  int getCellTerrain(Cell cell, bool bShowLog = false) const;
  static int getTerrainByMappedIdx(int groundMappedIdx, int overlayMappedIdx);
  std::vector<Cell> findPath(Cell startAxis, Cell endAxis);
  std::vector<Cell> findPath(engine::Vec2 startPos, engine::Vec2 endPos);
  void findPath(Cell startAxis, Cell endAxis, std::vector<Cell>& outPath) override;

  // --- Screen ---
  MyRect getCurrScreenRect();
  std::vector<MapObject*> getAllVillagesAndCarriages();
  std::vector<MapObject*> getCarriagesAndVillagesInScreen();

  // --- What the world clock asks of the map ---
  std::vector<CarriageTravel*> getCarriageTravels() override;
  void showProcessingMask() override;
  void hideProcessingMask() override;
  void showPopupMoneyByQueue(int val) override;
  void playFlyingCrystalAnimation(int value) override;
  void growl(const std::string& text, bool bPlaySoundEffect, float duration) override;
  void growl(const std::string& text, bool bPlaySoundEffect, float duration, engine::Color bgColor,
             engine::Color textColor) override;
  bool hasVillageView(int villageIdx) override;
  void playVillageFightingAnim(int villageIdx, bool bPlaySFX) override;
  void removeVillageFightingAnim(int villageIdx) override;
  void showBattleRemainTime(int villageIdx, int remainSeconds) override;
  void hideBattleRemainTime(int villageIdx) override;
  void showUnderAttackNotify(int villageIdx) override;
  void removeFightingAnim2(const Carriage& carriage) override;
  bool showReplay(const std::shared_ptr<CarriageEvent>& cev, bool bigMode,
                  std::function<void()> onClose) override;
  // The clock's operations by the names the views and dialogs use.
  void checkProgressRoutineAndNotify();
  void battleTimeUp(MapVillageView* vv);

  // --- Developer hooks, reached from the testing panel only (map_scene_testing.cpp) ---
  void testing1() override;
  void testing2() override;
  void testing3() override;
  void testing4() override;
  void testing5() override;
  void testing6() override;
  void doTesting1();
  void testing_checkProgress(int seconds);
  void testing_createCarriages(int count, bool bByCameraPos);
  void testing_addEvent();
  void testing_addChest();
  void testing_addLootSpot();
  void testing_markVillages();
  void testing_processPriceChange();
  void testing_clearAll();
  void testing_revealMap();
  void testing_checkDailyReward();
  void testing_showCustConfirm();
  // The first carriage view, when the map has one.
  CarriageView* testing_firstCarriageView() const;
  const engine::CallTableBase* testingCallTable() const;

  using BaseScene::growl;
  // The commands and side panels by the names the layouts and menus call.
  const engine::CallTableBase* interactionCallTable() const;

 private:
  void fillCarriageBlock(engine::GameObject& block, const Carriage& cr, int index);
  // Whether the scene is the one the engine shows (not a stray second controller).
  bool ownsInstance() const;
  // What the game seconds on the map would otherwise load on first use: the routes' paths and the
  // sprite sheets the map draws from.
  void loadAheadOfTheSeconds();
  // The loot-spot views stand for the run's spots, in order, one for one.
  bool lootSpotViewsMatch(const TempData& td) const;
  WorldClock _clock;
  std::vector<Cell> _pathBuffer;
};
