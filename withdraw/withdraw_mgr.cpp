/*
 * Drives the stored tasks along two paths that share one walk over the cards. The timed path
 * either steps a queue or ends an overdue task, and the notice path starts a queue once the
 * counter reaches the task's need. A queue has to be started by the notice path before the timed
 * path can move it, because WithdrawPrefs makes no step without a stored start time.
 */
#include "withdraw/withdraw_mgr.h"

#include <memory>
#include <string>

#include "engine/core/time.h"
#include "framework/core/app_face.h"
#include "framework/core/config_mgr.h"
#include "withdraw/card_cfg.h"
#include "withdraw/task_cfg.h"
#include "withdraw/withdraw_controller.h"
#include "withdraw/withdraw_prefs.h"

namespace WithdrawComponent {

namespace {

// Calls `visit(card, record, task)` for each card in table order that holds a task with a row.
template <class Visit>
void ForEachRunningTask(Visit&& visit) {
  WithdrawPrefs& prefs = WithdrawPrefs::Instance();
  for (const std::shared_ptr<CardCfg>& card : ConfigMgr::Instance().GetAllConfig<CardCfg>()) {
    // The record is a copy taken before the visit, so the visitor may clear or rewrite the stored
    // one without changing the values it is working with.
    const WithdrawTaskData record = prefs.GetWithdrawTask(card->id);
    if (!record.HasTask()) continue;
    // A task id without a table row is skipped, so such a card neither times out nor moves its
    // queue.
    const std::shared_ptr<TaskCfg> task = ConfigMgr::Instance().GetConfig<TaskCfg>(record.TaskId);
    if (task) visit(*card, record, *task);
  }
}

}  // namespace

void WithdrawMgr::Awake() {
  WithdrawPrefs::Instance().InitProcessing();
  progressHandler_ = WithdrawController::UpdateTaskProgressNotice.Add([this] { TaskProgressChangeHandler(); });
}

// The handler captures this object, so it must be gone from the static notice list before the
// object is.
void WithdrawMgr::OnDestroy() { WithdrawController::UpdateTaskProgressNotice.Remove(progressHandler_); }

void WithdrawMgr::FixedUpdate() {
  timer += engine::Time::fixedDeltaTime();
  if (timer < 1.0f) return;
  Tick();
  // Starts again from zero and drops the excess: with steps of 0.3 s the tick comes at 1.2 s and
  // the next one 1.2 s later.
  timer = 0;
}

void WithdrawMgr::Tick() {
  WithdrawPrefs& prefs = WithdrawPrefs::Instance();
  const int progress = prefs.TaskProgress();
  ForEachRunningTask([&](const CardCfg& card, const WithdrawTaskData& record, const TaskCfg& task) {
    // Completion is tested before the time limit. With a need of 5 and a counter of 5, the task
    // stays even when its time has run out.
    if (progress >= task.need) {
      prefs.UpdateTaskProcessing(card.id);
    } else if (WithdrawPrefs::Now() >= record.TaskStartTime + task.TimeLimitMillis()) {
      prefs.ClearTask(card.id);
    }
  });
}

void WithdrawMgr::TaskProgressChangeHandler() {
  WithdrawPrefs& prefs = WithdrawPrefs::Instance();
  const int progress = prefs.TaskProgress();
  ForEachRunningTask([&](const CardCfg& card, const WithdrawTaskData&, const TaskCfg& task) {
    if (task.need > progress) return;
    Common::AppFace::Instance().Upload("redeem_task_completed", std::to_string(task.id), "", "", "");
    // Repeated notices do not restart a queue, since StartProcessing leaves a started one alone.
    prefs.StartProcessing(card.id);
  });
}

}  // namespace WithdrawComponent
