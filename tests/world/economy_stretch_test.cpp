// The seeded late-game economy run for a stretch must end in exactly the villages it always ended in:
// the fast lookups (catalogue rows, kinds, ingredient counts, one pricing per step) change no result.
// The expected digests were recorded with the straightforward code that looked every row up anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include "engine/random.h"
#include "world/buff.h"
#include "world/game_data.h"
#include "world/quest.h"
#include "world/village.h"
#include "world/villager.h"
#include "world_test_support.h"

namespace {

constexpr int64_t kStart = 1767225600;

class EconomyStretchTest : public WorldTest {
 protected:
  // A grown world: villages that learned from 2 to all 10 of their goods, every land built up,
  // every building upgraded, stocks of goods brought in, a day of economy behind it.
  static void growLateGame() {
    GameData::reset();
    for (const auto& v : GameData::Instance->villages) {
      const size_t learned = std::min(v->possibleItemKeys.size(), static_cast<size_t>(2 + v->index % 9));
      for (size_t k = 0; k < learned; ++k) v->unlockItem(v->possibleItemKeys[k], false, false);
      v->activity = 20000;
      v->develop(200, true);
      for (const auto& bd : v->getBuildingList())
        if (bd->type != Building::Type::Unknown)
          for (int i = 0; i < 4; ++i) bd->upgrade();
      v->init(false);
      bringGoods(*v, 0);
      v->checkProgress(86400);
    }
  }

  // What carriages would do at a stop: sell the village goods it does not make (ingredients of its
  // recipes among them) and buy some of its products.
  static void bringGoods(Village& v, int round) {
    for (int key : v.possibleItemKeys)
      if (const auto recipe = Item::getPrototypeRecipe(key))
        for (const auto& [ingredient, count] : *recipe)
          v.incrItem(ingredient, static_cast<float>(count * 4 + round % 7));
    for (int key : Item::getAllKeysByTier(1 + (v.index + round) % 3))
      if ((key + v.index + round) % 5 == 0 && !v.isItemUnlocked(key)) v.incrItem(key, 12.5f);
    for (int key : v.productItemKeys) {
      const int n = v.getItemNumber(key);
      if (n > 1) v.decrItem(key, static_cast<float>(n / 2));
    }
  }

  // Price extras that the stretch has to carry: a popular good in village 1 and an open purchase
  // quest in village 2.
  static void addPriceExtras() {
    auto v1 = GameData::Instance->getVillage(0);
    auto buff = Buff::getInstance(Buff::Type::Popular_Item);
    buff->targetItemKey = v1->decidePopularItemKey();
    v1->addBuff(buff);
    auto v2 = GameData::Instance->getVillage(1);
    v2->clearQuest();
    auto q = Quest::getInstance(Quest::Type::Purchase, v2->index);
    GameData::Instance->addQuest(q);
    v2->quest = q;
  }

  // Time fed to every village a minute at a time (each 180 s tick still on its own), the clock
  // moving along; a round of trade every 900 s.
  static void feedTime(int seconds, int64_t& now) {
    for (int s = 0; s < seconds; s += 60) {
      now += 60;
      engine::Clock::setFixedUnix(now);
      for (const auto& v : GameData::Instance->villages) v->checkProgress(60);
      if ((now - kStart) % 900 == 0)
        for (const auto& v : GameData::Instance->villages)
          bringGoods(*v, static_cast<int>((now - kStart) / 900));
    }
  }

  static uint64_t fnv(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
  }
  static std::string f(float x) { return std::to_string(std::bit_cast<uint32_t>(x)) + ","; }
  static std::string i(int64_t x) { return std::to_string(x) + ","; }

  struct Digest {
    uint64_t prices, stock, offsets, villagers, monsters, land, needs, clock;
  };

  static Digest digest() {
    std::string prices, stock, offsets, villagers, monsters, land, needs, clock;
    for (const auto& v : GameData::Instance->villages) {
      for (int key : Item::getAllKeys())
        prices += i(v->getItemPrice(key)) + f(v->getItemPriceFactor(key, false)) +
                  f(v->getItemPriceFactor(key, true));
      prices += i(v->getHighestPriceChangeItemKey()) + "|";
      for (const auto& [key, n] : v->itemDic) stock += i(key) + f(n);
      stock += f(v->remainCapacity) + f(v->remainLoading) + f(v->maxCapacity) + f(v->maxLoading) + "|";
      for (const auto& [key, speed] : v->itemProduceSpeedDic) stock += i(key) + f(speed);
      for (const auto& [key, o] : v->priceOffsetDic) offsets += i(key) + i(o);
      offsets += "|";
      for (const auto& vg : v->villagerList)
        villagers += i(static_cast<int>(vg->kind)) + i(vg->type) + i(vg->bUseful) +
                     i(static_cast<int>(vg->evalMode)) + i(vg->evalVillageIdx) + i(vg->evalItemKey);
      villagers += i(v->remainUsefulNum) + "|";
      for (const auto& m : v->monsterList)
        monsters += i(static_cast<int>(m->kind)) + i(m->type) + i(static_cast<int>(m->rarity)) + i(m->level) +
                    i(m->pCon) + i(m->pAtt) + i(m->pDef);
      monsters += "|";
      for (const auto& [c, bd] : v->buildingDic)
        land += i(c.x) + i(c.y) + i(static_cast<int>(bd->type)) + i(bd->level) + i(bd->itemKey()) +
                i(bd->workers) + i(bd->bShutdown);
      land += i(v->prosperity) + i(v->level) + i(v->population) + i(v->maxPopulation) + i(v->activity) + "|";
      for (const auto& [key, n] : v->needDic) needs += i(key) + i(n) + i(v->needRemainDic.get(key, -1));
      for (int key : v->unlockedItemKeys) needs += i(key);
      needs += i(v->happiness);
      if (v->quest)
        needs += i(static_cast<int>(v->quest->type)) + i(v->quest->targetKey) + i(v->quest->targetNum);
      needs += "|";
      clock += i(v->elapsedTime) + i(v->devElaspedTime);
    }
    // The number of draws taken shows in the generator's next value.
    std::mt19937 next = engine::Random::engine();
    clock += i(next());
    return {fnv(prices),   fnv(stock), fnv(offsets), fnv(villagers),
            fnv(monsters), fnv(land),  fnv(needs),   fnv(clock)};
  }

  static void expectDigest(const Digest& got, const Digest& want) {
    EXPECT_EQ(got.prices, want.prices) << "prices";
    EXPECT_EQ(got.stock, want.stock) << "stock";
    EXPECT_EQ(got.offsets, want.offsets) << "offsets";
    EXPECT_EQ(got.villagers, want.villagers) << "villagers";
    EXPECT_EQ(got.monsters, want.monsters) << "monsters";
    EXPECT_EQ(got.land, want.land) << "land";
    EXPECT_EQ(got.needs, want.needs) << "needs";
    EXPECT_EQ(got.clock, want.clock) << "clock";
  }
};

// Two development periods a minute at a time, a day's change of prices and needs between them, then a
// full day's catch-up in one call.
TEST_F(EconomyStretchTest, LateGameStretchEndsInTheRecordedVillages) {
  growLateGame();
  addPriceExtras();
  int64_t now = kStart;
  feedTime(Village::DEVELOP_PERIOD, now);
  for (const auto& v : GameData::Instance->villages) {
    v->processPriceChange(1, false);
    v->initNeed();
  }
  feedTime(Village::DEVELOP_PERIOD, now);
  const Digest mid = digest();
  // The stretch reaches what the digests guard: price hints from the villagers.
  int highPriceHints = 0;
  for (const auto& v : GameData::Instance->villages)
    for (const auto& vg : v->villagerList)
      highPriceHints += vg->evalMode == Villager::EvaluateMode::High_Price_Item;
  EXPECT_GT(highPriceHints, 10);
  for (const auto& v : GameData::Instance->villages) v->checkProgress(86400);
  const Digest end = digest();

  const Digest wantMid{0x75b16c0f83d34adb, 0x903af50d2a3f4afe, 0x1dee380a671e2225, 0x46e11ec2584f2579,
                       0x21e7dd33f80bab37, 0x51792551be8485bd, 0x26880adb57d44160, 0xd00b4942674ef800};
  const Digest wantEnd{0x75b16c0f83d34adb, 0xf8306e71ab25732c, 0x1dee380a671e2225, 0xe6a295b7c9af860b,
                       0x661f1697b131c930, 0x51792551be8485bd, 0x26880adb57d44160, 0x2f19acbb3b26dcd6};
  expectDigest(mid, wantMid);
  expectDigest(end, wantEnd);
}

}  // namespace
