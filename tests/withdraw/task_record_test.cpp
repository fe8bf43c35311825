// Task records, the progress counter and the small stored values, as the store holds them.
#include "tests/withdraw/withdraw_fixture.h"
#include "withdraw/withdraw_controller.h"

namespace {

using WithdrawComponent::WithdrawController;

// Prefs() goes through the code under test, while Raw() reads and writes the stored values
// directly, so these tests also fix the key names and the stored text.
class TaskRecordTest : public withdraw_testing::WithdrawTest {};

TEST_F(TaskRecordTest, ReadingANeverClaimedCardStoresARecordWithoutTask) {
  // The read itself stores the default record, with TaskId -1 for no task; the raw text below
  // proves it.
  const WithdrawComponent::WithdrawTaskData data = Prefs().GetWithdrawTask(7);
  EXPECT_EQ(data.ItemIndex, 7);
  EXPECT_EQ(data.TaskId, -1);
  EXPECT_EQ(Raw().GetString("withdraw_item_7_data", ""),
            R"({"ItemIndex":7,"TaskId":-1,"TaskStartTime":0,"ProcessingValue":0})");
}

TEST_F(TaskRecordTest, RecordsRoundTripAndAnUnreadableOneStartsOverWithoutTask) {
  Hold(2, 3, 1'234'567'890'123'456);
  const WithdrawComponent::WithdrawTaskData data = Prefs().GetWithdrawTask(2);
  EXPECT_EQ(data.TaskId, 3);
  // Far beyond 32 bits, so a start time that is narrowed on the way in or out would fail.
  EXPECT_EQ(data.TaskStartTime, 1'234'567'890'123'456);

  // Text that is not JSON, JSON that is not an object, and an object whose TaskId has the wrong
  // type.
  for (const char* unreadable : {"{not json", "5", R"({"ItemIndex":2,"TaskId":"three"})"}) {
    SCOPED_TRACE(unreadable);
    Raw().SetString("withdraw_item_2_data", unreadable);
    const WithdrawComponent::WithdrawTaskData fresh = Prefs().GetWithdrawTask(2);
    EXPECT_EQ(fresh.ItemIndex, 2);
    EXPECT_EQ(fresh.TaskId, -1);
    EXPECT_TRUE(log.HasError("card 2"));
    // The broken text is replaced in the store, so the next read finds a valid record.
    EXPECT_EQ(Raw().GetString("withdraw_item_2_data", ""),
              R"({"ItemIndex":2,"TaskId":-1,"TaskStartTime":0,"ProcessingValue":0})");
  }
}

TEST_F(TaskRecordTest, SettingTheProgressStoresItPlainAndThenRaisesTheNotice) {
  EXPECT_EQ(Prefs().TaskProgress(), 0);
  int seen = -1;
  // Reads the progress from inside the notice: seeing 6 means the value was stored before the
  // notice was raised. It is removed by id right after, because it captures a local.
  const int id = WithdrawController::UpdateTaskProgressNotice.Add([&] { seen = Prefs().TaskProgress(); });
  Prefs().SetTaskProgress(6);
  WithdrawController::UpdateTaskProgressNotice.Remove(id);
  EXPECT_EQ(seen, 6);
  // The fallback -1 tells a missing value from a stored 0.
  EXPECT_EQ(Raw().GetInt("withdraw_taskprogress_all", -1), 6);
}

TEST_F(TaskRecordTest, PayTypeAndQueueNumberReadZeroUntilStored) {
  // Card 1 has nothing stored yet, so both reads fall back to 0.
  EXPECT_EQ(Prefs().GetCachePayType(1), 0);
  EXPECT_EQ(Prefs().GetTaskProcessing(1), 0);
  Prefs().SetCachePayType(1, 22);
  EXPECT_EQ(Raw().GetInt("withdraw_itemcache_payType_1", 0), 22);
  EXPECT_EQ(Prefs().GetCachePayType(1), 22);
}

}  // namespace
