#pragma once
// A wait that another piece of code ends: a routine `co_await op.Wait()` resumes in the first frame
// in which Finish has been called. The wait shares the flag, so it outlives the object safely.
#include <memory>

#include "engine/core/routine.h"

/// A wait that another piece of code ends (see the file's head).
class InterruptOperation {
 public:
  bool keepWaiting() const { return *_keepWaiting; }
  /// Makes the object wait again, for the next routine that waits on it.
  void Waiting() { *_keepWaiting = true; }
  void Finish() { *_keepWaiting = false; }
  engine::WaitAwaiter Wait() const {
    return engine::WaitWhile([flag = _keepWaiting] { return *flag; });
  }

 private:
  std::shared_ptr<bool> _keepWaiting = std::make_shared<bool>(true);
};
