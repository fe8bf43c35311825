#pragma once
// Promises for asynchronous results on the main thread. Continuations run at once, on the thread
// that settles the promise, in the order they were added; one added to a settled promise runs at
// once. A promise owns only the promises chained after it, never the one before, so a chain that
// stays pending for ever is freed with its last handle. A continuation must not hold its own
// promise (that cycle would keep a pending promise alive).
//
// Failures are values: Reject takes an Error, Catch receives it. An exception thrown by a
// continuation rejects the promise that continuation feeds.
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/result.h"

namespace engine {

template <typename T>
class Promise;

namespace promise_detail {

template <typename T>
struct IsPromise : std::false_type {};
template <typename T>
struct IsPromise<Promise<T>> : std::true_type {};

// The promise a continuation's result feeds: a returned promise is followed, not nested.
template <typename R>
struct PromiseFor {
  using Type = Promise<R>;
};
template <typename U>
struct PromiseFor<Promise<U>> {
  using Type = Promise<U>;
};

template <typename T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

// What a continuation on a promise of T returns (it takes no argument when T is void).
template <typename F, typename T>
struct ResultOf {
  using Type = std::invoke_result_t<F, const T&>;
};
template <typename F>
struct ResultOf<F, void> {
  using Type = std::invoke_result_t<F>;
};

template <typename T>
struct State {
  enum class Phase { Pending, Resolved, Rejected };
  Phase phase = Phase::Pending;
  std::optional<Stored<T>> value;
  Error error;
  std::vector<std::function<void(const State&)>> continuations;
  bool dispatching = false;
};

inline Error FromCurrentException() {
  try {
    throw;
  } catch (const std::exception& e) {
    return Error{e.what()};
  } catch (...) {
    return Error{"unknown exception in a promise continuation"};
  }
}

}  // namespace promise_detail

template <typename T>
class Promise {
  using State = promise_detail::State<T>;
  using Stored = promise_detail::Stored<T>;

 public:
  using ValueType = T;

  /// A pending promise.
  Promise() : state_(std::make_shared<State>()) {}

  /// A promise already resolved with `value`.
  static Promise Resolved(Stored value = {}) {
    Promise promise;
    promise.Settle(State::Phase::Resolved, std::move(value), {});
    return promise;
  }
  /// A promise already rejected with `error`.
  static Promise Rejected(Error error) {
    Promise promise;
    promise.Reject(std::move(error));
    return promise;
  }

  /// Resolves with a value; does nothing when already settled.
  void Resolve(Stored value) const
    requires(!std::is_void_v<T>)
  {
    Settle(State::Phase::Resolved, std::move(value), {});
  }
  /// Resolves a Promise<void>; does nothing when already settled.
  void Resolve() const
    requires std::is_void_v<T>
  {
    Settle(State::Phase::Resolved, Stored{}, {});
  }
  /// Rejects with an error; does nothing when already settled.
  void Reject(Error error) const { Settle(State::Phase::Rejected, std::nullopt, std::move(error)); }

  /// Neither resolved nor rejected yet.
  bool IsPending() const { return state_->phase == State::Phase::Pending; }
  /// Settled with a value.
  bool IsResolved() const { return state_->phase == State::Phase::Resolved; }
  /// Settled with an error.
  bool IsRejected() const { return state_->phase == State::Phase::Rejected; }

  /// Runs onResolved(value) (onResolved() for void) when this resolves; the returned promise gets
  /// its result, follows it when it is a promise, and takes over a rejection unchanged.
  template <typename F>
  auto Then(F onResolved) const {
    using R = typename promise_detail::ResultOf<F, T>::Type;
    using Next = typename promise_detail::PromiseFor<R>::Type;
    Next next;
    AddContinuation([next, onResolved = std::move(onResolved)](const State& state) mutable {
      if (state.phase == State::Phase::Rejected) {
        next.Reject(state.error);
        return;
      }
      try {
        if constexpr (std::is_void_v<T>) {
          Feed(next, [&] { return onResolved(); });
        } else {
          Feed(next, [&] { return onResolved(*state.value); });
        }
      } catch (...) {
        next.Reject(promise_detail::FromCurrentException());
      }
    });
    return next;
  }

  /// Runs onRejected(error) when this rejects. A handler returning a value (or a promise of one)
  /// resolves the returned promise with it; a handler returning nothing resolves it with a default
  /// value. A resolution passes through unchanged.
  template <typename F>
  Promise<T> Catch(F onRejected) const {
    using R = std::invoke_result_t<F, const Error&>;
    static_assert(!std::is_void_v<R> || std::is_void_v<T> || std::is_default_constructible_v<T>,
                  "a handler returning nothing needs a default-constructible value type");
    Promise<T> next;
    AddContinuation([next, onRejected = std::move(onRejected)](const State& state) mutable {
      if (state.phase == State::Phase::Resolved) {
        next.Settle(State::Phase::Resolved, *state.value, {});
        return;
      }
      try {
        if constexpr (std::is_void_v<R>) {
          onRejected(state.error);
          next.Settle(State::Phase::Resolved, Stored{}, {});
        } else {
          Feed(next, [&] { return onRejected(state.error); });
        }
      } catch (...) {
        next.Reject(promise_detail::FromCurrentException());
      }
    });
    return next;
  }

  /// Resolves with every value, in the order given, when all resolve (at once for none); rejects
  /// with the first rejection.
  static auto All(const std::vector<Promise>& promises) {
    using Out = std::conditional_t<std::is_void_v<T>, Promise<void>, Promise<std::vector<T>>>;
    struct Gathering {
      Out out;
      std::vector<std::optional<Stored>> values;
      size_t remaining = 0;
    };
    auto gathering = std::make_shared<Gathering>();
    gathering->values.resize(promises.size());
    gathering->remaining = promises.size();
    if (promises.empty()) FinishAll(*gathering);
    for (size_t i = 0; i < promises.size(); ++i) {
      promises[i].AddContinuation([gathering, i](const State& state) {
        if (state.phase == State::Phase::Rejected) {
          gathering->out.Reject(state.error);
          return;
        }
        gathering->values[i] = *state.value;
        if (--gathering->remaining == 0) FinishAll(*gathering);
      });
    }
    return gathering->out;
  }

 private:
  template <typename>
  friend class Promise;

  template <typename Gathering>
  static void FinishAll(Gathering& gathering) {
    if constexpr (std::is_void_v<T>) {
      gathering.out.Resolve();
    } else {
      std::vector<T> values;
      values.reserve(gathering.values.size());
      for (auto& value : gathering.values) values.push_back(std::move(*value));
      gathering.out.Resolve(std::move(values));
    }
  }

  // Gives `next` the result of `produce`: a value, nothing (void), or a promise to follow.
  template <typename Next, typename Produce>
  static void Feed(const Next& next, Produce&& produce) {
    using R = decltype(produce());
    if constexpr (std::is_void_v<R>) {
      produce();
      next.Resolve();
    } else if constexpr (promise_detail::IsPromise<R>::value) {
      R inner = produce();
      inner.AddContinuation([next](const typename R::State& state) {
        if (state.phase == R::State::Phase::Rejected) {
          next.Reject(state.error);
        } else {
          next.Settle(R::State::Phase::Resolved, *state.value, {});
        }
      });
    } else {
      next.Resolve(produce());
    }
  }

  void Settle(typename State::Phase phase, std::optional<Stored> value, Error error) const {
    // Hold the state: a continuation may drop the last other handle to it.
    std::shared_ptr<State> state = state_;
    if (state->phase != State::Phase::Pending) return;
    state->phase = phase;
    state->value = std::move(value);
    state->error = std::move(error);
    state->dispatching = true;
    // Index loop: continuations added while dispatching are appended and still run in order.
    for (size_t i = 0; i < state->continuations.size(); ++i) {
      auto continuation = std::move(state->continuations[i]);
      continuation(*state);
    }
    state->continuations.clear();
    state->dispatching = false;
  }

  void AddContinuation(std::function<void(const State&)> continuation) const {
    if (state_->phase == State::Phase::Pending || state_->dispatching) {
      state_->continuations.push_back(std::move(continuation));
    } else {
      continuation(*state_);
    }
  }

  std::shared_ptr<State> state_;
};

}  // namespace engine
