#pragma once
// The A/B test centre route's reply: the configured answer of each requested test id, as the
// standard Base64 text of the DES ciphertext of {"success": true, "datas": {...}}.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/base/json.h"
#include "engine/base/result.h"

namespace backend {

/// The configured answers, by test id as decimal text: each an object with "abtest_id" and "cfgs".
using AbTestTable = std::map<std::string, engine::Json>;

/// The "datas" object for the ids of a "sid" query ("638,1407"): one member per known id, named
/// "infos" when one id was asked for, else "infos_" and the id. None when the text is not a
/// comma-separated list of decimal ids.
std::optional<engine::Json> AbTestDatas(const AbTestTable& table, std::string_view sid);

/// Standard Base64 of the raw DES ciphertext of the reply's JSON text.
engine::Result<std::string> EncipherAbReply(const engine::Json& datas, engine::BytesView key);

}  // namespace backend
