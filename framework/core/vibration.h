#pragma once
// The Android vibrator, reached through the Java bridge: the host activity's system service
// "vibrator", fetched on first use (and again while the host could not give it). Failures are logged.
#include <cstdint>
#include <vector>

class Vibration {
 public:
  /// One vibration of the given length.
  static void Vibrate(std::int64_t milliseconds);
  /// Off and on durations, repeated from index `repeat` (-1: once).
  static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
  static void Cancel();
  /// Every Android phone here has one; the device is not asked.
  static bool HasVibrator() { return true; }
};
