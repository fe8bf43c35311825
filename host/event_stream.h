#pragma once
// A multicast event as SDKs offer them: any number of subscribers, raised on whatever thread the SDK
// delivers on. Subscribing and unsubscribing are safe from any thread; a raise calls the handlers that
// were subscribed when it began, outside the lock, so a handler may subscribe or unsubscribe.
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace host {

template <class... Args>
class EventStream {
 public:
  using Handler = std::function<void(Args...)>;

  /// Returns an id for Unsubscribe.
  int Subscribe(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.push_back({nextId_, std::make_shared<Handler>(std::move(handler))});
    return nextId_++;
  }
  void Unsubscribe(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
  }
  size_t Count() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
  }
  void Raise(Args... args) const {
    std::vector<std::shared_ptr<Handler>> run;
    {
      std::lock_guard lock(mutex_);
      for (const Entry& e : handlers_) run.push_back(e.handler);
    }
    for (const auto& handler : run) (*handler)(args...);
  }

 private:
  struct Entry {
    int id;
    std::shared_ptr<Handler> handler;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> handlers_;
  int nextId_ = 1;
};

}  // namespace host
