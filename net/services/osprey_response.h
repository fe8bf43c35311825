#pragma once
// The analytics backend's record of one reply.
#include <string>

#include "net/core/base_web_api.h"

namespace NetLayer {

struct OspreyResponse : WebApiResult {
  /// The reply's "sc"; "SUCCESS" when the batch was taken.
  std::string result;
  /// The reply's "m".
  std::string msg;
};

}  // namespace NetLayer
