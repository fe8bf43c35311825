#pragma once
// Sources of monotonic time for the frame loop. Tests and headless runs use the virtual clock, which
// moves only when told to, so nothing ever sleeps.
#include <chrono>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  /// Seconds since an arbitrary fixed start.
  virtual double Now() const = 0;
};

/// The steady system clock, for a window.
class RealClock final : public Clock {
 public:
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
};

/// A clock that moves only by Advance, for tests and headless runs.
class VirtualClock final : public Clock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0;
};

}  // namespace engine
