#pragma once
// The checks every signed route shares: the body deciphers and is JSON, the key, the send time and
// the signature are the service's, and where the service says so the Basic header too.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backend/src/backend_config.h"
#include "engine/base/json.h"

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
  /// The query's "sid", the test ids of the A/B test centre route.
  std::string_view testIds;
  /// The request asked for an enciphered reply ("X-Encrypt-Body" not empty).
  bool encryptBody = false;
  /// The "Authorization" header; empty when absent.
  std::string_view authorization;
};

/// A request that passed the checks: its plain body and that body parsed (null when empty).
struct CheckedRequest {
  std::string plainBody;
  engine::Json data;
};

/// A refusal: status and message.
struct Refusal {
  int status = 400;
  std::string message;
};

/// How far a signed request's send time (its service's timestampParam query member, "timestamp"
/// unless set, or the analytics path's last segment; milliseconds) may lie from the server's
/// clock, either way.
inline constexpr std::int64_t kFreshnessMs = 5 * 60 * 1000;

/// Whether a send time, decimal digits counting units of `unitMs` milliseconds (1000 for seconds),
/// lies within kFreshnessMs of nowMs.
bool IsFresh(std::string_view sent, std::int64_t nowMs, std::int64_t unitMs = 1);

/// The raw value of a query member of a request target; none when the query lacks it.
std::optional<std::string_view> QueryValue(std::string_view target, std::string_view name);

/// The checks that need no parsing come first, cheapest to turn a hostile peer away: 400 for a
/// body that does not decipher; 401 for a wrong key, a stale, future or missing send time on a
/// signed route (the MD5 query's "ts" in seconds), a missing or wrong signature or Basic header. Only then is the body parsed: 400
/// when it is not JSON. Without a service the body is read as plain text and nothing else is checked.
std::optional<Refusal> CheckRequest(const Service* service, const IncomingRequest& request, std::int64_t nowMs,
                                    CheckedRequest& checked);

}  // namespace backend
