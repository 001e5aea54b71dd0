/*
 * Tracks how many shares are held and what they cost in total, from which the average buying price
 * follows. Buying adds cost at the current price, and selling removes cost in proportion to the
 * shares sold.
 */
#include "world/stock.h"

#include <algorithm>

#include "core/my_utils.h"
#include "core/numeric.h"
#include "world/json_read.h"

std::shared_ptr<Stock> Stock::getInstance(int aIndex) {
  auto s = std::make_shared<Stock>();
  s->index = aIndex;
  return s;
}

bool Stock::increaseOwnNumber(int number, bool bForce) {
  // Widening to 64 bits keeps the sum from overflowing before it is compared with the limit.
  if (static_cast<int64_t>(_ownNumber) + number > MAX_OWN_NUMBER && !bForce) return false;
  _ownNumber = numeric::addWrap(_ownNumber, number);
  // At a price of 12.5, 10 shares add 125 to the cost, so price must be current before the call.
  totalCost = numeric::addWrap(totalCost, numeric::roundToInt(price * static_cast<float>(number)));
  return true;
}

bool Stock::decreaseOwnNumber(int number, bool bForce) {
  if (_ownNumber < number && !bForce) return false;
  const int held = _ownNumber;
  _ownNumber = numeric::subWrap(held, number);
  if (held <= 0) {
    // Nothing was held, so there is no share of the cost to keep.
    totalCost = 0;
    return true;
  }
  // Selling 4 of 10 shares that cost 1000 keeps a share of 0.6 and a cost of 600, so the average
  // stays at 100.
  const float share = static_cast<float>(numeric::subWrap(held, number)) / static_cast<float>(held);
  // A forced sale of more than is held makes the share negative, and the lower bound then sets the
  // cost to 0.
  totalCost = std::max(0, numeric::roundToInt(share * static_cast<float>(totalCost)));
  return true;
}

float Stock::getAvgBuyPrice() const {
  if (_ownNumber <= 0) return 0.0f;
  return static_cast<float>(totalCost) / static_cast<float>(_ownNumber);
}

std::string Stock::ToString() const {
  return "[Stock: " + std::to_string(index) + "] price: " + MyUtils::formatFloat(price) +
         ", lastPrice: " + MyUtils::formatFloat(lastPrice) + ", ownNumber: " + std::to_string(_ownNumber) +
         ", totalCost: " + std::to_string(totalCost);
}

JSONNode Stock::toJSON() const {
  JSONNode obj = JSONNode::object();
  // Index and prices are not saved, so they must be set again after reading.
  obj.set("ownNumber", JSONNode(_ownNumber));
  obj.set("totalCost", JSONNode(totalCost));
  return obj;
}

bool Stock::parseJSON(const JSONNode& data) {
  JsonRead r(data);
  r.get("ownNumber", _ownNumber).get("totalCost", totalCost);
  if (!r.ok()) return r.fail();
  return true;
}

std::string Stock::getName() const {
  return MyUtils::getString("Name/S_STOCK_NAME_" + std::to_string(index + 1));
}
