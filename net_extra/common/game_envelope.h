#pragma once
// The reply envelope of the two sibling game servers: a 200 reply is the DES ciphertext of a JSON
// object whose payload sits beside "errorCode", "errorMessage" and "timestamp"; any other status
// carries that object as plain JSON text.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/base/json.h"
#include "net/core/base_web_api.h"
#include "net_extra/common/reply_reading.h"

namespace NetLayer::Extra {

/// The codes the envelope gives itself and the two that ask for a new login.
struct GameEnvelopeCode {
  static constexpr int SUCCEED = 0;
  static constexpr int UNKNOWN = 1000;
  static constexpr int GAME_TOKEN_FAILED = 2001;
  static constexpr int TOKEN_EXPIRED = 2002;
};

/// The tag the game servers' failures are reported under, before the request path.
inline constexpr std::string_view kGameErrorTag = "Bingo_";

struct GameEnvelope : WebApiResult {
  /// The server's "errorCode"; 1000 for a reply that cannot be read, 40000 for a transport failure.
  int error_code = 0;
  /// The whole reply object; only for a readable 200 reply.
  std::optional<engine::Json> data;
  std::optional<std::string> error_message;
  std::int64_t timestamp = 0;

  /// Transport TRUE, status exactly 200 and code 0.
  bool bOk() const;
};

/// Fills the envelope from a reply. Codes 2001 and 2002 call `onReLogin` with the code; every code
/// but 0 is reported under "Bingo_" and `path`. A reply that cannot be read is code 1000, reported,
/// without a re-login.
void ReadGameEnvelope(const WebResponse& response, engine::BytesView desKey, std::string_view path,
                      const std::function<void(int)>& onReLogin, GameEnvelope& envelope);

/// A good reply's whole object mapped onto a T; none otherwise.
template <typename T>
std::optional<T> ReplyAs(const GameEnvelope& reply) {
  return reply.bOk() ? ObjectAs<T>(reply.data) : std::nullopt;
}

/// A good reply's member mapped onto a T; none otherwise or when the reply lacks it.
template <typename T>
std::optional<T> ReplyMember(const GameEnvelope& reply, std::string_view key) {
  return reply.bOk() ? MemberAs<T>(reply.data, key) : std::nullopt;
}

}  // namespace NetLayer::Extra
