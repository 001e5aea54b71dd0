/*
 * Takes a fight at a map spot from first touch to announced result. fighterOf screens the object
 * that touched the spot, startFight plays the animation and passes the outcome callback to the
 * replay, and showFightFeedback announces a decided event. A null from fighterOf means no fight,
 * so startFight, which needs a real view, must not follow it.
 */
#include "scenes/map/map_record_view.h"

#include "core/my_utils.h"
#include "engine/object.h"
#include "framework/my_dialog.h"
#include "framework/sound_manager.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_scene.h"
#include "world/carriage.h"
#include "world/carriage_event.h"
#include "world/creature.h"

void MapRecordView::onRemoved() {
  targetObject.reset();
  carriageView.reset();
  MapObject::onRemoved();
}

engine::Vec2 MapRecordView::position() const {
  const engine::Vec3 p = gameObject().position();
  return {p.x, p.y};
}

void MapRecordView::setPosition(engine::Vec2 pos) {
  gameObject().setPosition({pos.x, pos.y, DEFAULT_Z_VALUE});
  didUpdatePos();
}

void MapRecordView::hideMark() {
  if (engine::GameObject* a = gameObject().findChild("Area")) a->setActive(false);
}

CarriageView* MapRecordView::fighterOf(MapObject* obj, const std::function<bool()>& isStillThere) {
  CarriageView* cv = dynamic_cast<CarriageView*>(obj);
  if (!cv || !cv->dataobj) return nullptr;
  if (MapScene* s = mapScene(); s && s->isShowingReplay()) s->hideReplay();
  if (!isStillThere()) {
    logWarning("settled already: " + gameObject().name());
    return nullptr;
  }
  // Asked last, so a carriage arriving at a settled record gets only the log line and no refusal
  // popup.
  if (!cv->dataobj->hasMonsters()) {
    MyDialog::refuseOn(BaseScene::getCurrBaseScene(), "S_POPMSG_CARRIAGE_NO_MONSTER");
    return nullptr;
  }
  return cv;
}

void MapRecordView::startFight(CarriageView& cv, const std::shared_ptr<CarriageEvent>& ev,
                               std::function<void()> onClose) {
  carriageView = engine::Ref<CarriageView>(&cv);
  cv.playFightingAnim(2.0f);
  MapScene* s = mapScene();
  // A false result is taken to mean that no replay will run the callback, so it runs here;
  // otherwise the outcome would never be applied.
  if (!s || !s->showReplay(ev, false, onClose)) onClose();
}

void MapRecordView::showFightFeedback(const std::shared_ptr<CarriageEvent>& cev,
                                      const std::shared_ptr<Carriage>& carriage) {
  if (!cev) return;
  BaseScene* s = BaseScene::getCurrBaseScene();
  if (s) s->growl(cev->getDescription(false), false, 5.0f);
  SoundManager::play(cev->bVictory ? "voice/yell_sound" : "voice/no_sound");
  if (!carriage) return;
  for (const auto& guard : carriage->monsterList) {
    if (!guard || !guard->bDidLevelUp) continue;
    // Clearing the flag makes the toast one-time: the next fight announces this guard only if it
    // levels up again.
    guard->bDidLevelUp = false;
    if (s) s->growl(MyUtils::getString("Popup/S_POPMSG_SOMETHING_LEVEL_UP", guard->name()));
    SoundManager::playLevelUp(2);
  }
}
