#pragma once
// The envelope of the account and payment servers: a reply that names "X-Crypto" is DES, any other
// is plain JSON; its "error_result" says "SUCCESS" or the code of the refusal. Their request
// bodies carry the device record first.
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/base/json.h"
#include "net/core/base_web_api.h"

namespace NetLayer::Extra {

struct CryptoEnvelope : WebApiResult {
  bool bOk = false;
  /// The whole reply; only on success.
  std::optional<engine::Json> data;
  /// The server's error_code ("40000" for a transport failure).
  std::string code;
  std::string errMsg;
};

/// Fills the envelope. Success is an error_code that reads "SUCCESS" once trimmed and upper-cased;
/// every code but exactly "SUCCESS" is reported under `tag`, and so is a transport failure. A reply
/// that cannot be read, or has no error_result, keeps the defaults and is not reported.
void ReadCryptoEnvelope(const WebResponse& response, engine::BytesView desKey, std::string_view tag,
                        CryptoEnvelope& envelope);

/// {"device": the device record, then the body's members in order}.
engine::Json BodyBehindDevice(std::string_view deviceInfo, const engine::Json& body);

}  // namespace NetLayer::Extra
