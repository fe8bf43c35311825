#pragma once
// A list of listeners a widget invokes (clicks, value changes). Listeners added or removed while
// it runs take effect from the next invocation.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  /// Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  void RemoveListener(int id) { std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }); }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot) e.listener(args...);
  }

 private:
  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
