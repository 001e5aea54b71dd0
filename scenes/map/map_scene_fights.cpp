// The map's events, chests and loot spots, and the fight replay on the map's UI.
#include <algorithm>

#include "engine/collider.h"
#include "engine/object.h"
#include "engine/template.h"
#include "framework/effects_color.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_chest_view.h"
#include "scenes/map/map_event_view.h"
#include "scenes/map/map_loot_spot_view.h"
#include "scenes/map/map_scene.h"
#include "scenes/map/replay_panel.h"
#include "world/game_data.h"
#include "world/map_event.h"
#include "world/temp_data.h"

namespace {

// A view of the template under the layer at the cell's centre, its scene and data set before its
// first activation runs its set-up.
template <class View, class Data>
View* makeView(MapScene& s, const std::string& templ, engine::GameObject* layer, Cell cell,
               const std::shared_ptr<Data>& data) {
  // The copy stays inactive until setActive below, so the scene, the data and the position are all
  // in place when its set-up runs. A missing template gives null, which the create methods pass
  // on.
  engine::GameObject* obj = engine::Templates::instantiate(templ, layer, false);
  if (!obj) return nullptr;
  View* view = obj->getComponent<View>();
  if (!view) {
    // A template without the wanted component would otherwise leave a stray object under the
    // layer.
    engine::World::destroy(*obj);
    return nullptr;
  }
  view->setMapScene(&s);
  view->dataobj = data;
  const engine::Vec2 p = s.getGridPos(cell);
  obj->setPosition({p.x, p.y, MapObject::DEFAULT_Z_VALUE});
  obj->setActive(true);
  return view;
}

// The member list is swapped empty before anything is destroyed, so code that runs during the
// destruction and looks at the list finds no entries and cannot upset this loop. Entries whose
// view has already gone are skipped.
template <class View>
void clearViews(std::vector<engine::Ref<View>>& list) {
  std::vector<engine::Ref<View>> old;
  old.swap(list);
  for (auto& r : old)
    if (View* v = r.get()) engine::World::destroy(v->gameObject());
}

// Takes the view's entry out of the list but leaves its object alive. False means it was not
// listed, which lets removeChest recognise a second request for the same chest.
template <class View>
bool unlist(std::vector<engine::Ref<View>>& list, View* view) {
  const auto it =
      std::find_if(list.begin(), list.end(), [view](const engine::Ref<View>& r) { return r.get() == view; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// List order decides when the carriage touches several views: the first one is stored and the
// search ends. With no contact, contactingObj keeps its former value.
template <class View>
void contactFirst(std::vector<engine::Ref<View>>& list, CarriageView* cv) {
  if (!cv) return;
  for (auto& r : list)
    if (View* v = r.get(); v && v->isTouching(cv)) {
      cv->contactingObj = engine::Ref<MapObject>(v);
      return;
    }
}

}  // namespace

void MapScene::initEvents() {
  clearEvents();
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (!gd) return;
  for (const auto& e : gd->mapEvents)
    if (e) createEventView(e);
}

// Adds views only for events that have none and leaves the others alone, unlike initEvents, which
// rebuilds them all. Events are matched by shared pointer, not by cell, so a new record at an old
// cell still gets its own view.
void MapScene::showNewEvents() {
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (!gd) return;
  for (const auto& e : gd->mapEvents) {
    if (!e) continue;
    const bool bShown =
        std::any_of(eventList.begin(), eventList.end(),
                    [&](const engine::Ref<MapEventView>& r) { return r.get() && r->dataobj == e; });
    if (!bShown) createEventView(e);
  }
}

MapEventView* MapScene::createEventView(const std::shared_ptr<MapEvent>& e) {
  if (!e) return nullptr;
  MapEventView* view = makeView<MapEventView>(*this, eventTemplate, objectLayer.get(), e->axis, e);
  if (!view) return nullptr;
  eventList.emplace_back(view);
  view->updateDisplay();
  return view;
}

void MapScene::initChests() {
  clearChests();
  TempData* td = TempData::Instance();
  if (!td) return;
  // Rises only when a view was really made, so the names have no gaps: if the second of three
  // chests fails, the others become "Chest 0" and "Chest 1". It also holds back the tip when no
  // chest is shown.
  int i = 0;
  for (const auto& [cell, chest] : td->chestDic) {
    if (!chest) continue;
    if (MapChestView* v = createChestView(cell, chest))
      v->gameObject().setName("Chest " + std::to_string(i++));
  }
  if (i > 0) tip("S_TIP_WILL_LOST_CHESTS", 3, 10);
}

MapChestView* MapScene::createChestView(Cell cell, const std::shared_ptr<Chest>& chest) {
  MapChestView* view = makeView<MapChestView>(*this, chestTemplate, objectLayer.get(), cell, chest);
  if (!view) return nullptr;
  chestList.emplace_back(view);
  view->updateDisplay();
  return view;
}

void MapScene::initLootSpots() {
  TempData* td = TempData::Instance();
  // Every carriage run that touched the map asks for this; most find the spots as they were, and a
  // catch-up's last frame may hold dozens of runs: then the views are kept and only refreshed.
  if (td && lootSpotViewsMatch(*td)) {
    // No null test is needed here, since lootSpotViewsMatch has just found every entry live.
    for (auto& ref : lootSpotList) ref->updateDisplay();
    return;
  }
  clearLootSpots();
  if (!td) return;
  int i = 0;
  for (const auto& [cell, spot] : td->lootSpotDic) {
    if (!spot) continue;
    if (MapLootSpotView* v = createLootSpotView(cell, spot))
      v->gameObject().setName("LootSpot " + std::to_string(i++));
  }
}

// Walks the dictionary and the view list side by side. Null spots are skipped just as
// initLootSpots skips them, so the positions line up. If a view could not be made earlier, the
// list is shorter, the match fails and the next call tries again.
bool MapScene::lootSpotViewsMatch(const TempData& td) const {
  size_t i = 0;
  for (const auto& [cell, spot] : td.lootSpotDic) {
    if (!spot) continue;
    if (i >= lootSpotList.size()) return false;
    const MapLootSpotView* v = lootSpotList[i++].get();
    if (!v || v->gameObject().isBeingDestroyed() || v->dataobj != spot || spot->axis != cell) return false;
  }
  // Catches leftover views: with two spots and three views, i ends at 2 and the answer is false.
  return i == lootSpotList.size();
}

MapLootSpotView* MapScene::createLootSpotView(Cell cell, const std::shared_ptr<MapLootSpot>& spot) {
  MapLootSpotView* view = makeView<MapLootSpotView>(*this, lootSpotTemplate, objectLayer.get(), cell, spot);
  if (!view) return nullptr;
  lootSpotList.emplace_back(view);
  view->updateDisplay();
  return view;
}

void MapScene::clearEvents() {
  clearViews(eventList);
}
void MapScene::clearChests() {
  clearViews(chestList);
}
void MapScene::clearLootSpots() {
  clearViews(lootSpotList);
}

// Only the list entry goes; the view's object is not destroyed here.
bool MapScene::removeEvent(MapEventView* view) {
  return unlist(eventList, view);
}

bool MapScene::removeChest(MapChestView* view) {
  // Unlisting comes first, so a chest that is already fading is refused here, and clearChests no
  // longer reaches it; the fade's callback destroys it instead.
  if (!view || !unlist(chestList, view)) return false;
  // The record goes only when it is still the one shown: a chest rebuilt meanwhile may be newer.
  if (TempData* td = TempData::Instance()) {
    const Cell cell = view->getAxis();
    if (view->dataobj && td->chestDic.get(cell, nullptr) == view->dataobj) td->removeChest(cell);
  }
  // Dropped only now, because the comparison above needs it.
  view->dataobj.reset();
  engine::GameObject& obj = view->gameObject();
  engine::GameObject* picture = view->spriteObj.get();
  // A fade only runs on a shown picture; a hidden chest just goes.
  if (!picture || !picture->activeInHierarchy()) {
    engine::World::destroy(obj);
    return true;
  }
  if (engine::BoxCollider* box = view->box2d.get()) box->setEnabled(false);
  for (const char* part : {"Area", "Selector", "Mask"})
    if (engine::GameObject* c = obj.findChild(part)) c->setActive(false);
  // The object may be destroyed by other means before the fade ends; the ref then yields null and
  // the callback does nothing.
  engine::Ref<engine::GameObject> root(&obj);
  Fade::To(picture, CHEST_FADE_DURATION, 0.0f, 0.0f, [root] {
    if (engine::GameObject* o = root.get()) engine::World::destroy(*o);
  });
  return true;
}

// Each of these three checks writes the same contactingObj, so when a carriage touches objects of
// different kinds, the last check to find a contact wins.
void MapScene::checkEventsByCarriage(CarriageView* cv) {
  contactFirst(eventList, cv);
}
void MapScene::checkChestsByCarriage(CarriageView* cv) {
  contactFirst(chestList, cv);
}
void MapScene::checkLootSpotsByCarriage(CarriageView* cv) {
  contactFirst(lootSpotList, cv);
}

// On false nothing is shown and onClose is not called, so the caller has to carry on by itself.
bool MapScene::showReplay(const std::shared_ptr<CarriageEvent>& cev, bool bigMode,
                          std::function<void()> onClose) {
  ReplayPanel* p = replayPanel.get();
  if (!p || !cev) {
    logWarning("showReplay: no replay panel to show the fight on");
    return false;
  }
  // Over every window, the ones that asked for it too, but under the alert mask so that a question
  // or a toast still comes above it.
  engine::GameObject& panel = p->gameObject();
  engine::GameObject* mask = alertMask.get();
  if (mask && mask->parent() == panel.parent()) {
    const int m = mask->siblingIndex();
    // Moving the panel up past others shifts the mask down by one. Panel at 2 and mask at 5: the
    // panel goes to 4 and the mask ends at 5. Panel at 7 and mask at 5: the panel takes 5 and
    // pushes the mask to 6. Indices compare only under a shared parent, hence the test above.
    panel.setSiblingIndex(panel.siblingIndex() < m ? m - 1 : m);
  } else {
    panel.setAsLastSibling();
  }
  p->show(cev, bigMode, std::move(onClose));
  return true;
}

void MapScene::hideReplay() {
  if (ReplayPanel* p = replayPanel.get()) p->hide();
}

bool MapScene::isShowingReplay() const {
  const ReplayPanel* p = replayPanel.get();
  return p && p->isVisible();
}
