/*
 * Runs delayed callbacks and other routines on the view manager, so they need a live UIMgr. The
 * waiting helpers wrap a callback in a small routine and pass it to Start, whose handle is what
 * Stop takes.
 */
#include "framework/ui/view_routines.h"

#include <algorithm>
#include <utility>

#include "engine/base/log.h"
#include "engine/core/time.h"
#include "framework/ui/ui_mgr.h"

namespace ViewRoutines {
namespace {

engine::Routine AtEndOfFrame(std::function<void()> callback) {
  co_await engine::WaitForEndOfFrame();
  if (callback) callback();
}

engine::Routine AfterSeconds(float seconds, std::function<void()> action) {
  co_await engine::WaitForSeconds(seconds);
  if (action) action();
}

engine::Routine AfterRealSeconds(float seconds, std::function<void()> action) {
  float elapsed = 0;
  for (;;) {
    // Exact comparison works because the sum is capped at the target: 0.25 s with 0.1 s frames
    // goes 0.1, 0.2, 0.25, and the action runs on the next frame. Zero seconds runs it on the
    // first step.
    if (elapsed == seconds) {
      if (action) action();
      co_return;
    }
    elapsed = std::min(elapsed + engine::Time::unscaledDeltaTime(), seconds);
    co_await engine::NextFrame();
  }
}

}  // namespace

engine::RoutineHandle Start(engine::Routine&& routine) {
  UIMgr* host = UIMgr::Instance();
  if (!host) {
    engine::Log::Error("ViewRoutines: no view manager to run the routine on");
    return {};
  }
  return host->StartCoroutine(std::move(routine));
}

engine::RoutineHandle Start(engine::Routine& routine) {
  engine::RoutineHandle started = Start(std::move(routine));
  // Records the handle in the caller's object, where Stop(routine) looks for it; a routine never
  // started this way is ignored there.
  routine.MarkStarted(started);
  return started;
}

void Stop(const engine::RoutineHandle& handle) {
  if (UIMgr* host = UIMgr::Instance()) host->StopCoroutine(handle);
}

void Stop(const engine::Routine& routine) {
  if (routine.started().IsValid()) Stop(routine.started());
}

engine::RoutineHandle WaitForFrame(std::function<void()> callback) { return Start(AtEndOfFrame(std::move(callback))); }

engine::RoutineHandle WaitForSeconds(float seconds, std::function<void()> action) {
  return Start(AfterSeconds(seconds, std::move(action)));
}

engine::RoutineHandle WaitForRealSeconds(float seconds, std::function<void()> action) {
  return Start(AfterRealSeconds(seconds, std::move(action)));
}

}  // namespace ViewRoutines
