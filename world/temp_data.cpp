/*
 * Keeps what one run of the game shares between its parts: session flags, loot spots, chests and
 * the message log. Loot spots live in two containers, a dictionary by cell and a queue of cells in
 * the order they were stored, and the add, remove and clear calls must change both together.
 * Chests merge what is dropped on the same cell, while messages and loot spots are bounded by
 * dropping their oldest entry.
 */
#include "world/temp_data.h"

#include <algorithm>

#include "core/my_utils.h"
#include "core/numeric.h"
#include "world/game_data.h"
#include "world/item.h"

// Takes effect only once GameData::Instance exists; a call before that leaves the flag false, so
// init can be called again later.
void TempData::init() {
  if (!_bInitialized && GameData::Instance) _bInitialized = true;
}

void TempData::reset() {
  if (TempData* td = Instance()) td->_reset();
}

// Clears session state only: loot spots, chests, messages and the copied route stay as they are.
void TempData::_reset() {
  bDidLoadNews = false;
  bHaveReturnApp = false;
  bShowingReLoginAlert = false;
  _bInitialized = false;
  bDidLoginAccount = false;
  lastSavePlayTime = MyUtils::getNowDate();
}

void TempData::resetRunFlags() {
  bAppEnterBackground = false;
  bOfflineMode = false;
  bSkipParseRecord = false;
  bShowingReLoginAlert = false;
  bCheckDeviceIdFailed = false;
}

bool TempData::addLootSpot(Cell cell, std::shared_ptr<MapLootSpot> spot) {
  if (lootSpotDic.contains(cell)) return false;
  // Makes room before storing. The test for an empty queue ends the loop even if the dictionary,
  // which is public, holds cells the queue does not know.
  while (static_cast<int>(lootSpotDic.size()) >= Const::MAX_LOOT_SPOTS && !_lootSpotOrder.empty()) {
    lootSpotDic.erase(_lootSpotOrder.front());
    _lootSpotOrder.pop_front();
  }
  lootSpotDic.set(cell, std::move(spot));
  _lootSpotOrder.push_back(cell);
  return true;
}

bool TempData::removeLootSpot(Cell cell) {
  if (lootSpotDic.erase(cell) == 0) return false;
  // The cell must leave the queue too, or a later eviction would spend its turn on a spot already
  // gone.
  _lootSpotOrder.erase(std::remove(_lootSpotOrder.begin(), _lootSpotOrder.end(), cell), _lootSpotOrder.end());
  return true;
}

void TempData::clearLootSpots() {
  lootSpotDic.clear();
  _lootSpotOrder.clear();
}

bool TempData::addChest(Cell cell, int itemKey, int number, int worth) {
  Dictionary<int, int> items, worths;
  items.set(itemKey, number);
  // A worth of 0 asks for the default: 4 units with a base price of 30 are entered as worth 120.
  worths.set(itemKey, worth == 0 ? numeric::mulWrap(Item::getBasePrice(itemKey), number) : worth);
  return addChest(cell, items, worths);
}

bool TempData::addChest(Cell cell, const Dictionary<int, int>& itemDic,
                        const Dictionary<int, int>& itemWorthDic) {
  if (auto chest = chestDic.get(cell, nullptr)) {
    MyUtils::appendDic(itemDic, chest->itemDic);
    MyUtils::appendDic(itemWorthDic, chest->itemWorthDic);
    return true;
  }
  auto chest = Chest::getInstance();
  MyUtils::copyDic(itemDic, chest->itemDic);
  MyUtils::copyDic(itemWorthDic, chest->itemWorthDic);
  chestDic.set(cell, chest);
  return true;
}

bool TempData::addChest(Cell cell, Coupon::Type couponType) {
  // A coupon already lying there stays: the chest then holds both.
  if (auto chest = chestDic.get(cell, nullptr)) {
    chest->addCoupon(couponType);
    return true;
  }
  auto chest = Chest::getInstance();
  chest->addCoupon(couponType);
  chestDic.set(cell, chest);
  return true;
}

void TempData::addMessage(const std::string& msg) {
  if (static_cast<int>(msgList.size()) >= MAX_MESSAGE_LOGS) msgList.pop_back();
  msgList.insert(msgList.begin(), MessageLog::getInstance(msg));
}

void TempData::log(const std::string& text) {
  MyUtils::log(text);
}
void TempData::logWarning(const std::string& text) {
  MyUtils::logWarning(text);
}
void TempData::logError(const std::string& text) {
  MyUtils::logError(text);
}
