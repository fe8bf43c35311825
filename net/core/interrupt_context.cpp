#include "net/core/interrupt_context.h"

#include <utility>

namespace NetLayer {

std::shared_ptr<InterruptContext> InterruptContext::Create(engine::Promise<WebResponse> pre,
                                                           std::shared_ptr<InterruptOperation> operation) {
  std::shared_ptr<InterruptContext> context(new InterruptContext());
  context->operation = std::move(operation);
  // The continuation lives in the context's own promise, so it holds the context weakly.
  std::weak_ptr<InterruptContext> weak = context;
  context->promise.Then([pre = std::move(pre), weak](const WebResponse& response) {
    pre.Resolve(response);
    if (auto self = weak.lock()) self->OnFinish();
  });
  return context;
}

void InterruptContext::OnFinish() {
  if (operation) operation->Finish();
  m_finish = true;
}

}  // namespace NetLayer
