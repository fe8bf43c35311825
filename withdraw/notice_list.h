#pragma once
// A list of callbacks raised together, in the order they were added.
#include <functional>
#include <utility>
#include <vector>

namespace WithdrawComponent {

template <class... Args>
class NoticeList {
 public:
  using Callback = std::function<void(Args...)>;

  /// Adds a callback after those already there; the id removes it again.
  int Add(Callback callback) {
    entries_.push_back({++lastId_, std::move(callback)});
    return lastId_;
  }
  /// Removes the callback with that id; unknown ids are ignored.
  void Remove(int id) { std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; }); }
  /// Calls every callback; those added or removed meanwhile count from the next raise.
  void Raise(Args... args) const {
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& entry : snapshot) entry.callback(args...);
  }

 private:
  struct Entry {
    int id;
    Callback callback;
  };
  std::vector<Entry> entries_;
  int lastId_ = 0;
};

}  // namespace WithdrawComponent
