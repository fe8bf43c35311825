#pragma once
// The withdraw component's clock: a scene component that, once a second on fixed steps, times out
// the tasks that ran past their limit and steps the queues of completed ones. Its creation catches
// the queues up and fills the stack of free task ids; it reports and starts the queue of every
// task whose need the progress counter meets. Keep one for the whole run.
#include "engine/core/component.h"

namespace WithdrawComponent {

/// The withdraw component's clock: times out tasks and steps the payout queues (see the file's head).
class WithdrawMgr : public engine::Behaviour {
 public:
  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  /// Seconds since the last tick.
  float timer = 0;

 private:
  void Tick();
  void TaskProgressChangeHandler();

  int progressHandler_ = 0;
};

}  // namespace WithdrawComponent
