// Carriage cargo: goods as counts with the money paid for them, within capacity and loading.
#include <algorithm>

#include "core/numeric.h"
#include "framework/sound_manager.h"
#include "world/carriage.h"
#include "world/chest.h"
#include "world/item.h"

namespace {

// Space and weight of many units: saturates instead of wrapping, so a huge count never reads as
// fitting.
int unitsTimes(int number, int perUnit) {
  // Multiplied as doubles: three million units of size 1000 make 3000000000, which an int product
  // could turn negative and let past the checks in incrItem.
  return numeric::toInt(static_cast<double>(number) * static_cast<double>(perUnit));
}

int priceOf(int number, float avgPrice) {
  return numeric::roundToInt(static_cast<float>(number) * avgPrice);
}

}  // namespace

// Both limits are checked before anything is written, so a refusal leaves the cargo and its
// remainders untouched. The price joins the worth already held: 10 units for 100 and 10 more for
// 200 make 20 units at an average of 15.
bool Carriage::incrItem(int itemKey, int number, int totalPrice) {
  if (number <= 0) return false;
  const int needSpace = unitsTimes(number, Item::getPrototypeSize(itemKey));
  const int needWeight = unitsTimes(number, Item::getPrototypeWeight(itemKey));
  if (remainCapacity < needSpace || remainLoading < needWeight) return false;
  itemDic.set(itemKey, numeric::addWrap(itemDic.get(itemKey, 0), number));
  itemWorthDic.set(itemKey, numeric::addWrap(itemWorthDic.get(itemKey, 0), totalPrice));
  remainCapacity -= needSpace;
  remainLoading -= needWeight;
  bDidUpdateItems = true;
  return true;
}

bool Carriage::decrItem(int itemKey, int number) {
  if (number <= 0) return false;
  const int* count = itemDic.tryGet(itemKey);
  if (!count) return false;
  if (*count < number) {
    logWarning("number is not enough!");
    return false;
  }
  // The share of the worth is taken while the count is still whole, since getItemAvgPrice divides
  // by that count. Of 10 units worth 95, removing 4 takes 38 and leaves 57.
  const int w = priceOf(number, getItemAvgPrice(itemKey));
  const int left = *count - number;
  if (left == 0)
    itemDic.erase(itemKey);
  else
    itemDic.set(itemKey, left);
  if (const int* worth = itemWorthDic.tryGet(itemKey)) {
    const int leftWorth = numeric::subWrap(*worth, w);
    if (leftWorth == 0)
      itemWorthDic.erase(itemKey);
    else
      itemWorthDic.set(itemKey, leftWorth);
  }
  // Gives back what incrItem took for these units, so the remainders stay right without a recount.
  remainCapacity = numeric::addWrap(remainCapacity, unitsTimes(number, Item::getPrototypeSize(itemKey)));
  remainLoading = numeric::addWrap(remainLoading, unitsTimes(number, Item::getPrototypeWeight(itemKey)));
  bDidUpdateItems = true;
  return true;
}

int Carriage::loadItem(int itemKey, int number, float avgPrice) {
  if (incrItem(itemKey, number, priceOf(number, avgPrice))) return number;
  // What does not fit whole is cut to the tighter limit: 48 space left at size 8 allows 6 units,
  // 40 weight left at 10 allows 4, so 4 are loaded.
  const int m = std::min(numeric::divInt(remainCapacity, Item::getPrototypeSize(itemKey)),
                         numeric::divInt(remainLoading, Item::getPrototypeWeight(itemKey)));
  if (m > 0 && incrItem(itemKey, m, priceOf(m, avgPrice))) return m;
  return 0;
}

bool Carriage::loadChestItems(Chest& ch) {
  struct Loaded {
    int key;
    int number;
    float avgPrice;
  };
  // The chest is changed in a second pass, so the first loop does not walk a dictionary that is
  // losing entries.
  std::vector<Loaded> loaded;
  for (const auto& [key, count] : ch.itemDic) {
    const float avg = ch.getItemAvgPrice(key);
    loaded.push_back({key, loadItem(key, count, avg), avg});
  }
  for (const Loaded& l : loaded) {
    if (l.number <= 0) continue;
    const int left = ch.getItemNumber(l.key) - l.number;
    if (left <= 0)
      ch.itemDic.erase(l.key);
    else
      ch.itemDic.set(l.key, left);
    // Takes off the same rounded price that loadItem charged, so the money paid moves with the
    // goods.
    if (const int* worth = ch.itemWorthDic.tryGet(l.key)) {
      const int leftWorth = numeric::subWrap(*worth, priceOf(l.number, l.avgPrice));
      if (leftWorth <= 0)
        ch.itemWorthDic.erase(l.key);
      else
        ch.itemWorthDic.set(l.key, leftWorth);
    }
  }
  SoundManager::playPut(4);
  return ch.itemDic.empty();
}

void Carriage::clearItems() {
  itemDic.clear();
  itemWorthDic.clear();
  updateCapacityAndLoading();
}

// Recounts from the full limits. A limit lowered below the cargo gives a negative remainder, and
// incrItem then refuses goods that need it: capacity 1000 against 30 units of size 40 leaves -200.
void Carriage::updateCapacityAndLoading() {
  int64_t space = 0, weight = 0;
  for (const auto& [key, count] : itemDic) {
    space += unitsTimes(count, Item::getPrototypeSize(key));
    weight += unitsTimes(count, Item::getPrototypeWeight(key));
  }
  remainCapacity = numeric::toInt(static_cast<double>(maxCapacity) - static_cast<double>(space));
  remainLoading = numeric::toInt(static_cast<double>(maxLoading) - static_cast<double>(weight));
}

float Carriage::getItemAvgPrice(int itemKey) const {
  const int n = getItemNumber(itemKey);
  const int w = getItemWorth(itemKey);
  if (n <= 0 || w <= 0) return 0.0f;
  return static_cast<float>(w) / static_cast<float>(n);
}

int Carriage::getTotalItemNumber() const {
  int sum = 0;
  for (const auto& [key, count] : itemDic) sum = numeric::addWrap(sum, count);
  return sum;
}

// Values the goods at base price, not at the money paid that itemWorthDic holds.
int Carriage::getTotalItemPrice() const {
  int sum = 0;
  for (const auto& [key, count] : itemDic)
    sum = numeric::addWrap(sum, numeric::mulWrap(Item::getBasePrice(key), count));
  return sum;
}
