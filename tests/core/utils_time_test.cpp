/*
 * Checks the time helpers: durations as text, strict parsing, date arithmetic, calendar fields and
 * conversion to local time. Tests that depend on the present moment hold the engine clock at kUnix
 * with a ScopedFixedClock and move it by hand, so their expected values are constants. Dates are
 * built with at() and compared by value. Bad text parses to the minimum date, and results outside
 * the range are clamped. The last fixture changes the process time zone and puts it back
 * afterwards.
 */
#include "core/utils_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "core/my_utils.h"
#include "engine/clock.h"

namespace {

// 2023-04-05 06:07:08 UTC.
constexpr int64_t kUnix = 1680674828;

// The parts must form a real date and time: fromParts gives an empty optional for others, and it
// is dereferenced here unchecked.
DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return *DateTime::fromParts(y, mo, d, h, mi, s, ms);
}

TEST(TimeDurationText, TimeStringParts) {
  // 90061 is 86400 + 3600 + 60 + 1, one of each unit; with skipDay the day is folded into the
  // hours, 24 + 1 = 25. Middle units that are zero are left out, while zero seconds are printed
  // unless skipSecond is set. skipSecond has no effect when there is nothing larger to show, so 59
  // and 0 keep their seconds.
  struct Case {
    int seconds;
    bool skipSecond, skipDay;
    const char* text;
  } cases[] = {
      {90061, false, false, "1d 1h 1m 1s"},
      {90061, false, true, "25h 1m 1s"},
      {86400, true, false, "1d"},
      {86400, false, false, "1d 0s"},
      {3600, false, false, "1h 0s"},
      {3600, true, false, "1h"},
      {120, false, false, "2m 0s"},
      {3661, true, false, "1h 1m"},
      {59, true, false, "59s"},
      {0, true, false, "0s"},
      {0, false, false, "0s"},
      {-5, false, false, "-5s"},
      {86400, true, true, "24h"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MyUtilsTime::getTimeString(c.seconds, c.skipSecond, c.skipDay), c.text)
        << c.seconds << " skipSecond=" << c.skipSecond << " skipDay=" << c.skipDay;
  EXPECT_EQ(MyUtils::getTimeString(90061, false, false), "1d 1h 1m 1s");  // reached through MyUtils too
}

TEST(TimeDurationText, ShortAndClockForms) {
  // Hours appear from 3600 on, and the minutes then take two digits. Skipping seconds drops the
  // last field without rounding: 3661 gives "1:01" as hours and minutes, 125 gives just "2".
  struct Case {
    int seconds;
    bool skip;
    const char* text;
  } shortCases[] = {
      {59, false, "0:59"},        {3599, false, "59:59"}, {3600, false, "1:00:00"},
      {36000, false, "10:00:00"}, {3661, true, "1:01"},   {125, true, "2"},
  };
  for (const auto& c : shortCases)
    EXPECT_EQ(MyUtilsTime::getTimeStringShort(c.seconds, c.skip), c.text) << c.seconds;

  // Whole days are dropped: 86400 + 61 is one minute past midnight, "0:01". The twelve-hour form
  // keeps 0 for midnight but 12 for noon, and ends in a space after AM or PM, which callers get as
  // part of the text.
  struct ClockCase {
    int seconds;
    bool h24, skipSecond;
    const char* text;
  } clockCases[] = {
      {13 * 3600 + 5 * 60 + 9, true, false, "13:05:09"},
      {13 * 3600 + 5 * 60, false, true, "1:05PM "},
      {0, false, true, "0:00AM "},
      {12 * 3600 + 30 * 60, false, true, "12:30PM "},
      {86400 + 61, true, true, "0:01"},
  };
  for (const auto& c : clockCases)
    EXPECT_EQ(MyUtilsTime::getClockTimeString(c.seconds, c.h24, c.skipSecond), c.text) << c.seconds;
}

TEST(TimeParsing, ExactFormatOrMinimumDate) {
  // Parsing is exact: no surrounding spaces, no missing leading zero, no shorter fraction, and the
  // day must exist, so February 29 passes in 2024 but not in 2023.
  struct Case {
    const char* text;
    const char* format;
    bool ok;
  } cases[] = {
      {"2023-04-05 06:07:08", MyUtilsTime::TIMESTAMP_FORMAT, true},
      {"2024-02-29 00:00:00", MyUtilsTime::TIMESTAMP_FORMAT, true},
      {"2023-02-30 10:00:00", MyUtilsTime::TIMESTAMP_FORMAT, false},  // no such day
      {"2023-02-29 10:00:00", MyUtilsTime::TIMESTAMP_FORMAT, false},
      {"2023-04-05T06:07:08", MyUtilsTime::TIMESTAMP_FORMAT, false},  // wrong separator
      {" 2023-04-05 06:07:08", MyUtilsTime::TIMESTAMP_FORMAT, false},
      {"2023-04-05 06:07:08 ", MyUtilsTime::TIMESTAMP_FORMAT, false},
      {"2023-4-05 06:07:08", MyUtilsTime::TIMESTAMP_FORMAT, false},
      {"2023-04-05 24:00:00", MyUtilsTime::TIMESTAMP_FORMAT, false},
      {"2023-04-05 06:60:00", MyUtilsTime::TIMESTAMP_FORMAT, false},
      {"2023-04-05", MyUtilsTime::TIMESTAMP_FORMAT, false},
      {"", MyUtilsTime::TIMESTAMP_FORMAT, false},
      {"2023-04-05", MyUtilsTime::DATE_FORMAT, true},
      {"20230405060708", "yyyyMMddHHmmss", true},
      {"2023-04-05 06:07:08.009", MyUtilsTime::TIMESTAMP_FORMAT_WITH_MS, true},
      {"2023-04-05 06:07:08.9", MyUtilsTime::TIMESTAMP_FORMAT_WITH_MS, false},
  };
  for (const auto& c : cases) {
    const DateTime d = MyUtilsTime::parseTimestamp(std::string_view(c.text), c.format);
    // The minimum date is the failure result, so this tells success from failure only. The parsed
    // values themselves are compared below.
    EXPECT_EQ(d != DateTime::minValue(), c.ok) << c.text << " / " << c.format;
  }
  EXPECT_EQ(MyUtilsTime::parseTimestamp(std::string_view("2023-04-05 06:07:08.009"),
                                        MyUtilsTime::TIMESTAMP_FORMAT_WITH_MS),
            at(2023, 4, 5, 6, 7, 8, 9));
  EXPECT_EQ(MyUtilsTime::parseTimestamp(std::string_view("20230405060708"), "yyyyMMddHHmmss"),
            at(2023, 4, 5, 6, 7, 8));
  EXPECT_EQ(MyUtilsTime::getTimestamp(DateTime::minValue()), "0001-01-01 00:00:00");
}

TEST(TimeParsing, MissingTextIsNowAndRoundTripCutsToSeconds) {
  engine::ScopedFixedClock clock(kUnix);
  // A quarter second past the whole second, so that results which cut the fraction differ from
  // those which keep it.
  engine::Clock::advance(0.25);
  const DateTime now = MyUtilsTime::getNowDate();
  // Absent text means the present moment with its fraction, unlike empty text, which is a parse
  // failure.
  EXPECT_EQ(MyUtilsTime::parseTimestamp(std::nullopt), now);
  EXPECT_EQ(MyUtilsTime::getNow(), "2023-04-05 06:07:08");
  EXPECT_EQ(MyUtilsTime::getNowWithFloat(), "2023-04-05 06:07:08.250");
  EXPECT_EQ(MyUtilsTime::getNow("yyyyMMddHHmmss"), "20230405060708");
  EXPECT_EQ(MyUtilsTime::parseTimestamp(MyUtilsTime::getTimestamp(now)), at(2023, 4, 5, 6, 7, 8));
  // Checked on its own, because comparing two dates ignores their kind.
  EXPECT_EQ(MyUtilsTime::parseTimestamp(MyUtilsTime::getTimestamp(now)).kind(), DateTimeKind::Utc);
  // A calendar day reads back as midnight UTC; two days differ by whole days.
  const DateTime day = MyUtilsTime::parseTimestampDate(MyUtilsTime::getTimestampDate(now));
  EXPECT_EQ(day, at(2023, 4, 5));
  // March 1 to April 1 is 31 days, and 4 more reach April 5: 35 days.
  EXPECT_EQ(MyUtilsTime::getDiffSeconds(MyUtilsTime::parseTimestampDate("2023-03-01"), day), 35 * 86400);
}

TEST(TimeArithmetic, MillisecondRoundingAndNegativeOffsets) {
  engine::ScopedFixedClock clock(kUnix);
  const DateTime d = at(2020, 1, 1, 12);
  const DateTime oneMs(DateTime::kTicksPerMillisecond);
  // Offsets are rounded to whole milliseconds: 0.4 ms vanishes, while 0.5 ms counts as a full one
  // in either direction.
  EXPECT_EQ(MyUtilsTime::adjustDateTime(d, 0.0004f), d);
  EXPECT_EQ(MyUtilsTime::adjustDateTime(d, 0.0005f).ticks(), d.ticks() + oneMs.ticks());
  EXPECT_EQ(MyUtilsTime::adjustDateTime(d, -0.0005f).ticks(), d.ticks() - oneMs.ticks());
  EXPECT_EQ(MyUtilsTime::adjustDateTime(d, 86400.0f), at(2020, 1, 2, 12));
  EXPECT_EQ(MyUtilsTime::incrDateTime(d, 10.0f), at(2020, 1, 1, 12, 0, 10));
  EXPECT_EQ(MyUtilsTime::decrDateTime(d, 10.0f), at(2020, 1, 1, 11, 59, 50));
  const DateTime now = MyUtilsTime::getNowDate();
  // A negative or NaN amount makes both functions return the clock's present time, not the date
  // passed in. The dates lie in 2020 and the clock in 2023, so the two cannot be confused.
  EXPECT_EQ(MyUtilsTime::incrDateTime(d, -1.0f), now);
  EXPECT_EQ(MyUtilsTime::decrDateTime(d, -1.0f), now);
  EXPECT_EQ(MyUtilsTime::incrDateTime(d, std::nanf("")), now);
  EXPECT_EQ(MyUtilsTime::getYesterdayDate(), at(2023, 4, 4, 6, 7, 8));
  // Leaving the calendar is the caller's error: clamped, not wrapped.
  EXPECT_EQ(MyUtilsTime::adjustDateTime(DateTime::minValue(), -1.0f), DateTime::minValue());
  EXPECT_EQ(MyUtilsTime::adjustDateTime(DateTime::maxValue(), 1.0f), DateTime::maxValue());
}

TEST(TimeArithmetic, DifferencesTruncateAndSaturate) {
  engine::ScopedFixedClock clock(kUnix);
  const DateTime a = at(2020, 1, 1);
  const DateTime b = MyUtilsTime::adjustDateTime(a, 1.9f);
  // 1.9 seconds is cut towards zero both ways, so the reverse difference is -1 and not -2.
  EXPECT_EQ(MyUtilsTime::getDiffSeconds(a, b), 1);
  EXPECT_EQ(MyUtilsTime::getDiffSeconds(b, a), -1);
  EXPECT_EQ(MyUtilsTime::getDiffMilliSeconds(a, b), 1900);
  EXPECT_EQ(MyUtilsTime::getDiffMilliSeconds(b, a), -1900);
  // A damaged saved date reads as long ago.
  EXPECT_EQ(MyUtilsTime::getElapsedSeconds(DateTime::minValue()), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so its negation is no int
  // literal either.
  EXPECT_EQ(MyUtilsTime::getDiffSeconds(DateTime::maxValue(), DateTime::minValue()), -2147483647 - 1);
  // 31 days are 2,678,400,000 ms, more than an int holds, so the result stops at the largest int.
  EXPECT_EQ(MyUtilsTime::getDiffMilliSeconds(a, at(2020, 2, 1)), 2147483647);
  // Ten seconds ahead of the fixed clock: a date in the future gives a negative elapsed time.
  EXPECT_EQ(MyUtilsTime::getElapsedSeconds(at(2023, 4, 5, 6, 7, 18)), -10);
  engine::Clock::advance(0.5);
  EXPECT_DOUBLE_EQ(MyUtilsTime::getElapsedMilliSeconds(at(2023, 4, 5, 6, 7, 8)), 500.0);
  // Kinds do not take part in comparisons.
  EXPECT_EQ(a.withKind(DateTimeKind::Local), a);
}

TEST(TimeCalendar, FieldsAndWeekdaysAcrossTheRange) {
  // Weekdays count from Monday as 1: January 1 of year 1 is a Monday, 1970 began on a Thursday, 4.
  struct Case {
    int y, m, d, weekday;
  } cases[] = {
      {1, 1, 1, 1}, {1970, 1, 1, 4}, {2000, 2, 29, 2}, {2023, 4, 5, 3}, {9999, 12, 31, 5},
  };
  for (const auto& c : cases) {
    // The last millisecond of the day, where any rounding up would show as the next date.
    const DateTime t = at(c.y, c.m, c.d, 23, 59, 59, 999);
    EXPECT_EQ(t.year(), c.y);
    EXPECT_EQ(t.month(), c.m);
    EXPECT_EQ(t.day(), c.d);
    EXPECT_EQ(t.hour(), 23);
    EXPECT_EQ(t.millisecond(), 999);
    EXPECT_EQ(t.dayOfWeek(), c.weekday) << c.y << "-" << c.m << "-" << c.d;
  }
  EXPECT_EQ(DateTime::fromUnixSeconds(kUnix), at(2023, 4, 5, 6, 7, 8));
  // Times before 1970 must survive the round trip; the extremes below are clamped to the
  // calendar's ends instead of overflowing.
  EXPECT_EQ(DateTime::fromUnixSeconds(-1).toUnixSeconds(), -1);
  EXPECT_EQ(DateTime::fromUnixSeconds(INT64_MAX), DateTime::maxValue());
  EXPECT_EQ(DateTime::fromUnixSeconds(INT64_MIN), DateTime::minValue());
  EXPECT_FALSE(DateTime::fromParts(10000, 1, 1));
  // 1900 is divisible by 100 but not by 400, so it has no February 29, whereas 2000 does.
  EXPECT_FALSE(DateTime::fromParts(1900, 2, 29));
}

// Local time only where an operation asks for it; the zone is fixed for the test.
class TimeLocal : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    // Kept apart from the text, so that a TZ set to nothing is restored as such and not removed.
    hadTz_ = tz != nullptr;
    // Copied before setenv, which may invalidate the pointer getenv returned.
    if (tz) oldTz_ = tz;
    setenv("TZ", "UTC-02", 1);  // two hours east of UTC
    // Makes the C library read TZ again; without it the old zone could stay in force.
    tzset();
  }
  void TearDown() override {
    if (hadTz_) {
      setenv("TZ", oldTz_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  bool hadTz_ = false;
  std::string oldTz_;
};

TEST_F(TimeLocal, ConvertsOnlyWhenAsked) {
  engine::ScopedFixedClock clock(kUnix);
  // 23:00 plus two hours crosses midnight, so the date has to move as well as the hour.
  EXPECT_EQ(MyUtilsTime::getTimestampLocal(at(2023, 4, 5, 23, 0, 0)), "2023-04-06 01:00:00");
  EXPECT_EQ(MyUtilsTime::getNowDateLocal().hour(), 8);
  EXPECT_EQ(MyUtilsTime::getNowDateLocal().kind(), DateTimeKind::Local);
  EXPECT_EQ(MyUtilsTime::getNowWeekday(), 3);
  // The last argument asks for local time: the text is read as UTC and 06:07:08 comes back as
  // 08:07:08.
  EXPECT_EQ(MyUtilsTime::parseTimestamp(std::string_view("2023-04-05 06:07:08"),
                                        MyUtilsTime::TIMESTAMP_FORMAT, true),
            at(2023, 4, 5, 8, 7, 8));
  // Plain getNow stays in UTC even with a local zone set.
  EXPECT_EQ(MyUtilsTime::getNow(), "2023-04-05 06:07:08");
}

}  // namespace
