/*
 * Converts between ticks of 100 ns, calendar fields and texts. Calendar work meets in
 * daysFromCivil and its inverse, DateTime::civil; both count years from 1 March, so that a leap
 * day falls at the end of the counted year. Formatting and parsing split a format with the same
 * tokenAt, so they agree on what is a field and what is literal. Shifts by an offset go through
 * addTicksChecked, which pins a result beyond the calendar to its edge. Nothing is kept between
 * calls; the present moment comes from engine::Clock by way of getNowDate.
 */
#include "core/utils_time.h"

#include <cmath>
#include <ctime>
#include <limits>

#include "engine/log.h"

namespace {

// 719162, the day number of 1970-01-01 when 0001-01-01 is day 0.
constexpr int64_t kDaysTo1970 = DateTime::kUnixEpochTicks / DateTime::kTicksPerDay;

// Days from 0001-01-01 for a proleptic Gregorian date (no range checks).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as months 10 and 11 of the year before, so 1970-01-01 is worked out
  // as year 1969, month 10.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day within the March-based year: 153 days per five months yields the pattern of 30 and 31
  // days, so 1 January is (153 * 10 + 2) / 5 = 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
  // For 1970-01-01 this is 4 * 146097 + 135080 - 719468 = 0, and kDaysTo1970 then moves the zero
  // to 0001-01-01.
  return era * 146097 + static_cast<int64_t>(doe) - 719468 + kDaysTo1970;
}

bool isLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must be 1 to 12, since it indexes the table unchecked.
int daysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

int saturateToInt(int64_t v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// Date arithmetic outside the calendar is the caller's error: logged, and the result kept at the edge.
DateTime addTicksChecked(const DateTime& date, int64_t delta) {
  const int64_t t = date.ticks();
  // Tests the room left rather than the sum, because t + delta could overflow. The DateTime
  // constructor clamps as well, but without a log entry.
  if ((delta > 0 && t > DateTime::kMaxTicks - delta) || (delta < 0 && t < -delta)) {
    engine::Log::error("date arithmetic out of range");
    return DateTime(delta > 0 ? DateTime::kMaxTicks : 0, date.kind());
  }
  return DateTime(t + delta, date.kind());
}

// Two digits with a leading zero; a negative value keeps its sign in front ("-05").
std::string pad(int64_t v, int width) {
  std::string digits = std::to_string(v < 0 ? -v : v);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return v < 0 ? "-" + digits : digits;
}

// Length of the run of `c` starting at `i` in `format`.
size_t runLength(std::string_view format, size_t i, char c) {
  size_t n = 0;
  while (i + n < format.size() && format[i + n] == c) ++n;
  return n;
}

enum class Field { Year, Month, Day, Hour, Minute, Second, Fraction, Literal };

struct Token {
  Field field;
  size_t width;  // digits of a field; for a literal, its position in the format
};

// Splits a format into its fields. Runs of a field letter of another length are literal text.
Token tokenAt(std::string_view format, size_t i) {
  // i must lie inside the format; both callers loop while it does.
  const char c = format[i];
  const size_t n = runLength(format, i, c);
  switch (c) {
    case 'y':
      if (n == 4) return {Field::Year, 4};
      break;
    case 'M':
      if (n == 2) return {Field::Month, 2};
      break;
    case 'd':
      if (n == 2) return {Field::Day, 2};
      break;
    case 'H':
      if (n == 2) return {Field::Hour, 2};
      break;
    case 'm':
      if (n == 2) return {Field::Minute, 2};
      break;
    case 's':
      if (n == 2) return {Field::Second, 2};
      break;
    case 'f':
      if (n <= 7) return {Field::Fraction, n};
      break;
    default:
      break;
  }
  return {Field::Literal, 1};
}

}  // namespace

std::optional<DateTime> DateTime::fromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
  // The month is tested before daysInMonth indexes with it, so the order of these tests matters.
  // Second 60 is refused, so a leap second cannot be expressed.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999)
    return std::nullopt;
  const int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  const int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
  return DateTime(secs * kTicksPerSecond + millisecond * kTicksPerMillisecond, kind);
}

DateTime DateTime::fromTimePoint(engine::Clock::TimePoint t, DateTimeKind kind) {
  using Tick = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  // floor puts moments before 1970 on the earlier tick, where a plain cast would round them toward
  // zero. The count is taken as running from the Unix epoch.
  const int64_t sinceEpoch = std::chrono::floor<Tick>(t.time_since_epoch()).count();
  return DateTime(sinceEpoch + kUnixEpochTicks, kind);
}

DateTime DateTime::fromUnixSeconds(int64_t seconds, DateTimeKind kind) {
  // Beyond the calendar the product would overflow: keep to its ends.
  constexpr int64_t kMinSeconds = -kUnixEpochTicks / kTicksPerSecond;
  // 253402300799, the last second of 9999. Exactly this value gives 23:59:59.0000000, anything
  // later the very last tick.
  constexpr int64_t kMaxSeconds = (kMaxTicks - kUnixEpochTicks) / kTicksPerSecond;
  if (seconds < kMinSeconds) return DateTime(0, kind);
  if (seconds > kMaxSeconds) return DateTime(kMaxTicks, kind);
  return DateTime(seconds * kTicksPerSecond + kUnixEpochTicks, kind);
}

void DateTime::civil(int& year, int& month, int& day) const {
  // Shift to the 1970 epoch and use the era-based inverse of daysFromCivil.
  const int64_t z = ticks_ / kTicksPerDay - kDaysTo1970 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // mp counts months with March as 0. Day 0 of the calendar has doy 306, hence mp = 1532 / 153 =
  // 10, day = 306 - 306 + 1 = 1 and month = 10 - 9 = 1.
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the next civil year, which undoes the shift in daysFromCivil.
  year = static_cast<int>(y + (month <= 2));
}

int DateTime::year() const {
  int y, m, d;
  civil(y, m, d);
  return y;
}
int DateTime::month() const {
  int y, m, d;
  civil(y, m, d);
  return m;
}
int DateTime::day() const {
  int y, m, d;
  civil(y, m, d);
  return d;
}
// The constructor keeps ticks_ at zero or more, so the remainders here and below cannot be
// negative.
int DateTime::hour() const {
  return static_cast<int>(ticks_ % kTicksPerDay / (3600 * kTicksPerSecond));
}
int DateTime::minute() const {
  return static_cast<int>(ticks_ % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond));
}
int DateTime::second() const {
  return static_cast<int>(ticks_ % (60 * kTicksPerSecond) / kTicksPerSecond);
}
int DateTime::millisecond() const {
  return static_cast<int>(ticks_ % kTicksPerSecond / kTicksPerMillisecond);
}
int DateTime::subSecondTicks() const {
  return static_cast<int>(ticks_ % kTicksPerSecond);
}
// 0001-01-01 was a Monday.
int DateTime::dayOfWeek() const {
  // Day 0 plus 1 gives Monday; 1970-01-01 is (719162 + 1) % 7 = 4, a Thursday.
  return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7);
}

int64_t DateTime::toUnixSeconds() const {
  const int64_t t = ticks_ - kUnixEpochTicks;
  // Integer division truncates, so times before 1970 are rounded down by hand: one tick before the
  // epoch gives -1, not 0.
  return t >= 0 ? t / kTicksPerSecond : -((-t + kTicksPerSecond - 1) / kTicksPerSecond);
}

// ---- clocks and arithmetic ----

DateTime MyUtilsTime::getNowDate() {
  return DateTime::fromTimePoint(engine::Clock::now(), DateTimeKind::Utc);
}

// Uses the zone offset in force at that moment, daylight saving included, and adds it to the ticks
// so that fractions of a second survive. The kind of the input is not looked at: an already local
// date would be shifted again.
DateTime MyUtilsTime::toLocalTime(const DateTime& utcDate) {
  const time_t secs = static_cast<time_t>(utcDate.toUnixSeconds());
  std::tm tm{};
  // Without an answer about the zone the ticks stay as they are and only the kind changes.
  if (!localtime_r(&secs, &tm)) return utcDate.withKind(DateTimeKind::Local);
  return addTicksChecked(utcDate, static_cast<int64_t>(tm.tm_gmtoff) * DateTime::kTicksPerSecond)
      .withKind(DateTimeKind::Local);
}

DateTime MyUtilsTime::getNowDateLocal() {
  return toLocalTime(getNowDate());
}

int MyUtilsTime::getNowWeekday() {
  return getNowDateLocal().dayOfWeek();
}

DateTime MyUtilsTime::getYesterdayDate() {
  return addTicksChecked(getNowDate(), -DateTime::kTicksPerDay);
}

DateTime MyUtilsTime::adjustDateTime(const DateTime& date, float secondOffset) {
  // Whole milliseconds, halves away from zero.
  const double ms = std::round(static_cast<double>(secondOffset) * 1000.0);
  constexpr double kLimit = static_cast<double>(DateTime::kMaxTicks / DateTime::kTicksPerMillisecond);
  // Must come before the cast to int64_t, which is undefined for NaN, infinities and huge values.
  // kLimit is the length of the calendar in milliseconds, so the product below fits 64 bits too.
  if (!std::isfinite(ms) || std::fabs(ms) > kLimit) {
    engine::Log::error("date arithmetic out of range");
    return DateTime(std::signbit(ms) ? 0 : DateTime::kMaxTicks, date.kind());
  }
  return addTicksChecked(date, static_cast<int64_t>(ms) * DateTime::kTicksPerMillisecond);
}

// An unusable offset discards dt and yields the current time. The negated test also catches NaN,
// which seconds < 0 would let through.
DateTime MyUtilsTime::incrDateTime(const DateTime& dt, float seconds) {
  if (!(seconds >= 0)) return getNowDate();  // negative or NaN
  return adjustDateTime(dt, seconds);
}

DateTime MyUtilsTime::decrDateTime(const DateTime& dt, float seconds) {
  if (!(seconds >= 0)) return getNowDate();
  return adjustDateTime(dt, -seconds);
}

// ---- timestamp texts ----

std::string MyUtilsTime::getNow() {
  return getTimestamp(getNowDate());
}
std::string MyUtilsTime::getNow(std::string_view format) {
  return getTimestamp(getNowDate(), format);
}
std::string MyUtilsTime::getTimestamp(const DateTime& date) {
  return getTimestamp(date, TIMESTAMP_FORMAT);
}

std::string MyUtilsTime::getTimestamp(const DateTime& date, std::string_view format) {
  std::string out;
  for (size_t i = 0; i < format.size();) {
    const Token tok = tokenAt(format, i);
    switch (tok.field) {
      case Field::Year:
        out += pad(date.year(), 4);
        break;
      case Field::Month:
        out += pad(date.month(), 2);
        break;
      case Field::Day:
        out += pad(date.day(), 2);
        break;
      case Field::Hour:
        out += pad(date.hour(), 2);
        break;
      case Field::Minute:
        out += pad(date.minute(), 2);
        break;
      case Field::Second:
        out += pad(date.second(), 2);
        break;
      case Field::Fraction:
        // Pads before cutting, so leading zeros count and the rest is dropped unrounded: 59,999
        // ticks are "0059999", and fff gives "005".
        out += pad(date.subSecondTicks(), 7).substr(0, tok.width);
        break;
      case Field::Literal:
        out += format[i];
        break;
    }
    i += tok.field == Field::Literal ? 1 : tok.width;
  }
  return out;
}

std::string MyUtilsTime::getNowWithFloat() {
  return getTimestampWithFloat(getNowDate());
}
std::string MyUtilsTime::getTimestampWithFloat(const DateTime& date) {
  return getTimestamp(date, TIMESTAMP_FORMAT_WITH_MS);
}
std::string MyUtilsTime::getTimestampLocal(const DateTime& utcDate) {
  return getTimestamp(toLocalTime(utcDate));
}
std::string MyUtilsTime::getTimestampDate(const DateTime& date) {
  return getTimestamp(date, DATE_FORMAT);
}

DateTime MyUtilsTime::parseTimestamp(std::optional<std::string_view> timestr, std::string_view format,
                                     bool bConvertUTC2Local) {
  if (!timestr) return getNowDate();
  const std::string_view text = *timestr;
  // Fields the format lacks keep these values, so a text read with DATE_FORMAT means midnight.
  // Digits must fill the field's width: "2024-3-05" fails at the month.
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int64_t fraction = 0;  // in ticks
  size_t pos = 0;
  for (size_t i = 0; i < format.size();) {
    const Token tok = tokenAt(format, i);
    if (tok.field == Field::Literal) {
      if (pos >= text.size() || text[pos] != format[i]) return DateTime::minValue();
      ++pos;
      ++i;
      continue;
    }
    // Checked ahead of the digit loop, which reads the text without further bounds tests.
    if (pos + tok.width > text.size()) return DateTime::minValue();
    int64_t value = 0;
    for (size_t k = 0; k < tok.width; ++k) {
      const char c = text[pos + k];
      if (c < '0' || c > '9') return DateTime::minValue();
      value = value * 10 + (c - '0');
    }
    pos += tok.width;
    i += tok.width;
    switch (tok.field) {
      case Field::Year:
        year = static_cast<int>(value);
        break;
      case Field::Month:
        month = static_cast<int>(value);
        break;
      case Field::Day:
        day = static_cast<int>(value);
        break;
      case Field::Hour:
        hour = static_cast<int>(value);
        break;
      case Field::Minute:
        minute = static_cast<int>(value);
        break;
      case Field::Second:
        second = static_cast<int>(value);
        break;
      case Field::Fraction:
        fraction = value;
        // Scales to seven digits: 123 read through fff becomes 1,230,000 ticks.
        for (size_t k = tok.width; k < 7; ++k) fraction *= 10;
        break;
      case Field::Literal:
        break;
    }
  }
  // Leftover text fails too, so DATE_FORMAT does not accept a full timestamp.
  if (pos != text.size()) return DateTime::minValue();
  const auto date = DateTime::fromParts(year, month, day, hour, minute, second, 0, DateTimeKind::Utc);
  if (!date) return DateTime::minValue();
  // fromParts takes nothing finer than milliseconds, so the ticks are added here; being less than
  // a second, they cannot carry into the next one.
  const DateTime read(date->ticks() + fraction, DateTimeKind::Utc);
  return bConvertUTC2Local ? toLocalTime(read) : read;
}

DateTime MyUtilsTime::parseTimestampDate(std::optional<std::string_view> timestr) {
  return parseTimestamp(timestr, DATE_FORMAT, false);
}

// ---- differences ----

int MyUtilsTime::getElapsedSeconds(const DateTime& date) {
  return getDiffSeconds(date, getNowDate());
}

double MyUtilsTime::getElapsedMilliSeconds(const DateTime& date) {
  return static_cast<double>(getNowDate().ticks() - date.ticks()) / DateTime::kTicksPerMillisecond;
}

int MyUtilsTime::getDiffSeconds(const DateTime& date, const DateTime& date2) {
  return saturateToInt((date2.ticks() - date.ticks()) / DateTime::kTicksPerSecond);
}

// Saturates beyond about 24.8 days, whereas getDiffSeconds reaches some 68 years.
int MyUtilsTime::getDiffMilliSeconds(const DateTime& date, const DateTime& date2) {
  return saturateToInt((date2.ticks() - date.ticks()) / DateTime::kTicksPerMillisecond);
}

// ---- duration texts ----

std::string MyUtilsTime::getTimeString(int seconds, bool bSkipSecondUnit, bool bSkipDayUnit) {
  const int days = seconds / 86400;
  // With the day unit skipped, days stay in the hours: 90061 gives "25h 1m 1s" rather than "1d 1h
  // 1m 1s".
  const int r = bSkipDayUnit ? seconds : seconds % 86400;
  const int hours = r / 3600;
  const int minutes = r % 3600 / 60;
  const int secs = r % 60;
  std::string text;
  auto add = [&text](int value, const char* unit) {
    if (!text.empty()) text += ' ';
    text += std::to_string(value);
    text += unit;
  };
  if (seconds >= 86400 && !bSkipDayUnit) add(days, "d");
  if (hours >= 1) add(hours, "h");
  if (minutes >= 1) add(minutes, "m");
  // Days, hours and minutes are left out when zero, but seconds are not: 3600 gives "1h 0s".
  if (!bSkipSecondUnit) {
    add(secs, "s");
  } else if (days == 0 && hours == 0 && minutes == 0) {
    // Below a minute the seconds appear even when skipped, as the text would otherwise be empty.
    text = std::to_string(secs) + "s";
  }
  return text;
}

std::string MyUtilsTime::getTimeStringShort(int seconds, bool bSkipSecondUnit) {
  const int hours = seconds / 3600;
  const int minutes = seconds % 3600 / 60;
  const int secs = seconds % 60;
  // Minutes get a leading zero only from one hour up: 125 gives "2:05", 3725 gives "1:02:05".
  std::string text = seconds < 3600 ? std::to_string(minutes) : std::to_string(hours) + ":" + pad(minutes, 2);
  if (!bSkipSecondUnit) text += ":" + pad(secs, 2);
  return text;
}

std::string MyUtilsTime::getClockTimeString(int seconds, bool bFormat24H, bool bSkipSecond) {
  const int d = seconds % 86400;
  int hours = d / 3600;
  const int minutes = d % 3600 / 60;
  const int secs = d % 60;
  std::string text;
  if (bFormat24H) {
    text = std::to_string(hours) + ":" + pad(minutes, 2);
  } else {
    const char* marker = d < 43200 ? "AM " : "PM ";
    // Applies from 13:00 on, so the hour that starts at noon keeps its 12.
    if (d >= 46800) hours -= 12;
    text = std::to_string(hours) + ":" + pad(minutes, 2) + marker;
  }
  if (!bSkipSecond) text += ":" + pad(secs, 2);
  return text;
}
