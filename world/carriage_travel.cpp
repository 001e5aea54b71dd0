/*
 * Turns seconds from the clock into steps of one carriage along its route. checkProgress adds the
 * time to the carriage and starts a routine that takes one step per interval: it moves a cell,
 * trades when the path runs out, and at set steps may draw an assault and charges upkeep. Short
 * runs are drawn; long ones do the same work without display and place the view at the end. The
 * path and the unspent time outlast a run, so the next one picks up from there. Each finished run
 * reports its money and step count to the scene.
 */
#include "world/carriage_travel.h"

#include <algorithm>
#include <limits>

#include "core/const.h"
#include "core/const_colors.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "engine/component.h"
#include "framework/sound_manager.h"
#include "world/carriage.h"
#include "world/carriage_event.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/item.h"
#include "world/quest.h"
#include "world/trade.h"
#include "world/trade_rule.h"
#include "world/trade_spot.h"
#include "world/village.h"
#include "world/world_clock.h"

CarriageTravel::~CarriageTravel() {
  // The routine works on this object's path and view, so it must not outlive them.
  progressRoutine.stop();
}

void CarriageTravel::log(const std::string& text) const {
  MyUtils::log("[" + (dataobj ? dataobj->name : std::string("CarriageTravel")) + "] " + text);
}

void CarriageTravel::logWarning(const std::string& text) const {
  MyUtils::logWarning("[" + (dataobj ? dataobj->name : std::string("CarriageTravel")) + "] " + text);
}

// --- Time and the progress run ---

float CarriageTravel::getProgressInterval(int speed) {
  // A carriage that does not move takes forever for a cell.
  if (speed <= 0) return std::numeric_limits<float>::infinity();
  // Speed 100 gives 1 s a cell and speed 50 gives 2 s. The floor of 0.01 s is reached at speed
  // 10000.
  return std::max(0.01f, 1.0f / (static_cast<float>(speed) / 100.0f));
}

int CarriageTravel::getTriggerFightLoop(float interval) {
  // At 2 s a step, 180 s make 90 steps. An infinite interval gives 0, which the run takes as no
  // draws at all.
  return numeric::roundToInt(static_cast<float>(Const::CARRIAGE_TRIGGER_FIGHT_INTERVAL) / interval);
}

void CarriageTravel::checkProgress(int seconds) {
  if (!dataobj) {
    // Nothing to work off, but the feed still counts this run.
    if (scene) scene->didFinishProcessingRoutine(this, 0, 0);
    return;
  }
  // Limits how much time one call can add, and with it the length of a catch-up run.
  seconds = std::min(seconds, Const::MAX_CHECK_PROGRESS_SECONDS);
  dataobj->elapsedTime += static_cast<float>(seconds);
  dataobj->overallElapsedTime = numeric::addWrap(dataobj->overallElapsedTime, seconds);
  // The time not worked off stays in elapsedTime, so a stopped run loses none of it.
  progressRoutine.stop();
  // Cleared before the start: a run that reports itself while still inside startRoutine must not
  // be reported again below.
  _bRunReported = false;
  progressRoutine = engine::startRoutine(_view.routineHost(), _processProgress());
  // A host that cannot run routines: report an empty run so the feed still ends.
  if (!progressRoutine.isRunning() && !_bRunReported && scene) scene->didFinishProcessingRoutine(this, 0, 0);
}

engine::Routine CarriageTravel::_processProgress() {
  // Its own reference keeps the carriage alive across the waits, even if dataobj changes
  // meanwhile.
  const std::shared_ptr<Carriage> cr = dataobj;
  // Read once for the whole run, so a speed changed by a fight's losses counts only from the next
  // run.
  const float interval = getProgressInterval(cr->speed);
  // With 5 s saved and 2 s a cell this is 2 steps, and 1 s stays for the next run. An infinite
  // interval gives 0 steps.
  const int loop = numeric::toInt(cr->elapsedTime / interval);
  const int triggerFightLoop = getTriggerFightLoop(interval);
  bool bDoUpdateDisplay = true;
  bool bUpdateLootSpots = false;
  float processingInterval = 0.01f;
  if (loop > MAX_DISPLAYED_LOOP) {
    processingInterval = 0.0f;
    bDoUpdateDisplay = false;
  }
  int totalTradeMoney = 0;
  std::vector<std::shared_ptr<CarriageEvent>> untoldFights;
  _passedPath.clear();
  // Sized only for runs without display; alreadyRevealed indexes it, and drawn runs never call
  // that.
  if (!bDoUpdateDisplay) _revealedInRun.assign(static_cast<size_t>(kMapSide * kMapSide), 0);

  for (int i = 0; i < loop; ++i) {
    // The view moves only after the loop, so a path begun mid-run must start from the last cell
    // passed, not from the view's cell.
    if (path.empty()) generatePath(_passedPath.empty() ? _view.getGridAxis() : _passedPath.back());

    // Without a destination no cell is passed, but the step still uses its time and can still
    // bring upkeep.
    if (cr->hasDestination() && !path.empty()) {
      const Cell next = path.front();
      _passedPath.push_back(next);
      cr->increaseExp(1);
      // A drawn run asks for the fog to be lifted at each cell; a catch-up run asks once per map
      // cell.
      if (scene && (bDoUpdateDisplay || !alreadyRevealed(next))) scene->removeFogAt(next, bDoUpdateDisplay);
      path.erase(path.begin());
      if (path.empty()) {
        if (cr->isAutoTrading()) {
          if (std::shared_ptr<TradeSpot> spot = cr->getProceedinigTradeSpot()) {
            const int m = didArriveSpot(spot, bDoUpdateDisplay);
            totalTradeMoney = numeric::addWrap(totalTradeMoney, m);
            // The stop's net result counts: 500 sold and 300 bought earn experience on 200, while
            // a net loss earns none but still enters the run's total.
            if (m > 0) cr->increaseExpByTrading(m);
          }
        }
        // Only after the trade, which needs the current stop. Clearing the destination lets the
        // next step plan a path to the stop that follows.
        cr->resetDestination();
        cr->proceedNextSpot();
        if ((i == loop - 1 || bDoUpdateDisplay) && scene) scene->host().updateCarriageBlock(*cr);
      }
    }

    // Step 0 is left out because it is a multiple of everything, and a loop of 0 must not reach
    // the modulo. With a loop of 90, draws fall on steps 90, 180 and so on.
    if (cr->passedProgressLoop > 0 && triggerFightLoop > 0 &&
        cr->passedProgressLoop % triggerFightLoop == 0) {
      // A carriage without cargo draws with chance 0, yet still pays the upkeep below.
      if (MyUtils::chance(cr->getTotalItemNumber() > 0 ? TRIGGER_FIGHT_CHANCE : 0)) {
        std::shared_ptr<CarriageEvent> ev = cr->triggerFight();
        if (ev && !ev->bVictory) bUpdateLootSpots = true;
        for (const auto& guard : cr->monsterList) {
          if (!guard || !guard->bDidLevelUp) continue;
          // The flag was set when the fight's experience was handed out; clearing it here
          // announces each level-up once.
          guard->bDidLevelUp = false;
          if (scene)
            scene->host().growl(MyUtils::getString("Popup/S_POPMSG_SOMETHING_LEVEL_UP", guard->name()), true,
                                -1.0f);
          SoundManager::playLevelUp(2);
        }
        if (bDoUpdateDisplay && ev) {
          _view.playFightingAnim(2.0f);
          _view.playFightResult(ev, 2.0f);
        } else if (ev) {
          // A run too long to draw (a catch-up) still tells its fights, once it is over.
          untoldFights.push_back(ev);
        }
      }
      // Read after the fight, so guards who fell for good are no longer paid. Upkeep is due at
      // each of these steps, fight or not.
      const int cost = cr->maintainCost;
      if (GameData::Instance) GameData::Instance->decreaseMoney(cost, true);
      totalTradeMoney = numeric::subWrap(totalTradeMoney, cost);
      cr->maintainMoney = numeric::addWrap(cr->maintainMoney, cost);
      if (bDoUpdateDisplay) _view.showFlyingText("-" + std::to_string(cost), MyColor::red, 120);
      // A catch-up run that has not taken a step yet has nothing to spread over frames.
      if (bDoUpdateDisplay || i > 0) co_await engine::wait(processingInterval);
    }

    cr->passedProgressLoop =
        cr->passedProgressLoop >= Const::MAX_CHECK_PROGRESS_SECONDS ? 0 : cr->passedProgressLoop + 1;
    // Taken off step by step, so a run stopped at a wait leaves the steps not yet taken in
    // elapsedTime.
    cr->elapsedTime -= interval;
    cr->travelTime += interval;
  }

  if (!_passedPath.empty()) {
    if (bDoUpdateDisplay) {
      // The whole move takes 1 s however many cells it has: 4 cells get 0.25 s each.
      _view._processMoving(_passedPath, 1.0f / static_cast<float>(_passedPath.size()));
    } else {
      cr->currAxis = _passedPath.back();
      _view.jumpToCell(_passedPath.back());
    }
  }
  // Levels are settled once, after all the run's steps and trades have added their experience.
  if (cr->attemptBatchLevelUp() > 0 && scene) scene->host().didCarriageLevelUp(*this);
  // At most the fights the carriage still keeps in its record, oldest first.
  const size_t told = std::min(untoldFights.size(), static_cast<size_t>(Carriage::MAX_EVENTS));
  for (size_t k = untoldFights.size() - told; k < untoldFights.size(); ++k)
    _view.playFightResult(untoldFights[k], 0.0f);
  // Set before the scene is called, so checkProgress can tell that this run has already reported.
  _bRunReported = true;
  if (scene) scene->didFinishProcessingRoutine(this, totalTradeMoney, loop);
  if (bUpdateLootSpots && scene) scene->host().initLootSpots();
  co_await engine::nextFrame();
}

bool CarriageTravel::alreadyRevealed(Cell axis) {
  // A cell off the map has no mark, so it counts as new each time. On the map, (3, 2) has its mark
  // at index 203.
  if (axis.x < 0 || axis.y < 0 || axis.x >= kMapSide || axis.y >= kMapSide) return false;
  uint8_t& seen = _revealedInRun[static_cast<size_t>(axis.y * kMapSide + axis.x)];
  if (seen) return true;
  seen = 1;
  return false;
}

// --- Paths ---

const std::vector<Cell>& CarriageTravel::findPath(Cell startAxis, Cell endAxis) {
  // When the search is refused here or for lack of a scene, path keeps its old cells and is still
  // returned.
  if (endAxis.x < -8999 || endAxis.y < -8999) {
    logWarning("targetAxis is wrong!");
  } else if (!scene) {
    logWarning("scene is null!");
  } else {
    scene->findPath(startAxis, endAxis, path);
    // The destination follows the path's real end, should that differ from the cell asked for.
    if (!path.empty() && dataobj) dataobj->destAxis = path.back();
  }
  return path;
}

// A destination already set wins over the route. True means that a search was asked for, not that
// it found a path.
bool CarriageTravel::generatePath(Cell startAxis) {
  if (!dataobj) return false;
  Carriage& cr = *dataobj;
  if (cr.hasDestination()) {
    findPath(startAxis, cr.destAxis);
    return true;
  }
  if (!cr.isAutoTrading()) return false;
  std::shared_ptr<Village> v = cr.getProceedinigVillage();
  // Moves the route on, at most 10 times, past stops without a village or on the starting cell.
  for (int i = 0; i < 10; ++i) {
    // A stop at the cell the search starts from is where the carriage already is.
    if (v && v->coordinate != startAxis) {
      findPath(startAxis, v->coordinate);
      return true;
    }
    cr.proceedNextSpot();
    v = cr.getProceedinigVillage();
  }
  // Reached with a village when the last one tried lies on the starting cell, as on a route with a
  // single stop; the search then runs from that cell to itself.
  if (v) {
    findPath(startAxis, v->coordinate);
    return true;
  }
  std::shared_ptr<TradeSpot> spot = cr.getProceedinigTradeSpot();
  logWarning("cannot get the proceeding village data! index: " + std::to_string(cr.proceedSpotIndex) +
             ", spot: " + (spot ? spot->ToString() : std::string("null")));
  return false;
}

bool CarriageTravel::generatePath() {
  return generatePath(_view.getGridAxis());
}

// --- Trade at a stop ---

int CarriageTravel::didArriveSpot(const std::shared_ptr<TradeSpot>& spot, bool bDoUpdateDisplay) {
  if (!spot) return 0;
  std::shared_ptr<Village> village = spot->getTargetVillage();
  if (!village) return 0;
  if (village->bUnderAttack) {
    log(village->name() + " is under attack!");
    return 0;
  }
  // Sells first, from the last slot down; then buys, from the first slot up.
  std::vector<std::shared_ptr<TradeRule>> rules;
  // With buys in slots 0 and 2 and sells in 1 and 3, the order is 3, 1, 0, 2. Selling first makes
  // room and brings in money for the purchases.
  for (int slot = 0; slot < TradeSpot::MAX_RULES; ++slot) {
    std::shared_ptr<TradeRule> rule = spot->ruleDic.get(slot, nullptr);
    if (!rule) continue;
    if (rule->bSelling)
      rules.insert(rules.begin(), rule);
    else
      rules.push_back(rule);
  }
  int money = 0;
  Dictionary<int, int> merged, dealt;
  for (const auto& rule : rules) {
    money =
        numeric::addWrap(money, processDeal(*village, rule->itemKey, rule->number, rule->bSelling, dealt));
    // processDeal empties dealt on each call, so the totals are gathered here. Sales count
    // negative and purchases positive: selling 5 and buying 5 of a good gives 0, and no sprite
    // flies for it.
    for (const auto& [key, n] : dealt) merged.set(key, numeric::addWrap(merged.get(key, 0), n));
  }
  if (bDoUpdateDisplay) {
    int k = 0;
    for (const auto& [key, n] : merged) {
      if (n <= 0) continue;
      // Three sprites to a row, 0.2 apart: the fourth (k = 3) starts the second row at x -0.2, y
      // 0.2.
      _view.showFlyingItem(
          key, engine::Vec2{static_cast<float>(k % 3) * 0.2f - 0.2f, static_cast<float>(k / 3) * 0.2f});
      ++k;
    }
    // Only a net gain is shown; a stop that spent more than it earned stays silent.
    if (money > 0) {
      _view.showFlyingText("+" + std::to_string(money), MyColor::yellow, 160);
      SoundManager::playCashRegister();
    }
  }
  return money;
}

int CarriageTravel::processDeal(Village& village, int itKey, int targetNumber, bool bSelling,
                                Dictionary<int, int>& tradeNumDic) {
  // Filled only when goods change hands, so it stays empty on the early returns.
  tradeNumDic.clear();
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (!dataobj || !gd) return 0;
  Carriage& cr = *dataobj;
  // The smallest limit wins: room for 12, a rule for 20 and a stock of 7 deal 7. A zero or
  // negative result means no deal.
  int n = std::min(getMaxDealNumber(village, itKey, bSelling), targetNumber);
  n = std::min(n, bSelling ? cr.getItemNumber(itKey) : village.getItemNumber(itKey));
  if (n <= 0) return 0;
  const std::shared_ptr<Quest>& quest = village.quest;
  const bool bPurchaseQuest = quest && quest->type == Quest::Type::Purchase && quest->targetKey == itKey;

  if (bSelling) {
    // The village takes the goods first, since it may refuse them; if the carriage then cannot
    // give them up, they are taken back out of the village.
    if (!village.incrItem(itKey, static_cast<float>(n))) {
      logWarning("incrase village items failed! itKey: " + std::to_string(itKey));
      return 0;
    }
    if (!cr.decrItem(itKey, n)) {
      log("carriage has no enough items! itKey: " + std::to_string(itKey));
      village.decrItem(itKey, static_cast<float>(n));
      return 0;
    }
    tradeNumDic.set(itKey, numeric::subWrap(tradeNumDic.get(itKey, 0), n));
    const int untaxed = getSellingMoney(village, itKey, n, false, true);
    // The player receives the sum after tax, while the village's activity grows by the sum before
    // it.
    const int paid = getSellingMoney(village, itKey, n, true, true);
    gd->increaseMoney(paid);
    village.increaseActivity(untaxed);
    if (bPurchaseQuest) quest->decreaseProgress(n);
    village.decrNeed(itKey, n);
    for (int key : village.checkUnlockedProducts()) {
      if (scene)
        scene->host().growl(MyUtils::getString("Popup/S_POPMSG_HAS_UNLOCKED_ITEM", Item::getNameByKey(key)),
                            false, -1.0f);
    }
    cr.sellCount = numeric::addWrap(cr.sellCount, 1);
    cr.sellItems = numeric::addWrap(cr.sellItems, n);
    cr.earnedMoney = numeric::addWrap(cr.earnedMoney, paid);
    return paid;
  }

  const int total = Trade::costOf(n, village.getItemPrice(itKey));
  // getMaxDealNumber counts money at the base price, so the real total at the village's price
  // needs its own check. If it is too high, nothing is bought; the number is not reduced.
  if (gd->money() < total) return 0;
  // Loading comes before payment, so a carriage that cannot take the goods costs the player
  // nothing.
  if (!cr.incrItem(itKey, n, total)) {
    logWarning("increase carriage items failed! itKey: " + std::to_string(itKey));
    return 0;
  }
  tradeNumDic.set(itKey, numeric::addWrap(tradeNumDic.get(itKey, 0), n));
  gd->decreaseMoney(total, false);
  if (village.decrItem(itKey, static_cast<float>(n))) {
    village.increaseActivity(total);
    if (bPurchaseQuest) quest->increaseProgress(n, true);
    village.incrNeed(itKey, n);
    cr.buyCount = numeric::addWrap(cr.buyCount, 1);
    cr.buyItems = numeric::addWrap(cr.buyItems, n);
    cr.buyMoney = numeric::addWrap(cr.buyMoney, total);
  } else {
    log("village has no enough items! itKey: " + std::to_string(itKey));
  }
  return numeric::negWrap(total);
}

// The carriage is passed on only when its extra profit should count; otherwise the trade rule gets
// null.
int CarriageTravel::getSellingMoney(const Village& village, int itemKey, int number, bool bConsiderTax,
                                    bool bConsiderExtraProfit) const {
  return Trade::sellingMoney(village, itemKey, number, bConsiderTax,
                             bConsiderExtraProfit ? dataobj.get() : nullptr);
}

int CarriageTravel::getMaxDealNumber(const Village& village, int itKey, bool bSelling) const {
  // The catalogue's record of the good, read without building one.
  const int size = Item::getPrototypeSize(itKey);
  const int weight = Item::getPrototypeWeight(itKey);
  if (bSelling) {
    // A sale is bound by the village's room. With 50 capacity at size 4 and 60 loading at weight
    // 10, the limits are 12 and 6, so 6 can be sold.
    return std::min(numeric::divInt(numeric::toInt(village.remainCapacity), size),
                    numeric::divInt(numeric::toInt(village.remainLoading), weight));
  }
  if (!dataobj || !GameData::Instance) return 0;
  const Carriage& cr = *dataobj;
  // A purchase is bound by the carriage's own room and the player's money. Stock is not looked at
  // here; processDeal checks it for both directions.
  return std::min({numeric::divInt(cr.remainCapacity, size), numeric::divInt(cr.remainLoading, weight),
                   numeric::divInt(GameData::Instance->money(), Item::getBasePrice(itKey))});
}

// --- Fights and guards ---

std::shared_ptr<CarriageEvent> CarriageTravel::triggerFight() {
  // Without a carriage there is no fight, and callers get null.
  return dataobj ? dataobj->triggerFight() : nullptr;
}

std::shared_ptr<CarriageEvent> CarriageTravel::triggerFight(
    const std::vector<std::shared_ptr<Creature>>& enemies, bool bWillLostItems, bool bWillDeadForever) {
  return dataobj ? dataobj->triggerFight(enemies, bWillLostItems, bWillDeadForever) : nullptr;
}

int CarriageTravel::getMonstersNumber() const {
  return dataobj ? dataobj->getMonstersNumber() : 0;
}

bool CarriageTravel::hasMonsters() const {
  return dataobj && dataobj->hasMonsters();
}

// --- Routes ---

void GameManager::updateAllCarriagesRouter(int disappearVillageIdx) {
  if (!GameData::Instance) return;
  for (const auto& cr : GameData::Instance->carriages) {
    if (!cr) continue;
    for (const auto& spot : cr->getTradeSpotList()) {
      if (!spot || spot->villageIdx != disappearVillageIdx) continue;
      cr->removeTradeSpot(spot);
      log("[" + cr->name + "] remove spot: " + spot->ToString());
    }
    // Keeps the index inside the shortened route. At index 2 of 3 stops, losing one leaves 2
    // stops, so the carriage starts over at 0; an emptied route also gives 0.
    if (cr->proceedSpotIndex >= cr->getTradeSpotsCount()) {
      cr->proceedSpotIndex = 0;
      log("[" + cr->name + "] proceedSpotIndex: " + std::to_string(cr->proceedSpotIndex));
    }
  }
}
