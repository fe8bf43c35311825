#include "app/src/frame_pacer.h"

#include <thread>

namespace brimful {

FramePacer::FramePacer()
    : FramePacer([] { return Clock::now(); }, [](Clock::time_point until) { std::this_thread::sleep_until(until); }) {}

FramePacer::FramePacer(Now now, SleepUntil sleepUntil) : now_(std::move(now)), sleepUntil_(std::move(sleepUntil)) {}

void FramePacer::EndFrame(int fps) {
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 60)));
  const Clock::time_point now = now_();
  const Clock::time_point target = deadline_ + period;
  if (!started_ || now > target + period) {
    // The first frame, or one that ran (or was held up) more than a frame late: pace from here.
    deadline_ = now;
    started_ = true;
    return;
  }
  deadline_ = target;
  if (target > now) sleepUntil_(target);
}

}  // namespace brimful
