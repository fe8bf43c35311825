/*
 * Tests the synchronised clock, the time conversions and the countdowns with time under the test's
 * control. The fixture feeds the wall clock from deviceUtc, while RunSeconds and the engine's
 * virtual clock move engine time. Countdowns run on a host behaviour and report through Record,
 * which stores the remaining count and the game time of the call. The tests compare those lists
 * across pauses, long gaps, stops, restarts and the end of the clock or its host.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/wall_clock.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "framework/core/clocker.h"
#include "framework/core/time_mgr.h"
#include "framework/core/time_util.h"
#include "tests/framework/core/log_capture.h"

namespace {

constexpr std::int64_t kDay20240301 = 1709251200000;  // 2024-03-01 00:00 on a wall clock

class ClocksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The source reads deviceUtc at every query, so a test turns the device clock just by changing
    // the member.
    engine::WallClock::SetUtcSource([this] { return deviceUtc; });
    // The offset is in minutes, so local time is UTC+2. That is where the two hours in the
    // expected NowTime values come from.
    engine::WallClock::SetZoneOffset(120);
    host = engine::GameObject::Create("host")->AddComponent<engine::Behaviour>();
  }
  void TearDown() override {
    // The source is static and captures this fixture, so it must be removed before the fixture
    // goes.
    engine::WallClock::SetUtcSource(nullptr);
    engine::WallClock::SetZoneOffset(std::nullopt);
  }
  Clocker::OnClock Record() {
    return [this](int left) { calls.push_back({left, engine::Time::time()}); };
  }
  std::vector<int> Counts() const {
    std::vector<int> counts;
    for (const auto& call : calls) counts.push_back(call.left);
    return counts;
  }

  struct Call {
    int left;
    float at;
  };
  std::int64_t deviceUtc = kDay20240301;
  engine::Engine engine;
  engine::Behaviour* host = nullptr;
  std::vector<Call> calls;
};

TEST_F(ClocksTest, NowFollowsTheDeviceClockUntilSyncedThenTheServerPlusRealTime) {
  TimeMgr clock;
  EXPECT_EQ(clock.NowTime().millis, kDay20240301 + 2 * 3600 * 1000);
  deviceUtc += 5000;
  EXPECT_EQ(clock.NowTime().millis, kDay20240301 + 2 * 3600 * 1000 + 5000);

  engine.RunSeconds(1);
  const DateTime server = TimeUtil::ToDateTime(std::int64_t{1'800'000'000'000});
  clock.SyncTime(server);
  EXPECT_TRUE(clock.IsSynced());
  engine.RunSeconds(2.5);
  deviceUtc -= 86'400'000;  // the player turns the device clock back a day
  // After the sync, the time is the server's plus the elapsed real time: 2.5 seconds on, with the
  // day taken off the device clock having no effect. The tolerance leaves room for whole frames.
  EXPECT_NEAR(static_cast<double>(clock.NowTime().millis - server.millis), 2500, 20);

  engine.virtualClock()->Advance(100);  // a long stay in the background: real time runs on
  engine.RunFrame();
  EXPECT_NEAR(static_cast<double>(clock.NowTime().millis - server.millis), 102'500, 40);

  clock.SyncTime(TimeUtil::ToDateTime(std::int64_t{5000}));
  // A later sync replaces the earlier one, even when it moves the time far back.
  EXPECT_NEAR(static_cast<double>(clock.NowTime().millis), 5000, 1);
}

TEST_F(ClocksTest, TimestampsAndDateTimesConvertBothWays) {
  // The values lie on both sides of zero, so times before the epoch must survive the round trip
  // too.
  for (std::int64_t millis : {std::int64_t{0}, std::int64_t{1}, std::int64_t{-1}, kDay20240301 + 123,
                              std::int64_t{-62135596800000}, std::int64_t{253402300799999}}) {
    EXPECT_EQ(TimeUtil::ToTimeStamp(TimeUtil::ToDateTime(millis)), millis);
  }
  // The argument type picks the unit: a 32-bit value is in seconds and a 64-bit one in
  // milliseconds, so 90 becomes 90,000. Dropping the cast can change the result a thousandfold.
  EXPECT_EQ(TimeUtil::ToDateTime(std::int32_t{90}).millis, 90'000);
  EXPECT_EQ(TimeUtil::ToDateTime(std::int32_t{-1}).millis, -1000);
}

TEST_F(ClocksTest, TheAnalyticsTimeTextIsNowInUtcPlusEight) {
  // Local is UTC+2 here; 2024-03-01 00:00 UTC is 08:00 in UTC+8.
  EXPECT_EQ(TimeUtil::GetNowDateTimeString(), "2024-03-01 08:00:00");
}

TEST_F(ClocksTest, ARealTimeCountdownTicksOncePerElapsedSecond) {
  Clocker clocker(host);
  clocker.StartRealTimeClocker(Record(), 3);
  EXPECT_TRUE(clocker.IsClocking());
  EXPECT_TRUE(calls.empty());
  engine.RunSeconds(0.9);
  EXPECT_TRUE(calls.empty());
  engine.RunSeconds(3.5);
  // Without the immediate call the starting value 3 is not reported. The first call comes after
  // one second with 2.
  EXPECT_EQ(Counts(), (std::vector<int>{2, 1, 0}));
  EXPECT_FALSE(clocker.IsClocking());
  for (size_t i = 1; i < calls.size(); ++i) EXPECT_NEAR(calls[i].at - calls[i - 1].at, 1.0, 0.05);
}

TEST_F(ClocksTest, ARealTimeCountdownCatchesUpAfterTheBackgroundInOneStep) {
  Clocker clocker(host);
  clocker.StartRealTimeClocker(Record(), 30, true);
  EXPECT_EQ(Counts(), std::vector<int>{30});
  engine.virtualClock()->Advance(100);
  engine.RunFrame();
  // The 100 seconds swallow the whole countdown, yet there is one call instead of thirty, and the
  // count stops at 0 rather than going to -70.
  EXPECT_EQ(Counts(), (std::vector<int>{30, 0}));
  EXPECT_FALSE(clocker.IsClocking());
}

TEST_F(ClocksTest, ARealTimeCountdownIgnoresTheTimeScale) {
  engine::Time::SetTimeScale(0);
  Clocker clocker(host);
  clocker.StartRealTimeClocker(Record(), 2, false, 5);  // the delay is not applied
  engine.RunSeconds(2.5);
  EXPECT_EQ(Counts(), (std::vector<int>{1, 0}));
}

TEST_F(ClocksTest, AGameTimeCountdownStopsWhileTheGameIsPaused) {
  Clocker clocker(host);
  clocker.StartClocker(Record(), 2, true);
  EXPECT_EQ(Counts(), std::vector<int>{2});
  engine.RunSeconds(0.5);
  engine::Time::SetTimeScale(0);
  engine.RunSeconds(10);
  EXPECT_EQ(Counts(), std::vector<int>{2});
  engine::Time::SetTimeScale(1);
  // Half a second had passed before the pause. The paused ten seconds add nothing, so 0.6 more
  // completes the first second at 1.1.
  engine.RunSeconds(0.6);
  EXPECT_EQ(Counts(), (std::vector<int>{2, 1}));
  engine.RunSeconds(1.1);
  EXPECT_EQ(Counts(), (std::vector<int>{2, 1, 0}));
  EXPECT_FALSE(clocker.IsClocking());
}

TEST_F(ClocksTest, AGameTimeDelayComesBeforeTheFirstCall) {
  Clocker clocker(host);
  // The delay holds back even the immediate call, so the calls fall at 0.5, 1.5 and 2.5 seconds.
  clocker.StartClocker(Record(), 2, true, 0.5f);
  EXPECT_TRUE(calls.empty());
  engine.RunSeconds(3);
  ASSERT_EQ(Counts(), (std::vector<int>{2, 1, 0}));
  EXPECT_NEAR(calls[0].at, 0.5, 0.02);
  EXPECT_NEAR(calls[1].at, 1.5, 0.02);
  EXPECT_NEAR(calls[2].at, 2.5, 0.02);
}

TEST_F(ClocksTest, AStoppedCountdownRecoversWhereItStood) {
  Clocker clocker(host);
  clocker.StartClocker(Record(), 3);
  engine.RunSeconds(1.5);
  EXPECT_EQ(Counts(), std::vector<int>{2});
  clocker.StopClocker();
  EXPECT_FALSE(clocker.IsClocking());
  engine.RunSeconds(10);
  EXPECT_EQ(Counts(), std::vector<int>{2});
  clocker.RecoverClocker();
  EXPECT_TRUE(clocker.IsClocking());
  engine.RunSeconds(0.6);  // half a second was left of the interrupted second
  EXPECT_EQ(Counts(), (std::vector<int>{2, 1}));
  clocker.RecoverClocker();  // already running: nothing changes
  engine.RunSeconds(1.1);
  EXPECT_EQ(Counts(), (std::vector<int>{2, 1, 0}));
}

TEST_F(ClocksTest, StoppingAndStartingAgainGivesAFreshCountdown) {
  Clocker clocker(host);
  clocker.StopClocker();  // idle: nothing happens
  clocker.StartRealTimeClocker(Record(), 5);
  engine.RunSeconds(2.5);
  clocker.StopClocker();
  clocker.StartRealTimeClocker(Record(), 2);
  engine.RunSeconds(10);
  // The first countdown gives 4 and 3 in its 2.5 seconds. The second starts from its own 2 and
  // gives 1 and 0, with nothing carried over from the first.
  EXPECT_EQ(Counts(), (std::vector<int>{4, 3, 1, 0}));
}

TEST_F(ClocksTest, TheLastCallMayStartTheNextCountdown) {
  Clocker clocker(host);
  int rounds = 0;
  std::function<void(int)> onClock = [&](int left) {
    calls.push_back({left, engine::Time::time()});
    // The clock must already count as stopped when it makes its last call, or the start from
    // inside the callback would clash with the old countdown. Two restarts after the first round
    // make three calls with 0.
    if (left == 0 && ++rounds < 3) {
      EXPECT_FALSE(clocker.IsClocking());
      clocker.StartClocker(onClock, 1);
    }
  };
  clocker.StartClocker(onClock, 1);
  engine.RunSeconds(5);
  EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0}));
  EXPECT_FALSE(clocker.IsClocking());
}

TEST_F(ClocksTest, EmptyCountdownsEndAtOnce) {
  Clocker clocker(host);
  clocker.StartClocker(Record(), 0, true);
  EXPECT_FALSE(clocker.IsClocking());
  clocker.StartRealTimeClocker(Record(), -3, true);
  EXPECT_FALSE(clocker.IsClocking());
  engine.RunSeconds(3);
  // The immediate call passes on the starting value unchanged, so -3 arrives as -3, and no further
  // ticks follow.
  EXPECT_EQ(Counts(), (std::vector<int>{0, -3}));
}

TEST_F(ClocksTest, ADestroyedClockCallsNoMore) {
  auto clocker = std::make_unique<Clocker>(host);
  clocker->StartClocker(Record(), 5);
  clocker->StartRealTimeClocker(Record(), 5);
  engine.RunSeconds(1.5);
  // The calls so far are counted instead of listed, so the test does not depend on how the two
  // starts share one clock.
  const size_t before = calls.size();
  clocker.reset();
  engine.RunSeconds(6);
  EXPECT_EQ(calls.size(), before);
}

TEST_F(ClocksTest, ACountdownEndsWithItsHost) {
  Clocker clocker(host);
  clocker.StartClocker(Record(), 5);
  engine.RunSeconds(1.5);
  // The countdown runs on the host, so destroying the host ends it although the Clocker itself
  // lives on. One call, with 4, came before that.
  engine::GameObject::Destroy(host->gameObject());
  engine.RunSeconds(6);
  EXPECT_EQ(Counts(), std::vector<int>{4});
  framework_testing::LogCapture log;
  clocker.StartClocker(Record(), 1);  // no host: refused
  EXPECT_FALSE(clocker.IsClocking());
}

}  // namespace
