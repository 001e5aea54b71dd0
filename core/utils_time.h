#pragma once
// The game's only clock and calendar. Game time is UTC throughout; local time appears only in the
// three *Local operations, which nothing in the rules relies on.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/clock.h"

enum class DateTimeKind { Unspecified, Utc, Local };

// A point on the proleptic Gregorian calendar, 0001-01-01 00:00:00 .. 9999-12-31 23:59:59.9999999, in
// ticks of 100 ns. Comparisons look at the ticks only, whatever the kind.
class DateTime {
 public:
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  // Ticks outside the calendar are clamped to its ends.
  constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
      : ticks_(ticks < 0 ? 0 : (ticks > kMaxTicks ? kMaxTicks : ticks)), kind_(kind) {}

  // 0001-01-01 00:00:00, what a failed parse gives; the rules read it as long ago.
  static constexpr DateTime minValue() { return DateTime(); }
  static constexpr DateTime maxValue() { return DateTime(kMaxTicks); }
  // Nothing for a day or time that does not exist (2023-02-30, 24:00).
  static std::optional<DateTime> fromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0, int millisecond = 0,
                                           DateTimeKind kind = DateTimeKind::Utc);
  static DateTime fromTimePoint(engine::Clock::TimePoint t, DateTimeKind kind = DateTimeKind::Utc);
  static DateTime fromUnixSeconds(int64_t seconds, DateTimeKind kind = DateTimeKind::Utc);

  constexpr int64_t ticks() const { return ticks_; }
  constexpr DateTimeKind kind() const { return kind_; }
  DateTime withKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

  int year() const;
  int month() const;
  int day() const;
  int hour() const;
  int minute() const;
  int second() const;
  int millisecond() const;
  int subSecondTicks() const;
  // Sunday 0 .. Saturday 6.
  int dayOfWeek() const;
  // Whole seconds since 1970-01-01 00:00:00, rounded down.
  int64_t toUnixSeconds() const;

  friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
  friend constexpr auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

 private:
  void civil(int& year, int& month, int& day) const;

  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

struct MyUtilsTime {
  static constexpr const char* TIMESTAMP_FORMAT = "yyyy-MM-dd HH:mm:ss";
  static constexpr const char* TIMESTAMP_FORMAT_WITH_MS = "yyyy-MM-dd HH:mm:ss.fff";
  static constexpr const char* DATE_FORMAT = "yyyy-MM-dd";

  // Clocks and arithmetic. Results outside the calendar are logged as errors and clamped to its ends.
  static DateTime getNowDate();
  static DateTime getNowDateLocal();
  static int getNowWeekday();
  static DateTime getYesterdayDate();
  static DateTime adjustDateTime(const DateTime& date, float secondOffset);
  static DateTime incrDateTime(const DateTime& dt, float seconds);
  static DateTime decrDateTime(const DateTime& dt, float seconds);

  // Timestamp texts. A format is made of yyyy, MM, dd, HH, mm, ss and f (1 to 7 of them, fractions);
  // any other character stands for itself.
  static std::string getNow();
  static std::string getNow(std::string_view format);
  static std::string getTimestamp(const DateTime& date);
  static std::string getTimestamp(const DateTime& date, std::string_view format);
  static std::string getNowWithFloat();
  static std::string getTimestampWithFloat(const DateTime& date);
  static std::string getTimestampLocal(const DateTime& utcDate);
  static std::string getTimestampDate(const DateTime& date);
  // A missing text (nullopt) gives UTC now; a text that does not match the format exactly, or names a
  // day that does not exist, gives DateTime::minValue().
  static DateTime parseTimestamp(std::optional<std::string_view> timestr,
                                 std::string_view format = TIMESTAMP_FORMAT, bool bConvertUTC2Local = false);
  static DateTime parseTimestampDate(std::optional<std::string_view> timestr);

  // Differences: the int forms truncate toward zero and saturate at the 32-bit range.
  static int getElapsedSeconds(const DateTime& date);
  static double getElapsedMilliSeconds(const DateTime& date);
  static int getDiffSeconds(const DateTime& date, const DateTime& date2);
  static int getDiffMilliSeconds(const DateTime& date, const DateTime& date2);

  // Duration texts from whole seconds.
  static std::string getTimeString(int seconds, bool bSkipSecondUnit = false, bool bSkipDayUnit = false);
  static std::string getTimeStringShort(int seconds, bool bSkipSecondUnit = false);
  static std::string getApproxTimeString(int seconds);
  static std::string getTimeSinceString(int seconds);
  static std::string getClockTimeString(int seconds, bool bFormat24H = true, bool bSkipSecond = false);

  // UTC (or unmarked) to the device's time zone.
  static DateTime toLocalTime(const DateTime& utcDate);
};
