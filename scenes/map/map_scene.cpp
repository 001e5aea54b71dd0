/*
 * Runs the map screen. reset builds it for the current run, tick and periodCall drive it, and
 * onExit and didAppSleep store the camera and the fog. Views are made from the GameData records
 * and found again by record or by village number, so the order of villageList matters. The world
 * clock decides what happens each second and calls back through the host methods near the end,
 * which turn its records and numbers into calls on views. TempData carries the camera position
 * from one opening of the map to the next.
 */
#include "scenes/map/map_scene.h"

#include <algorithm>
#include <cmath>

#include "core/my_utils.h"
#include "core/user_pref.h"
#include "dialogs/daily_reward_dialog.h"
#include "dialogs/notify_dialog.h"
#include "engine/callable.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/sprite.h"
#include "engine/render/tilemap_renderer.h"
#include "engine/template.h"
#include "engine/tilemap.h"
#include "framework/alert_dialog.h"
#include "framework/camera_follow.h"
#include "framework/my_button.h"
#include "framework/my_dialog.h"
#include "framework/sound_manager.h"
#include "layouts/list_layouts.h"
#include "scenes/hud/my_status_bar.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_village_view.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/map_data.h"
#include "world/quest.h"
#include "world/temp_data.h"
#include "world/village.h"

namespace {

engine::Camera* mainCamera() {
  return engine::Camera::main();
}

}  // namespace

MapScene::MapScene() : _clock(*this) {}

bool MapScene::ownsInstance() const {
  return Instance.get() == this;
}

// --- Lifecycle ---

void MapScene::onCreated() {
  SceneInstance<MapScene>::onCreated();
  if (!ownsInstance()) {
    // A second map controller removes itself: the first one keeps the map.
    engine::World::destroy(gameObject());
    return;
  }
  if (engine::Camera* cam = mainCamera()) defaultCameraSize = cam->orthographicSize;
  if (engine::GameObject* c = mapContainer.get()) c->setLocalScale({defaultMapScale, defaultMapScale, 1.0f});
  if (engine::GameObject* p = movingModePanel.get()) p->setActive(false);
  if (engine::GameObject* p = processingMask.get()) p->setActive(false);
  hideReplay();
  for (engine::GameObject* panel : {carriagesPanel.get(), villagesPanel.get()})
    updateAdjustUIPanel(panel, false);
  // The callback holds a Ref and tests it, because the panel may still call back when the scene is
  // already gone.
  if (MyPopupPanel* p = popMenu.get())
    p->didHideCB = [self = engine::Ref<MapScene>(this)](MyPopupPanel*) {
      if (self) self->didHidePopMenu(nullptr);
    };
  if (MyPopupPanel* p = popCarriageMenuPanel.get()) p->hide(true);
}

// The order matters. The fog is loaded before placeCameraAfterStart, which asks whether a cell is
// covered, and the views are built by updateDisplay before the delayed catch-up needs them.
void MapScene::reset(bool bForce) {
  (void)bForce;
  BaseScene::reset(false);
  clearVillages();
  clearCarriages();
  initCameraBoundary();
  resetCameraPosition();
  TempData* td = TempData::Instance();
  // A coordinate of -9000 or less on either axis counts as no remembered position: (-9999, 0) is
  // ignored and the camera stays where resetCameraPosition left it.
  if (td && td->mapCenter.x > -9000.0f && td->mapCenter.y > -9000.0f) updateCameraPos(td->mapCenter);
  std::shared_ptr<GameData> gd = GameData::Instance;
  // Copied to a local because the flag in GameData is cleared a few lines down, while the camera
  // placement further on still needs the answer.
  const bool bNewGame = gd && gd->bNewGame;
  if (bNewGame) {
    delayProcess(0.3f, [self = engine::Ref<MapScene>(this)] {
      if (self) self->revealVillage(30, true);
    });
    gd->bNewGame = false;
  }
  if (!bShiftPressed)
    delayProcess(0.5f, [self = engine::Ref<MapScene>(this)] {
      if (self) self->triggerTutorial();
    });
  // onExit writes mapCenter, so coming back to the map within a run makes this false and the
  // camera keeps the place already restored above.
  const bool bFirstOpening = !td || td->mapCenter.x <= -9000.0f || td->mapCenter.y <= -9000.0f;
  if (engine::TileMap* m = map(); m && m->handlesOwnData) {
    loadMapData(false);
    // A one-time request, carried out after the load so that it clears the fog just read and is
    // not undone by it.
    if (td && td->bClearMapFog) {
      td->bClearMapFog = false;
      clearFog();
    }
  }
  if (bFirstOpening && !bNewGame) placeCameraAfterStart();
  updateDisplay();
  loadAheadOfTheSeconds();
  delayProcess(0.5f, [self = engine::Ref<MapScene>(this)] {
    if (self) self->checkProgressRoutineAndNotify();
  });
  GameManager::initVillagePriceScoreDic(false);
  if (gd) {
    int diffSeconds = 0;
    // The same diffSeconds goes through checkEveryday and then checkDailyReward, so the two calls
    // must stay in this order. The reward also waits until the tutorial is finished.
    if (gd->checkEveryday(diffSeconds)) {
      for (const auto& v : gd->villages)
        if (v) v->initNeed();
      if (gd->isTutorialCompeleted() && gd->checkDailyReward(diffSeconds)) showDailyRewardDlg();
    }
    if (gd->checkLastTriggerHumanArmy(false)) _clock.triggerHumanArmy(0);
  }
  if (GameManager::isVisitedAllVillages()) {
    if (td) td->bHasVisitedAllVillages = true;
    revealFullMap();
    const std::string key = "S_POPMSG_VISIT_ALL_VILLAGES";
    // The count is raised once the alert has been shown, so later resets still reveal the full map
    // but do not congratulate the player again.
    if (gd && gd->getTipCount(key) == 0) {
      MyScene::alert(key);
      SoundManager::play("yell_sound");
      gd->increaseTipCount(key, 99);
    }
  } else if (td) {
    td->bHasVisitedAllVillages = false;
  }
}

void MapScene::loadAheadOfTheSeconds() {
  _clock.warmRoutePaths();
  // The goods' sheet is first needed by a trade's flying goods, in the middle of a second.
  for (const std::string& sheet :
       {CommonConst::SPRITE_SHEET_DEFAULT, Const::SPRITE_SHEET_VILLAGE, Const::SPRITE_SHEET_ITEM})
    engine::SpriteSheets::get("Images/" + sheet);
}

// This is a rebuild, not a refresh: the old village and carriage views are destroyed and new ones
// made. A raw view pointer kept across the call is dead afterwards, which is why the selection is
// dropped near the end.
void MapScene::updateDisplay() {
  BaseScene::updateDisplay();
  initVillages();
  initCarriages();
  initCarriageBlocks();
  initVillageBlocks();
  initEvents();
  initChests();
  initLootSpots();
  _clock.initHumanArmies(true);
  resetSelectedObj();
  updatePinnedMessage();
}

// The clock goes first, so that events it makes in this second get their views in the same tick.
void MapScene::tick() {
  BaseScene::tick();
  _clock.tick();
  showNewEvents();
  for (auto& v : villageList)
    if (MapVillageView* vv = v.get()) vv->tick();
}

void MapScene::periodCall(float interval) {
  BaseScene::periodCall(interval);
  if (bPaused) return;
  for (auto& c : carriageList)
    if (CarriageView* cv = c.get(); cv && cv->isActiveAndEnabled()) cv->periodCall(interval);
}

void MapScene::onExit() {
  // A fight still being watched is settled before the scene goes, so its outcome is not lost.
  hideReplay();
  // Only the owner clears Instance; a second controller that is leaving must not unhook the scene
  // that keeps the map.
  if (ownsInstance()) Instance.reset();
  if (TempData* td = TempData::Instance())
    if (engine::Camera* cam = mainCamera()) {
      // Stored twice for two readers: reset takes the TempData copy when the map is reopened
      // within the run, and placeCameraAfterStart takes the preference on a first opening.
      const engine::Vec3 p = cam->gameObject().position();
      td->mapCenter = {p.x, p.y};
      UserPref::setMapCameraPos(td->mapCenter);
    }
  if (engine::TileMap* m = map(); m && m->handlesOwnData) saveMapData(false);
  for (auto& c : carriageList)
    if (CarriageView* cv = c.get()) cv->resetPosAtCurrGrid();
  MyScene::onExit();
}

void MapScene::placeCameraAfterStart() {
  // Where the player last looked, if it shows land already discovered; else home, else a carriage.
  const engine::Vec2 last = UserPref::getMapCameraPos();
  engine::TileMap* m = map();
  // The test for lying inside the map stands before the fog lookup, so a stored position off the
  // map is never used to look up a fog cell.
  if (m && last.x > -9000.0f && last.y > -9000.0f && m->inside(getGridAxis(last)) &&
      !m->isFogCovered(getGridAxis(last))) {
    updateCameraPos(last);
    return;
  }
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (!gd) return;
  // Villages are numbered from 1 but fetched here by a position from 0, so number 30 is asked for
  // as 29.
  if (std::shared_ptr<Village> home = gd->getVillage(HOME_VILLAGE_NUMBER - 1); home && home->bVisited) {
    updateCameraPos(getGridPos(home->coordinate));
    return;
  }
  for (const auto& c : gd->carriages) {
    // A negative coordinate means the carriage stands on no cell; (-1, -1) is passed over and the
    // next carriage is tried.
    if (!c || c->currAxis.x < 0 || c->currAxis.y < 0) continue;
    updateCameraPos(getGridPos(c->currAxis));
    return;
  }
}

void MapScene::didAppSleep() {
  if (engine::Camera* cam = mainCamera()) {
    const engine::Vec3 p = cam->gameObject().position();
    UserPref::setMapCameraPos({p.x, p.y});
  }
  // The fog and the map record are written first, so that the quiet save takes them along and a
  // reveal is not lost if the app is killed in the background.
  hideUIs(false);
  if (engine::TileMap* m = map(); m && m->handlesOwnData) saveMapData(false);
  for (auto& c : carriageList)
    if (CarriageView* cv = c.get()) cv->resetPosAtCurrGrid();
  BaseScene::didAppSleep();
}

void MapScene::didAppResume() {
  BaseScene::didAppResume();
  if (bReLogin) return;
  delayProcess(0.1f, [self = engine::Ref<MapScene>(this)] {
    if (self) self->checkProgressRoutineAndNotify();
  });
}

// One press closes one thing, in this order: processing mask, moving mode, replay, pop menu. With
// a replay open over a pop menu, the first press ends the replay and the second hides the menu.
// The base handles the key when none of these is showing or when a prompt is open.
void MapScene::processEscapeFunc() {
  if (!isShowingAlertCfmPrompt()) {
    if (engine::GameObject* m = processingMask.get(); m && m->activeInHierarchy()) {
      m->setActive(false);
      return;
    }
    if (engine::GameObject* p = movingModePanel.get(); p && p->activeInHierarchy()) {
      bMovingMode = false;
      p->setActive(false);
      resetSelectedObj();
      return;
    }
    if (isShowingReplay()) {
      hideReplay();
      return;
    }
    if (MyPopupPanel* p = popMenu.get(); p && p->gameObject().activeInHierarchy()) {
      p->hide(true);
      return;
    }
  }
  BaseScene::processEscapeFunc();
}

void MapScene::dialogWillShow(MySceneDialog* dlg) {
  MyScene::dialogWillShow(dlg);
  hidePopCarriageUIPanel();
}

const engine::CallTableBase* MapScene::callTable() const {
  // Built once, on the first call, and kept for the life of the program, so the returned pointer
  // stays valid. testingCallTable() is therefore asked only of the first scene that gets here.
  static const engine::CallTable<MapScene> table(
      testingCallTable(), {
                              {"doSwitchZoomInOutMode", &MapScene::doSwitchZoomInOutMode},
                              {"updateDisplay", &MapScene::updateDisplay},
                              {"checkProgressRoutineAndNotify", &MapScene::checkProgressRoutineAndNotify},
                              {"showDailyRewardDlg", &MapScene::showDailyRewardDlg},
                          });
  return &table;
}

// --- Views ---

void MapScene::clearVillages() {
  for (auto& v : villageList)
    if (MapVillageView* vv = v.get()) engine::World::destroy(vv->gameObject());
  villageList.clear();
}

void MapScene::clearCarriages() {
  // The list is emptied by the swap before any view is destroyed, because a view on its way out
  // may call didRemoveCarriage, which erases from carriageList and would upset a loop running over
  // it.
  std::vector<engine::Ref<CarriageView>> list;
  list.swap(carriageList);
  for (auto& c : list)
    if (CarriageView* cv = c.get()) {
      cv->abandonRun();
      engine::World::destroy(cv->gameObject());
    }
}

// Sweeps the layer itself, so objects under it that carriageList does not hold go too. Children
// without a CarriageView are destroyed as well.
void MapScene::clearCarriageViews() {
  if (engine::GameObject* layer = carriageLayer.get())
    for (engine::GameObject* c : layer->children()) {
      if (CarriageView* cv = c->getComponent<CarriageView>()) cv->abandonRun();
      engine::World::destroy(*c);
    }
}

void MapScene::initVillages() {
  clearVillages();
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (!gd) return;
  // List order is the lookup key: village number n is expected at position n - 1 by getVillageView
  // and hasVillageView. The records must therefore come in index order, without gaps.
  for (const auto& v : gd->villages)
    if (v) createVillageView(v);
}

MapVillageView* MapScene::createVillageView(const std::shared_ptr<Village>& v) {
  engine::GameObject* obj = engine::Templates::instantiate(villageTemplate, villageLayer.get(), false);
  if (!obj) return nullptr;
  MapVillageView* view = obj->getComponent<MapVillageView>();
  if (!view) {
    engine::World::destroy(*obj);
    return nullptr;
  }
  // Scene, record and position are set before the object is activated, so that code running on
  // activation already finds them.
  view->setMapScene(this);
  view->dataobj = v;
  const engine::Vec2 p = getGridPos(v->coordinate);
  obj->setPosition({p.x, p.y, MapObject::DEFAULT_Z_VALUE});
  obj->setActive(true);
  villageList.emplace_back(view);
  // Markers are sized for the camera, and a view made now would otherwise keep its template size
  // until the next zoom.
  view->fitToZoom(getCameraSize(), static_cast<float>(engine::Display::height()));
  view->updateDisplay();
  updateVillageQuestIcon(view);
  return view;
}

void MapScene::initCarriages() {
  // Destroyed views leave the list themselves; the new ones are listed at once.
  clearCarriages();
  clearCarriageViews();
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (!gd) return;
  for (const auto& cr : gd->carriages)
    if (cr) createCarriageView(cr);
}

CarriageView* MapScene::createCarriageView(const std::shared_ptr<Carriage>& cr) {
  engine::GameObject* obj = engine::Templates::instantiate(carriageTemplate, carriageLayer.get(), false);
  if (!obj) return nullptr;
  CarriageView* cv = obj->getComponent<CarriageView>();
  if (!cv) {
    engine::World::destroy(*obj);
    return nullptr;
  }
  cv->setMapScene(this);
  cv->dataobj = cr;
  const engine::Vec2 p = getGridPos(cr->currAxis);
  obj->setPosition({p.x, p.y, CarriageView::DEFAULT_Z_VALUE});
  obj->setActive(true);
  // Needs the position set above, since the view's cell is what gets tested; a carriage saved on a
  // blocked cell is shifted before its path is generated.
  checkCarriageAxis(cv);
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (gd) {
    // The index is the place in GameData's carriages, not in carriageList, and -1 when the record
    // is not among them.
    auto it = std::find(gd->carriages.begin(), gd->carriages.end(), cr);
    cv->index = it == gd->carriages.end() ? -1 : static_cast<int>(it - gd->carriages.begin());
  }
  // A carriage saved while travelling gets a fresh view that knows no path, so the path is
  // generated again before the direction is set.
  if (!cv->isIdle()) {
    cv->playAnimation();
    cv->travel().generatePath();
    cv->changeDirection();
  }
  if (cr->bJoinBattle) cv->playFightingAnim2();
  cv->removeNearbyFog();
  // Listed last: until this line getCarriageViewByData does not find the new view.
  carriageList.emplace_back(cv);
  return cv;
}

void MapScene::removeCarriage(const std::shared_ptr<Carriage>& cr) {
  for (size_t i = 0; i < carriageList.size(); ++i) {
    CarriageView* cv = carriageList[i].get();
    if (!cv || cv->dataobj != cr) continue;
    // The entry leaves the list before the view is destroyed, so a didRemoveCarriage call set off
    // by that finds nothing more to erase. The loop must end here, as the positions have shifted.
    carriageList.erase(carriageList.begin() + static_cast<long>(i));
    cv->abandonRun();
    engine::World::destroy(cv->gameObject());
    return;
  }
}

// Also drops entries whose view is already gone, and does no harm when the view was taken off the
// list earlier.
void MapScene::didRemoveCarriage(CarriageView* cv) {
  carriageList.erase(std::remove_if(carriageList.begin(), carriageList.end(),
                                    [cv](const engine::Ref<CarriageView>& r) { return !r || r.get() == cv; }),
                     carriageList.end());
}

MapVillageView* MapScene::getVillageView(const std::shared_ptr<Village>& v) {
  if (!v) {
    logWarning("village data is null!");
    return nullptr;
  }
  return getVillageView(v->index - 1);
}

// Takes a position from 0, unlike hasVillageView and the clock's calls, which take the village
// number from 1: village 30 is position 29 here.
MapVillageView* MapScene::getVillageView(int index) {
  if (index < 0 || index >= static_cast<int>(villageList.size())) {
    logWarning("index exceeds village list! " + std::to_string(index));
    return nullptr;
  }
  return villageList[static_cast<size_t>(index)].get();
}

CarriageView* MapScene::getCarriageViewByData(const std::shared_ptr<Carriage>& cr) {
  for (auto& c : carriageList)
    if (CarriageView* cv = c.get(); cv && cv->dataobj == cr) return cv;
  return nullptr;
}

bool MapScene::checkCarriageAxis(CarriageView* cv) {
  if (!cv || !checkCollision(cv->getAxis())) return false;
  // Tries squares of side 3, 5, 7 and so on up to 41 and stops at the first that holds a free
  // cell, so a small shift is preferred. If none does, the view stays where it is and the result
  // is still true.
  for (int r = 3; r <= MAX_PLACEMENT_RANGE; r += 2) {
    const Cell p = putCarriageOnCorrectPosition(cv, r);
    if (p.x >= 0 && p.y >= 0) {
      cv->setPosition(getGridPos(p));
      break;
    }
  }
  return true;
}

Cell MapScene::nearestFreeCell(Cell center, int r, const std::function<bool(Cell)>& blocked) {
  Cell best{-1, -1};
  if (r <= 0) return best;
  // For center (10, 20) and r = 3, h is 1 and the scan covers x 9 to 11 and y 19 to 21. An even
  // side reaches one cell further on the low side: r = 4 gives x 8 to 11.
  const int h = r / 2;
  float bestDist = 9999.0f;
  for (int x = center.x - h; x < center.x - h + r; ++x)
    for (int y = center.y - h; y < center.y - h + r; ++y) {
      const Cell c{x, y};
      if (blocked(c)) continue;
      const float d = MyUtils::getDistance(static_cast<float>(center.x), static_cast<float>(center.y),
                                           static_cast<float>(x), static_cast<float>(y));
      // The strict comparison keeps the first of equally near cells, and the scan goes by x, then
      // y. With (10, 20) blocked and its neighbours free, (9, 20) wins over (10, 19).
      if (d < bestDist) {
        bestDist = d;
        best = c;
      }
    }
  return best;
}

Cell MapScene::putCarriageOnCorrectPosition(CarriageView* cv, int r) {
  if (!cv || !cv->dataobj) return {-1, -1};
  return nearestFreeCell(cv->dataobj->currAxis, r, [this](Cell c) { return checkCollision(c); });
}

void MapScene::updateVillageQuestIcon(MapVillageView* view) {
  if (view) view->updateQuestIcon();
}

void MapScene::updateVillageQuestIcon(const std::shared_ptr<Village>& v) {
  if (!v) {
    log("village data is null!");
    return;
  }
  log("updateVillageQuestIcon: " + v->name());
  if (MapVillageView* view = getVillageView(v))
    updateVillageQuestIcon(view);
  else
    log("cannot get the village view!");
}

void MapScene::questDidComplete(const std::shared_ptr<Quest>& q) {
  if (!q) return;
  if (std::shared_ptr<Village> v = q->village()) updateVillageQuestIcon(v);
}

// --- Notifications ---

void MapScene::didCarriageUpgrade(CarriageView* cv) {
  if (!cv) return;
  log("didCarriageUpgrade: " + cv->gameObject().name());
  cv->updateDisplay();
  initCarriageBlocks();
}

void MapScene::didCarriageLevelUp(CarriageTravel& travel) {
  // The clock knows only the travel object; the cast leads back to the map's view, and a travel
  // whose view is of another kind is ignored.
  CarriageView* cv = dynamic_cast<CarriageView*>(&travel.view());
  if (!cv || !cv->dataobj) return;
  log("[" + std::to_string(cv->index) + "] ###### didCarriageLevelUp: " + cv->gameObject().name());
  // The flying text rises from the carriage's block once the side panels are there.
  BaseScene::growl(MyUtils::getString("Popup/S_POPMSG_SOMETHING_LEVEL_UP", cv->dataobj->name), false);
  SoundManager::playLevelUp(2);
}

bool MapScene::showNotifyDialog() {
  TempData* td = TempData::Instance();
  if (!td || td->notifyDataDic.empty()) return false;
  // Built on first use and again whenever the Ref has become empty. The caller gets the result of
  // show(), or false when there is nothing to show.
  if (!notifyDlg) notifyDlg = ListLayouts::returnNotify(*this);
  if (MyDialog* d = notifyDlg.get()) return d->show();
  logWarning("notifyDlg is null!");
  return false;
}

void MapScene::showDailyRewardDlg() {
  if (!dailyRewardDlg) dailyRewardDlg = ListLayouts::dailyReward(*this);
  if (MyDialog* d = dailyRewardDlg.get())
    d->show();
  else
    logWarning("dailyRewardDlg is null!");
}

// --- What the world clock asks of the map ---

std::vector<CarriageTravel*> MapScene::getCarriageTravels() {
  // The pointers lead into the carriage views, so the list must be fetched anew after anything
  // that removes or rebuilds them.
  std::vector<CarriageTravel*> list;
  list.reserve(carriageList.size());
  for (auto& c : carriageList)
    if (CarriageView* cv = c.get()) list.push_back(&cv->travel());
  return list;
}

void MapScene::showProcessingMask() {
  if (engine::GameObject* m = processingMask.get()) m->setActive(true);
}

void MapScene::hideProcessingMask() {
  if (engine::GameObject* m = processingMask.get()) m->setActive(false);
}

void MapScene::showPopupMoneyByQueue(int val) {
  if (MyStatusBar* bar = statusBar.get()) bar->showPopupMoneyByQueue(val);
}

void MapScene::playFlyingCrystalAnimation(int value) {
  if (MyStatusBar* bar = statusBar.get()) bar->playFlyingCrystalAnimation(value, 0.0f, {}, false);
}

void MapScene::growl(const std::string& text, bool bPlaySoundEffect, float duration) {
  BaseScene::growl(text, bPlaySoundEffect, duration);
}

void MapScene::growl(const std::string& text, bool bPlaySoundEffect, float duration, engine::Color bgColor,
                     engine::Color textColor) {
  // The host interface puts the colours last while BaseScene takes them right after the text, so
  // the arguments are reordered here.
  BaseScene::growl(text, bgColor, textColor, bPlaySoundEffect, duration);
}

// Guards the methods below, which index the list without further checks. Number 30 tests slot 29,
// and 0 is refused before it could become slot -1. The last operand also requires that the view
// still exists.
bool MapScene::hasVillageView(int villageIdx) {
  return villageIdx >= 1 && villageIdx <= static_cast<int>(villageList.size()) &&
         villageList[static_cast<size_t>(villageIdx - 1)];
}

void MapScene::playVillageFightingAnim(int villageIdx, bool bPlaySFX) {
  if (!hasVillageView(villageIdx)) return;
  MapVillageView* vv = villageList[static_cast<size_t>(villageIdx - 1)].get();
  // The record is marked as well as the view, since views are thrown away and rebuilt by
  // updateDisplay.
  if (vv->dataobj) vv->dataobj->bUnderAttack = true;
  vv->playFightingAnim(bPlaySFX, -1.0f);
}

void MapScene::removeVillageFightingAnim(int villageIdx) {
  if (hasVillageView(villageIdx)) villageList[static_cast<size_t>(villageIdx - 1)]->removeFightingAnim();
}

void MapScene::showBattleRemainTime(int villageIdx, int remainSeconds) {
  if (hasVillageView(villageIdx))
    villageList[static_cast<size_t>(villageIdx - 1)]->showBattleRemainSeconds(remainSeconds);
}

void MapScene::hideBattleRemainTime(int villageIdx) {
  if (hasVillageView(villageIdx)) villageList[static_cast<size_t>(villageIdx - 1)]->hideBattleRemainTime();
}

void MapScene::showUnderAttackNotify(int villageIdx) {
  if (hasVillageView(villageIdx)) villageList[static_cast<size_t>(villageIdx - 1)]->showUnderAttackNotify();
}

void MapScene::removeFightingAnim2(const Carriage& carriage) {
  // Matched by address, so the clock must pass the very Carriage the view holds; an equal copy
  // would match no view.
  for (auto& c : carriageList)
    if (CarriageView* cv = c.get(); cv && cv->dataobj.get() == &carriage) cv->removeFightingAnim2();
}

void MapScene::checkProgressRoutineAndNotify() {
  _clock.checkProgressRoutineAndNotify();
  // The catch-up can make map events too; without this call their views would wait for the next
  // tick.
  showNewEvents();
}

void MapScene::battleTimeUp(MapVillageView* vv) {
  // The clock works on village records, so the view serves only to reach its record, and one
  // without a record is ignored.
  if (vv && vv->dataobj) _clock.battleTimeUp(vv->dataobj);
}
