/*
 * Carries out the two paid actions of a tavern, hiring an offered monster and renewing the offer.
 * Each tests its conditions and takes payment before it changes the village, and a refusal is
 * returned as a result that holds its reason.
 */
#include "world/tavern.h"

#include <algorithm>

#include "core/const.h"
#include "world/carriage.h"
#include "world/coupon.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/quest.h"
#include "world/village.h"

namespace {

// The type of the reason selects the overload, and with it the result type to return.
HireResult refused(HireRefusal why) {
  return refusedFor<HireResult>(why);
}

RefreshResult refused(RefreshRefusal why) {
  return refusedFor<RefreshResult>(why);
}

}  // namespace

int Tavern::refreshCost() {
  return Const::REFRESH_VILLAGE_MONSTERS_COST;
}

HireResult Tavern::hire(GameData& game, Village& village, const std::shared_ptr<Carriage>& carriage,
                        const std::shared_ptr<Creature>& monster, int confirmedCost) {
  if (!carriage) return refused(HireRefusal::NoCarriage);
  const auto& offer = village.monsterList;
  // The monster must be one of the very objects on offer; an equal copy is not accepted.
  if (!monster || std::find(offer.begin(), offer.end(), monster) == offer.end())
    return refused(HireRefusal::NotOffered);
  if (carriage->isMonsterFull()) return refused(HireRefusal::CarriageFull);
  const int cost = monster->getHireCost();
  // Stops the hire when the cost has moved since the player agreed to it.
  if (cost != confirmedCost) return refused(HireRefusal::PriceChanged);
  if (game.crystal() < cost || !game.decreaseCrystal(cost, false)) return refused(HireRefusal::NoCrystal);
  // Payment comes before boarding, so this path has to give the crystals back.
  if (!carriage->addMonster(monster)) {
    // Nothing is lost when the carriage still refuses.
    game.increaseCrystal(cost);
    return refused(HireRefusal::Refused);
  }
  village.removeMonster(monster);
  carriage->init();
  // Counted only once the hire has gone through, so refused attempts do not advance the quest.
  if (village.quest && village.quest->type == Quest::Type::Hire) village.quest->increaseProgress(1, true);
  HireResult r;
  r.crystalsPaid = cost;
  return r;
}

RefreshResult Tavern::refresh(GameData& game, Village& village, RefreshPayment payment) {
  RefreshResult r;
  switch (payment) {
    case RefreshPayment::Coupon:
      if (!game.consumeCoupon(Coupon::Type::Tavern)) return refused(RefreshRefusal::NoCoupon);
      r.bCouponUsed = true;
      break;
    case RefreshPayment::Crystals: {
      const int cost = refreshCost();
      if (game.crystal() < cost || !game.decreaseCrystal(cost, false))
        return refused(RefreshRefusal::NoCrystal);
      r.crystalsPaid = cost;
      break;
    }
    case RefreshPayment::Video:
      // A watched video costs nothing and cannot be refused here; it is only counted.
      game.increaseStatisticsData(Const::StatisticsType::WATCH_VIDEO_COUNT, 1);
      break;
  }
  // Reached only after payment has succeeded, so a refused refresh leaves the current offer in
  // place.
  village.generateMonsters(false);
  return r;
}
