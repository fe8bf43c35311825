#pragma once
// A named thread that runs posted tasks one after another, as an Android looper or an SDK's worker
// does. Tasks posted after Stop are dropped; Stop finishes the running task and joins.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace host {

class TaskThread {
 public:
  explicit TaskThread(std::string name);
  TaskThread(const TaskThread&) = delete;
  TaskThread& operator=(const TaskThread&) = delete;
  ~TaskThread();

  /// Queues a task; from any thread, this one included.
  void Post(std::function<void()> task);
  /// True when called from this thread.
  bool IsCurrent() const;
  /// Blocks until every task posted so far (and those they post here) has run. Not from this thread.
  void WaitIdle();
  /// How many tasks have run so far.
  uint64_t Completed() const;
  /// Drops queued tasks and joins; later posts are ignored.
  void Stop();
  const std::string& name() const { return name_; }

 private:
  void Run();

  std::string name_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> tasks_;
  bool running_ = false;
  uint64_t completed_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace host
