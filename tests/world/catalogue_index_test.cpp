// The indexed look-ups behind the economy: table rows by key, the goods catalogue resolved once per
// load, and prices read through them, each checked against reading the table the long way.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>

#include "core/my_utils.h"
#include "world/buff.h"
#include "world/game_data.h"
#include "world/quest.h"
#include "world/village.h"
#include "world_test_support.h"

namespace {

class CatalogueIndexTest : public WorldTest {
 protected:
  void TearDown() override {
    // The edits below must not reach the other tests.
    gm->init(true);
    WorldTest::TearDown();
  }

  // A member found by scanning the table, as the look-up by key must find it.
  static const JSONNode& scan(const JSONNode& table, const std::string& name) {
    for (const auto& [n, node] : table.members())
      if (n == name) return node;
    return JSONNode::none();
  }

  static Item::Kind kindByScan(const JSONNode& row) {
    const JSONNode& k = row["kind"];
    if (!k.isString()) return Item::Kind::Unknown;
    std::string text(k.stringView());
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.erase(text.begin());
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int i = 0; i <= Item::TOTAL_KIND; ++i) {
      std::string name(enums::name(static_cast<Item::Kind>(i)));
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (name == text) return static_cast<Item::Kind>(i);
    }
    return Item::Kind::Unknown;
  }

  // A village's price factor from the table and its fields, the straightforward way.
  static float referenceFactor(const Village& v, int key, bool bSkipExtra) {
    const float base =
        static_cast<float>(v.priceScoreDic.get(kindByScan(manager()->getItemBasicData(key)), 0)) / 100.0f;
    float extra = 0.0f;
    if (!bSkipExtra) {
      if (auto b = v.getBuff(Buff::Type::Popular_Item); b && b->remainTime() > 0 && b->targetItemKey == key)
        extra = b->buffFactor();
      if (v.quest && v.quest->type == Quest::Type::Purchase && v.quest->targetKey == key &&
          v.quest->progress < v.quest->targetNum)
        extra = -0.15f;
    }
    float f = ((base + 1.0f) + static_cast<float>(v.priceOffsetDic.get(key, 0)) / 100.0f) + extra;
    int uses = 0;
    for (int product : v.unlockedItemKeys)
      if (scan(manager()->getItemBasicData(product)["recipe"], std::to_string(key)).isNumber()) ++uses;
    if (uses >= 1) f += static_cast<float>(uses) * 0.2f;
    bool bMade = false;
    for (int k : v.unlockedItemKeys) bMade = bMade || k == key;
    if (bMade) f *= 0.75f;
    return std::min(std::max(f, 0.05f), 5.0f);
  }

  // The good a villager would hint at, found the long way.
  static int referenceBest(const Village& v) {
    int bestKey = 0;
    float best = 0.0f;
    for (const auto& [key, offset] : v.priceOffsetDic) {
      const float f = referenceFactor(v, key, false);
      if (GameData::Instance->isItemUnlocked(key) && f > best) {
        best = f;
        bestKey = key;
      }
    }
    return best < 1.35f ? 0 : bestKey;
  }

  static GameManager* manager() { return GameManager::Instance(); }
};

TEST_F(CatalogueIndexTest, RowsByKeyFollowTheTableThroughEdits) {
  struct Table {
    JSONNode* table;
    std::string present, absent;
    const JSONNode& (*byKey)(const std::string&);
  };
  const Table tables[] = {
      {&gm->itemBasicDatas, "101", "999",
       [](const std::string& k) -> const JSONNode& {
         return GameManager::Instance()->getItemBasicData(std::stoi(k));
       }},
      {&gm->villageBasicDatas, "1", "31",
       [](const std::string& k) -> const JSONNode& {
         return GameManager::Instance()->getVillageBasicData(std::stoi(k));
       }},
      {&gm->creatureBasicDatas, "9012", "9999",
       [](const std::string& k) -> const JSONNode& {
         return GameManager::Instance()->getCreatureBasicData(k);
       }},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.present);
    EXPECT_EQ(&t.byKey(t.present), &scan(*t.table, t.present));
    EXPECT_TRUE(t.byKey(t.absent).isNone());
    // Replaced in place, added, the whole table swapped for the same rows in the reverse order,
    // removed.
    setRow(*t.table, t.present, R"({"mark":1})");
    EXPECT_EQ(t.byKey(t.present)["mark"].asInt(), 1);
    setRow(*t.table, t.absent, R"({"mark":2})");
    EXPECT_EQ(t.byKey(t.absent)["mark"].asInt(), 2);
    JSONNode reversed = JSONNode::object();
    const JSONNode::Members members = t.table->members();
    for (auto it = members.rbegin(); it != members.rend(); ++it) reversed.set(it->first, it->second);
    *t.table = reversed;
    for (const auto& [name, node] : members) ASSERT_EQ(&t.byKey(name), &scan(*t.table, name)) << name;
    t.table->remove(t.present);
    EXPECT_TRUE(t.byKey(t.present).isNone());
  }
  // Only the key's own decimal text names it.
  setRow(gm->itemBasicDatas, "0102",
         R"({"kind":"Food","price":1,"weight":1,"size":1,"produce_speed":1,"recipe":{}})");
  EXPECT_EQ(&gm->getItemBasicData(102), &scan(gm->itemBasicDatas, "102"));
}

TEST_F(CatalogueIndexTest, CatalogueReadsEveryGoodAsTheTableSays) {
  // Odd rows as well: a kind with blanks and capitals, missing fields, no recipe, keys outside the
  // catalogue's range.
  setRow(gm->itemBasicDatas, "139", R"({"kind":" MAGIC ","price":"x","size":3,"output":2})");
  setRow(gm->itemBasicDatas, "1234",
         R"({"kind":"Tool","price":9,"weight":2,"size":3,"produce_speed":4,"recipe":{"101":2}})");
  setRow(gm->itemBasicDatas, "-7",
         R"({"kind":"Wood","price":5,"weight":1,"size":1,"produce_speed":1,"recipe":{}})");
  Item::reloadCatalogue();
  std::vector<int> keys = Item::getAllKeys();
  keys.insert(keys.end(), {0, 150, 999, 1234, -7});
  for (int key : keys) {
    SCOPED_TRACE(key);
    const JSONNode& row = scan(gm->itemBasicDatas, std::to_string(key));
    const auto num = [&row](const char* f, int fallback) {
      return row[f].isNumber() ? row[f].asInt() : fallback;
    };
    EXPECT_EQ(Item::getPrototypeKind(key), kindByScan(row));
    EXPECT_EQ(Item::getPrototypePrice(key), num("price", 0));
    EXPECT_EQ(Item::getPrototypeWeight(key), num("weight", 9999));
    EXPECT_EQ(Item::getPrototypeSize(key), num("size", 9999));
    EXPECT_EQ(Item::getPrototypeProduceSpeed(key), num("produce_speed", 0));
    EXPECT_EQ(Item::getPrototypeOutput(key), num("output", 1));
    EXPECT_EQ(Item::getPrototypeMappingBuilding(key), row["mapping_building"].asString());
    const std::optional<Dictionary<int, int>> recipe = Item::getPrototypeRecipe(key);
    ASSERT_EQ(recipe.has_value(), row["recipe"].isObject());
    if (!recipe) continue;
    std::vector<int> ingredients;
    for (const auto& [k, n] : *recipe) {
      EXPECT_EQ(scan(row["recipe"], std::to_string(k)).asInt(), n);
      ingredients.push_back(k);
    }
    EXPECT_EQ(Item::getPrototypeIngredients(key), ingredients);
    EXPECT_EQ(Item::findPrototypeRecipe(key)->size(), row["recipe"].size());
  }
}

TEST_F(CatalogueIndexTest, PricesMatchTheStraightforwardReading) {
  GameData::reset();
  // States that touch every part of a price: goods learned, a popular good, an open purchase on a
  // good that is also popular, a purchase already done, a run-out buff.
  for (const auto& v : GameData::Instance->villages)
    for (int k : v->possibleItemKeys)
      if (v->index % 3 == 0) v->unlockItem(k, false, false);
  auto popular = [](int villageIdx, int key, int64_t start) {
    auto b = Buff::getInstance(Buff::Type::Popular_Item);
    b->targetItemKey = key;
    b->startTime = DateTime::fromUnixSeconds(start);
    GameData::Instance->getVillage(villageIdx - 1)->addBuff(b);
  };
  auto purchase = [](int villageIdx, int key, int progress) {
    auto v = GameData::Instance->getVillage(villageIdx - 1);
    v->clearQuest();
    auto q = Quest::getInstance(Quest::Type::Purchase, villageIdx);
    q->targetKey = key;
    q->targetNum = 10;
    q->progress = progress;
    v->quest = q;
  };
  const std::vector<int> unlocked = GameData::Instance->getUnlockedItemList();
  ASSERT_GE(unlocked.size(), 3u);
  popular(1, unlocked[0], 1767225600);  // popular and bought at once: the purchase wins
  purchase(1, unlocked[0], 0);
  popular(2, unlocked[1], 1767225600);
  purchase(2, unlocked[2], 10);                      // bought in full: no longer lowers the price
  popular(3, unlocked[2], 1767225600 - 30 * 86400);  // run out
  // Every village as it is, then the three with extras under random offsets.
  for (int round = 0; round < 24; ++round) {
    for (const auto& v : GameData::Instance->villages) {
      if (round > 0 && v->index > 3) continue;
      SCOPED_TRACE(testing::Message() << "village " << v->index << " round " << round);
      if (round > 0)
        for (auto& [key, offset] : v->priceOffsetDic) offset = MyUtils::randomIntWithin(-30, 30);
      int bestKey = 0;
      float best = 0.0f;
      for (const auto& [key, offset] : v->priceOffsetDic) {
        const float f = referenceFactor(*v, key, false);
        ASSERT_EQ(v->getItemPriceFactor(key, false), f) << key;
        ASSERT_EQ(v->getItemPriceFactor(key, true), referenceFactor(*v, key, true)) << key;
        ASSERT_EQ(v->getItemPrice(key), static_cast<int>(std::nearbyint(static_cast<double>(
                                            f * static_cast<float>(Item::getBasePrice(key))))));
        if (GameData::Instance->isItemUnlocked(key) && f > best) {
          best = f;
          bestKey = key;
        }
      }
      ASSERT_EQ(v->getHighestPriceChangeItemKey(), best < 1.35f ? 0 : bestKey);
    }
  }
}

// The best good is kept between asks; every input of it must make it be found again. Each change
// below moves the best good: two goods A and B of one kind lead, everything else lies far behind.
TEST_F(CatalogueIndexTest, BestGoodFollowsEveryChangeOfItsInputs) {
  GameData::reset();
  GameData& gd = *GameData::Instance;
  // A village with a locked recipe whose ingredient A it neither makes nor uses yet.
  std::shared_ptr<Village> v;
  int a = 0, product = 0;
  for (const auto& cand : gd.villages)
    for (int p : cand->getLockedItems(0))
      for (int k : Item::getPrototypeIngredients(p))
        if (!v && !cand->isItemAProduct(k) && cand->getItemIsIngredientCount(k) == 0) {
          v = cand;
          a = k;
          product = p;
        }
  ASSERT_TRUE(v);
  const Item::Kind kind = Item::getPrototypeKind(a);
  int b = 0, c = 0;
  for (int k : Item::getAllKeys()) {
    if (k == a || v->isItemAProduct(k) || v->getItemIsIngredientCount(k) > 0) continue;
    if (!b && Item::getPrototypeKind(k) == kind) b = k;
    if (!c && Item::getPrototypeKind(k) != kind) c = k;
  }
  ASSERT_TRUE(b && c);
  gd.unlockItem(a);
  gd.unlockItem(b);
  gd.unlockedItemKeyDic.erase(c);
  const Item::Kind cKind = Item::getPrototypeKind(c);
  for (int k = 1; k <= Item::TOTAL_KIND; ++k) v->priceScoreDic[static_cast<Item::Kind>(k)] = 0;
  v->priceScoreDic[kind] = 20;
  for (auto& [key, offset] : v->priceOffsetDic) offset = -30;
  v->priceOffsetDic[a] = 20;
  v->priceOffsetDic[b] = 10;
  v->clearQuest();
  ASSERT_EQ(referenceBest(*v), a);
  ASSERT_EQ(v->getHighestPriceChangeItemKey(), a);

  const std::function<void()> changes[] = {
      [&] { v->priceOffsetDic[b] = 30; },  // B 1.5 over A 1.4
      [&] {
        auto q = Quest::getInstance(Quest::Type::Purchase, v->index);
        q->targetKey = b;
        q->targetNum = 5;
        q->progress = 0;
        v->quest = q;  // B 1.35
      },
      [&] { v->quest->progress = 5; },  // bought: B 1.5 again
      [&] {
        auto buff = Buff::getInstance(Buff::Type::Popular_Item);
        buff->targetItemKey = a;
        v->addBuff(buff);
      },
      [&] { engine::Clock::setFixedUnix(1767225600 + 2 * 86400); },  // the buff runs out
      [&] { v->unlockItem(product, false, false); },                 // a recipe here uses A
      [&] {
        v->priceScoreDic[cKind] = 80;
        v->priceOffsetDic[c] = 30;
        gd.unlockItem(c);  // C only counts once the player has it
      },
      [&] {
        JSONNode row = gm->getItemBasicData(c);
        row.set("kind", std::string(enums::name(kind)));
        gm->itemBasicDatas.set(std::to_string(c), row);
        Item::reloadCatalogue();  // C becomes of A's kind
      },
  };
  int step = 0;
  for (const auto& change : changes) {
    const int before = referenceBest(*v);
    change();
    const int want = referenceBest(*v);
    EXPECT_NE(want, before) << "change " << step << " should move the best good";
    EXPECT_EQ(v->getHighestPriceChangeItemKey(), want) << "after change " << step;
    ++step;
  }
}

}  // namespace
