// The player's actions from the carriage sheet, the tavern and the coupon panels, as world rules on
// a game of the test's own, without a scene: each refusal changes nothing and says why, each action
// that is done changes all of it and reports what it paid or moved.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "core/const.h"
#include "own_game_test_support.h"
#include "world/buff.h"
#include "world/carriage.h"
#include "world/carriage_orders.h"
#include "world/coupon_use.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/tavern.h"
#include "world/temp_data.h"
#include "world/village.h"

namespace {

// Drives the carriage orders, the coupons and the tavern directly and compares the game before and
// after each call. Tests with many variants walk a table of cases: every case builds its own
// carriage or offer, notes the starting figures, makes one call and checks the result. A result
// tests true when the action was done, so one line such as `r ? 5 : 0` covers both outcomes. The
// game and the village are shared by the cases of a test, so figures that earlier cases could have
// moved are set or read again in each round.
class SheetActionsTest : public OwnGameTest {
 public:
  // Static, so that the case lambdas, which capture nothing, can call it without a fixture object.
  static std::shared_ptr<Creature> monster(Creature::Rarity r = Creature::Rarity::Normal, int type = 1) {
    return Creature::getInstance(Creature::Kind::Forest, type, r, false);
  }
  // Compares pointers: only this very carriage counts, not another one with equal figures.
  bool touches(const std::shared_ptr<Carriage>& c) const {
    const auto at = village->getAllContactingCarriages();
    return std::find(at.begin(), at.end(), c) != at.end();
  }
};

// --- The carriage sheet ---

TEST_F(SheetActionsTest, AnEmptyCarriageSellsOnceForItsLevelsMoney) {
  // Each change gives a fresh carriage one reason for refusal. The fixture is passed in as a
  // parameter because the last case has to reach its game.
  const struct {
    const char* name;
    std::function<void(SheetActionsTest&, const std::shared_ptr<Carriage>&)> change;
    CarriageRefusal why;
  } cases[] = {
      {"empty", [](SheetActionsTest&, const std::shared_ptr<Carriage>&) {}, CarriageRefusal::None},
      {"a guard aboard",
       [](SheetActionsTest&, const std::shared_ptr<Carriage>& c) { c->addMonster(monster()); },
       CarriageRefusal::NotEmpty},
      {"cargo aboard",
       [](SheetActionsTest&, const std::shared_ptr<Carriage>& c) { c->incrItem(good(), 1, 10); },
       CarriageRefusal::NotEmpty},
      {"not the player's",
       [](SheetActionsTest& t, const std::shared_ptr<Carriage>& c) { t.game.removeCarriage(c); },
       CarriageRefusal::NotOwned},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    auto c = carriage(2);
    k.change(*this, c);
    // Read after the change, so that what the setup did to the game, such as removing the
    // carriage, is not taken for an effect of the sale.
    const int money = game.money(), carriages = game.getCarriageNumber();
    const CarriageResult r = CarriageOrders::sell(game, c);
    EXPECT_EQ(r.refusal, k.why);
    if (r) {
      EXPECT_EQ(r.money, 3750);
      EXPECT_EQ(game.money(), money + 3750);
      // An index of -1 means that the game no longer lists the carriage.
      EXPECT_EQ(game.getCarriageIndex(c), -1);
      EXPECT_FALSE(touches(c));
      EXPECT_EQ(c->tmpContactingVillage.lock(), nullptr);
      // The second call fails on ownership, before any money moves.
      EXPECT_EQ(CarriageOrders::sell(game, c).refusal, CarriageRefusal::NotOwned) << "sold once";
      EXPECT_EQ(game.money(), money + 3750);
    } else {
      EXPECT_EQ(game.money(), money);
      EXPECT_EQ(game.getCarriageNumber(), carriages);
      // This holds for the carriage taken out of the game as well: removing it from the list
      // leaves its contact with the village in place, so a sale has to cut that contact besides.
      EXPECT_EQ(c->tmpContactingVillage.lock(), village);
    }
  }
  // The orders get their game as an argument; money showing up in the global instance would mean
  // that some step used the singleton instead.
  EXPECT_EQ(GameData::Instance->money(), 0) << "the run's game is not touched";
}

TEST_F(SheetActionsTest, UpgradesArePaidInPointsCountedFromTheLevelsHeld) {
  using A = Carriage::Attr;
  // The plan names the levels to reach, not the levels to add. With 12 points, capacity 11 costs
  // 10 x 1 + 2 = 12 and just fits. Guard 2 and speed 1 cost 2 + 4 + 1 = 7, while guard 2 and speed
  // 7 cost 6 + 7 = 13, one too many.
  const struct {
    const char* name;
    Dictionary<A, int> levels;
    CarriageRefusal why;
    int spent;
  } cases[] = {
      {"ten capacity levels for one point each and the eleventh for two",
       {{A::Capacity, 11}},
       CarriageRefusal::None,
       12},
      {"two guard levels for two and four", {{A::Guard, 2}, {A::Speed, 1}}, CarriageRefusal::None, 7},
      {"nothing raised", {}, CarriageRefusal::None, 0},
      {"one point too many", {{A::Guard, 2}, {A::Speed, 7}}, CarriageRefusal::PointsShort, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    auto c = carriage(13);
    // The expected costs are worked out against exactly 12 points, so another starting figure
    // stops the test here.
    ASSERT_EQ(c->upgradePts, 12);
    const int capacity = c->maxCapacity, guards = c->maxMonsters;
    const CarriageResult r = CarriageOrders::upgrade(*c, k.levels);
    EXPECT_EQ(r.refusal, k.why);
    EXPECT_EQ(r.pointsSpent, k.spent);
    EXPECT_EQ(c->upgradePts, 12 - k.spent);
    for (int i = 0; i < static_cast<int>(A::TOTAL); ++i) {
      const auto a = static_cast<A>(i);
      // An attribute the plan leaves out reads as 0. After a refusal all levels must still be 0,
      // even guard 2, which the points could have paid for alone: a plan is carried out whole or
      // not at all.
      EXPECT_EQ(c->getUpgradedAttrLv(a), r ? k.levels.get(a, 0) : 0) << i;
    }
    // Compares two truth values: the capacity has to grow when the plan raised it and stay put
    // otherwise.
    EXPECT_EQ(c->maxCapacity > capacity, r && k.levels.get(A::Capacity, 0) > 0) << "the figures follow";
    EXPECT_EQ(c->maxMonsters, guards + (r ? k.levels.get(A::Guard, 0) : 0));
  }
  // A point earned while the plan was made stays with the carriage; a plan below a level held is stale.
  auto c = carriage(3);
  // Two points at the start: armor 1 leaves one, the earned point makes two, armor 2 leaves one.
  // The order must subtract its cost from the points now held, or the earned one would be lost.
  ASSERT_TRUE(CarriageOrders::upgrade(*c, {{A::Armor, 1}}));
  c->upgradePts += 1;
  ASSERT_TRUE(CarriageOrders::upgrade(*c, {{A::Armor, 2}}));
  EXPECT_EQ(c->upgradePts, 1);
  // Armor is held at 2 and the plan says 1, so the whole plan is refused, together with the speed
  // level that the remaining point could have bought.
  EXPECT_EQ(CarriageOrders::upgrade(*c, {{A::Armor, 1}, {A::Speed, 1}}).refusal,
            CarriageRefusal::PlanChanged);
  EXPECT_EQ(c->getUpgradedAttrLv(A::Speed), 0);
  EXPECT_EQ(c->upgradePts, 1);
}

TEST_F(SheetActionsTest, AResetCostsOneCrystalPerPointHeldAndOnlyThePriceAsked) {
  // The price is 5, one crystal for each point spent below. The second case has plenty of crystals
  // but agreed to 4, so it must end without a payment at either price.
  const struct {
    const char* name;
    int crystals;
    int confirmed;
    CarriageRefusal why;
  } cases[] = {
      {"paid", 100, 5, CarriageRefusal::None},
      {"asked for another price", 100, 4, CarriageRefusal::PlanChanged},
      {"too few crystals", 4, 5, CarriageRefusal::NoCrystal},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    auto c = carriage(8);
    ASSERT_TRUE(CarriageOrders::upgrade(*c, {{Carriage::Attr::Capacity, 5}}));
    ASSERT_EQ(c->upgradePts, 2);
    ASSERT_EQ(c->getConsumedUpgradePts(), 5);
    game.setCrystal(k.crystals);
    const CarriageResult r = CarriageOrders::resetUpgrades(game, *c, k.confirmed);
    EXPECT_EQ(r.refusal, k.why);
    EXPECT_EQ(r.crystalsPaid, r ? 5 : 0);
    EXPECT_EQ(game.crystal(), k.crystals - r.crystalsPaid);
    // The 5 points spent come back to the 2 left over, which makes 7 again.
    EXPECT_EQ(c->upgradePts, r ? 7 : 2);
    EXPECT_EQ(c->getUpgradedAttrLv(Carriage::Attr::Capacity), r ? 0 : 5);
  }
  auto fresh = carriage(8);
  // Nothing was spent, so the agreed price of 0 is correct, yet the call is refused and not
  // reported as a free reset.
  EXPECT_EQ(CarriageOrders::resetUpgrades(game, *fresh, 0).refusal, CarriageRefusal::NothingToReset);
}

TEST_F(SheetActionsTest, ADropMakesAChestWorthItsShareOnTheCarriagesCell) {
  TempData& run = *TempData::Instance();
  const int key = good();
  // A chest takes its share of the purchase cost: 1005 x 3 / 10 = 301.5, rounded to 302. Cargo
  // that cost nothing has no share to pass on and is valued at the base price per unit.
  const struct {
    const char* name;
    int worth;  // paid for the 10 units
    int n;
    CarriageRefusal why;
    int chestWorth;
  } cases[] = {
      {"3 of 10 bought for 1005", 1005, 3, CarriageRefusal::None, 302},
      {"a gift is valued at the base price", 0, 2, CarriageRefusal::None, Item::getBasePrice(key) * 2},
      {"all of it", 1005, 10, CarriageRefusal::None, 1005},
      {"less than one unit", 1005, 0, CarriageRefusal::NothingChosen, 0},
      {"more than aboard", 1005, 11, CarriageRefusal::CargoShort, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // The cases drop on the same cell of one shared run. A chest left by an earlier case would
    // make a refused drop look as if it had been done.
    run.clearChests();
    auto c = carriage();
    c->currAxis = {40, 41};
    ASSERT_TRUE(c->incrItem(key, 10, k.worth));
    const CarriageResult r = CarriageOrders::drop(run, *c, key, k.n);
    EXPECT_EQ(r.refusal, k.why);
    const auto chest = run.chestDic.get(c->currAxis, nullptr);
    // Fatal, because the checks below dereference the chest when the drop was done.
    ASSERT_EQ(chest != nullptr, r.done());
    EXPECT_EQ(c->getItemNumber(key), r ? 10 - k.n : 10);
    if (r) {
      EXPECT_EQ(chest->getItemNumber(key), k.n);
      EXPECT_EQ(chest->getItemWorth(key), k.chestWorth);
      // Uses the worth the result reports and not the chest's: a gift is aboard at 0 while its
      // chest is valued at the base price.
      EXPECT_EQ(c->getItemWorth(key), k.worth - r.worth);
    }
  }
}

TEST_F(SheetActionsTest, ADismissedGuardIsGoneForGoodAndTheFiguresFollow) {
  auto c = carriage();
  auto guard = monster(Creature::Rarity::Normal, 4);
  ASSERT_TRUE(c->addMonster(guard));
  // Brings the upkeep up to date with the guard aboard. After the dismissal the test does not call
  // this again, so the order itself has to recompute the figures.
  c->init();
  const int upkeep = c->maintainCost;
  // The upkeep without a guard is 10. Were it no higher with one, the check after the dismissal
  // would prove nothing.
  ASSERT_GT(upkeep, 10);
  ASSERT_TRUE(CarriageOrders::dismissGuard(*c, guard));
  EXPECT_FALSE(c->hasMonsters());
  EXPECT_EQ(c->maintainCost, 10) << "the carriage's figures are recomputed";
  EXPECT_EQ(guard->belongCarriage.lock(), nullptr);
  // A guard who has already left and a null guard get the same refusal.
  EXPECT_EQ(CarriageOrders::dismissGuard(*c, guard).refusal, CarriageRefusal::GuardGone);
  EXPECT_EQ(CarriageOrders::dismissGuard(*c, nullptr).refusal, CarriageRefusal::GuardGone);
}

// --- Coupons ---

TEST_F(SheetActionsTest, ACouponStartsItsBuffOnceAndIsKeptWhenRefused) {
  auto c = carriage();
  const Coupon::Type exp = Coupon::Type::Exp_More;
  game.addCoupon(exp);
  // Held from the start, so that the refusals of the tavern coupon below cannot come from a lack
  // of coupons.
  game.addCoupon(Coupon::Type::Tavern);
  CouponResult r = CouponUse::onCarriage(game, *c, exp);
  ASSERT_TRUE(r);
  ASSERT_NE(r.buff, nullptr);
  EXPECT_EQ(r.buff->type, Buff::Type::Exp_More);
  EXPECT_TRUE(c->hasBuff(Buff::Type::Exp_More));
  EXPECT_EQ(game.getCouponNumber(exp), 0);
  // A second coupon is needed here; without one the refusal could be for the missing coupon and
  // not for the running buff.
  game.addCoupon(exp);
  EXPECT_EQ(CouponUse::onCarriage(game, *c, exp).refusal, CouponRefusal::BuffRunning);
  EXPECT_EQ(game.getCouponNumber(exp), 1) << "a running buff keeps the coupon";
  EXPECT_EQ(CouponUse::onVillage(game, *village, Coupon::Type::Tavern).refusal, CouponRefusal::TavernOnly);
  EXPECT_EQ(CouponUse::onCarriage(game, *c, Coupon::Type::Tavern).refusal, CouponRefusal::TavernOnly);
  EXPECT_EQ(game.getCouponNumber(Coupon::Type::Tavern), 1);
  // No such coupon has been added yet, so the village must stay without the buff. The same call
  // succeeds once the coupon is there.
  EXPECT_EQ(CouponUse::onVillage(game, *village, Coupon::Type::Build_Cheaper).refusal,
            CouponRefusal::NoCoupon);
  EXPECT_FALSE(village->hasBuff(Buff::Type::Build_Cheaper));
  game.addCoupon(Coupon::Type::Build_Cheaper);
  r = CouponUse::onVillage(game, *village, Coupon::Type::Build_Cheaper);
  ASSERT_TRUE(r);
  EXPECT_TRUE(village->hasBuff(Buff::Type::Build_Cheaper));
  EXPECT_EQ(game.getCouponNumber(Coupon::Type::Build_Cheaper), 0);
}

// --- The tavern ---

TEST_F(SheetActionsTest, AHireCostsTheMonstersOwnPriceAndOnlyThePriceAgreedTo) {
  // The wrong prices lie on both sides of the real one. At 1000 the agreed price is also more than
  // the 500 crystals held, and the answer is still that the price changed.
  const struct {
    Creature::Rarity rarity;
    int type;
    int agreed;  // the price the window asked; -1: the monster's own
    HireRefusal why;
  } cases[] = {
      {Creature::Rarity::Normal, 1, -1, HireRefusal::None},
      {Creature::Rarity::Legendary, 12, -1, HireRefusal::None},
      {Creature::Rarity::Rare, 2, 0, HireRefusal::PriceChanged},
      {Creature::Rarity::Rare, 2, 1000, HireRefusal::PriceChanged},
  };
  for (const auto& k : cases) {
    auto c = carriage();
    auto m = monster(k.rarity, k.type);
    // Leaves the monster under test as the only offer, so the list size alone tells whether it was
    // hired.
    village->clearMonsters();
    village->addMonster(m);
    game.setCrystal(500);
    const int price = m->getHireCost();
    SCOPED_TRACE(price);
    const HireResult r = Tavern::hire(game, *village, c, m, k.agreed < 0 ? price : k.agreed);
    EXPECT_EQ(r.refusal, k.why);
    EXPECT_EQ(r.crystalsPaid, r ? price : 0);
    EXPECT_EQ(game.crystal(), 500 - r.crystalsPaid);
    EXPECT_EQ(c->getMonstersNumber(), r ? 1 : 0);
    EXPECT_EQ(village->monsterList.size(), r ? 0u : 1u);
  }
  // The loop takes its price from the monster and would agree with whatever that returned; this
  // pins one price as a number.
  EXPECT_EQ(monster(Creature::Rarity::Legendary, 12)->getHireCost(), 117);
}

TEST_F(SheetActionsTest, ARefreshIsPaidByACouponCrystalsOrAVideo) {
  // A refresh costs 8 crystals: 20 become 12, and 7 are one short. Paying in crystals leaves a
  // held coupon alone, and lacking a coupon does not fall back on crystals.
  const struct {
    RefreshPayment payment;
    int coupons, crystals;
    RefreshRefusal why;
    int couponsAfter, crystalsAfter, videos;
  } cases[] = {
      {RefreshPayment::Coupon, 1, 20, RefreshRefusal::None, 0, 20, 0},
      {RefreshPayment::Coupon, 0, 20, RefreshRefusal::NoCoupon, 0, 20, 0},
      {RefreshPayment::Crystals, 1, 20, RefreshRefusal::None, 1, 12, 0},
      {RefreshPayment::Crystals, 0, 7, RefreshRefusal::NoCrystal, 0, 7, 0},
      {RefreshPayment::Video, 0, 0, RefreshRefusal::None, 0, 0, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.payment) * 100 + k.coupons * 10 + k.crystals);
    while (game.getCouponNumber(Coupon::Type::Tavern) > 0) game.consumeCoupon(Coupon::Type::Tavern);
    for (int i = 0; i < k.coupons; ++i) game.addCoupon(Coupon::Type::Tavern);
    game.setCrystal(k.crystals);
    // The count grows over the life of the game, so the cases compare its rise and not its value.
    const int videos = game.getStatisticsData(Const::StatisticsType::WATCH_VIDEO_COUNT);
    auto old = monster();
    village->clearMonsters();
    village->addMonster(old);
    const RefreshResult r = Tavern::refresh(game, *village, k.payment);
    EXPECT_EQ(r.refusal, k.why);
    EXPECT_EQ(game.getCouponNumber(Coupon::Type::Tavern), k.couponsAfter);
    EXPECT_EQ(game.crystal(), k.crystalsAfter);
    EXPECT_EQ(r.crystalsPaid, k.crystals - k.crystalsAfter);
    EXPECT_EQ(game.getStatisticsData(Const::StatisticsType::WATCH_VIDEO_COUNT), videos + k.videos);
    const auto& offer = village->monsterList;
    // The old monster is recognised by its pointer, so a newly drawn one of the same kind does not
    // count as it. After a refusal it must still be on offer.
    EXPECT_EQ(std::find(offer.begin(), offer.end(), old) == offer.end(), r.done()) << "a new offer is drawn";
  }
}

}  // namespace
