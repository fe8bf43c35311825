#pragma once
// Message digests and HMAC on OpenSSL, and the hexadecimal texts that carry them.
#include <string>

#include "engine/base/bytes.h"

namespace engine {

/// MD5 digest, 16 bytes.
Bytes Md5(BytesView data);
/// MD5 digest as 32 lower-case hexadecimal digits.
std::string Md5Hex(BytesView data);
/// SHA-256 digest, 32 bytes.
Bytes Sha256(BytesView data);
/// HMAC-SHA256 of data under key, 32 bytes.
Bytes HmacSha256(BytesView key, BytesView data);

/// Two hexadecimal digits per byte, in order; lower case unless asked otherwise.
std::string ToHex(BytesView bytes, bool upperCase = false);

}  // namespace engine
