#pragma once
// The process-wide one-at-a-time hub: requests of every web API run strictly one after another in
// the order they were sent. It can show the wait indicator and, when a request fails, put the retry
// question to the network face.
#include <deque>
#include <memory>

#include "engine/core/routine.h"
#include "net/core/base_http_client.h"
#include "net/core/interrupt_context.h"
#include "net/core/net_work_observer.h"
#include "net/core/web_request.h"

namespace NetLayer {

/// A queued request and the client that sends it.
struct RequestPair {
  std::shared_ptr<BaseHttpClient> client;
  WebRequest::Ptr request;
};

class SyncRequestHub final : public IHttpClientHandler {
 public:
  static SyncRequestHub& Instance();

  /// Queues the request behind every one-at-a-time request sent before it.
  void HandleSend(const std::shared_ptr<BaseHttpClient>& client, const WebRequest::Ptr& request);
  /// Sends a failed request again at once (not through the queue), with a new engine request
  /// carrying the same body bytes, rebuilt by the API and signed afresh at the send.
  void RedoRequest(const std::shared_ptr<BaseHttpClient>& client, const WebRequest::Ptr& webRequest);

  /// The retry flow's observer, a DefaultInterruptHandler made on first use.
  NetWorkObserver& Observer();
  /// The context of the request being waited on, if any.
  const std::shared_ptr<InterruptContext>& CurrentContext() const { return m_context; }

  void OnTimeOut(BaseHttpClient& client, const WebRequest::Ptr& webRequest) override;
  void OnNetworkError(BaseHttpClient& client, const WebRequest::Ptr& webRequest) override;

 private:
  SyncRequestHub() = default;
  void HandleReqError(BaseHttpClient& client, const WebRequest::Ptr& request, bool bTimeOut);
  void CheckStart();
  static engine::Routine Runner(SyncRequestHub& hub);

  std::unique_ptr<NetWorkObserver> m_observer;
  engine::RoutineHandle runner_;
  std::deque<RequestPair> m_regQ;
  std::shared_ptr<InterruptContext> m_context;
};

}  // namespace NetLayer
