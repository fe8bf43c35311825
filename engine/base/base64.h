#pragma once
// Base64 in the standard alphabet (RFC 4648 section 4) and the URL-safe one (section 5).
#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/base/result.h"

namespace engine {

/// Standard alphabet, padded with "=".
std::string Base64Encode(BytesView bytes);
/// Standard alphabet; padding optional, white space skipped, anything else fails.
Result<Bytes> Base64Decode(std::string_view text);

/// URL-safe alphabet ("-" and "_"), without padding.
std::string Base64UrlEncode(BytesView bytes);
/// URL-safe alphabet; padding optional, white space skipped, anything else fails.
Result<Bytes> Base64UrlDecode(std::string_view text);

}  // namespace engine
