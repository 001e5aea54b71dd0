// GameManager's queries and developer actions over the current game: buffs, goods of the villages,
// price scores, quests, achievements, restarting and test carriages.
#include "core/my_utils.h"
#include "core/numeric.h"
#include "framework/sound_manager.h"
#include "world/achievement.h"
#include "world/carriage.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/item.h"
#include "world/quest.h"
#include "world/temp_data.h"
#include "world/village.h"

// Answers questions about the current game, mostly by walking the villages of GameData::Instance
// and skipping null ones, and carries a few actions that change it. Without a game the queries
// give zero, false or an empty list, and the village scoring and carriage feeding do nothing. Not
// every query is a pure read: getAllAchievements asks the game to create the ones it lacks.
float GameManager::getBuffFactor(Buff::Type gt) {
  std::shared_ptr<Buff> b = GameData::Instance ? GameData::Instance->getBuff(gt) : nullptr;
  return b ? b->buffFactor() : 0.0f;
}

// A 0 can mean no game, no such buff or a buff whose effect is 0; callers cannot tell these apart.
int GameManager::getBuffEffect(Buff::Type gt) {
  std::shared_ptr<Buff> b = GameData::Instance ? GameData::Instance->getBuff(gt) : nullptr;
  return b ? b->buffEffect() : 0;
}

// A targetTier of 0 takes every tier. Keys are not made unique: an item produced by two villages
// is listed twice.
std::vector<int> GameManager::getAllAvailableProductKeys(int targetTier) {
  std::vector<int> keys;
  if (!GameData::Instance) return keys;
  for (const auto& v : GameData::Instance->villages) {
    if (!v) continue;
    for (int k : v->productItemKeys)
      if (targetTier == 0 || Item::getTierByKey(k) == targetTier) keys.push_back(k);
  }
  return keys;
}

std::vector<int> GameManager::getAllUnlockedItemKeys(int targetTier) {
  std::vector<int> keys;
  if (!GameData::Instance) return keys;
  for (const auto& v : GameData::Instance->villages) {
    if (!v) continue;
    // Here the village itself applies the tier; its results are appended in village order, repeats
    // included.
    const std::vector<int> unlocked = v->getUnlockedItems(targetTier);
    keys.insert(keys.end(), unlocked.begin(), unlocked.end());
  }
  return keys;
}

bool GameManager::isVisitedAllVillages() {
  if (!GameData::Instance) return false;
  // One unvisited village settles it; a game with no villages counts as all visited.
  for (const auto& v : GameData::Instance->villages)
    if (v && !v->bVisited) return false;
  return true;
}

void GameManager::initVillagePriceScoreDic(bool bForce) {
  if (!GameData::Instance) return;
  for (const auto& v : GameData::Instance->villages) {
    if (!v) continue;
    // Clearing first is what makes bForce work: the scores below are added up, and a village with
    // scores left would be skipped.
    if (bForce) v->priceScoreDic.clear();
    // A village keeps any score it has, even a partial one.
    if (!v->priceScoreDic.empty()) continue;
    for (const auto& [terrain, cells] : v->landform) {
      // Kinds run from 1 to 10, and each kind sums one term per terrain: with three terrains in
      // the landform, every kind gets three terms.
      for (int k = 1; k <= 10; ++k) {
        const auto kind = static_cast<Item::Kind>(k);
        MyUtils::incrDicVal(v->priceScoreDic, kind,
                            getPriceScoreTerm(cells, getTerrainPriceScore(terrain, kind)));
      }
    }
  }
}

std::vector<std::shared_ptr<Quest>> GameManager::getAllQuests() {
  std::vector<std::shared_ptr<Quest>> list;
  if (!GameData::Instance) return list;
  for (const auto& v : GameData::Instance->villages)
    if (v && v->quest) list.push_back(v->quest);
  return list;
}

std::vector<std::shared_ptr<Achievement>> GameManager::getAllAchievements() {
  std::vector<std::shared_ptr<Achievement>> list;
  GameManager* gm = Instance();
  if (!gm || !GameData::Instance || !gm->achievementBasicDatas.isObject()) return list;
  for (const auto& [name, row] : gm->achievementBasicDatas.members()) {
    Achievement::Type type = Achievement::Type::Unknown;
    // Table rows whose name is no achievement type, or is Unknown itself, are passed over.
    if (!enums::fromName(name, type) || type == Achievement::Type::Unknown) continue;
    std::shared_ptr<Achievement> a = GameData::Instance->getAchievement(type);
    if (!a) a = GameData::Instance->createAchievement(type);
    if (a) list.push_back(a);
  }
  return list;
}

void GameManager::restartGame() {
  resetData(false);
  // Fetched after the reset, so the clearing reaches the instance in use from then on; a village
  // or carriage held here would belong to the game just replaced.
  if (TempData* td = TempData::Instance()) {
    td->currVillage.reset();
    td->currCarriage.reset();
    td->clearMapCenter();
  }
  SoundManager::playReset(1);
}

void GameManager::feedCarriages(int count, bool bFeedMonsters) {
  if (!GameData::Instance) return;
  Cell center{0, 0};
  TempData* td = TempData::Instance();
  // Without temp data the position falls outside the range tested next, so village 29 becomes the
  // centre, or cell 0, 0 if there is none.
  const engine::Vec2 pos = td ? td->mapCenter : engine::Vec2{-9999.0f, -9999.0f};
  if (pos.x >= 0.0f && pos.x <= 30.0f && pos.y >= -30.0f && pos.y <= 0.0f) {
    center = getGridAxis(pos);
  } else if (std::shared_ptr<Village> v = GameData::Instance->getVillage(29)) {
    center = v->coordinate;
  }
  // Counted before the loop adds any: with 3 owned, the new names use 4, 5 and so on.
  const int owned = GameData::Instance->getCarriageNumber();
  for (int i = 0; i < count; ++i) {
    const Cell cell{center.x + MyUtils::randomIntWithin(-1, 1), center.y + MyUtils::randomIntWithin(-1, 1)};
    std::shared_ptr<Carriage> cr = Carriage::getInstance(cell, 1);
    cr->name = Carriage::getDefaultName(owned + i + 1);
    GameData::Instance->addCarriage(cr);
    if (!bFeedMonsters) continue;
    // Tops up from what the carriage already holds: 2 of 5 leaves 3 to add.
    for (int j = cr->getMonstersNumber(); j < cr->maxMonsters; ++j) {
      const int key = Creature::getKey(Creature::getRandomKind(), MyUtils::randomIntWithin(1, 2));
      cr->addMonster(Creature::getInstance(key, Creature::Rarity::Normal));
    }
    cr->init();
  }
}
