// Pictures of the map's fights and finds: an event, a chest and a loot spot beside a village (and
// the pop info a click on one gives), a fight replayed in normal and big size, and the result window
// of an opened chest.
#include "app/screenshots.h"
#include "core/const.h"
#include "dialogs/result_dialog.h"
#include "scenes/map/map_chest_view.h"
#include "scenes/map/map_loot_spot_view.h"
#include "scenes/map/map_scene.h"
#include "scenes/map/map_village_view.h"
#include "scenes/map/replay_panel.h"
#include "world/carriage.h"
#include "world/carriage_event.h"
#include "world/coupon.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/map_event.h"
#include "world/quest.h"
#include "world/replay_action.h"
#include "world/temp_data.h"
#include "world/village.h"

namespace {

using engine::testing::Harness;

// The village the late map's close picture looks at.
constexpr size_t kVillage = 14;

// A carriage of modest guards, so that the fight lasts a few turns.
std::shared_ptr<Carriage> guardedCarriage(int guards) {
  GameData* gd = GameData::Instance.get();
  if (!gd || gd->villages.size() <= kVillage) return nullptr;
  auto c = Carriage::getInstance(gd->villages[kVillage]->coordinate, 3);
  c->maxMonsters = guards;
  const int keys[] = {101, 512, 812};
  for (int i = 0; i < guards; ++i) {
    auto g = Creature::getInstance(keys[i % 3], Creature::Rarity::Normal);
    g->assignLevel(3 + i);
    c->addMonster(g);
  }
  return c;
}

void prepareFinds() {
  shots::prepareLateMap(false);
  MapScene* s = MapScene::Instance.get();
  GameData* gd = GameData::Instance.get();
  TempData* td = TempData::Instance();
  if (!s || !gd || !td || gd->villages.size() <= kVillage) return;
  const Cell at = gd->villages[kVillage]->coordinate;
  auto e = MapEvent::getInstance(MapEvent::Type::Tower);
  e->axis = {at.x + 2, at.y - 1};
  gd->addMapEvent(e);
  auto cave = MapEvent::getInstance(MapEvent::Type::Cave);
  cave->axis = {at.x - 2, at.y + 2};
  gd->addMapEvent(cave);
  td->addChest({at.x + 1, at.y + 2}, 101, 6, 600);
  auto spot = MapLootSpot::getInstance({at.x - 2, at.y - 1});
  spot->enemyList = GameManager::generateEnemies(4, 0, true);
  td->addLootSpot(spot->axis, spot);
  s->initEvents();
  s->initChests();
  s->initLootSpots();
  s->focusPos(gd->villages[kVillage]->getPosition());
}

void prepareReplay(bool bBig) {
  shots::prepareMidGame();
  MapScene* s = MapScene::Instance.get();
  auto c = guardedCarriage(bBig ? 10 : 4);
  if (!s || !c) return;
  auto ev = c->triggerFight(GameManager::generateEnemies(bBig ? 12 : 4, 0, true), false, false);
  if (ev) s->showReplay(ev, bBig, {});
}

// A fight told turn by turn, so that its pictures show known moments: the guards hit first, a
// guard falls for good in the enemies' answer, an enemy falls in the next turn, and the fight goes
// on two more turns before the guards win.
std::shared_ptr<CarriageEvent> scriptedFight() {
  auto ev = CarriageEvent::getInstance(CarriageEvent::Type::Assault);
  const int guardKeys[] = {101, 512, 812};
  for (int i = 0; i < 3; ++i) {
    auto g = Creature::getInstance(guardKeys[i], Creature::Rarity::Normal);
    g->assignLevel(4 + i);
    g->setGuid("g" + std::to_string(i + 1));
    ev->monsterList.push_back(g);
  }
  ev->monsterList[0]->bDeadForever = true;
  auto enemies = GameManager::generateEnemies(3, 0, true);
  for (size_t i = 0; i < enemies.size(); ++i) {
    enemies[i]->setGuid("e" + std::to_string(i + 1));
    ev->enemyList.push_back(enemies[i]);
  }
  const struct {
    const char *from, *to;
    int pts;
    bool bEnemy;
  } hits[] = {{"g1", "e1", 12, false},  {"g2", "e2", 9, false},  {"g3", "e1", 14, false},
              {"e1", "g1", 999, true},  {"e2", "g2", 7, true},   {"e3", "g3", 5, true},
              {"g2", "e1", 999, false}, {"g3", "e2", 11, false}, {"e2", "g2", 6, true},
              {"e3", "g3", 4, true},    {"g2", "e3", 8, false},  {"e3", "g2", 3, true}};
  for (const auto& h : hits) {
    auto a = ReplayAction::getInstance(ReplayAction::Type::Attack, h.from, h.to);
    a->hurtPts = h.pts;
    a->bEnemyTurn = h.bEnemy;
    ev->actList.push_back(a);
  }
  ev->bVictory = true;
  return ev;
}

// The scripted fight opened, played for `seconds`, then paused when asked.
void prepareScriptedReplay(Harness& h, double seconds, bool bPause) {
  shots::prepareMidGame();
  MapScene* s = MapScene::Instance.get();
  if (!s) return;
  s->showReplay(scriptedFight(), false, {});
  h.advance(seconds);
  if (bPause && s->replayPanel) s->replayPanel->doSwitchPlay();
}

void prepareResult() {
  shots::prepareMidGame();
  MapScene* s = MapScene::Instance.get();
  TempData* td = TempData::Instance();
  if (!s || !td) return;
  td->tmpResultDic.emplace();
  td->tmpResultDic->set(305, 3);
  td->tmpResultDic->set(101, 12);
  td->tmpResultDic->set(203, 40);
  td->tmpResultDic->set(Coupon::getKey(Coupon::Type::Exp_More), 1);
  td->tmpResultDic->set(Coupon::getKey(Coupon::Type::Tavern), 2);
  s->showResultDialog(static_cast<int>(ResultDialog::WorkingMode::Open_Chest), 0.0f);
}

// The close map on one village: robbers besiege it (the fight effect and the time the battle has
// left), or its quest is done (the completed mark over its quest icon).
void prepareVillageMark(bool bBattle) {
  shots::prepareLateMap(false);
  MapScene* s = MapScene::Instance.get();
  GameData* gd = GameData::Instance.get();
  if (!s || !gd || gd->villages.size() <= kVillage) return;
  const std::shared_ptr<Village> v = gd->villages[kVillage];
  s->focusPos(v->getPosition());
  if (bBattle) {
    s->playVillageFightingAnim(v->index, false);
    s->showBattleRemainTime(v->index, 754);
    return;
  }
  auto q = std::make_shared<Quest>();
  q->targetNum = 2;
  q->progress = 2;
  v->quest = q;
  if (MapVillageView* vv = s->getVillageView(v)) s->updateVillageQuestIcon(vv);
}

// The map scene settles first (its start centres the camera), then the picture's set-up.
void settleThen(Harness& h, void (*prepare)()) {
  h.advance(0.8);
  prepare();
}

// The finds, then a click on the chest or on the loot spot: its pop info tells what it holds.
void prepareFindInfo(bool bChest) {
  prepareFinds();
  MapScene* s = MapScene::Instance.get();
  if (!s) return;
  if (bChest && !s->chestList.empty() && s->chestList.front()) s->chestList.front()->didSelect();
  if (!bChest && !s->lootSpotList.empty() && s->lootSpotList.front()) s->lootSpotList.front()->didSelect();
}

const ShotRegistrar kMapFightShots({
    {"map_fight_finds", "MapScene", 0.6, [](Harness& h) { settleThen(h, &prepareFinds); }},
    {"map_fight_finds_chest_info", "MapScene", 0.6,
     [](Harness& h) { settleThen(h, [] { prepareFindInfo(true); }); }},
    {"map_fight_finds_spot_info", "MapScene", 0.6,
     [](Harness& h) { settleThen(h, [] { prepareFindInfo(false); }); }},
    {"map_fight_replay_start", "MapScene", 0.05,
     [](Harness& h) { settleThen(h, [] { prepareReplay(false); }); }},
    {"map_fight_replay_info", "MapScene", 0.05,
     [](Harness& h) {
       settleThen(h, [] {
         prepareReplay(false);
         // "View info" held down.
         if (MapScene* s = MapScene::Instance.get(); s && s->replayPanel)
           s->replayPanel->showMoreInfo(nullptr);
       });
     }},
    {"map_fight_replay", "MapScene", 0.25, [](Harness& h) { settleThen(h, [] { prepareReplay(false); }); }},
    // Paused in the first turn: its hits land and their damage flies up from the struck cards.
    {"map_fight_replay_hits", "MapScene", 0.45,
     [](Harness& h) {
       h.advance(0.8);
       prepareScriptedReplay(h, 0.12, true);
     }},
    // Paused after a guard and an enemy fell: the dead are grey, the guard gone for good marked.
    {"map_fight_replay_paused", "MapScene", 0.6,
     [](Harness& h) {
       h.advance(0.8);
       prepareScriptedReplay(h, 0.55, true);
     }},
    {"map_fight_replay_result", "MapScene", 1.6,
     [](Harness& h) {
       h.advance(0.8);
       prepareScriptedReplay(h, 0.1, false);
     }},
    // Big mode as it opens: ten cards a column on each side.
    {"map_fight_replay_big", "MapScene", 0.05,
     [](Harness& h) { settleThen(h, [] { prepareReplay(true); }); }},
    {"map_fight_result", "MapScene", 0.6, [](Harness& h) { settleThen(h, &prepareResult); }},
    {"map_army_battle", "MapScene", 0.6, [](Harness& h) { settleThen(h, [] { prepareVillageMark(true); }); }},
    {"map_quest_done", "MapScene", 0.6, [](Harness& h) { settleThen(h, [] { prepareVillageMark(false); }); }},
});

// --- More states of the result window: an exploration with its completed rate, an unlock, and
// nothing to show.

void showResult(ResultDialog::WorkingMode mode, float percent, bool bEmpty) {
  shots::prepareMidGame();
  MapScene* s = MapScene::Instance.get();
  TempData* td = TempData::Instance();
  if (!s || !td) return;
  td->tmpResultDic.emplace();
  if (bEmpty) {
    // Amounts of 0 are not shown.
    td->tmpResultDic->set(101, 0);
  } else if (mode == ResultDialog::WorkingMode::Explore) {
    td->tmpResultDic->set(Const::RESULT_EXP_BLOCK_KEY, 120);
    td->tmpResultDic->set(Const::GOLD_KEY, 5000);
    td->tmpResultDic->set(Const::CRYSTAL_KEY, 3);
    td->tmpResultDic->set(121, 4);
  } else {
    td->tmpResultDic->set(302, 1);
    td->tmpResultDic->set(Coupon::getKey(Coupon::Type::Build_Cheaper), 1);
  }
  s->showResultDialog(static_cast<int>(mode), percent);
}

const ShotRegistrar kResultStateShots({
    {"map_fight_result_explore", "MapScene", 0.6,
     [](Harness& h) {
       settleThen(h, [] { showResult(ResultDialog::WorkingMode::Explore, 0.456f, false); });
     }},
    {"map_fight_result_unlock", "MapScene", 0.6,
     [](Harness& h) {
       settleThen(h, [] { showResult(ResultDialog::WorkingMode::Unlock_Something, 0.0f, false); });
     }},
    {"map_fight_result_empty", "MapScene", 0.6,
     [](Harness& h) {
       settleThen(h, [] { showResult(ResultDialog::WorkingMode::Open_Chest, 0.0f, true); });
     }},
});

}  // namespace
