/*
 * Passes a click, bound by the name "doClick", to the current base scene; with no such scene it is
 * dropped.
 */
#include "scenes/base/bg_mask.h"

#include "engine/callable.h"
#include "scenes/base/base_scene.h"
#include "world/game_manager.h"

void BgMask::doClick() {
  if (BaseScene* scene = BaseScene::getCurrBaseScene()) scene->doClickBgMask();
}

const engine::CallTableBase* BgMask::callTable() const {
  static const engine::CallTable<BgMask> table({{"doClick", &BgMask::doClick}});
  return &table;
}
