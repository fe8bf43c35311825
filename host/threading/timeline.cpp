/*
 * Keeps tasks in a map ordered by due time, then by a growing sequence number that keeps equal
 * times apart. Due tasks are moved out under the lock and run after it, so they can call After.
 */
#include "host/threading/timeline.h"

#include <algorithm>
#include <vector>

namespace host {

void Timeline::After(double seconds, std::function<void()> task) {
  std::lock_guard lock(mutex_);
  tasks_.emplace(std::make_pair(now_ + std::max(0.0, seconds), nextSequence_++), std::move(task));
}

void Timeline::Advance(double now) {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(mutex_);
    // A task added at `now_` with no delay belongs to a later frame than the one that added it.
    const bool frameMoved = now > now_;
    // The clock never goes back, even if a smaller time is passed.
    now_ = std::max(now_, now);
    while (!tasks_.empty()) {
      auto first = tasks_.begin();
      const double when = first->first.first;
      // The small margin absorbs rounding in the sums. A task added with no delay at 5.0 stays
      // queued through another Advance(5.0) and runs at 5.016.
      if (when > now_ + 1e-9 || (!frameMoved && when >= now_)) break;
      due.push_back(std::move(first->second));
      tasks_.erase(first);
    }
  }
  for (auto& task : due) task();
}

void Timeline::Clear() {
  std::map<std::pair<double, uint64_t>, std::function<void()>> dropped;
  std::lock_guard lock(mutex_);
  dropped.swap(tasks_);
}

double Timeline::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

size_t Timeline::Pending() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

}  // namespace host
