/*
 * Counts seconds down in coroutines on a host component and reports them through a callback. Both
 * start methods fill a Countdown and hand it to Start, which makes it the current one and lets Run
 * launch the matching routine. Progress is kept in the Countdown and not in the routine's locals,
 * so StopClocker can end the coroutine and RecoverClocker can launch a new one that goes on from
 * the saved step. StopClocker and RecoverClocker reach only the newest countdown, while started_
 * lets the destructor reach the others.
 */
#include "framework/core/clocker.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/core/time.h"

// Shared by the clock and its coroutine, so it outlives whichever lets go first.
struct Clocker::Countdown {
  // Moves only forward; a recovered routine skips the steps already behind it.
  enum class Step { Delay, Start, Ticking };

  OnClock onClock;
  int count = 0;
  bool invokeStart = false;
  bool realTime = false;
  Step step = Step::Delay;
  // Game time: what is left of the wait in progress, and when it began.
  double waitLeft = 0;
  double waitStart = 0;
  // True only during a game-time wait; it tells StopClocker whether waitLeft still has elapsed
  // time to give up.
  bool waiting = false;
  // Real time: where the current second is measured from.
  double reference = 0;
  // Cleared when the countdown is stopped, so a routine that is still finishing a callback ends quietly.
  bool active = false;
  engine::RoutineHandle routine;

  engine::WaitAwaiter Wait() {
    waitStart = engine::Time::timeAsDouble();
    waiting = true;
    return engine::WaitForSeconds(static_cast<float>(waitLeft));
  }
  void Call(int secondsLeft) const {
    if (onClock) onClock(secondsLeft);
  }
};

Clocker::Clocker(engine::Behaviour* behaviour) : m_behaviour(behaviour) {}

Clocker::~Clocker() {
  for (const std::shared_ptr<Countdown>& countdown : started_) {
    // If the clock is destroyed from inside a callback, the routine finds this cleared when the
    // callback returns and ends without touching the clock again.
    countdown->active = false;
    if (engine::Behaviour* host = m_behaviour.Get(); host && !countdown->routine.IsDone()) {
      host->StopCoroutine(countdown->routine);
    }
  }
}

void Clocker::StartClocker(OnClock onClock, int second, bool invokeStart, float delay) {
  auto countdown = std::make_shared<Countdown>();
  countdown->onClock = std::move(onClock);
  countdown->count = second;
  countdown->invokeStart = invokeStart;
  countdown->waitLeft = delay;
  Start(std::move(countdown));
}

void Clocker::StartRealTimeClocker(OnClock onClock, int second, bool invokeStart, float /*delay*/) {
  auto countdown = std::make_shared<Countdown>();
  countdown->onClock = std::move(onClock);
  countdown->count = second;
  countdown->invokeStart = invokeStart;
  countdown->realTime = true;
  countdown->step = Countdown::Step::Start;
  Start(std::move(countdown));
}

void Clocker::Start(std::shared_ptr<Countdown> countdown) {
  std::erase_if(started_, [](const std::shared_ptr<Countdown>& c) { return c->routine.IsDone(); });
  m_clocking = true;
  m_clocker = countdown;
  started_.push_back(countdown);
  Run(countdown);
}

void Clocker::Run(const std::shared_ptr<Countdown>& countdown) {
  engine::Behaviour* host = m_behaviour.Get();
  if (host == nullptr) {
    engine::Log::Error("Clocker: the host of the countdown is gone");
    Finish();
    return;
  }
  // Set before StartCoroutine, in case the routine's first stretch runs inside that call: it tests
  // the flag right after the start callback.
  countdown->active = true;
  countdown->routine = host->StartCoroutine(countdown->realTime ? RunRealTime(this, countdown)
                                                                : RunGameTime(this, countdown));
  // A host that runs no routines (inactive) refuses the countdown.
  if (!countdown->routine.IsValid() && m_clocker == countdown) Finish();
}

void Clocker::StopClocker() {
  if (!m_clocking) return;
  m_clocking = false;
  // m_clocking implies that m_clocker is set: Start sets both and Finish clears both.
  Countdown& countdown = *m_clocker;
  countdown.active = false;
  if (countdown.waiting) {
    // A one-second wait begun at 20.0 and stopped at 20.4 leaves 0.6, which is what the recovered
    // routine waits first.
    countdown.waitLeft = std::max(0.0, countdown.waitLeft - (engine::Time::timeAsDouble() - countdown.waitStart));
    countdown.waiting = false;
  }
  if (engine::Behaviour* host = m_behaviour.Get()) host->StopCoroutine(countdown.routine);
}

void Clocker::RecoverClocker() {
  if (m_clocking || !m_clocker) return;
  m_clocking = true;
  Run(m_clocker);
}

void Clocker::Finish() {
  // Cleared before the last callback, so the callback may start the next countdown.
  m_clocking = false;
  m_clocker = nullptr;
}

engine::Routine Clocker::RunGameTime(Clocker* self, std::shared_ptr<Countdown> countdown) {
  Countdown& c = *countdown;
  if (c.step == Countdown::Step::Delay) {
    if (c.waitLeft > 0) co_await c.Wait();
    c.waiting = false;
    c.step = Countdown::Step::Start;
  }
  if (c.step == Countdown::Step::Start) {
    c.step = Countdown::Step::Ticking;
    // Step and wait are set before the callback, so a stop from within it resumes with a full
    // second and no second start call.
    c.waitLeft = 1;
    if (c.invokeStart) c.Call(c.count);
    if (!c.active) co_return;
  }
  while (c.count > 0) {
    co_await c.Wait();
    c.waiting = false;
    // The next wait and the count are settled before the callback, for the same reason. With 3
    // seconds and invokeStart the callback gets 3, 2, 1, 0.
    c.waitLeft = 1;
    --c.count;
    if (c.count <= 0) {
      self->Finish();
      c.active = false;
      c.Call(c.count);
      co_return;
    }
    c.Call(c.count);
    if (!c.active) co_return;
  }
  // Reached only when the count was not above zero on entering the loop; no closing 0 is reported
  // then.
  self->Finish();
  c.active = false;
}

engine::Routine Clocker::RunRealTime(Clocker* self, std::shared_ptr<Countdown> countdown) {
  Countdown& c = *countdown;
  if (c.step == Countdown::Step::Start) {
    c.step = Countdown::Step::Ticking;
    c.reference = engine::Time::realtimeSinceStartupAsDouble();
    if (c.invokeStart) c.Call(c.count);
    if (!c.active) co_return;
    if (c.count <= 0) {
      self->Finish();
      c.active = false;
      co_return;
    }
  }
  for (;;) {
    co_await engine::NextFrame();
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    // With the reference at 10.0 and a frame at 13.4, three seconds come off in one step: a count
    // of 5 becomes 2, and counting goes on from 13.4.
    if (now - c.reference <= 1.0) continue;
    // Whole seconds only; the fraction is not carried over to the next second.
    c.count -= static_cast<int>(std::floor(now - c.reference));
    c.reference = now;
    if (c.count <= 0) {
      self->Finish();
      c.active = false;
      // Passes a literal 0 because a long step can take the count below zero, such as 2 less 3.
      c.Call(0);
      co_return;
    }
    c.Call(c.count);
    if (!c.active) co_return;
  }
}
