#pragma once
// Who hears of a transfer that failed: the client's DefaultHandler, or the one-at-a-time hub for
// the requests it runs.
#include "net/core/web_request.h"

namespace NetLayer {

class BaseHttpClient;

/// Hears a request's time-out or network error.
class IHttpClientHandler {
 public:
  virtual ~IHttpClientHandler() = default;
  virtual void OnTimeOut(BaseHttpClient& client, const WebRequest::Ptr& webRequest) = 0;
  virtual void OnNetworkError(BaseHttpClient& client, const WebRequest::Ptr& webRequest) = 0;
};

/// Resolves the request as TIME_OUT or FALSE.
class DefaultHandler final : public IHttpClientHandler {
 public:
  void OnTimeOut(BaseHttpClient& client, const WebRequest::Ptr& webRequest) override;
  void OnNetworkError(BaseHttpClient& client, const WebRequest::Ptr& webRequest) override;
};

}  // namespace NetLayer
