/*
 * Runs queued requests from a single coroutine that sends one and then waits on its
 * InterruptOperation before taking the next. HandleSend makes the hub the request's handler, so
 * time-outs and network errors come back here. They then either go to the observer, which may call
 * RedoRequest, or complete the request with its failure. m_context is shared state that tells the
 * retry flow which request is being waited on.
 */
#include "net/core/sync_request_hub.h"

#include <utility>

#include "net/core/app_face.h"
#include "net/core/http_behaviour.h"

namespace NetLayer {

SyncRequestHub& SyncRequestHub::Instance() {
  static SyncRequestHub hub;
  return hub;
}

NetWorkObserver& SyncRequestHub::Observer() {
  if (!m_observer) m_observer = std::make_unique<DefaultInterruptHandler>();
  return *m_observer;
}

void SyncRequestHub::HandleSend(const std::shared_ptr<BaseHttpClient>& client, const WebRequest::Ptr& request) {
  request->handler = this;
  request->GetFlowContext().bSync = true;
  m_regQ.push_back({client, request});
  CheckStart();
}

void SyncRequestHub::CheckStart() {
  // The runner ends with its host; the wait it was in ended with it.
  if (runner_.IsValid() && !runner_.IsDone()) return;
  // m_regQ is left alone, so a new runner carries on with the requests still queued. Without a
  // host nothing starts, and the next HandleSend tries again.
  m_context.reset();
  if (HttpBehaviour* host = HttpBehaviour::Instance()) runner_ = host->StartCoroutine(Runner(*this));
}

engine::Routine SyncRequestHub::Runner(SyncRequestHub& hub) {
  for (;;) {
    if (hub.m_regQ.empty()) {
      co_await engine::WaitForEndOfFrame();
      continue;
    }
    RequestPair pair = std::move(hub.m_regQ.front());
    hub.m_regQ.pop_front();
    auto operation = std::make_shared<InterruptOperation>();
    // The context receives the caller's promise before the request's own is replaced by the
    // context's; in the other order the caller's would be lost.
    std::shared_ptr<InterruptContext> context = InterruptContext::Create(pair.request->promise, operation);
    pair.request->promise = context->promise;
    if (pair.request->GetFlowContext().bIndicator) AppFace::Instance().ShowIndicator(true);
    // Set before the send, so a failure reported within it finds this request's context.
    hub.m_context = context;
    pair.client->Request(pair.request);
    // Polled by hand: a capturing condition inside this loop's await trips a coroutine fault of GCC 12.
    while (operation->keepWaiting()) co_await engine::NextFrame();
  }
}

void SyncRequestHub::OnTimeOut(BaseHttpClient& client, const WebRequest::Ptr& webRequest) {
  HandleReqError(client, webRequest, true);
}

void SyncRequestHub::OnNetworkError(BaseHttpClient& client, const WebRequest::Ptr& webRequest) {
  HandleReqError(client, webRequest, false);
}

void SyncRequestHub::HandleReqError(BaseHttpClient& client, const WebRequest::Ptr& request, bool bTimeOut) {
  if (request->GetFlowContext().bInterrupt) {
    Observer().onReqError(client.shared_from_this(), request, bTimeOut);
  } else {
    // Without bInterrupt no question is asked; the failure resolves the request's current promise
    // directly.
    CompleteRequest(request, bTimeOut ? RespAction::TIME_OUT : RespAction::FALSE);
  }
}

void SyncRequestHub::RedoRequest(const std::shared_ptr<BaseHttpClient>& client, const WebRequest::Ptr& webRequest) {
  // This is a reference to the member, not a copy: once the fresh request is moved in below, old
  // names that one. The method and upload bytes must therefore be read first.
  const std::shared_ptr<engine::WebRequest>& old = webRequest->request;
  auto fresh = std::make_shared<engine::WebRequest>(std::string(), old ? old->Method() : webRequest->method);
  if (old && !old->UploadData().empty()) fresh->SetUploadData(old->UploadData());
  webRequest->request = std::move(fresh);
  // Runs after the swap so that the API rebuilds the fresh request, which was created with an
  // empty URL.
  if (webRequest->AssembleKilnWebRequest) webRequest->AssembleKilnWebRequest(webRequest, true);
  client->Request(webRequest);
}

}  // namespace NetLayer
