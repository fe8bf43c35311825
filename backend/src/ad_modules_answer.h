#pragma once
// The advert-module route's reply: the modules of the requested virtual id, enciphered as raw DES.
#include <string>

#include "engine/base/bytes.h"
#include "engine/base/json.h"
#include "engine/base/result.h"

namespace backend {

/// Virtual ids below 0 are unknown (error_code 1001); 0 has no modules; any other id has one
/// AppLovin and one IronSource module whose unit ids name the id. Three ids answer the odd replies a
/// client must survive: kNoErrorCode leaves out error_code, kNullData sends data null and
/// kNoData leaves out data.
inline constexpr int kNoErrorCode = 900;
inline constexpr int kNullData = 901;
inline constexpr int kNoData = 902;

engine::Json AdModulesReply(const engine::Json& requestBody);

/// Whether a request body is {device object, integer virtual_id}.
bool IsAdModulesRequest(const engine::Json& requestBody);

/// The raw DES ciphertext of the reply's JSON text.
engine::Result<std::string> EncipherReply(const engine::Json& reply, engine::BytesView key);

}  // namespace backend
