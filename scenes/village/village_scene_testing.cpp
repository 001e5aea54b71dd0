// The village's developer hooks: rebuilding the village, placing buildings, clearing wild land,
// switching villages and a few reports. Only the testing panel reaches them. Village switches wrap
// over the villages the run really has, and hooks without a village do nothing.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "core/const_colors.h"
#include "core/my_utils.h"
#include "engine/callable.h"
#include "engine/clock.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/render/renderer.h"
#include "engine/routine.h"
#include "framework/confirm_dialog.h"
#include "framework/sound_manager.h"
#include "framework/utils_delay.h"
#include "scenes/village/creature_view.h"
#include "scenes/village/village_scene.h"
#include "world/buff.h"
#include "world/building.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/temp_data.h"
#include "world/village.h"

namespace {

// Lowers a balance above 35 to exactly 35 and leaves a smaller one alone: 50 crystals lose 15,
// while 20 stay 20.
void bringCrystalsDownTo35(GameData& gd) {
  if (gd.crystal() > 35) gd.decreaseCrystal(gd.crystal() - 35, false);
}

// Turns colour channels from the 0 to 1 scale into six hex digits without a leading #, which the
// callers write themselves. Adding 0.5 rounds to the nearest step, so 0.5 gives 128, or 80 in hex.
std::string hexOf(const engine::Color& c) {
  // The clamp keeps a channel outside 0 to 1 at two digits; the buffer has room for six digits and
  // the terminator.
  auto byte = [](float v) { return std::clamp(static_cast<int>(v * 255.0f + 0.5f), 0, 255); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

}  // namespace

void VillageScene::testing1() {
  BaseScene::testing1();
  if (!village) return;
  village->init(false);
  doVillageInfo();
}

void VillageScene::testing2() {
  BaseScene::testing2();
  if (!village) return;
  village->init(false);
  // Fake carriages are added only when none is in contact, so repeated calls don't pile them up
  // over existing ones.
  if (village->getAllContactingCarriages().empty()) testing_addFakeContactingCarriages();
  doMarket();
  updateDisplay();
}

void VillageScene::testing_addFakeContactingCarriages() {
  if (!village || !GameData::Instance) return;
  // Offers the carriages 0 to 4 of the game data; a null one is skipped, so fewer than five may be
  // added.
  for (int i = 0; i < 5; ++i)
    if (auto c = GameData::Instance->getCarriage(i)) village->addContactingCarriage(c);
}

void VillageScene::testing3() {
  BaseScene::testing3();
  if (!village) return;
  doTavern();
  testing_addFakeBuff();
}

void VillageScene::testing4() {
  BaseScene::testing4();
  if (!village) return;
  village->beginDimension = 2;
  // Shift turns one round into ten here and in testing5.
  const int rounds = bShiftPressed ? 10 : 1;
  for (int i = 0; i < rounds; ++i) {
    const Cell cell = village->getNextWildAxis();
    // No wild plot is left once the search answers off the grid.
    if (cell.x < 0 || cell.y < 0) break;
    highlightGrid(cell);
    // The plot has to stop being wild before the next round, or the search could answer the same
    // cell again.
    village->setEmpty(cell);
    log("clear wild at axis: " + cellText(cell));
    village->attemptCreateWildChest(cell);
    updateChests();
  }
  // One rebuild after the loop covers all the cleared plots, while the chests are refreshed in
  // every round.
  reset(false);
  GameManager::logAllItemInVillageNumber();
  GameManager::logAllVillageProducts();
}

void VillageScene::testing5() {
  BaseScene::testing5();
  if (!village) return;
  village->beginDimension = 2;
  // A setting of zero or below still gives level 1 buildings.
  const int lv = std::max(1, GameManager::getTestingDataInt("building_level"));
  const int rounds = bShiftPressed ? 10 : 1;
  for (int i = 0; i < rounds; ++i) {
    const Cell cell = village->getNextEmptyAxis();
    if (cell.x < 0 || cell.y < 0) break;
    highlightGrid(cell);
    // One roll picks the kind: 0 to 6 a tavern, 7 to 39 a building that makes an unlocked item,
    // anything higher a residence.
    const int r = engine::Random::range(0, 100);
    std::shared_ptr<Building> bd;
    if (r <= 6) {
      // Counted anew in each round, because the loop itself adds taverns. Once ten stand, a tavern
      // roll gives a residence instead.
      const bool bTooMany = village->getBuildingList(Building::Type::Tavern).size() > 9;
      bd = Building::getInstance(bTooMany ? Building::Type::Residence : Building::Type::Tavern, lv, 0);
    } else if (r <= 39) {
      // A negative answer becomes item key 0. The same key then chooses the building's type and is
      // set as its item, so the two agree.
      const int itemKey = std::max(0, village->getRandomUnlockedItemKey(0));
      bd = Building::getInstance(Building::getTypeByItemProduct(itemKey), lv, 0);
      bd->setItemKey(itemKey);
    } else {
      bd = Building::getInstance(Building::Type::Residence, lv, 0);
    }
    // The building carries its own cell as well as being stored under it, so both must be given
    // the same value.
    bd->axis = cell;
    village->setBuilding(cell, bd);
  }
  village->init(false);
  reset(false);
}

// Moves to one fixed village and strips it of items, monsters, buffs and jobs, empties its
// contacting carriages, then clears the coupons and trims the crystals.
void VillageScene::testing6() {
  BaseScene::testing6();
  std::shared_ptr<GameData> gd = GameData::Instance;
  // The empty list must be refused here: size() - 1 would wrap round to a huge number and the
  // index below would become 29.
  if (!gd || gd->villages.empty()) return;
  // The 30th village, or the last one of a shorter list.
  std::shared_ptr<Village> v = gd->villages[std::min<size_t>(29, gd->villages.size() - 1)];
  if (!v) return;
  village = v;
  // The scene and the shared temporary data each hold the current village, so a switch has to
  // update both.
  if (TempData* td = TempData::Instance()) td->currVillage = v;
  v->clearItems();
  for (const auto& c : v->getAllContactingCarriages())
    if (c) {
      c->clearItems();
      c->clearBuffs();
    }
  v->clearMonsters();
  testingIndex = 0;
  v->feedWorkers();
  v->clearBuffs();
  v->clearJobs();
  initVillagers(true);
  gd->clearCoupons();
  SoundManager::playReset(1);
  reset(true);
  bringCrystalsDownTo35(*gd);
  // Comes last so that the bar is refreshed after the crystals have been lowered.
  updateStatusBar();
}

// Reloads the static game data and creates nothing itself.
void VillageScene::testing_createMonsters() {
  GameManager::reloadStaticData();
}

void VillageScene::testing_changeVillage(bool bNext) {
  MyUtils::clearLog();
  std::shared_ptr<GameData> gd = GameData::Instance;
  // Only the first 30 villages take part in the cycle; without game data the count is 0 and the
  // hook ends.
  const int n = gd ? static_cast<int>(std::min<size_t>(30, gd->villages.size())) : 0;
  if (n == 0) return;
  testing_villageIdx += bNext ? 1 : -1;
  // Logged before wrapping, so the log can show -1 or the count itself.
  log("### testing_villageIdx: " + std::to_string(testing_villageIdx));
  // With 12 villages, stepping back from 0 gives -1 and lands on 11, while stepping on from 11
  // gives 12 and lands on 0.
  if (testing_villageIdx < 0) testing_villageIdx = n - 1;
  if (testing_villageIdx >= n) testing_villageIdx = 0;
  std::shared_ptr<Village> v = gd->villages[static_cast<size_t>(testing_villageIdx)];
  if (!v) return;
  if (TempData* td = TempData::Instance()) td->currVillage = v;
  village = v;
  log("village: " + v->ToString());
  reset(true);
}

void VillageScene::testing_showAxis() {
  log("testing_showAxis");
  if (!village) return;
  // The grid views carry no label of their own, so the empty plots' cells go to the log.
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int y = 0; y < GRID_SIZE; ++y)
      if (auto bd = village->getBuilding({x, y}); bd && bd->type == Building::Type::Unknown)
        log("empty plot: " + cellText({x, y}));
}

void VillageScene::testing_checkProgress() {
  // The amount of progress is 3600, or 36000 with Shift; the develop call below grows tenfold in
  // the same way.
  const int s = bShiftPressed ? 36000 : 3600;
  log("testing_checkProgress: " + std::to_string(s));
  if (!village) return;
  village->checkProgress(s);
  village->processPriceChange(1, false);
  initVillagers(true);
  village->develop(bShiftPressed ? 10 : 1, false);
  reset(true);
  SoundManager::playReset(1);
}

// Empties the scene's views and resets both testing indexes. The village pointer is kept, and no
// reset follows, so nothing is redrawn here.
void VillageScene::testing_clearAll() {
  MyUtils::clearLog();
  MyUtilsDelay::clearAllTempObjects();
  clearLayer(buildingLayer.get());
  bdDic.clear();
  clearMonsters();
  testingIndex = 0;
  testing_villageIdx = 0;
  SoundManager::playReset(1);
}

std::shared_ptr<Village> VillageScene::testing_createVillage() {
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (!gd) return nullptr;
  // The new village gets the current count plus one: with 3 villages it is made with 4.
  std::shared_ptr<Village> v = Village::getInstance(static_cast<int>(gd->villages.size()) + 1);
  // Items are generated only after the game data has accepted the village; a refusal returns null.
  if (!v || !gd->addVillage(v)) return nullptr;
  v->generateItems(1, false);
  return v;
}

void VillageScene::testing_addFakeBuff() {
  if (!village) return;
  village->addBuff(Buff::getInstance(Buff::Type::Reclaim_Cheaper));
  updateBuffPanel();
}

// Shows the creature and sends it one world unit from where it stands, with up as positive y. A
// direction outside the four leaves the target at its present position.
void VillageScene::testing_moveCreature(Const::Direction dir, CreatureView* cv) {
  if (!cv) return;
  cv->gameObject().setActive(true);
  cv->show();
  const engine::Vec3 p = cv->gameObject().position();
  engine::Vec2 to{p.x, p.y};
  switch (dir) {
    case Const::Direction::Left:
      to.x -= 1.0f;
      break;
    case Const::Direction::Right:
      to.x += 1.0f;
      break;
    case Const::Direction::Down:
      to.y -= 1.0f;
      break;
    case Const::Direction::Up:
      to.y += 1.0f;
      break;
    default:
      break;
  }
  cv->moveTo(to);
}

void VillageScene::testing_showCustConfirm() {
  confirm(
      "testdsfds fdfds ", [] { MyUtils::log("okay!"); }, {}, std::nullopt, std::nullopt, nullptr, false,
      [](MySceneDialog* dlg) {
        // The setup callback receives the general dialog type, so the extra button is added only
        // if the cast finds a confirm dialog.
        if (auto* cd = dynamic_cast<MyConfirmDialog*>(dlg))
          cd->setCustButtonFunc(MyColor::gold, "haha!",
                                MyUtils::getSpriteFromSheet("icon_info", "main_atlas"), "1234",
                                [] { MyUtils::log("process special functio"); });
      });
}

// Works out as attack minus half the defense, cut to a whole number and never below 1. Attack 10
// against defense 5 gives 7.5, so 7; against defense 20 it gives 0, raised to 1.
int VillageScene::testing_damage(int attack, int defense) {
  // Returning early also keeps the division below away from a zero attack.
  if (attack <= 0) return 1;
  const double raw = attack * (1.0 - static_cast<double>(defense) / (2.0 * attack));
  return std::max(1, static_cast<int>(raw));
}

void VillageScene::testing_calculateDmg(int count, int min, int max) {
  MyUtils::clearLog();
  // Swapped bounds are put in order first, so the caller may pass them either way round.
  if (max < min) std::swap(min, max);
  for (int i = 0; i < count; ++i) {
    const int attack = engine::Random::range(min, max + 1);
    const int defense = engine::Random::range(min, max + 1);
    const int diff = attack - defense;
    // Green marks an attack above the defense; a tie counts as red.
    const std::string diffHex = hexOf(diff > 0 ? MyColor::green : MyColor::red);
    log("damage = <color=#" + hexOf(MyColor::orange) + ">" + std::to_string(testing_damage(attack, defense)) +
        "</color>, diff = <color=#" + diffHex + ">" + std::to_string(diff) +
        "</color>, attack = " + std::to_string(attack) + ", defense = " + std::to_string(defense));
  }
}

void VillageScene::testing_incrActivity() {
  if (!village) return;
  village->activity += 10000;
  log("activity: " + std::to_string(village->activity));
}

void VillageScene::testing_logAllItemsScore() {
  GameManager::reloadStaticData();
  MyUtils::clearLog();
  GameManager::logAllItemsScore(0);
}

// Each call pushes the ground one unit further along z and logs the new depth, with 0 as sorting
// order when it has no renderer.
void VillageScene::doTesting1() {
  engine::GameObject* container = mapContainer.get();
  engine::GameObject* ground = container ? container->findChild("Ground") : nullptr;
  if (!ground) return;
  engine::Vec3 p = ground->localPosition();
  p.z += 1.0f;
  ground->setLocalPosition(p);
  const engine::Renderer* r = ground->getComponent<engine::Renderer>();
  log("name = " + ground->name() + ", z: " + std::to_string(p.z) +
      ", sorting order: " + std::to_string(r ? r->sortingOrder : 0));
}

void VillageScene::testing_simulateGetNextWildAxis() {
  engine::startRoutine(*this, testing_simulateGetNextWildAxisRoutine(500));
}

// Clears wild plots one at a time with a pause between them, so that the spread of the search can
// be watched. A full run of 500 waits at least 15 seconds.
engine::Routine VillageScene::testing_simulateGetNextWildAxisRoutine(int count) {
  for (int i = 0; i < count; ++i) {
    // Checked again on every pass, since the village may have changed while the routine was
    // waiting.
    if (!village) co_return;
    const auto t0 = engine::Clock::now();
    const Cell cell = village->getNextWildAxis();
    // Whole milliseconds only: a search that takes less than one is logged as 0.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(engine::Clock::now() - t0).count();
    if (cell.x < -8999) {
      MyUtils::logOrange("completed");
      co_return;
    }
    log("targetAxis: " + cellText(cell) + ", dimension: " + std::to_string(village->beginDimension) +
        ", elapsed time: " + std::to_string(ms));
    village->setEmpty(cell);
    highlightGrid(cell, MyColor::purple);
    reset(false);
    co_await engine::wait(0.03f);
  }
}

const engine::CallTableBase* VillageScene::testingCallTable() const {
  // Built once, on the first call, and kept for the rest of the program, so the returned pointer
  // stays valid. The base scene's table is passed in as well. Hooks that take arguments, such as
  // testing_changeVillage, are not listed.
  static const engine::CallTable<VillageScene> table(
      BaseScene::callTable(),
      {
          {"doTesting1", &VillageScene::doTesting1},
          {"testing_createMonsters", &VillageScene::testing_createMonsters},
          {"testing_showAxis", &VillageScene::testing_showAxis},
          {"testing_checkProgress", &VillageScene::testing_checkProgress},
          {"testing_clearAll", &VillageScene::testing_clearAll},
          {"testing_addFakeBuff", &VillageScene::testing_addFakeBuff},
          {"testing_showCustConfirm", &VillageScene::testing_showCustConfirm},
          {"testing_viewLogs", &VillageScene::testing_viewLogs},
          {"testing_incrActivity", &VillageScene::testing_incrActivity},
          {"testing_logAllItemsScore", &VillageScene::testing_logAllItemsScore},
          {"testing_simulateGetNextWildAxis", &VillageScene::testing_simulateGetNextWildAxis},
      });
  return &table;
}
