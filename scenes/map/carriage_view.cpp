/*
 * Shows one carriage on the map and handles its moves, contacts and pop-ups. Route cells sit in a
 * travel object made on first use; moveTo has it find a path, and _processMoving walks a list of
 * cells as a chain of tweens, one per cell. Contact callbacks note what is touched both in the
 * view and in the carriage's data, then refresh the open menu. Killing the tweens on this object
 * ends such a chain without its callback, which setPosition and stop both do. The followers are
 * separate sprites that get their time from periodCall.
 */
#include "scenes/map/carriage_view.h"

#include <algorithm>

#include "core/const_colors.h"
#include "core/my_utils.h"
#include "dialogs/exchange_dialog.h"
#include "dialogs/market_dialog.h"
#include "engine/callable.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween_targets.h"
#include "framework/alert_dialog.h"
#include "framework/effects_drawing.h"
#include "framework/effects_motion.h"
#include "framework/sound_manager.h"
#include "scenes/map/carriage_follower.h"
#include "scenes/map/map_info_panel.h"
#include "scenes/map/map_scene.h"
#include "scenes/map/map_village_view.h"
#include "world/carriage.h"
#include "world/carriage_event.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/item.h"
#include "world/village.h"

// Made on first use and kept, so the scene's clock is looked up only once: the first call has to
// come when the view is already in its scene and has its dataobj.
CarriageTravel& CarriageView::travel() {
  if (!_travel) {
    MapScene* s = mapScene();
    _travel = std::make_unique<CarriageTravel>(dataobj, *this, s ? &s->clock() : nullptr);
  }
  return *_travel;
}

void CarriageView::onCreated() {
  MapObject::onCreated();
  if (engine::GameObject* t = itemTemplate.get()) t->setActive(false);
}

// Does nothing unless a run is in progress, so both onDeactivated and onRemoved can call it and
// the clock is told once per run.
void CarriageView::abandonRun() {
  // A run cut short still counts as finished, or the clock would wait for it for ever.
  if (!_travel || !_travel->progressRoutine.isRunning()) return;
  _travel->progressRoutine.stop();
  if (MapScene* s = mapScene()) s->clock().didFinishProcessingRoutine(_travel.get(), 0, 0);
}

// The engine ends a host's routines when it leaves the active tree, right after this call.
void CarriageView::onDeactivated() {
  abandonRun();
}

void CarriageView::onRemoved() {
  abandonRun();
  MapScene* s = mapScene();
  contactingObj.reset();
  contactingVillage.reset();
  nearbyCarriages.clear();
  hidePath();
  if (_travel) _travel->path.clear();
  followers.clear();
  if (s) s->didRemoveCarriage(this);
  MapObject::onRemoved();
}

// The order matters: updateDisplay reads the object's name for the label, and the followers it
// creates take their size from orgSpriteScale, so both are set first.
void CarriageView::init() {
  kind = Kind::Carriage;
  if (dataobj) gameObject().setName(dataobj->name);
  if (engine::GameObject* sp = spriteObj.get()) orgSpriteScale = {sp->localScale().x, sp->localScale().y};
  resetNearbyObjects();
  updateDisplay();
  removeNearbyFog();
}

std::string CarriageView::ToString() const {
  const size_t n = _travel ? _travel->path.size() : 0;
  return (dataobj ? dataobj->name : std::string("carriage")) + ", path: " + std::to_string(n);
}

void CarriageView::log(const std::string& text) const {
  MyUtils::log("[" + gameObject().name() + "] " + text);
}
void CarriageView::logWarning(const std::string& text) const {
  MyUtils::logWarning("[" + gameObject().name() + "] " + text);
}
void CarriageView::logError(const std::string& text) const {
  MyUtils::logError("[" + gameObject().name() + "] " + text);
}

// The carriage's data can outlive a view that is rebuilt, so contacts noted through an earlier
// view are dropped here.
void CarriageView::resetNearbyObjects() {
  if (!dataobj) return;
  dataobj->tmpNearbyCarriages.clear();
  dataobj->tmpContactingVillage.reset();
}

// One slot holds the last map object touched that is neither carriage nor village, so at most one
// of these three accessors gives a non-null result.
MapObject* CarriageView::contactingEvent() const {
  MapObject* o = contactingObj.get();
  return o && o->kind == Kind::Event ? o : nullptr;
}
MapObject* CarriageView::contactingChest() const {
  MapObject* o = contactingObj.get();
  return o && o->kind == Kind::Chest ? o : nullptr;
}
MapObject* CarriageView::contactingLootSpot() const {
  MapObject* o = contactingObj.get();
  return o && o->kind == Kind::LootSpot ? o : nullptr;
}

void CarriageView::updateDisplay() {
  if (!dataobj) {
    logWarning("dataobj is null!");
    return;
  }
  setNameText(gameObject().name());
  if (engine::GameObject* sp = spriteObj.get())
    if (auto* r = sp->getComponent<engine::SpriteRenderer>()) r->sprite = dataobj->sprite();
  if (MyImageAnimation* a = mia.get()) {
    a->mainFilename = Carriage::getSpriteName(dataobj->style, 1);
    a->clearSpriteList();
    for (auto& s : dataobj->getAnimationSprites()) a->addSprite(s);
  } else {
    logWarning("mia is null!");
  }
  // Runs last because each follower copies the picture just put on the sprite's renderer. The old
  // followers are destroyed, so a refresh also gathers the new ones at the carriage.
  initFollowers();
}

void CarriageView::showInfoPanel() {
  showingInfoRoutine.stop();
  engine::GameObject* panel = infoPanel.get();
  if (!panel || !dataobj) return;
  MapInfoPanel::setTitle(*panel, gameObject().name());
  MapInfoPanel::refill(*this, showingInfoRoutine, *panel, itemTemplate, dataobj->bDidUpdateItems,
                       dataobj->getItemDic());
  placeInfoPanel();
  panel->setActive(true);
}

void CarriageView::placeInfoPanel() {
  engine::GameObject* panel = infoPanel.get();
  if (!panel || !dataobj) return;
  const float h = MapInfoPanel::height(*panel);
  const float y = position().y;
  MapVillageView* vv = nullptr;
  if (MapScene* s = mapScene(); s && GameData::Instance)
    for (const auto& v : GameData::Instance->villages)
      if (v && v->coordinate == dataobj->currAxis) vv = s->getVillageView(v);
  float at = y - INFO_PANEL_GAP_BELOW - h / 2.0f;
  // A village panel that opens below pushes this one above. With y = 10, a gap above of 1, a
  // village panel centred at 8 with height 6 and 0.5 between panels, the bottom edge is max(11,
  // 11.5) = 11.5; a height of 4 then gives a centre of 13.5.
  if (vv && vv->opensInfoPanelBelow()) {
    const float villageTop = vv->infoPanelY() + vv->infoPanelHeight() / 2.0f;
    at = std::max(y + INFO_PANEL_GAP_ABOVE, villageTop + INFO_PANELS_GAP) + h / 2.0f;
  } else if (vv) {
    const float villageBottom = vv->infoPanelY() - vv->infoPanelHeight() / 2.0f;
    at = std::min(y - INFO_PANEL_GAP_BELOW, villageBottom - INFO_PANELS_GAP) - h / 2.0f;
  }
  const engine::Vec3 p = panel->position();
  panel->setPosition({p.x, at, p.z});
}

void CarriageView::stopAnimation() {
  if (MyImageAnimation* a = mia.get()) a->bStopped = true;
}

void CarriageView::playAnimation() {
  if (MyImageAnimation* a = mia.get()) {
    a->play();
    a->bStopped = false;
  }
}

// Faces the first cell of the path; a step straight up or down has the same x and keeps the
// present facing.
void CarriageView::changeDirection() {
  if (!_travel || _travel->path.empty()) return;
  const engine::Vec2 next = getGridPos(_travel->path.front());
  const engine::Vec2 p = position();
  if (next.x > p.x)
    changeDirection(true);
  else if (next.x < p.x)
    changeDirection(false);
}

void CarriageView::changeDirection(bool bFaceRight) {
  engine::GameObject* sp = spriteObj.get();
  if (!sp) return;
  // The art faces left.
  sp->setLocalScale({bFaceRight ? -orgSpriteScale.x : orgSpriteScale.x, orgSpriteScale.y, 1.0f});
}

engine::Vec2 CarriageView::position() const {
  const engine::Vec3 p = gameObject().position();
  return {p.x, p.y};
}

// Places the carriage at once and records the cell in its data. The kill keeps a running move from
// pulling it away again, and it also ends a moveStep chain, whose callback then never runs.
// jumpToCell is the call that brings the followers along.
void CarriageView::setPosition(engine::Vec2 pos) {
  if (dataobj) dataobj->currAxis = getGridAxis(pos);
  engine::killTweens(gameObject(), false);
  gameObject().setPosition({pos.x, pos.y, DEFAULT_Z_VALUE});
  didUpdatePos();
}

// Marks the rest of the route from the carriage's cell on. On a path A, B, C, D with the carriage
// at B, there are dots at B and C and the end mark at D; a carriage on none of the cells gets the
// whole path drawn.
void CarriageView::showPath(float duration) {
  if (!_travel || _travel->path.empty()) return;
  const std::vector<Cell>& cells = _travel->path;
  const Cell here = getAxis();
  size_t start = 0;
  for (size_t i = 0; i < cells.size(); ++i)
    if (cells[i] == here) {
      start = i;
      break;
    }
  // An earlier timer would otherwise fire in the middle of the new display and wipe its marks.
  if (showingPathRoutine.isRunning()) showingPathRoutine.stop();
  hidePath();
  MapScene* s = mapScene();
  engine::GameObject* layer = s ? s->effectLayer.get() : nullptr;
  for (size_t i = start; i < cells.size(); ++i) {
    const bool bLast = i + 1 == cells.size();
    engine::GameObject& dot = engine::GameObject::create(bLast ? "Path End" : "Path Dot", layer);
    const engine::Vec2 p = getGridPos(cells[i]);
    dot.setPosition({p.x, p.y, 0.0f});
    auto& r = dot.addComponent<engine::SpriteRenderer>();
    r.sprite = MyUtils::getSpriteFromSheet(bLast ? "icon_xxx" : "circle_pixeled");
    // Sized by the map's cells, whatever the picture's own size: small dots with gaps between them
    // along the road, and the end mark about a cell wide.
    const float side = bLast ? PATH_END_SIZE : PATH_DOT_SIZE;
    const float sc = r.sprite && r.sprite->worldWidth() > 0.0f ? side / r.sprite->worldWidth() : 1.0f;
    dot.setLocalScale({sc, sc, 1.0f});
    r.color = engine::Color(0xf2 / 255.0f, 0xd8 / 255.0f, 0.0f, 1.0f);
    r.sortingOrder = 1;
    pathObjs.emplace_back(&dot);
  }
  showingPathRoutine = delayProcess(duration, [self = engine::Ref<CarriageView>(this)] {
    if (self) self->hidePath();
  });
}

void CarriageView::hidePath() {
  for (auto& d : pathObjs)
    if (engine::GameObject* o = d.get()) engine::World::destroy(*o);
  pathObjs.clear();
}

// hidePath removes only the marks; this also forgets the cells, so showPath and changeDirection
// have nothing left to work on.
void CarriageView::clearPath() {
  if (_travel) _travel->path.clear();
  hidePath();
}

void CarriageView::resetDestination() {
  if (dataobj) dataobj->resetDestination();
}
bool CarriageView::hasDestination() const {
  return dataobj && dataobj->hasDestination();
}
bool CarriageView::isIdle() const {
  return !dataobj || dataobj->isIdle();
}

engine::Vec2 CarriageView::getDestinationPos() const {
  return dataobj ? getGridPos(dataobj->destAxis) : engine::Vec2{};
}

float CarriageView::getProgressInterval(int speed) {
  return CarriageTravel::getProgressInterval(speed);
}
float CarriageView::getProgressInterval() const {
  return getProgressInterval(dataobj ? dataobj->speed : 0);
}

void CarriageView::periodCall(float interval) {
  for (auto& f : followers)
    if (CarriageFollower* cf = f.get()) cf->periodCall(interval);
}

// Killing the tween leaves the carriage where it is, possibly between two cells, and drops the
// rest of a moveStep chain. The travel routine is not stopped here; abandonRun does that.
void CarriageView::stop() {
  engine::killTweens(gameObject(), false);
  resetDestination();
  clearPath();
  stopAnimation();
}

void CarriageView::playArrivedSFX() {
  SoundManager::playWithCheck("horse_breath_sound", 1, 0.1f);
}

void CarriageView::onArrive() {
  stop();
  playArrivedSFX();
}

void CarriageView::playSFX() {
  SoundManager::play("carriage_sound");
}

bool CarriageView::didSelect() {
  const bool ok = MapObject::didSelect();
  if (ok) {
    if (MapScene* s = mapScene()) s->didSelectCarriage(this);
    playSFX();
  }
  return ok;
}

int CarriageView::getSortingOrder() {
  if (engine::GameObject* sp = spriteObj.get())
    if (auto* r = sp->getComponent<engine::SpriteRenderer>()) return r->sortingOrder;
  return 0;
}

void CarriageView::playFightingAnim(float duration) {
  MapScene* s = mapScene();
  if (!s) return;
  s->playParticleEffect("pe_fight", effectLayer.get(), position(), true, false, true, false, 0.5f);
  delayProcess(duration, [self = engine::Ref<CarriageView>(this)] {
    if (self) self->removeFightingAnim();
  });
  SoundManager::play("fighting_sound");
}

void CarriageView::removeFightingAnim() {
  if (MapScene* s = mapScene()) s->removeParticleEffect("pe_fight", effectLayer.get());
}

void CarriageView::playFightingAnim2() {
  MapScene* s = mapScene();
  if (!s) return;
  const engine::Vec2 at = position();
  s->playAnimationTemplate("fighting_anim_template", effectLayer.get(), at, {0.75f, 0.75f}, false, 100,
                           [at](engine::GameObject* obj) {
                             if (auto* w = obj->getComponent<MyWaver>()) {
                               w->setPosition(at);
                               w->setEnabled(true);
                             }
                           });
}

void CarriageView::removeFightingAnim2() {
  if (engine::GameObject* l = effectLayer.get())
    if (engine::GameObject* a = l->findChild("fighting_anim_template")) engine::World::destroy(*a);
}

void CarriageView::playFightResult(const std::shared_ptr<CarriageEvent>& ev) {
  showFightResult(mapScene(), dataobj, ev);
}

// Static and fed with the carriage's data instead of a view, so a delayed call can still report
// after the view is gone. The two sentences are joined with a space except in Chinese.
void CarriageView::showFightResult(MapScene* s, const std::shared_ptr<Carriage>& carriage,
                                   const std::shared_ptr<CarriageEvent>& ev) {
  if (!s || !ev || !carriage) return;
  std::string text = MyUtils::getString("Popup/S_POPMSG_CARRIAGE_UNDER_ATTACK", carriage->name);
  if (!GameManager::isChinese()) text += " ";
  text += MyUtils::getString(ev->bVictory ? "Popup/S_POPMSG_CARRIAGE_FIGHT_WIN"
                                          : "Popup/S_POPMSG_CARRIAGE_FIGHT_LOSE");
  s->BaseScene::growl(text, false);
  if (!ev->bVictory) SoundManager::playWithCheck("voice/no_sound", 1, 0.1f);
}

void CarriageView::playFightResult(const std::shared_ptr<CarriageEvent>& ev, float delay) {
  MapScene* s = mapScene();
  if (!s) return;
  // The scene tells it: a view rebuilt in the meantime (a rename, a coupon) does not take the news
  // with it.
  s->delayProcess(delay, [scene = engine::Ref<MapScene>(s), carriage = dataobj, ev] {
    if (scene) showFightResult(scene.get(), carriage, ev);
  });
}

Cell CarriageView::resetPosAtCurrGrid() {
  const Cell c = getAxis();
  setPosition(getGridPos(c));
  return c;
}

// The snap to the grid comes first so that the path starts from a whole cell. The marks and the
// facing are both read from the path, so they must follow findPath.
void CarriageView::moveTo(Cell dstAxis, bool bShowPath) {
  travel().findPath(resetPosAtCurrGrid(), dstAxis);
  if (bShowPath) showPath(MapScene::PROSPECT_TIME);
  changeDirection();
  playAnimation();
}

// The interval is per cell and at least 0.01: three cells at 0.5 take 1.5 seconds.
// completedCallback runs after the last cell, or at once for an empty list.
void CarriageView::_processMoving(std::vector<Cell> passedPath, float interval,
                                  std::function<void()> completedCallback) {
  moveStep(std::make_shared<std::vector<Cell>>(std::move(passedPath)), std::max(0.01f, interval),
           std::move(completedCallback));
}

// Takes one cell off the shared list, tweens to it and calls itself again on completion; the call
// that finds the list empty runs done. The callbacks share ownership of the list, so it lives as
// long as the chain does. If the view is gone when a step completes, the chain ends without done.
void CarriageView::moveStep(std::shared_ptr<std::vector<Cell>> cells, float interval,
                            std::function<void()> done) {
  if (cells->empty()) {
    if (done) done();
    return;
  }
  const Cell cell = cells->front();
  cells->erase(cells->begin());
  const engine::Vec2 target = getGridPos(cell);
  const engine::Vec2 here = position();
  if (target.x > here.x)
    changeDirection(true);
  else if (target.x < here.x)
    changeDirection(false);
  // A killed move never completes, so a newer chain replaces this one.
  engine::killTweens(gameObject(), false);
  engine::tweenMove(gameObject(), {target.x, target.y, DEFAULT_Z_VALUE}, interval)
      .onComplete([self = engine::Ref<CarriageView>(this), cells, interval, done, cell] {
        if (!self) return;
        self->moveStep(cells, interval, done);
        if (self->dataobj) self->dataobj->currAxis = cell;
      });
}

void CarriageView::_processMoving(const std::vector<Cell>& passedPath, float interval) {
  _processMoving(std::vector<Cell>(passedPath), interval, {});
}

Cell CarriageView::getGridAxis() {
  return getAxis();
}

void CarriageView::jumpToCell(Cell axis) {
  setPosition(getGridPos(axis));
  resetFollowerPosition();
}

// The text goes on the scene's effect layer, 0.3 above the carriage's present position, and not on
// the carriage itself. An inactive carriage shows nothing.
void CarriageView::showFlyingText(const std::string& text, engine::Color color, int fontSize) {
  MapScene* s = mapScene();
  if (!s || !gameObject().activeInHierarchy()) return;
  const engine::Vec2 p = position();
  s->showFlyingTextMesh(s->effectLayer.get(), text, {p.x, p.y + 0.3f}, fontSize, color);
}

void CarriageView::showFlyingItem(int itemKey, engine::Vec2 offset) {
  MapScene* s = mapScene();
  if (!s || !gameObject().activeInHierarchy()) return;
  const engine::Vec2 p = position();
  s->showFlyingSprite(s->effectLayer.get(), Item::getSpriteByKey(itemKey), {p.x + offset.x, p.y + offset.y},
                      0.5f);
}

// --- Contacts ---

void CarriageView::onContactEnter(const engine::Contact& contact) {
  engine::GameObject* other = contact.other.get();
  if (!other) return;
  // A carriage is a map object itself, so this test has to come before the general one below, or
  // it would land in contactingObj. A repeated contact returns early and leaves the menu alone.
  if (auto* cv = other->getComponent<CarriageView>()) {
    if (!addNearbyCarriage(cv)) return;
  } else if (auto* vv = other->getComponent<MapVillageView>()) {
    contactingVillage = engine::Ref<MapVillageView>(vv);
    if (dataobj) {
      dataobj->tmpContactingVillage = vv->dataobj;
      if (vv->dataobj) vv->dataobj->addContactingCarriage(dataobj);
    }
  } else if (auto* mo = other->getComponent<MapObject>()) {
    contactingObj = engine::Ref<MapObject>(mo);
  } else {
    return;
  }
  updatePopMenu();
}

void CarriageView::onContactExit(const engine::Contact& contact) {
  engine::GameObject* other = contact.other.get();
  if (!other) return;
  if (auto* cv = other->getComponent<CarriageView>()) {
    if (!removeNearbyCarriage(cv)) return;
  } else if (auto* vv = other->getComponent<MapVillageView>()) {
    contactingVillage.reset();
    if (!removeContactingVillage(vv)) return;
  } else if (auto* mo = other->getComponent<MapObject>()) {
    // If a chest was touched and then an event, the slot holds the event; leaving the chest must
    // not clear it.
    if (contactingObj.get() != mo) return;
    contactingObj.reset();
  } else {
    return;
  }
  updatePopMenu();
}

// Adds to the view list and the data list together, so that the same index means the same carriage
// in both; removeNearbyCarriage depends on that. Returns false for a carriage already listed.
bool CarriageView::addNearbyCarriage(CarriageView* cv) {
  if (!cv || !cv->dataobj || !dataobj) return false;
  auto& list = dataobj->tmpNearbyCarriages;
  for (const auto& w : list)
    if (w.lock() == cv->dataobj) return false;
  nearbyCarriages.emplace_back(cv);
  list.push_back(cv->dataobj);
  return true;
}

// With A, B, C listed and B leaving, i is 1 and entry 1 goes from both lists, leaving A, C. An
// index past the end of the view list means the lists no longer match; it is logged and nothing is
// erased.
bool CarriageView::removeNearbyCarriage(CarriageView* cv) {
  if (!cv || !dataobj) return false;
  auto& list = dataobj->tmpNearbyCarriages;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].lock() != cv->dataobj) continue;
    if (i >= nearbyCarriages.size()) {
      logError("i = " + std::to_string(i));
      return false;
    }
    list.erase(list.begin() + static_cast<long>(i));
    nearbyCarriages.erase(nearbyCarriages.begin() + static_cast<long>(i));
    // An exchange with the carriage that went cannot go on.
    if (MapScene* s = mapScene())
      if (ExchangeDialog* d = s->exchangeDlg.get();
          d && d->isVisible() && d->getSelectedCarriage() == cv->dataobj) {
        d->hide();
        s->growl("S_POPMSG_CARRIAGE_AWAY_ANOTHER");
      }
    return true;
  }
  return false;
}

bool CarriageView::removeContactingVillage(MapVillageView* vv) {
  if (!vv || !dataobj) return false;
  if (vv->dataobj) vv->dataobj->removeContactingCarriage(dataobj);
  dataobj->tmpContactingVillage.reset();
  // The market of a village this carriage left cannot trade with it any more.
  if (MapScene* s = mapScene())
    if (MarketDialog* d = s->marketDlg.get(); d && d->isVisible() && d->getSelectedCarriage() == dataobj) {
      d->hide();
      s->growl("S_POPMSG_CARRIAGE_AWAY_VILLAGE");
    }
  return true;
}

// Refreshes the open menu after a change of contacts by telling the scene to select this carriage
// again. It bypasses didSelect, so playSFX is not called from here.
void CarriageView::updatePopMenu() {
  MapScene* s = mapScene();
  if (!s || !s->popMenu) return;
  if (s->popMenu->gameObject().activeInHierarchy() && s->selectedObj.get() == this)
    s->didSelectCarriage(this);
}

void CarriageView::clearNearbyCarriages() {
  nearbyCarriages.clear();
  if (dataobj) dataobj->tmpNearbyCarriages.clear();
}

// --- Followers ---

CarriageFollower* CarriageView::createFollower(int followerIndex, CarriageFollower* parent) {
  engine::GameObject* layer = followerLayer.get();
  engine::GameObject* sp = spriteObj.get();
  if (!layer || !sp) return nullptr;
  engine::GameObject& obj = engine::GameObject::create("Follower " + std::to_string(followerIndex), layer);
  const engine::Vec2 p = position();
  obj.setPosition({p.x, p.y, 0.0f});
  // A little smaller than the carriage: 1.0 becomes 0.95. The follower keeps this scale, as
  // turning only flips the sign of its x.
  const engine::Vec2 scale{orgSpriteScale.x - 0.05f, orgSpriteScale.y - 0.05f};
  obj.setLocalScale({scale.x, scale.y, 1.0f});
  auto& r = obj.addComponent<engine::SpriteRenderer>();
  if (auto* orig = sp->getComponent<engine::SpriteRenderer>()) {
    r.sprite = orig->sprite;
    r.sortingLayerName = orig->sortingLayerName;
    // Each follower gets an order one higher than the one before: a carriage at 5 gives 6, 7, 8.
    r.sortingOrder = static_cast<int16_t>(orig->sortingOrder + followerIndex + 1);
  }
  auto& f = obj.addComponent<CarriageFollower>();
  f.scene = engine::Ref<MapScene>(mapScene());
  f.boss = engine::Ref<CarriageView>(this);
  f.parent = engine::Ref<CarriageFollower>(parent);
  f.scale = scale;
  // Needs boss to be set already; without it the result would be 9999, at which _processMoving
  // refuses to move.
  f.followInterval = f.calculateFollowInterval();
  return &f;
}

// Destroys what the follower layer holds and builds a new chain. The first follower has no parent
// and trails the carriage, the second trails the first, and so on. A negative count is taken as 0.
void CarriageView::initFollowers() {
  followerNum = dataobj ? std::max(0, dataobj->getFollowCarriagesNumber()) : 0;
  if (engine::GameObject* layer = followerLayer.get())
    for (engine::GameObject* c : layer->children()) engine::World::destroy(*c);
  followers.clear();
  CarriageFollower* prev = nullptr;
  for (int i = 0; i < followerNum; ++i) {
    prev = createFollower(i, prev);
    if (!prev) break;
    followers.emplace_back(prev);
  }
}

// Stacks the followers on the carriage. Their tweens are killed first, or they would go on sliding
// to their old targets.
void CarriageView::resetFollowerPosition() {
  const engine::Vec2 p = position();
  for (auto& f : followers) {
    CarriageFollower* cf = f.get();
    if (!cf) continue;
    engine::killTweens(cf->gameObject(), false);
    cf->gameObject().setPosition({p.x, p.y, 0.0f});
  }
}

// Pairs these two methods with their names. The table is static, so the returned pointer stays
// valid after the call.
const engine::CallTableBase* CarriageView::callTable() const {
  static const engine::CallTable<CarriageView> table({
      {"removeFightingAnim", &CarriageView::removeFightingAnim},
      {"hidePath", &CarriageView::hidePath},
  });
  return &table;
}
