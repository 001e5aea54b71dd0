// BaseScene's creature figures: made from the "Village/CreatureView" template, at most 40 at a time.
#include <algorithm>

#include "core/my_utils.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/template.h"
#include "scenes/base/base_scene.h"
#include "scenes/village/creature_view.h"
#include "world/creature.h"
#include "world/game_data.h"

// Key 0 asks for a random unlocked kind; with no game data or nothing unlocked it stays 0 and is
// looked up as it is. Both flags go on as false, so the creature is reset and its figure joins the
// list.
CreatureView* BaseScene::createMonster(engine::Vec2 pos, engine::GameObject* layer, int key) {
  if (key == 0 && GameData::Instance) {
    std::vector<int> keys;
    for (const auto& [k, n] : GameData::Instance->unlockedMonsterKeyDic) keys.push_back(k);
    if (!keys.empty()) key = keys[static_cast<size_t>(MyUtils::randomInt(static_cast<int>(keys.size())))];
  }
  auto data = Creature::getInstance(key, Creature::Rarity::Normal);
  if (!data) {
    logWarning("data is null! key: " + std::to_string(key));
    return nullptr;
  }
  CreatureView* cs = createMonster(data, false, false);
  if (!cs) return nullptr;
  cs->gameObject().setParent(layer, false);
  cs->setPosition(pos);
  return cs;
}

CreatureView* BaseScene::createMonster(std::shared_ptr<Creature> data, bool bSkipAddList, bool bSkipReset) {
  // Refs to figures already gone are dropped first, or they would use up places under the limit.
  std::erase_if(monsters, [](const engine::Ref<CreatureView>& m) { return !m; });
  if (static_cast<int>(monsters.size()) >= MAX_MONSTERS) {
    logWarning("monsters number reaches the maximum.");
    return nullptr;
  }
  if (!data) {
    logWarning("data is null!");
    return nullptr;
  }
  if (!bSkipReset) data->reset();
  engine::GameObject* obj = engine::Templates::instantiate(CREATURE_TEMPLATE_NAME, nullptr, false);
  CreatureView* cs = obj ? obj->getComponent<CreatureView>() : nullptr;
  if (!cs) {
    if (obj) engine::World::destroy(*obj);
    logWarning("cannot make a creature figure");
    return nullptr;
  }
  obj->setLocalScale({1.0f, 1.0f, 1.0f});
  obj->setPosition({0.0f, 0.0f, CreatureView::DEFAULT_Z_VALUE});
  obj->setName(data->name());
  obj->setActive(true);
  if (cs->dialogue) cs->dialogue->setActive(false);
  cs->initWithData(data);
  initCreatureCallback(cs);
  cs->updateDisplay();
  cs->activate();
  cs->playIdleAnim();
  // A figure kept off the list neither counts toward the limit nor is destroyed by clearMonsters,
  // so its caller has to look after it.
  if (!bSkipAddList) monsters.push_back(cs);
  return cs;
}

void BaseScene::clearMonsters() {
  for (auto& m : monsters) {
    if (!m) continue;
    // Emptied before the destroy, so that the removal cannot call onCreatureRemove while this loop
    // walks the list.
    m->onRemoveCB = {};
    engine::stopRoutines(*m);
    engine::World::destroy(m->gameObject());
  }
  monsters.clear();
}

void BaseScene::initCreatureCallback(CreatureView* view) {
  if (!view) return;
  // The callbacks hold a Ref rather than this and test it on each call, as a figure may outlive
  // the scene.
  engine::Ref<BaseScene> self(*this);
  view->onRemoveCB = [self](CreatureView* cs) {
    if (self) self->onCreatureRemove(cs);
  };
  view->onArriveCB = [self](CreatureView* cs) {
    if (self) self->onCreatureArrive(cs);
  };
}
