// Pictures of the map's fights and finds: an event, a chest and a loot spot beside a village, a
// fight replayed in normal and big size, and the result window of an opened chest.
#include "app/screenshots.h"
#include "dialogs/result_dialog.h"
#include "scenes/map/map_scene.h"
#include "scenes/map/replay_panel.h"
#include "world/carriage.h"
#include "world/carriage_event.h"
#include "world/coupon.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/map_event.h"
#include "world/temp_data.h"
#include "world/village.h"

namespace {

using engine::testing::Harness;

// A carriage with strong guards at the first village, the camera close on it.
std::shared_ptr<Carriage> guardedCarriage(int guards) {
  MapScene* s = MapScene::Instance.get();
  GameData* gd = GameData::Instance.get();
  if (!s || !gd) return nullptr;
  shots::prepareMidGame();
  gd->setTutorialCompleted();
  const Cell home = gd->villages.front()->coordinate;
  auto c = Carriage::getInstance(home, 3);
  c->maxMonsters = guards;
  const int keys[] = {101, 512, 812, 101, 512, 812, 101, 512, 812, 101, 512, 812};
  for (int i = 0; i < guards; ++i) {
    auto g = Creature::getInstance(keys[i % 12], Creature::Rarity::Normal);
    g->assignLevel(20 + i);
    c->addMonster(g);
  }
  gd->addCarriage(c);
  s->updateDisplay();
  s->focusPos(gd->villages.front()->getPosition());
  return c;
}

void prepareFinds() {
  MapScene* s = MapScene::Instance.get();
  GameData* gd = GameData::Instance.get();
  TempData* td = TempData::Instance();
  if (!s || !gd || !td) return;
  shots::prepareMidGame();
  const Cell home = gd->villages.front()->coordinate;
  auto e = MapEvent::getInstance(MapEvent::Type::Tower);
  e->axis = {home.x + 2, home.y};
  gd->addMapEvent(e);
  td->addChest({home.x, home.y + 2}, 101, 6, 600);
  auto spot = MapLootSpot::getInstance({home.x - 2, home.y});
  spot->enemyList = GameManager::generateEnemies(4, 0, true);
  td->addLootSpot(spot->axis, spot);
  s->initEvents();
  s->initChests();
  s->initLootSpots();
  s->focusPos(gd->villages.front()->getPosition());
}

void prepareReplay(bool bBig) {
  MapScene* s = MapScene::Instance.get();
  auto c = guardedCarriage(bBig ? 10 : 4);
  if (!s || !c) return;
  auto ev = c->triggerFight(GameManager::generateEnemies(bBig ? 12 : 4, 0, true), false, false);
  if (ev) s->showReplay(ev, bBig, {});
}

void prepareResult() {
  MapScene* s = MapScene::Instance.get();
  TempData* td = TempData::Instance();
  if (!s || !td) return;
  shots::prepareMidGame();
  td->tmpResultDic.emplace();
  td->tmpResultDic->set(305, 3);
  td->tmpResultDic->set(101, 12);
  td->tmpResultDic->set(203, 40);
  td->tmpResultDic->set(Coupon::getKey(Coupon::Type::Exp_More), 1);
  td->tmpResultDic->set(Coupon::getKey(Coupon::Type::Tavern), 2);
  s->showResultDialog(static_cast<int>(ResultDialog::WorkingMode::Open_Chest), 0.0f);
}

const ShotRegistrar kMapFightShots({
    {"map_fight_finds", "MapScene", 1.0, [](Harness&) { prepareFinds(); }},
    {"map_fight_replay", "MapScene", 0.45, [](Harness&) { prepareReplay(false); }},
    {"map_fight_replay_big", "MapScene", 0.65, [](Harness&) { prepareReplay(true); }},
    {"map_fight_result", "MapScene", 1.0, [](Harness&) { prepareResult(); }},
});

}  // namespace
