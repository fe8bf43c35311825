#pragma once
// The remote-data API's record of one reply.
#include <string>

#include "net/core/base_web_api.h"

namespace NetLayer {

struct RemoteDataResponse : WebApiResult {
  /// A completed transfer with status 200, no HTTP error and a reply that could be read.
  bool bOK = false;
  /// The reply text (deciphered when the request asked for an enciphered body); set only with bOK.
  std::string data;
};

}  // namespace NetLayer
