#pragma once
// Hiring a village tavern's monster as a carriage's guard, paid in crystals.
#include <memory>

#include "world/action_result.h"

class Carriage;
class Creature;
class Village;

enum class HireRefusal {
  None,
  NoCarriage,
  NotOffered,    // the tavern no longer offers the monster (its offer was drawn again)
  CarriageFull,  // the carriage has all its guards
  NoCrystal,
  Refused,  // the carriage would not take the guard after all
};

struct HireResult : ActionResult<HireRefusal> {
  int crystalsPaid = 0;
};

class Tavern {
 public:
  // Checks everything before the crystals go, so they go only for a hire that happens; the village's
  // hire quest counts it.
  static HireResult hire(Village& village, const std::shared_ptr<Carriage>& carriage,
                         const std::shared_ptr<Creature>& monster, int cost);
};
