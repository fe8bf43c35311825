#pragma once
// A fixture route's canned reply, written the way the route's service writes its replies.
#include <optional>
#include <string>
#include <string_view>

#include "backend/src/backend_config.h"
#include "engine/base/json.h"

namespace backend {

/// A reply's status and body as the service writes them on the wire.
struct EncodedReply {
  int status = 200;
  std::string body;
  /// The value of the reply header "X-Crypto"; empty for none.
  std::string cryptoHeader;
};

/// A JSON reply in the service's reply form (plain JSON text without a service). Only a 200 reply
/// is encoded unless `anyStatus`: the servers write other statuses as plain JSON text. None when
/// the reply cannot be enciphered.
std::optional<EncodedReply> EncodeReply(const Service* service, int status, const engine::Json& body,
                                        bool anyStatus = false);

/// The reply named `name` (the route's first when empty or unknown), encoded as EncodeReply does.
std::optional<EncodedReply> AnswerFixture(const Route& route, const Service* service, std::string_view name);

}  // namespace backend
