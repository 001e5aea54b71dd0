// Carriage fights on the road: the size of an assault, setting up and recording a fight, and what
// the result does to the carriage.
#include <algorithm>
#include <cmath>

#include "core/my_utils.h"
#include "core/numeric.h"
#include "world/carriage.h"
#include "world/carriage_event.h"
#include "world/creature.h"
#include "world/game_manager.h"
#include "world/map_event.h"
#include "world/replay_action.h"
#include "world/temp_data.h"

int Carriage::calculateAssaultEnemyNumber(int totalItemPrice) {
  const float v = static_cast<float>(totalItemPrice) / 2000.0f;
  const int n = numeric::roundToInt(2.0f * (0.5f + std::pow(v, 0.3f)));
  return std::min(n, MAX_ENEMIES);
}

void Carriage::settleFight(const std::shared_ptr<CarriageEvent>& ev, bool bWillLostItems) {
  addEvent(ev);
  increaseMonstersExp(&ev->expDic);
  if (ev->bVictory) {
    fightWin += 1;
  } else {
    if (bWillLostItems) {
      Dictionary<int, int> lostDic, lostWorthDic;
      ev->lostItemNum = lostItems(lostPercent, lostDic, lostWorthDic);
      createLootSpot(ev->enemyList, lostDic, lostWorthDic);
    } else {
      createLootSpot(ev->enemyList, {}, {});
    }
    fightLose += 1;
  }
  // Guards that fell for good leave whether the fight was won or lost, as the record tells; the
  // carriage then stops counting them in its capacity, speed, upkeep and guard limit.
  if (removeDeadForeverMonsters(*ev) > 0) init();
  // The record is final: its saved form is built now, in the fight's own frame, not all at once in
  // the frame of the next save.
  ev->toJSON();
}

void Carriage::increaseMonstersExp(const Dictionary<int, int>* expDic) {
  if (!expDic) {
    logWarning("expDic is null!");
    return;
  }
  float factor = 1.0f;
  if (std::shared_ptr<Buff> b = getBuff(Buff::Type::Exp_More); b && b->remainTime() > 0) {
    factor = 1.0f + Buff::getBuffEffectFactor(Buff::Type::Exp_More);
  }
  for (const auto& [index, value] : *expDic) {
    std::shared_ptr<Creature> cr = getMonster(index);
    if (!cr) continue;
    cr->increaseExp(numeric::roundToInt(factor * static_cast<float>(value)));
    if (cr->attemptLevelUp(false)) cr->bDidLevelUp = true;
  }
}

int Carriage::lostItems(float percent, Dictionary<int, int>& lostDic, Dictionary<int, int>& lostWorthDic) {
  log("[lostItems] >>> percent: " + MyUtils::formatFloat(percent));
  for (const auto& [key, count] : itemDic) {
    const int n = numeric::roundToInt(percent * static_cast<float>(count));
    if (n <= 0) continue;
    lostDic.set(key, n);
    lostWorthDic.set(key, numeric::roundToInt(static_cast<float>(n) * getItemAvgPrice(key)));
  }
  int total = 0;
  for (const auto& [key, n] : lostDic) {
    decrItem(key, n);
    total = numeric::addWrap(total, n);
  }
  return total;
}

int Carriage::removeDeadForeverMonsters(const CarriageEvent& ev) {
  int removed = 0;
  for (int i = 0; i < static_cast<int>(ev.monsterList.size()); ++i) {
    const auto& copy = ev.monsterList[i];
    if (!copy || !copy->bDeadForever) continue;
    const int pos = i - removed;
    std::shared_ptr<Creature> guard = getMonster(pos);
    if (!guard) continue;
    removeMonsterAt(pos);
    log("set real monster is dead forever: " + guard->guid() + ", index: " + std::to_string(i));
    guardDeadCount += 1;
    removed += 1;
  }
  return removed;
}

void Carriage::createLootSpot(const std::vector<std::shared_ptr<Creature>>& enemyList,
                              const Dictionary<int, int>& lostItemsDic,
                              const Dictionary<int, int>& lostItemsWorthDic) {
  auto dicText = [](const Dictionary<int, int>& dic) {
    std::string s;
    for (const auto& [k, v] : dic)
      s += (s.empty() ? "" : ", ") + std::to_string(k) + ": " + std::to_string(v);
    return "{" + s + "}";
  };
  log("add loot spot at: " + cellText(currAxis));
  log("lostItemsDic: " + dicText(lostItemsDic) + ", lostItemsWorthDic: " + dicText(lostItemsWorthDic));
  auto spot = MapLootSpot::getInstance(currAxis);
  spot->enemyList = enemyList;
  if (!lostItemsDic.empty()) {
    MyUtils::copyDic(lostItemsDic, spot->itemDic);
    MyUtils::copyDic(lostItemsWorthDic, spot->itemWorthDic);
  }
  TempData* td = TempData::Instance();
  if (!td || td->addLootSpot(currAxis, spot)) return;
  // A spot already lies on the cell: the goods join it rather than being lost.
  if (auto there = td->lootSpotDic.get(currAxis, nullptr)) {
    MyUtils::appendDic(lostItemsDic, there->itemDic);
    MyUtils::appendDic(lostItemsWorthDic, there->itemWorthDic);
  }
}
