/*
 * Shows one village on the map: its name, picture, quest sign, zoom marker, info panel and the
 * time left in a battle. init() needs dataobj set first and fills the terrain counts and walkable
 * cells kept in the village's data, which later calls reuse. showBattleRemainTime works out the
 * seconds and hands them to showBattleRemainSeconds, which starts the countdown in remainTime;
 * tick() lowers it and tells the scene when it has run out. Selection and particle effects are
 * passed on to MapScene.
 */
#include "scenes/map/map_village_view.h"

#include <algorithm>

#include "core/my_utils.h"
#include "engine/callable.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "framework/sound_manager.h"
#include "scenes/map/map_info_panel.h"
#include "scenes/map/map_scene.h"
#include "world/map_event.h"
#include "world/quest.h"
#include "world/village.h"

void MapVillageView::onCreated() {
  MapObject::onCreated();
  if (engine::GameObject* t = itemTemplate.get()) t->setActive(false);
  if (engine::GameObject* p = remainTimePanel.get()) p->setActive(false);
}

void MapVillageView::onRemoved() {
  MapObject::onRemoved();
}

void MapVillageView::init() {
  kind = Kind::Village;
  // The name is set first because updateDisplay takes the label's text from the object's name.
  if (dataobj) gameObject().setName(dataobj->name());
  initLandform(false);
  initNearbyWalkableAxis(false);
  if (dataobj) dataobj->clearContactingCarriages();
  updateDisplay();
}

// {-9999, -9999} stands for no cell when the village data is missing.
Cell MapVillageView::getAxis() {
  return dataobj ? dataobj->coordinate : Cell{-9999, -9999};
}

engine::Vec2 MapVillageView::position() const {
  const engine::Vec3 p = gameObject().position();
  return {p.x, p.y};
}

void MapVillageView::setPosition(engine::Vec2 pos) {
  gameObject().setPosition({pos.x, pos.y, DEFAULT_Z_VALUE});
  didUpdatePos();
}

void MapVillageView::playSFX() {
  SoundManager::playClick(1);
}

bool MapVillageView::didSelect() {
  const bool ok = MapObject::didSelect();
  if (ok)
    if (MapScene* s = mapScene()) s->didSelectVillage(this);
  return ok;
}

void MapVillageView::updateDisplay() {
  setNameText(gameObject().name());
  if (engine::GameObject* p = notVisitedPanel.get()) p->setActive(dataobj && !dataobj->bVisited);
  if (engine::GameObject* sp = spriteObj.get(); sp && dataobj)
    if (auto* r = sp->getComponent<engine::SpriteRenderer>()) r->sprite = dataobj->sprite();
}

void MapVillageView::fitToZoom(float cameraSize, float screenHeight) {
  engine::GameObject* m = marker.get();
  if (!m) return;
  const bool bOut = cameraSize > MapScene::DEFAULT_CAMERA_SIZE;
  m->setActive(bOut);
  if (!bOut || screenHeight <= 0.0f) return;
  // The marker's picture is one world unit across at scale 1.
  const float side = MARKER_PIXELS * 2.0f * cameraSize / screenHeight;
  // World units per pixel times the marker's pixels keep it the same size on screen at each zoom:
  // camera size 10 on 1000 pixels gives 20 / 1000 = 0.02 units per pixel.
  m->setLocalScale({side, side, 1.0f});
}

bool MapVillageView::isUnderAttack() const {
  return dataobj && dataobj->bUnderAttack;
}

void MapVillageView::updateBattleRemainTime() {
  engine::TextMesh* t = lblRemainTime.get();
  if (!t || !t->gameObject().activeInHierarchy()) return;
  // remainTime is -1 after hideBattleRemainTime; the text stops at 0.
  t->setText(MyUtils::getTimeStringShort(std::max(0, remainTime)));
}

// Keeps counts the village already has unless bForce is set. Without a scene getNearbyTerrain
// returns nothing, so landform stays empty and a later call tries again.
void MapVillageView::initLandform(bool bForce) {
  if (!dataobj || (!dataobj->landform.empty() && !bForce)) return;
  dataobj->landform.clear();
  for (const auto& [terrain, count] : getNearbyTerrain()) dataobj->landform.set(terrain, count);
}

// Picks random cells around the village, each offset drawn with randomIntWithin(3, 8) and its sign
// by chance. The list may end shorter than WALKABLE_CELLS, even empty, once WALKABLE_ATTEMPTS
// tries are used up.
void MapVillageView::initNearbyWalkableAxis(bool bForce) {
  if (!dataobj) return;
  std::vector<Cell>& list = dataobj->nearbyWalkableAxisList;
  if (!list.empty() && !bForce) return;
  list.clear();
  MapScene* s = mapScene();
  const Cell c = dataobj->coordinate;
  for (int attempt = 0; attempt < WALKABLE_ATTEMPTS; ++attempt) {
    int dx = MyUtils::randomIntWithin(3, 8);
    int dy = MyUtils::randomIntWithin(3, 8);
    if (!MyUtils::chance(50)) dx = -dx;
    if (!MyUtils::chance(50)) dy = -dy;
    const Cell cand{c.x + dx, c.y + dy};
    // Together with the lower limit below this keeps x and y within 2 to 97: from x = 95 an offset
    // of 5 gives 100 and is dropped, one of -5 gives 90 and goes on.
    if (cand.y > 97 || cand.x > 97) continue;
    if (std::find(list.begin(), list.end(), cand) != list.end()) continue;
    if (cand.x <= 1 || cand.y <= 1) continue;
    // Without a scene there is no collision test, so no cell is accepted.
    if (!s || s->checkCollision(cand)) continue;
    list.push_back(cand);
    if (static_cast<int>(list.size()) >= WALKABLE_CELLS) break;
  }
}

std::map<Const::Terrain, int> MapVillageView::getNearbyTerrain() {
  std::map<Const::Terrain, int> counts;
  MapScene* s = mapScene();
  if (!dataobj || !s) return counts;
  for (const Cell& cell : dataobj->getMapNearbyCoordinateList()) {
    const int t = s->getCellTerrain(cell, false);
    counts[static_cast<Const::Terrain>(t)] += 1;
  }
  return counts;
}

void MapVillageView::setAsVisited() {
  if (dataobj) dataobj->bVisited = true;
  updateDisplay();
}

void MapVillageView::showMark() {
  if (engine::GameObject* a = gameObject().findChild("Area")) a->setActive(true);
  if (engine::GameObject* i = gameObject().findChild("Index")) {
    i->setActive(true);
    if (auto* t = i->getComponent<engine::TextMesh>(); t && dataobj)
      t->setText(std::to_string(dataobj->index));
  }
}

void MapVillageView::hideMark() {
  if (engine::GameObject* a = gameObject().findChild("Area")) a->setActive(false);
  if (engine::GameObject* i = gameObject().findChild("Index")) i->setActive(false);
}

// Takes one off per call: from 2 the calls leave 1, then 0, and the third reports battleTimeUp.
// The report repeats on each call while the village stays under attack with no time left.
void MapVillageView::tick() {
  if (!isUnderAttack()) return;
  if (remainTime <= 0) {
    if (MapScene* s = mapScene()) s->battleTimeUp(this);
    return;
  }
  remainTime -= 1;
  updateBattleRemainTime();
}

// False means that the time left is negative. With no army given or found it returns true and
// leaves the panel as it is.
bool MapVillageView::showBattleRemainTime(const std::shared_ptr<HumanArmy>& army) {
  std::shared_ptr<HumanArmy> a = army ? army : getAttackingHumanArmy();
  if (!a) return true;
  return showBattleRemainSeconds(WorldClock::getBattleRemainTime(*a));
}

bool MapVillageView::showBattleRemainSeconds(int seconds) {
  if (seconds < 0) {
    hideBattleRemainTime();
    return false;
  }
  remainTime = seconds;
  // The panel goes on first, since updateBattleRemainTime skips a label that is not active in the
  // hierarchy.
  if (engine::GameObject* p = remainTimePanel.get()) p->setActive(true);
  updateBattleRemainTime();
  return true;
}

void MapVillageView::hideBattleRemainTime() {
  if (engine::GameObject* p = remainTimePanel.get()) p->setActive(false);
  remainTime = -1;
}

std::shared_ptr<HumanArmy> MapVillageView::getAttackingHumanArmy() const {
  return dataobj ? dataobj->getAttackingHumanArmy() : nullptr;
}

void MapVillageView::playFightingAnim(bool bPlaySFX, float duration) {
  MapScene* s = mapScene();
  if (!s) return;
  s->playParticleEffect("pe_fight", effectLayer.get(), position(), false, false, true, false, 0.5f);
  // With a duration of 0 or less no removal is scheduled; it is left to a call of
  // removeFightingAnim, which names the same effect and layer.
  if (duration > 0.0f)
    delayProcess(duration, [self = engine::Ref<MapVillageView>(this)] {
      if (self) self->removeFightingAnim();
    });
  if (bPlaySFX) SoundManager::play("fighting_sound");
}

void MapVillageView::removeFightingAnim() {
  if (MapScene* s = mapScene()) s->removeParticleEffect("pe_fight", effectLayer.get());
}

void MapVillageView::showUnderAttackNotify() {
  MapScene* s = mapScene();
  if (!s || !dataobj) return;
  s->BaseScene::growl(MyUtils::getString("Popup/S_POPMSG_VILLAGE_UNDER_ATTACK", dataobj->name()),
                      engine::Color(200 / 255.0f, 50 / 255.0f, 50 / 255.0f, 220 / 255.0f),
                      engine::Color::white(), false, 6.0f);
  SoundManager::play("fighting_sound");
}

void MapVillageView::updateQuestIcon() {
  engine::GameObject* icon = gameObject().findChild("Quest Notif Symbol");
  if (!icon) return;
  const bool bHasQuest = dataobj && dataobj->quest;
  icon->setActive(bHasQuest);
  if (engine::GameObject* done = icon->findChild("Completed Symbol"))
    done->setActive(bHasQuest && dataobj->quest->isCompleted());
}

void MapVillageView::showInfoPanel() {
  // Stops a refill still running from an earlier opening, so that two do not fill the same panel.
  showingInfoRoutine.stop();
  engine::GameObject* panel = infoPanel.get();
  if (!panel || !dataobj) return;
  MapInfoPanel::setTitle(*panel, gameObject().name());
  MapInfoPanel::refill(*this, showingInfoRoutine, *panel, itemTemplate, dataobj->bDidUpdateItems,
                       dataobj->getItemDic());
  if (opensInfoPanelBelow()) {
    const engine::Vec3 p = panel->position();
    panel->setPosition({p.x, infoPanelY(), p.z});
  }
  panel->setActive(true);
}

bool MapVillageView::opensInfoPanelBelow() const {
  return dataobj && dataobj->index <= 5;
}

// A village at y 4 that opens its panel below gives 3.25. Otherwise the panel's own y counts or,
// without a panel, the village's.
float MapVillageView::infoPanelY() const {
  if (opensInfoPanelBelow()) return position().y - 0.75f;
  return infoPanel ? infoPanel->position().y : position().y;
}

float MapVillageView::infoPanelHeight() const {
  // Every good of the stock counts for the rows, also those too few to show.
  const int n = dataobj ? static_cast<int>(dataobj->getItemDic().size()) : 0;
  return MapInfoPanel::layoutFor(n, MapInfoPanel::entrySize(itemTemplate.get()).y).bgScaleY;
}

// The table is built once, at the first call; its text key must match the name used to call the
// method.
const engine::CallTableBase* MapVillageView::callTable() const {
  static const engine::CallTable<MapVillageView> table({
      {"removeFightingAnim", &MapVillageView::removeFightingAnim},
  });
  return &table;
}
