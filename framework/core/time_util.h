#pragma once
// Date-times and the millisecond timestamps the system stores and sends. A timestamp counts
// milliseconds from 1970-01-01 00:00 on the same wall clock as its date-time (local or UTC), with no
// zone conversion.
#include <compare>
#include <cstdint>
#include <string>

/// A calendar date and wall-clock time with millisecond resolution.
struct DateTime {
  /// Milliseconds from 1970-01-01 00:00 on this date-time's own wall clock.
  std::int64_t millis = 0;
  auto operator<=>(const DateTime&) const = default;
};

/// Conversions between date-times and stored millisecond timestamps.
class TimeUtil {
 public:
  /// Midnight of 1970-01-01 plus the milliseconds.
  static DateTime ToDateTime(std::int64_t milliseconds) { return DateTime{milliseconds}; }
  /// 1970-01-01 00:00:00 plus the seconds.
  static DateTime ToDateTime(std::int32_t seconds) { return DateTime{static_cast<std::int64_t>(seconds) * 1000}; }
  /// Whole milliseconds from 1970-01-01 00:00 to the date-time.
  static std::int64_t ToTimeStamp(DateTime dateTime) { return dateTime.millis; }
  /// "yyyy-MM-dd HH:mm:ss" of the clock's current time in UTC+8, as analytics records carry it.
  static std::string GetNowDateTimeString();
};
