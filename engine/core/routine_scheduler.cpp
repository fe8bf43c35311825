/*
 * Drives coroutines on behalf of behaviours. Start adds an entry and runs it to its first wait,
 * TakeWait notes when that wait ends, and RunPass resumes the entries that IsReady lets through.
 * Finished or stopped entries are only flagged in the state they share with their handles; Reap
 * takes them out later. passDepth_ counts the Start and RunPass calls on the stack, and Reap runs
 * only when it is zero.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {
namespace {
// Frame times are sums of float steps; a wait of exactly n frames must not slip to n + 1.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// A coroutine_handle does not own its frame, so frames still listed here have to be destroyed by
// hand.
RoutineScheduler::~RoutineScheduler() {
  for (auto& entry : entries_) {
    if (entry->handle) entry->handle.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(Behaviour* host, Routine routine, bool isInvoke) {
  if (!routine.IsValid()) return {};
  if (!host || !host->gameObject() || !host->gameObject()->activeInHierarchy()) {
    Log::Error("a routine cannot start on an inactive or missing object");
    return {};
  }
  auto entry = std::make_unique<Entry>();
  entry->host = host;
  entry->handle = routine.Release();
  entry->state = std::make_shared<RoutineState>();
  entry->isInvoke = isInvoke;
  RoutineHandle handle(entry->state);
  // Entries live behind unique_ptr, so this reference stays good when a nested Start makes the
  // vector grow.
  Entry& ref = *entry;
  entries_.push_back(std::move(entry));
  // While this is raised, a Stop from inside the routine only sets flags; reaping then would
  // destroy the frame that is executing.
  ++passDepth_;
  Resume(ref);
  --passDepth_;
  if (passDepth_ == 0) Reap();
  return handle;
}

void RoutineScheduler::Resume(Entry& entry) {
  // A sub-routine that finishes at once lets its parent go on in the same call.
  for (;;) {
    if (entry.state->stopRequested || entry.handle.done()) break;
    entry.handle.resume();
    if (entry.handle.done() || entry.state->stopRequested) break;
    TakeWait(entry);
    // An empty handle counts as done, so a sub-routine that could not start does not block its
    // parent.
    auto* handleWait = std::get_if<wait::Handle>(&entry.handle.promise().pending);
    if (!handleWait || !handleWait->routine.IsDone()) return;
  }
  entry.state->done = true;
}

void RoutineScheduler::TakeWait(Entry& entry) {
  auto& pending = entry.handle.promise().pending;
  entry.waitFrame = Time::frameCount();
  if (auto* child = std::get_if<wait::Child>(&pending)) {
    std::shared_ptr<Routine> sub = std::move(child->routine);
    // The child wait becomes a handle wait. The sub-routine shares the host and isInvoke, so
    // StopAll treats parent and child alike.
    pending = wait::Handle{Start(entry.host.Get(), std::move(*sub), entry.isInvoke)};
  } else if (auto* game = std::get_if<wait::GameSeconds>(&pending)) {
    entry.resumeAt = Time::timeAsDouble() + game->seconds;
  } else if (auto* real = std::get_if<wait::RealSeconds>(&pending)) {
    entry.resumeAt = Time::realtimeSinceStartupAsDouble() + real->seconds;
  }
}

bool RoutineScheduler::IsReady(const Entry& entry, Pass pass) const {
  const auto& pending = entry.handle.promise().pending;
  if (std::holds_alternative<wait::EndOfFrame>(pending)) return pass == Pass::EndOfFrame;
  if (pass == Pass::EndOfFrame) return false;
  // Tested before the frame check, so a routine listed after the one it waits for can go on in the
  // same pass.
  if (auto* handle = std::get_if<wait::Handle>(&pending)) return handle->routine.IsDone();
  // A wait taken in frame 10 is not over before frame 11, even for zero seconds.
  if (Time::frameCount() <= entry.waitFrame) return false;
  if (std::holds_alternative<wait::GameSeconds>(pending)) return Time::timeAsDouble() + kTimeSlack >= entry.resumeAt;
  if (std::holds_alternative<wait::RealSeconds>(pending)) {
    return Time::realtimeSinceStartupAsDouble() + kTimeSlack >= entry.resumeAt;
  }
  if (auto* until = std::get_if<wait::Until>(&pending)) return !until->condition || until->condition();
  return true;
}

void RoutineScheduler::RunPass(Pass pass) {
  ++passDepth_;
  // Routines started during the pass land beyond this count; Start has already run them to their
  // first wait.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (entry.state->done) continue;
    if (!entry.host) {
      entry.state->done = true;
      continue;
    }
    if (IsReady(entry, pass)) Resume(entry);
  }
  --passDepth_;
  if (passDepth_ == 0) Reap();
}

void RoutineScheduler::RunFrame() { RunPass(Pass::Frame); }
void RoutineScheduler::RunEndOfFrame() { RunPass(Pass::EndOfFrame); }

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (!handle.IsValid()) return;
  // stopRequested ends the loop in Resume, while done makes passes skip the entry and releases
  // routines waiting for it.
  handle.state()->stopRequested = true;
  handle.state()->done = true;
  if (passDepth_ == 0) Reap();
}

void RoutineScheduler::StopAll(const Behaviour* host, bool includeInvokes) {
  for (auto& entry : entries_) {
    if (entry->host.Get() != host || entry->state->done) continue;
    if (entry->isInvoke && !includeInvokes) continue;
    entry->state->stopRequested = true;
    entry->state->done = true;
  }
  if (passDepth_ == 0) Reap();
}

void RoutineScheduler::Reap() {
  // Destroying a frame may destroy captured objects that start or stop routines; take them out first.
  std::vector<std::unique_ptr<Entry>> finished;
  // Stable, so the surviving routines keep resuming in the order they were started.
  auto split = std::stable_partition(entries_.begin(), entries_.end(), [](const auto& e) {
    return !e->state->done && e->host;
  });
  std::move(split, entries_.end(), std::back_inserter(finished));
  entries_.erase(split, entries_.end());
  for (auto& entry : finished) {
    // Entries taken out because their host is gone may not be flagged yet, and their handles must
    // report done.
    entry->state->done = true;
    if (entry->handle) entry->handle.destroy();
  }
}

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
    return !e->state->done;
  }));
}

}  // namespace engine
