#pragma once
// Frame-stepped routines hosted by the view manager's object, so they keep running while the view
// or controller that started them is hidden and across scene loads. Without a view manager nothing
// starts and the handles are empty.
#include <functional>

#include "engine/core/routine.h"

namespace ViewRoutines {

engine::RoutineHandle Start(engine::Routine&& routine);
/// Starts the routine and leaves `routine` naming it, so that Stop(routine) can end it later.
engine::RoutineHandle Start(engine::Routine& routine);
void Stop(const engine::RoutineHandle& handle);
/// Stops the routine that was started from this object; nothing for one never started.
void Stop(const engine::Routine& routine);
/// Runs `callback` at the end of the current frame.
engine::RoutineHandle WaitForFrame(std::function<void()> callback);
/// Runs `action` after `seconds` of game time.
engine::RoutineHandle WaitForSeconds(float seconds, std::function<void()> action);
/// Runs `action` after `seconds` of real time: at once for 0, a frame later for a negative value.
engine::RoutineHandle WaitForRealSeconds(float seconds, std::function<void()> action);

}  // namespace ViewRoutines
