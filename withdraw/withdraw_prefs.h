#pragma once
// The withdraw component's stored state, in the plain preference store: each card's task record,
// its chosen payment method and its processing queue, the progress counter, and the stack of free
// task ids. Times are milliseconds since 1970 on the server-corrected local wall clock.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "withdraw/order_cfg.h"
#include "withdraw/withdraw_task_data.h"

namespace engine {
class PreferenceStore;
}

namespace WithdrawComponent {

class WithdrawPrefs {
 public:
  static WithdrawPrefs& Instance();
  WithdrawPrefs(const WithdrawPrefs&) = delete;
  WithdrawPrefs& operator=(const WithdrawPrefs&) = delete;

  /// The current time as the component stores it.
  static std::int64_t Now();

  /// Levels passed that count for withdraw tasks.
  int TaskProgress() const;
  /// Stores the counter, then raises the controller's task-progress notice.
  void SetTaskProgress(int value);

  /// The ids of task rows no card holds; the last element is the top.
  const std::vector<int>& TaskStack_UnAccept() const { return taskStack_; }

  /// The card's stored record; a card without one (or with one that cannot be read) gets a new
  /// record without task, which is stored.
  WithdrawTaskData GetWithdrawTask(int itemIndex);
  void SaveWithDrawTask(const WithdrawTaskData& data);
  /// A claim: the card takes the free task id on top of the stack, from now. None when no task id
  /// is free; nothing changes then.
  std::optional<WithdrawTaskData> GetNewTask(int itemIndex);

  void SetCachePayType(int itemIndex, int payType);
  /// The payment method chosen at the card's claim; 0 when none.
  int GetCachePayType(int itemIndex) const;

  /// The card's queue number; 0 when its queue has not started.
  int GetTaskProcessing(int itemIndex) const;
  /// Starts the card's queue near 9000, once: a queue already started is left as it is.
  void StartProcessing(int itemIndex);
  /// One queue step when the card's stage interval has passed since the last step; whether one was made.
  bool UpdateTaskProcessing(int itemIndex);
  /// The stage of a queue number (current below 0: the card's stored number): the first OrderCfg
  /// row whose stage is not above it, or none.
  std::shared_ptr<OrderCfg> getTargetCfg(int itemIndex, int current) const;

  /// At start-up: makes the queue steps that fell due while the game was not running, then
  /// rebuilds the stack of free task ids.
  void InitProcessing();
  /// Rebuilds the stack of free task ids from the task table and the cards' records.
  void InitTaskQueue();
  /// A time-out: the card's task id goes back to the stack, the card loses its task, and the
  /// time-out is reported and raised. A card without task is left alone.
  void ClearTask(int itemIndex);

 private:
  WithdrawPrefs() = default;

  static engine::PreferenceStore& Store();
  // When the card's queue last stepped; none when its queue has not started.
  std::optional<std::int64_t> LastStepTime(int itemIndex) const;
  void StoreQueue(int itemIndex, int number, std::int64_t lastStep);
  void CatchUp(int itemIndex);

  std::vector<int> taskStack_;
};

}  // namespace WithdrawComponent
