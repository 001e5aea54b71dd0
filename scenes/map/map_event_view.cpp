/*
 * Turns a carriage's touch on a map event into a fight and, once the replay closes, into a settled
 * result. trigger gets the enemies, tags the CarriageEvent and hands startFight a callback;
 * processResult runs from that callback, settles the records through MapRewards and only
 * afterwards refreshes the scene. The shared MapEvent record links the two halves, so neither
 * depends on this view staying alive.
 */
#include "scenes/map/map_event_view.h"

#include <algorithm>
#include <vector>

#include "core/my_utils.h"
#include "engine/object.h"
#include "framework/sound_manager.h"
#include "framework/utils_sprite.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_scene.h"
#include "world/carriage.h"
#include "world/carriage_event.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/map_event.h"
#include "world/map_rewards.h"

void MapEventView::init() {
  if (dataobj) gameObject().setName(dataobj->name());
  kind = Kind::Event;
  updateDisplay();
}

void MapEventView::updateDisplay() {
  if (!dataobj) return;
  setNameText(dataobj->name());
  if (engine::GameObject* s = spriteObj.get()) MyUtilsSprite::changeSprite(s, dataobj->sprite());
}

void MapEventView::playSFX() {
  SoundManager::playClick(1);
}

bool MapEventView::didSelect() {
  // A map event does not answer clicks: the carriage that touches it offers the fight.
  return false;
}

bool MapEventView::trigger(MapObject* obj) {
  if (!dataobj) return false;
  std::shared_ptr<MapEvent> event = dataobj;
  // The check compares record pointers in GameData, so an event no longer in the list fails it
  // even if a view still shows it.
  CarriageView* cv = fighterOf(obj, [event] {
    std::shared_ptr<GameData> gd = GameData::Instance;
    return gd && std::find(gd->mapEvents.begin(), gd->mapEvents.end(), event) != gd->mapEvents.end();
  });
  if (!cv) return false;
  const std::vector<std::shared_ptr<Creature>> enemies = GameManager::generateEnemies(4, 0, true);
  std::shared_ptr<CarriageEvent> ev = cv->dataobj->triggerFight(enemies, false, false);
  if (!ev) return false;
  ev->type = CarriageEvent::Type::Trigger_Map_Event;
  ev->mapEventType = static_cast<int>(event->type);
  // The records, not this view: the views may be rebuilt before the replay closes.
  std::weak_ptr<Carriage> carriage = cv->dataobj;
  // lock() gives null if the carriage is gone by then; processResult then skips the chest check.
  startFight(*cv, ev, [ev, carriage, event] { processResult(ev, carriage.lock(), event); });
  // True means that a fight began; the event itself goes later, in processResult.
  return true;
}

bool MapEventView::processResult(const std::shared_ptr<CarriageEvent>& cev,
                                 const std::shared_ptr<Carriage>& carriage,
                                 const std::shared_ptr<MapEvent>& event) {
  if (!cev) return false;
  // Settling comes first: a falsy outcome ends the call before any toast, sound or view change.
  const EventOutcome r = MapRewards::settleMapEvent(cev->bVictory, event);
  if (!r) {
    logWarning("the map event is gone already; its outcome is not applied again");
    return false;
  }
  showFightFeedback(cev, carriage);
  MapScene* s = MapScene::Instance.get();
  if (r.bCouponInChest) {
    if (BaseScene* b = BaseScene::getCurrBaseScene())
      b->growl(MyUtils::getString("Popup/S_POPMSG_SOMETHING_IS_FULL", event->getRewardName().value_or("")));
    SoundManager::playError(1);
    if (s) {
      // The chests are refreshed before the check, so that the carriage can meet the new one.
      s->initChests();
      if (CarriageView* cv = carriage ? s->getCarriageViewByData(carriage) : nullptr)
        s->checkChestsByCarriage(cv);
    }
    SoundManager::playPut(2);
  }
  if (r.coupon != Coupon::Type::Unknown) SoundManager::play("turn_page_sound");
  if (s && r.questVillage) s->updateVillageQuestIcon(r.questVillage);
  if (s && r.bNoteRemoved) s->updatePinnedMessage();
  if (s) {
    // Whichever view shows the event now: the one that fought, or one built since.
    std::vector<MapEventView*> views;
    // Gathered first and removed in a second loop, so removeEvent can change eventList without
    // upsetting this one.
    for (auto& ref : s->eventList)
      if (MapEventView* v = ref.get(); v && v->dataobj == event) views.push_back(v);
    for (MapEventView* v : views) {
      s->removeEvent(v);
      v->carriageView.reset();
      v->removeSelf();
    }
    // A lost fight leaves its winners on the carriage's cell.
    if (!r.bWon) s->initLootSpots();
  }
  return true;
}
