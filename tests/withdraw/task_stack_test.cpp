// The stack of free task ids: how start-up fills it, claims take from it and time-outs give back.
#include <optional>
#include <utility>

#include "tests/withdraw/withdraw_fixture.h"
#include "withdraw/withdraw_controller.h"

namespace {

using WithdrawComponent::WithdrawController;
using withdraw_testing::Record;

class TaskStackTest : public withdraw_testing::WithdrawTest {};

// Each row starts from a table of ids 1 to taskCount, lets cards hold some of them, fills the
// stack and then acts. A returned id smaller than the top becomes the new top; otherwise it goes
// directly under the top, so the stack need not stay sorted: 3 given back to 1, 2 ends as 1, 3, 2.
TEST_F(TaskStackTest, StartUpClaimsAndTimeOutsMoveIdsAsTheTableSays) {
  enum class Action { None, Claim, TimeOut };
  const struct {
    const char* name;
    int taskCount;
    std::vector<std::pair<int, int>> held;  // card, task
    Action action;
    int card;
    std::vector<int> stack;  // top first, after the action
  } cases[] = {
      {"start-up skips held ids", 4, {{1, 1}, {3, 3}}, Action::None, 0, {2, 4}},
      {"a claim takes the top", 3, {}, Action::Claim, 2, {2, 3}},
      {"an id between goes under the top", 3, {{1, 2}}, Action::TimeOut, 1, {1, 2, 3}},
      {"an id below the top goes on top", 2, {{1, 1}}, Action::TimeOut, 1, {1, 2}},
      {"an id above the top goes under it", 3, {{1, 3}}, Action::TimeOut, 1, {1, 3, 2}},
      {"an empty stack takes the id", 1, {{1, 1}}, Action::TimeOut, 1, {1}},
      {"a card without task gives nothing back", 2, {}, Action::TimeOut, 1, {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the task records the row before left in the store, which would otherwise keep ids out
    // of this row's stack.
    AppStores::Preferences().DeleteAll();
    std::vector<Task> tasks;
    for (int id = 1; id <= c.taskCount; ++id) tasks.push_back({id, 10 * id, 600});
    SetTasks(tasks);
    for (const auto& [card, task] : c.held) Hold(card, task);
    // Has to follow SetTasks and the Hold calls, because the stack is built from the table minus
    // the ids that cards hold at this moment.
    Prefs().InitTaskQueue();
    face->records.clear();
    if (c.action == Action::Claim) {
      const std::optional<WithdrawComponent::WithdrawTaskData> claimed = Prefs().GetNewTask(c.card);
      ASSERT_TRUE(claimed.has_value());
      EXPECT_EQ(claimed->TaskId, 1);
      EXPECT_EQ(claimed->TaskStartTime, kStart);
      EXPECT_EQ(Prefs().GetWithdrawTask(c.card).TaskId, 1);
    } else if (c.action == Action::TimeOut) {
      Prefs().ClearTask(c.card);
      EXPECT_EQ(Prefs().GetWithdrawTask(c.card).TaskId, -1);
    }
    EXPECT_EQ(StackTopFirst(), c.stack);
  }
}

TEST_F(TaskStackTest, ATimeOutReportsTheTaskAndTellsTheCards) {
  Hold(3, 2);
  Prefs().InitTaskQueue();
  std::vector<int> timedOut;
  const int id = WithdrawController::TaskTimeOutNotice.Add([&](int card) { timedOut.push_back(card); });
  // The analytics record carries the task id 2, while the notice carries the card id 3.
  Prefs().ClearTask(3);
  // The notice is static and its handler refers to a local vector, so it must be gone before the
  // test returns.
  WithdrawController::TaskTimeOutNotice.Remove(id);
  EXPECT_EQ(face->records, (std::vector<Record>{{"redeem_task_failed", "2"}}));
  EXPECT_EQ(timedOut, std::vector<int>{3});
  EXPECT_EQ(Raw().GetString("withdraw_item_3_data", ""),
            R"({"ItemIndex":3,"TaskId":-1,"TaskStartTime":0,"ProcessingValue":0})");
}

TEST_F(TaskStackTest, AClaimWithNoFreeTaskIsRefusedAndChangesNothing) {
  SetTasks({{1, 10, 600}});
  // The table's single id is held before start-up, so the stack is filled with nothing.
  Hold(1, 1);
  Prefs().InitTaskQueue();
  int created = 0;
  const int id = WithdrawController::CreateNewTaskNotice.Add([&] { ++created; });
  EXPECT_FALSE(Prefs().GetNewTask(2).has_value());
  WithdrawController::CreateNewTaskNotice.Remove(id);
  EXPECT_EQ(created, 0);
  EXPECT_EQ(Prefs().GetWithdrawTask(2).TaskId, -1);
  EXPECT_TRUE(StackTopFirst().empty());
}

TEST_F(TaskStackTest, ASecondStartUpDoesNotHandTheSameIdOutTwice) {
  Prefs().InitTaskQueue();
  // The second call has to rebuild the stack; appending would leave 1 to 4 in it twice.
  Prefs().InitTaskQueue();
  EXPECT_EQ(StackTopFirst(), (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
