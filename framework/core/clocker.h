#pragma once
// A per-second countdown run by the frame-stepped routines of a host component, on game time (stops
// while the game is paused, follows the time scale) or on real time (a long pause reaches the
// callback in one step). The callback gets the seconds left; the last call gets 0.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

/// A per-second countdown on game or real time (see the file's head).
class Clocker {
 public:
  /// Called each second with the seconds left.
  using OnClock = std::function<void(int secondsLeft)>;

  /// A countdown hosted by `behaviour`; it stops when the host stops running routines.
  explicit Clocker(engine::Behaviour* behaviour);
  /// Stops every countdown this clock started, so none calls back into its owner afterwards.
  ~Clocker();
  Clocker(const Clocker&) = delete;
  Clocker& operator=(const Clocker&) = delete;

  bool IsClocking() const { return m_clocking; }

  /// A game-time countdown of `second` seconds, after `delay` seconds of game time; with invokeStart
  /// the callback first gets `second`. A countdown already running keeps running.
  void StartClocker(OnClock onClock, int second, bool invokeStart = false, float delay = 0);
  /// A real-time countdown of `second` seconds; it starts at once (the delay is not applied).
  void StartRealTimeClocker(OnClock onClock, int second, bool invokeStart = false, float delay = 0);
  /// Stops the newest countdown where it stands; it can be recovered.
  void StopClocker();
  /// Resumes a stopped countdown where it stood.
  void RecoverClocker();

 private:
  struct Countdown;
  static engine::Routine RunGameTime(Clocker* self, std::shared_ptr<Countdown> countdown);
  static engine::Routine RunRealTime(Clocker* self, std::shared_ptr<Countdown> countdown);
  void Start(std::shared_ptr<Countdown> countdown);
  void Run(const std::shared_ptr<Countdown>& countdown);
  void Finish();

  engine::Ref<engine::Behaviour> m_behaviour;
  std::shared_ptr<Countdown> m_clocker;
  bool m_clocking = false;
  std::vector<std::shared_ptr<Countdown>> started_;
};
