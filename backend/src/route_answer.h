#pragma once
// The reply of a route to one request, apart from the HTTP server: checks the body and signature
// with the route's service, then answers as the route's kind says.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/src/ab_tests_answer.h"
#include "backend/src/analytics_store.h"
#include "backend/src/backend_config.h"
#include "backend/src/request_check.h"

namespace backend {

/// What a route answers one request with, and what the log line says of it.
struct RouteReply {
  int status = 200;
  /// JSON text, or for the advert-module route the raw DES ciphertext of JSON text.
  std::string body;
  /// The request body after deciphering; empty when it did not decipher.
  std::string plainBody;
  std::string contentType = "application/json";
  /// Reply headers beyond the content type.
  std::vector<std::pair<std::string, std::string>> headers;
  /// What the log line adds; never a key, a query or a server path.
  std::string logNote;
};

/// Every refusal is worded in the service's own form (refusal_answer.h). Before the body is parsed: 400 for a body that does not decipher; 401 for a wrong key, a send
/// time outside kFreshnessMs or a missing or wrong signature (request_check.h). Then 400 for a body
/// that is not JSON,
/// otherwise the route's answer: {"currentTime": ms} for the time route, and for the echo route
/// {"code": 0, "msg": "ok", "data": the body as JSON (null when empty)}. The analytics route is
/// the route's path followed by "/apiKey/apiSecret/timestamp"; a wrong secret is refused with 401,
/// a body that is not an array of records with 400, and the stored batch answers
/// {"sc": "SUCCESS", "m": "stored N"}. The advert-module route (400 unless the body is
/// {device, virtual_id}) answers its reply enciphered with the service's key. The remote-data
/// route answers {"configs": the names asked for}, raw DES with the service's key when asked to encrypt.
/// The A/B test centre route (400 without a list of decimal ids in "sid") answers the configured
/// tests asked for, as standard Base64 of the DES ciphertext.
/// A fixture route answers its reply named `fixtureReply` (its first when empty or unknown) in the
/// service's reply form; the image route a generated PNG (404 for a path it cannot read).
RouteReply AnswerRoute(const Route& route, const Service* service, const IncomingRequest& request,
                       const std::function<std::int64_t()>& nowMs, AnalyticsStore& analytics,
                       const AbTestTable& abTests, std::string_view fixtureReply = {});

/// Whether a request path belongs to a route: the same path, or for the analytics and image routes
/// its path followed by more segments.
bool RouteMatches(const Route& route, std::string_view path);

}  // namespace backend
