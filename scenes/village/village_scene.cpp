/*
 * Runs the village view: it turns the village record into views on the plot grid, takes clicks and
 * orders, and carries jobs to their end. reset builds the grid and the waypoints, and
 * updateDisplay refills the building, wild and job views from the record, so those views are
 * short-lived. A click selects a view and leads, often after a money dialog, to a VillageOrders
 * call whose answer goes through showOrderResult. Running jobs are counted down by tick and
 * settled by checkJobs, which then rebuilds the plots. The confirm callbacks here therefore hold
 * cells or records, not views.
 */
#include "scenes/village/village_scene.h"

#include <algorithm>

#include "core/const_colors.h"
#include "core/my_utils.h"
#include "dialogs/building_info_dialog.h"
#include "dialogs/market_dialog.h"
#include "dialogs/tavern_dialog.h"
#include "dialogs/village_info_dialog.h"
#include "engine/callable.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/template.h"
#include "engine/ui/graphic.h"
#include "framework/alert_dialog.h"
#include "framework/camera_follow.h"
#include "framework/confirm_dialog.h"
#include "framework/effects_drawing.h"
#include "framework/my_button.h"
#include "framework/my_dialog.h"
#include "framework/sound_manager.h"
#include "framework/utils_delay.h"
#include "layouts/building_sheet_layouts.h"
#include "layouts/market_layouts.h"
#include "layouts/tavern_layouts.h"
#include "layouts/village_object_layouts.h"
#include "layouts/village_sheet_layouts.h"
#include "scenes/hud/my_status_bar.h"
#include "scenes/village/creature_view.h"
#include "scenes/village/directional_spot.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/item.h"
#include "world/temp_data.h"
#include "world/village.h"

using engine::GameObject;
using engine::Vec2;

namespace {
constexpr engine::Color kUpgradeModeColor = MyColor::rgb(0x00ff00);
constexpr engine::Color kReclaimModeColor = MyColor::rgb(0x0F96FF);
// The village shown when the scene is opened without one (a developer aid).
constexpr int kFallbackVillagePos = 29;
constexpr int kFallbackCarriages = 5;
}  // namespace

// --- Geometry ---

Vec2 VillageScene::getGridPos(Cell axis) {
  // Cell y grows downwards while world y grows upwards, hence the negated second term.
  return {GRID_PITCH * axis.x + GRID_ORIGIN, -GRID_ORIGIN - GRID_PITCH * axis.y};
}

Vec2 VillageScene::getSpotPos(Cell axis) {
  // A corner shares its cell with the plot to its lower right: corner {0, 0} is the upper left of
  // plot {0, 0}. Twelve plots in a row therefore need thirteen corners, and the last one is placed
  // from a plot cell just outside the grid.
  const Vec2 c = getGridPos(axis);
  return {c.x - 0.65f, c.y + 0.55f};
}

Cell VillageScene::getGridAxis(Vec2 pos) {
  return {static_cast<int>(pos.x), static_cast<int>(-pos.y)};
}

std::vector<WalkSpot> VillageScene::getAppearedSpots(const std::vector<Cell>& buildingPlots) {
  std::vector<WalkSpot> out;
  if (buildingPlots.empty()) return out;
  // The bounds start beyond both ends, so the first plot replaces them. Corner c.x + 1 is the
  // right side of plot c and corner c.x its left side, so the result spans only corners inside the
  // rectangle around all buildings. Plots {3, 4} and {5, 5} give x 4 to 5 and y 5 to 5: corners
  // {4, 5} and {5, 5}.
  int x0 = SPOT_SIZE, x1 = -1, y0 = SPOT_SIZE, y1 = -1;
  for (Cell c : buildingPlots) {
    x0 = std::min(x0, c.x + 1);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y + 1);
    y1 = std::max(y1, c.y);
  }
  // Buildings in a single row or column enclose no corner: one plot {3, 4} gives x0 = 4 and x1 =
  // 3, so the list stays empty.
  if (x1 < x0 || y1 < y0) return out;
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) {
      WalkSpot s;
      s.axis = {x, y};
      // A way is closed where the rectangle ends, which keeps walkers from leaving it. In the
      // example of {4, 5} and {5, 5}, the first corner has only its right way open and the second
      // only its left.
      s.bLeft = x != x0;
      s.bRight = x != x1;
      s.bUp = y != y0;
      s.bDown = y != y1;
      out.push_back(s);
    }
  return out;
}

// --- Start and rebuild ---

void VillageScene::onStarted() {
  BaseScene::onStarted();
  if (village) updateCameraPos(getGridPos(village->beginAxis));
  GameObject* cam = engine::World::find("MainCamera", true);
  auto* mover = cam ? cam->getComponent<SmoothCamera2D>() : nullptr;
  if (mover && mapContainer) {
    // The container's position serves as the upper left of the map, so the map reaches right and
    // down from it. The upper limit is raised by the toolbar's height, converted with the pixel
    // ratio, so the camera can move that much higher.
    const engine::Vec3 p = mapContainer->position();
    mover->minX = p.x;
    mover->maxX = p.x + GRID_SIZE * GRID_PITCH + 2.0f * GRID_ORIGIN;
    mover->minY = p.y - (GRID_SIZE * GRID_PITCH + 2.0f * GRID_ORIGIN);
    mover->maxY = p.y + GameManager::getGeneralToolbarHeight() * MyUtils::getPixelRatio();
  }
  loadMapData(false);
  if (village)
    for (const auto& c : village->getAllContactingCarriages())
      if (c) c->clearTradeHistory();
  triggerTutorial();
}

void VillageScene::onCreated() {
  SceneInstance<VillageScene>::onCreated();
  if (popItemChooser) popItemChooser->gameObject().setActive(false);
  // Hiding the pop menu or the chooser drops the selection.
  engine::Ref<VillageScene> self(*this);
  // Both panels get the same callback. It is set after the chooser was switched off above, and it
  // tests the handle because a panel may call it when the scene is already gone.
  auto drop = [self](MyPopupPanel*) {
    if (self) self->resetSelectedObj();
  };
  if (popMenu) popMenu->didHideCB = drop;
  if (popItemChooser) popItemChooser->didHideCB = drop;
}

void VillageScene::onExit() {
  clearMonsters();
  // Instance is cleared only while it still points here, so another village scene that has taken
  // its place is not dropped.
  if (Instance.get() == this) Instance.reset();
  BaseScene::onExit();
}

void VillageScene::clearLayer(GameObject* layer) {
  if (!layer) return;
  for (GameObject* child : layer->children()) engine::World::destroy(*child);
}

VillageObject& VillageScene::makeObject(VillageObject::Kind kind, const std::string& prefix, Cell axis,
                                        GameObject* parent, int depth, const std::string& spriteName) {
  GameObject& obj =
      VillageObjectLayouts::build(kind, prefix + cellText(axis), getGridPos(axis), parent, depth, spriteName);
  auto& vo = obj.addComponent<VillageObject>();
  // These fields are set after the component exists, so a new view has no kind until here. Without
  // scene, VillageObject::villageScene returns null and the view ignores selection.
  vo.kind = kind;
  vo.axis = axis;
  vo.scene = this;
  return vo;
}

void VillageScene::reset(bool bForce) {
  (void)bForce;
  BaseScene::reset(false);
  clearLayer(objectLayer.get());
  village = TempData::Instance()->currVillage;
  // With no current village the fallback one is opened, and carriages are added only if it has
  // none, so a repeated reset does not add them again.
  if (!village && GameData::Instance) {
    village = GameData::Instance->getVillage(kFallbackVillagePos);
    if (village && village->getAllContactingCarriages().empty())
      for (int i = 0; i < kFallbackCarriages; ++i)
        if (auto c = GameData::Instance->getCarriage(i)) village->addContactingCarriage(c);
  }
  if (village) {
    village->resetTempVar();
    village->bVisited = true;
  }
  // The selection points at a view that the next lines destroy, so it is dropped without
  // unhighlighting.
  selectedObj.reset();
  clearLayer(gridLayer.get());
  gridDic.clear();
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int y = 0; y < GRID_SIZE; ++y) {
      VillageObject& g =
          makeObject(VillageObject::Kind::Grid, "Grid ", {x, y}, gridLayer.get(), Z_ORDER_GRID, "grid_empty");
      gridDic.set({x, y}, &g);
    }
  // The order matters from here: makeSpots empties appearedSpots, updatePlots brings the building
  // views up to date, and only then are the walking spots and the villagers worked out again.
  makeSpots();
  updatePlots();
  updateAppearedSpots();
  initVillagers(bForce);
  hidePopMenu(true);
  hidePopItemChooser();
  updateDisplay();
  engine::Ref<VillageScene> self;
  self = this;
  // updateJobs, reached through updateDisplay, completes jobs that ran out while the player was
  // away but does not settle them. This check does so shortly after opening, without waiting for
  // the next tick.
  MyUtilsDelay::delayProcess(0.1f, [self] {
    if (self) self->checkJobs();
  });
}

void VillageScene::updateDisplay() {
  BaseScene::updateDisplay();
  if (lblVillageName && village) lblVillageName->setText(village->name());
  updateBuffPanel();
  updateCarriagesPanel();
  // Destroys and rebuilds the wild and building views, so a raw pointer to one of them must not be
  // kept across updateDisplay.
  updatePlots();
  updateChests();
  updateJobs();
  // An empty list is tried again on each refresh, not only in reset, so that walkers can appear
  // after the village has grown.
  if (appearedSpots.empty()) {
    MyUtils::logGreen("re-get appeared spots!");
    updateAppearedSpots();
    initVillagers(false);
  }
  updateNotifIcons();
}

void VillageScene::makeSpots() {
  // The handles are tested because a spot may have been destroyed already; the dictionary is
  // cleared afterwards so that no empty handles remain in it.
  for (auto& [c, spot] : spotDic)
    if (spot) engine::World::destroy(spot->gameObject());
  spotDic.clear();
  appearedSpots.clear();
  for (int x = 0; x < SPOT_SIZE; ++x)
    for (int y = 0; y < SPOT_SIZE; ++y) {
      GameObject* obj = engine::Templates::instantiate(SPOT_TEMPLATE_NAME, spotLayer.get(), false);
      DirectionalSpot* spot = obj ? obj->getComponent<DirectionalSpot>() : nullptr;
      // A failed instantiation ends the whole build, not just this corner. The corners made so far
      // stay in spotDic, and lookups of the others give null.
      if (!spot) {
        if (obj) engine::World::destroy(*obj);
        logWarning("cannot make the waypoints");
        return;
      }
      // axis comes first: the name, the position and the trimming of ways in init all depend on
      // it.
      spot->axis = {x, y};
      obj->setName("Spot " + cellText(spot->axis));
      const Vec2 p = getSpotPos(spot->axis);
      obj->setPosition({p.x, p.y, 0.0f});
      obj->setActive(true);
      spot->init();
      // Only the sprite's alpha goes to 0. The object stays active, so it can still take contacts
      // while it is not seen.
      spot->disappear();
      spotDic.set(spot->axis, spot);
    }
}

void VillageScene::updatePlots() {
  if (!village) {
    logWarning("village is null!");
    return;
  }
  // All views of both layers are rebuilt, and the dictionaries are emptied with them so that
  // lookups cannot return views of the previous round.
  clearLayer(wildLayer.get());
  clearLayer(buildingLayer.get());
  wildDic.clear();
  bdDic.clear();
  village->checkBuildings();
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int y = 0; y < GRID_SIZE; ++y) {
      const Cell c{x, y};
      auto bd = village->getBuilding(c);
      // Each cell has one of three states: no record is wild land, a record with a known type is a
      // building, and a record of type Unknown is cleared land without a building.
      if (!bd) {
        // The tree picture depends on the cell alone, so a plot looks the same after each rebuild:
        // {4, 3} gives 7 % 3 = 1, thus tree_1.
        VillageObject& w = makeObject(VillageObject::Kind::Wild, "Wild ", c, wildLayer.get(), Z_ORDER_WILD,
                                      "tree_" + std::to_string((x + y) % 3));
        if (bReclaimMode) w.setSpriteColor(kReclaimModeColor);
        wildDic.set(c, &w);
      } else if (bd->type != Building::Type::Unknown) {
        VillageObject& b = makeObject(VillageObject::Kind::Building, "Building ", c, buildingLayer.get(),
                                      Z_ORDER_BUILDING, bd->getSpriteName());
        b.building = bd;
        // The record must be attached before updateDisplay, which reads it, and the upgrade tint
        // must follow, because updateDisplay sets the sprite's colour itself.
        b.updateDisplay();
        if (bUpgradeMode) {
          b.setSpriteColor(kUpgradeModeColor);
          b.showMoreInfo(false);
        }
        bdDic.set(c, &b);
      } else {
        // Cleared land gets no view in this pass; the grid view made in reset stands for it, and
        // its collider is enabled here so that the plot can be chosen for building.
        enableGridCollider(c);
      }
    }
}

void VillageScene::updateJobs() {
  for (auto& jv : jobList)
    if (jv) engine::World::destroy(jv->gameObject());
  jobList.clear();
  if (!village) return;
  for (const auto& [c, job] : village->workingJobDic) {
    if (!job) continue;
    // A job ordered before the player left counts from its order: back after 3 s, it is done.
    if (job->bCompletedResult == 0) {
      // The smaller value wins, so time spent away shortens the countdown and can never lengthen
      // it: 10 stored and 4 left since the order gives 4. At 0 or less the job completes at once.
      job->remainTime = std::min(job->remainTime, job->getStartingRemainTime());
      if (job->remainTime <= 0) job->complete();
    }
    // A finished job waits for the job check, which settles it from the record.
    if (job->bCompletedResult != 0) continue;
    // The job views go on the effect layer if there is one, otherwise on the object layer.
    VillageObject& jv = makeObject(VillageObject::Kind::Job, "Job ", c,
                                   effectLayer ? effectLayer.get() : objectLayer.get(), Z_ORDER_JOB, "");
    jv.job = job;
    // The seconds left on a dark plate, readable over any ground.
    engine::GameObject& plate = engine::GameObject::create("Remain Time Panel", &jv.gameObject());
    plate.setLocalPosition({0.0f, 0.0f, -0.05f});
    plate.setLocalScale({0.42f, 1.3f, 1.0f});
    auto& psr = plate.addComponent<engine::SpriteRenderer>();
    psr.sprite = MyUtils::getSpriteFromSheet("name_plate", "village_atlas");
    // The plate sorts at 9 and the text at 10, and the text also lies further forward in z, so the
    // digits are drawn over the plate.
    psr.sortingOrder = 9;
    engine::GameObject& time = engine::GameObject::create("Time", &jv.gameObject());
    time.setLocalPosition({0.0f, 0.0f, -0.1f});
    auto& tm = time.addComponent<engine::TextMesh>();
    tm.setFontSize(40);
    tm.setCharacterSize(0.1f);
    tm.setAnchor(engine::TextAnchor::MiddleCenter);
    tm.setAlignment(engine::TextAlignment::Center);
    tm.sortingOrder = 10;
    // Must come after the child "Time" and its TextMesh exist, since updateJobText finds them by
    // name and does nothing without them.
    jv.updateJobText();
    jobList.push_back(&jv);
  }
}

// --- Tick and jobs ---

void VillageScene::tick() {
  BaseScene::tick();
  // While the scene is paused the stored countdowns stand still, and finished jobs are not settled
  // here.
  if (isPaused() || !village) return;
  // The records count down, so a job whose view is gone still ends.
  for (const auto& [c, job] : village->workingJobDic) {
    if (!job || job->bCompletedResult != 0) continue;
    // The marker has to be replaced by a real number of seconds before the decrement below, which
    // would otherwise count down from the marker. A job with 1 left completes in this same tick.
    if (job->remainTime == WorkingJob::COUNT_FROM_START) job->remainTime = job->getStartingRemainTime();
    if (--job->remainTime <= 0) job->complete();
  }
  // The texts are refreshed before checkJobs, which may destroy these views and build new ones.
  for (auto& jv : jobList)
    if (jv) jv->updateJobText();
  checkJobs();
}

bool VillageScene::checkJobs() {
  if (!village) return false;
  // Finished jobs are gathered first because removeJob changes the dictionary, which must not
  // happen while it is being walked. The shared pointers keep the records alive after their
  // removal.
  std::vector<std::shared_ptr<WorkingJob>> done;
  for (const auto& [c, job] : village->workingJobDic)
    if (job && job->bCompletedResult != 0) done.push_back(job);
  if (done.empty()) return false;
  int sum = 0;
  bool bFailed = false;
  for (const auto& job : done) {
    if (job->bCompletedResult == 1) {
      // Only successful jobs add to the sum: two that cost 300 and 200 and a failed one of 100
      // lead to a final popup of -500.
      sum += job->cost;
      if (job->type == WorkingJob::Type::Upgrade) {
        if (statusBar) statusBar->showPopupedMoney(-job->cost, true);
        // The position is read now, while the building view still exists; updatePlots below
        // replaces it.
        if (VillageObject* bv = getBuildingView(job->axis)) {
          const engine::Vec3 p = bv->gameObject().position();
          playLevelUpAnim({p.x, p.y});
        }
      }
    } else {
      bFailed = true;
      playJobFailedAnim(getGridPos(job->axis));
    }
    // Removed on success and on failure alike, so a job is settled once and its plot no longer
    // counts as being worked on.
    village->removeJob(job->axis);
  }
  // One message and one sound, however many jobs failed in this round.
  if (bFailed) {
    growl("S_POPMSG_COMPLETE_JOB_FAILED", false);
    SoundManager::playError(1);
  }
  // The rebuild waits until every finished job is out of the record, so the new views show the
  // final state and no finished job gets a countdown.
  updatePlots();
  updateChests();
  updateJobs();
  updateAppearedSpots();
  if (sum > 0 && statusBar) statusBar->showPopupedMoney(-sum, true);
  updateStatusBar();
  return true;
}

bool VillageScene::isInWorking(Cell axis) const {
  return village && village->getWorkingJob(axis) != nullptr;
}

void VillageScene::refuse(const std::string& msgKey) {
  MyDialog::refuseOn(this, msgKey);
}

// Turns an order's answer into what the player sees and returns whether it was accepted. Callers
// stop on false without a message of their own, because the refusal has been shown here.
bool VillageScene::showOrderResult(const OrderResult& r) {
  switch (r.refusal) {
    case OrderRefusal::None:
      // An accepted order without a job needs no new countdown view, so the job views are rebuilt
      // only when there is one.
      if (r.job) updateJobs();
      return true;
    case OrderRefusal::NoMoney:
      alertNoMoney();
      return false;
    case OrderRefusal::JobRefused:
      refuse("S_POPMSG_CANNOT_ADD_JOB");
      return false;
    case OrderRefusal::NotConnected:
      refuse("S_POPMSG_GRID_NOT_CONNECTED");
      return false;
    case OrderRefusal::LandLimit:
      refuse("S_POPMSG_RECLAIMABLE_LAND_REACHES_LIMITATION");
      return false;
    case OrderRefusal::CarriagesFull:
      refuse("S_POPMSG_CARRIAGES_FULL");
      return false;
    case OrderRefusal::NoAssociation:
      logWarning("association is null!");
      refuse("S_POPMSG_NO_ASSOCIATION");
      return false;
    case OrderRefusal::AssociationNotWorking:
      refuse("S_POPMSG_ASSOCIATION_NOT_WORKING");
      return false;
    // A refusal without its own case gives only a log line and a sound. LimitReached belongs here,
    // which is why orderBuild words that one itself before calling this method.
    default:
      logWarning("the order was refused: " + std::to_string(static_cast<int>(r.refusal)));
      SoundManager::playError(1);
      return false;
  }
}

// --- Lookups ---

VillageObject* VillageScene::getGridAt(Cell axis) const {
  // The default is an empty handle, so an unknown cell and a view that has been destroyed both
  // give null.
  return gridDic.get(axis, {}).get();
}
VillageObject* VillageScene::getWildAt(Cell axis) const {
  return wildDic.get(axis, {}).get();
}
VillageObject* VillageScene::getBuildingView(Cell axis) const {
  if (axis.x < 0 || axis.y < 0) return nullptr;
  return bdDic.get(axis, {}).get();
}

// --- Camera ---

float VillageScene::getCameraSize() const {
  engine::Camera* cam = engine::Camera::main();
  return cam ? cam->orthographicSize : DEFAULT_CAMERA_SIZE;
}

void VillageScene::setCameraSize(float size) {
  if (engine::Camera* cam = engine::Camera::main()) cam->orthographicSize = size;
  GameObject* obj = engine::World::find("MainCamera", true);
  if (auto* mover = obj ? obj->getComponent<SmoothCamera2D>() : nullptr)
    mover->setPosition(mover->position());
}

void VillageScene::zoomIn(float minSize) {
  const float size = getCameraSize();
  if (size <= minSize) return;
  // Each step halves the size but stops at minSize: with a limit of 4, a size of 10 goes to 5 and
  // then to 4. The scroll speed falls by one default step and never below one.
  setCameraSize(std::max(size * 0.5f, minSize));
  cameraScrollSpeed = std::max(cameraScrollSpeed - DEFAULT_CAMERA_SCROLL_SPEED, DEFAULT_CAMERA_SCROLL_SPEED);
  log("cameraSize: " + MyUtils::formatFloat(getCameraSize()) +
      ", cameraScrollSpeed: " + MyUtils::formatFloat(cameraScrollSpeed));
}

void VillageScene::zoomOut(float maxSize) {
  const float size = getCameraSize();
  // maxSize decides only whether another step is taken; the result is not cut to it. With a limit
  // of 16, a size of 8 goes to 16, and the next call changes nothing.
  if (size >= maxSize) return;
  setCameraSize(size * 2.0f);
  cameraScrollSpeed += DEFAULT_CAMERA_SCROLL_SPEED;
  log("cameraSize: " + MyUtils::formatFloat(getCameraSize()) +
      ", cameraScrollSpeed: " + MyUtils::formatFloat(cameraScrollSpeed));
}

void VillageScene::didMouseScrollWheel(bool bForward) {
  if (bForward)
    zoomIn(4.0f);
  else
    zoomOut(16.0f);
  // The test amounts to a size above 4, which is the smallest size zoomIn allows here: 4 ends the
  // zoomed-out mode and 8 turns it on.
  bZoomOutMode = getCameraSize() * 0.5f > 2.0f;
  if (bZoomOutMode) {
    hidePopMenu();
    tip("S_POPMSG_DOULBE_CLICK_MAP_FOCUS", 1, 10);
  }
}

void VillageScene::didPinch(float diff) {
  // A pinch of 30 or less either way leaves the size alone, though the mode is still worked out
  // again below. Zooming out stops earlier than with the wheel, at 12 instead of 16.
  if (diff > 30.0f)
    zoomOut(12.0f);
  else if (diff < -30.0f)
    zoomIn(4.0f);
  bZoomOutMode = getCameraSize() * 0.5f > 2.0f;
  if (bZoomOutMode) {
    hidePopMenu();
    tip("S_POPMSG_DOULBE_CLICK_MAP_FOCUS", 3, 10);
  }
}

void VillageScene::didDoubleClick(engine::Vec3 mousePos) {
  BaseScene::didDoubleClick(mousePos);
  if (bZoomOutMode) focusPos({mousePos.x, mousePos.y});
}

void VillageScene::focusPos(Vec2 pos) {
  // Returns to normal view in one go: size, place, scroll speed and mode are set together, so the
  // speed steps gathered by zoomOut do not linger at the default size.
  if (engine::Camera* cam = engine::Camera::main()) cam->orthographicSize = DEFAULT_CAMERA_SIZE;
  GameObject* obj = engine::World::find("MainCamera", true);
  if (auto* mover = obj ? obj->getComponent<SmoothCamera2D>() : nullptr) mover->setPosition(pos);
  cameraScrollSpeed = DEFAULT_CAMERA_SCROLL_SPEED;
  bZoomOutMode = false;
}

// --- Selection and building ---

void VillageScene::didSelectObject(VillageObject* vobj) {
  // Hiding either panel can drop the selection through its didHideCB, so the panels are closed
  // before the new view is stored; the other way round the fresh selection would be lost.
  hidePopMenu(true);
  hidePopItemChooser();
  resetSelectedObj();
  selectedObj = vobj;
  if (vobj) vobj->highlight();
}

void VillageScene::resetSelectedObj() {
  // The highlight is taken off while the view can still be reached; a handle whose view has been
  // destroyed tests false and is just cleared.
  if (selectedObj) selectedObj->unhighlight();
  selectedObj.reset();
}

void VillageScene::showBuildPopMenu() {
  if (!selectedObj) return;
  PopMenuOptions options;
  // The association is offered only while the village has none. In each pair the second string is
  // a method name that has to be listed in callTable.
  if (village && !village->bHasAssociation)
    options.set("Name/S_BUILDING_NAME_ASSOCIATION", "doSelectBuildingAssociation");
  options.set("Name/S_BUILDING_NAME_MARKET", "doSelectBuildingMarket");
  options.set("Name/S_BUILDING_NAME_TAVERN", "doSelectBuildingTavern");
  options.set("S_BUILDING_KIND_RESIDENCE", "doSelectBuildingResidence");
  options.set("S_BUILDING_KIND_COMMERCIAL", "doSelectBuildingCommercial");
  showPopMenu(&selectedObj->gameObject(), &options);
}

bool VillageScene::isBuildingUnderLimit(Building::Type type) const {
  return village && VillageOrders::isBuildingUnderLimit(*village, type);
}

void VillageScene::didChooseBuild(Building::Type type) {
  // Building is possible only on a selected empty plot. The check also covers a selection that was
  // dropped while the menu was open.
  if (!selectedObj || selectedObj->kind != VillageObject::Kind::Grid) {
    logWarning("selectedObj is null!");
    return;
  }
  log("didChooseBuildingKind: " + std::string(enums::name(type)) +
      ", selectedObj: " + selectedObj->gameObject().name());
  // The cell is copied now because hiding the menu below drops selectedObj.
  const Cell axis = selectedObj->axis;
  // During the lesson on the guild any other building is turned down with a hint. The menu stays
  // open, so the player can choose again at once.
  if (bTutorialEnabled && tutorialState == TutorialSteps::kBuildGuild &&
      type != Building::Type::Association) {
    alert(MyUtils::getStringWithDetection(
        "Tutorial/S_TUT_CLICK_SOMETHING_TO_PROCEED",
        MyUtils::buildColorfulText(Building::getNameByType(Building::Type::Association, 0),
                                   MyColor::parameterColor1)));
    SoundManager::playNotify(1);
    return;
  }
  if (type == Building::Type::Factory) {
    // Hiding the menu drops the selection: the plot is selected again for the chooser.
    engine::Ref<VillageObject> plot = selectedObj;
    hidePopMenu(true);
    if (!plot) return;
    selectedObj = plot;
    plot->highlight();
    // A factory needs a product before it has a price, so the chooser opens here and neither the
    // limit check nor the confirmation below is reached.
    showPopItemChooser(plot.get());
    return;
  }
  hidePopMenu(true);
  // Checked before the player is asked for money; orderBuild can still answer LimitReached if the
  // count has changed by then.
  if (!isBuildingUnderLimit(type)) {
    refuse(MyUtils::getStringWithDetection("Popup/S_POPMSG_BUILDING_NUMBER_REACHES_LIMITATION",
                                           Building::getNameByType(type, 0)));
    return;
  }
  confirmBuild(axis, type, 0);
}

int VillageScene::getBuildCost(Building::Type type, int targetItemKey) const {
  return village ? VillageOrders::buildCost(*village, type, targetItemKey)
                 : Building::getBuildCost(type, targetItemKey);
}

std::string VillageScene::costMessage(const std::string& text) {
  return text + "\n" + MyUtils::getStringWithDetection("S_REQ_COST") + ":";
}

void VillageScene::confirmBuild(Cell axis, Building::Type type, int targetItemKey,
                                const std::string& replacedMsg) {
  log("[confirmBuild] axis: " + cellText(axis) + ", type: " + std::string(enums::name(type)) +
      ", targetItemKey: " + std::to_string(targetItemKey));
  const std::string msg = replacedMsg.empty()
                              ? MyUtils::getStringWithDetection(
                                    "Popup/S_POPMSG_BUILD_NEW_BUILDING",
                                    MyUtils::buildColorfulText(Building::getNameByType(type, targetItemKey),
                                                               MyColor::parameterColor1))
                              : replacedMsg;
  lastAskedCost = getBuildCost(type, targetItemKey);
  // The cell, type and item are captured by value, so the order does not depend on the selection
  // still being there when the player agrees. Declining closes the chooser and drops the
  // selection; agreeing leaves that to orderBuild.
  confirmMoney(
      costMessage(msg), lastAskedCost,
      [this, axis, type, targetItemKey] { orderBuild(axis, type, targetItemKey); },
      [this] {
        hidePopItemChooser();
        resetSelectedObj();
      });
}

bool VillageScene::orderBuild(Cell axis, Building::Type type, int targetItemKey) {
  if (!village) return false;
  const OrderResult r = VillageOrders::orderBuild(*village, axis, type, targetItemKey);
  // Handled ahead of showOrderResult because this message needs the building's name, which the
  // result is not asked for.
  if (r.refusal == OrderRefusal::LimitReached) {
    refuse(MyUtils::getStringWithDetection("Popup/S_POPMSG_BUILDING_NUMBER_REACHES_LIMITATION",
                                           Building::getNameByType(type, 0)));
    return false;
  }
  if (!showOrderResult(r)) return false;
  // Reached only after an accepted order: a refusal returns earlier and leaves the chooser and the
  // selection as they are.
  hidePopItemChooser();
  resetSelectedObj();
  SoundManager::play("build_sound");
  if (type == Building::Type::Association) attemptShowNextTutorial(TutorialSteps::kBuildGuild, false);
  return true;
}

void VillageScene::didSelectBuilding(VillageObject* bv) {
  if (bTutorialEnabled) {
    alertFinishTutorialFirst();
    return;
  }
  if (!bv || !bv->building) {
    logWarning("data is null!");
    return;
  }
  // In upgrade mode a click orders the upgrade at once, without the money question that
  // confirmUpgrade asks; outside it the click opens the building's sheet.
  if (bUpgradeMode) {
    processUpgradeRoutine(bv->building);
    return;
  }
  showBuildingInfo(bv);
}

void VillageScene::confirmUpgrade(std::shared_ptr<Building> bd) {
  if (!bd) return;
  lastAskedCost = bd->getUpgradeCost();
  const std::string msg = MyUtils::getStringWithDetection(
      "Popup/S_POPMSG_UPGRADE_BUILDING", MyUtils::buildColorfulText(bd->name(), MyColor::parameterColor1));
  // The callback shares ownership of the record, so the building stays valid while the dialog is
  // open even if its view is rebuilt.
  confirmMoney(costMessage(msg), lastAskedCost, [this, bd] { processUpgradeRoutine(bd); });
}

bool VillageScene::processUpgradeRoutine(std::shared_ptr<Building> bd) {
  if (!bd || !village) return false;
  // Both ways to an upgrade, the mode and the confirmation, meet here, so refusals are shown in
  // one place and the sheet and sound follow only an accepted order.
  if (!showOrderResult(VillageOrders::orderUpgrade(*village, *bd))) return false;
  // The upgrade runs as a job now: its sheet has nothing left to offer.
  if (BuildingInfoDialog* d = BuildingSheetLayouts::forScene(*this); d && d->isVisible()) d->hide();
  SoundManager::play("build_sound");
  return true;
}

void VillageScene::didSelectWild(VillageObject* wv) {
  if (bTutorialEnabled) {
    alertFinishTutorialFirst();
    return;
  }
  if (!wv || !village) return;
  // The bare refusal is wrapped in a result so that showOrderResult can word it. Testing before
  // the dialog spares the player a price for land that may not be cleared.
  OrderResult allowed;
  allowed.refusal = VillageOrders::mayReclaim(*village, wv->axis);
  if (!allowed) {
    showOrderResult(allowed);
    return;
  }
  // Reclaim mode orders straight away; otherwise the cost has to be confirmed first.
  if (bReclaimMode)
    processRemoveWild(wv->axis);
  else
    confirmRemoveWild(wv);
}

void VillageScene::confirmRemoveWild(VillageObject* wv) {
  if (!wv) {
    logWarning("wv is null!");
    return;
  }
  // The callback takes the cell, not wv: a finished job can rebuild the plots while the dialog is
  // open and destroy the view.
  const Cell axis = wv->axis;
  lastAskedCost = calculateRemoveWildCost();
  confirmMoney(costMessage(MyUtils::getStringWithDetection("Popup/S_POPMSG_REMOVE_WILD")), lastAskedCost,
               [this, axis] { processRemoveWild(axis); });
}

bool VillageScene::processRemoveWild(Cell axis) {
  if (!village || !showOrderResult(VillageOrders::orderReclaim(*village, axis))) return false;
  SoundManager::play("cut_tree_sound");
  return true;
}

int VillageScene::getTotalReclaimedLand() const {
  return village ? VillageOrders::reclaimedLand(*village) : 0;
}

int VillageScene::calculateRemoveWildCost() const {
  return village ? VillageOrders::reclaimCost(*village) : 0;
}

void VillageScene::didSelectJob(VillageObject* jv) {
  if (!jv) return;
  const Cell axis = jv->axis;
  log("didSelectJob: " + cellText(axis));
  // Here too the cell is captured, since the countdown view may be gone before the answer.
  // Agreeing removes the record's job and rebuilds only the job views, as the plot itself has not
  // changed.
  confirm("S_POPMSG_CANCEL_JOB", [this, axis] {
    if (village) village->removeJob(axis);
    updateJobs();
    SoundManager::playRemove(1);
  });
}

// --- Modes ---

void VillageScene::doSwitchUpgradeMode() {
  bUpgradeMode = !bUpgradeMode;
  // The two modes exclude each other. The other flag is cleared before its display method runs,
  // because that method reads the flag to decide between tinting and restoring.
  if (bReclaimMode) {
    bReclaimMode = false;
    updateDisplayByReclaimMode();
  }
  updateDisplayByUpgradeMode();
  hidePopMenu();
  if (bUpgradeMode) tip("S_POPMSG_SWITCH_BUILDING_UPGRADE_MODE", 3, 10);
}

void VillageScene::doSwitchReclaimMode() {
  bReclaimMode = !bReclaimMode;
  // The same exchange the other way round: leaving upgrade mode also hides the plates that it had
  // opened on the buildings.
  if (bUpgradeMode) {
    bUpgradeMode = false;
    updateDisplayByUpgradeMode();
  }
  updateDisplayByReclaimMode();
  hidePopMenu();
  if (bReclaimMode) tip("S_POPMSG_SWITCH_RECLAIM_MODE", 3, 10);
}

void VillageScene::updateDisplayByUpgradeMode() {
  if (btnUpgradeMode)
    if (GameObject* halo = btnUpgradeMode->gameObject().findChild("Halo")) halo->setActive(bUpgradeMode);
  // The info button is off in both modes. In upgrade mode the plates are already open, and
  // hideMoreInfo would close them.
  if (btnViewInfo) btnViewInfo->interactable = !bUpgradeMode && !bReclaimMode;
  for (auto& [c, bv] : bdDic) {
    if (!bv) continue;
    if (bUpgradeMode) {
      // This tints the views that exist now; updatePlots applies the same colour and plates to
      // views it makes while the mode is on.
      bv->setSpriteColor(kUpgradeModeColor);
      bv->showMoreInfo(false);
    } else {
      bv->restoreSpriteColor();
      bv->hideMoreInfo();
    }
  }
}

void VillageScene::showMoreInfo(MyButton* btn) {
  BaseScene::showMoreInfo(btn);
  // false means no timer: the plates stay open until hideMoreInfo is called.
  for (auto& [c, bv] : bdDic)
    if (bv) bv->showMoreInfo(false);
}

void VillageScene::hideMoreInfo(MyButton* btn) {
  BaseScene::hideMoreInfo(btn);
  for (auto& [c, bv] : bdDic)
    if (bv) bv->hideMoreInfo();
}

void VillageScene::updateDisplayByReclaimMode() {
  if (btnReclaimMode)
    if (GameObject* halo = btnReclaimMode->gameObject().findChild("Halo")) halo->setActive(bReclaimMode);
  if (btnViewInfo) btnViewInfo->interactable = !bUpgradeMode && !bReclaimMode;
  // Only wild plots are tinted. A plot whose clearing ends during the mode loses its wild view in
  // updatePlots, and with it the tint.
  for (auto& [c, wv] : wildDic) {
    if (!wv) continue;
    if (bReclaimMode)
      wv->setSpriteColor(kReclaimModeColor);
    else
      wv->restoreSpriteColor();
  }
}

// --- Buttons ---

void VillageScene::doBack() {
  // The last lesson asks for this button: the lessons end and the way back opens.
  if (bTutorialEnabled && tutorialState == TUTORIAL_STATE_LAST_LESSON)
    showTutorial(TutorialSteps::kLessonsDone);
  // The flag is read again because showTutorial above may have ended the lessons; if it is still
  // set, the way to the map stays closed.
  if (bTutorialEnabled) {
    alertFinishTutorialFirst();
    return;
  }
  GameManager::changeScene(MAP_SCENE_NAME, GameManager::TRANSITION_BLINDS);
}

// The village's windows, each built the first time it opens.
void VillageScene::showBuildingInfo(VillageObject* bv) {
  if (!bv) {
    logWarning("data is null!");
    return;
  }
  if (BuildingInfoDialog* d = BuildingSheetLayouts::forScene(*this)) d->show(bv);
}

void VillageScene::doVillageInfo() {
  // Without a village the sheet is still given the null pointer; the sound and the lesson step
  // follow whether or not a dialog could be had.
  if (VillageInfoDialog* d = VillageSheetLayouts::forScene(*this)) d->show(village);
  SoundManager::play("bell_sound");
  // The lesson that asks for the sheet has been followed.
  attemptShowNextTutorial(TutorialSteps::kOpenVillageSheet, false);
}

void VillageScene::doMarket() {
  // The window opens only when no other dialog is visible, but the sound and the lesson step come
  // in either case.
  if (!MyDialog::getLastVisibleDialog()) {
    // Built once and kept in marketDlg; without a canvas nothing is built and the null test below
    // skips the opening.
    if (!marketDlg && UICanvas) marketDlg = &MarketLayouts::buildMarketDialog(*UICanvas, *this);
    if (MarketDialog* d = marketDlg.get()) d->show(village, nullptr);
  }
  SoundManager::play("crowd_sound");
  attemptShowNextTutorial(TutorialSteps::kOpenMarket, true);
}

void VillageScene::doTavern() {
  if (!MyDialog::getLastVisibleDialog())
    if (TavernDialog* d = TavernLayouts::dialogOf(*this)) d->show(village, nullptr);
  SoundManager::play("tavern_sound");
  attemptShowNextTutorial(TutorialSteps::kOpenTavern, true);
}

void VillageScene::doAddCarriage() {
  if (!GameData::Instance || !village) return;
  int lv = 0;
  OrderResult allowed;
  // The check also writes the offered level into lv, which the price, the message and the
  // downgrade button start from.
  allowed.refusal = VillageOrders::maySellCarriage(*village, &lv);
  if (!allowed) {
    showOrderResult(allowed);
    return;
  }
  // The level is shared by the OK and the downgrade button.
  auto level = std::make_shared<int>(lv);
  lastAskedCost = Carriage::getBuyCost(GameData::Instance->getCarriageNumber(), lv);
  // The callback reads *level when the player agrees, not lv, so the carriage bought has the level
  // last shown after any downgrades.
  confirmMoney(newCarriageMessage(lv), lastAskedCost, [this, level] {
    confirmedAddCarriage(*level);
    attemptShowNextTutorial(TutorialSteps::kBuyCarriage, false);
  });
  // Fetched after confirmMoney, so that the extra button goes on the dialog that has just been set
  // up.
  MyConfirmDialog* dlg = getConfirmDlg();
  // At level 1 there is nothing lower to offer, so the downgrade button is not added.
  if (lv < 2 || !dlg) return;
  engine::Ref<VillageScene> self(*this);
  engine::Ref<MyConfirmDialog> dref(dlg);
  // Each press lowers the shared level by one, down to 1. From 3, the first press gives 2 and
  // keeps the button; the second gives 1 and hides it.
  dlg->setMiddleButtonFunc(MyUtils::getStringWithDetection("S_DOWNGRADE"), [self, dref, level] {
    if (!self || !dref || !GameData::Instance) return;
    *level = std::max(*level - 1, 1);
    self->log("downgrade! " + std::to_string(*level));
    if (*level <= 1 && dref->btnMiddle) dref->btnMiddle->setActive(false);
    // The price belongs to the level, so the remembered cost, the message and the money panel are
    // all renewed together; otherwise the dialog would show one level and the price of another.
    self->lastAskedCost = Carriage::getBuyCost(GameData::Instance->getCarriageNumber(), *level);
    dref->updateMessage(self->newCarriageMessage(*level));
    dref->updateCustPanel(self->createConfirmCustMoneyPanel(self->lastAskedCost));
    SoundManager::playBeep(1);
  });
}

std::string VillageScene::newCarriageMessage(int lv) const {
  return costMessage(MyUtils::getStringWithDetection(
      "Popup/S_POPMSG_CREATE_NEW_CARRIAGE",
      MyUtils::buildColorfulText("L" + std::to_string(lv), MyColor::parameterColor1)));
}

bool VillageScene::confirmedAddCarriage(int targetLv) {
  log(">>>>>>>>>> targetLv: " + std::to_string(targetLv));
  if (!village) return false;
  const OrderResult r = VillageOrders::buyCarriage(*village, targetLv);
  // A refusal has already been shown by this call, so the popup, the panel refresh and the sound
  // are left out.
  if (!showOrderResult(r)) return false;
  // The popup takes the cost from the order's result and not from lastAskedCost, which only
  // records what the dialog asked.
  if (statusBar) statusBar->showPopupedMoney(-r.cost, true);
  updateStatusBar();
  updateCarriagesPanel();
  SoundManager::playBuy();
  return true;
}

void VillageScene::processEscapeFunc() {
  // One press closes one thing: the menu first, then the chooser, and only with both closed does
  // the base scene handle the key.
  if (popMenu && popMenu->isVisible()) {
    hidePopMenu(true);
    resetSelectedObj();
    return;
  }
  if (popItemChooser && popItemChooser->isVisible()) {
    hidePopItemChooser();
    resetSelectedObj();
    return;
  }
  BaseScene::processEscapeFunc();
}

const engine::CallTableBase* VillageScene::callTable() const {
  // A function-local static is built on the first call and then shared by all scenes of this
  // class, which works because it holds member pointers and no instance. Each string must equal
  // the name used by a button or menu entry, such as those set in showBuildPopMenu; after renaming
  // a method, both places have to be changed.
  static const engine::CallTable<VillageScene> table(
      testingCallTable(), {
                              {"doBack", &VillageScene::doBack},
                              {"doVillageInfo", &VillageScene::doVillageInfo},
                              {"doMarket", &VillageScene::doMarket},
                              {"doTavern", &VillageScene::doTavern},
                              {"doAddCarriage", &VillageScene::doAddCarriage},
                              {"doSwitchUpgradeMode", &VillageScene::doSwitchUpgradeMode},
                              {"doSwitchReclaimMode", &VillageScene::doSwitchReclaimMode},
                              {"doSelectBuildingAssociation", &VillageScene::doSelectBuildingAssociation},
                              {"doSelectBuildingMarket", &VillageScene::doSelectBuildingMarket},
                              {"doSelectBuildingTavern", &VillageScene::doSelectBuildingTavern},
                              {"doSelectBuildingResidence", &VillageScene::doSelectBuildingResidence},
                              {"doSelectBuildingCommercial", &VillageScene::doSelectBuildingCommercial},
                              {"doChooseItemTypeToBuild", &VillageScene::doChooseItemTypeToBuild},
                              {"doClickBuff", &VillageScene::doClickBuff},
                              {"doClickCarriageBlock", &VillageScene::doClickCarriageBlock},
                          });
  return &table;
}
