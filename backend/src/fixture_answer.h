#pragma once
// A fixture route's canned reply, written the way the route's service writes its replies.
#include <optional>
#include <string>
#include <string_view>

#include "backend/src/backend_config.h"

namespace backend {

struct EncodedReply {
  int status = 200;
  std::string body;
  /// The value of the reply header "X-Crypto"; empty for none.
  std::string cryptoHeader;
};

/// The reply named `name` (the route's first when empty or unknown). A 200 reply takes the
/// service's reply form; any other status is plain JSON text, as the servers write refusals. None
/// when the reply cannot be enciphered.
std::optional<EncodedReply> AnswerFixture(const Route& route, const Service* service, std::string_view name);

}  // namespace backend
