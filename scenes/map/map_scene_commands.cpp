// The player's hand on the world map: clicks on open ground and moving mode, the selection of views,
// the village and carriage pop menus, the short panel beside a carriage block, every carriage and
// village command and the openers of the map's windows.
#include <algorithm>
#include <string>

#include "core/const_colors.h"
#include "core/my_utils.h"
#include "dialogs/carriage_info_dialog.h"
#include "dialogs/carriage_list_dialog.h"
#include "dialogs/exchange_dialog.h"
#include "dialogs/market_dialog.h"
#include "dialogs/message_list_dialog.h"
#include "dialogs/router_dialog.h"
#include "dialogs/search_item_dialog.h"
#include "dialogs/village_info_dialog.h"
#include "dialogs/village_list_dialog.h"
#include "engine/callable.h"
#include "engine/object.h"
#include "engine/template.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/effects_color.h"
#include "framework/my_button.h"
#include "framework/my_dialog.h"
#include "framework/sound_manager.h"
#include "framework/utils_layout.h"
#include "framework/utils_sprite.h"
#include "layouts/carriage_sheet_layouts.h"
#include "layouts/exchange_layouts.h"
#include "layouts/list_layouts.h"
#include "layouts/market_layouts.h"
#include "layouts/route_layouts.h"
#include "layouts/village_sheet_layouts.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_chest_view.h"
#include "scenes/map/map_scene.h"
#include "scenes/map/map_village_view.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/map_event.h"
#include "world/temp_data.h"
#include "world/trade_spot.h"
#include "world/village.h"

namespace {

std::string cellString(Cell c) {
  return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

}  // namespace

// The kind is checked before the cast. The result is null when nothing is selected, when the
// selected view is gone or when it is a village or other object, so commands can use it as their
// one test.
CarriageView* MapScene::selectedCarriage() const {
  MapObject* o = selectedObj.get();
  return o && o->kind == MapObject::Kind::Carriage ? dynamic_cast<CarriageView*>(o) : nullptr;
}

MapVillageView* MapScene::selectedVillage() const {
  MapObject* o = selectedObj.get();
  return o && o->kind == MapObject::Kind::Village ? dynamic_cast<MapVillageView*>(o) : nullptr;
}

// --- A click on the map ---

void MapScene::didMouseUp(engine::Vec3 mousePos) {
  BaseScene::didMouseUp(mousePos);
  if (isDragging()) return;
  const engine::Vec2 pos = mousePos.xy();
  // The click waits a moment so that a view hit by the same release can first set
  // bDidClickingMapObj, which processClickRoutine checks. The scene is held by a Ref because it
  // may be gone when the delay ends. A release that ends a drag is not a click.
  delayProcess(CLICK_ROUTINE_DELAY, [self = engine::Ref<MapScene>(this), pos] {
    if (self) self->processClickRoutine(pos);
  });
}

void MapScene::processClickRoutine(engine::Vec2 mousePos) {
  // A view took the release already.
  if (bDidClickingMapObj) return;
  const Cell cell = getGridAxis(mousePos);
  // Outside moving mode a click just shows the cell's coordinates. In moving mode a blocked cell
  // gives an error and the mode stays on, so the player can pick another cell at once.
  if (!bMovingMode) {
    showFlyingTextMesh(effectLayer.get(), MyUtils::getString("S_COORDINATE") + " " + cellString(cell),
                       mousePos, COORDINATE_FONT_SIZE, GameManager::testingColor(), 0.1f, 2.0f, false, false,
                       false, false, true, -9999);
  } else if (checkCollision(cell)) {
    growl("S_POPMSG_HAVE_COLLISION", false);
    SoundManager::playError(1);
  } else if (CarriageView* cv = selectedCarriage()) {
    // The carriage is read from the selection, so the move is ordered before the mode and the
    // selection are cleared.
    didProcessMoveCmd(cv, cell);
    disableMovingMode();
    resetSelectedObj();
    attemptShowNextTutorial(TUTORIAL_STATE_MOVE, false);
  }
  playClickEffect(mousePos);
}

void MapScene::didProcessMoveCmd(CarriageView* cv, Cell cell) {
  if (!cv || !cv->dataobj) return;
  // Must be read before stopTradeRouter below, as the message is meant for a carriage that was
  // trading until this move.
  const bool bWasTrading = cv->dataobj->isAutoTrading();
  cv->moveTo(cell, true);
  // A manual move ends the trade route: the player is told, since the carriage stops earning by itself.
  cv->dataobj->stopTradeRouter();
  if (bWasTrading) growl(MyUtils::getString("Popup/S_POPMSG_MOVE_LEAVES_ROUTE", cv->dataobj->name), false);
  // The blocks are rebuilt since the carriage's route state has just changed.
  initCarriageBlocks();
}

// Sends a carriage on to one stop of its trade route. The stop's village number starts at 1, hence
// the minus one. If the stop or its village can't be found, the carriage, its status and its spot
// index stay as they were.
void MapScene::didProceedSpot(CarriageView* cv, int spotIdx) {
  if (!cv || !cv->dataobj) return;
  std::shared_ptr<TradeSpot> spot = cv->dataobj->getTradeSpot(spotIdx);
  log("[didProceedSpot][" + std::to_string(spotIdx) + "] spot: " + (spot ? spot->ToString() : "null"));
  std::shared_ptr<GameData> gd = GameData::Instance;
  std::shared_ptr<Village> v = spot && gd ? gd->getVillage(spot->villageIdx - 1) : nullptr;
  if (!v) return;
  // Goes straight to moveTo and not through didProcessMoveCmd, which would end the very route
  // being followed.
  cv->moveTo(v->coordinate, false);
  cv->dataobj->routerStatus = Carriage::TradeRouterStatus::Processing;
  cv->dataobj->proceedSpotIndex = spotIdx;
}

// --- Moving mode ---

void MapScene::enableMovingMode() {
  bMovingMode = true;
  if (engine::GameObject* p = movingModePanel.get()) p->setActive(true);
}

void MapScene::disableMovingMode() {
  bMovingMode = false;
  if (engine::GameObject* p = movingModePanel.get()) p->setActive(false);
}

bool MapScene::isAbleToClickObject() const {
  // In moving mode objects must not take clicks: the click has to reach processClickRoutine as a
  // destination, and selecting something else would lose the carriage that is to move.
  return !bMovingMode && !isDragging();
}

// --- Selection ---

void MapScene::didSelectObject(MapObject* mobj) {
  // Must come first: hideUIs ends the old selection and moving mode, so calling it after the lines
  // below would wipe the new selection.
  hideUIs(true);
  selectedObj = engine::Ref<MapObject>(mobj);
  if (mobj) mobj->showSelector();
  // Tells processClickRoutine that this click belongs to an object. The delayed call clears it
  // again; if it stayed set, later clicks on open ground would be ignored.
  bDidClickingMapObj = true;
  delayProcess(
      CLICKING_MAP_OBJ_DURATION,
      [self = engine::Ref<MapScene>(this)] {
        if (self) self->resetClickingMapObjectFlag();
      },
      "resetClickingMapObjectFlag");
  if (CarriageView* cv = selectedCarriage()) cv->bSelecting = true;
}

void MapScene::resetClickingMapObjectFlag() {
  bDidClickingMapObj = false;
}

// Undoes all marks of a selection: the carriage's flag, the selector and the highlighted block.
// The references are cleared after their use, since selectedCarriage reads selectedObj. With
// nothing selected it does nothing, so repeated calls do no harm.
void MapScene::resetSelectedObj() {
  if (CarriageView* cv = selectedCarriage()) cv->bSelecting = false;
  if (MapObject* o = selectedObj.get()) o->hideSelector();
  selectedObj.reset();
  if (engine::GameObject* b = selectedCrBlock.get()) unhighlightCarriageBlock(b);
  selectedCrBlock.reset();
}

void MapScene::didHidePopMenu(MyPopupPanel* menu) {
  (void)menu;
  // This is how closing the pop menu also ends the selection. Commands that still need the
  // selected carriage hide the menu without its callback.
  resetSelectedObj();
}

// Brings the map back to its plain state before a new selection or a zoom step. It ends moving
// mode and the selection whatever bProcessCallback says; that flag goes to the pop menu alone.
void MapScene::hideUIs(bool bProcessCallback) {
  hideAllDialogs();
  hidePopCarriageUIPanel();
  hidePopMenu(bProcessCallback);
  hidePopInfo();
  disableMovingMode();
  updatePinnedMsgLocationButton(false);
  resetSelectedObj();
}

// --- Pop menus ---

BaseScene::PopMenuOptions MapScene::getVillageMenuOptions() {
  PopMenuOptions options;
  // Each option pairs a text key with a method name. The name is a plain string, so it must match
  // an entry in interactionCallTable; the compiler does not check it.
  options.set("S_CMD_VIEW_VILLAGE_INFO", "doCmdViewVillageInfo");
  options.set("S_CMD_INSPECT_VILLAGE", "doCmdInspectVillage");
  return options;
}

BaseScene::PopMenuOptions MapScene::getCarriageMenuOptions(CarriageView* cv) const {
  PopMenuOptions options;
  if (!cv || !cv->dataobj) return options;
  // A carriage in battle gets these two commands and nothing else: moving, trading or a new route
  // would take it away from the fight while the army still counts it.
  if (cv->dataobj->bJoinBattle) {
    options.set("S_CMD_LEAVE_BATTLE", "doCmdLeaveBattle");
    options.set("S_CMD_RESCUE_VILLAGE", "doCmdRescueVillage");
    return options;
  }
  options.set("S_CMD_MOVE", "doCmdMove");
  options.set("S_CMD_CAMERA_FOLLOW", "doCmdCameraFollow");
  options.set("S_CMD_SETUP_TRADE_ROUTE", "doCmdSetupRoute");
  if (cv->hasDestination()) options.set("S_CMD_STOP", "doCmdStop");
  options.set("S_CMD_VIEW_CARRIAGE_INFO", "doCmdViewCarriageInfo");
  if (MapVillageView* vv = cv->contactingVillage.get()) {
    // A village under attack offers the battle in place of trade, info and inspection.
    if (vv->isUnderAttack()) {
      options.set("S_CMD_JOIN_BATTLE", "doCmdJoinBattle");
    } else {
      options.set("S_CMD_TRADE", "doCmdTrade");
      options.set("S_CMD_VIEW_VILLAGE_INFO", "doCmdViewVillageInfo");
      options.set("S_CMD_INSPECT_VILLAGE", "doCmdInspectVillage");
    }
  }
  bool bNearby = false;
  // The list may hold references to carriages that are gone, so its size proves nothing; one live
  // entry is enough to offer the exchange.
  for (const auto& n : cv->nearbyCarriages) bNearby = bNearby || static_cast<bool>(n);
  if (bNearby) options.set("S_CMD_EXCHANGE", "doCmdExchange");
  if (cv->contactingEvent()) options.set("S_CMD_TRIGGER_EVENT", "doCmdTriggerEvent");
  if (cv->contactingChest()) options.set("S_CMD_OPEN_CHEST", "doCmdOpenChest");
  if (cv->contactingLootSpot()) options.set("S_CMD_TRIGGER_LOOT_SPOT", "doCmdTriggerLootSpot");
  return options;
}

std::vector<engine::UiRect> MapScene::popPanelObstacles() {
  std::vector<engine::UiRect> list = BaseScene::popPanelObstacles();
  // Adds the two side panels when they are shown, so that pop panels placed on the map keep clear
  // of them.
  for (engine::GameObject* panel : {carriagesPanel.get(), villagesPanel.get()})
    if (panel && panel->activeInHierarchy())
      if (auto* rt = panel->getComponent<engine::RectTransform>()) list.push_back(rt->worldRect());
  return list;
}

void MapScene::didSelectVillage(MapVillageView* vv) {
  if (bZoomOutMode || !vv) return;
  log("didSelectVillage: " + vv->gameObject().name() +
      ", index: " + std::to_string(vv->dataobj ? vv->dataobj->index : 0));
  // An attacked village opens no menu of its own and shows a notice instead; joining the battle is
  // done through a carriage standing at it.
  if (vv->isUnderAttack()) {
    vv->showUnderAttackNotify();
    return;
  }
  const PopMenuOptions options = getVillageMenuOptions();
  showPopMenu(&vv->gameObject(), &options);
  hidePopCarriageUIPanel();
}

void MapScene::didSelectCarriage(CarriageView* cv) {
  if (bZoomOutMode || !cv) return;
  // The options are worked out at each selection, as they depend on what the carriage touches at
  // that moment.
  const PopMenuOptions options = getCarriageMenuOptions(cv);
  showPopMenu(&cv->gameObject(), &options);
  hidePopCarriageUIPanel();
}

// --- The short panel beside a carriage block ---

void MapScene::showPopCarriageUIPanel(engine::GameObject* refObj) {
  // Rebuilds the rows of the short panel from a hidden template, places the panel beside refObj,
  // moves it back into the free area and shows it. Without a selected carriage the panel has no
  // rows. A missing panel, template or row container ends the call with a warning.
  MyPopupPanel* panel = popCarriageMenuPanel.get();
  if (!panel) {
    logWarning("popCarriageMenuPanel is null!");
    return;
  }
  PopMenuOptions options;
  if (selectedCarriage()) {
    options.set("S_CMD_MOVE", "doCmdMove");
    options.set("S_CMD_VIEW_CARRIAGE_INFO", "doCmdViewCarriageInfo");
    options.set("S_CMD_SETUP_TRADE_ROUTE", "doCmdSetupRoute");
  }
  engine::GameObject& root = panel->gameObject();
  engine::GameObject* tmpl = root.findChild("Button Template");
  engine::GameObject* rows = root.findChild("Buttons Panel");
  if (!tmpl || !rows) {
    logWarning("popCarriageMenuPanel has no button template or buttons panel!");
    return;
  }
  tmpl->setActive(false);
  for (engine::GameObject* c : rows->children()) {
    // Destruction waits for the frame's end: the old rows must not draw or take clicks till then.
    c->setActive(false);
    engine::World::destroy(*c);
  }
  // The row height comes from the template, so the spacing below follows a change of its size.
  const float h = MyUtils::getBoundarySize(tmpl).y;
  int i = 0;
  for (const auto& [label, method] : options) {
    engine::GameObject& row = engine::cloneObject(*tmpl, rows, false);
    row.setName(method);
    row.setLocalScale(engine::Vec3::one());
    // Rows run downwards, with one gap above the first. A height of 40 and a gap of 10 put the
    // rows at -10, -60 and -110.
    dialog_ui::setUiLocalPosition(
        &row,
        {POP_CARRIAGE_ROW_X, -((h + POP_CARRIAGE_ROW_GAP) * static_cast<float>(i) + POP_CARRIAGE_ROW_GAP)});
    MyUtilsSprite::changeChildText(
        &row, label.find("S_") != std::string::npos ? MyUtils::getString(label) : label, "Text");
    if (auto* b = row.getComponent<MyButton>()) {
      b->targetMethodName = method;
      // A template without a target gets the scene's object, which is where the command methods
      // are found by name.
      if (!b->targetObject) b->targetObject = &gameObject();
    }
    row.setActive(true);
    ++i;
  }
  if (refObj) {
    const engine::Vec3 p = refObj->position();
    // The panel is placed before its rectangle is read, as the shift below is worked out from the
    // place it would take.
    ui_place::setPosition(root, {p.x + POP_CARRIAGE_UI_OFFSET_X, p.y, p.z});
    // A block low in a tall panel would push it off the screen's foot: it moves up into sight,
    // never under the status bar.
    if (auto* rt = root.getComponent<engine::RectTransform>()) {
      const engine::UiRect r = rt->worldRect();
      engine::UiRect area = popPanelArea();
      // The base class's obstacles are used and not this class's own, which include the carriages
      // panel: this panel belongs right beside it. Each obstacle that starts below the area's top
      // lowers that top to its own foot.
      for (const engine::UiRect& b : BaseScene::popPanelObstacles())
        if (b.y < area.yMax()) area.height = std::max(0.0f, b.y - area.y);
      const float dx = std::max(area.x - r.x, std::min(0.0f, area.xMax() - r.xMax()));
      // Zero when the panel fits. A panel from 60 to 260 in an area from 100 to 600 moves up by
      // 40; one from 450 to 650 moves down by 50. If the panel is taller than the area, the lower
      // edge wins.
      const float dy = std::max(area.y - r.y, std::min(0.0f, area.yMax() - r.yMax()));
      if (dx != 0.0f || dy != 0.0f) ui_place::setPosition(root, root.position() + engine::Vec3(dx, dy, 0.0f));
    }
  }
  panel->trigger = refObj;
  panel->show();
}

void MapScene::hidePopCarriageUIPanel() {
  if (MyPopupPanel* p = popCarriageMenuPanel.get()) p->hide(true);
}

// Ends the selection as well, unlike hidePopCarriageUIPanel, which others call while the selection
// must go on.
void MapScene::doClosePopCarriageUI() {
  hidePopCarriageUIPanel();
  resetSelectedObj();
}

// Index counts from 0 into carriageList, unlike the village blocks, which count from 1. The block
// itself is taken from the selected GUI object, so a call without one does nothing.
void MapScene::doClickCarriageBlock(int index) {
  engine::GameObject* block = MyUtils::getSelectedGUI();
  if (!block) return;
  if (index < 0 || index >= static_cast<int>(carriageList.size())) {
    logWarning("doClickCarriageBlock: no carriage at " + std::to_string(index));
    return;
  }
  CarriageView* cv = carriageList[static_cast<size_t>(index)].get();
  if (!cv) return;
  const bool bInBattle = cv->dataobj && cv->dataobj->bJoinBattle;
  // Compared before didSelectObject changes the selection. A carriage in battle gets the full menu
  // on the first click, because the short panel offers moving and routes, which are not open to it
  // then. While zoomed out, a repeated click does not count as the second one.
  if (bInBattle || (!bZoomOutMode && selectedCarriage() == cv)) {
    // The second click on the same block: the full menu beside the carriage on the map.
    moveCamera(cv->position());
    didSelectObject(cv);
    didSelectCarriage(cv);
    hidePopCarriageUIPanel();
  } else {
    didSelectObject(cv);
    didSelectCarriage(cv);
    // Hidden without the callback, since the callback would end the selection and leave the short
    // panel with no carriage to command.
    hidePopMenu(false);
    showPopCarriageUIPanel(block);
  }
  if (engine::GameObject* prev = selectedCrBlock.get()) unhighlightCarriageBlock(prev);
  selectedCrBlock = engine::Ref<engine::GameObject>(block);
  // Comes after didSelectObject, which clears the block highlight along with the old selection.
  highlightCarriageBlock(block);
  SoundManager::play("carriage_sound");
  tip("S_TIP_CLICK_CARRIAGE_BLOCK_AGAIN", 3, 10);
}

void MapScene::doClickVillageBlock(int index) {
  log("doClickVillageBlock: " + std::to_string(index));
  if (!MyUtils::getSelectedGUI()) return;
  MapVillageView* vv = getVillageView(index - 1);
  if (!vv) return;
  moveCamera(vv->position());
  // In moving mode the block just moves the view, so the player can look for a destination;
  // selecting the village would drop the carriage waiting to move.
  if (bMovingMode) return;
  didSelectObject(vv);
  didSelectVillage(vv);
}

// --- Commands ---

namespace {

// The tutorial's refusal: it names the command the step waits for.
void alertTutorialCommand(MapScene& s, const std::string& cmdKey) {
  s.alert(
      MyUtils::getString("Tutorial/S_TUT_CLICK_SOMETHING_TO_PROCEED",
                         MyUtils::buildColorfulText(MyUtils::getString(cmdKey), MyColor::parameterColor1)));
  SoundManager::playNotify(1);
}

}  // namespace

// True means the command was refused and the player told why, so the caller must return at once.
// doCmdMove does not ask, being the command this step waits for.
bool MapScene::checkTutorialStateForMove() {
  if (!bTutorialEnabled || tutorialState != TUTORIAL_STATE_MOVE) return false;
  alertTutorialCommand(*this, "S_CMD_MOVE");
  return true;
}

// How a command ends: with the pop menu's callback the selection ends too; without it, it stays.
void MapScene::closeCommandMenus(bool bProcessCallback) {
  hidePopMenu(bProcessCallback);
  hidePopCarriageUIPanel();
}

void MapScene::doCmdMove() {
  // Moving mode starts after a delay and not within the click that chose the command, so that
  // click is kept apart from the one that picks the destination.
  delayProcess(
      MOVING_MODE_DELAY,
      [self = engine::Ref<MapScene>(this)] {
        if (self) self->enableMovingMode();
      },
      "enableMovingMode");
  // The selection must outlive the menu, because processClickRoutine later asks for the selected
  // carriage to know what to move.
  closeCommandMenus(false);
}

void MapScene::doCmdCameraFollow() {
  if (checkTutorialStateForMove()) return;
  // Done before the menus close, as closing them with the callback empties the selection. The
  // other commands keep the same order.
  if (CarriageView* cv = selectedCarriage()) makeCameraFollowCarriage(cv);
  closeCommandMenus(true);
}

void MapScene::doCmdSetupRoute() {
  if (checkTutorialStateForMove()) return;
  if (CarriageView* cv = selectedCarriage()) showRouterDlg(cv);
  // Keeps the carriage selected while the route dialog is open.
  closeCommandMenus(false);
}

void MapScene::doCmdShowRoute() {
  if (checkTutorialStateForMove()) return;
  if (CarriageView* cv = selectedCarriage()) cv->showPath(PROSPECT_TIME);
  closeCommandMenus(true);
}

void MapScene::doCmdStop() {
  if (CarriageView* cv = selectedCarriage(); cv && cv->dataobj) {
    cv->stop();
    // Stopping the movement alone would leave the trade route active, so both are ended and the
    // blocks are rebuilt to show it.
    cv->dataobj->stopTradeRouter();
    initCarriageBlocks();
  }
  closeCommandMenus(true);
}

void MapScene::doCmdViewCarriageInfo() {
  if (checkTutorialStateForMove()) return;
  if (CarriageView* cv = selectedCarriage()) showCarriageInfo(cv);
  closeCommandMenus(true);
}

void MapScene::doCmdTriggerEvent() {
  CarriageView* cv = selectedCarriage();
  if (MapObject* ev = cv ? cv->contactingEvent() : nullptr; ev && cv->dataobj)
    if (ev->trigger(cv)) cv->dataobj->triggerEventCount += 1;
  closeCommandMenus(true);
}

void MapScene::doCmdOpenChest() {
  CarriageView* cv = selectedCarriage();
  auto* chest = cv ? dynamic_cast<MapChestView*>(cv->contactingChest()) : nullptr;
  if (chest && chest->trigger(cv)) {
    // Opened once: while it fades it is no longer touched, so no menu offers it again.
    chest->disableCollider();
    // The carriage may still refer to this chest as the thing it touches; clearing that keeps the
    // open command out of its next menu. A chest whose trigger fails stays as it is and can be
    // tried again.
    if (cv->contactingObj.get() == chest) cv->contactingObj.reset();
    removeChest(chest);
    SoundManager::playGet(1);
  }
  closeCommandMenus(true);
}

void MapScene::doCmdTriggerLootSpot() {
  CarriageView* cv = selectedCarriage();
  if (MapObject* spot = cv ? cv->contactingLootSpot() : nullptr; spot && spot->trigger(cv))
    log("trigger spot!");
  closeCommandMenus(true);
}

void MapScene::doCmdJoinBattle() {
  log("join battle");
  CarriageView* cv = selectedCarriage();
  MapVillageView* vv = cv ? cv->contactingVillage.get() : nullptr;
  if (vv && cv->dataobj) {
    // The carriage halts and leaves its route before the other checks, so it does not travel on
    // while the battle is being joined.
    cv->stop();
    cv->dataobj->stopTradeRouter();
    if (!cv->dataobj->hasMonsters()) {
      MyDialog::refuseOn(this, "S_POPMSG_CARRIAGE_NO_MONSTER");
      return;
    }
    std::shared_ptr<HumanArmy> army = vv->getAttackingHumanArmy();
    if (!army) {
      // The battle is over or was never recorded: nothing to join.
      logWarning("army is null!");
    } else if (army->addFightingCarriage(cv->dataobj)) {
      cv->dataobj->bJoinBattle = true;
      cv->playFightingAnim2();
    } else {
      MyDialog::refuseOn(this, MyUtils::getString("Popup/S_POPMSG_ARMY_JOINED_CARRIAGES_FULL",
                                                  HumanArmy::MAX_JOINED_CARRIAGES));
    }
  }
  closeCommandMenus(true);
}

void MapScene::doCmdLeaveBattle() {
  log("leave battle");
  CarriageView* cv = selectedCarriage();
  MapVillageView* vv = cv ? cv->contactingVillage.get() : nullptr;
  if (vv && cv->dataobj) {
    // Cleared before the army is looked up: if the battle is already over and there is no army,
    // the carriage must still get its normal menu back.
    cv->dataobj->bJoinBattle = false;
    std::shared_ptr<HumanArmy> army = vv->getAttackingHumanArmy();
    if (!army) {
      logWarning("army is null!");
    } else if (!army->removeFightingCarriage(cv->dataobj)) {
      logWarning("failed to remove battle!");
      SoundManager::playError(1);
    }
    cv->removeFightingAnim2();
  }
  closeCommandMenus(true);
}

void MapScene::doCmdRescueVillage() {
  CarriageView* cv = selectedCarriage();
  if (MapVillageView* vv = cv ? cv->contactingVillage.get() : nullptr) {
    if (std::shared_ptr<HumanArmy> army = vv->getAttackingHumanArmy()) {
      // Starts the fight through the clock and then refreshes the human armies, since the battle
      // may have changed them. Without an army there is an error sound and no battle.
      clock().startBattle(army);
      clock().initHumanArmies(false);
    } else {
      logWarning("there is no HumanArmy data!");
      SoundManager::playError(1);
    }
  }
  closeCommandMenus(true);
}

void MapScene::doCmdTrade() {
  if (checkTutorialStateForMove()) return;
  CarriageView* cv = selectedCarriage();
  if (MapVillageView* vv = cv ? cv->contactingVillage.get() : nullptr) {
    // The carriage is noted in TempData and the village marked as visited before the market opens.
    // The menus close last, because showMarketDialog reads the selected carriage again.
    if (TempData* td = TempData::Instance()) td->currCarriage = cv->dataobj;
    vv->setAsVisited();
    showMarketDialog();
  }
  closeCommandMenus(true);
}

void MapScene::doCmdViewVillageInfo() {
  // The two tutorial steps for a village hold each other's command back: while one is due, the
  // other is refused with the name of the one to use, and the menu stays open for it.
  if (bTutorialEnabled && tutorialState == TUTORIAL_STATE_INSPECT_VILLAGE) {
    alertTutorialCommand(*this, "S_CMD_INSPECT_VILLAGE");
    return;
  }
  if (checkTutorialStateForMove()) return;
  std::shared_ptr<Village> village;
  // The command sits in both menus, so the village is the selected one or else the one the
  // selected carriage touches. With neither, showVillageInfo gets null and just logs.
  if (MapVillageView* vv = selectedVillage())
    village = vv->dataobj;
  else if (CarriageView* cv = selectedCarriage(); cv && cv->contactingVillage)
    village = cv->contactingVillage->dataobj;
  showVillageInfo(village);
  hidePopMenu(true);
  // The tutorial moves on after the window has been asked for, so the step is not left before its
  // command has run.
  attemptShowNextTutorial(TUTORIAL_STATE_VIEW_VILLAGE_INFO, false);
}

void MapScene::doCmdInspectVillage() {
  if (bTutorialEnabled && tutorialState == TUTORIAL_STATE_VIEW_VILLAGE_INFO) {
    alertTutorialCommand(*this, "S_CMD_VIEW_VILLAGE_INFO");
    return;
  }
  if (checkTutorialStateForMove()) return;
  // TempData carries the choice over to the next scene, which can't read this one's selection. The
  // carriage is noted only when the village was reached through it. This must be done before the
  // menus close and empty the selection.
  TempData* td = TempData::Instance();
  if (MapVillageView* vv = selectedVillage()) {
    if (td) td->currVillage = vv->dataobj;
  } else if (CarriageView* cv = selectedCarriage(); cv && cv->contactingVillage) {
    if (td) {
      td->currVillage = cv->contactingVillage->dataobj;
      td->currCarriage = cv->dataobj;
    }
  }
  closeCommandMenus(true);
  GameManager::changeScene("VillageScene", GameManager::TRANSITION_BLINDS);
}

void MapScene::doCmdExchange() {
  if (CarriageView* cv = selectedCarriage(); cv && cv->dataobj) showExchangeDlg(cv->dataobj);
  closeCommandMenus(true);
}

// --- Openers of the map's windows (each window joins here as it lands) ---

void MapScene::showMarketDialog() {
  // Needs both a selected carriage and a village it touches, and returns with a warning if either
  // is missing. Callers must therefore open the market before they end the selection.
  CarriageView* cv = selectedCarriage();
  if (!cv) {
    logWarning("selectedCarriage is null!");
    return;
  }
  if (!cv->contactingVillage) {
    logWarning("contacting village is null!");
    return;
  }
  // Built on first use and then kept; a later call reuses the dialog and gives it the current
  // village and carriage.
  if (!marketDlg && UICanvas) marketDlg = &MarketLayouts::buildMarketDialog(*UICanvas, *this);
  if (MarketDialog* d = marketDlg.get()) d->show(cv->contactingVillage->dataobj, cv->dataobj);
}

void MapScene::showCarriageInfo(CarriageView* cv) {
  if (!cv || !cv->dataobj) {
    logWarning("showCarriageInfo: no carriage!");
    return;
  }
  // The dialog gets the data and the view, so it needs the carriage to be on the map.
  if (CarriageInfoDialog* d = CarriageSheetLayouts::dialogOf(*this)) d->show(cv->dataobj, cv);
}

void MapScene::showExchangeDlg(const std::shared_ptr<Carriage>& carriage) {
  if (!carriage) {
    logWarning("showExchangeDlg: no carriage!");
    return;
  }
  if (!exchangeDlg && UICanvas) {
    exchangeDlg = &ExchangeLayouts::buildExchangeDialog(*UICanvas);
    // Built after the scene: kept under its alert mask, so confirmations cover it.
    assignUISiblingIndex(&exchangeDlg->gameObject(), 0);
  }
  if (ExchangeDialog* d = exchangeDlg.get()) d->show(carriage);
}

void MapScene::showRouterDlg(CarriageView* cv) {
  if (!cv || !cv->dataobj) {
    logWarning("showRouterDlg: no carriage!");
    return;
  }
  if (!routerDlg && UICanvas) {
    routerDlg = &RouteLayouts::buildRouterDialog(*UICanvas);
    // Put at the same low sibling index as the exchange dialog, for the same reason: alerts must
    // appear above it.
    assignUISiblingIndex(&routerDlg->gameObject(), 0);
  }
  if (RouterDialog* d = routerDlg.get()) d->show(cv);
}

void MapScene::showCarriageListDlg() {
  // The list dialogs share this pattern: the first call builds the window, later calls show the
  // same one again. If building gives nothing, the call does nothing.
  if (!carriageListDlg) carriageListDlg = ListLayouts::carriageList(*this);
  if (MyDialog* d = carriageListDlg.get()) d->show();
}
void MapScene::doViewCarriageList() {
  showCarriageListDlg();
}

void MapScene::showVillageListDlg() {
  if (!villageListDlg) villageListDlg = ListLayouts::villageList(*this);
  if (MyDialog* d = villageListDlg.get()) d->show();
}
void MapScene::doViewVillageList() {
  showVillageListDlg();
}

void MapScene::showSearchItemDlg() {
  if (!searchItemDlg) searchItemDlg = ListLayouts::searchItem(*this);
  if (MyDialog* d = searchItemDlg.get()) d->show();
}
void MapScene::doSearchItem() {
  showSearchItemDlg();
}

void MapScene::showMessageListDlg() {
  if (!msgListDlg) msgListDlg = ListLayouts::messageList(*this);
  if (MyDialog* d = msgListDlg.get()) d->show();
}
void MapScene::doViewMessageList() {
  showMessageListDlg();
}

void MapScene::showVillageInfo(const std::shared_ptr<Village>& village) {
  // doCmdViewVillageInfo may pass null when neither a village nor a touching carriage is selected,
  // so this is tested here.
  if (!village) {
    logWarning("showVillageInfo: no village!");
    return;
  }
  if (VillageInfoDialog* d = VillageSheetLayouts::forScene(*this)) d->show(village);
}

// hideReplay() joins with the replay panel.

// --- Calls by name ---

const engine::CallTableBase* MapScene::interactionCallTable() const {
  // Maps the names used by menu options and buttons to methods, and adds them to the table of the
  // base class. Renaming a method means changing its string here and wherever the name is used,
  // such as getCarriageMenuOptions. The table is static: it is built on the first call, and the
  // returned pointer stays valid.
  static const engine::CallTable<MapScene> table(
      BaseScene::callTable(), {
                                  {"doClosePopCarriageUI", &MapScene::doClosePopCarriageUI},
                                  {"hidePopCarriageUIPanel", &MapScene::hidePopCarriageUIPanel},
                                  {"doClickCarriageBlock", &MapScene::doClickCarriageBlock},
                                  {"doClickVillageBlock", &MapScene::doClickVillageBlock},
                                  {"resetSelectedObj", &MapScene::resetSelectedObj},
                                  {"resetClickingMapObjectFlag", &MapScene::resetClickingMapObjectFlag},
                                  {"enableMovingMode", &MapScene::enableMovingMode},
                                  {"disableMovingMode", &MapScene::disableMovingMode},
                                  {"doCmdMove", &MapScene::doCmdMove},
                                  {"doCmdCameraFollow", &MapScene::doCmdCameraFollow},
                                  {"doCmdSetupRoute", &MapScene::doCmdSetupRoute},
                                  {"doCmdShowRoute", &MapScene::doCmdShowRoute},
                                  {"doCmdStop", &MapScene::doCmdStop},
                                  {"doCmdViewCarriageInfo", &MapScene::doCmdViewCarriageInfo},
                                  {"doCmdTriggerEvent", &MapScene::doCmdTriggerEvent},
                                  {"doCmdOpenChest", &MapScene::doCmdOpenChest},
                                  {"doCmdTriggerLootSpot", &MapScene::doCmdTriggerLootSpot},
                                  {"doCmdJoinBattle", &MapScene::doCmdJoinBattle},
                                  {"doCmdLeaveBattle", &MapScene::doCmdLeaveBattle},
                                  {"doCmdRescueVillage", &MapScene::doCmdRescueVillage},
                                  {"doCmdTrade", &MapScene::doCmdTrade},
                                  {"doCmdViewVillageInfo", &MapScene::doCmdViewVillageInfo},
                                  {"doCmdInspectVillage", &MapScene::doCmdInspectVillage},
                                  {"doCmdExchange", &MapScene::doCmdExchange},
                                  {"showMarketDialog", &MapScene::showMarketDialog},
                                  {"showCarriageListDlg", &MapScene::showCarriageListDlg},
                                  {"doViewCarriageList", &MapScene::doViewCarriageList},
                                  {"showVillageListDlg", &MapScene::showVillageListDlg},
                                  {"doViewVillageList", &MapScene::doViewVillageList},
                                  {"showSearchItemDlg", &MapScene::showSearchItemDlg},
                                  {"doSearchItem", &MapScene::doSearchItem},
                                  {"showMessageListDlg", &MapScene::showMessageListDlg},
                                  {"doViewMessageList", &MapScene::doViewMessageList},
                                  {"initCarriageBlocks", &MapScene::initCarriageBlocks},
                                  {"initVillageBlocks", &MapScene::initVillageBlocks},
                                  {"didUpdateFavoriteVillages", &MapScene::didUpdateFavoriteVillages},
                                  {"doAdjustUI", &MapScene::doAdjustUI},
                                  {"doAdjustPanelSize", &MapScene::doAdjustPanelSize},
                                  {"updatePinnedMessage", &MapScene::updatePinnedMessage},
                                  {"doClickPinnedMsg", &MapScene::doClickPinnedMsg},
                                  {"doNavigatePinnedMsg", &MapScene::doNavigatePinnedMsg},
                              });
  return &table;
}
