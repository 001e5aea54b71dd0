#include "scenes/map/map_loot_spot_view.h"

#include "core/my_utils.h"
#include "engine/object.h"
#include "framework/sound_manager.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_event_view.h"
#include "scenes/map/map_scene.h"
#include "world/carriage.h"
#include "world/carriage_event.h"
#include "world/creature.h"
#include "world/game_manager.h"
#include "world/map_event.h"
#include "world/temp_data.h"

namespace {

std::string dicText(const Dictionary<int, int>& dic) {
  std::string s;
  for (const auto& [k, v] : dic) s += (s.empty() ? "" : ", ") + std::to_string(k) + ": " + std::to_string(v);
  return "{" + s + "}";
}

}  // namespace

void MapLootSpotView::onCreated() {
  MapObject::onCreated();
}

void MapLootSpotView::onRemoved() {
  targetObject.reset();
  dataobj.reset();
  carriageView.reset();
  MapObject::onRemoved();
}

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

engine::Vec2 MapLootSpotView::position() const {
  const engine::Vec3 p = gameObject().position();
  return {p.x, p.y};
}

void MapLootSpotView::setPosition(engine::Vec2 pos) {
  gameObject().setPosition({pos.x, pos.y, DEFAULT_Z_VALUE});
  didUpdatePos();
}

Cell MapLootSpotView::getAxis() {
  return dataobj ? dataobj->axis : MapObject::getAxis();
}

bool MapLootSpotView::trigger(MapObject* obj) {
  MyUtils::logOrange("[" + gameObject().name() + "] trigger!");
  CarriageView* cv = dynamic_cast<CarriageView*>(obj);
  if (!cv || !cv->dataobj || !dataobj) return false;
  // A replay still open is closed first, so its outcome is applied before another fight is decided
  // (and a spot won a moment ago is then found gone).
  if (MapScene* s = mapScene(); s && s->isShowingReplay()) s->hideReplay();
  TempData* td = TempData::Instance();
  if (!td || td->lootSpotDic.get(dataobj->axis, nullptr) != dataobj) {
    logWarning("the loot spot is gone already: " + gameObject().name());
    return false;
  }
  if (!cv->dataobj->hasMonsters()) {
    if (BaseScene* s = BaseScene::getCurrBaseScene()) s->alert("S_POPMSG_CARRIAGE_NO_MONSTER");
    SoundManager::playError(1);
    return false;
  }
  carriageView = engine::Ref<CarriageView>(cv);
  std::shared_ptr<CarriageEvent> ev = cv->dataobj->triggerFight(dataobj->enemyList, true, true);
  if (!ev) return false;
  ev->type = CarriageEvent::Type::Trigger_Loot_Spot;
  cv->playFightingAnim(2.0f);
  std::weak_ptr<Carriage> carriage = cv->dataobj;
  std::shared_ptr<MapLootSpot> spot = dataobj;
  auto onClose = [ev, carriage, spot] { processResult(ev, carriage.lock(), spot); };
  MapScene* s = mapScene();
  if (!s || !s->showReplay(ev, false, onClose)) onClose();
  return true;
}

void MapLootSpotView::processResult(const std::shared_ptr<CarriageEvent>& cev) {
  CarriageView* cv = carriageView.get();
  processResult(cev, cv ? cv->dataobj : nullptr, dataobj);
  carriageView.reset();
}

bool MapLootSpotView::processResult(const std::shared_ptr<CarriageEvent>& cev,
                                    const std::shared_ptr<Carriage>& carriage,
                                    const std::shared_ptr<MapLootSpot>& spot) {
  TempData* td = TempData::Instance();
  if (!cev || !spot || !td) return false;
  // Only a spot still on the map pays out; a defeat changes nothing here either way.
  const bool bListed = td->lootSpotDic.get(spot->axis, nullptr) == spot;
  if (cev->bVictory && !bListed) {
    logWarning("the loot spot is gone already; its cargo is not given again");
    return false;
  }
  MapEventView::showFightFeedback(cev, carriage);
  if (!cev->bVictory) return true;
  giveReward(spot, carriage);
  td->removeLootSpot(spot->axis);
  if (MapScene* s = MapScene::Instance.get()) s->initLootSpots();
  return true;
}

void MapLootSpotView::giveReward(const std::shared_ptr<MapLootSpot>& spot,
                                 const std::shared_ptr<Carriage>& carriage) {
  if (!spot || spot->itemDic.empty()) {
    log("the item is empty!");
    return;
  }
  if (!carriage) return;
  Dictionary<int, int> overflow, overflowWorth;
  for (const auto& [key, count] : spot->itemDic) {
    const int worth = spot->itemWorthDic.get(key, 0);
    if (carriage->incrItem(key, count, worth)) continue;
    overflow.set(key, count);
    overflowWorth.set(key, worth);
  }
  if (overflow.empty()) return;
  if (BaseScene* b = BaseScene::getCurrBaseScene()) b->growl("S_POPMSG_CARRIAGE_ITEM_FULL");
  if (TempData* td = TempData::Instance()) td->addChest(spot->axis, overflow, overflowWorth);
  if (MapScene* s = MapScene::Instance.get()) {
    s->initChests();
    if (CarriageView* cv = s->getCarriageViewByData(carriage)) s->checkChestsByCarriage(cv);
  }
  SoundManager::playPut(2);
}
