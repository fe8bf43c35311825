#pragma once
// The A/B test centre's record of one reply.
#include <optional>

#include "engine/base/json.h"
#include "net/core/base_web_api.h"

namespace NetLayer {

struct ABTestCenterResponse : WebApiResult {
  /// The reply's "success" member; false for every reply that could not be read.
  bool bOK = false;
  /// The reply's "datas" member, the assignments; none when the reply had none.
  std::optional<engine::Json> data;
};

}  // namespace NetLayer
