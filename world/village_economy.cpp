// Village: stock, the economy ticks (consumption, production), prices and activity.
#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/my_utils.h"
#include "core/numeric.h"
#include "world/game_data.h"
#include "world/quest.h"
#include "world/village.h"

namespace {

// A price factor from its parts, in single precision and in the written order. Every price goes
// through here, so the fast paths below cannot drift from the single lookups.
float combinePriceFactor(float baseFactor, int offset, float extra, int ingredientCount, bool bUnlocked) {
  float f = ((baseFactor + 1.0f) + static_cast<float>(offset) / 100.0f) + extra;
  if (ingredientCount >= 1)
    f += static_cast<float>(ingredientCount) * Village::INGREDIENT_PRICE_FACTOR_OFFSET;
  if (bUnlocked) f *= Village::PRODUCT_PRICE_FACTOR;
  return std::clamp(f, 0.05f, 5.0f);
}

// Goods keys below this are looked up in flat tables; the catalogue's keys are 101 to 410.
constexpr int KEYS = 500;
bool inTable(int key) {
  return key >= 0 && key < KEYS;
}

// The popular good and the open purchase, as far as they bear on prices.
struct PriceExtras {
  PriceExtras() = default;
  explicit PriceExtras(const Village& v) {
    if (auto b = v.getBuff(Buff::Type::Popular_Item); b && b->remainTime() > 0) {
      popularKey = b->targetItemKey;
      popularFactor = b->buffFactor();
      bPopular = true;
    }
    if (const auto& q = v.quest; q && q->type == Quest::Type::Purchase && q->progress < q->targetNum) {
      purchaseKey = q->targetKey;
      bPurchase = true;
    }
  }
  bool operator==(const PriceExtras&) const = default;
  // An open purchase lowers its good's price whatever the popular good adds.
  float extra(int key) const {
    if (bPurchase && purchaseKey == key) return -0.15f;
    return bPopular && popularKey == key ? popularFactor : 0.0f;
  }
  bool bPopular = false, bPurchase = false;
  int popularKey = 0, purchaseKey = 0;
  float popularFactor = 0.0f;
};

// What a village's prices depend on besides the good, read once for a batch of prices in which
// nothing changes them: the kind scores, the popular good, the open purchase, which goods it makes
// and how many of its recipes use each good.
class PriceSheet {
 public:
  explicit PriceSheet(const Village& v) : v_(v), extras_(v) {
    for (const auto& [kind, score] : v.priceScoreDic) {
      const int k = static_cast<int>(kind);
      if (k >= 0 && k <= Item::TOTAL_KIND)
        kindFactor_[static_cast<size_t>(k)] = static_cast<float>(score) / 100.0f;
    }
    // A count per good fits a byte unless a damaged save lists the same goods hundreds of times.
    bCounted_ = v.unlockedItemKeys.size() <= 255;
    for (int product : v.unlockedItemKeys) {
      if (inTable(product)) unlocked_.set(static_cast<size_t>(product));
      if (!bCounted_) continue;
      for (int ingredient : Item::getPrototypeIngredients(product))
        if (inTable(ingredient)) ++ingredientCount_[static_cast<size_t>(ingredient)];
    }
  }

  int ingredientCount(int key) const {
    return bCounted_ && inTable(key) ? ingredientCount_[static_cast<size_t>(key)]
                                     : v_.getItemIsIngredientCount(key);
  }

  float factor(int key, int offset, bool bSkipExtra) const {
    const float base = kindFactor_[static_cast<size_t>(Item::getPrototypeKind(key))];
    const bool bUnlocked = inTable(key) ? unlocked_[static_cast<size_t>(key)] : v_.isItemUnlocked(key);
    return combinePriceFactor(base, offset, bSkipExtra ? 0.0f : extras_.extra(key), ingredientCount(key),
                              bUnlocked);
  }

  int price(int key) const {
    return numeric::roundToInt(factor(key, v_.priceOffsetDic.get(key, 0), false) *
                               static_cast<float>(Item::getBasePrice(key)));
  }

 private:
  const Village& v_;
  const PriceExtras extras_;
  std::array<float, Item::TOTAL_KIND + 1> kindFactor_{};
  bool bCounted_ = true;
  std::bitset<KEYS> unlocked_;
  std::array<uint8_t, KEYS> ingredientCount_{};
};

// The goods the player has unlocked, as a set for a batch of look-ups.
class PlayerUnlocks {
 public:
  explicit PlayerUnlocks(const GameData& gd) : gd_(gd) {
    for (const auto& [key, n] : gd.unlockedItemKeyDic)
      if (inTable(key)) set_.set(static_cast<size_t>(key));
  }
  bool has(int key) const {
    return inTable(key) ? set_.test(static_cast<size_t>(key)) : gd_.isItemUnlocked(key);
  }

 private:
  const GameData& gd_;
  std::bitset<KEYS> set_;
};

}  // namespace

int Village::checkProgress(int seconds) {
  seconds = std::min(seconds, Const::MAX_CHECK_PROGRESS_SECONDS);
  elapsedTime = numeric::addWrap(elapsedTime, seconds);
  devElaspedTime = numeric::addWrap(devElaspedTime, seconds);
  if (elapsedTime >= ECONOMY_TICK) {
    const int loops = elapsedTime / ECONOMY_TICK;
    elapsedTime %= ECONOMY_TICK;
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

void Village::consumeNonProductItems(int loopCount, bool bIsIngredient) {
  const int base =
      numeric::mulWrap(numeric::mulWrap(loopCount, population), CONSUME_NON_PRODUCT_ITEM_MONEY_PPL);
  const int budget = numeric::roundToInt(static_cast<float>(base) * 0.05f * shoppingRate());
  // The goods it does not make, as held before any is consumed.
  std::vector<std::pair<int, int>> held;
  held.reserve(itemDic.size());
  for (const auto& [key, amount] : itemDic)
    if (!isItemUnlocked(key)) held.emplace_back(key, numeric::toInt(amount));
  const PriceSheet sheet(*this);
  for (const auto& [key, amount] : held) {
    if ((sheet.ingredientCount(key) > 0) != bIsIngredient) continue;
    const int price = sheet.price(key);
    const int worth = std::min(budget, numeric::mulWrap(price, amount));
    // A price of 0 would give no finite amount; such a good is simply not consumed.
    if (price <= 0) continue;
    decrItem(key, static_cast<float>(worth) / static_cast<float>(price));
  }
}

void Village::generateItems(int loopCount, bool bTesting) {
  if (loopCount <= 0) return;
  for (const auto& [key, speed] : itemProduceSpeedDic) {
    const int out = std::max(1, Item::getPrototypeOutput(key));
    const Dictionary<int, int>* recipe = Item::findPrototypeRecipe(key);
    const bool hasRecipe = recipe && !recipe->empty();
    float n = speed * static_cast<float>(loopCount);
    if (hasRecipe && !bTesting) {
      const int b = numeric::toInt(n);
      if (b >= 1) {
        int c = 999999;
        for (const auto& [k, need] : *recipe) {
          c = std::min(c, numeric::mulWrap(numeric::divInt(getItemNumber(k), need), out));
          if (c <= 0) break;
        }
        n = static_cast<float>(std::min(b, c));
      }
    }
    const int cap = getItemMaxProduceNumber(key);
    const int cur = getItemNumber(key);
    if (n + static_cast<float>(cur) > static_cast<float>(cap)) n = static_cast<float>(std::max(0, cap - cur));
    const int room = std::min(numeric::divInt(numeric::toInt(remainCapacity), Item::getPrototypeSize(key)),
                              numeric::divInt(numeric::toInt(remainLoading), Item::getPrototypeWeight(key)));
    if (n > static_cast<float>(room)) n = static_cast<float>(room);
    if (!(n > 0.0f)) continue;
    if (hasRecipe && !bTesting) {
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

void Village::initProducts() {
  productItemKeys.clear();
  itemProduceSpeedDic.clear();
  for (const auto& [c, bd] : buildingDic) {
    if (!bd || !bd->isCommercial() || bd->itemKey() == 0 || bd->bShutdown) continue;
    const int key = bd->itemKey();
    if (std::find(productItemKeys.begin(), productItemKeys.end(), key) == productItemKeys.end())
      productItemKeys.push_back(key);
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

bool Village::decrItem(int key, float number) {
  if (!(number > 0.0f)) return false;
  float* held = itemDic.tryGet(key);
  if (!held) return false;
  if (number > *held) {
    logWarning("number is not enough!");
    return false;
  }
  *held -= number;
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

Dictionary<int, int> Village::getNonProducableItemDic() const {
  Dictionary<int, int> dic;
  for (const auto& [key, amount] : itemDic)
    if (!isItemUnlocked(key)) dic.set(key, numeric::toInt(amount));
  return dic;
}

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
  if (quest && quest->type == Quest::Type::Purchase && quest->targetKey == key &&
      quest->progress < quest->targetNum)
    return -0.15f;
  return f;
}

float Village::getItemPriceFactor(int key, bool bSkipExtra) const {
  return combinePriceFactor(getItemPriceBaseFactor(key), priceOffsetDic.get(key, 0),
                            bSkipExtra ? 0.0f : getItemPriceExtraFactor(key), getItemIsIngredientCount(key),
                            isItemUnlocked(key));
}

int Village::getItemPrice(int key) const {
  return numeric::roundToInt(getItemPriceFactor(key, false) * static_cast<float>(Item::getBasePrice(key)));
}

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

namespace {

// The best good of a village is asked for by every villager who tries for a price hint, in every
// village, while it rarely changes. It is a function of the inputs kept here alone, so it is priced
// again only when one of them differs.
class BestGoodMemo {
 public:
  static BestGoodMemo* find(const Village& v) {
    for (BestGoodMemo& m : all())
      if (m.village_ == &v) return &m;
    return nullptr;
  }
  static void store(const Village& v, const GameData& gd, int result) {
    BestGoodMemo* m = find(v);
    if (!m) {
      // Villages of games read earlier leave entries behind; they are never many.
      if (all().size() >= 4 * Village::TOTAL) all().clear();
      m = &all().emplace_back();
      m->village_ = &v;
    }
    m->capture(v, gd);
    m->result_ = result;
  }

  bool matches(const Village& v, const GameData& gd) const {
    if (game_ != &gd || catalogue_ != Item::catalogueGeneration() || unlocked_ != v.unlockedItemKeys ||
        extras_ != PriceExtras(v))
      return false;
    return sameEntries(offsets_, v.priceOffsetDic) && sameEntries(scores_, v.priceScoreDic) &&
           sameEntries(playerUnlocked_, gd.unlockedItemKeyDic);
  }
  int result() const { return result_; }

 private:
  static std::vector<BestGoodMemo>& all() {
    static std::vector<BestGoodMemo> memos;
    return memos;
  }
  template <class K>
  static void copyEntries(std::vector<std::pair<int, int>>& out, const Dictionary<K, int>& dic) {
    out.clear();
    for (const auto& [k, n] : dic) out.emplace_back(static_cast<int>(k), n);
  }
  template <class K>
  static bool sameEntries(const std::vector<std::pair<int, int>>& kept, const Dictionary<K, int>& dic) {
    if (kept.size() != dic.size()) return false;
    size_t i = 0;
    for (const auto& [k, n] : dic) {
      if (kept[i].first != static_cast<int>(k) || kept[i].second != n) return false;
      ++i;
    }
    return true;
  }
  void capture(const Village& v, const GameData& gd) {
    game_ = &gd;
    catalogue_ = Item::catalogueGeneration();
    unlocked_ = v.unlockedItemKeys;
    extras_ = PriceExtras(v);
    copyEntries(offsets_, v.priceOffsetDic);
    copyEntries(scores_, v.priceScoreDic);
    copyEntries(playerUnlocked_, gd.unlockedItemKeyDic);
  }

  const Village* village_ = nullptr;
  const GameData* game_ = nullptr;
  uint64_t catalogue_ = 0;
  std::vector<int> unlocked_;
  PriceExtras extras_;
  std::vector<std::pair<int, int>> offsets_, scores_, playerUnlocked_;
  int result_ = 0;
};

}  // namespace

int Village::getHighestPriceChangeItemKey() const {
  if (!GameData::Instance) return 0;
  const GameData& gd = *GameData::Instance;
  if (const BestGoodMemo* m = BestGoodMemo::find(*this); m && m->matches(*this, gd)) return m->result();
  int bestKey = 0;
  float best = 0.0f;
  const PriceSheet sheet(*this);
  const PlayerUnlocks playerUnlocks(*GameData::Instance);
  for (const auto& [key, offset] : priceOffsetDic) {
    if (!playerUnlocks.has(key)) continue;
    const float f = sheet.factor(key, offset, false);
    if (f > best) {
      best = f;
      bestKey = key;
    }
  }
  const int result = best < 1.35f ? 0 : bestKey;
  BestGoodMemo::store(*this, gd, result);
  return result;
}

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

float Village::taxRate() const {
  return std::max(0.0f, static_cast<float>(happiness) * -0.0001f + DEFAULT_TAX_RATE);
}

float Village::shoppingRate() const {
  return static_cast<float>(happiness) * 0.0015f - 0.5f + 1.0f;
}

void Village::increaseActivity(int tradingMoney) {
  const int64_t a = tradingMoney;
  activity = numeric::addWrap(activity, static_cast<int>(std::min<int64_t>(a < 0 ? -a : a, INT32_MAX)));
}

int Village::decreaseActivity() {
  const int d = numeric::roundToInt(static_cast<float>(activity) * ACTIVITIY_DECR_FACTOR);
  activity -= d;
  return d;
}
