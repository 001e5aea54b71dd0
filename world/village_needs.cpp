// Village: needs and happiness, unlocking goods, and the village's side of quests.
#include <algorithm>

#include "core/my_utils.h"
#include "core/numeric.h"
#include "framework/sound_manager.h"
#include "world/game_data.h"
#include "world/quest.h"
#include "world/village.h"

void Village::incrHappiness(int val) {
  // The sum is formed in 64 bits so that a huge val can't overflow before the cap: 995 + 10 ends
  // at 1000. Only the upper bound is kept here; losses go through decrHappiness(), which stops at
  // 0.
  happiness = static_cast<int>(std::min<int64_t>(1000, static_cast<int64_t>(happiness) + val));
}

void Village::decrHappiness(int val) {
  happiness = static_cast<int>(std::max<int64_t>(0, static_cast<int64_t>(happiness) - val));
}

int Village::getBetterChance() const {
  // A tenth of the happiness plus 10, up to the maximum: 350 gives 35 + 10 = 45 before the cap,
  // and an unhappy village at 0 still has 10.
  return std::clamp(numeric::roundToInt(static_cast<float>(happiness) * 0.1f) + 10, 0, MAX_BETTER_CHANCE);
}

// Closes the current round of needs: scores how well they were supplied, moves happiness by the
// score, then draws new ones.
void Village::initNeed() {
  MyUtils::log("[" + name() + "] initNeed");
  int sum = 0;
  for (const auto& [key, need] : needDic) {
    const int remain = needRemainDic.get(key, 0);
    // A partly supplied need earns up to 10 points by the share delivered: with 40 of 100
    // remaining, (1 - 0.4) * 10 = 6. An untouched need costs 1 point. A need of 0 with nothing
    // remaining takes the else branch, which keeps it out of the division.
    if (remain < need) {
      // Despite the variable's name, this quotient is the share still undelivered, hence the 1.0f
      // minus it below.
      const float missing = static_cast<float>(remain) / static_cast<float>(need);
      sum += numeric::roundToInt((1.0f - missing) * 10.0f);
    } else {
      sum -= 1;
    }
  }
  // The sign of the sum tells which bound can be crossed, so each branch checks just one.
  if (sum <= 0)
    happiness = std::max(0, happiness + sum);
  else
    happiness = std::min(1000, happiness + sum);
  // Has to come after the scoring, because it clears both dictionaries the loop reads.
  generateNeed();
}

void Village::generateNeed() {
  needDic.clear();
  needRemainDic.clear();
  std::vector<int> candidates;
  if (GameData::Instance) {
    for (const auto& v : GameData::Instance->villages) {
      if (!v) continue;
      // Goods come from the tier 1 unlocks of the villages in the game, without those unlocked
      // here. A good unlocked in three villages enters the list three times and is three times as
      // likely to be drawn.
      for (int key : v->getUnlockedItems(1))
        if (key <= 399 && !isItemUnlocked(key)) candidates.push_back(key);
    }
  }
  // Each draw uses up one list entry, duplicates included, so the result may hold fewer than
  // MAX_NEED_NUMBER goods.
  for (int draw = 0; draw < 10 && !candidates.empty(); ++draw) {
    const int key = MyUtils::getRandomObjectInList(candidates);
    if (!needDic.contains(key)) {
      // The amount falls as the local price rises: at half the price the village wants about twice
      // as many, which keeps the total value of each need near BASE_NEED_VALUE.
      const int price = getItemPrice(key);
      // A price that rounds to 0 has no finite need; the catalogue keeps local prices above 0.
      const int need =
          price > 0 ? numeric::roundToInt(static_cast<float>(BASE_NEED_VALUE) / static_cast<float>(price))
                    : 0;
      needDic.set(key, need);
      if (static_cast<int>(needDic.size()) >= MAX_NEED_NUMBER) break;
    }
    // Removes one occurrence only; if a duplicate is drawn later, the contains() test skips it.
    candidates.erase(std::find(candidates.begin(), candidates.end(), key));
  }
  // The remainder starts equal to the need, so the gap between the two later shows what was
  // delivered.
  MyUtils::copyDic(needDic, needRemainDic);
}

bool Village::decrNeed(int key, int number) {
  // The pointer leads into needRemainDic, so writing through it updates the stored remainder.
  // Deliveries beyond the need are cut off: 5 items against a remainder of 3 leave 0 and still
  // return true.
  int* remain = needRemainDic.tryGet(key);
  if (!needDic.contains(key) || !remain || *remain <= 0 || number <= 0) return false;
  MyUtils::log("[supplyNeed] itemKey: " + std::to_string(key) + ", number: " + std::to_string(number));
  *remain = std::max(0, *remain - number);
  return true;
}

bool Village::incrNeed(int key, int number) {
  if (!needDic.contains(key)) return false;
  MyUtils::log("[incrNeed] itemKey: " + std::to_string(key) + ", number: " + std::to_string(number));
  int& remain = needRemainDic[key];
  // There is no cap at the original need; initNeed() treats a remainder at or above it as nothing
  // delivered.
  remain = numeric::addWrap(remain, number);
  return true;
}

bool Village::unlockItem(int key, bool bPlaySFX, bool bCheckQuest) {
  // False means nothing happened: no record in GameData, no sound, no quest step. A good can be
  // unlocked only once and only if it is among possibleItemKeys.
  if (!isItemAProduct(key) || isItemUnlocked(key)) return false;
  unlockedItemKeys.push_back(key);
  if (GameData::Instance) GameData::Instance->unlockItem(key);
  if (bPlaySFX) SoundManager::playUnlock(1);
  if (bCheckQuest && quest && quest->type == Quest::Type::Unlock_Item) quest->increaseProgress(1, true);
  return true;
}

bool Village::isItemUnlocked(int key) const {
  return std::find(unlockedItemKeys.begin(), unlockedItemKeys.end(), key) != unlockedItemKeys.end();
}

bool Village::isItemAProduct(int key) const {
  return std::find(possibleItemKeys.begin(), possibleItemKeys.end(), key) != possibleItemKeys.end();
}

int Village::getItemIsIngredientCount(int key) const {
  int n = 0;
  for (int product : unlockedItemKeys) {
    const std::optional<Dictionary<int, int>> recipe = Item::getPrototypeRecipe(product);
    if (recipe && recipe->contains(key)) ++n;
  }
  return n;
}

std::vector<int> Village::getUnlockedItems(int targetTier) const {
  // Tier 0 means no filter by tier, as in getLockedItems().
  if (targetTier == 0) return unlockedItemKeys;
  std::vector<int> list;
  for (int k : unlockedItemKeys)
    if (Item::getTierByKey(k) == targetTier) list.push_back(k);
  return list;
}

std::vector<int> Village::getLockedItems(int targetTier) const {
  std::vector<int> list;
  for (int k : possibleItemKeys)
    if (!isItemUnlocked(k) && (targetTier == 0 || Item::getTierByKey(k) == targetTier)) list.push_back(k);
  return list;
}

int Village::getRandomUnlockedItemKey(int targetTier) const {
  if (unlockedItemKeys.empty()) return 0;
  return MyUtils::getRandomObjectInList(getUnlockedItems(targetTier));
}

bool Village::isAbleToUnlockItem(int key) const {
  const std::optional<Dictionary<int, int>> recipe = Item::getPrototypeRecipe(key);
  // Without this test an empty recipe would pass the loop below and count as affordable.
  if (!recipe || recipe->empty()) return false;
  // The stock is compared and not consumed.
  for (const auto& [k, need] : *recipe)
    if (getItemNumber(k) < need) return false;
  return true;
}

std::vector<int> Village::checkUnlockedProducts() {
  // The list is completed before the first unlock, because unlockItem() changes the unlocked goods
  // that the test reads.
  std::vector<int> able;
  for (int k : possibleItemKeys)
    if (!isItemUnlocked(k) && isAbleToUnlockItem(k)) able.push_back(k);
  for (int k : able) {
    unlockItem(k, true, true);
    MyUtils::log("has unlocked item: " + std::to_string(k));
  }
  return able;
}

std::vector<int> Village::getNonSellItemList() const {
  std::vector<int> list;
  if (!GameData::Instance) return list;
  // Leaves out what the village could make, even if it hasn't unlocked it yet.
  for (int k : GameData::Instance->getUnlockedItemList())
    if (!isItemAProduct(k)) list.push_back(k);
  return list;
}

void Village::generateQuest(int chanceNum) {
  // One quest per village at a time. The chance is rolled last, so no roll is spent when a quest
  // can't be added anyway.
  if (!GameData::Instance || GameData::Instance->isQuestFull() || quest || !MyUtils::chance(chanceNum))
    return;
  auto q = Quest::getInstance(Quest::getRandomType(), index);
  GameData::Instance->addQuest(q);
  quest = q;
}

void Village::clearQuest() {
  if (!quest) return;
  // The shared list is cleaned first, while the village's own pointer still identifies the quest.
  if (GameData::Instance) GameData::Instance->removeQuest(quest);
  quest.reset();
}
