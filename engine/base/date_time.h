#pragma once
// Calendar fields, texts and day boundaries of wall-clock millisecond counts (from 1970-01-01 00:00
// on the same wall clock, local or UTC; no zone is applied here). Proleptic Gregorian calendar.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/result.h"

namespace engine {

inline constexpr std::int64_t kMillisPerDay = 24LL * 60 * 60 * 1000;

/// The calendar fields of one millisecond count, on the wall clock it was read on.
struct CivilTime {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

/// The calendar fields of a millisecond count (negative counts are before 1970).
CivilTime ToCivilTime(std::int64_t millis);
/// The millisecond count of calendar fields; an Error for a field out of range (30 February, hour 24...).
Result<std::int64_t> FromCivilTime(const CivilTime& civil);

/// "yyyy-MM-dd HH:mm:ss", 24-hour clock.
std::string FormatDateTime(std::int64_t millis);
/// "yyyy-MM-dd".
std::string FormatDate(std::int64_t millis);
/// Reads exactly "yyyy-MM-dd HH:mm:ss"; anything else, or a date that does not exist, is an Error.
Result<std::int64_t> ParseDateTime(std::string_view text);
/// Reads exactly "yyyy-MM-dd"; anything else, or a date that does not exist, is an Error.
Result<std::int64_t> ParseDate(std::string_view text);

/// Midnight at the start of the day the count falls in.
std::int64_t StartOfDay(std::int64_t millis);
/// Days since 1970-01-01 of the day the count falls in (negative before it).
std::int64_t DayNumber(std::int64_t millis);

}  // namespace engine
