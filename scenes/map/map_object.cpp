/*
 * Gives map views their shared handling of creation, presses, clicks, labels and coordinates. A
 * click passes didClick, where the scene may refuse it, and then didSelect, which the chest and
 * loot spot views extend by calling this version first and stopping on false. Mask, selector,
 * panels and labels are optional, and the scene is looked up on each use, so a view without them
 * skips the step or returns a default.
 */
#include "scenes/map/map_object.h"

#include "core/my_utils.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/render/text_mesh.h"
#include "framework/my_button.h"
#include "framework/sound_manager.h"
#include "scenes/map/map_scene.h"

MapScene* MapObject::mapScene() const {
  return dynamic_cast<MapScene*>(scene.get());
}

void MapObject::setMapScene(MapScene* s) {
  scene = engine::Ref<MyScene>(s);
}

void MapObject::onCreated() {
  // The map scene set before activation stays the owner.
  engine::Ref<MyScene> owner = scene;
  MyObject::onCreated();
  if (owner) scene = owner;
  if (engine::GameObject* m = mask.get()) m->setActive(false);
  if (engine::GameObject* s = selector.get()) s->setActive(false);
  if (engine::GameObject* p = infoPanel.get()) p->setActive(false);
  // Last, so that a subclass's init runs with the owner in place and can show again what was just
  // hidden.
  init();
}

void MapObject::onRemoved() {
  targetObject.reset();
  MyObject::onRemoved();
}

void MapObject::didMouseDown(int buttonIdx) {
  MyObject::didMouseDown(buttonIdx);
  highlight();
}

void MapObject::didMouseUp(int buttonIdx) {
  MyObject::didMouseUp(buttonIdx);
  unhighlight();
}

void MapObject::didClick() {
  MyObject::didClick();
  MapScene* s = mapScene();
  // Only clicks pass this gate; code that calls didSelect directly is stopped here by the zoom
  // check alone.
  if (s && s->isAbleToClickObject()) didSelect();
}

engine::Vec2 MapObject::getSize() {
  return MyUtils::getColliderSize(box2d.get());
}

void MapObject::hide() {
  gameObject().setActive(false);
}
void MapObject::show() {
  gameObject().setActive(true);
}

bool MapObject::didSelect() {
  MapScene* s = mapScene();
  if (s && s->isZoomOut()) return false;
  MyUtils::log("did click map object: " + gameObject().name());
  if (bHandleClickEvent) {
    if (targetObject && !targetMethodName.empty()) {
      MyButton::sendClick(targetObject, targetMethodName, targetMethodParam, 0.0f);
    } else {
      MyUtils::logWarning("targetObject is null or targetMethodName is empty!");
    }
  }
  if (s) s->didSelectObject(this);
  SoundManager::playClick(1);
  return true;
}

void MapObject::didUpdatePos() {
  if (MapScene* s = mapScene()) s->didUpdatePosition(this);
}

// Relies on an overridden position(): the base one returns (-9999, -9999) for every object, so the
// cell would not follow the view.
Cell MapObject::getAxis() {
  return getGridAxis(position());
}

// Puts z at 0 and does not call didUpdatePos; a caller that wants the scene told does that itself.
void MapObject::setPosition(engine::Vec2 pos) {
  gameObject().setPosition({pos.x, pos.y, 0.0f});
}

bool MapObject::trigger(MapObject* cv) {
  MyUtils::logPurple("[" + gameObject().name() + "] trigger by " +
                     (cv ? cv->gameObject().name() : std::string()));
  return true;
}

void MapObject::showInfoText(const std::string& text) {
  if (MapScene* s = mapScene()) s->showPopInfo(&gameObject(), text);
}

void MapObject::showInfoPanel() {
  if (engine::GameObject* p = infoPanel.get()) p->setActive(true);
}

void MapObject::hideInfoPanel() {
  if (engine::GameObject* p = infoPanel.get()) p->setActive(false);
}

engine::Vec2 MapObject::getGridPos(Cell cell) const {
  MapScene* s = mapScene();
  return s ? s->getGridPos(cell) : engine::Vec2{};
}

Cell MapObject::getGridAxis(engine::Vec2 pos) const {
  MapScene* s = mapScene();
  return s ? s->getGridAxis(pos) : Cell{-1, -1};
}

void MapObject::removeNearbyFog() {
  if (MapScene* s = mapScene()) s->removeFogAt(position(), true);
}

void MapObject::highlight() {
  if (engine::GameObject* m = mask.get()) m->setActive(true);
}
void MapObject::unhighlight() {
  if (engine::GameObject* m = mask.get()) m->setActive(false);
}
void MapObject::showSelector() {
  // bShowSelector blocks only showing; hideSelector ignores it, so a ring already shown can still
  // be hidden after the flag is cleared.
  if (engine::GameObject* s = selector.get(); s && bShowSelector) s->setActive(true);
}
void MapObject::hideSelector() {
  if (engine::GameObject* s = selector.get()) s->setActive(false);
}
void MapObject::showName() {
  if (engine::GameObject* p = namePanel.get()) p->setActive(true);
}
void MapObject::hideName() {
  if (engine::GameObject* p = namePanel.get()) p->setActive(false);
}

bool MapObject::isTouching(MapObject* another) const {
  engine::BoxCollider* box = box2d.get();
  if (!another || !box) return false;
  // Tests a point, not an overlap, so the relation is not mutual: with this box from x = 1.00 to
  // 1.32, an object positioned at 1.40 is not touching even if its own box begins at 1.25.
  return box->bounds().contains(another->position());
}

void MapObject::setNameText(const std::string& text) {
  if (engine::TextMesh* t = lblName.get()) t->setText(text);
  if (engine::TextMesh* t = lblNameShadow.get()) {
    t->setText(text);
    // The rest of the outline.
    for (engine::GameObject* c : t->gameObject().children())
      if (auto* o = c->getComponent<engine::TextMesh>()) o->setText(text);
  }
}
