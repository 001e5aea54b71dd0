// Checks the hand-written static data tables against the rules the game and its balance reports
// rely on. The tables are content, so every rule here is a property a designer could break by
// editing one number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Loads the static data tables and the English texts once per suite and tests them as plain JSON,
// without the game's own classes. The formulas a rule depends on, such as the base price and the
// item score, are worked out again in the fixture from the raw rows. The first tests check that
// tables, keys and members exist and have the right type; later ones go on to prices, villages,
// creatures and buildings. The text tests derive from the same fixture, because the names they
// demand follow from the keys in the tables.
const fs::path kAssets = WM_ASSETS_DIR;

// Does not throw: a missing file gives a null value and broken JSON a discarded one. Neither is an
// object, so a test can name the table instead of the whole suite failing while it loads.
Json loadJson(const fs::path& path) {
  std::ifstream in(path);
  if (!in) return Json();
  return Json::parse(in, nullptr, false);
}

const std::vector<std::string> kTableNames = {
    "testing_data", "villages_data", "items_data",    "buildings_data",    "creatures_data",
    "skills_data",  "coupons_data",  "terrains_data", "achievements_data",
};

// The order matters: a kind's position here is its column in each terrain row, so Wood, at index
// 2, reads the third score.
const std::vector<std::string> kItemKinds = {"Mineral", "Animal", "Wood",   "Food",  "Material",
                                             "Magic",   "Tool",   "Weapon", "Armor", "Potion"};
const std::vector<std::string> kFactoryNames = {
    "mine",      "hunting_hut",   "sawmill",         "farm",           "gathering_hut",
    "magic_hut", "tool_workshop", "weapon_workshop", "armor_workshop", "alchemy_workshop"};
const std::vector<std::string> kMonsterKinds = {"Undead", "Jungle", "Sea",   "Forest",
                                                "Field",  "Cave",   "Devil", "Ice"};
const std::vector<std::string> kTerrains = {"Water",      "Lava",      "Plain",   "Grass", "Forest",
                                            "Dry_Forest", "Wasteland", "Wetland", "Swamp", "Desert",
                                            "Hill",       "Rocky",     "Mountain"};
const std::vector<std::string> kBuildingTypes = {"Hall",   "Association", "Market",
                                                 "Tavern", "Residence",   "Factory"};
const std::vector<std::string> kSkillTypes = {"Trade", "Speed", "Capacity", "Loading", "Armor", "Maintain"};
const std::vector<std::string> kCouponTypes = {"Tavern", "Exp_More", "Popular_Item", "Build_Cheaper",
                                               "Reclaim_Cheaper"};

// New-game figures the day-one rule is measured against.
constexpr int kStartMoney = 100000;
// A carriage has two limits, this one for the summed size and the next for the summed weight; the
// tighter one decides the load.
constexpr int kCarriageCapacity = 1000;
constexpr int kCarriageLoading = 2000;
constexpr int kMapSide = 100;

// Turns a table name into the form used in text keys, Exp_More into EXP_MORE. The cast is needed
// because toupper is undefined for a negative char.
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

int roundHalfEven(double v) {
  return static_cast<int>(std::nearbyint(v));
}

// Holds the parsed tables in a static map that the tests of a suite share and only read, so their
// order does not matter.
class StaticTablesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tables = new std::map<std::string, Json>();
    for (const auto& name : kTableNames) (*tables)[name] = loadJson(kAssets / "Data" / (name + ".json"));
  }
  static void TearDownTestSuite() {
    delete tables;
    tables = nullptr;
  }

  // Throws for a name that is not in kTableNames, so a new table has to be listed there before a
  // test can ask for it.
  static const Json& table(const std::string& name) { return tables->at(name); }
  static const Json& items() { return table("items_data"); }
  // Throws for a good that is not in the table. Tests that take keys from other tables ask
  // items().contains first, so that they can report the bad key.
  static const Json& item(int key) { return items().at(std::to_string(key)); }

  // A key is the tier times 100 plus a number from 1: 101 to 140, 201 to 230, 301 to 320 and 401
  // to 410, which makes 40 + 30 + 20 + 10 = 100.
  static std::vector<int> allItemKeys() {
    std::vector<int> keys;
    for (int tier = 1; tier <= 4; ++tier)
      for (int n = 1; n <= 50 - 10 * tier; ++n) keys.push_back(tier * 100 + n);
    return keys;
  }

  // The member is optional; a row without it makes one unit per batch.
  static int output(int key) {
    const Json& it = item(key);
    return it.contains("output") ? it["output"].get<int>() : 1;
  }

  // The base price of a good: recipe worth (or its own price) times 2.2 per tier above the first,
  // divided by the output, in single precision, rounded half to even.
  // A chain deeper than the four tiers means a recipe cycle, which its own test names; stop there
  // instead of recursing for ever.
  static int basePrice(int key, int depth = 0) {
    // An unknown ingredient counts as 0 here and is reported by the recipe test.
    if (depth > 4 || !items().contains(std::to_string(key))) return 0;
    const Json& it = item(key);
    int32_t value = 0;
    // With a recipe, the good's own price member is ignored and the worth of its ingredients
    // counts. Each ingredient price is already rounded and already holds its own tier's factor.
    if (it["recipe"].is_object() && !it["recipe"].empty()) {
      for (const auto& [ingredient, count] : it["recipe"].items())
        value += count.get<int32_t>() * basePrice(std::stoi(ingredient), depth + 1);
    } else {
      value = it["price"].get<int32_t>();
    }
    // Integer division gives the tier: 305 / 100 - 1 = 2, so the factor is 2.2 squared, 4.84. With
    // ingredients worth 100 and an output of 2, the price is 4.84 x 100 / 2 = 242.
    const float factor = std::pow(2.2f, static_cast<float>(key / 100 - 1));
    // Multiplies before it divides and stays in float. Another order or double precision can land
    // on the other side of a half and change the price by one.
    const float quotient = factor * static_cast<float>(value) / static_cast<float>(output(key));
    return roundHalfEven(static_cast<double>(quotient));
  }

  // The designers' item score that the item report compares with its tier's reference.
  static float itemScore(int key) {
    const Json& it = item(key);
    const float price = static_cast<float>(basePrice(key));
    const float weight = static_cast<float>(it["weight"].get<int>());
    const float size = static_cast<float>(it["size"].get<int>());
    // A good of price 200, weight 20, size 10, speed 100 and output 1 scores 20 x 20 x 1 x 1 x
    // 0.25 = 100, the reference of tier 1. The price enters twice, so a score within 10 % allows a
    // price only about 5 % off.
    const float weightScore = price / weight * 2.0f;
    const float sizeScore = price / size;
    // Is 1 when the weight is twice the size, and falls slowly as the two drift apart.
    const float diffFactor = std::pow(1.0f / (std::fabs(weight * 0.5f - size) + 1.0f), 0.05f);
    const int speedTimesOutput = it["produce_speed"].get<int>() * output(key);
    const float produceScore = std::pow(static_cast<float>(speedTimesOutput) * 0.01f, 0.85f);
    return weightScore * sizeScore * diffFactor * produceScore * 0.25f;
  }

  // Money a level-1, fully staffed factory adds per production tick: three batches per tick at
  // produce speed 100, each worth its outputs less its ingredients.
  static double valueAddedPerTick(int key) {
    const Json& it = item(key);
    double ingredients = 0;
    for (const auto& [ingredient, count] : it["recipe"].items())
      ingredients += count.get<int>() * basePrice(std::stoi(ingredient));
    // At speed 50 this is 1.5 batches. With an output of 2 at price 30 and ingredients worth 40,
    // the tick adds 1.5 x (60 - 40) = 30.
    const double batches = it["produce_speed"].get<int>() / 100.0 * 3.0;
    return batches * (output(key) * basePrice(key) - ingredients);
  }

  // Keeps the order of the table, which matters: the first two goods are the ones a village starts
  // with.
  static std::vector<int> villageGoods(const Json& village) {
    return village["item_key"].get<std::vector<int>>();
  }

  static std::map<std::string, Json>* tables;
};

std::map<std::string, Json>* StaticTablesTest::tables = nullptr;

// The null and discarded values of a failed load end up here, under the name of their table.
TEST_F(StaticTablesTest, EveryTableParsesAsAnObject) {
  for (const auto& name : kTableNames) {
    const Json& t = table(name);
    EXPECT_TRUE(t.is_object() && !t.empty()) << "Data/" << name << " is missing, broken or empty";
  }
}

TEST_F(StaticTablesTest, CatalogueHoldsExactlyTheHundredKeys) {
  ASSERT_TRUE(items().is_object());
  const std::vector<int> expected = allItemKeys();
  std::set<std::string> want;
  for (int k : expected) want.insert(std::to_string(k));
  // One pass finds goods that should not exist, the next finds gaps. Keys are compared as text, so
  // a key with a leading zero counts as unexpected.
  for (const auto& [key, _] : items().items()) EXPECT_TRUE(want.count(key)) << "unexpected good " << key;
  for (const auto& key : want) EXPECT_TRUE(items().contains(key)) << "good " << key << " is missing";
}

TEST_F(StaticTablesTest, EveryGoodHasTheMembersTheCatalogueReads) {
  // Presence and type are asserted, since reading a missing or mistyped member would break the
  // test itself. A wrong value is only expected, so the other goods are still checked after it.
  for (int key : allItemKeys()) {
    const std::string k = std::to_string(key);
    ASSERT_TRUE(items().contains(k)) << k;
    const Json& it = item(key);
    ASSERT_TRUE(it.is_object()) << k;
    ASSERT_TRUE(it.contains("kind") && it["kind"].is_string()) << k << ": kind";
    EXPECT_NE(std::find(kItemKinds.begin(), kItemKinds.end(), it["kind"].get<std::string>()),
              kItemKinds.end())
        << k << ": unknown kind " << it["kind"];
    for (const char* member : {"price", "weight", "size", "produce_speed"}) {
      ASSERT_TRUE(it.contains(member) && it[member].is_number_integer()) << k << ": " << member;
      EXPECT_GT(it[member].get<int>(), 0) << k << ": " << member;
    }
    if (it.contains("output")) {
      ASSERT_TRUE(it["output"].is_number_integer()) << k << ": output";
      EXPECT_GE(it["output"].get<int>(), 1) << k << ": an output of 0 divides the price by zero";
    }
    ASSERT_TRUE(it.contains("recipe") && it["recipe"].is_object()) << k << ": recipe must be an object";
    // The factory is optional, but a good that names one must use a name from the list.
    if (it.contains("mapping_building")) {
      ASSERT_TRUE(it["mapping_building"].is_string()) << k;
      const std::string factory = it["mapping_building"].get<std::string>();
      EXPECT_NE(std::find(kFactoryNames.begin(), kFactoryNames.end(), factory), kFactoryNames.end())
          << k << ": no sprite or name exists for factory " << factory;
    }
  }
}

TEST_F(StaticTablesTest, RecipesUseExistingLowerTierGoods) {
  for (int key : allItemKeys()) {
    const Json& recipe = item(key)["recipe"];
    const int tier = key / 100;
    if (tier == 1) {
      EXPECT_TRUE(recipe.empty()) << key << ": a first-tier good is raw";
    } else {
      EXPECT_FALSE(recipe.empty()) << key << ": a higher-tier good is crafted";
    }
    // A raw good has an empty recipe, so this loop does nothing for it.
    for (const auto& [ingredient, count] : recipe.items()) {
      ASSERT_TRUE(count.is_number_integer()) << key << " <- " << ingredient;
      EXPECT_GT(count.get<int>(), 0) << key << " <- " << ingredient;
      // Comes before the number is parsed: an unknown name need not be a number, and std::stoi
      // would throw on it.
      ASSERT_TRUE(items().contains(ingredient)) << key << " needs unknown good " << ingredient;
      // Compares tiers, not keys: 305 may use 210 but not 301, although 301 is the smaller key.
      EXPECT_LT(std::stoi(ingredient) / 100, tier)
          << key << " needs " << ingredient << " of its own tier or above";
      EXPECT_NE(std::stoi(ingredient), key) << key << " needs itself";
    }
  }
}

TEST_F(StaticTablesTest, NoRecipeLeadsBackToItself) {
  // Independent of the tier rule: a cycle would send the base price into endless recursion.
  enum class Mark { None, Open, Done };
  std::map<int, Mark> marks;
  std::vector<int> path;
  // A depth-first walk with three marks. A good that is met while still open lies on the current
  // chain, so the recipe leads back to itself; a good that is done has been followed to its raw
  // goods without that. A new map entry starts as None.
  std::function<bool(int)> visit = [&](int key) {
    Mark& m = marks[key];
    if (m == Mark::Done) return true;
    if (m == Mark::Open) return false;
    m = Mark::Open;
    path.push_back(key);
    // An unknown ingredient is treated as an end of the chain, so this test speaks of cycles
    // alone.
    if (items().contains(std::to_string(key)))
      for (const auto& [ingredient, _] : item(key)["recipe"].items())
        if (!visit(std::stoi(ingredient))) return false;
    // Not reached when a cycle is found. The path then still holds the chain for the message: if
    // 201 needs 305 and 305 needs 201, it reads 201 -> 305 -> ....
    path.pop_back();
    marks[key] = Mark::Done;
    return true;
  };
  for (int key : allItemKeys()) {
    // A failed walk leaves goods marked open. Without a fresh start, a later good that merely uses
    // one of them would be reported for a cycle that was not followed from it.
    marks.clear();
    path.clear();
    std::string chain;
    const bool ok = visit(key);
    for (int k : path) chain += std::to_string(k) + " -> ";
    EXPECT_TRUE(ok) << "recipe cycle: " << chain << "...";
  }
}

TEST_F(StaticTablesTest, EveryKindHasGoodsInEveryTier) {
  // Four, three, two and one goods of each kind in tiers 1 to 4.
  const std::vector<std::pair<int, int>> perKindByTier = {{1, 4}, {2, 3}, {3, 2}, {4, 1}};
  for (const auto& [tier, want] : perKindByTier) {
    std::map<std::string, int> count;
    for (int key : allItemKeys())
      if (key / 100 == tier) ++count[item(key)["kind"].get<std::string>()];
    // Indexing the map yields 0 for a kind without goods, so a missing kind fails like a wrong
    // count. Ten kinds with four goods each make up the 40 of tier 1.
    for (const auto& kind : kItemKinds) EXPECT_EQ(count[kind], want) << kind << " goods in tier " << tier;
  }
}

TEST_F(StaticTablesTest, BasePricesArePositiveAndScoresMeetTheirTierReference) {
  // The item report colours a score red outside (0.9, 1.1) times its tier's reference.
  const std::vector<std::pair<int, float>> references = {
      {1, 100.0f}, {2, 1900.0f}, {3, 60000.0f}, {4, 2000000.0f}};
  for (const auto& [tier, ref] : references) {
    // Goes on after a bad good, so one run lists each good that is out of line.
    for (int key : allItemKeys()) {
      if (key / 100 != tier) continue;
      EXPECT_GT(basePrice(key), 0) << key;
      const float score = itemScore(key);
      EXPECT_TRUE(score > 0.9f * ref && score < 1.1f * ref)
          << key << ": score " << score << " is not within 10 % of " << ref;
    }
  }
}

TEST_F(StaticTablesTest, LocalPricesStayAboveZeroOnTheCheapestLand) {
  // Worst case for a price: all 41 cells around the village of the terrain cheapest for the kind,
  // the lowest daily drift, an open purchase quest and the village making the good itself. A
  // local price of 0 would make the village's need for the good infinite.
  const Json& terrains = table("terrains_data");
  for (int key : allItemKeys()) {
    const std::string kind = item(key)["kind"].get<std::string>();
    // If the kind is unknown, find returns the end and the column equals the number of kinds; such
    // a good is skipped on the next line, since another test names it.
    const auto column = std::find(kItemKinds.begin(), kItemKinds.end(), kind) - kItemKinds.begin();
    if (column >= static_cast<long>(kItemKinds.size())) continue;
    // Starts at 0, so a kind that no terrain makes cheaper is tested without a discount and not
    // with the smallest surcharge.
    int lowest = 0;
    for (const auto& name : kTerrains)
      if (terrains.contains(name) && terrains[name].size() > static_cast<size_t>(column))
        lowest = std::min(lowest, terrains[name][column].get<int>());
    // For a lowest score of -3 this is 41 x -3 x 0.3 = -36.9, rounded to -37. The factor below is
    // then 0.63 - 0.30 - 0.15 = 0.18, times 0.75 = 0.135, and a good of base price 10 sells for
    // 1.35, rounded to 1.
    const int score = roundHalfEven(static_cast<double>(static_cast<float>(41 * lowest) * 0.3f));
    float factor = ((static_cast<float>(score) / 100.0f + 1.0f) + -30.0f / 100.0f) + -0.15f;
    factor *= 0.75f;
    // The floor keeps the factor above zero but not the price: at 0.05 a good of base price 8
    // comes to 0.4, which rounds to 0 and fails.
    factor = std::max(factor, 0.05f);
    const int price = roundHalfEven(static_cast<double>(factor * static_cast<float>(basePrice(key))));
    EXPECT_GE(price, 1) << key << " can sell for nothing";
  }
}

TEST_F(StaticTablesTest, CraftingPaysAndEachTierIsWorthMoreThanTheOneBelow) {
  std::map<int, std::vector<double>> byTier;
  for (int key : allItemKeys()) {
    // Raw goods have no ingredients, so the whole value of their output counts as added.
    const double added = valueAddedPerTick(key);
    EXPECT_GT(added, 0.0) << key << ": its outputs are worth less than its ingredients";
    byTier[key / 100].push_back(added);
  }
  // Has no case for an empty list: the keys give each tier at least ten goods.
  auto mean = [](const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return s / static_cast<double>(v.size());
  };
  // Compares averages, so a single good may earn less than one of the tier below as long as its
  // tier as a whole doubles the other.
  for (int tier = 2; tier <= 4; ++tier)
    EXPECT_GE(mean(byTier[tier]), 2.0 * mean(byTier[tier - 1]))
        << "a tier-" << tier << " factory should earn at least twice a tier-" << tier - 1 << " one";
}

TEST_F(StaticTablesTest, VillagesSitSpreadOutInsideTheMap) {
  const Json& villages = table("villages_data");
  ASSERT_TRUE(villages.is_object());
  std::vector<std::pair<int, int>> cells;
  for (int n = 1; n <= 30; ++n) {
    const std::string k = std::to_string(n);
    // Fatal, like the checks after it, so the list of cells has no gaps and index i stays village
    // i + 1 in the distance messages.
    ASSERT_TRUE(villages.contains(k)) << "village " << k << " is missing";
    const Json& v = villages[k];
    ASSERT_TRUE(v.contains("axis") && v["axis"].is_array() && v["axis"].size() == 2) << "village " << k;
    ASSERT_TRUE(v["axis"][0].is_number_integer() && v["axis"][1].is_number_integer()) << "village " << k;
    const int x = v["axis"][0].get<int>(), y = v["axis"][1].get<int>();
    // The land around a village reaches four cells out; keep it on the map.
    EXPECT_TRUE(x >= 5 && x < kMapSide - 5 && y >= 5 && y < kMapSide - 5)
        << "village " << k << " at (" << x << ", " << y << ") is on the edge of the map";
    cells.emplace_back(x, y);
  }
  // Together with the loop over 1 to 30 this rules out surplus villages under other keys.
  EXPECT_EQ(villages.size(), 30u);
  for (size_t i = 0; i < cells.size(); ++i)
    for (size_t j = i + 1; j < cells.size(); ++j) {
      // Two villages closer than this would share most of their surrounding terrain.
      const int d = std::abs(cells[i].first - cells[j].first) + std::abs(cells[i].second - cells[j].second);
      // The distance is counted in steps along the axes, not as a straight line: (10, 10) and (14,
      // 15) are 4 + 5 = 9 apart and just pass. At that distance two areas that reach four steps
      // each have no cell in common.
      EXPECT_GE(d, 9) << "villages " << i + 1 << " and " << j + 1 << " are crowded together";
    }
}

TEST_F(StaticTablesTest, EveryVillageCanLearnTenGoodsInTheReportedTierMix) {
  const Json& villages = table("villages_data");
  // Adds up to the ten goods asked for below.
  const std::map<int, int> perTier = {{1, 4}, {2, 3}, {3, 2}, {4, 1}};
  for (const auto& [k, v] : villages.items()) {
    ASSERT_TRUE(v.contains("item_key") && v["item_key"].is_array()) << "village " << k;
    const std::vector<int> goods = villageGoods(v);
    EXPECT_EQ(goods.size(), 10u) << "village " << k;
    // A set drops repeats, so its size falls short of the list's when a good occurs twice.
    EXPECT_EQ(std::set<int>(goods.begin(), goods.end()).size(), goods.size())
        << "village " << k << " repeats a good";
    std::map<int, int> tiers;
    for (int g : goods) {
      EXPECT_TRUE(items().contains(std::to_string(g))) << "village " << k << " names unknown good " << g;
      ++tiers[g / 100];
    }
    for (const auto& [tier, want] : perTier)
      EXPECT_EQ(tiers[tier], want) << "village " << k << ", tier " << tier;
    ASSERT_TRUE(v.contains("creature_kind") && v["creature_kind"].is_string()) << "village " << k;
    const std::string kind = v["creature_kind"].get<std::string>();
    EXPECT_NE(std::find(kMonsterKinds.begin(), kMonsterKinds.end(), kind), kMonsterKinds.end())
        << "village " << k << " has creature kind " << kind;
    ASSERT_TRUE(v.contains("style") && v["style"].is_number_integer()) << "village " << k;
    EXPECT_GE(v["style"].get<int>(), 1) << "village " << k;
  }
}

// The numbers fit exactly: 30 villages with 10 goods each fill 300 places, three for each of the
// 100 goods. Giving a village another good therefore has to be balanced by a swap elsewhere,
// within the same tier.
TEST_F(StaticTablesTest, EveryGoodIsMadeInThreeVillages) {
  std::map<int, int> count;
  for (const auto& [_, v] : table("villages_data").items())
    for (int g : villageGoods(v)) ++count[g];
  // A good that no village makes reads as 0 from the map and fails here as well.
  for (int key : allItemKeys())
    EXPECT_EQ(count[key], 3) << "good " << key << " is made in " << count[key] << " villages";
}

TEST_F(StaticTablesTest, VillagesStartWithRawGoodsAndOneTradeableOnDayOne) {
  std::set<int> startingGoods;
  for (const auto& [k, v] : table("villages_data").items()) {
    const std::vector<int> goods = villageGoods(v);
    // The loop below reads the first two goods by index, so a shorter list has to stop the test.
    ASSERT_GE(goods.size(), 2u) << "village " << k;
    bool affordable = false;
    for (int i = 0; i < 2; ++i) {
      const int g = goods[i];
      // The two goods unlocked at the start need no ingredients to produce.
      EXPECT_EQ(g / 100, 1) << "village " << k << " starts with crafted good " << g;
      // Looking up an unknown good would throw; the village test reports such a key.
      if (!items().contains(std::to_string(g))) continue;
      EXPECT_TRUE(item(g)["recipe"].empty()) << "village " << k << " starts with crafted good " << g;
      startingGoods.insert(g);
      // The tighter limit decides: at size 4 and weight 10 a carriage takes min(1000 / 4, 2000 /
      // 10) = 200 units.
      const int load = std::min(kCarriageCapacity / item(g)["size"].get<int>(),
                                kCarriageLoading / item(g)["weight"].get<int>());
      // A load may cost at most half of the starting money: 200 units fit up to a price of 250. An
      // empty load would cost nothing and pass for affordable, hence the test for at least one
      // unit. The product is taken in 64 bits so that it cannot overflow.
      if (load >= 1 && static_cast<int64_t>(load) * basePrice(g) <= kStartMoney / 2) affordable = true;
    }
    EXPECT_TRUE(affordable) << "village " << k
                            << ": a carriage load of neither starting good fits the starting purse";
  }
  // A raw good that no village starts with could only ever come from a recipe chest.
  for (int key : allItemKeys())
    if (key / 100 == 1) {
      EXPECT_TRUE(startingGoods.count(key)) << "no village starts with raw good " << key;
    }
}

TEST_F(StaticTablesTest, EveryCreatureKeyHasGrowPointsForItsType) {
  // A Normal creature of type t is expected to hold 3 x 1 + 2 x t + 5 grow points.
  const Json& creatures = table("creatures_data");
  // Keys are kind times 100 plus type, 101 to 812, and a further twelve from 9001 to 9012: 96 + 12
  // = 108 creatures.
  std::vector<int> keys;
  for (int kind = 1; kind <= 8; ++kind)
    for (int type = 1; type <= 12; ++type) keys.push_back(kind * 100 + type);
  for (int type = 1; type <= 12; ++type) keys.push_back(9000 + type);
  for (int key : keys) {
    const std::string k = std::to_string(key);
    ASSERT_TRUE(creatures.contains(k)) << "creature " << k << " is missing";
    const Json& attr = creatures[k]["attr"];
    // A row may hold more than three numbers; just the first three are checked and added up.
    ASSERT_TRUE(attr.is_array() && attr.size() >= 3) << "creature " << k;
    int total = 0;
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(attr[i].is_number_integer()) << "creature " << k;
      EXPECT_GE(attr[i].get<int>(), 1) << "creature " << k << ", point " << i;
      total += attr[i].get<int>();
    }
    // The remainder gives the type in both key ranges: 304 and 9004 are both of type 4, and their
    // points must add up to 3 + 8 + 5 = 16.
    const int type = key % 100;
    EXPECT_EQ(total, 3 * 1 + 2 * type + 5) << "creature " << k;
  }
}

TEST_F(StaticTablesTest, TerrainsScoreEveryKindBothWays) {
  const Json& terrains = table("terrains_data");
  // One flag per kind and direction, gathered over all the terrains. A score of 0 sets neither.
  std::vector<bool> cheaper(kItemKinds.size()), dearer(kItemKinds.size());
  for (const auto& name : kTerrains) {
    ASSERT_TRUE(terrains.contains(name)) << "terrain " << name << " is missing";
    const Json& row = terrains[name];
    ASSERT_TRUE(row.is_array() && row.size() >= 10) << "terrain " << name << " needs ten scores";
    // Walks the columns in the order of kItemKinds. Reordering either the list or the rows alone
    // would give a kind the scores of another.
    for (size_t k = 0; k < kItemKinds.size(); ++k) {
      ASSERT_TRUE(row[k].is_number_integer()) << name << ", " << kItemKinds[k];
      if (row[k].get<int>() < 0) cheaper[k] = true;
      if (row[k].get<int>() > 0) dearer[k] = true;
    }
  }
  // Without both, no route could buy a kind where it is cheap and sell it where it is dear.
  for (size_t k = 0; k < kItemKinds.size(); ++k)
    EXPECT_TRUE(cheaper[k] && dearer[k])
        << kItemKinds[k] << " is not cheaper on some terrain and dearer on another";
}

TEST_F(StaticTablesTest, BuildingsLetANewVillageWorkAndGrow) {
  const Json& buildings = table("buildings_data");
  for (const auto& type : kBuildingTypes) {
    ASSERT_TRUE(buildings.contains(type) && buildings[type].is_object())
        << "building " << type << " is missing";
    for (const char* member : {"style", "workers", "value", "range", "cost"})
      if (buildings[type].contains(member)) {
        EXPECT_TRUE(buildings[type][member].is_number_integer()) << type << "." << member;
      }
    // A missing member reads as 0 and fails the range check, so it needs no test of its own.
    const int styles = buildings[type].value("style", 0);
    EXPECT_TRUE(styles >= 1 && styles <= 3) << type << " has " << styles << " styles";
    EXPECT_GT(buildings[type].value("cost", 0), 0) << type << " costs nothing";
  }
  // A count of 0 and a missing one both stand for ten workers. If no building gave a count, the
  // rule below would read 5 x 10 >= 10 + 10 + 10 + 2 x 10, or 50 >= 50, and just hold.
  auto workers = [&](const std::string& type) {
    const int w = buildings[type].value("workers", 0);
    return w == 0 ? 10 : w;
  };
  // A new village: hall, market, tavern, two factories, five residences and two empty plots.
  EXPECT_GE(5 * workers("Residence"),
            workers("Hall") + workers("Market") + workers("Tavern") + 2 * workers("Factory"))
      << "a new village cannot staff its starting buildings";
  // The starting plots are 1 + 1 + 1 + 2 + 5 + 2 = 12, so the hall's value has to be greater than
  // that, not equal.
  EXPECT_GT(buildings["Hall"].value("value", 0), 12)
      << "a new village's hall allows no land beyond its starting plots";
  EXPECT_GT(buildings["Market"].value("value", 0), 0) << "markets hold nothing";
  // The starting factories lie two and three cells from the market.
  EXPECT_GE(buildings["Market"].value("range", 0), 3) << "the market does not reach the starting factories";
}

TEST_F(StaticTablesTest, ANewVillageMarketHoldsItsStartingStockAndACarriageLoad) {
  // Each starting factory fills its good up to forty ticks of production; beside that stock the
  // market must still take a full carriage load, or the first sale of the game is refused.
  const Json& market = table("buildings_data")["Market"];
  const int capacity = market.value("value", 0);
  // The weight a market can hold is twice its size capacity, so a change to that one value moves
  // both limits.
  const int loading = roundHalfEven(2.0 * capacity);
  for (const auto& [k, v] : table("villages_data").items()) {
    const std::vector<int> goods = villageGoods(v);
    int size = 0, weight = 0;
    for (int i = 0; i < 2 && i < static_cast<int>(goods.size()); ++i) {
      if (!items().contains(std::to_string(goods[i]))) continue;
      const Json& it = item(goods[i]);
      // At speed 100 and output 1 a factory makes 3 units per tick and fills up to 120. At size 4
      // and weight 10 those take 480 of the size and 1200 of the weight.
      const float perTick =
          static_cast<float>(it["produce_speed"].get<int>()) / 100.0f * 3.0f * output(goods[i]);
      const int cap = roundHalfEven(static_cast<double>(perTick * 40.0f));
      size += cap * it["size"].get<int>();
      weight += cap * it["weight"].get<int>();
    }
    // Size and weight are tested separately, because a village with heavy goods can pass the first
    // and fail the second.
    EXPECT_LE(size + kCarriageCapacity, capacity) << "village " << k << ": starting stock of size " << size;
    EXPECT_LE(weight + kCarriageLoading, loading)
        << "village " << k << ": starting stock of weight " << weight;
  }
}

TEST_F(StaticTablesTest, SkillsCouponsAndAchievementsHaveTheirRows) {
  const Json& skills = table("skills_data");
  for (const auto& type : kSkillTypes) {
    ASSERT_TRUE(skills.contains(type)) << "skill " << type << " is missing";
    ASSERT_TRUE(skills[type]["effect"].is_number_integer()) << "skill " << type;
    EXPECT_GT(skills[type]["effect"].get<int>(), 0) << "skill " << type;
    EXPECT_TRUE(skills[type]["is_percent"].is_boolean()) << "skill " << type;
  }

  const Json& coupons = table("coupons_data");
  for (const auto& type : kCouponTypes) {
    ASSERT_TRUE(coupons.contains(type)) << "coupon " << type << " is missing";
    const Json& c = coupons[type];
    ASSERT_TRUE(c["color"].is_string()) << type;
    const std::string color = c["color"].get<std::string>();
    // Exactly six hexadecimal digits without a leading #, unlike the testing colour, where # is
    // allowed.
    EXPECT_TRUE(color.size() == 6 && color.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos)
        << type << ": colour " << color;
    ASSERT_TRUE(c["target"].is_string()) << type;
    EXPECT_TRUE(c["target"] == "village" || c["target"] == "carriage") << type << ": target " << c["target"];
    ASSERT_TRUE(c["duration"].is_number_integer() && c["effect"].is_number_integer()) << type;
    // A longer buff would be ended at once as a set-back clock.
    EXPECT_LE(c["duration"].get<int>(), 14400) << type;
    // The tavern coupon pays for a refresh of the offer and starts no buff, so its duration and
    // effect may be 0.
    if (type != "Tavern") {
      EXPECT_GT(c["duration"].get<int>(), 0) << type << " gives a buff that is never live";
      EXPECT_GT(c["effect"].get<int>(), 0) << type << " has no effect";
    }
  }

  const Json& achievements = table("achievements_data");
  ASSERT_TRUE(achievements.contains("CRAFT_ITEM_COUNT"));
  const Json& a = achievements["CRAFT_ITEM_COUNT"];
  ASSERT_TRUE(a["goal"].is_array() && a["reward"].is_array());
  EXPECT_EQ(a["goal"].size(), 3u) << "one goal per level";
  EXPECT_EQ(a["reward"].size(), 3u) << "one reward per level";
  for (size_t i = 0; i < a["goal"].size(); ++i) {
    // The first goal is compared with 0 and each later one with the goal before it, so equal goals
    // fail too.
    EXPECT_GT(a["goal"][i].get<int>(), i == 0 ? 0 : a["goal"][i - 1].get<int>())
        << "goals must rise, level " << i;
  }
}

TEST_F(StaticTablesTest, TestingValuesHaveTheTypesTheirReadersExpect) {
  const Json& testing = table("testing_data");
  // These may have a fraction; the members in the next loop must be whole numbers.
  for (const char* key : {"testing_number1", "testing_number2", "testing_number3", "creature"})
    EXPECT_TRUE(testing.contains(key) && testing[key].is_number()) << key;
  for (const char* key : {"sample_number", "check_progress_elapsed_time", "creature_number",
                          "creature_max_type", "creature_type", "building_level"})
    EXPECT_TRUE(testing.contains(key) && testing[key].is_number_integer()) << key;
  ASSERT_TRUE(testing.contains("testing_color_hex") && testing["testing_color_hex"].is_string());
  EXPECT_EQ(testing["testing_color_hex"].get<std::string>().find_first_not_of("#0123456789abcdefABCDEF"),
            std::string::npos);
  // The number is cut to a whole one before it becomes a key, so 305.0 looks for creature 305. The
  // guard avoids reading a member whose absence was already reported above.
  if (testing.contains("creature") && testing["creature"].is_number()) {
    EXPECT_TRUE(
        table("creatures_data").contains(std::to_string(static_cast<int>(testing["creature"].get<double>()))))
        << "the testing creature names no creature";
  }
}

// Texts are looked up as "Category/KEY"; the table may be flat or grouped by category.
class TableTextsTest : public StaticTablesTest {
 protected:
  // Hides the base version, so it has to call it: without that the tables would not be loaded, and
  // these tests take their keys from them.
  static void SetUpTestSuite() {
    StaticTablesTest::SetUpTestSuite();
    texts = new Json(loadJson(kAssets / "Localization" / "en.json"));
  }
  static void TearDownTestSuite() {
    delete texts;
    texts = nullptr;
    StaticTablesTest::TearDownTestSuite();
  }
  // Tries the whole key first and then the part before the slash as a category:
  // Item/S_ITEM_NAME_101 is sought as it stands and then as S_ITEM_NAME_101 within Item. A key
  // without a slash can be found only at the top level. A missing text and an entry that is not a
  // string both come back empty, so callers need just one test.
  static std::string text(const std::string& key) {
    if (texts->contains(key) && (*texts)[key].is_string()) return (*texts)[key].get<std::string>();
    const auto slash = key.find('/');
    if (slash != std::string::npos) {
      const std::string category = key.substr(0, slash), rest = key.substr(slash + 1);
      if (texts->contains(category) && (*texts)[category].contains(rest) &&
          (*texts)[category][rest].is_string())
        return (*texts)[category][rest].get<std::string>();
    }
    return {};
  }
  static Json* texts;
};

Json* TableTextsTest::texts = nullptr;

TEST_F(TableTextsTest, EveryNameTheTablesImplyIsWritten) {
  ASSERT_TRUE(texts->is_object()) << "no English text table";
  std::vector<std::string> keys;
  // Village numbers are padded to two digits, 1 to 01; item and creature keys are used as they
  // are.
  for (int n = 1; n <= 30; ++n)
    keys.push_back("Name/S_VILLAGE_NAME_" + std::string(n < 10 ? "0" : "") + std::to_string(n));
  for (int key : allItemKeys()) keys.push_back("Item/S_ITEM_NAME_" + std::to_string(key));
  // Taken from the table and not from a fixed range, so a creature added there needs a name at
  // once.
  for (const auto& [key, _] : table("creatures_data").items())
    keys.push_back("Creature/S_CREATURE_NAME_" + key);
  for (int r = 1; r <= 5; ++r) {
    keys.push_back("Creature/S_CREATURE_RARITY_" + std::to_string(r));
    keys.push_back("Creature/S_CREATURE_RARITY_SHORT_" + std::to_string(r));
  }
  for (const auto& type : kBuildingTypes) keys.push_back("Name/S_BUILDING_NAME_" + upper(type));
  for (const auto& factory : kFactoryNames) keys.push_back("Name/S_BUILDING_NAME_" + upper(factory));
  for (const auto& type : kCouponTypes) {
    keys.push_back("Special/S_COUPON_NAME_" + upper(type));
    keys.push_back("Special/S_COUPON_DESC_" + upper(type));
  }
  // Buffs have no table among those loaded here, so their names are listed by hand and a new buff
  // has to be added.
  for (const char* buff :
       {"EXP_MORE", "POPULAR_ITEM", "BUILD_CHEAPER", "RECLAIM_CHEAPER", "EXTRA_PROFIT", "LUCKY_BLESS"})
    keys.push_back(std::string("Special/S_BUFF_NAME_") + buff);
  for (const auto& type : kSkillTypes) keys.push_back("S_SKILL_DESC_" + upper(type));
  for (const auto& [type, _] : table("achievements_data").items()) {
    keys.push_back("Achievement/S_ACH_NAME_" + type);
    keys.push_back("Achievement/S_ACH_DESC_" + type);
  }
  // Collecting the keys first lets one run report all the missing texts.
  for (const auto& key : keys) EXPECT_FALSE(text(key).empty()) << "no text for " << key;
}

TEST_F(TableTextsTest, TextsCarryTheParametersTheirCallersPass) {
  struct Case {
    std::string key;
    std::vector<std::string> markers;
  };
  std::vector<Case> cases;
  // A marker such as {[0]} is the place where a value is put in. A text without it would still be
  // shown, but without its number.
  for (const auto& type : kSkillTypes) cases.push_back({"S_SKILL_DESC_" + upper(type), {"{[0]}"}});
  for (const auto& type : kCouponTypes)
    if (type != "Tavern") cases.push_back({"Special/S_COUPON_DESC_" + upper(type), {"{[0]}", "{[1]}"}});
  // LUCKY_BLESS is left out of this list, so its name may be plain text.
  for (const char* buff : {"EXP_MORE", "POPULAR_ITEM", "BUILD_CHEAPER", "RECLAIM_CHEAPER", "EXTRA_PROFIT"})
    cases.push_back({std::string("Special/S_BUFF_NAME_") + buff, {"{[0]}"}});
  cases.push_back({"Achievement/S_ACH_DESC_CRAFT_ITEM_COUNT", {"{[0]}"}});
  // A missing text comes back empty and lacks every marker, so it fails here as well.
  for (const auto& c : cases)
    for (const auto& marker : c.markers)
      EXPECT_NE(text(c.key).find(marker), std::string::npos) << c.key << " lacks " << marker;
}

TEST_F(TableTextsTest, NamesOfOneFamilyAreDistinct) {
  struct Family {
    std::string prefix;
    std::vector<std::string> suffixes;
  };
  // Each family is compared within itself; an item and a creature may share a name.
  std::vector<Family> families(3);
  families[0].prefix = "Name/S_VILLAGE_NAME_";
  for (int n = 1; n <= 30; ++n)
    families[0].suffixes.push_back(std::string(n < 10 ? "0" : "") + std::to_string(n));
  families[1].prefix = "Item/S_ITEM_NAME_";
  for (int key : allItemKeys()) families[1].suffixes.push_back(std::to_string(key));
  families[2].prefix = "Creature/S_CREATURE_NAME_";
  for (const auto& [key, _] : table("creatures_data").items()) families[2].suffixes.push_back(key);
  for (const auto& f : families) {
    std::map<std::string, std::string> seen;
    for (const auto& s : f.suffixes) {
      const std::string name = text(f.prefix + s);
      // Missing texts are reported by another test. Kept here, two of them would count as the same
      // empty name.
      if (name.empty()) continue;
      // emplace leaves an existing entry alone, so on a clash the iterator points to the first
      // holder of the name and the message can give both keys.
      auto [it, fresh] = seen.emplace(name, s);
      EXPECT_TRUE(fresh) << f.prefix << s << " and " << f.prefix << it->second << " are both \"" << name
                         << "\"";
    }
  }
}

}  // namespace
