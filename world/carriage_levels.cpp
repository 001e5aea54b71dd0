// Carriage levels: the requirement curve, experience with its caps, the batch level-up and the
// upgrade points.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/my_utils.h"
#include "core/numeric.h"
#include "world/carriage.h"
#include "world/game_manager.h"

// Total experience at which a level is reached, not the step from the level before. At level 1 the
// three terms cancel to 0; level 2 needs 10830 - 4061 - 833 = 5936.
int Carriage::calculateReqExp(int lv) {
  const float L = static_cast<float>(lv);
  const int a = numeric::toInt(1666.6666f * std::pow(L, 2.7f));
  const int b = numeric::toInt(1250.0f * std::pow(L, 1.7f));
  const int c = numeric::toInt(416.66666f * L);
  return numeric::subWrap(numeric::subWrap(a, b), c);
}

// Puts the carriage exactly on the level's threshold, with one point for each level above the
// first. Levels below 1 become 1. Upgrades already held stay, and init() is left to the caller.
void Carriage::assignLevel(int lv) {
  level = std::max(1, lv);
  exp = calculateReqExp(level);
  upgradePts = level - 1;
}

int Carriage::increaseExp(int val) {
  if (exp >= MAX_EXP) return 0;
  // The sum is taken in 64 bits, so it cannot overflow before the cap cuts it.
  exp = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(exp) + val, MAX_EXP));
  return val;
}

int Carriage::increaseExpByTrading(int totalMoney) {
  if (totalMoney <= 0 || exp >= MAX_EXP) return 0;
  const int gain = numeric::toInt(static_cast<float>(totalMoney) * TRADING_EXP_FACTOR);
  exp = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(exp) + gain, MAX_EXP));
  return gain;
}

void Carriage::decreaseExpByTrading(int totalMoney) {
  if (totalMoney <= 0) return;
  exp = numeric::subWrap(exp, numeric::toInt(static_cast<float>(totalMoney) * TRADING_EXP_FACTOR));
}

void Carriage::gainTradeExp(int itemKey, int signedMoney) {
  // The smallest int has no positive counterpart, so std::abs cannot be used on it.
  const int money = signedMoney == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max()
                                                                   : std::abs(signedMoney);
  // The first trade of a good fixes its direction, and later ones never replace it. After +500, a
  // +300 earns experience and a -200 takes some away.
  const int* first = tradeHistoryDic.tryGet(itemKey);
  if (!first) {
    tradeHistoryDic.add(itemKey, signedMoney);
    increaseExpByTrading(money);
  } else if ((*first > 0) == (signedMoney > 0)) {
    increaseExpByTrading(money);
  } else {
    // Selling back what was bought in this visit, or buying back what was sold.
    log("it's redundant trading! should decrease exp...");
    decreaseExpByTrading(money);
  }
}

int Carriage::attemptBatchLevelUp() {
  int gained = 0;
  for (int i = 0; i < 100; ++i) {
    // Experience is compared, not spent, so one large gain can pass several thresholds in a row; a
    // single call stops at 100 levels.
    if (exp < calculateReqExp(level + 1)) break;
    level += 1;
    upgradePts += 1;
    gained += 1;
  }
  if (gained == 0) return 0;
  // Once for the whole batch, after the last level is known.
  init();
  return gained;
}

// Price of going from lv to lv + 1. Guard costs 2, 4, 6 from levels 0, 1, 2; the others cost 1
// from levels 0 to 9, 2 from 10 to 19.
int Carriage::getNextUpgradeAttrReqPoints(Attr attr, int lv) {
  if (attr == Attr::Guard) return numeric::addWrap(numeric::mulWrap(2, lv), 2);
  return numeric::divInt(lv, 10) + 1;
}

void Carriage::incrUpgradedAttr(Attr attr, int val) {
  upgradedDic.set(attr, numeric::addWrap(getUpgradedAttrLv(attr), val));
}

void Carriage::clearUpgradedAttr() {
  upgradedDic.clear();
  for (Attr a : {Attr::Capacity, Attr::Loading, Attr::Speed, Attr::Armor, Attr::Guard}) upgradedDic.set(a, 0);
}

void Carriage::incrUpgradePts(int val) {
  if (val > 0) upgradePts = numeric::addWrap(upgradePts, val);
}

// Never goes below zero; a value of zero or less changes nothing, so it cannot be used to add
// points.
void Carriage::decrUpgradePts(int val) {
  if (val > 0) upgradePts = std::max(0, numeric::subWrap(upgradePts, val));
}

int Carriage::getUpradedAttrLevel() const {
  int sum = 0;
  for (const auto& [a, lv] : upgradedDic) sum = numeric::addWrap(sum, lv);
  return sum;
}

float Carriage::getAttrPerLvFactor(Attr attr) {
  switch (attr) {
    case Attr::Capacity:
    case Attr::Loading:
      return GameManager::carriageLevelFactor1;
    case Attr::Speed:
      return GameManager::carriageLevelFactor2;
    default:
      return 0.0f;
  }
}
