#pragma once
// Hears of a failed one-at-a-time request that asks for the retry question.
#include <memory>

#include "net/core/base_http_client.h"
#include "net/core/web_request.h"

namespace NetLayer {

/// Hears of a failed one-at-a-time request that asks for the retry question.
class NetWorkObserver {
 public:
  virtual ~NetWorkObserver() = default;
  virtual void onReqError(const std::shared_ptr<BaseHttpClient>& client, const WebRequest::Ptr& webRequest,
                          bool bTimeOut) = 0;
};

/// The retry flow: hides the indicator, asks the network face, and sends again, gives up with the
/// failure, cancels, or drops the request as the answer and the request's flags say. A dropped
/// request is resolved with its failure (TIME_OUT or FALSE) so that its caller always hears back.
class DefaultInterruptHandler final : public NetWorkObserver {
 public:
  void onReqError(const std::shared_ptr<BaseHttpClient>& client, const WebRequest::Ptr& webRequest,
                  bool bTimeOut) override;
};

}  // namespace NetLayer
