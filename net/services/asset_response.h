#pragma once
// The asset API's record of one download.
#include "engine/base/bytes.h"
#include "net/core/base_web_api.h"

namespace NetLayer {

struct AssetResponse : WebApiResult {
  /// A completed transfer with status 200 and no HTTP error.
  bool bOK = false;
  /// The body; set only with bOK.
  engine::Bytes data;
};

}  // namespace NetLayer
