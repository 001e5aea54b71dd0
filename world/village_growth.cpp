// Village: the ring search, development, jobs, chests on the land, looting and related records.
#include <algorithm>

#include "core/my_utils.h"
#include "core/numeric.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/map_event.h"
#include "world/quest.h"
#include "world/trade_spot.h"
#include "world/village.h"

// --- Ring search ---

std::vector<Cell> Village::getOutlineAxisList(Cell ref, int d) {
  // Builds the square ring of side d around ref, top row first and left to right, as candidates
  // for getNextAxis().
  std::vector<Cell> list;
  // The offset from ref to the ring's top-left corner: d = 1 gives 0, d = 3 gives -1, d = 5 gives
  // -2. An odd d therefore centres the square on ref, which is why the search grows d in steps of
  // 2.
  const int o = (1 - d) / 2;
  for (int i = 0; i < d; ++i) {
    for (int j = 0; j < d; ++j) {
      const Cell c{ref.x + o + j, ref.y + o + i};
      // Cells beyond the land are dropped, so a ring near the border comes back shorter and may
      // even be empty.
      if (!isInLand(c)) continue;
      if (i == 0 || i == d - 1 || j == 0 || j == d - 1) list.push_back(c);
    }
  }
  return list;
}

// Searches ring by ring outwards, so the nearest ring with a match wins. Condition 0 wants a wild
// cell, meaning one with no entry in buildingDic, and can demand a neighbouring plot; condition 1
// wants an empty plot, whose entry exists but has type Unknown. Other conditions match nothing.
Cell Village::getNextAxis(int condition, bool bWildMustConnected) {
  for (int d = beginDimension; d <= DIMENSION; d += 2) {
    for (Cell c : getOutlineAxisList(beginAxis, d)) {
      bool ok = false;
      if (condition == 0) {
        ok = !buildingDic.contains(c) && (!bWildMustConnected || isWildConnected(c));
      } else if (condition == 1) {
        auto bd = getBuilding(c);
        ok = bd && bd->type == Building::Type::Unknown;
      }
      if (ok) {
        // The ring size is remembered, so a later search begins at this ring instead of walking
        // the inner ones again.
        beginDimension = d;
        return c;
      }
    }
  }
  // Coordinates of -9999 mark that no cell was found; beginDimension keeps its earlier value in
  // that case.
  return Cell{-9999, -9999};
}

Cell Village::removeNextWild() {
  const Cell c = getNextAxis(0, true);
  setEmpty(c);
  return c;
}

// Empty plots count as neighbours too, since they have an entry in buildingDic; land can thus
// spread from a plot nobody has built on.
bool Village::isWildConnected(Cell axis) const {
  for (Cell c : getSurroundedAxisList(axis))
    if (isInLand(c) && buildingDic.contains(c)) return true;
  return false;
}

// --- Development ---

void Village::develop(int count, bool bTesting) {
  for (int step = 0; step < count; ++step) {
    // Worked out anew in each step because decreaseActivity() runs at the end of the loop body.
    // The division is between integers, and from an activity of 20100 upwards the fixed maximum
    // applies.
    const int chance =
        bTesting ? 999 : (activity < 20100 ? activity / ACTIVITY_CHANCE_DIVIDER : MAX_DEVELOP_CHANCE);
    if (MyUtils::chance1000(chance)) {
      bool reclaimed = false;
      // Reclaiming is tried first, with half the remaining wild count as its chance: 40 wild plots
      // give 20, a single one gives 1 / 2 = 0. If no plot is reclaimed, the step puts up a
      // building instead, so a successful roll leads to one of the two and not both.
      if (!isAbleToReclaimMore()) {
        MyUtils::log("unable to reclaim wild!");
      } else if (MyUtils::chance(getRemainWildNubmer() / 2)) {
        const Cell c = removeNextWild();
        MyUtils::log("[" + name() + "] remove wild at " + cellText(c) + ".");
        attemptCreateWildChest(c);
        init(false);
        reclaimed = true;
      }
      if (!reclaimed) {
        const Cell c = getNextEmptyAxis();
        std::shared_ptr<Building> bd;
        // Only a Factory is given an item key, drawn from the goods this village has unlocked.
        if (MyUtils::chance(75)) {
          bd = Building::getInstance(Building::Type::Residence, 1, 0);
        } else {
          bd = Building::getInstance(Building::Type::Factory, 1, 0);
          bd->setItemKey(MyUtils::getRandomObjectInList(unlockedItemKeys));
        }
        setBuilding(c, bd);
        MyUtils::log("[" + name() + "] create a " + enums::toString(bd->type) + " at " + cellText(c) + ".");
        init(false);
      }
    }
    decreaseActivity();
  }
}

// --- Jobs ---

std::shared_ptr<WorkingJob> Village::addJob(Cell axis, WorkingJob::Type type, int cost) {
  // A job whose remainTime still equals COUNT_FROM_START was never set running. It is thrown away
  // so that it can't block the plot.
  if (auto held = getWorkingJob(axis); held && held->remainTime == WorkingJob::COUNT_FROM_START) {
    logWarning("dummy job data!");
    removeJob(axis);
  }
  // Must follow the removal above, which can free both the plot and a place under the limit. The
  // caller gets null when the limit is reached or the plot already has a job.
  if (static_cast<int>(workingJobDic.size()) > MAX_WORKING_JOBS - 1 || workingJobDic.contains(axis))
    return nullptr;
  // The caller completes the job: VillageOrders sets the remaining time and, for a build, the
  // building type and item. Left at COUNT_FROM_START, the job would be dropped by the next
  // addJob() on this plot.
  auto job = WorkingJob::getInstance(type);
  job->axis = axis;
  job->cost = cost;
  job->villageIdx = index;
  workingJobDic.set(axis, job);
  return job;
}

void Village::didBuild(Cell axis, Building::Type type, int targetItemKey) {
  // An entry of type Unknown is an empty plot and may be built on. With a real building there,
  // neither the plot nor the quest changes.
  if (auto held = getBuilding(axis); held && held->type != Building::Type::Unknown) {
    logWarning("already has builing there!");
    return;
  }
  auto bd = Building::getInstance(type, 1, 0);
  bd->axis = axis;
  bd->setItemKey(targetItemKey);
  setBuilding(axis, bd);
  init(false);
  // VillageOrders::destroyBuilding() clears this flag again when the Association goes.
  if (type == Building::Type::Association) bHasAssociation = true;
  if (quest && quest->type == Quest::Type::Build && Building::getTypeByKey(quest->targetKey) == type)
    quest->increaseProgress(1, true);
}

void Village::didUpgrade(Cell axis) {
  auto bd = getBuilding(axis);
  if (!bd) {
    logWarning("cannot get building data! axis: " + cellText(axis));
    return;
  }
  bd->upgrade();
  init(false);
  if (quest && quest->type == Quest::Type::Upgrade && Building::getTypeByKey(quest->targetKey) == bd->type)
    quest->increaseProgress(1, true);
}

void Village::didRemoveWild(Cell axis) {
  setEmpty(axis);
  attemptCreateWildChest(axis);
  if (quest && quest->type == Quest::Type::Remove_Wild) quest->increaseProgress(1, true);
}

// --- Chests ---

bool Village::addChest(Cell axis, int itemKey, int number, int worth) {
  Dictionary<int, int> items, worths;
  items.set(itemKey, number);
  // A worth of 0 asks for the base price of the whole lot: 5 items at a base price of 20 are worth
  // 100. Another value is stored as the lot's total, not multiplied by the number.
  worths.set(itemKey, worth == 0 ? numeric::mulWrap(Item::getBasePrice(itemKey), number) : worth);
  return addChest(axis, items, worths);
}

bool Village::addChest(Cell axis, const Dictionary<int, int>& items, const Dictionary<int, int>& worths) {
  // A cell holds at most one chest, so new goods join the chest already there.
  if (auto chest = chestDic.get(axis, nullptr)) {
    MyUtils::appendDic(items, chest->itemDic);
    MyUtils::appendDic(worths, chest->itemWorthDic);
    return true;
  }
  auto chest = Chest::getInstance();
  chest->type = Chest::Type::Items;
  MyUtils::copyDic(items, chest->itemDic);
  MyUtils::copyDic(worths, chest->itemWorthDic);
  chestDic.set(axis, chest);
  return true;
}

bool Village::addRecipeChest(Cell axis, int recipeItemKey) {
  // On a chest that is already there, only the recipe key is replaced; its goods stay.
  if (auto chest = chestDic.get(axis, nullptr)) {
    chest->recipeItemKey = recipeItemKey;
    return true;
  }
  auto chest = Chest::getInstance();
  chest->type = Chest::Type::Recipe;
  chest->recipeItemKey = recipeItemKey;
  chestDic.set(axis, chest);
  return true;
}

void Village::attemptCreateWildChest(Cell axis) {
  int chance = DROP_SOMETHING_CHANCE;
  const int wild = getRemainWildNubmer();
  const std::vector<int> locked = getLockedItems(1);
  // While a tier 1 recipe is still locked and fewer than 30 wild plots remain, the chance rises to
  // 100: 29 plots trigger it, 30 do not.
  if (!locked.empty() && wild < 30) chance = 100;
  log("###### chanceNum: " + std::to_string(chance) + ", wildCount: " + std::to_string(wild));
  if (!MyUtils::chance(chance)) return;
  MyUtils::log("drop something!");
  if (!locked.empty()) addRecipeChest(axis, MyUtils::getRandomObjectInList(locked));
}

// --- Looting, armies, related carriages ---

void Village::processBeingLooted() {
  MyUtils::log("[" + name() + "] processBeingLooted");
  clearItems();
  std::vector<std::shared_ptr<Building>> candidates = getResidenceList();
  for (const auto& bd : getCommercialList()) candidates.push_back(bd);
  // Hits up to three different residences or commercial buildings, fewer if the village has fewer.
  // Each pick is erased from the candidates, so none is hit twice in one looting; a level 3
  // building loses a level, a level 1 building disappears.
  for (int i = 0; i < 3 && !candidates.empty(); ++i) {
    const int pick = MyUtils::randomInt(static_cast<int>(candidates.size()));
    auto bd = candidates[static_cast<size_t>(pick)];
    if (bd->level > 1)
      bd->downgrade();
    else
      removeBuilding(bd->axis);
    candidates.erase(candidates.begin() + pick);
  }
}

std::shared_ptr<HumanArmy> Village::getAttackingHumanArmy() const {
  if (!GameData::Instance) return nullptr;
  for (const auto& a : GameData::Instance->armies)
    if (a && a->attackVillageIdx == index) return a;
  return nullptr;
}

bool Village::checkUnderAttack() {
  // The flag is only as fresh as the last call, as it is a stored copy of the army search.
  bUnderAttack = getAttackingHumanArmy() != nullptr;
  return bUnderAttack;
}

std::vector<std::shared_ptr<Carriage>> Village::getRelatedCarriges() const {
  std::vector<std::shared_ptr<Carriage>> list;
  if (!GameData::Instance) return list;
  for (const auto& cr : GameData::Instance->carriages) {
    if (!cr) continue;
    for (const auto& spot : cr->getTradeSpotList()) {
      if (spot && spot->villageIdx == index) {
        list.push_back(cr);
        // Stops at the first matching spot, so a carriage with several stops at this village is
        // listed once.
        break;
      }
    }
  }
  return list;
}
