/*
 * Collects tasks under a lock but runs or destroys them with the lock released, so a task may
 * itself post without deadlock.
 */
#include "host/threading/main_thread_queue.h"

namespace host {

void MainThreadQueue::Post(std::function<void()> task) {
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

void MainThreadQueue::RunPending() {
  std::vector<std::function<void()>> run;
  {
    std::lock_guard lock(mutex_);
    run.swap(tasks_);
  }
  for (auto& task : run) task();
}

void MainThreadQueue::Clear() {
  // Declared before the lock, so the tasks are destroyed after the unlock.
  std::vector<std::function<void()>> dropped;
  std::lock_guard lock(mutex_);
  dropped.swap(tasks_);
}

bool MainThreadQueue::Empty() const {
  std::lock_guard lock(mutex_);
  return tasks_.empty();
}

}  // namespace host
