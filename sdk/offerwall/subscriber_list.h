#pragma once
// Handlers subscribed to an event, each at most once, as delegates combine: subscribing a handler
// already there, or unsubscribing one that is not, changes nothing.
#include <algorithm>
#include <utility>
#include <vector>

#include "framework/core/identified_action.h"

template <class... Args>
/// Handlers of one event (see the file's head).
class SubscriberList {
 public:
  /// A handler with an identity, so the same one can be found again to unsubscribe.
  using Handler = IdentifiedAction<Args...>;

  void Add(Handler handler) {
    if (std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end()) handlers_.push_back(std::move(handler));
  }
  void Remove(const Handler& handler) {
    auto found = std::find(handlers_.begin(), handlers_.end(), handler);
    if (found != handlers_.end()) handlers_.erase(found);
  }
  bool empty() const { return handlers_.empty(); }

  /// Calls the handlers subscribed now; changes made meanwhile count from the next raise.
  void Raise(Args... args) const {
    const std::vector<Handler> snapshot = handlers_;
    for (const Handler& handler : snapshot) handler(args...);
  }
  /// Calls the handlers subscribed now and unsubscribes them; one subscribing meanwhile stays.
  void RaiseOnce(Args... args) {
    const std::vector<Handler> snapshot = std::exchange(handlers_, {});
    for (const Handler& handler : snapshot) handler(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

/// The public face of a private list: subscribing and unsubscribing only.
template <class... Args>
class EventAccess {
 public:
  using Handler = typename SubscriberList<Args...>::Handler;

  constexpr explicit EventAccess(SubscriberList<Args...>& list) : list_(list) {}

  void Add(Handler handler) const { list_.Add(std::move(handler)); }
  void Remove(const Handler& handler) const { list_.Remove(handler); }

 private:
  SubscriberList<Args...>& list_;
};
