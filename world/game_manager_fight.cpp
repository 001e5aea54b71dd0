// GameManager's fight rules: the measure of progress, enemy groups, the round-by-round fight and the
// experience it gives.
#include <algorithm>

#include "core/my_utils.h"
#include "core/numeric.h"
#include "world/carriage_event.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/replay_action.h"
#include "world/village.h"

namespace {

// Plays out a carriage's fight and works out what its monsters earn. generateEnemies sizes a group
// from the villages' total level; simulateFight resets both sides, lets them trade blows for up to
// 99 rounds, and returns the blows in order. Damage lands on creatures shared with the event's
// lists, so calculateExp can afterwards tell the fallen enemies by their hp. It must therefore run
// after the rounds.
int totalVillageLevel() {
  int sum = 0;
  if (GameData::Instance)
    for (const auto& v : GameData::Instance->villages)
      if (v) sum = numeric::addWrap(sum, v->level);
  return sum;
}

// Every creature of the list whose hp is 0 or less leaves it; returns them in order.
std::vector<std::shared_ptr<Creature>> removeFallen(std::vector<std::shared_ptr<Creature>>& list) {
  std::vector<std::shared_ptr<Creature>> fallen;
  // Survivors are packed to the front in one pass, so they keep their order.
  auto keep = list.begin();
  for (auto& c : list) {
    if (c->hp <= 0)
      fallen.push_back(c);
    else
      *keep++ = c;
  }
  list.erase(keep, list.end());
  return fallen;
}

// Each striker still standing hits a random target of the side as it stood before this turn.
void strike(const std::vector<std::shared_ptr<Creature>>& strikers,
            const std::vector<std::shared_ptr<Creature>>& targets, bool bEnemyTurn,
            std::vector<std::shared_ptr<ReplayAction>>& actions) {
  if (targets.empty()) return;
  for (const auto& s : strikers) {
    // An enemy felled earlier in the same round is still in its list, since the fallen leave only
    // at the top of the next round; this check keeps it from striking back.
    if (s->hp <= 0) continue;
    const auto& t = targets[static_cast<size_t>(MyUtils::randomInt(static_cast<int>(targets.size())))];
    auto act = ReplayAction::getInstance(ReplayAction::Type::Attack, s->guid(), t->guid());
    act->hurtPts = Creature::calculateDamage(*s, *t);
    act->bEnemyTurn = bEnemyTurn;
    t->hp = numeric::subWrap(t->hp, act->hurtPts);
    actions.push_back(act);
  }
}

}  // namespace

// Despite its name, no average: the level total less 29, at least 1. A total of 35 gives 6.
int GameManager::getAvgCreatureLv() {
  return std::max(1, numeric::subWrap(totalVillageLevel(), 29));
}

std::vector<std::shared_ptr<Creature>> GameManager::generateEnemies(int baseNum, int lvOffset, bool) {
  const int L = std::max(1, numeric::addWrap(lvOffset, getAvgCreatureLv()));
  // One level for the whole group, from L - 1 to L + 1 but at least 1.
  const int lv = std::max(1, L - 1 + MyUtils::randomInt(3));
  // The type limit grows with L: 2 up to L = 3, 5 at L = 10, and 12 from L = 24 on.
  const int maxType = L <= 3 ? 2 : (L < 26 ? L / 2 : 12);
  int left = std::max(1, baseNum);
  std::vector<std::shared_ptr<Creature>> list;
  for (int g = 0; g < 4 && left > 0; ++g) {
    // The first three groups take a random share of at least 1 and the fourth takes the rest: 5
    // may split as 2, 1, 1, 1.
    const int j = g < 3 ? 1 + MyUtils::randomInt(left) : left;
    const int key = Creature::getRandomHumanKey(maxType);
    for (int i = 0; i < j; ++i) {
      auto c = Creature::getInstance(key, Creature::Rarity::Normal);
      if (!c) continue;
      c->assignLevel(lv);
      list.push_back(c);
    }
    left -= j;
  }
  return list;
}

std::vector<std::shared_ptr<ReplayAction>> GameManager::simulateFight(CarriageEvent& aEvent,
                                                                      bool bWillDieForver, bool bTesting) {
  // Working copies of the lists: the fallen leave these, while the event keeps every entry and its
  // index.
  std::vector<std::shared_ptr<Creature>> guards, enemies;
  for (const auto& c : aEvent.monsterList)
    if (c) guards.push_back(c);
  for (const auto& c : aEvent.enemyList)
    if (c) enemies.push_back(c);
  for (const auto& c : guards) c->resetForFight();
  for (const auto& c : enemies) c->resetForFight();
  std::vector<std::shared_ptr<ReplayAction>> actions;
  const int dieChance = bTesting ? 50 : Const::MONSTER_DIE_FOREVER_CHANCE;
  for (int round = 1; round <= 99; ++round) {
    for (const auto& c : removeFallen(guards)) {
      if (bWillDieForver && MyUtils::chance(dieChance)) {
        c->bDeadForever = true;
        log(c->name() + " die forever!");
      }
    }
    removeFallen(enemies);
    // Guards are checked first, so a fight with both sides empty counts as lost.
    if (guards.empty()) {
      log("all monsters are dead!");
      aEvent.bVictory = false;
      break;
    }
    if (enemies.empty()) {
      log("all enemies are dead!");
      aEvent.bVictory = true;
      break;
    }
    const std::vector<std::shared_ptr<Creature>> enemiesAtStart = enemies;
    strike(guards, enemiesAtStart, false, actions);
    strike(enemies, guards, true, actions);
  }
  aEvent.expDic.clear();
  const Dictionary<int, int> exp = calculateExp(aEvent);
  for (const auto& [i, e] : exp) aEvent.expDic.set(i, e);
  return actions;
}

Dictionary<int, int> GameManager::calculateExp(const CarriageEvent& aEvent) {
  Dictionary<int, int> dic;
  // Null entries count too: they keep their index, get 0 and still take a share of the divisor.
  const int guards = static_cast<int>(aEvent.monsterList.size());
  for (int i = 0; i < guards; ++i) dic.set(i, 0);
  int sum = 0, count = 0, levels = 0;
  for (const auto& e : aEvent.enemyList) {
    if (!e || e->hp > 0) continue;
    sum = numeric::addWrap(sum, e->getDeadExp());
    levels = numeric::addWrap(levels, e->level);
    ++count;
  }
  const int meanLv = count > 0 ? levels / count : 1;
  // Also keeps the division below from a zero divisor.
  if (guards == 0 || sum <= 0) return dic;
  // Whole-number share: 100 among 3 entries is 33 each. Fallen guards are not left out.
  const int base = sum / guards;
  for (int i = 0; i < guards; ++i) {
    const auto& g = aEvent.monsterList[static_cast<size_t>(i)];
    if (g) dic.set(i, g->calculateGainedExp(base, meanLv, 0.1f));
  }
  return dic;
}
