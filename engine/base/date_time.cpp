/*
 * Converts between millisecond counts and calendar fields, and builds the text forms on top of
 * that. Both directions go through a day number counted from 1970-01-01, with the time of day as
 * the remainder. Days are split off by FloorDiv, so that counts before 1970 land in the right day.
 * Parse checks only the shape of a text and leaves the ranges to FromCivilTime.
 */
#include "engine/base/date_time.h"

#include <charconv>
#include <cstdio>

namespace engine {
namespace {

// C++ division cuts toward zero, so one is taken off when there is a remainder and the signs
// differ: -1 ms divided by a day gives day -1, not 0.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
  return value / divisor - (value % divisor != 0 && (value < 0) != (divisor < 0) ? 1 : 0);
}

// Days from 1970-01-01 to a date and back, for any year (after H. Hinnant's civil-date algorithms).
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  // The calculation lets years begin on 1 March, which puts the leap day last; January and
  // February therefore count to the year before.
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = FloorDiv(year, 400);
  const std::int64_t yearOfEra = year - era * 400;
  // The fraction gives the days before a month counted from March: 0 for March, 31 for April, 61
  // for May.
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 400 years have 146097 days, and 719468 moves day 0 from 0000-03-01 to 1970-01-01. That date
  // has era 4 and day 135080 of the era: 584388 + 135080 - 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(std::int64_t days, CivilTime& civil) {
  days += 719468;
  const std::int64_t era = FloorDiv(days, 146097);
  const std::int64_t dayOfEra = days - era * 146097;
  // Takes the leap days out before dividing by 365. The last term matters on the final day of an
  // era: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  civil.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  // Index 0 is March; 10 and 11 are January and February, which belong to the next calendar year,
  // hence the 1 added below.
  civil.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  civil.year = static_cast<int>(yearOfEra + era * 400 + (civil.month <= 2 ? 1 : 0));
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads `width` digits at text[at] into value.
bool ReadDigits(std::string_view text, size_t at, size_t width, int& value) {
  if (at + width > text.size()) return false;
  for (size_t i = at; i < at + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  // The digits are checked beforehand because from_chars alone would accept a minus sign, or stop
  // early at a stray character.
  std::from_chars(text.data() + at, text.data() + at + width, value);
  return true;
}

Result<std::int64_t> Parse(std::string_view text, bool withTime) {
  CivilTime civil;
  // The length is tested first, so the fixed positions read after it are in range.
  const bool shapeOk = text.size() == (withTime ? 19u : 10u) && ReadDigits(text, 0, 4, civil.year) &&
                       text[4] == '-' && ReadDigits(text, 5, 2, civil.month) && text[7] == '-' &&
                       ReadDigits(text, 8, 2, civil.day) &&
                       (!withTime || (text[10] == ' ' && ReadDigits(text, 11, 2, civil.hour) && text[13] == ':' &&
                                      ReadDigits(text, 14, 2, civil.minute) && text[16] == ':' &&
                                      ReadDigits(text, 17, 2, civil.second)));
  if (!shapeOk) {
    return Fail("expected " + std::string(withTime ? "yyyy-MM-dd HH:mm:ss" : "yyyy-MM-dd") + ": \"" +
                std::string(text) + "\"");
  }
  return FromCivilTime(civil);
}

}  // namespace

CivilTime ToCivilTime(std::int64_t millis) {
  CivilTime civil;
  const std::int64_t days = FloorDiv(millis, kMillisPerDay);
  // Never negative: -1 gives day -1 and rest 86399999, which is 1969-12-31 23:59:59.999.
  std::int64_t rest = millis - days * kMillisPerDay;
  CivilFromDays(days, civil);
  civil.hour = static_cast<int>(rest / 3600000);
  rest %= 3600000;
  civil.minute = static_cast<int>(rest / 60000);
  rest %= 60000;
  civil.second = static_cast<int>(rest / 1000);
  civil.millisecond = static_cast<int>(rest % 1000);
  return civil;
}

Result<std::int64_t> FromCivilTime(const CivilTime& civil) {
  // The month is tested before DaysInMonth, which uses it as an array index.
  if (civil.month < 1 || civil.month > 12 || civil.day < 1 || civil.day > DaysInMonth(civil.year, civil.month) ||
      civil.hour < 0 || civil.hour > 23 || civil.minute < 0 || civil.minute > 59 || civil.second < 0 ||
      civil.second > 59 || civil.millisecond < 0 || civil.millisecond > 999) {
    return Fail("no such date and time");
  }
  return DaysFromCivil(civil.year, civil.month, civil.day) * kMillisPerDay + civil.hour * 3600000LL +
         civil.minute * 60000LL + civil.second * 1000LL + civil.millisecond;
}

// Milliseconds are cut off, not rounded, so 999 ms still shows the second it belongs to.
std::string FormatDateTime(std::int64_t millis) {
  const CivilTime civil = ToCivilTime(millis);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", civil.year, civil.month, civil.day, civil.hour,
                civil.minute, civil.second);
  return text;
}

std::string FormatDate(std::int64_t millis) {
  const CivilTime civil = ToCivilTime(millis);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", civil.year, civil.month, civil.day);
  return text;
}

Result<std::int64_t> ParseDateTime(std::string_view text) { return Parse(text, true); }

// The time fields keep their defaults of 0, so the result is midnight.
Result<std::int64_t> ParseDate(std::string_view text) { return Parse(text, false); }

std::int64_t StartOfDay(std::int64_t millis) { return FloorDiv(millis, kMillisPerDay) * kMillisPerDay; }

std::int64_t DayNumber(std::int64_t millis) { return FloorDiv(millis, kMillisPerDay); }

}  // namespace engine
