// The designers' balance reports: what they write for the landed tables.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/log.h"
#include "world/village.h"
#include "world_test_support.h"

namespace {

class BalanceReportsTest : public WorldTest {
 protected:
  void addAllVillages() {
    for (int i = 1; i <= 30; ++i) GameData::Instance->addVillage(Village::getInstance(i));
  }
  static int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
  }
};

TEST_F(BalanceReportsTest, ArmyNumbersAndArmorFactorByTheirFormulas) {
  engine::LogCapture log;
  GameManager::logHumanArmyNumber();
  EXPECT_TRUE(log.contains("[10] = 12"));
  EXPECT_TRUE(log.contains("[255] = 34"));
  EXPECT_EQ(countOf(log.text(), "] = "), 50);
  log.clear();
  GameManager::logCarriageArmorLostFactor();
  EXPECT_EQ(countOf(log.text(), "[Armor: "), 50);
  EXPECT_TRUE(log.contains("[Armor: 500] = "));
}

TEST_F(BalanceReportsTest, ItemScoresOfOneTierAndTheirReference) {
  engine::LogCapture log;
  GameManager::logAllItemsScore(2);
  // Only the thirty goods of tier 2, averaged over those.
  EXPECT_EQ(countOf(log.text(), "] score: "), 30);
  EXPECT_TRUE(log.contains("[201]["));
  EXPECT_TRUE(log.contains("[230]["));
  EXPECT_FALSE(log.contains("[101]["));
  EXPECT_FALSE(log.contains("[301]["));
  EXPECT_TRUE(log.contains("avgScore: "));
  log.clear();
  GameManager::logAllItemsScore(0);
  EXPECT_EQ(countOf(log.text(), "] score: "), static_cast<int>(Item::getAllKeys().size()));
}

TEST_F(BalanceReportsTest, VillageReportsCoverEveryVillage) {
  addAllVillages();
  engine::LogCapture log;
  GameManager::logAllVillageProducts();
  EXPECT_TRUE(log.contains("[1]<"));
  EXPECT_TRUE(log.contains("[30]<"));
  EXPECT_EQ(countOf(log.text(), "> products: "), 30);
  log.clear();

  GameManager::logAllItemInVillageNumber();
  // A tier separator before the first good of each tier; every fifth good starts a line.
  for (int tier = 1; tier <= 4; ++tier) EXPECT_TRUE(log.contains("[T" + std::to_string(tier) + "]")) << tier;
  EXPECT_TRUE(log.contains("\n[101]<"));
  EXPECT_TRUE(log.contains("\t[102]<"));
  EXPECT_TRUE(log.contains("\n[106]<"));
  log.clear();

  GameManager::logVillages();
  EXPECT_TRUE(log.contains(">>>>>>> totalLv: "));
  log.clear();
  GameManager::logVillageCreatureKind();
  EXPECT_TRUE(log.contains("[30] kind: "));
  log.clear();
  GameManager::logAllVillagePriceScore();
  EXPECT_TRUE(log.contains("[highest score]"));
  EXPECT_TRUE(log.contains("[Mineral] = "));
  EXPECT_TRUE(log.contains("[Potion] = "));
}

TEST_F(BalanceReportsTest, EmptyWorldAndCreatureTables) {
  // No villages: the reports still write their headers and name no village.
  engine::LogCapture log;
  GameManager::logAllVillagePriceScore();
  GameManager::logAllItemKeys();
  GameManager::logAllItemsKind();
  EXPECT_TRUE(log.contains("[logItemKeys]"));
  EXPECT_FALSE(log.contains("'s kind is unknown!"));
  log.clear();
  GameManager::logAllCreatureAttrs();
  EXPECT_EQ(countOf(log.text(), "] attr: ["), 96);
  log.clear();
  GameManager::logAllHumanAttrs();
  EXPECT_EQ(countOf(log.text(), "] attr: ["), 12);
  // The landed tables keep every monster's growth points at their expected total.
  EXPECT_EQ(countOf(log.text(), "FF4040"), 0) << log.text();
}

}  // namespace
