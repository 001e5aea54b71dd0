#include "scenes/map/map_event_view.h"

#include <algorithm>

#include "core/my_utils.h"
#include "engine/object.h"
#include "framework/sound_manager.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_scene.h"
#include "world/carriage.h"
#include "world/carriage_event.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/map_event.h"
#include "world/note.h"
#include "world/quest.h"
#include "world/temp_data.h"

namespace {

// The first quest of any village that targets the event.
std::shared_ptr<Quest> relatedQuest(const MapEvent& event) {
  for (const auto& q : GameManager::getAllQuests())
    if (q && q->targetGuid && *q->targetGuid == event.guid()) return q;
  return nullptr;
}

}  // namespace

void MapEventView::onCreated() {
  MapObject::onCreated();
}

void MapEventView::onRemoved() {
  targetObject.reset();
  dataobj.reset();
  carriageView.reset();
  MapObject::onRemoved();
}

void MapEventView::init() {
  if (dataobj) gameObject().setName(dataobj->name());
  kind = Kind::Event;
  updateDisplay();
}

void MapEventView::updateDisplay() {
  if (!dataobj) return;
  setNameText(dataobj->name());
  if (engine::GameObject* s = spriteObj.get()) MyUtils::changeSprite(s, dataobj->sprite());
}

void MapEventView::playSFX() {
  SoundManager::playClick(1);
}

bool MapEventView::didSelect() {
  // A map event does not answer clicks: the carriage that touches it offers the fight.
  return false;
}

engine::Vec2 MapEventView::position() const {
  const engine::Vec3 p = gameObject().position();
  return {p.x, p.y};
}

void MapEventView::setPosition(engine::Vec2 pos) {
  gameObject().setPosition({pos.x, pos.y, DEFAULT_Z_VALUE});
  didUpdatePos();
}

Cell MapEventView::getAxis() {
  return dataobj ? dataobj->axis : MapObject::getAxis();
}

void MapEventView::hideMark() {
  if (engine::GameObject* a = gameObject().findChild("Area")) a->setActive(false);
}

bool MapEventView::trigger(MapObject* obj) {
  CarriageView* cv = dynamic_cast<CarriageView*>(obj);
  if (!cv || !cv->dataobj || !dataobj) return false;
  // A replay still open is closed first, so its outcome is applied before another fight is decided
  // (and an event fought a moment ago is then found used up).
  if (MapScene* s = mapScene(); s && s->isShowingReplay()) s->hideReplay();
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (!gd || std::find(gd->mapEvents.begin(), gd->mapEvents.end(), dataobj) == gd->mapEvents.end()) {
    logWarning("the map event is used up already: " + gameObject().name());
    return false;
  }
  if (!cv->dataobj->hasMonsters()) {
    if (BaseScene* s = BaseScene::getCurrBaseScene()) s->alert("S_POPMSG_CARRIAGE_NO_MONSTER");
    SoundManager::playError(1);
    return false;
  }
  carriageView = engine::Ref<CarriageView>(cv);
  const std::vector<std::shared_ptr<Creature>> enemies = GameManager::generateEnemies(4, 0, true);
  std::shared_ptr<CarriageEvent> ev = cv->dataobj->triggerFight(enemies, false, false);
  if (!ev) return false;
  ev->type = CarriageEvent::Type::Trigger_Map_Event;
  ev->mapEventType = static_cast<int>(dataobj->type);
  cv->playFightingAnim(2.0f);
  // The records, not this view: the views may be rebuilt before the replay closes.
  std::weak_ptr<Carriage> carriage = cv->dataobj;
  std::shared_ptr<MapEvent> event = dataobj;
  auto onClose = [ev, carriage, event] { processResult(ev, carriage.lock(), event); };
  MapScene* s = mapScene();
  if (!s || !s->showReplay(ev, false, onClose)) onClose();
  return true;
}

void MapEventView::processResult(const std::shared_ptr<CarriageEvent>& cev) {
  CarriageView* cv = carriageView.get();
  processResult(cev, cv ? cv->dataobj : nullptr, dataobj);
}

bool MapEventView::processResult(const std::shared_ptr<CarriageEvent>& cev,
                                 const std::shared_ptr<Carriage>& carriage,
                                 const std::shared_ptr<MapEvent>& event) {
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (!cev || !event || !gd) return false;
  if (std::find(gd->mapEvents.begin(), gd->mapEvents.end(), event) == gd->mapEvents.end()) {
    logWarning("the map event is gone already; its outcome is not applied again");
    return false;
  }
  showFightFeedback(cev, carriage);
  if (cev->bVictory) {
    giveReward(event, carriage);
    completeRelatedQuest(event);
  } else {
    removeRelatedQuest(event);
  }
  removeRelatedNote(event);
  MapScene* s = MapScene::Instance.get();
  if (s) {
    // Whichever view shows the event now: the one that fought, or one built since.
    std::vector<MapEventView*> views;
    for (auto& r : s->eventList)
      if (MapEventView* v = r.get(); v && v->dataobj == event) views.push_back(v);
    for (MapEventView* v : views) {
      s->removeEvent(v);
      v->carriageView.reset();
      v->removeSelf();
    }
  }
  gd->removeMapEvent(event);
  // A lost fight leaves its winners on the carriage's cell.
  if (s && !cev->bVictory) s->initLootSpots();
  return true;
}

void MapEventView::giveReward(const std::shared_ptr<MapEvent>& event,
                              const std::shared_ptr<Carriage>& carriage) {
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (!event || !gd) return;
  const Coupon::Type type = MapEvent::getRewardCouponType(event->type);
  if (type == Coupon::Type::Unknown) return;
  if (!gd->addCoupon(type)) {
    // The stock is full: the coupon waits on the map instead.
    if (BaseScene* b = BaseScene::getCurrBaseScene())
      b->growl(MyUtils::getString("Popup/S_POPMSG_SOMETHING_IS_FULL", event->getRewardName().value_or("")));
    SoundManager::playError(1);
    if (TempData* td = TempData::Instance()) td->addChest(event->axis, type);
    if (MapScene* s = MapScene::Instance.get()) {
      s->initChests();
      if (CarriageView* cv = carriage ? s->getCarriageViewByData(carriage) : nullptr)
        s->checkChestsByCarriage(cv);
    }
    SoundManager::playPut(2);
  }
  SoundManager::play("turn_page_sound");
}

void MapEventView::completeRelatedQuest(const std::shared_ptr<MapEvent>& event) {
  if (!event) return;
  std::shared_ptr<Quest> q = relatedQuest(*event);
  if (!q) return;
  MyUtils::logOrange("bingo! complete quest.");
  std::shared_ptr<Village> v = q->village();
  q->increaseProgress(1, true);
  if (MapScene* s = MapScene::Instance.get(); s && v) s->updateVillageQuestIcon(v);
}

void MapEventView::removeRelatedQuest(const std::shared_ptr<MapEvent>& event) {
  if (!event) return;
  std::shared_ptr<Quest> q = relatedQuest(*event);
  if (!q) return;
  MyUtils::logPurple("bingo! remove quest.");
  std::shared_ptr<Village> v = q->village();
  q->remove();
  if (MapScene* s = MapScene::Instance.get(); s && v) s->updateVillageQuestIcon(v);
}

void MapEventView::removeRelatedNote(const std::shared_ptr<MapEvent>& event) {
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (!event || !gd) return;
  for (const auto& n : gd->getNoteList(Note::Type::Unknown)) {
    if (!n || !n->targetGuid || *n->targetGuid != event->guid()) continue;
    MyUtils::logGreen("bingo! remove note.");
    gd->removeNote(n->guid());
    if (MapScene* s = MapScene::Instance.get()) s->updatePinnedMessage();
    return;
  }
}

void MapEventView::showFightFeedback(const std::shared_ptr<CarriageEvent>& cev,
                                     const std::shared_ptr<Carriage>& carriage) {
  if (!cev) return;
  BaseScene* s = BaseScene::getCurrBaseScene();
  if (s) s->growl(cev->getDescription(false), false, 5.0f);
  SoundManager::play(cev->bVictory ? "voice/yell_sound" : "voice/no_sound");
  if (!carriage) return;
  for (const auto& guard : carriage->monsterList) {
    if (!guard || !guard->bDidLevelUp) continue;
    guard->bDidLevelUp = false;
    if (s) s->growl(MyUtils::getString("Popup/S_POPMSG_SOMETHING_LEVEL_UP", guard->name()));
    SoundManager::playLevelUp(2);
  }
}
