#include "engine/base/result.h"
#include "net/core/app_face.h"
#include "net/core/net_work_observer.h"
#include "net/core/sync_request_hub.h"

namespace NetLayer {

void DefaultInterruptHandler::onReqError(const std::shared_ptr<BaseHttpClient>& client,
                                         const WebRequest::Ptr& webRequest, bool bTimeOut) {
  const FlowContext& flags = webRequest->GetFlowContext();
  IAppFace& face = AppFace::Instance();
  if (flags.bIndicator) face.ShowIndicator(false);
  face.OpenInterrupt(RetryContext{flags.allowExit, flags.bSync})
      .Catch([](const engine::Error&) { return RetryResult{}; })
      .Then([client, webRequest, bTimeOut](const RetryResult& answer) {
        const FlowContext& flow = webRequest->GetFlowContext();
        if (answer.bRetry) {
          if (flow.bIndicator) AppFace::Instance().ShowIndicator(true);
          SyncRequestHub::Instance().RedoRequest(client, webRequest);
          return;
        }
        const int failure = bTimeOut ? RespAction::TIME_OUT : RespAction::FALSE;
        if (!answer.bFallback && flow.bSyncCancelable) {
          CompleteRequest(webRequest, RespAction::CANCEL);
          return;
        }
        // A fallback gives the failure as it was; so does a dropped request, whose caller would
        // otherwise never hear back. Resolving the request also ends the hub's wait on it.
        CompleteRequest(webRequest, failure);
      });
}

}  // namespace NetLayer
