// Route stops and their trade rules: deep copies, saved forms and the stop's village.
#include <gtest/gtest.h>

#include "world/trade_spot.h"
#include "world/village.h"
#include "world_test_support.h"

namespace {

// Adds nothing to WorldTest but a suite name. TargetVillage relies on the village list being empty
// when a test starts, since it checks the first and last entries by number.
class TradeRouteTest : public WorldTest {};

std::shared_ptr<TradeRule> rule(int key, int number, bool selling) {
  auto r = TradeRule::getInstance();
  r->itemKey = key;
  r->number = number;
  r->bSelling = selling;
  return r;
}

TEST_F(TradeRouteTest, CopyIsDeepAndKeepsSlots) {
  auto spot = TradeSpot::getInstance(7);
  // The slots have gaps on purpose: a copy that packed its rules together would give 0, 1, 2
  // instead of 0, 2, 5.
  spot->ruleDic.set(0, rule(101, 5, false));
  spot->ruleDic.set(2, rule(105, 20, true));
  spot->ruleDic.set(5, rule(203, 1, false));
  auto c = spot->copy();
  EXPECT_EQ(c->villageIdx, 7);
  std::vector<int> slots;
  for (const auto& [slot, r] : c->ruleDic) slots.push_back(slot);
  EXPECT_EQ(slots, (std::vector<int>{0, 2, 5}));
  // Changes made through the copy must not reach the original, which proves that the rules
  // themselves were duplicated and not just the dictionary of pointers.
  c->ruleDic.at(2)->number = 99;
  c->ruleDic.at(2)->bSelling = false;
  EXPECT_EQ(spot->ruleDic.at(2)->number, 20);
  EXPECT_TRUE(spot->ruleDic.at(2)->bSelling);
  EXPECT_NE(c->ruleDic.at(0).get(), spot->ruleDic.at(0).get());
}

TEST_F(TradeRouteTest, SavedForms) {
  // The text is compared whole, so the order of the members is part of the saved form.
  EXPECT_EQ(rule(105, 20, true)->toJSON().dump(), R"({"itemKey":105,"number":20,"bSelling":true})");
  auto empty = TradeSpot::getInstance(4);
  EXPECT_EQ(empty->toJSON().dump(), R"({"villageIdx":4,"ruleDic":{}})");
  auto back = TradeSpot::getInstanceFromJSON(empty->toJSON());
  EXPECT_EQ(back->villageIdx, 4);
  EXPECT_TRUE(back->ruleDic.empty());

  auto spot = TradeSpot::getInstance(9);
  // Slot 3 is stored before slot 1 so that insertion order and key order differ; after the round
  // trip the first entry must still be 3.
  spot->ruleDic.set(3, rule(302, 8, true));
  spot->ruleDic.set(1, rule(101, 2, false));
  auto again = TradeSpot::getInstanceFromJSON(spot->toJSON());
  EXPECT_EQ(again->toJSON().dump(), spot->toJSON().dump());
  EXPECT_EQ(again->ruleDic.begin()->first, 3);
}

TEST_F(TradeRouteTest, ReadingFailsOnMissingOrMistypedMembers) {
  // villageIdx is the value expected in the object after reading, also when reading fails. The
  // number is read before the rules, so it stays 3 when a rule lacks bSelling, but stays at the
  // default 0 when it is given as a string.
  struct Case {
    const char* json;
    bool ok;
    int villageIdx;
  };
  const Case cases[] = {
      {R"({"villageIdx":3})", false, 3},  // no rules: the number read before stays
      {R"({"ruleDic":{}})", false, 0},
      {R"({"villageIdx":"3","ruleDic":{}})", false, 0},
      {R"({"villageIdx":3,"ruleDic":{"0":{"itemKey":101,"number":1}}})", false, 3},
      {R"({"villageIdx":3,"ruleDic":{"0":{"itemKey":101,"number":1,"bSelling":false}}})", true, 3},
  };
  for (const Case& c : cases) {
    JSONNode node;
    ASSERT_TRUE(JSONNode::parse(c.json, node));
    // A fresh object for each case keeps a number read by an earlier case from passing as this
    // one's.
    TradeSpot s;
    EXPECT_EQ(s.parseJSON(node), c.ok) << c.json;
    EXPECT_EQ(s.villageIdx, c.villageIdx) << c.json;
  }
}

TEST_F(TradeRouteTest, TargetVillage) {
  for (int n = 1; n <= 30; ++n) {
    auto v = std::make_shared<Village>();
    v->index = n;
    GameData::Instance->villages.push_back(v);
  }
  // Village numbers start at 1, so 30 finds the last of the thirty and 1 the first. Zero and
  // negative numbers find no village and give no name.
  EXPECT_EQ(TradeSpot::getInstance(30)->getTargetVillage(), GameData::Instance->villages.back());
  EXPECT_EQ(TradeSpot::getInstance(1)->getTargetVillage()->index, 1);
  EXPECT_EQ(TradeSpot::getInstance(0)->getTargetVillage(), nullptr);
  EXPECT_FALSE(TradeSpot::getInstance(0)->getTargetVillageName().has_value());
  EXPECT_FALSE(TradeSpot::getInstance(-2)->getTargetVillageName().has_value());
  EXPECT_TRUE(TradeSpot::getInstance(2)->getTargetVillageName().has_value());
}

}  // namespace
