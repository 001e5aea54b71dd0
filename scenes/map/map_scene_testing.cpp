// The map's developer hooks: carriages, events, chests and loot spots made on the spot, clock jumps,
// army attacks, fights, the fog reveal and a few reports. Only the testing panel reaches them. Every
// hook works on the lists as they are: a short or empty list of villages or carriages is skipped,
// never indexed past its end.
#include <memory>
#include <string>

#include "core/my_utils.h"
#include "core/utils_time.h"
#include "engine/callable.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "framework/my_dialog.h"
#include "framework/sound_manager.h"
#include "framework/utils_delay.h"
#include "layouts/layout_builders.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_scene.h"
#include "scenes/map/map_village_view.h"
#include "scenes/map/replay_panel.h"
#include "world/carriage.h"
#include "world/carriage_event.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/map_event.h"
#include "world/temp_data.h"
#include "world/village.h"

namespace {

// The village the carriage cheats start from: the 30th when the run has it, else the last one.
std::shared_ptr<Village> testingHomeVillage(const GameData& gd) {
  // Has to come before the index is worked out: size() is unsigned, so 0 - 1 would wrap to a huge
  // number. With 40 villages the index is 29, with 12 it is 11.
  if (gd.villages.empty()) return nullptr;
  const size_t idx = gd.villages.size() > 29 ? 29 : gd.villages.size() - 1;
  return gd.villages[idx];
}

// With 100 crystals, 65 are taken and 35 remain.
void bringCrystalsDownTo35(GameData& gd) {
  // Refused (and nothing changes) with 35 or fewer.
  if (gd.crystal() > 35) gd.decreaseCrystal(gd.crystal() - 35, false);
}

}  // namespace

// Gives the first carriage in list order whose view still exists, or null. The hooks that need
// some carriage use it, so they act on the same one while the list stays unchanged.
CarriageView* MapScene::testing_firstCarriageView() const {
  for (const auto& c : carriageList)
    if (CarriageView* cv = c.get()) return cv;
  return nullptr;
}

// A visible replay panel takes this hook over from the base scene, while testing2 and testing3
// address the panel in addition to their other work.
void MapScene::testing1() {
  if (ReplayPanel* rp = replayPanel.get(); rp && rp->isVisible())
    rp->testing1();
  else
    BaseScene::testing1();
  MyUtils::clearLog();
  if (GameData::Instance && GameData::Instance->checkLastTriggerHumanArmy(true)) _clock.triggerHumanArmy(0);
}

void MapScene::testing2() {
  if (ReplayPanel* rp = replayPanel.get(); rp && rp->isVisible()) rp->testing2();
  GameManager::reloadVillagesData();
  // Copies: a battle's end may rebuild the view lists.
  std::vector<engine::Ref<MapVillageView>> villages = villageList;
  // Each ref is resolved just before use, since ending one battle may destroy views that come
  // later in the copy.
  for (auto& v : villages)
    if (MapVillageView* vv = v.get()) battleTimeUp(vv);
  std::vector<engine::Ref<CarriageView>> carriages = carriageList;
  for (auto& c : carriages)
    if (CarriageView* cv = c.get()) cv->removeFightingAnim();
  if (std::shared_ptr<GameData> gd = GameData::Instance)
    for (const auto& a : gd->getHumanArmies()) gd->removeHumanArmy(a);
  // Runs after the old armies are removed, so the clock sets up its armies anew.
  _clock.initHumanArmies(false);
}

void MapScene::testing3() {
  BaseScene::testing3();
  if (GameData::Instance) {
    if (std::shared_ptr<Village> v = GameData::Instance->getVillage(0)) showVillageInfo(v);
  }
  if (ReplayPanel* rp = replayPanel.get(); rp && rp->isVisible()) rp->play();
}

void MapScene::testing4() {
  BaseScene::testing4();
  GameManager::initVillagePriceScoreDic(true);
  GameManager::logAllVillagePriceScore();
}

// The fight is settled at once by triggerFight; only its display waits. The animation length and
// the delay are both 2 seconds and have to change together, or the result appears too early or too
// late.
void MapScene::testing5() {
  BaseScene::testing5();
  MyUtils::logRed("triggerFight!");
  CarriageView* cv = testing_firstCarriageView();
  if (!cv) return;
  std::shared_ptr<CarriageEvent> ev = cv->travel().triggerFight();
  if (!ev) return;
  cv->playFightingAnim(2.0f);
  // Refs rather than raw pointers go into the delayed call, because the scene or the carriage may
  // be gone two seconds later. In that case nothing is played.
  engine::Ref<MapScene> self(this);
  engine::Ref<CarriageView> view(cv);
  MyUtilsDelay::delayProcess(2.0f, [self, view, ev] {
    MapScene* s = self.get();
    CarriageView* v = view.get();
    if (!s || !v) return;
    v->playFightResult(ev);
    if (ev->bVictory) {
      SoundManager::playYell();
    } else {
      // The views are refreshed before the contact check, which looks only through the view list
      // and would miss a spot just left by the lost fight. The carriage's ref is read again in
      // case its view went away in between.
      s->initLootSpots();
      if (CarriageView* again = view.get()) s->checkLootSpotsByCarriage(again);
    }
  });
}

void MapScene::testing6() {
  BaseScene::testing6();
  testing_clearAll();
  if (bShiftPressed) GameManager::feedCarriages(4, true);
  const engine::Vec3 c = getCameraCenter();
  // The camera's place is stored before reset, while it is still the one the user was looking at.
  if (TempData* td = TempData::Instance()) td->mapCenter = {c.x, c.y};
  reset(false);
  testingIndex = 0;
  // Comes after the reset and before the status bar is refreshed, so the bar shows the lowered
  // amount.
  if (GameData::Instance) bringCrystalsDownTo35(*GameData::Instance);
  updateStatusBar();
}

void MapScene::doTesting1() {
  testing_checkProgress(86400);
}

// Instead of moving the clock forward, this moves the last check back: with 3600 the routine finds
// that an hour has passed since it last ran. Zero stands for a default of one hour, or one day
// with shift held. The log line comes before that choice and so prints 0.
void MapScene::testing_checkProgress(int seconds) {
  log(">>>>>> checkProgressRoutine: " + std::to_string(seconds));
  if (seconds == 0) seconds = bShiftPressed ? 86400 : 3600;
  if (!GameData::Instance) return;
  // The cast widens the seconds before the multiplication, as a day counted in ticks can exceed 32
  // bits.
  GameData::Instance->lastCheckProgressTime =
      DateTime(MyUtilsTime::getNowDate().ticks() - static_cast<int64_t>(seconds) * DateTime::kTicksPerSecond,
               DateTimeKind::Utc);
  _clock.checkProgressRoutine(-1, true);
  if (TempData* td = TempData::Instance()) td->bCheckProgressByRealTime = true;
  // The routine may have changed the events, so their views are rebuilt from the data.
  initEvents();
}

// A count of -1 adds one carriage to those present; any other count clears them first, so 0 only
// clears. Nothing happens while a dialog is visible.
void MapScene::testing_createCarriages(int count, bool bByCameraPos) {
  if (!MyDialog::getVisibleDialogs().empty()) return;
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (!gd) return;
  std::shared_ptr<Village> home = testingHomeVillage(*gd);
  // Without a village to stand on and without the camera there is no cell to put them on.
  if (!bByCameraPos && !home) return;
  if (count == -1) {
    count = 1;
  } else {
    gd->clearCarriages();
  }
  // Read after the clearing so that default names go on from what is left: with three carriages
  // kept, the next gets number 4, and after a full clear the numbers start at 1.
  const int n = static_cast<int>(gd->carriages.size());
  const engine::Vec3 center = getCameraCenter();
  for (int i = 0; i < count; ++i) {
    // The {0, 0} cell is only a placeholder: without a village the code gets here only in camera
    // mode, which overwrites it just below.
    Cell cell = home ? home->coordinate : Cell{0, 0};
    if (bByCameraPos)
      cell = getGridAxis(
          {center.x + engine::Random::range(-2.0f, 2.0f), center.y + engine::Random::range(-2.0f, 2.0f)});
    std::shared_ptr<Carriage> cr = Carriage::getInstance(cell, 1);
    cr->name = Carriage::getDefaultName(n + i + 1);
    // The first refusal ends the whole loop. Carriages added before it stay, and the display is
    // still updated.
    if (!gd->addCarriage(cr)) break;
    growl("has add a carriage " + cr->name, false, -1.0f);
    cr->incrUpgradedAttr(Carriage::Attr::Guard, 2);
    cr->init();
    const int key = Creature::getKey(Creature::Kind::Undead, 1);
    // The two breaks keep this loop finite: if a creature cannot be made or is refused, the
    // carriage would never become full.
    while (!cr->isMonsterFull()) {
      std::shared_ptr<Creature> m = Creature::getInstance(key, Creature::Rarity::Epic);
      if (!m) break;
      m->assignLevel(engine::Random::range(1, 6));
      if (!cr->addMonster(m)) break;
    }
  }
  updateDisplay();
}

void MapScene::testing_addEvent() {
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (!gd) return;
  const engine::Vec3 c = getCameraCenter();
  std::shared_ptr<MapEvent> e = MapEvent::getInstance(MapEvent::decideType());
  e->axis = getGridAxis({c.x, c.y});
  if (!gd->addMapEvent(e)) return;
  initEvents();
  // The event may land right under a carriage that is standing still, so contact is tested by hand
  // once the view exists.
  if (CarriageView* cv = testing_firstCarriageView()) checkEventsByCarriage(cv);
}

void MapScene::testing_addChest() {
  TempData* td = TempData::Instance();
  if (!td) return;
  const engine::Vec3 c = getCameraCenter();
  const int itemKey = 101 + engine::Random::range(0, 6);
  td->addChest(getGridAxis({c.x, c.y}), itemKey, engine::Random::range(20, 41), 0);
  // Rebuilds every chest view, so the tip about losing chests is shown again too.
  initChests();
  if (CarriageView* cv = testing_firstCarriageView()) checkChestsByCarriage(cv);
}

void MapScene::testing_addLootSpot() {
  TempData* td = TempData::Instance();
  if (!td) return;
  const engine::Vec3 c = getCameraCenter();
  const Cell cell = getGridAxis({c.x, c.y});
  log("testing_addLootSpot: " + cellText(cell));
  if (td->addLootSpot(cell, MapLootSpot::getInstance(cell)))
    initLootSpots();
  else
    log("add loot spot failed!");
  // Runs even when the spot was refused, and then tests the carriage against the views already
  // there.
  if (CarriageView* cv = testing_firstCarriageView()) checkLootSpotsByCarriage(cv);
}

void MapScene::testing_markVillages() {
  ++testingIndex;
  MyUtils::clearLog();
  // Odd counts show the marks and even counts hide them. testing_clearAll and testing6 set the
  // counter to 0, so the next call after them shows the marks.
  const bool bShow = testingIndex % 2 != 0;
  for (auto& v : villageList)
    if (MapVillageView* vv = v.get()) bShow ? vv->showMark() : vv->hideMark();
}

void MapScene::testing_processPriceChange() {
  if (GameData::Instance) GameData::Instance->processPriceChange();
}

// For loot spots, chests and events, the data is emptied first and the matching init call follows.
// The init calls build views from the data, so the other order would bring the old views straight
// back.
void MapScene::testing_clearAll() {
  MyUtilsDelay::clearAllTempObjects();
  clearVillages();
  clearCarriages();
  std::shared_ptr<GameData> gd = GameData::Instance;
  auto removeArmies = [&gd] {
    if (gd)
      for (const auto& a : gd->getHumanArmies()) gd->removeHumanArmy(a);
  };
  removeArmies();
  if (TempData* td = TempData::Instance()) {
    td->clearLootSpots();
    initLootSpots();
    td->chestDic.clear();
    // With no chests left this only clears the views and gives no tip.
    initChests();
  }
  if (gd) gd->clearMapEvents();
  initEvents();
  removeArmies();
  _clock.initHumanArmies(false);
  hideUIs(true);
  testingIndex = 0;
  SoundManager::playReset(1);
}

// The fog from before the reveal is not kept: switching back starts from clearFog and then lets
// each live carriage open its surroundings, which has to come second. The result is saved in both
// directions.
void MapScene::testing_revealMap() {
  bRevealMap = !bRevealMap;
  if (bRevealMap) {
    revealFullMap();
  } else {
    clearFog();
    for (auto& c : carriageList)
      if (CarriageView* cv = c.get()) cv->removeNearbyFog();
  }
  saveMapData(true);
  SoundManager::playReset(1);
}

// Runs the daily check as if it were 86400 seconds, one day, later, without changing the clock.
// checkDaily fills diff, which is then passed on to the reward check.
void MapScene::testing_checkDailyReward() {
  const DateTime target(MyUtilsTime::getNowDate().ticks() + 86400LL * DateTime::kTicksPerSecond,
                        DateTimeKind::Utc);
  log("target date: " + MyUtilsTime::getTimestamp(target));
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (!gd) return;
  int diff = 0;
  const bool bNewDay = gd->checkDaily(target, diff);
  log("##### diffSeconds: " + std::to_string(diff));
  if (!bNewDay) return;
  gd->processPriceChange();
  // Prices change on any new day, but the reward check is not even called until the whole tutorial
  // is completed, because && stops at the first false.
  if (gd->isTutorialTriggered(Const::TutorialCategory::ALL_COMPLETED) && gd->checkDailyReward(diff))
    showDailyRewardDlg();
}

void MapScene::testing_showCustConfirm() {
  // A transparent panel with one big line, to try the confirmation's custom slot.
  engine::GameObject& panel =
      layout::rect("Cust Panel", nullptr, {0.0f, 0.0f}, {0.0f, 0.0f}, {}, {500.0f, 80.0f});
  engine::GameObject& textObj =
      layout::rect("Cust Text", &panel, {0.0f, 0.0f}, {0.0f, 0.0f}, {}, {400.0f, 80.0f});
  engine::Text& t = layout::text(textObj, "test1234", 72, layout::kTextDark, engine::TextAnchor::MiddleLeft);
  // Best fit may shrink the text from 72 down to 16 to keep it inside the 400 by 80 box.
  t.resizeTextForBestFit = true;
  t.resizeTextMinSize = 16;
  t.resizeTextMaxSize = 72;
  confirm(
      "Popup/S_POPMSG_RECALL_CARRIAGE", [] { MyUtils::log("okay!"); }, {}, std::nullopt, std::nullopt,
      &panel);
}

// Maps names to methods, so a new hook meant to be called by name needs an entry here. The table
// is static: it is built on the first call, together with its link to interactionCallTable(), and
// the returned pointer stays valid afterwards.
const engine::CallTableBase* MapScene::testingCallTable() const {
  static const engine::CallTable<MapScene> table(
      interactionCallTable(), {
                                  {"doTesting1", &MapScene::doTesting1},
                                  {"testing_checkProgress", &MapScene::testing_checkProgress},
                                  {"testing_addEvent", &MapScene::testing_addEvent},
                                  {"testing_addChest", &MapScene::testing_addChest},
                                  {"testing_addLootSpot", &MapScene::testing_addLootSpot},
                                  {"testing_markVillages", &MapScene::testing_markVillages},
                                  {"testing_processPriceChange", &MapScene::testing_processPriceChange},
                                  {"testing_clearAll", &MapScene::testing_clearAll},
                                  {"testing_revealMap", &MapScene::testing_revealMap},
                                  {"testing_checkDailyReward", &MapScene::testing_checkDailyReward},
                                  {"testing_showCustConfirm", &MapScene::testing_showCustConfirm},
                              });
  return &table;
}
