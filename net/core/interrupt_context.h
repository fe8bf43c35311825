#pragma once
// What the one-at-a-time hub waits on while one of its requests runs: the operation it polls each
// frame, and the promise handed to the transfer in place of the caller's.
#include <memory>

#include "engine/base/promise.h"
#include "framework/core/interrupt_operation.h"
#include "net/core/web_response.h"

namespace NetLayer {

/// The wait condition the hub polls once a frame: the framework's, which Finish ends and Waiting
/// sets going again.
using InterruptOperation = ::InterruptOperation;

/// What the one-at-a-time hub waits on while one of its requests runs.
class InterruptContext {
 public:
  /// A context whose promise, once resolved, resolves `pre` with the same response and then ends
  /// the wait.
  static std::shared_ptr<InterruptContext> Create(engine::Promise<WebResponse> pre,
                                                  std::shared_ptr<InterruptOperation> operation);

  /// Ends the wait without resolving anything.
  void OnFinish();
  bool bFinish() const { return m_finish; }

  std::shared_ptr<InterruptOperation> operation;
  engine::Promise<WebResponse> promise;

 private:
  InterruptContext() = default;
  bool m_finish = false;
};

}  // namespace NetLayer
