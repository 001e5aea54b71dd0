// The saved root: a new game, currencies and their limits, the stores with refusals, daily checks.
#include "world/game_data.h"

#include <gtest/gtest.h>

#include "world/carriage.h"
#include "world/map_event.h"
#include "world/quest.h"
#include "world/village.h"
#include "world_test_support.h"

namespace {

// Checks the saved root through GameData::Instance: its starting values, its currencies, its
// limited stores and its time-based checks. The gd() helper reads Instance anew at each call, so
// it follows the object that reset() puts in place. Tests that depend on time set the engine clock
// or the stored marks first, then call the check, because results come from the distance between
// the two. Many cases sit right at a limit, one step on either side.
class GameDataTest : public WorldTest {
 protected:
  GameData& gd() { return *GameData::Instance; }
};

TEST_F(GameDataTest, NewGame) {
  GameData::reset();
  ASSERT_NE(GameData::Instance, nullptr);
  ASSERT_EQ(gd().villages.size(), 30u);
  for (int i = 0; i < 30; ++i) {
    // A village's index counts from 1 while its place in the list counts from 0. getVillage takes
    // the place, hence the villageIdx - 1 further down.
    EXPECT_EQ(gd().villages[i]->index, i + 1);
    EXPECT_EQ(gd().villages[i]->happiness, 500);
    EXPECT_EQ(gd().villages[i]->devElaspedTime, 0);
  }
  EXPECT_EQ(gd().money(), 100000);
  EXPECT_EQ(gd().crystal(), 30);
  EXPECT_EQ(gd().stamina(), 100);
  EXPECT_TRUE(gd().bNewGame);
  EXPECT_EQ(gd().seed(), 0);
  EXPECT_LT(gd().getPlayAdWaitingTime(), -1000000);
  EXPECT_LE(gd().quests.size(), 10u);
  EXPECT_FALSE(gd().unlockedItemKeyDic.empty());
  // The quest list and the village must share one quest object, so a change made through either is
  // seen by the other.
  for (const auto& q : gd().quests) EXPECT_EQ(gd().getVillage(q->villageIdx - 1)->quest, q);
}

TEST_F(GameDataTest, CurrencyLimits) {
  struct Case {
    int start;
    int add;
    int expected;
  };
  // The cap is 999999999: 999999800 + 500 would be 1000000300 and is cut back. Adding 0 or a
  // negative amount changes nothing, so increaseMoney can't be used to charge.
  for (const Case& c :
       {Case{999999800, 500, 999999999}, Case{10, 0, 10}, Case{10, -5, 10}, Case{10, 5, 15}}) {
    gd().setMoney(c.start);
    gd().increaseMoney(c.add);
    EXPECT_EQ(gd().money(), c.expected) << c.start << " + " << c.add;
  }
  gd().setMoney(200);
  EXPECT_FALSE(gd().decreaseMoney(300, false));
  EXPECT_EQ(gd().money(), 200);
  EXPECT_TRUE(gd().decreaseMoney(300, true));  // a forced charge may go below 0
  EXPECT_EQ(gd().money(), -100);
  // A charge of 0 is refused even when forced.
  EXPECT_FALSE(gd().decreaseMoney(0, true));
  gd().setCrystal(30);
  // Crystals differ from money here: a forced charge of 50 against 30 succeeds but stops at 0
  // instead of leaving a debt.
  EXPECT_TRUE(gd().decreaseCrystal(50, true));
  EXPECT_EQ(gd().crystal(), 0);
  gd().setMoney(-2147483647);
  EXPECT_TRUE(gd().decreaseMoney(5, true));  // wraps as a 32-bit difference, never undefined
}

TEST_F(GameDataTest, StoresRefuseWhenFull) {
  // The limit is 50 carriages. Stopping at 49 shows that the store is not yet full and that the
  // last free place can still be taken.
  for (int i = 0; i < 49; ++i) ASSERT_TRUE(gd().addCarriage(std::make_shared<Carriage>()));
  EXPECT_FALSE(gd().isCarriageFull());
  EXPECT_TRUE(gd().addCarriage(std::make_shared<Carriage>()));
  EXPECT_TRUE(gd().isCarriageFull());
  EXPECT_FALSE(gd().addCarriage(std::make_shared<Carriage>()));
  EXPECT_EQ(gd().getCarriageIndex(std::make_shared<Carriage>()), -1);
  EXPECT_EQ(gd().getCarriageIndex(gd().carriages[7]), 7);

  // Coupons of one type stop at 8; another type can still be added afterwards, so the limit is not
  // shared between types.
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(gd().addCoupon(Coupon::Type::Tavern));
  EXPECT_FALSE(gd().addCoupon(Coupon::Type::Tavern));
  EXPECT_FALSE(gd().consumeCoupon(Coupon::Type::Exp_More));
  EXPECT_TRUE(gd().addCoupon(Coupon::Type::Exp_More));
  EXPECT_TRUE(gd().consumeCoupon(Coupon::Type::Exp_More));
  // Using up the last coupon leaves its key in the dictionary with the number 0. Code that asks
  // whether a coupon is held must look at the number, not at contains.
  EXPECT_TRUE(gd().couponDic.contains(Coupon::Type::Exp_More));
  EXPECT_EQ(gd().getCouponNumber(Coupon::Type::Exp_More), 0);

  auto v = std::make_shared<Village>();
  v->index = 1;
  v->bUnderAttack = true;
  gd().villages = {v};
  auto army = std::make_shared<HumanArmy>();
  // The army names its target by the village's index, counted from 1. That village is already
  // under attack, so a second army is refused.
  army->attackVillageIdx = 1;
  EXPECT_FALSE(gd().addHumanArmy(army));
  EXPECT_EQ(gd().getVillage(-1), nullptr);
  EXPECT_EQ(gd().getVillage(1), nullptr);
  EXPECT_EQ(gd().getVillage(0), v);
}

TEST_F(GameDataTest, NotesDropTheOldestAndPinsFollow) {
  for (int i = 0; i < 30; ++i) {
    // The clock moves a minute before each note is made, which gives the 30 notes distinct ages
    // and makes n0 the oldest.
    engine::Clock::setFixedUnix(1767225600 + 60 * (i + 1));
    ASSERT_TRUE(gd().addNote(Note::getInstance(Note::Type::Recipe, "n" + std::to_string(i))));
  }
  // A guid already held is refused even though a full store would otherwise make room by dropping
  // its oldest note.
  EXPECT_FALSE(gd().addNote(Note::getInstance(Note::Type::Recipe, "n5")));
  engine::Clock::setFixedUnix(1767225600 + 60 * 100);
  EXPECT_TRUE(gd().addNote(Note::getInstance(Note::Type::Quest, "new")));
  EXPECT_EQ(gd().noteDic.size(), 30u);
  EXPECT_EQ(gd().getNote("n0"), nullptr);
  // Type Unknown asks for notes of any type, and the newest comes first.
  EXPECT_EQ(gd().getNoteList(Note::Type::Unknown).front()->guid(), "new");
  EXPECT_EQ(gd().getNoteList(Note::Type::Quest).size(), 1u);

  gd().pinnedNoteGuid = "n3";
  // Clearing the notes leaves the pin in place, whereas removing the pinned note itself drops the
  // pin. n3 is therefore added again before it is removed.
  gd().clearNotes();
  EXPECT_EQ(gd().pinnedNoteGuid, "n3");
  gd().addNote(Note::getInstance(Note::Type::Recipe, "n3"));
  EXPECT_TRUE(gd().removeNote("n3"));
  EXPECT_FALSE(gd().pinnedNoteGuid.has_value());
  EXPECT_FALSE(gd().removeNote("n3"));
}

TEST_F(GameDataTest, BuffsKeepTheHeldObjectAndTheLaterStart) {
  auto first = Buff::getInstance(Buff::Type::Exp_More);
  gd().addBuff(first);
  engine::Clock::setFixedUnix(1767225600 + 100);
  gd().addBuff(Buff::getInstance(Buff::Type::Exp_More));
  // Adding a second buff of the same type keeps the first object and moves its start forward, so
  // pointers already handed out stay valid. An earlier start does not move it back.
  EXPECT_EQ(gd().getBuff(Buff::Type::Exp_More), first);
  EXPECT_EQ(first->startTime.toUnixSeconds(), 1767225600 + 100);
  auto earlier = Buff::getInstance(Buff::Type::Exp_More);
  earlier->startTime = DateTime::fromUnixSeconds(1767225600);
  gd().addBuff(earlier);
  EXPECT_EQ(first->startTime.toUnixSeconds(), 1767225600 + 100);
}

TEST_F(GameDataTest, DailyRewardRuns) {
  struct Case {
    int days;
    int diff;
    int daysAfter;
    bool result;
  };
  // The run counts whole days: 172799 s is one second short of two days, so day 2 goes on to 3.
  // After day 7 it starts again at 1. Two full days or a negative difference break the run and
  // leave 0.
  const Case cases[] = {
      {7, 86400, 1, true}, {7, 2 * 86400, 0, false}, {3, 3600, 3, true},
      {3, -5, 0, false},   {2, 172799, 3, true},
  };
  for (const Case& c : cases) {
    gd().resetDailyReward(c.days);
    EXPECT_EQ(gd().checkDailyReward(c.diff), c.result) << c.days << "/" << c.diff;
    EXPECT_EQ(gd().serialLoginDays, c.daysAfter) << c.days << "/" << c.diff;
  }
  gd().resetDailyReward(2);
  gd().setDailyRewardClaimed(1, true);
  gd().setDailyRewardClaimed(2, true);
  // With day 2 already claimed and no time passed there is nothing left to give, unlike the
  // unclaimed day 3 case above.
  EXPECT_FALSE(gd().checkDailyReward(0));
}

TEST_F(GameDataTest, ClockChecks) {
  // 2026-01-05 is a Monday, 2026-01-06 a Tuesday.
  const int64_t monday = 1767571200;
  struct Case {
    int64_t now;
    int64_t mark;
    bool result;
  };
  // Both conditions must hold: today is a Monday and the mark lies far enough back. Tuesday fails
  // even after 30 days; on Monday a mark 6 days before midnight fails and one 7 days before
  // passes.
  const Case cases[] = {
      {monday + 86400, monday - 30 * 86400, false},
      {monday + 3600, monday - 6 * 86400, false},
      {monday + 3600, monday - 7 * 86400, true},
  };
  for (const Case& c : cases) {
    engine::Clock::setFixedUnix(c.now);
    gd().lastWeeklyCheckedDate = DateTime::fromUnixSeconds(c.mark);
    EXPECT_EQ(gd().checkMonday(), c.result) << c.now << " " << c.mark;
  }
  engine::Clock::setFixedUnix(monday);
  // The wait between armies is 43200 s, twelve hours, with the limit itself included.
  gd().lastTriggerHumanArmyDate = DateTime::fromUnixSeconds(monday - 43199);
  EXPECT_FALSE(gd().checkLastTriggerHumanArmy(false));
  gd().lastTriggerHumanArmyDate = DateTime::fromUnixSeconds(monday - 43200);
  EXPECT_TRUE(gd().checkLastTriggerHumanArmy(false));

  int diff = 0;
  gd().lastDailyCheckedDate = DateTime::fromUnixSeconds(monday - 60);  // 23:59 the day before
  // Only 120 s lie between mark and now, yet diff is 86400, because the check compares calendar
  // days. A successful check also moves the mark, so the second call on the same day finds 0.
  EXPECT_TRUE(gd().checkDaily(DateTime::fromUnixSeconds(monday + 60), diff));
  EXPECT_EQ(diff, 86400);
  EXPECT_FALSE(gd().checkDaily(DateTime::fromUnixSeconds(monday + 7200), diff));
  EXPECT_EQ(diff, 0);

  // A clock adjustment of up to 600 s either way is tolerated, the limit included.
  for (auto [adj, err] : {std::pair{600, false}, {601, true}, {-601, true}, {-600, false}}) {
    gd().systemTimeAdjustment = adj;
    EXPECT_EQ(gd().isSystemTimeError(), err) << adj;
  }
}

}  // namespace
