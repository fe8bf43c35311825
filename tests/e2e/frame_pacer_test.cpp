#include "app/src/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace brimful {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

/// A virtual clock: frames "work" by moving it, sleeps end late by a fixed oversleep.
struct FakeTime {
  Clock::time_point now{};
  Clock::duration oversleep{};
  FramePacer Pacer() {
    return FramePacer([this] { return now; }, [this](Clock::time_point until) { now = until + oversleep; });
  }
};

struct PaceCase {
  int fps;
  std::vector<Clock::duration> work;  // repeated frame after frame
  Clock::duration oversleep;
};

class PacedRate : public ::testing::TestWithParam<PaceCase> {};

TEST_P(PacedRate, MeanFrameTimeIsThePeriodDespiteOversleep) {
  const PaceCase& c = GetParam();
  FakeTime time;
  time.oversleep = c.oversleep;
  FramePacer pacer = time.Pacer();
  constexpr int kFrames = 1200;
  pacer.EndFrame(c.fps);
  const Clock::time_point start = time.now;
  for (int i = 0; i < kFrames; ++i) {
    time.now += c.work[static_cast<size_t>(i) % c.work.size()];
    pacer.EndFrame(c.fps);
  }
  const double meanSeconds = std::chrono::duration<double>(time.now - start).count() / kFrames;
  const double rate = 1.0 / meanSeconds;
  EXPECT_NEAR(rate, c.fps > 0 ? c.fps : 60, 0.005 * (c.fps > 0 ? c.fps : 60));
}

INSTANTIATE_TEST_SUITE_P(App, PacedRate,
                         ::testing::Values(PaceCase{60, {4ms}, 400us},              // steady work, late wake-ups
                                           PaceCase{60, {1ms, 15ms, 9ms}, 1ms},     // uneven frames
                                           PaceCase{60, {16ms, 17ms}, 0us},         // frames near the budget
                                           PaceCase{30, {5ms}, 2ms},                // another target
                                           PaceCase{0, {3ms}, 300us}));             // unset target: 60

TEST(App, PacingAfterAStallStartsAfreshWithoutRushing) {
  FakeTime time;
  FramePacer pacer = time.Pacer();
  pacer.EndFrame(60);
  for (int i = 0; i < 10; ++i) {
    time.now += 2ms;
    pacer.EndFrame(60);
  }
  time.now += 500ms;  // a long load
  const Clock::time_point stalled = time.now;
  pacer.EndFrame(60);
  EXPECT_EQ(time.now, stalled) << "a late frame does not sleep";
  // The frames after it are paced one period apart, not run back to back to make up the stall.
  for (int i = 0; i < 5; ++i) {
    const Clock::time_point before = time.now;
    time.now += 2ms;
    pacer.EndFrame(60);
    EXPECT_GE(time.now - before, 16ms);
  }
}

}  // namespace
}  // namespace brimful
