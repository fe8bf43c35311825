/*
 * Answers the current time and converts between UTC and local milliseconds. The settings are
 * shared by all calls: a set source replaces the system clock, and a fixed offset bypasses the
 * system's zone rules in both directions. Without a fixed offset, the offset is looked up for the
 * instant being converted, so it can differ between dates.
 */
#include "engine/base/wall_clock.h"

#include <chrono>
#include <ctime>
#include <utility>

#include "engine/base/date_time.h"

namespace engine {
namespace {

struct ClockSettings {
  std::function<std::int64_t()> source;
  std::optional<int> zoneOffsetMinutes;
};

ClockSettings& Settings() {
  static ClockSettings settings;
  return settings;
}

constexpr std::int64_t kMillisPerSecond = 1000;
constexpr std::int64_t kMillisPerMinute = 60 * kMillisPerSecond;

// Whole seconds at or before the instant, also for instants before 1970.
std::time_t FloorSeconds(std::int64_t millis) {
  // Flooring matters before 1970: -1 ms gives second -1, where plain division would give 0.
  return static_cast<std::time_t>(
      std::chrono::floor<std::chrono::seconds>(std::chrono::milliseconds(millis)).count());
}

}  // namespace

std::int64_t WallClock::NowUtc() {
  if (Settings().source) return Settings().source();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::int64_t WallClock::NowLocal() { return UtcToLocal(NowUtc()); }

void WallClock::SetUtcSource(std::function<std::int64_t()> source) { Settings().source = std::move(source); }

void WallClock::SetZoneOffset(std::optional<int> minutes) { Settings().zoneOffsetMinutes = minutes; }

int WallClock::ZoneOffsetMinutes(std::int64_t utcMillis) {
  if (Settings().zoneOffsetMinutes) return *Settings().zoneOffsetMinutes;
  const std::time_t seconds = FloorSeconds(utcMillis);
  std::tm local{};
  // An instant the system cannot convert is treated as UTC.
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  // tm_gmtoff counts seconds east of UTC: 19800 gives 330 minutes.
  return static_cast<int>(local.tm_gmtoff / 60);
}

std::int64_t WallClock::UtcToLocal(std::int64_t utcMillis) {
  return utcMillis + ZoneOffsetMinutes(utcMillis) * kMillisPerMinute;
}

std::int64_t WallClock::LocalToUtc(std::int64_t localMillis) {
  if (Settings().zoneOffsetMinutes) return localMillis - *Settings().zoneOffsetMinutes * kMillisPerMinute;
  const CivilTime civil = ToCivilTime(localMillis);
  std::tm local{};
  // std::tm counts years from 1900 and months from 0.
  local.tm_year = civil.year - 1900;
  local.tm_mon = civil.month - 1;
  local.tm_mday = civil.day;
  local.tm_hour = civil.hour;
  local.tm_min = civil.minute;
  local.tm_sec = civil.second;
  // A negative value makes mktime work out itself whether daylight saving applies.
  local.tm_isdst = -1;
  local.tm_wday = -1;
  const std::time_t seconds = std::mktime(&local);
  // -1 is also a valid answer; only a day of the week left unset tells that mktime failed.
  if (local.tm_wday == -1) return localMillis;
  // mktime works in whole seconds, so the milliseconds are added back.
  return static_cast<std::int64_t>(seconds) * kMillisPerSecond + civil.millisecond;
}

}  // namespace engine
