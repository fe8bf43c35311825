#pragma once
// The server's half of the wire protocol: key forms, body deciphering and request signatures,
// written from the protocol rather than shared with the client so that each checks the other.
#include <string>
#include <string_view>

#include "backend/src/backend_config.h"
#include "engine/base/bytes.h"
#include "engine/base/result.h"

namespace backend {

/// The 8 DES key bytes of a key text: the first 8 UTF-8 bytes (fewer is an error), or the Base64
/// decoding of the text padded with "A" to whole quads, cut or zero-filled to 8 bytes.
engine::Result<engine::Bytes> DesKeyBytes(std::string_view keyText, KeyForm form);

/// The plain body text of a body as received; an empty body stays empty.
engine::Result<std::string> DecipherBody(std::string_view received, BodyForm form, engine::BytesView key);

/// The signed text: method, path, raw query and plain body on four lines, no newline at the end.
/// `target` is the request target exactly as received (path, then "?" and the query).
std::string SigningText(std::string_view method, std::string_view target, std::string_view plainBody);

/// URL-safe Base64, unpadded, of HMAC-SHA256 under the secret's UTF-8 bytes.
std::string Sign(std::string_view signingText, std::string_view secret);

/// Compares two texts in time that depends only on their lengths.
bool SameSignature(std::string_view a, std::string_view b);

}  // namespace backend
