#pragma once
// The reply of a route to one request, apart from the HTTP server: checks the body and signature
// with the route's service, then answers as the route's kind says.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "backend/src/backend_config.h"

namespace backend {

/// What one request carried, as received.
struct IncomingRequest {
  std::string_view method;
  std::string_view target;
  std::string_view body;
  /// The value of the service's signature header; empty when absent.
  std::string_view signature;
  /// The query's "config_names" (or "config_name") for the remote-data route.
  std::string_view configNames;
  /// The request asked for an enciphered reply ("X-Encrypt-Body" not empty).
  bool encryptBody = false;
};

struct RouteReply {
  int status = 200;
  /// JSON text.
  std::string body;
  /// The request body after deciphering; empty when it did not decipher.
  std::string plainBody;
};

/// 400 for a body that does not decipher or is not JSON, 401 for a missing or wrong signature,
/// otherwise the route's answer: {"currentTime": ms} for the time route, and for the echo route
/// {"code": 0, "msg": "ok", "data": the body as JSON (null when empty)}, and for the remote-data
/// route {"configs": the names asked for}, raw DES with the service's key when asked to encrypt.
RouteReply AnswerRoute(const Route& route, const Service* service, const IncomingRequest& request,
                       const std::function<std::int64_t()>& nowMs);

/// {"code": status, "msg": message}: the body of every refusal.
std::string RefusalBody(int status, std::string_view message);

}  // namespace backend
