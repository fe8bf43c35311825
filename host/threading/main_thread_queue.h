#pragma once
// Work for the engine's main thread, posted from any thread and run by the host's frame hook at the
// start of the next frame, in posting order. Work posted while the queue runs waits a frame more, so
// nothing posted from the main thread runs inside the call that posted it.
#include <functional>
#include <mutex>
#include <vector>

namespace host {

class MainThreadQueue {
 public:
  void Post(std::function<void()> task);
  /// Runs what was queued before this call (main thread).
  void RunPending();
  /// Forgets queued work without running it.
  void Clear();
  bool Empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> tasks_;
};

}  // namespace host
