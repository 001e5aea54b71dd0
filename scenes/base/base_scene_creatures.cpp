// BaseScene's creature-figure slots. The figures themselves come with the village scene; until a
// scene brings them, asking for one logs and gives none.
#include "scenes/base/base_scene.h"

CreatureView* BaseScene::createMonster(engine::Vec2 pos, engine::GameObject* layer, int key) {
  (void)pos;
  (void)layer;
  logWarning("no creature figures in this scene: " + std::to_string(key));
  return nullptr;
}

CreatureView* BaseScene::createMonster(std::shared_ptr<Creature> data, bool bSkipAddList, bool bSkipReset) {
  (void)data;
  (void)bSkipAddList;
  (void)bSkipReset;
  logWarning("no creature figures in this scene");
  return nullptr;
}

void BaseScene::initCreatureCallback(CreatureView* view) {
  (void)view;
}
