#pragma once
// The advert-module API's record of one reply.
#include <optional>
#include <string>

#include "engine/base/bytes.h"
#include "engine/base/json.h"
#include "net/core/base_web_api.h"

namespace NetLayer {

/// The advert-module API's record of one reply (see the file's head).
struct CommonResponse : WebApiResult {
  /// The reply's error_code; -1 until a good reply is read.
  int code = -1;
  std::optional<std::string> error_msg;
  /// The reply's data member, unparsed; absent when none was read.
  std::optional<engine::Json> data;
};

/// Fills the record from a good reply: transport TRUE, status 200, raw DES of a JSON object with a
/// "data" member; "error_code" (0 when absent), "error_message" and "data". Anything else leaves
/// the defaults.
void ReadCommonResponse(const WebResponse& response, engine::BytesView desKey, CommonResponse& record);

}  // namespace NetLayer
