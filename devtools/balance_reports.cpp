// The designers' balance reports: figures of the static tables and of the current world, written to
// the log. They read and never change anything.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/my_utils.h"
#include "world/carriage.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/item.h"
#include "world/map_event.h"
#include "world/village.h"

namespace {

using Color = MyUtilsFormat;

std::string colored(const std::string& text, const engine::Color& c) {
  return Color::buildColorfulText(text, c);
}

// The static empty list keeps the returned reference valid when there is no GameData; loops over
// the villages then run zero times.
const std::vector<std::shared_ptr<Village>>& worldVillages() {
  static const std::vector<std::shared_ptr<Village>> none;
  return GameData::Instance ? GameData::Instance->getVillageList() : none;
}

// The dash stands for a null village, such as that of a kind for which no extreme was found.
std::string villageLabel(const std::shared_ptr<Village>& v) {
  return v ? v->name() + "<" + std::to_string(v->index) + ">" : std::string("-");
}

// How many villages can make each good.
std::map<int, int> productVillageCounts() {
  // Goods nobody makes have no entry, so callers read a missing key as 0. Keys of 0 or below are
  // skipped.
  std::map<int, int> counts;
  for (const auto& v : worldVillages())
    if (v)
      for (int key : v->possibleItemKeys)
        if (key > 0) ++counts[key];
  return counts;
}

// The score logAllItemsScore measures an item against; tier 1 and any unlisted tier get 100.
float referenceScore(int tier) {
  switch (tier) {
    case 2:
      return 1900.0f;
    case 3:
      return 60000.0f;
    case 4:
      return 2000000.0f;
    default:
      return 100.0f;
  }
}

// Loads the creatures at Normal rarity and passes over keys without an instance. The total turns
// red when it differs from what Creature expects for that type and rarity.
void logAttrs(const std::vector<int>& keys) {
  for (int key : keys) {
    const auto c = Creature::getInstance(key, Creature::Rarity::Normal);
    if (!c) continue;
    const int total = c->getTotalGrowAttrPoints();
    const bool ok = total == Creature::getCorrectTotalGrowAttrPts(c->type, c->rarity);
    MyUtils::log("[" + std::to_string(key) + "][" + c->name() + "] attr: [" + std::to_string(c->pCon) + ", " +
                 std::to_string(c->pAtt) + ", " + std::to_string(c->pDef) +
                 "] = " + colored(std::to_string(total), ok ? MyColor::white : MyColor::red));
  }
}

}  // namespace

// One pass over the villages fills both the sums and the extremes; the two closing lists are then
// read from the same map.
void GameManager::logAllVillagePriceScore() {
  MyUtils::log("==================== [logAllVillagePriceScore] ====================");
  struct Extreme {
    // The starting values also act as thresholds: a score of 0 or less never becomes a highest and
    // one of 9999 or more never a lowest. The village then stays null and prints as a dash.
    int highest = 0, lowest = 9999;
    std::shared_ptr<Village> highVillage, lowVillage;
  };
  std::map<int, Extreme> extremes;
  // Seeds the kinds from 1 to TOTAL_KIND, so that one no village scores still gets its row.
  for (int k = 1; k <= Item::TOTAL_KIND; ++k) extremes[k] = {};
  Dictionary<Item::Kind, int> totals;
  for (const auto& v : worldVillages()) {
    if (!v) continue;
    MyUtils::logGreen("----------------------------- " + villageLabel(v) + " -----------------------------");
    MyUtils::logDictionary(v->priceScoreDic);
    for (const auto& [kind, score] : v->priceScoreDic) {
      totals[kind] += score;
      auto it = extremes.find(static_cast<int>(kind));
      // A kind outside 1 to TOTAL_KIND is summed in totals but has no extremes.
      if (it == extremes.end()) continue;
      Extreme& e = it->second;
      // The comma keeps score and village together under one if. The strict comparison lets the
      // first village in the list win a tie.
      if (score > e.highest) e.highest = score, e.highVillage = v;
      if (score < e.lowest) e.lowest = score, e.lowVillage = v;
    }
  }
  MyUtils::logDictionary(totals);
  const auto kindName = [](int k) { return std::string(enums::toString(static_cast<Item::Kind>(k))); };
  MyUtils::logGreen("----------------------------[highest score]------------------------------");
  for (const auto& [k, e] : extremes)
    MyUtils::log("[" + kindName(k) + "] = " + villageLabel(e.highVillage) +
                 ", score = " + std::to_string(e.highest));
  MyUtils::logGreen("----------------------------[lowest score]------------------------------");
  for (const auto& [k, e] : extremes)
    MyUtils::log("[" + kindName(k) + "] = " + villageLabel(e.lowVillage) +
                 ", score = " + std::to_string(e.lowest));
}

void GameManager::logAllItemsScore(int targetTier) {
  MyUtils::log("==================== [logAllItemsScore] ====================");
  // A targetTier of 0 means items of all tiers.
  const std::vector<int> keys = targetTier == 0 ? Item::getAllKeys() : Item::getAllKeysByTier(targetTier);
  float sumScore = 0, sumSize = 0, sumWeight = 0;
  int n = 0;
  for (int key : keys) {
    const auto item = Item::getInstance(key);
    if (!item) continue;
    const float score = item->calculateScore(false);
    const float ref = referenceScore(item->tier());
    // Within about 10 percent of the reference: a tier 2 item is blue between roughly 1710 and
    // 2090, otherwise red.
    const bool near = score > 0.9f * ref && score < 1.1f * ref;
    MyUtils::log("[" + std::to_string(key) + "][" + item->name() + "] score: " +
                 colored(MyUtilsFormat::formatFloatFixed(score, 2), near ? MyColor::skyblue : MyColor::red) +
                 ", price: " + colored(std::to_string(item->price), MyColor::yellow) +
                 ", output: " + std::to_string(item->outputNum));
    sumScore += score;
    sumSize += static_cast<float>(item->size);
    sumWeight += static_cast<float>(item->weight);
    ++n;
  }
  // The averages cover only items that could be loaded; the 1 avoids dividing by zero when there
  // were none.
  const float d = n > 0 ? static_cast<float>(n) : 1.0f;
  MyUtils::logPurple("avgScore: " + MyUtilsFormat::formatFloat(sumScore / d) +
                     ", avgSize: " + MyUtilsFormat::formatFloat(sumSize / d) +
                     ", avgWeight: " + MyUtilsFormat::formatFloat(sumWeight / d));
}

void GameManager::logAllItemKeys() {
  MyUtils::log("==================== [logItemKeys] ====================");
  const auto counts = productVillageCounts();
  // Walks the full key list rather than counts, so goods no village makes show up with 0. Green
  // marks a count of exactly 3; fewer or more are red.
  for (int key : Item::getAllKeys()) {
    const auto it = counts.find(key);
    const int c = it == counts.end() ? 0 : it->second;
    MyUtils::log("[" + std::to_string(key) +
                 "] = " + colored(std::to_string(c), c == 3 ? MyColor::green : MyColor::red));
  }
}

void GameManager::logVillages() {
  MyUtils::log("==================== [logVillages] ====================");
  int totalLv = 0;
  for (const auto& v : worldVillages()) {
    if (!v) continue;
    MyUtils::log(v->ToString());
    totalLv += v->level;
  }
  MyUtils::log(">>>>>>> totalLv: " + std::to_string(totalLv));
}

void GameManager::logVillageCreatureKind() {
  MyUtils::log("==================== [logVillageCreatureKind] ====================");
  Dictionary<Creature::Kind, int> perKind;
  for (const auto& v : worldVillages()) {
    if (!v) continue;
    MyUtils::log("[" + std::to_string(v->index) + "] kind: " + std::string(enums::toString(v->creatureKind)));
    ++perKind[v->creatureKind];
  }
  MyUtils::logDictionary(perKind);
}

void GameManager::logAllItemsKind() {
  MyUtils::log("============= all items ===================");
  Dictionary<Item::Kind, int> perKind;
  for (int key : Item::getAllKeys()) {
    const auto item = Item::getInstance(key);
    if (!item) continue;
    MyUtils::log(item->ToString());
    // The red line is only a warning; the item still counts in perKind.
    if (item->kind == Item::Kind::Unknown) MyUtils::logRed(item->name() + "'s kind is unknown!");
    ++perKind[item->kind];
  }
  MyUtils::logDictionary(perKind);
}

void GameManager::logAllItemInVillageNumber() {
  const auto counts = productVillageCounts();
  MyUtils::logPurple("==================== [logAllItemInVillageNumber] ====================");
  std::string text;
  const std::vector<int> keys = Item::getAllKeys();
  for (size_t p = 0; p < keys.size(); ++p) {
    const int key = keys[p];
    // A key ending in 01 opens a tier section, which relies on getAllKeys listing that key ahead
    // of the others in its tier.
    if (key % 100 == 1)
      text += "\n-----------------------------------[T" + std::to_string(Item::getTierByKey(key)) +
              "]------------------------------------------";
    // Five entries to a row, counted over the whole list, so a new section does not restart the
    // count.
    text += p % 5 == 0 ? "\n" : "\t";
    const auto it = counts.find(key);
    const int c = it == counts.end() ? 0 : it->second;
    // Four bands: 0, 1 to 2, exactly 3, and more than 3. Scarce and plentiful goods can be told
    // apart here, where logAllItemKeys paints both red.
    const std::string count = c == 0   ? Color::buildColorfulText(std::to_string(c), "871e86")
                              : c <= 2 ? colored(std::to_string(c), MyColor::textColor)
                              : c == 3 ? colored(std::to_string(c), MyColor::green)
                                       : colored(std::to_string(c), MyColor::red);
    text += "[" + std::to_string(key) + "]<" + Item::getNameByKey(key) + ">: " + count;
  }
  MyUtils::log(text);
}

void GameManager::logAllVillageProducts() {
  MyUtils::logPurple("==================== [logAllVillageProducts] ====================");
  // Expected number of goods per village, from tier 1 to tier 4. A count above it is marked red
  // just like one below.
  static constexpr int kExpected[Item::TOTAL_TIER] = {4, 3, 2, 1};
  std::string text;
  int n = 0;
  for (const auto& v : worldVillages()) {
    if (!v) continue;
    int perTier[Item::TOTAL_TIER] = {0, 0, 0, 0};
    for (int key : v->possibleItemKeys) {
      const int tier = Item::getTierByKey(key);
      // Keeps a key with a tier out of range from writing outside perTier.
      if (tier >= 1 && tier <= Item::TOTAL_TIER) ++perTier[tier - 1];
    }
    // The number is the position among the printed villages, not the village's own index.
    text += "\n[" + std::to_string(++n) + "]<" + v->name() + "> products: ";
    for (int t = 0; t < Item::TOTAL_TIER; ++t) {
      const std::string c = std::to_string(perTier[t]);
      text += (t > 0 ? " / " : "") + (perTier[t] != kExpected[t] ? colored(c, MyColor::red) : c);
    }
  }
  MyUtils::log(text);
}

// Shares logAttrs with logAllHumanAttrs; the two reports differ only in heading and key list.
void GameManager::logAllCreatureAttrs() {
  MyUtils::logOrange("==================== [logAllCreatureAttrs] ====================");
  logAttrs(Creature::getAllKeys());
}

void GameManager::logAllHumanAttrs() {
  MyUtils::logOrange("==================== [logAllHumanAttrs] ====================");
  logAttrs(Creature::getAllHumanKeys());
}

// Samples Carriage's loss calculation at armor 10, 20 and so on to 500, which makes 50 lines.
void GameManager::logCarriageArmorLostFactor() {
  for (int a = 10; a <= 500; a += 10)
    MyUtils::log("[Armor: " + std::to_string(a) +
                 "] = " + MyUtilsFormat::formatFloat(Carriage::calculateItemLostPercent(a)));
}

// Tabulates HumanArmy::decideNumber for 10, 15 and so on to 255, both ends included.
void GameManager::logHumanArmyNumber() {
  for (int l = 10; l <= 255; l += 5)
    MyUtils::log("[" + std::to_string(l) + "] = " + std::to_string(HumanArmy::decideNumber(l)));
}
