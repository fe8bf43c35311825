#pragma once
// Paces a window's frames against a running deadline: each frame's end is one period after the
// previous frame's deadline, not after the moment the previous sleep happened to end, so oversleeping
// never adds up and the mean rate is the target. A frame that falls more than a period behind
// starts a fresh deadline rather than rushing the following frames to catch up.
#include <chrono>
#include <functional>

namespace brimful {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  /// How to wait: until the time point (the real one sleeps; tests move a clock).
  using SleepUntil = std::function<void(Clock::time_point)>;
  using Now = std::function<Clock::time_point()>;

  FramePacer();
  FramePacer(Now now, SleepUntil sleepUntil);

  /// Waits for the end of the current frame at `fps` frames a second (60 when not positive).
  void EndFrame(int fps);

 private:
  Now now_;
  SleepUntil sleepUntil_;
  Clock::time_point deadline_{};
  bool started_ = false;
};

}  // namespace brimful
