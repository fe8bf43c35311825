/*
 * Links behaviours to the world that runs them: enabling goes through its activation calls, and
 * coroutines and delayed calls go to its routine runner. Delayed calls are routines too, tracked
 * with a key in invokes_ so they can be cancelled. Starting or stopping routines needs an attached
 * game object, because the world is reached through it.
 */
#include "engine/core/component.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

std::string_view Component::TypeName() const {
  // The stored name wins; otherwise typeid looks up the most derived type, not Component.
  return typeName_.empty() ? ComponentRegistry::NameOf(typeid(*this)) : typeName_;
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // The flag changes before the world is told, so isActiveAndEnabled already gives the new answer
  // during the callbacks. On an inactive object only the flag changes.
  enabled_ = enabled;
  if (!gameObject() || !gameObject()->activeInHierarchy()) return;
  World& world = gameObject()->world();
  if (enabled) {
    world.ActivateBehaviour(this);
  } else {
    world.DeactivateBehaviour(this);
  }
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  return gameObject()->world().routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) { gameObject()->world().routines().Stop(handle); }

void Behaviour::StopAllCoroutines() { gameObject()->world().routines().StopAll(this, false); }

namespace {

// Calls are scheduled on absolute times so a repeating invoke does not drift by a frame each time.
// Polling frame by frame keeps lambda temporaries out of the co_await, which GCC 12 mishandles in loops.
Routine InvokeRoutine(std::function<void()> action, float delay, float rate) {
  double due = Time::timeAsDouble() + delay;
  for (;;) {
    // The wait comes before the test, so even a zero delay passes through one NextFrame. The small
    // tolerance keeps rounding from costing an extra frame.
    do {
      co_await NextFrame();
    } while (Time::timeAsDouble() + 1e-6 < due);
    action();
    if (rate <= 0) co_return;
    // With due at 1.5 and a rate of 0.2, the next calls are due at 1.7 and 1.9, however late the
    // first ran. After a long frame, overdue calls are made one per frame.
    due += rate;
  }
}

}  // namespace

void Behaviour::Invoke(std::function<void()> action, float delay, std::string key) {
  InvokeRepeating(std::move(action), delay, 0, std::move(key));
}

void Behaviour::InvokeRepeating(std::function<void()> action, float delay, float rate, std::string key) {
  // Finished entries are dropped here, so repeated invokes don't pile up in the list.
  std::erase_if(invokes_, [](const PendingInvoke& p) { return p.routine.IsDone(); });
  RoutineHandle handle =
      gameObject()->world().routines().Start(this, InvokeRoutine(std::move(action), delay, rate), true);
  if (!handle.IsDone()) invokes_.push_back({std::move(key), std::move(handle)});
}

void Behaviour::CancelInvoke() {
  for (auto& pending : invokes_) gameObject()->world().routines().Stop(pending.routine);
  invokes_.clear();
}

void Behaviour::CancelInvoke(std::string_view key) {
  for (auto& pending : invokes_) {
    if (pending.key == key) gameObject()->world().routines().Stop(pending.routine);
  }
  std::erase_if(invokes_, [](const PendingInvoke& p) { return p.routine.IsDone(); });
}

bool Behaviour::IsInvoking() const {
  // Finished invokes can linger in the list, so a non-empty list alone doesn't mean a call is
  // pending.
  return std::any_of(invokes_.begin(), invokes_.end(), [](const PendingInvoke& p) { return !p.routine.IsDone(); });
}

}  // namespace engine
