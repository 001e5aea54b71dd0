// Running a road fight: copies of both sides into a new record, the simulation, then the settling.
#include "core/my_utils.h"
#include "world/carriage.h"
#include "world/carriage_event.h"
#include "world/creature.h"
#include "world/game_manager.h"
#include "world/replay_action.h"

// The cargo's total price sets the size: an empty carriage meets 1 enemy, cargo worth 2000 meets 2
// * (0.5 + 1) = 3, up to MAX_ENEMIES.
std::shared_ptr<CarriageEvent> Carriage::triggerFight() {
  const int n = calculateAssaultEnemyNumber(getTotalItemPrice());
  return triggerFight(GameManager::generateEnemies(n, 0, true), true, true);
}

std::shared_ptr<CarriageEvent> Carriage::triggerFight(const std::vector<std::shared_ptr<Creature>>& enemies,
                                                      bool bWillLostItems, bool bWillDeadForever) {
  std::shared_ptr<CarriageEvent> ev = CarriageEvent::getInstance(CarriageEvent::Type::Assault);
  int i = 0;
  // One copy per guard, in list order: the settling finds the real guards again by this position.
  for (const auto& cr : monsterList) {
    std::shared_ptr<Creature> c = Creature::copy(*cr);
    c->setGuid(std::to_string(++i));
    ev->monsterList.push_back(c);
  }
  i = 0;
  for (const auto& en : enemies) {
    // A null entry uses up no number, so enemy guids run on from 1001 without gaps, while the
    // guards' start at 1.
    if (!en) continue;
    std::shared_ptr<Creature> c = Creature::copy(*en);
    c->setGuid(std::to_string(1000 + ++i));
    ev->enemyList.push_back(c);
  }
  ev->actList = GameManager::simulateFight(*ev, bWillDeadForever, false);
  ev->init();
  // Must come last: settling reads the outcome and then builds the record's saved form.
  settleFight(ev, bWillLostItems);
  return ev;
}
