// The withdraw manager's clock: time-outs and queue steps at its ticks, completion reports, and the
// catch-up of the queues at start-up.
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/withdraw/withdraw_fixture.h"
#include "withdraw/withdraw_mgr.h"

namespace {

using WithdrawComponent::WithdrawMgr;
using withdraw_testing::Record;

class WithdrawClockTest : public withdraw_testing::WithdrawTest {
 protected:
  // The manager's start-up work, filling the stack and catching up the queues, is done by the time
  // this returns; tests check it without running a frame. Tables, held tasks and the clock must
  // therefore be set beforehand.
  WithdrawMgr* StartManager() { return engine::GameObject::Create("withdraw")->AddComponent<WithdrawMgr>(); }
  void StopManager(WithdrawMgr* mgr) {
    engine::GameObject::Destroy(mgr->gameObject());
    engine.RunFrame();
  }
  // From now on the wall clock moves with the engine's virtual time.
  void FollowVirtualTime() {
    // Both starting points are copied into the source, which outlives this call. At 4.5 virtual
    // seconds after it the wall clock reads base + 4500, and changes to nowUtc no longer count.
    const std::int64_t base = nowUtc;
    const double startedAt = engine::Time::realtimeSinceStartupAsDouble();
    engine::WallClock::SetUtcSource([base, startedAt] {
      return base + static_cast<std::int64_t>((engine::Time::realtimeSinceStartupAsDouble() - startedAt) * 1000);
    });
  }
};

// Limits are in seconds and elapsed times in milliseconds, so 600 runs out at 600000. The limit
// 3000000 is 3000000000 ms, beyond the 32-bit maximum of 2147483647; wrapped to a negative number
// it would end the task in the row that is only an hour in.
TEST_F(WithdrawClockTest, ATaskTimesOutAtTheFirstTickAtOrAfterItsLimitUnlessItsNeedIsMet) {
  const struct {
    const char* name;
    int progress;
    int timeLimit;
    std::int64_t elapsed;
    bool timesOut;
  } cases[] = {
      {"just before the limit", 9, 600, 599'999, false},
      {"at the limit", 9, 600, 600'000, true},
      {"met before the limit", 10, 600, 1'200'000, false},
      {"a limit past 32-bit milliseconds, an hour in", 0, 3'000'000, 3'600'000, false},
      {"a limit past 32-bit milliseconds, reached", 0, 3'000'000, 3'000'000'000, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppStores::Preferences().DeleteAll();
    SetTasks({{1, 10, c.timeLimit}, {2, 20, 600}});
    nowUtc = kStart;
    Hold(4, 1);
    WithdrawMgr* mgr = StartManager();
    Prefs().SetTaskProgress(c.progress);
    // Progress 10 meets the need and reports a completion at once, so the records are emptied to
    // leave what the tick reports.
    face->records.clear();
    nowUtc = kStart + c.elapsed;
    engine.RunSeconds(1.1);
    EXPECT_EQ(Prefs().GetWithdrawTask(4).TaskId, c.timesOut ? -1 : 1);
    const std::vector<Record> reported = c.timesOut ? std::vector<Record>{{"redeem_task_failed", "1"}} : std::vector<Record>{};
    EXPECT_EQ(face->records, reported);
    EXPECT_EQ(StackTopFirst(), c.timesOut ? (std::vector<int>{1, 2}) : (std::vector<int>{2}));
    StopManager(mgr);
  }
}

TEST_F(WithdrawClockTest, TheTimeOutWaitsForATickOnTheVirtualClock) {
  SetTasks({{1, 10, 5}});
  FollowVirtualTime();
  StartManager();
  // Comes after the start of the manager, which fills the stack this claim takes from.
  ASSERT_TRUE(Prefs().GetNewTask(1).has_value());
  engine.RunSeconds(4.5);
  EXPECT_EQ(Prefs().GetWithdrawTask(1).TaskId, 1);
  engine.RunSeconds(1.6);
  EXPECT_EQ(Prefs().GetWithdrawTask(1).TaskId, -1);
  EXPECT_EQ(face->records, (std::vector<Record>{{"redeem_task_failed", "1"}}));
}

TEST_F(WithdrawClockTest, MeetingTheNeedReportsAtEveryProgressChangeAndStartsTheQueueOnce) {
  Hold(1, 1);
  Hold(3, 3);
  Hold(4, 99);  // a task id the table no longer has is skipped
  StartManager();
  // Reaches the need 10 of task 1 but not the 30 of task 3, so just card 1 reports and gets a
  // queue.
  Prefs().SetTaskProgress(10);
  EXPECT_EQ(face->records, (std::vector<Record>{{"redeem_task_completed", "1"}}));
  const int number = Prefs().GetTaskProcessing(1);
  EXPECT_GE(number, 8999);
  EXPECT_LT(number, 9500);
  EXPECT_EQ(LastStepText(1), std::to_string(kStart));
  EXPECT_EQ(LastStepText(3), "");

  nowUtc += 5000;
  Prefs().SetTaskProgress(10);
  EXPECT_EQ(face->records.size(), 2u);
  EXPECT_EQ(Prefs().GetTaskProcessing(1), number) << "a started queue is left as it is";
  EXPECT_EQ(LastStepText(1), std::to_string(kStart));
}

TEST_F(WithdrawClockTest, NewQueuesStartBetween8999And9499) {
  for (int i = 0; i < 200; ++i) {
    // A started queue keeps its number, so its step time is removed to have each pass draw afresh.
    Raw().DeleteKey("withdraw_task_Update_LastTime_1");
    Prefs().StartProcessing(1);
    ASSERT_GE(Prefs().GetTaskProcessing(1), 8999);
    ASSERT_LE(Prefs().GetTaskProcessing(1), 9499);
  }
}

TEST_F(WithdrawClockTest, TheQueueStepsOnceAFullIntervalAfterThePreviousStepThenStandsStill) {
  SetStages(R"([{"id": 1, "stage": 5000, "time": 60, "deliveryNumMin": 10, "deliveryNumMax": 20},
                {"id": 2, "stage": 0, "time": 0, "deliveryNumMin": 0, "deliveryNumMax": 0}])");
  Hold(1, 1);
  // The run lasts about 12 minutes and the task's limit is 600 s; meeting the need first keeps it
  // from timing out. The manager is not started yet, so the queue set below is the one it finds.
  Prefs().SetTaskProgress(10);
  FollowVirtualTime();
  SetQueue(1, 5030, kStart);
  StartManager();
  engine.RunSeconds(59.5);
  EXPECT_EQ(Prefs().GetTaskProcessing(1), 5030);
  engine.RunSeconds(2);
  const int first = Prefs().GetTaskProcessing(1);
  EXPECT_GE(5030 - first, 10);
  EXPECT_LE(5030 - first, 19);
  engine.RunSeconds(58);  // 119.5 s: a minute has not passed since the tick that stepped
  EXPECT_EQ(Prefs().GetTaskProcessing(1), first);
  engine.RunSeconds(62);
  EXPECT_LT(Prefs().GetTaskProcessing(1), first);
  engine.RunSeconds(240);
  const int settled = Prefs().GetTaskProcessing(1);
  EXPECT_LT(settled, 5000);
  // Steps take at least 10, so from 5030 four of them reach 4990 at the latest and leave the
  // moving stage, which bounds the fall to 4 * 19.
  EXPECT_GE(settled, 5030 - 4 * 19);
  engine.RunSeconds(300);
  EXPECT_EQ(Prefs().GetTaskProcessing(1), settled) << "below every moving stage the queue stands still";
}

// A step depends on the stage that holds the number at that point, so the stage is chosen anew
// after each one: 12 falls by 5 to 7, 2 and -3, where no stage applies. The last-step time moves
// by whole intervals, not to the present: 3630000 ms offline gives 60 steps and a step time of
// 3600000, and the other 30 s count towards the next.
TEST_F(WithdrawClockTest, StartUpMakesTheStepsThatFellDueKeepingTheSchedule) {
  const struct {
    const char* name;
    const char* stages;
    int number;
    std::int64_t offline;
    int lowest, highest;  // the number after the catch-up
    std::int64_t lastStep;  // after the catch-up, from kStart
  } cases[] = {
      {"an hour at one step a minute", R"([{"id":1,"stage":0,"time":60,"deliveryNumMin":1,"deliveryNumMax":2}])",
       9000, 3'630'000, 8940, 8940, 3'600'000},
      {"into the standing stage", R"([{"id":1,"stage":5000,"time":60,"deliveryNumMin":10,"deliveryNumMax":20},
                                      {"id":2,"stage":0,"time":0,"deliveryNumMin":0,"deliveryNumMax":0}])",
       5005, 3'600'000, 4986, 4995, 60'000},
      {"below every stage", R"([{"id":1,"stage":0,"time":60,"deliveryNumMin":5,"deliveryNumMax":6}])", 12, 3'600'000,
       -3, -3, 180'000},
      {"a stage without interval is not caught up",
       R"([{"id":1,"stage":0,"time":0,"deliveryNumMin":1,"deliveryNumMax":2}])", 9000, 3'600'000, 9000, 9000, 0},
      {"not due yet", R"([{"id":1,"stage":0,"time":60,"deliveryNumMin":1,"deliveryNumMax":2}])", 9000, 59'999, 9000,
       9000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppStores::Preferences().DeleteAll();
    SetStages(c.stages);
    SetQueue(2, c.number, kStart);
    nowUtc = kStart + c.offline;
    WithdrawMgr* mgr = StartManager();
    EXPECT_GE(Prefs().GetTaskProcessing(2), c.lowest);
    EXPECT_LE(Prefs().GetTaskProcessing(2), c.highest);
    EXPECT_EQ(LastStepText(2), std::to_string(kStart + c.lastStep));
    StopManager(mgr);
  }
}

TEST_F(WithdrawClockTest, StartUpLeavesUnstartedQueuesAloneAndFillsTheStack) {
  Hold(2, 2);
  nowUtc = kStart + 86'400'000;
  StartManager();
  EXPECT_FALSE(Raw().HasKey("withdraw_task_processing_1"));
  // Card 2's task is long past its limit but still held, since no tick has run yet; id 2 is
  // therefore out of the stack.
  EXPECT_EQ(StackTopFirst(), (std::vector<int>{1, 3, 4}));
}

}  // namespace
