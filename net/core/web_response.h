#pragma once
// The outcome of one web request: the request and one of the RespAction codes.
#include <memory>

namespace NetLayer {

class WebRequest;

/// How a request ended, as the transport reports it.
struct RespAction {
  /// Network error: no reply reached the device.
  static constexpr int FALSE = 0;
  /// The transfer completed; HTTP error statuses count as completed.
  static constexpr int TRUE = 1;
  /// The time-out ran out and the transfer was aborted.
  static constexpr int TIME_OUT = 2;
  /// The user declined a retry of a cancelable one-at-a-time request.
  static constexpr int CANCEL = 3;
};

struct WebResponse {
  WebResponse() = default;
  WebResponse(std::shared_ptr<WebRequest> request, int action) : request(std::move(request)), action(action) {}

  std::shared_ptr<WebRequest> request;
  int action = RespAction::FALSE;
};

}  // namespace NetLayer
