// Village: stock, the economy ticks (consumption, production), prices and activity.
#include <algorithm>
#include <cmath>

#include "core/my_utils.h"
#include "core/numeric.h"
#include "world/game_data.h"
#include "world/quest.h"
#include "world/village.h"

// Runs whole ticks in one pass and keeps the remainder: 400 seconds on a zero clock give 2 loops
// and leave 40. Returns the number of development periods that passed, while the development steps
// run once per call that completes at least one.
int Village::checkProgress(int seconds) {
  seconds = std::min(seconds, Const::MAX_CHECK_PROGRESS_SECONDS);
  elapsedTime = numeric::addWrap(elapsedTime, seconds);
  devElaspedTime = numeric::addWrap(devElaspedTime, seconds);
  if (elapsedTime >= ECONOMY_TICK) {
    const int loops = elapsedTime / ECONOMY_TICK;
    elapsedTime %= ECONOMY_TICK;
    // The order is deliberate in effect: eating goods that are not ingredients first frees room
    // for production, and ingredients are eaten only after production has taken what it needs.
    consumeNonProductItems(loops, false);
    generateItems(loops, false);
    consumeNonProductItems(loops, true);
    updateCapacityAndLoading();
  }
  const int periods = devElaspedTime / DEVELOP_PERIOD;
  if (periods >= 1) {
    devElaspedTime -= periods * DEVELOP_PERIOD;
    generateQuest(GENERATE_QUEST_CHANCE);
    generateMonsters(false);
    generateVillagers();
    develop(1, false);
  }
  return periods;
}

// The budget applies to each good separately. With 100 people, one loop and happiness 0 it is 100
// * 400 * 0.05 * 0.5 = 1000; a good priced 50 with 30 in stock is worth 1500, so 1000 / 50 = 20
// units go.
void Village::consumeNonProductItems(int loopCount, bool bIsIngredient) {
  const int base =
      numeric::mulWrap(numeric::mulWrap(loopCount, population), CONSUME_NON_PRODUCT_ITEM_MONEY_PPL);
  const int budget = numeric::roundToInt(static_cast<float>(base) * 0.05f * shoppingRate());
  // This walks a separate dictionary, so decrItem can erase from itemDic during the loop.
  for (const auto& [key, amount] : getNonProducableItemDic()) {
    if ((getItemIsIngredientCount(key) > 0) != bIsIngredient) continue;
    const int price = getItemPrice(key);
    const int worth = std::min(budget, numeric::mulWrap(price, amount));
    // A price of 0 would give no finite amount; such a good is simply not consumed.
    if (price <= 0) continue;
    decrItem(key, static_cast<float>(worth) / static_cast<float>(price));
  }
}

// Starts from speed times loops, then lowers that by ingredients, stock cap and free room. Speed 6
// over 2 loops wants 12; with 8 of an ingredient held, 2 needed per batch and an output of 2, only
// 4 batches or 8 units are possible. bTesting ignores recipes, so nothing is spent.
void Village::generateItems(int loopCount, bool bTesting) {
  if (loopCount <= 0) return;
  for (const auto& [key, speed] : itemProduceSpeedDic) {
    const int out = std::max(1, Item::getPrototypeOutput(key));
    const std::optional<Dictionary<int, int>> recipe = Item::getPrototypeRecipe(key);
    const bool hasRecipe = recipe && !recipe->empty();
    float n = speed * static_cast<float>(loopCount);
    if (hasRecipe && !bTesting) {
      const int b = numeric::toInt(n);
      if (b >= 1) {
        int c = 999999;
        for (const auto& [k, need] : *recipe) {
          // The scarcest ingredient decides the number of batches, converted here to units of
          // product so it can be compared with b.
          c = std::min(c, numeric::mulWrap(numeric::divInt(getItemNumber(k), need), out));
          if (c <= 0) break;
        }
        n = static_cast<float>(std::min(b, c));
      }
    }
    const int cap = getItemMaxProduceNumber(key);
    const int cur = getItemNumber(key);
    // The lower bound of 0 covers stock already above the cap, for instance after a building
    // closed and the speed fell.
    if (n + static_cast<float>(cur) > static_cast<float>(cap)) n = static_cast<float>(std::max(0, cap - cur));
    // Size and weight each give a limit and the smaller wins. Both shrink as goods are added, so
    // products earlier in the dictionary claim the room first.
    const int room = std::min(numeric::divInt(numeric::toInt(remainCapacity), Item::getPrototypeSize(key)),
                              numeric::divInt(numeric::toInt(remainLoading), Item::getPrototypeWeight(key)));
    if (n > static_cast<float>(room)) n = static_cast<float>(room);
    if (!(n > 0.0f)) continue;
    if (hasRecipe && !bTesting) {
      // The limits above may have cut n to a partial batch, so it is brought back to whole batches
      // and the ingredients spent match the goods made.
      const int m = numeric::toInt(n / static_cast<float>(out));
      n = static_cast<float>(numeric::mulWrap(m, out));
      for (const auto& [k, need] : *recipe) {
        if (!decrItem(k, static_cast<float>(numeric::mulWrap(m, need)))) {
          logWarning("consume ingredients failed!");
          n = 0.0f;
          break;
        }
      }
    }
    if (!incrItem(key, n)) {
      MyUtils::logWarning("increase item failed!");
      log("[" + std::to_string(key) + "] max: " + std::to_string(cap) + ", currNum: " + std::to_string(cur) +
          ", number: " + MyUtils::formatFloat(n) + ", maxAvailableNum: " + std::to_string(room));
    }
  }
}

// Rebuilds both product tables from scratch. Run it after a commercial building is added, removed,
// shut down or given another item, or production goes on with the old speeds.
void Village::initProducts() {
  productItemKeys.clear();
  itemProduceSpeedDic.clear();
  for (const auto& [c, bd] : buildingDic) {
    if (!bd || !bd->isCommercial() || bd->itemKey() == 0 || bd->bShutdown) continue;
    const int key = bd->itemKey();
    if (std::find(productItemKeys.begin(), productItemKeys.end(), key) == productItemKeys.end())
      productItemKeys.push_back(key);
    // With speed factor 1 and an output of 2 this is 1 * 3 * 2 = 6 units per tick; a second such
    // building raises the item's total to 12.
    const float add = (bd->getProduceSpeedFactor() * static_cast<float>(GENERATE_ITEM_DEFAULT_NUMBER)) *
                      static_cast<float>(Item::getPrototypeOutput(key));
    MyUtils::incrDicVal(itemProduceSpeedDic, key, add);
  }
  MyUtils::sortDic(itemProduceSpeedDic);
  MyUtils::sortList(productItemKeys);
}

int Village::getItemMaxProduceNumber(int key) const {
  return numeric::roundToInt(getItemProduceSpeed(key) * static_cast<float>(MAX_PRODUCE_NUMBER_FACTOR));
}

int Village::getItemNumber(int key) const {
  return numeric::toInt(itemDic.get(key, 0.0f));
}

// Adds the full amount or nothing: both limits are tested before any field changes. Ten units of
// size 2 and weight 3 need 20 capacity and 30 loading. Zero, negative and NaN amounts are refused.
bool Village::incrItem(int key, float number) {
  if (!(number > 0.0f)) return false;
  const float size = static_cast<float>(Item::getPrototypeSize(key)) * number;
  const float weight = static_cast<float>(Item::getPrototypeWeight(key)) * number;
  if (remainCapacity < size || remainLoading < weight) return false;
  MyUtils::incrDicVal(itemDic, key, number);
  remainCapacity -= size;
  remainLoading -= weight;
  bDidUpdateItems = true;
  return true;
}

// Takes the full amount or nothing and gives back the same size and weight that incrItem charged.
bool Village::decrItem(int key, float number) {
  if (!(number > 0.0f)) return false;
  float* held = itemDic.tryGet(key);
  if (!held) return false;
  if (number > *held) {
    logWarning("number is not enough!");
    return false;
  }
  *held -= number;
  // The entry goes only at exactly zero; a leftover fraction keeps its key. After the erase, held
  // must not be used again.
  if (*held == 0.0f) itemDic.erase(key);
  remainCapacity += static_cast<float>(Item::getPrototypeSize(key)) * number;
  remainLoading += static_cast<float>(Item::getPrototypeWeight(key)) * number;
  bDidUpdateItems = true;
  return true;
}

Dictionary<int, int> Village::getItemDicForTrade() const {
  Dictionary<int, int> dic;
  for (const auto& [key, amount] : itemDic) dic.set(key, numeric::toInt(amount));
  MyUtils::sortDic(dic);
  return dic;
}

// What counts here is whether the item is unlocked, not whether a building currently makes it.
Dictionary<int, int> Village::getNonProducableItemDic() const {
  Dictionary<int, int> dic;
  for (const auto& [key, amount] : itemDic)
    if (!isItemUnlocked(key)) dic.set(key, numeric::toInt(amount));
  return dic;
}

// Bypasses decrItem and its accounting, hence the call to updateCapacityAndLoading.
void Village::clearItems() {
  itemDic.clear();
  bDidUpdateItems = true;
  updateCapacityAndLoading();
}

float Village::getItemPriceBaseFactor(int key) const {
  const int score = priceScoreDic.get(Item::getPrototypeKind(key), 0);
  return static_cast<float>(score) / 100.0f;
}

float Village::getItemPriceExtraFactor(int key) const {
  float f = 0.0f;
  if (auto b = getBuff(Buff::Type::Popular_Item); b && b->remainTime() > 0 && b->targetItemKey == key)
    f = b->buffFactor();
  // A running purchase quest for this item replaces the popular-item bonus instead of adding to
  // it.
  if (quest && quest->type == Quest::Type::Purchase && quest->targetKey == key &&
      quest->progress < quest->targetNum)
    return -0.15f;
  return f;
}

// Example: score 20, offset -10, no extra and an ingredient count of 2 give 1.2 - 0.1 + 0.4 = 1.5,
// or 1.125 once the item is unlocked. The clamp keeps the factor positive.
float Village::getItemPriceFactor(int key, bool bSkipExtra) const {
  const float offset = static_cast<float>(priceOffsetDic.get(key, 0));
  const float extra = bSkipExtra ? 0.0f : getItemPriceExtraFactor(key);
  float f = ((getItemPriceBaseFactor(key) + 1.0f) + offset / 100.0f) + extra;
  const int count = getItemIsIngredientCount(key);
  if (count >= 1) f += static_cast<float>(count) * INGREDIENT_PRICE_FACTOR_OFFSET;
  if (isItemUnlocked(key)) f *= PRODUCT_PRICE_FACTOR;
  return std::clamp(f, 0.05f, 5.0f);
}

// Can round to 0 for cheap goods: base price 5 at factor 0.05 is 0.25. Code that divides by a
// price must allow for that.
int Village::getItemPrice(int key) const {
  return numeric::roundToInt(getItemPriceFactor(key, false) * static_cast<float>(Item::getBasePrice(key)));
}

// Without bForce, existing offsets are kept, so filling in zeros doesn't wipe prices that have
// already drifted.
void Village::initPriceOffsetDic(bool bForce) {
  if (bForce) priceOffsetDic.clear();
  if (!priceOffsetDic.empty()) return;
  for (int key : Item::getAllKeys()) priceOffsetDic.set(key, 0);
}

void Village::processPriceChange(int loopCount, bool bShowLog) {
  const std::vector<int> keys = Item::getAllKeys();
  for (int i = 0; i < loopCount; ++i) {
    for (int key : keys) {
      const int delta = MyUtils::randomIntWithin(-6, 6);
      int& offset = priceOffsetDic[key];
      offset = std::clamp(offset + delta, -Const::MAX_ITEM_PRICE_CHANGE, Const::MAX_ITEM_PRICE_CHANGE);
      if (bShowLog) {
        log("[" + Item::getNameByKey(key) + "] >>> offset: " + std::to_string(delta) +
            ", fluctuation: " + std::to_string(Const::MAX_ITEM_PRICE_CHANGE));
      }
    }
  }
  if (bShowLog) {
    log("-------------------[priceOffsetDic]-------------------");
    for (const auto& [key, offset] : priceOffsetDic)
      log("[" + Item::getNameByKey(key) + "] = " + std::to_string(offset));
  }
}

// Returns 0 unless the best factor among items unlocked in the game reaches 1.35. On a tie the
// first item found stays.
int Village::getHighestPriceChangeItemKey() const {
  int bestKey = 0;
  float best = 0.0f;
  for (const auto& [key, offset] : priceOffsetDic) {
    if (!GameData::Instance || !GameData::Instance->isItemUnlocked(key)) continue;
    const float f = getItemPriceFactor(key, false);
    if (f > best) {
      best = f;
      bestKey = key;
    }
  }
  return best < 1.35f ? 0 : bestKey;
}

// Picks the product with the lowest offset, but returns 0 if that is above -10 or there are no
// products.
int Village::getLowPriceOffsetProductItemKey() const {
  int retKey = 0, lowest = 999999;
  for (int key : productItemKeys) {
    const int offset = priceOffsetDic.get(key, 0);
    if (offset < lowest) {
      lowest = offset;
      retKey = key;
    }
  }
  log("### retKey: " + std::to_string(retKey) + ", lowestVal: " + std::to_string(lowest));
  return lowest <= -10 ? retKey : 0;
}

// Happiness 500 gives 0.05; from 1000 on the rate is 0.
float Village::taxRate() const {
  return std::max(0.0f, static_cast<float>(happiness) * -0.0001f + DEFAULT_TAX_RATE);
}

// Ranges from 0.5 at happiness 0 to 2.0 at 1000.
float Village::shoppingRate() const {
  return static_cast<float>(happiness) * 0.0015f - 0.5f + 1.0f;
}

void Village::increaseActivity(int tradingMoney) {
  // Widened to 64 bits because negating the smallest int would overflow.
  const int64_t a = tradingMoney;
  activity = numeric::addWrap(activity, static_cast<int>(std::min<int64_t>(a < 0 ? -a : a, INT32_MAX)));
}

// Activity 100 drops to 90, but 4 stays at 4 because its tenth rounds to 0. Returns the amount
// removed.
int Village::decreaseActivity() {
  const int d = numeric::roundToInt(static_cast<float>(activity) * ACTIVITIY_DECR_FACTOR);
  activity -= d;
  return d;
}
