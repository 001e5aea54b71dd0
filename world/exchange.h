#pragma once
// The exchange between two of the player's carriages that touch on the map: goods move with their
// share of the paid worth, guards move one at a time. Each move reads both carriages as they are
// when it is made (the clock runs under the open window) and happens whole or not at all.
#include <memory>

#include "world/action_result.h"

class Carriage;
class Creature;

enum class ExchangeRefusal {
  None,
  NotInContact,   // not both the player's, or no longer touching
  SourceChanged,  // the giving carriage's cargo is no longer what the move was chosen from
  NoRoom,         // the receiving carriage cannot take the goods
  GuardsFull,     // the receiving carriage has all its guards
  GuardGone,      // the guard is no longer with the giving carriage
};

struct ExchangeResult : ActionResult<ExchangeRefusal> {
  int number = 0;  // units moved
  int worth = 0;   // the paid worth that moved with them
};

class Exchange {
 public:
  // The paid worth that moves with n of `count` units worth `worth`: the average price times n.
  static int shareOfWorth(int count, int worth, int n);
  // Units of the good that fit the carriage's remaining capacity and loading.
  static int fitNumber(const Carriage& c, int itemKey);
  static bool inContact(const std::shared_ptr<Carriage>& a, const std::shared_ptr<Carriage>& b);

  // Moves n units of the good; `seenCount` and `seenWorth` are the source's as the move was chosen.
  static ExchangeResult moveGoods(const std::shared_ptr<Carriage>& src, const std::shared_ptr<Carriage>& dst,
                                  int itemKey, int n, int seenCount, int seenWorth);
  static ExchangeResult moveGuard(const std::shared_ptr<Carriage>& src, const std::shared_ptr<Carriage>& dst,
                                  const std::shared_ptr<Creature>& guard);
};
