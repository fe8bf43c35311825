#pragma once
// Routines: C++20 coroutines run by the frame loop on the main thread. A routine runs synchronously up
// to its first wait when it is started on a behaviour, and it stops when that behaviour's object is
// destroyed or deactivated.
//
//   Routine Blink(SpriteRenderer* s) {
//     for (;;) { s->SetEnabled(!s->enabled()); co_await WaitForSeconds(0.5f); }
//   }
//   behaviour->StartCoroutine(Blink(sprite));
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

namespace engine {

class Routine;

/// Shared between a running routine and whoever started it.
struct RoutineState {
  bool done = false;
  bool stopRequested = false;
};

/// Tells whether a started routine has finished; empty for a routine that never started.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
  bool IsValid() const { return state_ != nullptr; }
  bool IsDone() const { return !state_ || state_->done; }
  const std::shared_ptr<RoutineState>& state() const { return state_; }
  bool operator==(const RoutineHandle& other) const { return state_ == other.state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

namespace wait {
/// Resume in the next frame.
struct NextFrame {};
/// Resume at the end of this frame, after drawing.
struct EndOfFrame {};
/// Resume after this many seconds of game (scaled) time.
struct GameSeconds {
  float seconds;
};
/// Resume after this many seconds of real time.
struct RealSeconds {
  float seconds;
};
/// Resume once the condition holds; tested every frame.
struct Until {
  std::function<bool()> condition;
};
/// Resume once another started routine has finished.
struct Handle {
  RoutineHandle routine;
};
/// Run a nested routine and resume once it has finished.
struct Child {
  std::shared_ptr<Routine> routine;
};
/// The wait a routine last handed over; monostate is none.
using Any = std::variant<std::monostate, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until, Handle, Child>;
}  // namespace wait

/// A coroutine the frame loop resumes; it waits with co_await on the waits below.
class Routine {
 public:
  struct promise_type {
    wait::Any pending;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept
      : handle_(std::exchange(other.handle_, {})), started_(std::exchange(other.started_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }
  bool IsValid() const { return static_cast<bool>(handle_); }
  /// The running routine that was started from this object in place; empty until then.
  const RoutineHandle& started() const { return started_; }
  void MarkStarted(RoutineHandle started) { started_ = std::move(started); }

  /// `co_await SubRoutine()` runs the sub-routine on the same host and resumes when it ends.
  auto operator co_await() &&;

 private:
  Handle handle_;
  RoutineHandle started_;
};

/// Awaitable that parks the current routine with a wait for the scheduler to check.
struct WaitAwaiter {
  wait::Any wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().pending = std::move(wait); }
  void await_resume() const noexcept {}
};

inline auto Routine::operator co_await() && {
  return WaitAwaiter{wait::Child{std::make_shared<Routine>(std::move(*this))}};
}

/// Resumes in the next frame, after Update.
inline WaitAwaiter NextFrame() { return {wait::NextFrame{}}; }
/// Resumes after this frame has been drawn.
inline WaitAwaiter WaitForEndOfFrame() { return {wait::EndOfFrame{}}; }
/// Resumes once this many seconds of scaled game time have passed.
inline WaitAwaiter WaitForSeconds(float seconds) { return {wait::GameSeconds{seconds}}; }
/// Resumes once this many seconds of real time have passed, whatever the time scale.
inline WaitAwaiter WaitForSecondsRealtime(float seconds) { return {wait::RealSeconds{seconds}}; }
/// Resumes in the first frame in which the condition holds.
inline WaitAwaiter WaitUntil(std::function<bool()> condition) { return {wait::Until{std::move(condition)}}; }
inline WaitAwaiter WaitWhile(std::function<bool()> condition) {
  return {wait::Until{[c = std::move(condition)] { return !c(); }}};
}
/// Resumes once another started routine has finished.
inline WaitAwaiter WaitFor(RoutineHandle routine) { return {wait::Handle{std::move(routine)}}; }

}  // namespace engine
