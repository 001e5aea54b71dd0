#pragma once
// Opening a goods chest on a village plot: each good goes whole to the first carriage at the village
// that can take it all, paid at the village's price; what none can take stays in the chest, and
// the chest leaves its plot once it is empty.
#include <memory>
#include <vector>

#include "core/cell.h"
#include "world/action_result.h"

class Carriage;
class Chest;
class Village;

enum class ChestRefusal {
  None,
  NotThere,  // the plot no longer holds this chest
};

struct ChestResult : ActionResult<ChestRefusal> {
  // One good of the chest, in the chest's order; no taker: it stayed in the chest.
  struct Good {
    int itemKey = 0;
    int number = 0;
    std::shared_ptr<Carriage> taker;
  };
  std::vector<Good> goods;
  bool bEmptied = false;  // the chest is gone from its plot
};

class VillageChest {
 public:
  static ChestResult open(Village& village, Cell axis, const std::shared_ptr<Chest>& chest);
};
