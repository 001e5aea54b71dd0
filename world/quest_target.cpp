// Quest: sizing a new quest to its village (difficulty, target, feasibility).
#include <algorithm>

#include "core/my_utils.h"
#include "core/numeric.h"
#include "world/building.h"
#include "world/game_data.h"
#include "world/map_event.h"
#include "world/quest.h"
#include "world/village.h"

std::shared_ptr<Quest> Quest::getInstance(Type aType, int aVillageIdx) {
  auto q = std::make_shared<Quest>();
  q->type = aType;
  q->villageIdx = aVillageIdx;
  q->init();
  // A failed check() has already switched the type to Purchase, so init() runs again to draw a new
  // GUID, difficulty and target for it. No further check is needed, as check() has no condition
  // for Purchase.
  if (!q->check()) q->init();
  return q;
}

void Quest::init() {
  generateGUID();
  auto v = village();
  // Richer villages get harder quests: prosperity 40000 gives 40 + 50 = 90, so the difficulty is
  // drawn from 90 to 140. The base stops at 150, reached at prosperity 100000, and is 50 without a
  // village.
  const int b = v ? std::min(numeric::divInt(v->prosperity, 1000) + 50, 150) : 50;
  difficulty = MyUtils::randomIntWithin(b, b + 50);
  // Must follow the difficulty draw, because most targets are scaled by it; some types then
  // overwrite the difficulty.
  decideTarget();
}

void Quest::decideTarget() {
  const float d = static_cast<float>(difficulty) / 100.0f;
  auto v = village();
  switch (type) {
    case Type::Purchase: {
      std::vector<int> candidates;
      if (v)
        for (int k : v->getUnlockedItems(0))
          if (k < 400) candidates.push_back(k);
      targetKey = MyUtils::getRandomObjectInList(candidates);
      // The target is a total value divided by the unit price: difficulty 120 makes 36000, and at
      // a price of 500 that is 72 items.
      const int worth = numeric::roundToInt(d * static_cast<float>(BASE_PURCHASE_TOTAL_VALUE));
      const int price = v ? v->getItemPrice(targetKey) : 0;
      // No product to buy leaves a price of 0; the target is then held at 0 rather than infinite.
      targetNum = price > 0 ? numeric::roundToInt(static_cast<float>(worth) / static_cast<float>(price)) : 0;
      break;
    }
    case Type::Build:
    case Type::Upgrade: {
      const int i = MyUtils::randomInt(4);
      // The same i picks the building type and its factor, so kFactors must keep the order of the
      // building types from 3 to 6. With i = 2 and difficulty 150 the target is 4 x 1.5 = 6.
      const auto bdType = static_cast<Building::Type>(3 + i);
      targetKey = Building::getKey(bdType, 0);
      static constexpr int kFactors[4] = {1, 1, 4, 3};
      targetNum = std::max(1, numeric::roundToInt(d * static_cast<float>(kFactors[i])));
      break;
    }
    case Type::Remove_Wild:
      targetNum = numeric::roundToInt(static_cast<float>(BASE_REMOVE_WILD_NUMBER) * d);
      break;
    case Type::Hire:
      targetNum = numeric::roundToInt(d);
      break;
    case Type::Explore_Dungeon: {
      if (!GameData::Instance) break;
      const std::vector<std::shared_ptr<MapEvent>> list = GameData::Instance->getNonQuestMapEventList();
      // Leaving targetGuid unset is the signal by which check() learns that no event was found.
      if (list.empty()) break;
      auto e = MyUtils::getRandomObjectInList(list);
      // Marks the event as taken, which changes the shared game data as soon as the target is
      // chosen.
      e->bIsQuest = true;
      targetGuid = e->guid();
      targetNum = 1;
      // A fixed difficulty fixes the reward too, here at the base amount.
      difficulty = 100;
      extraInfo = cellText(e->axis);
      break;
    }
    case Type::Unlock_Item:
      targetNum = 1;
      difficulty = 200;
      break;
    default:
      break;
  }
}

// Besides testing, a failure rewrites type, so the caller must size the quest again. Conditions
// that need the village are passed over when there is none.
bool Quest::check() {
  auto v = village();
  bool failed = false;
  switch (type) {
    case Type::Build: {
      const Building::Type t = Building::getTypeByKey(targetKey);
      if (v && t == Building::Type::Market) failed = v->getRemainMarketNumber() < targetNum;
      if (v && t == Building::Type::Tavern) failed = v->getRemainTavernNumber() < targetNum;
      break;
    }
    case Type::Remove_Wild:
      // The largest target is 4 x 2.0 = 8, at difficulty 200, so requiring at least 8 covers every
      // difficulty.
      if (v && v->getRemainWildNubmer() <= 7) {
        log("wild number is not enough!");
        failed = true;
      }
      break;
    case Type::Explore_Dungeon:
      if (!targetGuid) {
        log("there is no suitable map event!");
        failed = true;
      }
      break;
    case Type::Unlock_Item:
      if (v && !v->isAbleToUnlockMore()) {
        log("unable to unlock other item!");
        failed = true;
      }
      break;
    default:
      break;
  }
  if (!failed) return true;
  type = Type::Purchase;
  MyUtils::log("set another type = " + enums::toString(type));
  return false;
}
