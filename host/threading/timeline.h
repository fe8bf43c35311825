#pragma once
// Delayed work measured on the engine's real-time clock, so simulated SDK delays follow the virtual
// clock in tests and the wall clock in a window. The frame hook advances it once a frame on the main
// thread; due tasks run there and usually hand the real work to the thread a real SDK would use.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

namespace host {

class Timeline {
 public:
  /// Runs `task` on the main thread in the first frame at least `seconds` after the last frame began.
  void After(double seconds, std::function<void()> task);
  /// Runs every task due at `now` (main thread), earliest first, ties in the order they were added.
  void Advance(double now);
  void Clear();
  double now() const;
  size_t Pending() const;

 private:
  mutable std::mutex mutex_;
  double now_ = 0;
  uint64_t nextSequence_ = 0;
  std::map<std::pair<double, uint64_t>, std::function<void()>> tasks_;
};

}  // namespace host
