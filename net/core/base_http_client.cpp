#include "net/core/base_http_client.h"

#include "engine/base/wall_clock.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "net/core/http_behaviour.h"

namespace NetLayer {
namespace {

// What the completion and the time-out of one transfer share.
struct Transfer {
  bool timedOut = false;
  engine::RoutineHandle timeOutRoutine;
};

// Checks at the end of every frame; fires once the real time since the start is strictly above the
// limit, then ends.
engine::Routine WatchTimeOut(std::shared_ptr<BaseHttpClient> client, WebRequest::Ptr webRequest,
                             std::shared_ptr<engine::WebRequest> http, IHttpClientHandler* handler,
                             std::shared_ptr<Transfer> transfer) {
  const float started = engine::Time::realtimeSinceStartup();
  for (;;) {
    co_await engine::WaitForEndOfFrame();
    if (engine::Time::realtimeSinceStartup() - started > webRequest->timeout) break;
  }
  transfer->timedOut = true;
  http->Abort();
  handler->OnTimeOut(*client, webRequest);
}

}  // namespace

void DefaultHandler::OnTimeOut(BaseHttpClient& /*client*/, const WebRequest::Ptr& webRequest) {
  CompleteRequest(webRequest, RespAction::TIME_OUT);
}

void DefaultHandler::OnNetworkError(BaseHttpClient& /*client*/, const WebRequest::Ptr& webRequest) {
  CompleteRequest(webRequest, RespAction::FALSE);
}

IHttpClientHandler& BaseHttpClient::Handler() {
  if (!m_handler) m_handler = std::make_unique<DefaultHandler>();
  return *m_handler;
}

std::int64_t BaseHttpClient::GetTimeStamp() { return engine::WallClock::NowUtc(); }

void BaseHttpClient::HandleResp(const WebRequest::Ptr& webRequest) {
  CompleteRequest(webRequest, RespAction::TRUE);
}

void BaseHttpClient::Request(const WebRequest::Ptr& webRequest) {
  const std::int64_t timestamp = GetTimeStamp();
  if (webRequest->onReqSend) webRequest->onReqSend(webRequest, timestamp);
  IHttpClientHandler* handler = webRequest->handler ? webRequest->handler : &Handler();
  std::shared_ptr<engine::WebRequest> http = webRequest->request;
  HttpBehaviour* host = HttpBehaviour::Instance();
  if (!host || !http) {
    // No frame loop to run the transfer, or nothing to send: nothing can reach the device.
    handler->OnNetworkError(*this, webRequest);
    return;
  }
  auto self = shared_from_this();
  auto transfer = std::make_shared<Transfer>();
  if (webRequest->timeout > 0) {
    transfer->timeOutRoutine = host->StartCoroutine(WatchTimeOut(self, webRequest, http, handler, transfer));
  }
  engine::Ref<HttpBehaviour> hostRef(host);
  const bool sent = host->Client().Send(http, [self, webRequest, handler, transfer, hostRef](engine::WebRequest& done) {
    if (transfer->timedOut) return;
    if (HttpBehaviour* runner = hostRef.Get()) runner->StopCoroutine(transfer->timeOutRoutine);
    if (done.IsNetworkError()) {
      handler->OnNetworkError(*self, webRequest);
    } else {
      self->HandleResp(webRequest);
    }
  });
  if (!sent) {
    // An engine request runs once; one sent before has nothing more to report.
    if (HttpBehaviour* runner = hostRef.Get()) runner->StopCoroutine(transfer->timeOutRoutine);
    handler->OnNetworkError(*this, webRequest);
  }
}

}  // namespace NetLayer
