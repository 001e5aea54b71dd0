// Buffs and coupons: their numbers from the coupons table, the remaining time with its clock check,
// the one rule that crosses between the two numberings, and the saved forms.
#include <gtest/gtest.h>

#include "core/my_utils.h"
#include "world/buff.h"
#include "world/coupon.h"
#include "world_test_support.h"

namespace {

// Checks buffs and coupons against rows put into the coupons table. A buff holds only its type,
// start time and target; its effect and duration are looked up through the related coupon, and
// remainTime works them out against the current time. The tests set the rows first, then build
// buffs whose start is shifted from now, so the expected seconds are exact.
class BuffCouponTest : public WorldTest {
 protected:
  // A negative number of seconds puts the start in the future, which is how the cases imitate a
  // clock that was set back.
  std::shared_ptr<Buff> startedAgo(Buff::Type type, int seconds) {
    auto b = Buff::getInstance(type);
    b->startTime = MyUtils::adjustDateTime(MyUtils::getNowDate(), static_cast<float>(-seconds));
    return b;
  }
};

TEST_F(BuffCouponTest, RemainingTimeAndTheClockCheck) {
  setRow(gm->couponBasicDatas, "Exp_More", R"({"effect": 50, "duration": 14400})");
  setRow(gm->couponBasicDatas, "Popular_Item", R"({"effect": 30, "duration": 3600})");
  struct Case {
    Buff::Type type;
    int startedAgo;
    int left;
  } cases[] = {
      {Buff::Type::Exp_More, 100, 14300},
      {Buff::Type::Exp_More, -100, 0},  // started in the future: the clock was set back
      {Buff::Type::Exp_More, 14400, 0},
      {Buff::Type::Exp_More, 20000, 0},
      {Buff::Type::Popular_Item, -600, 4200},  // set back by less than the margin
      {Buff::Type::Extra_Profit, 1000000, 999999999},
      {Buff::Type::Lucky_Bless, 31 * 86400, 0},
      {Buff::Type::Lucky_Bless, 29 * 86400, 86400},
      {Buff::Type::Lucky_Bless, -86400, 31 * 86400},  // special buffs skip the clock check
      {Buff::Type::Unknown, 0, 0},
  };
  // What is left is the duration less the time since the start: 14400 - 100 = 14300, and never
  // below 0. A start 100 s ahead gives 14500 and is refused, while Popular_Item at 3600 + 600 =
  // 4200 passes, so the limit is not the buff's own duration. Lucky_Bless runs 30 days, and
  // Extra_Profit gives the same large number however old it is.
  for (const Case& c : cases) {
    EXPECT_EQ(startedAgo(c.type, c.startedAgo)->remainTime(), c.left)
        << enums::toString(c.type) << " started " << c.startedAgo << " s ago";
  }
  engine::LogCapture log;
  // The refused case also writes a log line with the computed 14400 + 100 = 14500 and the start
  // 100 s after midnight.
  startedAgo(Buff::Type::Exp_More, -100)->remainTime();
  EXPECT_TRUE(
      log.contains("player has adjusted system time to cheat! val: 14500, startTime: 2026-01-01 00:01:40"))
      << log.text();
}

TEST_F(BuffCouponTest, BuffsTakeTheirNumbersFromTheCouponOneAbove) {
  setRow(gm->couponBasicDatas, "Exp_More", R"({"effect": 50, "duration": 14400})");
  setRow(gm->couponBasicDatas, "Popular_Item", R"({"effect": 30, "duration": 7200})");
  setRow(gm->couponBasicDatas, "Build_Cheaper", R"({"effect": 70, "duration": 1000})");
  setRow(gm->couponBasicDatas, "Reclaim_Cheaper", R"({"effect": 60, "duration": 2000})");
  // The tavern coupon sits one number below Exp_More, so a buff type used directly as a coupon
  // type would pick up 99 and 9999 here.
  setRow(gm->couponBasicDatas, "Tavern", R"({"effect": 99, "duration": 9999})");
  struct Case {
    Buff::Type buff;
    Coupon::Type coupon;
    int effect, duration;
  } cases[] = {
      {Buff::Type::Exp_More, Coupon::Type::Exp_More, 50, 14400},
      {Buff::Type::Popular_Item, Coupon::Type::Popular_Item, 30, 7200},
      {Buff::Type::Build_Cheaper, Coupon::Type::Build_Cheaper, 70, 1000},
      {Buff::Type::Reclaim_Cheaper, Coupon::Type::Reclaim_Cheaper, 60, 2000},
  };
  // Each row has its own effect and duration, so a lookup that lands on a neighbour fails. The
  // mapping is checked both ways.
  for (const Case& c : cases) {
    EXPECT_EQ(Buff::getRelatedCouponType(c.buff), c.coupon);
    EXPECT_EQ(Buff::getRelatedBuffType(c.coupon), c.buff);
    EXPECT_EQ(Buff::getBuffEffect(c.buff), c.effect);
    EXPECT_FLOAT_EQ(Buff::getBuffEffectFactor(c.buff), c.effect / 100.0f);
    EXPECT_EQ(Buff::getDuration(c.buff), c.duration);
  }
  // The tavern coupon starts no buff, and buffs without a coupon take no coupon's numbers.
  EXPECT_EQ(Buff::getRelatedBuffType(Coupon::Type::Tavern), Buff::Type::Unknown);
  EXPECT_EQ(Buff::getRelatedCouponType(Buff::Type::Extra_Profit), Coupon::Type::Unknown);
  EXPECT_EQ(Buff::getBuffEffect(Buff::Type::Lucky_Bless), 0);
  EXPECT_EQ(Buff::getDuration(Buff::Type::Extra_Profit), 0);
}

TEST_F(BuffCouponTest, CouponRowsKeysAndTargets) {
  setRow(gm->couponBasicDatas, "Build_Cheaper", R"({"target": "village", "effect": 70})");
  // The row names only target and effect; the colour and the duration fall back to "ffffff" and 0.
  auto c = Coupon::getInstance(Coupon::Type::Build_Cheaper);
  EXPECT_EQ(c->colorHex, "ffffff");  // the row has no colour
  EXPECT_EQ(Coupon::getPrototypeColorHex(Coupon::Type::Build_Cheaper), "ffffff");
  EXPECT_EQ(c->effect, 70);
  EXPECT_EQ(c->duration, 0);
  EXPECT_TRUE(c->isWorkingOnVillage());
  EXPECT_FLOAT_EQ(c->effectFactor(), 0.7f);

  struct KeyCase {
    int key;
    bool correct;
    Coupon::Type type;
  } keys[] = {{30000, true, Coupon::Type::Popular_Item},
              {10000, true, Coupon::Type::Tavern},
              {59999, true, Coupon::Type::Reclaim_Cheaper},
              {60000, false, Coupon::Type::Unknown},
              {9999, false, Coupon::Type::Unknown}};
  // A key is the type times 10000 plus a remainder: 59999 / 10000 is 5, Reclaim_Cheaper. 9999
  // gives 0 and 60000 gives 6, both outside the coupon types.
  for (const KeyCase& k : keys) {
    EXPECT_EQ(Coupon::isCorrectKey(k.key), k.correct) << k.key;
    // parseKey is asked only about keys that passed isCorrectKey.
    if (k.correct) {
      EXPECT_EQ(Coupon::parseKey(k.key), k.type) << k.key;
    }
  }
  EXPECT_EQ(Coupon::getKey(Coupon::Type::Reclaim_Cheaper), 50000);

  // Every coupon of the shipped table is spent on a village or a carriage.
  gm->init(true);
  std::vector<Coupon::Type> village = Coupon::getAllWorkingOnVillageTypes();
  std::vector<Coupon::Type> carriage = Coupon::getAllWorkingOnCarriageTypes();
  EXPECT_EQ(village.size() + carriage.size(), Coupon::getAllTypes().size());
}

TEST_F(BuffCouponTest, SavedFormsRoundTrip) {
  auto b = Buff::getInstance(Buff::Type::Extra_Profit);
  b->targetItemKey = 203;
  b->targetFactor = 0.25f;
  const JSONNode saved = b->toJSON();
  // targetFactor is not written, so the buff read back has 0 and not 0.25.
  EXPECT_EQ(saved.dump(), R"({"type":8001,"startTime":"2026-01-01 00:00:00","targetItemKey":203})");
  Buff back;
  ASSERT_TRUE(back.parseJSON(saved));
  EXPECT_EQ(back.type, Buff::Type::Extra_Profit);
  EXPECT_EQ(back.startTime, b->startTime);
  EXPECT_EQ(back.targetItemKey, 203);
  EXPECT_EQ(back.targetFactor, 0.0f);

  // A start time that does not parse reads as long ago: the buff has run out.
  JSONNode broken;
  ASSERT_TRUE(JSONNode::parse(R"({"type":1,"startTime":"yesterday","targetItemKey":0})", broken));
  Buff old;
  ASSERT_TRUE(old.parseJSON(broken));
  EXPECT_EQ(old.remainTime(), 0);

  JSONNode missing;
  // An unreadable start time is tolerated, but a missing targetItemKey fails the parse.
  ASSERT_TRUE(JSONNode::parse(R"({"type":1,"startTime":"2026-01-01 00:00:00"})", missing));
  EXPECT_FALSE(Buff().parseJSON(missing));

  Coupon c;
  c.type = Coupon::Type::Popular_Item;
  Coupon cBack;
  ASSERT_TRUE(cBack.parseJSON(c.toJSON()));
  EXPECT_EQ(cBack.type, Coupon::Type::Popular_Item);
  // The effect is not taken from c, which never had one set; it is read from the table by type.
  EXPECT_EQ(cBack.effect, Coupon::getPrototypeEffect(Coupon::Type::Popular_Item));
}

// Needs no fixture, as the names come from the type alone: "buff_" and the type's name in lower
// case.
TEST(BuffNamesTest, SpriteNames) {
  EXPECT_EQ(Buff::getSpriteName(Buff::Type::Exp_More), "buff_exp_more");
  EXPECT_EQ(Buff::getSpriteName(Buff::Type::Lucky_Bless), "buff_lucky_bless");
  EXPECT_EQ(Buff::getSpriteName(Buff::Type::Extra_Profit), "buff_extra_profit");
}

}  // namespace
