/*
 * Feeds passing seconds to map events, villages and carriages, and runs army attacks until they
 * end in looting or a fight. A feed starts the carriage runs in checkProgressRoutine; each run
 * reports to didFinishProcessingRoutine, and when none is left finishFeed closes the feed and may
 * save. An attack begins in triggerHumanArmy and ends either in battleTimeUp or in startBattle,
 * which applies the result before the replay is shown. Lasting state sits in GameData, notices for
 * the player in TempData, and display goes through _host.
 */
#include "world/world_clock.h"

#include <algorithm>
#include <cstdio>

#include "core/const.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "framework/sound_manager.h"
#include "world/buff.h"
#include "world/carriage.h"
#include "world/carriage_event.h"
#include "world/carriage_travel.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/map_event.h"
#include "world/replay_action.h"
#include "world/temp_data.h"
#include "world/trade_spot.h"
#include "world/village.h"

namespace {

void logClock(const std::string& text) {
  MyUtils::log("[WorldClock] " + text);
}

// The product is formed in 64 bits, so a long span of seconds does not overflow an int, and the
// date keeps its kind.
DateTime addWholeSeconds(const DateTime& date, int seconds) {
  return DateTime(date.ticks() + static_cast<int64_t>(seconds) * DateTime::kTicksPerSecond, date.kind());
}

// Compares addresses only, so it answers whether this very army is still in the game, not whether
// a similar one is.
bool isArmyListed(const HumanArmy* army) {
  if (!GameData::Instance) return false;
  for (const auto& a : GameData::Instance->armies)
    if (a.get() == army) return true;
  return false;
}

}  // namespace

// --- The clock ---

int WorldClock::getCarriageShare(int seconds, bool bByRealTime) {
  if (!bByRealTime) return seconds;
  // 1200 real seconds become 60 for the carriages; 4 become 0.2, which rounds to 0, and then no
  // carriage is started in that feed.
  return numeric::roundToInt(static_cast<float>(seconds) * CHECK_PROGRESS_TIME_FACTOR);
}

int WorldClock::checkProgressRoutine(int seconds, bool bByRealTime) {
  startProcessingTime = MyUtils::getNowDate();
  if (bByRealTime) bShowProcessingLog = false;
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (!gd) return 0;
  if (seconds == -1) seconds = MyUtils::getElapsedSeconds(gd->lastCheckProgressTime);
  // Returns before the notices are cleared or the last check time moves, so a part of a second
  // stays to be counted by a later call.
  if (seconds < 1) return seconds;
  if (TempData* td = TempData::Instance()) td->notifyDataDic.clear();

  attemptGenerateMapEvents(seconds);
  // A village may be replaced while others are fed (a restart from a toast): walk a copy.
  const std::vector<std::shared_ptr<Village>> villages = gd->villages;
  for (const auto& v : villages)
    if (v) v->checkProgress(seconds);

  // Each carriage caps its share at a day itself.
  const int share = getCarriageShare(seconds, bByRealTime);
  if (share >= 1) {
    if (share > SHOW_MASK_ABOVE_SECONDS) showProcessingMask();
    checkingProgressNum = 0;
    // A run may end inside its own checkProgress call. With two such carriages the counter goes 1,
    // 0, 1, 0, and without this flag the feed would end twice. The counter is raised before each
    // call for the same reason: the report that lowers it may come at once.
    _bStartingCarriages = true;
    _startedRunsLoop = -1;
    for (CarriageTravel* cv : _host.getCarriageTravels()) {
      if (!cv) continue;
      checkingProgressNum += 1;
      cv->checkProgress(share);
    }
    _bStartingCarriages = false;
    // Runs that needed no wait ended while the others were being started: the feed ends once.
    if (checkingProgressNum <= 0 && _startedRunsLoop >= 0) finishFeed(_startedRunsLoop);
    _startedRunsLoop = -1;
  }
  // Moves on by the seconds fed and is not set to the present time: if 5.7 seconds have passed, 5
  // are fed and 0.7 remain for the next check.
  gd->lastCheckProgressTime = addWholeSeconds(gd->lastCheckProgressTime, seconds);
  return seconds;
}

void WorldClock::checkProgressRoutineAndNotify() {
  TempData* td = TempData::Instance();
  checkProgressRoutine(-1, td ? td->bCheckProgressByRealTime : false);
  // The request holds for one feed only; left set, it would scale down the carriages' share of the
  // next one too.
  if (td) td->bCheckProgressByRealTime = false;
}

void WorldClock::tick() {
  // A tick skipped while carriages still work is not lost: the last check time stays behind, and a
  // later feed with -1 picks the second up.
  if (checkingProgressNum <= 0) checkProgressRoutine(1, false);
}

std::shared_ptr<MapEvent> WorldClock::attemptGenerateMapEvents(int seconds) {
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (!gd) return nullptr;
  // The capped seconds add to what earlier feeds left over. If the interval were 60, a sum of 150
  // would give 2 attempts and keep 30 for next time.
  const int sum =
      numeric::addWrap(gd->mapCheckElaspedTime, std::min(seconds, Const::MAX_CHECK_PROGRESS_SECONDS));
  gd->mapCheckElaspedTime = sum;
  if (sum < Const::GENERATE_MAP_EVENT_INTERVAL) return nullptr;
  const int attempts = sum / Const::GENERATE_MAP_EVENT_INTERVAL;
  gd->mapCheckElaspedTime = sum % Const::GENERATE_MAP_EVENT_INTERVAL;
  std::shared_ptr<MapEvent> last;
  for (int i = 0; i < attempts; ++i) {
    // The time for the remaining attempts is already taken off the sum, so a full map drops them
    // and does not save them up.
    if (gd->isMapEventFull()) {
      logClock("map events are full!");
      return last;
    }
    std::shared_ptr<Village> v = gd->getRandomVillage();
    if (!v) continue;
    const Cell axis = v->popNearbyWalkableAxis();
    // A cell at -9999 means none was found. That, or a cell that already has an event, uses up the
    // attempt without a second try.
    if (axis.x == -9999 || axis.y == -9999 || gd->hasMapEventAt(axis)) continue;
    auto ev = MapEvent::getInstance(MapEvent::decideType());
    ev->axis = axis;
    if (gd->addMapEvent(ev)) {
      logClock("create map event at: " + cellText(axis) + ", type: " + enums::toString(ev->type));
      last = ev;
    }
  }
  return last;
}

void WorldClock::showProcessingMask() {
  // With no carriages there is no run to report back, so nothing would lead to finishFeed, which
  // takes the mask away.
  if (!bShowProcessingMask || _host.getCarriageTravels().empty()) return;
  _host.showProcessingMask();
}

// Each run started by a feed must report here exactly once: a missing report keeps the counter
// above 0, which also stops tick() from feeding.
void WorldClock::didFinishProcessingRoutine(CarriageTravel* cv, int totalMoneyChange, int processLoop) {
  (void)cv;
  checkingProgressNum -= 1;
  if (totalMoneyChange != 0) {
    logClock(">>>>>>>> totalMoneyChange: " + std::to_string(totalMoneyChange));
    _host.showPopupMoneyByQueue(totalMoneyChange);
    if (TempData* td = TempData::Instance()) {
      // Changes add up over the runs of a feed: 50 and then -20 leave 30 as the earned money.
      const int before = td->notifyDataDic.get(TempData::NotifyDataType::Earned_Money, 0);
      td->notifyDataDic.set(TempData::NotifyDataType::Earned_Money,
                            numeric::addWrap(before, totalMoneyChange));
    }
  }
  if (checkingProgressNum > 0) return;
  if (_bStartingCarriages) {
    // Keeps the longest of the runs that ended during the start: 120 and then 400 leave 400, which
    // is over the save limit, whichever order they end in.
    _startedRunsLoop = std::max(_startedRunsLoop, processLoop);
    return;
  }
  finishFeed(processLoop);
}

void WorldClock::finishFeed(int processLoop) {
  _host.hideProcessingMask();
  // Only a loop count above 300 refreshes the blocks, shows the notices and saves; exactly 300
  // does none of these.
  if (processLoop > SAVE_AFTER_PROCESS_LOOP) {
    _host.initCarriageBlocks();
    TempData* td = TempData::Instance();
    if (td && !td->notifyDataDic.empty()) _host.showNotifyDialog();
    GameManager::saveData(nullptr, true, true);
  }
  if (bShowProcessingLog) {
    bShowProcessingLog = false;
    const double ms = MyUtils::getElapsedMilliSeconds(startProcessingTime);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", ms / 1000.0);
    _host.growl("processing time: " + std::string(buf) + " seconds", true, 5.0f);
  }
}

void WorldClock::removeFogAt(Cell axis, bool bFade) {
  if (TempData* td = TempData::Instance(); td && td->bHasVisitedAllVillages) return;
  _host.removeFogAt(axis, bFade);
}

void WorldClock::findPath(Cell startAxis, Cell endAxis, std::vector<Cell>& outPath) {
  const PathKey key{startAxis, endAxis};
  // The key has a direction, so the way back is an entry of its own. An empty route is a hit as
  // well, which spares a repeated search for an unreachable cell.
  if (auto it = _pathCache.find(key); it != _pathCache.end()) {
    outPath.assign(it->second.begin(), it->second.end());
    return;
  }
  _host.findPath(startAxis, endAxis, outPath);
  // A full cache is emptied as a whole: the 513th route is stored alone, and the earlier ones are
  // searched again when needed.
  if (_pathCache.size() >= MAX_CACHED_PATHS) _pathCache.clear();
  _pathCache[key].assign(outPath.begin(), outPath.end());
}

void WorldClock::warmRoutePaths() {
  std::vector<Cell> found;
  for (CarriageTravel* travel : _host.getCarriageTravels()) {
    const Carriage* cr = travel ? travel->dataobj.get() : nullptr;
    if (!cr || !cr->isAutoTrading()) continue;
    const int n = cr->getTradeSpotsCount();
    for (int stop = 0; stop < n; ++stop) {
      const std::shared_ptr<TradeSpot> here = cr->getTradeSpot(stop);
      const std::shared_ptr<Village> from = here ? here->getTargetVillage() : nullptr;
      if (!from) continue;
      // The next stop as the carriage picks it on arrival: stops at the cell it stands on are passed.
      for (int i = 1; i <= 10; ++i) {
        // The remainder wraps the route round: with 3 stops, the one after stop 2 is (2 + 1) % 3 =
        // 0. The first stop on another cell ends the search.
        const std::shared_ptr<TradeSpot> next = cr->getTradeSpot((stop + i) % n);
        const std::shared_ptr<Village> to = next ? next->getTargetVillage() : nullptr;
        if (!to || to->coordinate == from->coordinate) continue;
        // Going on would make findPath empty the full cache and throw away the routes just
        // prepared.
        if (_pathCache.size() >= MAX_CACHED_PATHS) return;
        findPath(from->coordinate, to->coordinate, found);
        break;
      }
    }
  }
}

// --- Army attacks ---

void WorldClock::triggerHumanArmy(int chanceNum) {
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (!gd) return;
  const std::vector<std::shared_ptr<Village>> visited = gd->getVisitedVillageList();
  // An attack needs at least 11 visited villages and, below, an average creature level of at least
  // 11.
  if (visited.size() <= 10) {
    logClock("visited villages number is too small! " + std::to_string(visited.size()));
    return;
  }
  const int lv = GameManager::getAvgCreatureLv();
  if (lv <= 10) {
    logClock("average creature level is too low! " + std::to_string(lv));
    return;
  }
  // A chanceNum of 0 stands for the default chance, so it cannot be used to rule an attack out.
  if (!MyUtils::chance(chanceNum == 0 ? Const::TRIGGER_HUMAN_ARMY_CHANCE : chanceNum)) return;
  std::shared_ptr<Village> v = MyUtils::getRandomObjectInList(visited);
  if (!v || v->bUnderAttack) return;
  if (!gd->addHumanArmy(HumanArmy::getInstance(v->index))) return;
  std::shared_ptr<HumanArmy> army = v->getAttackingHumanArmy();
  v->bUnderAttack = true;
  // The army and the mark are already set here, so the attack runs even if the village has no
  // view; only the display is skipped.
  if (!_host.hasVillageView(v->index)) return;
  _host.playVillageFightingAnim(v->index, true);
  if (army) _host.showBattleRemainTime(v->index, getBattleRemainTime(*army));
  _host.showUnderAttackNotify(v->index);
}

int WorldClock::getBattleRemainTime(const HumanArmy& army) {
  return numeric::subWrap(Const::ARMY_ATTACK_VILLAGE_DURATION, MyUtils::getElapsedSeconds(army.createdTime));
}

void WorldClock::initHumanArmies(bool bNotify) {
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (!gd) return;
  // Marks are cleared first and then set again from the list of armies, so a village whose army is
  // gone does not keep an old one.
  for (const auto& v : gd->villages) {
    if (!v || !_host.hasVillageView(v->index)) continue;
    v->bUnderAttack = false;
    _host.removeVillageFightingAnim(v->index);
    _host.hideBattleRemainTime(v->index);
  }
  // An attack that ran out ends here, which rebuilds the marks again: walk a copy and skip the
  // armies that such a nested end already removed.
  const std::vector<std::shared_ptr<HumanArmy>> armies = gd->armies;
  for (const auto& army : armies) {
    if (!army || !isArmyListed(army.get())) continue;
    std::shared_ptr<Village> v = gd->getVillage(army->attackVillageIdx - 1);
    if (!v || !_host.hasVillageView(v->index)) continue;
    v->bUnderAttack = true;
    _host.playVillageFightingAnim(v->index, false);
    const int remain = getBattleRemainTime(*army);
    // At exactly 0 the attack still counts as running; it ends only below 0.
    if (remain < 0) {
      _host.hideBattleRemainTime(v->index);
      battleTimeUp(v);
    } else {
      _host.showBattleRemainTime(v->index, remain);
      if (bNotify) _host.showUnderAttackNotify(v->index);
    }
  }
}

void WorldClock::battleTimeUp(const std::shared_ptr<Village>& village) {
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (!village || !gd) return;
  std::shared_ptr<HumanArmy> army = village->getAttackingHumanArmy();
  if (!army) return;
  village->processBeingLooted();
  for (const auto& cr : army->getFightingCarriages()) {
    if (!cr) continue;
    cr->bJoinBattle = false;
    _host.removeFightingAnim2(*cr);
  }
  army->clearFightingCarriages();
  village->bUnderAttack = false;
  // The army must leave the list before the marks are rebuilt, or initHumanArmies would find it
  // run out again and call back here without end.
  gd->removeHumanArmy(army);
  initHumanArmies(false);
  _host.growl(MyUtils::getString("Popup/S_POPMSG_VILLAGE_BEING_LOOTED", village->name()), false, 6.0f,
              engine::Color::fromBytes(200, 50, 50, 220), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  SoundManager::playNoSound();
}

// --- Battles ---

std::shared_ptr<CarriageEvent> WorldClock::startBattle(const std::shared_ptr<HumanArmy>& army) {
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (!army || !gd) return nullptr;
  auto cev = CarriageEvent::getInstance(CarriageEvent::Type::Army_Battle);
  cev->villageIdx = army->attackVillageIdx;
  // A copy of the list, needed because the army's own is cleared before the result is handed to
  // these carriages.
  const std::vector<std::shared_ptr<Carriage>> carriages = army->getFightingCarriages();
  int n = 0;
  for (const auto& cr : carriages) {
    if (!cr) continue;
    for (const auto& guard : cr->monsterList) {
      if (!guard) continue;
      // The fight works on copies, so the real guards change only through processBattleResult.
      // Guards are numbered 1, 2, 3 and enemies 1001, 1002, which keeps the two sides' ids apart
      // for up to 1000 guards.
      std::shared_ptr<Creature> c = Creature::copy(*guard);
      c->setGuid(std::to_string(++n));
      cev->monsterList.push_back(c);
    }
  }
  n = 0;
  for (const auto& en : army->enemyList) {
    if (!en) continue;
    std::shared_ptr<Creature> c = Creature::copy(*en);
    c->setGuid(std::to_string(1000 + ++n));
    cev->enemyList.push_back(c);
  }
  cev->actList = GameManager::simulateFight(*cev, false, false);
  // Numbers the actions 0, 1, 2, ...
  cev->init();
  for (const auto& cr : carriages) {
    if (!cr) continue;
    cr->addEvent(cev);
    cr->bJoinBattle = false;
    _host.removeFightingAnim2(*cr);
  }
  std::shared_ptr<Village> village = army->getAttackingVillage();
  army->clearFightingCarriages();
  gd->removeHumanArmy(army);
  if (village) village->bUnderAttack = false;
  // The outcome is the game's the moment the fight is decided, saved together with the army's
  // removal; the replay only shows it, so closing it late or never loses and repeats nothing.
  const BattleFeedback feedback = processBattleResult(cev, village, carriages);
  SoundManager::play("fighting_sound");
  // The feedback is captured by value and outlives this call, but the clock is captured by pointer
  // and must still exist when the replay closes.
  auto onClose = [this, feedback] { showBattleResult(feedback); };
  if (!_host.showReplay(cev, true, onClose)) showBattleResult(feedback);
  return cev;
}

void WorldClock::showReplay(const std::shared_ptr<CarriageEvent>& cev, bool bigMode,
                            std::function<void()> onClose) {
  _host.showReplay(cev, bigMode, std::move(onClose));
}

WorldClock::BattleFeedback WorldClock::processBattleResult(
    const std::shared_ptr<CarriageEvent>& cev, const std::shared_ptr<Village>& village,
    const std::vector<std::shared_ptr<Carriage>>& fightingCarriages) {
  BattleFeedback fb;
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (!cev || !gd) return fb;
  // A second call returns feedback with bApplied false, for which showBattleResult shows nothing.
  if (cev->bResultApplied) {
    logClock("the battle's result is already applied: " + cev->guid());
    return fb;
  }
  cev->bResultApplied = true;
  fb.bApplied = true;
  fb.bVictory = cev->bVictory;
  if (cev->bVictory) {
    gd->increaseCrystal(Const::BATTLE_WIN_CRYSTAL_REWARD);
    fb.crystals = Const::BATTLE_WIN_CRYSTAL_REWARD;
    if (village) village->incrHappiness(Const::BATTLE_WIN_HAPPINESS);
  } else if (village) {
    village->processBeingLooted();
  }
  fb.desc = cev->getDescription(false);
  if (!cev->expDic.empty()) {
    // The real guards in the order of their copies in the fight.
    std::vector<std::shared_ptr<Creature>> guards;
    for (const auto& cr : fightingCarriages) {
      if (!cr) continue;
      float factor = 1.0f;
      // The buff counts only with at least 1 second left. A buffFactor of 0.5 gives a factor of
      // 1.5, so 40 experience becomes 60.
      if (std::shared_ptr<Buff> b = cr->getBuff(Buff::Type::Exp_More); b && b->remainTime() >= 1)
        factor = 1.0f + b->buffFactor();
      for (const auto& g : cr->monsterList) {
        // Empty guards must be skipped just as in startBattle, because expDic names a guard by
        // position across all carriages: with 2 guards in the first carriage and 3 in the second,
        // index 3 is the second carriage's second guard.
        if (!g) continue;
        g->tmpExpFactor = factor;
        guards.push_back(g);
      }
    }
    for (const auto& [index, exp] : cev->expDic) {
      if (index < 0 || index >= static_cast<int>(guards.size())) continue;
      const auto& g = guards[static_cast<size_t>(index)];
      g->increaseExp(numeric::roundToInt(g->tmpExpFactor * static_cast<float>(exp)));
      if (g->attemptLevelUp(false)) fb.levelUpNames.push_back(g->name());
    }
  }
  // Emptied before the save, so the event no longer holds experience that has been handed out.
  cev->expDic.clear();
  GameManager::saveData(nullptr, false, true);
  return fb;
}

// Only shows what was decided and changes no game data, so it may run late or not at all.
void WorldClock::showBattleResult(const BattleFeedback& feedback) {
  if (!feedback.bApplied) return;
  if (feedback.bVictory) {
    _host.playFlyingCrystalAnimation(feedback.crystals);
    SoundManager::playYell();
  } else {
    SoundManager::playNoSound();
  }
  _host.growl(feedback.desc, true, 6.0f);
  for (const std::string& name : feedback.levelUpNames) {
    _host.growl(MyUtils::getString("Popup/S_POPMSG_SOMETHING_LEVEL_UP", name), true, -1.0f);
    SoundManager::playLevelUp(2);
  }
}
