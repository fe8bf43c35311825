/*
 * Turns the preference store into typed records and keeps the free task ids in memory beside it. A
 * claim moves an id from the stack into a card's record, and a time-out moves it back, so the
 * stack must be built by InitProcessing before the first claim. A queue is a stored number plus
 * the time of its last step; the number selects an OrderCfg stage, which sets how long to wait and
 * how much to subtract. Notices are raised only after the matching state is stored.
 */
#include "withdraw/withdraw_prefs.h"

#include <algorithm>
#include <charconv>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/io/preference_store.h"
#include "framework/core/app_face.h"
#include "framework/core/app_stores.h"
#include "framework/core/config_mgr.h"
#include "framework/core/time_mgr.h"
#include "withdraw/card_cfg.h"
#include "withdraw/task_cfg.h"
#include "withdraw/withdraw_controller.h"

namespace WithdrawComponent {

namespace {

std::string ItemKey(const char* prefix, int itemIndex, const char* suffix = "") {
  return prefix + std::to_string(itemIndex) + suffix;
}
std::string TaskKey(int itemIndex) { return ItemKey("withdraw_item_", itemIndex, "_data"); }
std::string PayTypeKey(int itemIndex) { return ItemKey("withdraw_itemcache_payType_", itemIndex); }
std::string ProcessingKey(int itemIndex) { return ItemKey("withdraw_task_processing_", itemIndex); }
std::string LastStepKey(int itemIndex) { return ItemKey("withdraw_task_Update_LastTime_", itemIndex); }
constexpr const char* kTaskProgressKey = "withdraw_taskprogress_all";

// A fresh queue starts at 8999 to 9499.
int NewQueueNumber() { return engine::Random::Shared().Range(8999, 9500); }

// The first stage whose threshold is not above the number.
std::shared_ptr<OrderCfg> StageFor(int number) {
  // The first match wins, so the row order matters. With thresholds 5000, 1000 and 0 in that
  // order, 6000 gets the first row and 3000 the second; with 0 in front, both would get that row.
  for (const std::shared_ptr<OrderCfg>& stage : ConfigMgr::Instance().GetAllConfig<OrderCfg>()) {
    if (stage->stage <= number) return stage;
  }
  return nullptr;
}

WithdrawTaskData NoTask(int itemIndex) { return WithdrawTaskData{itemIndex, -1, 0, 0}; }

}  // namespace

WithdrawPrefs& WithdrawPrefs::Instance() {
  static WithdrawPrefs instance;
  return instance;
}

engine::PreferenceStore& WithdrawPrefs::Store() { return AppStores::Preferences(); }

std::int64_t WithdrawPrefs::Now() { return TimeUtil::ToTimeStamp(TimeMgr::Instance().NowTime()); }

int WithdrawPrefs::TaskProgress() const { return Store().GetInt(kTaskProgressKey, 0); }

void WithdrawPrefs::SetTaskProgress(int value) {
  // Stored first because the listener in WithdrawMgr reads the counter back from the store instead
  // of receiving it.
  Store().SetInt(kTaskProgressKey, value);
  WithdrawController::UpdateTaskProgressNotice.Raise();
}

WithdrawTaskData WithdrawPrefs::GetWithdrawTask(int itemIndex) {
  const std::string text = Store().GetString(TaskKey(itemIndex), "");
  if (!text.empty()) {
    engine::JsonProblems problems;
    engine::Result<WithdrawTaskData> stored = engine::FromJsonText<WithdrawTaskData>(text, &problems);
    // Text that parses but reports problems is rejected as well, so a partly read record is never
    // used.
    if (stored.Ok() && problems.empty()) {
      // The key says whose record it is.
      stored->ItemIndex = itemIndex;
      return *stored;
    }
    engine::Log::Error("Withdraw card " + std::to_string(itemIndex) + ": task record " + text +
                       " cannot be read; starting without task");
  }
  WithdrawTaskData fresh = NoTask(itemIndex);
  // Overwrites unreadable text too, so the error is logged once and not on each later read.
  SaveWithDrawTask(fresh);
  return fresh;
}

void WithdrawPrefs::SaveWithDrawTask(const WithdrawTaskData& data) {
  Store().SetString(TaskKey(data.ItemIndex), engine::ToJsonText(data));
}

std::optional<WithdrawTaskData> WithdrawPrefs::GetNewTask(int itemIndex) {
  if (taskStack_.empty()) {
    engine::Log::Warning("Withdraw card " + std::to_string(itemIndex) + ": no free task; the claim is refused");
    return std::nullopt;
  }
  const int taskId = taskStack_.back();
  // Taking the id off the stack is what keeps two cards from holding the same task.
  taskStack_.pop_back();
  const WithdrawTaskData data{itemIndex, taskId, Now(), 0};
  // The record is saved before the notice, so a listener that looks the card up already finds its
  // task.
  SaveWithDrawTask(data);
  WithdrawController::CreateNewTaskNotice.Raise();
  return data;
}

void WithdrawPrefs::SetCachePayType(int itemIndex, int payType) { Store().SetInt(PayTypeKey(itemIndex), payType); }

int WithdrawPrefs::GetCachePayType(int itemIndex) const { return Store().GetInt(PayTypeKey(itemIndex), 0); }

int WithdrawPrefs::GetTaskProcessing(int itemIndex) const { return Store().GetInt(ProcessingKey(itemIndex), 0); }

std::optional<std::int64_t> WithdrawPrefs::LastStepTime(int itemIndex) const {
  const std::string text = Store().GetString(LastStepKey(itemIndex), "");
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be a number: for "123x" parsing stops at the x, before the end, and the
  // value is refused.
  if (error != std::errc() || end != text.data() + text.size()) {
    engine::Log::Error("Withdraw card " + std::to_string(itemIndex) + ": last queue step \"" + text +
                       "\" is not a time; the queue counts as not started");
    return std::nullopt;
  }
  return value;
}

void WithdrawPrefs::StoreQueue(int itemIndex, int number, std::int64_t lastStep) {
  Store().SetInt(ProcessingKey(itemIndex), number);
  // The time is written as decimal text, which LastStepTime parses back into 64 bits.
  Store().SetString(LastStepKey(itemIndex), std::to_string(lastStep));
}

void WithdrawPrefs::StartProcessing(int itemIndex) {
  // The stored time, not the number, marks a queue as started.
  if (LastStepTime(itemIndex)) return;
  StoreQueue(itemIndex, NewQueueNumber(), Now());
}

bool WithdrawPrefs::UpdateTaskProcessing(int itemIndex) {
  const int number = GetTaskProcessing(itemIndex);
  const std::shared_ptr<OrderCfg> stage = getTargetCfg(itemIndex, -1);
  // The last stage is where a queue comes to rest; a number below every threshold has no stage and
  // does not move either.
  if (!stage || stage->IsTheLast()) return false;
  const std::optional<std::int64_t> last = LastStepTime(itemIndex);
  if (!last) return false;
  const std::int64_t now = Now();
  if (now - *last < stage->IntervalMillis()) return false;
  // Makes at most one step per call and counts the next interval from now, so a late call shifts
  // the schedule. With a delivery of 30, 9200 becomes 9170.
  StoreQueue(itemIndex, number - stage->GetDeliveryNum(), now);
  return true;
}

std::shared_ptr<OrderCfg> WithdrawPrefs::getTargetCfg(int itemIndex, int current) const {
  return StageFor(current < 0 ? GetTaskProcessing(itemIndex) : current);
}

// Replays missed steps one by one, because each new number may fall into a stage with another
// interval or delivery.
void WithdrawPrefs::CatchUp(int itemIndex) {
  const std::optional<std::int64_t> storedLast = LastStepTime(itemIndex);
  if (!storedLast) return;
  int number = Store().HasKey(ProcessingKey(itemIndex)) ? GetTaskProcessing(itemIndex) : NewQueueNumber();
  std::int64_t last = *storedLast;
  std::shared_ptr<OrderCfg> stage = StageFor(number);
  int steps = 0;
  // A stage without a positive interval has no schedule to catch up on; stepping it would never end.
  while (stage && !stage->IsTheLast() && stage->IntervalMillis() > 0 && Now() - last >= stage->IntervalMillis()) {
    number -= stage->GetDeliveryNum();
    // Advances by the interval and not to the present, which keeps the remainder. With 150,000 ms
    // passed and an interval of 60,000, two steps are made and 30,000 ms already count towards the
    // third.
    last += stage->IntervalMillis();
    ++steps;
    // The stage of the new number itself: a number below every stage has none and stands still.
    stage = StageFor(number);
  }
  if (steps > 0) StoreQueue(itemIndex, number, last);
}

void WithdrawPrefs::InitProcessing() {
  for (const std::shared_ptr<CardCfg>& card : ConfigMgr::Instance().GetAllConfig<CardCfg>()) CatchUp(card->id);
  InitTaskQueue();
}

void WithdrawPrefs::InitTaskQueue() {
  // Ids held by cards are collected first, so that none of them enters the free stack.
  std::vector<int> held;
  for (const std::shared_ptr<CardCfg>& card : ConfigMgr::Instance().GetAllConfig<CardCfg>()) {
    const WithdrawTaskData data = GetWithdrawTask(card->id);
    if (data.HasTask()) held.push_back(data.TaskId);
  }
  // Rebuilt from scratch, so a second start does not hand the same id out twice.
  taskStack_.clear();
  const std::vector<std::shared_ptr<TaskCfg>> tasks = ConfigMgr::Instance().GetAllConfig<TaskCfg>();
  // Walks the table backwards so that the earliest free row ends on top. With rows 1, 2 and 3 and
  // id 2 held, the stack is 3, 1 and the next claim takes 1.
  for (auto task = tasks.rbegin(); task != tasks.rend(); ++task) {
    if (std::find(held.begin(), held.end(), (*task)->id) == held.end()) taskStack_.push_back((*task)->id);
  }
}

void WithdrawPrefs::ClearTask(int itemIndex) {
  const int id = GetWithdrawTask(itemIndex).TaskId;
  // Without a task there is no id to return, and nothing is reported or raised.
  if (id < 0) return;
  const int top = taskStack_.empty() ? -1 : taskStack_.back();
  // With a stack of 5, 3 (top 3), a returned 4 gives 5, 4, 3, while a returned 2 goes on top and
  // gives 5, 3, 2.
  if (top >= 0 && id > top) {
    // The returned id goes directly under the top, so the next claim still takes the same task.
    taskStack_.back() = id;
    taskStack_.push_back(top);
  } else {
    taskStack_.push_back(id);
  }
  // The record is emptied before the notice, so a listener that reads the card sees it without a
  // task.
  SaveWithDrawTask(NoTask(itemIndex));
  Common::AppFace::Instance().Upload("redeem_task_failed", std::to_string(id), "", "", "");
  WithdrawController::TaskTimeOutNotice.Raise(itemIndex);
}

}  // namespace WithdrawComponent
