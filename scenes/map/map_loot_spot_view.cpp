/*
 * Lets a carriage fight for the cargo held at a loot spot and settles the result when the replay
 * closes. trigger fights the enemyList stored in the record, and its callback passes the event,
 * carriage and spot to processResult, which settles through MapRewards before touching the scene.
 * A loss ends after the fight feedback; a win goes on to refresh the chests if cargo was left
 * over, and the loot spots in either case.
 */
#include "scenes/map/map_loot_spot_view.h"

#include "core/my_utils.h"
#include "engine/object.h"
#include "framework/sound_manager.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_scene.h"
#include "world/carriage.h"
#include "world/carriage_event.h"
#include "world/creature.h"
#include "world/game_manager.h"
#include "world/map_event.h"
#include "world/map_rewards.h"
#include "world/temp_data.h"

namespace {

std::string dicText(const Dictionary<int, int>& dic) {
  std::string s;
  for (const auto& [k, v] : dic) s += (s.empty() ? "" : ", ") + std::to_string(k) + ": " + std::to_string(v);
  return "{" + s + "}";
}

}  // namespace

void MapLootSpotView::init() {
  kind = Kind::LootSpot;
  updateDisplay();
}

void MapLootSpotView::playSFX() {
  SoundManager::playBeep(1);
}

bool MapLootSpotView::didSelect() {
  if (!MapObject::didSelect()) return false;
  if (!dataobj) return true;
  showInfoText(GameManager::buildCreaturesDesc(dataobj->enemyList));
  std::string enemies;
  for (const auto& c : dataobj->enemyList)
    if (c) enemies += (enemies.empty() ? "" : ", ") + c->name() + " L" + std::to_string(c->level);
  log("enemyList: [" + enemies + "], itemDic: " + dicText(dataobj->itemDic) +
      ", itemWorthDic: " + dicText(dataobj->itemWorthDic));
  return true;
}

bool MapLootSpotView::trigger(MapObject* obj) {
  MyUtils::logOrange("[" + gameObject().name() + "] trigger!");
  if (!dataobj) return false;
  std::shared_ptr<MapLootSpot> spot = dataobj;
  // Holds only while the dictionary has this very record for its cell: a missing entry gives null
  // and another spot stored at the same cell is a different pointer, so both fail.
  CarriageView* cv = fighterOf(obj, [spot] {
    TempData* td = TempData::Instance();
    return td && td->lootSpotDic.get(spot->axis, nullptr) == spot;
  });
  if (!cv) return false;
  std::shared_ptr<CarriageEvent> ev = cv->dataobj->triggerFight(spot->enemyList, true, true);
  if (!ev) return false;
  ev->type = CarriageEvent::Type::Trigger_Loot_Spot;
  std::weak_ptr<Carriage> carriage = cv->dataobj;
  // The callback shares ownership of the event and the spot but only watches the carriage; lock()
  // gives null if it is gone by then.
  startFight(*cv, ev, [ev, carriage, spot] { processResult(ev, carriage.lock(), spot); });
  return true;
}

bool MapLootSpotView::processResult(const std::shared_ptr<CarriageEvent>& cev,
                                    const std::shared_ptr<Carriage>& carriage,
                                    const std::shared_ptr<MapLootSpot>& spot) {
  if (!cev) return false;
  const LootOutcome r = MapRewards::settleLootSpot(cev->bVictory, carriage, spot);
  if (!r) {
    logWarning("the loot spot is gone already; its cargo is not given again");
    return false;
  }
  showFightFeedback(cev, carriage);
  // A loss returns true as well: the result says that the outcome was settled, not that the fight
  // was won.
  if (!r.bWon) return true;
  MapScene* s = MapScene::Instance.get();
  if (!r.leftInChest.empty()) {
    if (BaseScene* b = BaseScene::getCurrBaseScene()) b->growl("S_POPMSG_CARRIAGE_ITEM_FULL");
    if (s) {
      s->initChests();
      if (CarriageView* cv = carriage ? s->getCarriageViewByData(carriage) : nullptr)
        s->checkChestsByCarriage(cv);
    }
    SoundManager::playPut(2);
  }
  if (s) s->initLootSpots();
  return true;
}
