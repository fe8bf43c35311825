#pragma once
// A refusal worded the way the refusing service's own clients read one: each server family has its
// own error members and codes (RefusalConfig), so a client takes its error path, reports the code
// and, where the code says so, logs in again.
#include <cstdint>
#include <string>
#include <string_view>

#include "backend/src/fixture_answer.h"

namespace backend {

/// A refusal's encoded reply and its content type.
struct RefusalReply {
  EncodedReply encoded;
  std::string contentType = "application/json";
};

/// The refusal with this status and reason in the service's form; {"code": status, "msg": reason}
/// without a service or a form of its own.
RefusalReply Refuse(const Service* service, int status, std::string_view message, std::int64_t nowMs);

/// {"code": status, "msg": message}, the form of services without one of their own.
std::string PlainRefusalBody(int status, std::string_view message);

}  // namespace backend
