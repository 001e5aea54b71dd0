#include "world/tavern.h"

#include <algorithm>

#include "world/carriage.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/quest.h"
#include "world/village.h"

namespace {

HireResult refused(HireRefusal why) {
  HireResult r;
  r.refusal = why;
  return r;
}

}  // namespace

HireResult Tavern::hire(Village& village, const std::shared_ptr<Carriage>& carriage,
                        const std::shared_ptr<Creature>& monster, int cost) {
  GameData* gd = GameData::Instance.get();
  if (!carriage || !gd) return refused(HireRefusal::NoCarriage);
  const auto& offer = village.monsterList;
  if (!monster || std::find(offer.begin(), offer.end(), monster) == offer.end())
    return refused(HireRefusal::NotOffered);
  if (carriage->isMonsterFull()) return refused(HireRefusal::CarriageFull);
  if (gd->crystal() < cost || !gd->decreaseCrystal(cost, false)) return refused(HireRefusal::NoCrystal);
  if (!carriage->addMonster(monster)) {
    // Nothing is lost when the carriage still refuses.
    gd->increaseCrystal(cost);
    return refused(HireRefusal::Refused);
  }
  village.removeMonster(monster);
  carriage->init();
  if (village.quest && village.quest->type == Quest::Type::Hire) village.quest->increaseProgress(1, true);
  HireResult r;
  r.crystalsPaid = cost;
  return r;
}
