#pragma once
// HTTP on libcurl's multi interface, without threads of its own: Step moves every transfer on
// without blocking and completes the finished ones, once a frame on the main thread. Speaks
// http, https (system certificates) and file URLs; redirects are followed between http and https.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/io/web_request.h"

typedef void CURLM;

namespace engine {

class HttpClient {
 public:
  using OnDone = std::function<void(WebRequest&)>;

  HttpClient();
  /// Requests still running end as aborted; their callbacks are not called.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Starts a request; `onDone` runs from a later Step when it is done (aborted ones included).
  /// False, and nothing happens, for a request that was sent or aborted before.
  bool Send(std::shared_ptr<WebRequest> request, OnDone onDone = {});
  /// Moves the transfers on and completes finished requests, calling their callbacks.
  void Step();
  /// Requests sent and not yet completed by Step.
  size_t ActiveCount() const { return active_.size(); }

 private:
  friend class WebRequest;
  struct Transfer {
    std::shared_ptr<WebRequest> request;
    OnDone onDone;
  };

  void Detach(WebRequest& request);
  void Complete(WebRequest& request, int curlCode);

  CURLM* multi_ = nullptr;
  std::vector<Transfer> active_;
};

}  // namespace engine
