/*
 * Runs a worker loop that sleeps on wake_ until a task or a stop request arrives. mutex_ guards
 * the queue, flags and counter, but is released while a task runs, so tasks may post more. idle_
 * tells WaitIdle that the queue is empty or the thread is stopping.
 */
#include "host/threading/task_thread.h"

#include <pthread.h>

#include <exception>

#include "engine/base/log.h"

namespace host {

TaskThread::TaskThread(std::string name) : name_(std::move(name)) {
  thread_ = std::thread([this] { Run(); });
}

TaskThread::~TaskThread() { Stop(); }

void TaskThread::Post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

bool TaskThread::IsCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

void TaskThread::WaitIdle() {
  // Waiting here from a task would never end, since running_ stays true until that task returns.
  if (IsCurrent()) return;
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return stopping_ || (tasks_.empty() && !running_); });
}

uint64_t TaskThread::Completed() const {
  std::lock_guard lock(mutex_);
  return completed_;
}

void TaskThread::Stop() {
  {
    std::lock_guard lock(mutex_);
    // Stop called from a task cannot join itself and leaves the thread joinable, so a later call
    // from another thread must get past this check to join.
    if (stopping_ && !thread_.joinable()) return;
    stopping_ = true;
  }
  wake_.notify_all();
  idle_.notify_all();
  if (thread_.joinable() && !IsCurrent()) thread_.join();
  // Dropped tasks are destroyed here, outside the thread and the lock.
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(tasks_);
  }
}

void TaskThread::Run() {
  // Thread names show up in debuggers and sanitizer reports; the kernel allows 15 characters.
  pthread_setname_np(pthread_self(), name_.substr(0, 15).c_str());
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (stopping_) break;
      task = std::move(tasks_.front());
      tasks_.pop_front();
      running_ = true;
    }
    try {
      task();
    } catch (const std::exception& e) {
      engine::Log::Error(name_ + ": a task failed: " + e.what());
    } catch (...) {
      engine::Log::Error(name_ + ": a task failed");
    }
    // Releases the task's captures before running_ is cleared, so WaitIdle does not return while
    // they are alive, and outside the lock, so their destructors may post.
    task = nullptr;
    {
      std::lock_guard lock(mutex_);
      running_ = false;
      ++completed_;
      if (tasks_.empty()) idle_.notify_all();
    }
  }
  std::lock_guard lock(mutex_);
  running_ = false;
  idle_.notify_all();
}

}  // namespace host
