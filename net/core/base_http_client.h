#pragma once
// The transport of one web API: runs each transfer on the host "HttpClientLayer" with an optional
// time-out and reports the outcome through the request's handler or as a completed reply.
#include <cstdint>
#include <memory>

#include "net/core/http_client_handler.h"
#include "net/core/web_request.h"

namespace NetLayer {

/// The transport of one web API (see the file's head).
class BaseHttpClient : public std::enable_shared_from_this<BaseHttpClient> {
 public:
  virtual ~BaseHttpClient() = default;

  /// Starts one transfer: takes the timestamp, runs the request's send hook, starts the time-out
  /// and sends the engine request, all within the call. Later, once a frame: a time-out aborts the
  /// transfer and tells the handler once (a late completion is ignored); a network error tells the
  /// handler; a completed reply, whatever its status, goes to HandleResp.
  void Request(const WebRequest::Ptr& webRequest);

  /// Resolves the request as completed (TRUE).
  virtual void HandleResp(const WebRequest::Ptr& webRequest);

  /// The handler of requests that name none, made on first use.
  IHttpClientHandler& Handler();

  /// Whole milliseconds since 1970-01-01 00:00 UTC.
  static std::int64_t GetTimeStamp();

 private:
  std::unique_ptr<DefaultHandler> m_handler;
};

}  // namespace NetLayer
