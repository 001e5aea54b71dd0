// The goods catalogue: keys, prototype reads and base prices over recipe chains.
#include "world/item.h"

#include <gtest/gtest.h>

#include "world_test_support.h"

namespace {

// Puts rows into the game manager's item table and checks what the catalogue makes of them: keys,
// prices, recipes and loaded records. The catalogue is reached through static functions and keeps
// what it has read until `reloadCatalogue`, so it is state shared between tests; the fixture
// reloads it at both ends of a test. `row` writes a row and reloads at once, while a test of stale
// values calls `setRow` directly and picks the moment of the reload itself.
class ItemTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Item::reloadCatalogue();
  }
  void TearDown() override {
    Item::reloadCatalogue();
    WorldTest::TearDown();
  }
  // Rows may come in any order, because the reload after the last one drops prices worked out from
  // a half-written table. Row 133 below names 139 before the test has written its own row 139.
  void row(int key, const std::string& json) {
    setRow(gm->itemBasicDatas, std::to_string(key), json);
    Item::reloadCatalogue();
  }
};

TEST_F(ItemTest, KeyArithmetic) {
  const std::vector<int> all = Item::getAllKeys();
  // Fatal on a mismatch, since `front()` and `back()` of an empty list would be undefined.
  ASSERT_EQ(all.size(), 100u);
  EXPECT_EQ(all.front(), 101);
  EXPECT_EQ(all.back(), 410);
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
  EXPECT_EQ(Item::getAllKeysByTier(4), (std::vector<int>{401, 402, 403, 404, 405, 406, 407, 408, 409, 410}));
  EXPECT_TRUE(Item::getAllKeysByTier(5).empty());
  // A tier without keys gives 0, below the lowest key 101, instead of a draw from an empty list.
  EXPECT_EQ(Item::getRandomKeyByTier(5), 0);
  // One draw could land in the range by luck, so fifty are taken.
  for (int i = 0; i < 50; ++i) {
    const int k = Item::getRandomKeyByTier(2);
    EXPECT_TRUE(k >= 201 && k <= 230) << k;
  }
  struct Case {
    int key;
    bool correct;
  };
  // The check is one of range, not a lookup: 499 passes although the last listed key is 410.
  for (const Case& c :
       {Case{100, false}, Case{101, true}, Case{150, true}, Case{499, true}, Case{500, false}})
    EXPECT_EQ(Item::isCorrectKey(c.key), c.correct) << c.key;
  EXPECT_EQ(Item::getWeightDisplayStr(120, true, 20), "120");
  EXPECT_EQ(Item::getSpriteName(305), "it_305");
}

TEST_F(ItemTest, BasePricesFollowRecipeChainsTierFactorAndOutput) {
  row(131, R"({"kind":"Food","price":37,"weight":1,"size":1,"produce_speed":100,"recipe":{}})");
  row(132, R"({"kind":"Food","price":10,"weight":1,"size":1,"produce_speed":100,"recipe":{}})");
  // With a recipe the row's own price of 5 plays no part; the ingredients alone count, 2 x 10 + 1
  // x 5 = 25. Together with 134 this tests ties in both directions: 12.5 goes down to 12 and 13.5
  // up to 14, which neither cutting off nor rounding half up would give.
  row(133,
      R"({"kind":"Food","price":5,"weight":1,"size":1,"produce_speed":100,"output":2,"recipe":{"132":2,"139":1}})");
  row(139, R"({"kind":"Food","price":5,"weight":1,"size":1,"produce_speed":100,"recipe":{}})");
  row(134,
      R"({"kind":"Food","price":5,"weight":1,"size":1,"produce_speed":100,"output":2,"recipe":{"132":2,"135":1}})");
  row(135, R"({"kind":"Food","price":7,"weight":1,"size":1,"produce_speed":100,"recipe":{}})");
  // The factor is 2.2 for each tier above the first: 2.2 here, 2.2 x 2.2 = 4.84 for 311, and
  // 10.648 for 411, which is priced although it lies past the listed keys.
  row(221, R"({"kind":"Tool","price":1,"weight":1,"size":1,"produce_speed":100,"recipe":{"132":2}})");
  row(311, R"({"kind":"Tool","price":1,"weight":1,"size":1,"produce_speed":100,"recipe":{"132":10}})");
  row(411, R"({"kind":"Tool","price":1,"weight":1,"size":1,"produce_speed":100,"recipe":{"132":10}})");
  // A higher tier multiplies again at every level of the chain: 2.2 x (2 x 44).
  row(312, R"({"kind":"Tool","price":1,"weight":1,"size":1,"produce_speed":100,"recipe":{"221":2}})");
  struct Case {
    int key;
    int price;
  };
  const Case cases[] = {
      {131, 37},    // no recipe, no output: the prototype price
      {133, 12},    // worth 25, output 2: 12.5 to even
      {134, 14},    // worth 27, output 2: 13.5 to even
      {221, 44},    // 2.2 x 20
      {311, 484},   // 4.84 x 100
      {411, 1065},  // 10.648 x 100
      {312, 426},   // 4.84 x (2 x 44) = 425.92: each ingredient keeps its own tier factor
  };
  for (const Case& c : cases) EXPECT_EQ(Item::getBasePrice(c.key), c.price) << c.key;
  // The instance carries the computed price, not the 1 in its row.
  EXPECT_EQ(Item::getInstance(311)->price, 484);
}

TEST_F(ItemTest, PricesAreRecomputedOnlyWhenTheTableReloads) {
  row(131, R"({"kind":"Food","price":37,"weight":1,"size":1,"produce_speed":100,"recipe":{}})");
  EXPECT_EQ(Item::getBasePrice(131), 37);
  // Goes round `row` on purpose: the table changes but the catalogue is not reloaded, so the old
  // 37 must still be served.
  setRow(gm->itemBasicDatas, "131",
         R"({"kind":"Food","price":50,"weight":1,"size":1,"produce_speed":100,"recipe":{}})");
  EXPECT_EQ(Item::getBasePrice(131), 37);
  Item::reloadCatalogue();
  EXPECT_EQ(Item::getBasePrice(131), 50);
  setRow(gm->itemBasicDatas, "131",
         R"({"kind":"Food","price":50,"weight":1,"size":1,"produce_speed":100,"recipe":{"101":1}})");
  // The recipe is held back in the same way as the price until the reload.
  EXPECT_TRUE(Item::getPrototypeRecipe(131)->empty());
  Item::reloadCatalogue();
  EXPECT_EQ(Item::getPrototypeRecipe(131)->size(), 1u);
}

TEST_F(ItemTest, BrokenTableRowsStayDefined) {
  // A recipe cycle and an output of 0 never appear in the table; neither may hang or divide by 0.
  row(136, R"({"kind":"Food","price":5,"weight":1,"size":1,"produce_speed":100,"recipe":{"137":1}})");
  // Closes the cycle: 136 needs 137, which needs 136 again. The price of such a good comes out as
  // 0.
  row(137, R"({"kind":"Food","price":5,"weight":1,"size":1,"produce_speed":100,"recipe":{"136":1}})");
  row(138, R"({"kind":"Food","price":9,"weight":1,"size":1,"produce_speed":100,"output":0,"recipe":{}})");
  EXPECT_EQ(Item::getBasePrice(136), 0);
  // The output of 0 leaves the price of 9 undivided.
  EXPECT_EQ(Item::getBasePrice(138), 9);
}

TEST_F(ItemTest, LoadingRecordsAndTheirFailures) {
  // The kind has blanks around it and a small first letter, and is still recognised. The recipe
  // lists 102 before 101, so that read order and key order differ.
  row(140,
      R"({"kind":"  weapon ","price":12,"weight":3,"size":4,"produce_speed":80,"output":3,"recipe":{"102":2,"101":1}})");
  auto it = Item::getInstance(140);
  EXPECT_EQ(it->kind, Item::Kind::Weapon);
  EXPECT_EQ(it->weight, 3);
  EXPECT_EQ(it->size, 4);
  EXPECT_EQ(it->produceSpeed, 80);
  EXPECT_EQ(it->outputNum, 3);
  ASSERT_EQ(it->recipe.size(), 2u);
  EXPECT_EQ(it->recipe.begin()->first, 102);  // read order kept
  EXPECT_EQ(it->getRecipeString().front(), '[');

  // An unknown kind does not fail the record; it is read as `Unknown`.
  row(139, R"({"kind":"Nothing","price":12,"weight":3,"size":4,"produce_speed":80,"recipe":{}})");
  EXPECT_EQ(Item::getInstance(139)->kind, Item::Kind::Unknown);
  EXPECT_EQ(Item::getInstance(139)->getRecipeString(), "");

  // A record without "size" stops the reading there: the fields before keep their values.
  row(138, R"({"kind":"Food","price":12,"weight":3,"produce_speed":80,"recipe":{}})");
  // Loaded by hand rather than through `getInstance`, so that the result of the load itself can be
  // seen.
  Item partial;
  partial.key = 138;
  EXPECT_FALSE(partial.loadPrototypeData());
  EXPECT_EQ(partial.weight, 3);
  // 9999 is the value `size` has before loading.
  EXPECT_EQ(partial.size, 9999);

  struct Case {
    int key;
    size_t recipeSize;
  };
  // Both keys keep the start values, 9999 for weight and size and 0 for price and speed. 150 still
  // comes with four ingredients, so a filled recipe does not show that the numbers were loaded.
  for (const Case& c : {Case{150, 4u}, Case{0, 0u}}) {
    auto missing = Item::getInstance(c.key);
    EXPECT_EQ(missing->price, 0) << c.key;
    EXPECT_EQ(missing->weight, 9999) << c.key;
    EXPECT_EQ(missing->size, 9999) << c.key;
    EXPECT_EQ(missing->produceSpeed, 0) << c.key;
    EXPECT_EQ(missing->recipe.size(), c.recipeSize) << c.key;
  }
}

TEST_F(ItemTest, SavedFormHoldsOnlyTheKey) {
  auto it = Item::getInstance(101);
  EXPECT_EQ(it->toJSON().dump(), R"({"key":101})");
  Item back;
  // Price and kind are not in the saved form; parsing takes them from the catalogue by the key. An
  // object without a key is refused.
  EXPECT_TRUE(back.parseJSON(it->toJSON()));
  EXPECT_EQ(back.price, Item::getBasePrice(101));
  EXPECT_EQ(back.kind, it->kind);
  EXPECT_FALSE(back.parseJSON(JSONNode::object()));
}

TEST_F(ItemTest, NamesOfUnknownKeys) {
  EXPECT_EQ(Item::getNameByKey(0), Item::getNameByKey(-5));
  // Guards the check above, which would also pass if every key had the same name.
  EXPECT_NE(Item::getNameByKey(101), Item::getNameByKey(102));
}

}  // namespace
