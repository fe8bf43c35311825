#pragma once
// The network-time API's record of one reply.
#include <optional>
#include <string>

#include "net/core/base_web_api.h"

namespace NetLayer {

struct NetworkTimeResponse : WebApiResult {
  /// A completed transfer with status 200 and no HTTP error.
  bool bOK = false;
  /// The reply text; set only with bOK.
  std::optional<std::string> msg;
};

}  // namespace NetLayer
