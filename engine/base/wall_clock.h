#pragma once
// The wall clock and the time zone, both injectable so tests and the headless runs control them.
// Times are 64-bit millisecond counts from 1970-01-01 00:00 on a wall clock: UTC for what servers
// send, local for what the game stores and shows. Set the source and zone at start-up or in tests
// only; like the rest of the engine this runs on the main thread.
#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

class WallClock {
 public:
  /// Milliseconds since 1970-01-01 00:00 UTC, from the system clock unless a source is set.
  static std::int64_t NowUtc();
  /// The local wall-clock time now.
  static std::int64_t NowLocal();

  /// Replaces the source of NowUtc; an empty function restores the system clock.
  static void SetUtcSource(std::function<std::int64_t()> source);
  /// Fixes the local zone at `minutes` east of UTC; nullopt restores the system's zone and its rules.
  static void SetZoneOffset(std::optional<int> minutes);

  /// Minutes east of UTC of the local zone at a UTC instant.
  static int ZoneOffsetMinutes(std::int64_t utcMillis);
  /// The local wall-clock time of a UTC instant.
  static std::int64_t UtcToLocal(std::int64_t utcMillis);
  /// The UTC instant of a local wall-clock time; a time that a daylight-saving change skips or
  /// repeats is resolved as the system library does.
  static std::int64_t LocalToUtc(std::int64_t localMillis);
};

}  // namespace engine
