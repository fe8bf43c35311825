#pragma once
// Block ciphers on OpenSSL: single DES in ECB mode with PKCS7 padding, AES-256 in CBC mode without
// padding (callers pad, usually with ZeroPad). Bad keys, lengths or padding give an Error.
#include <cstddef>

#include "engine/base/bytes.h"
#include "engine/base/result.h"

namespace engine {

/// DES-ECB with PKCS7 padding; key must be 8 bytes.
Result<Bytes> DesEcbEncrypt(BytesView plain, BytesView key);
/// Inverse of DesEcbEncrypt; fails on a length that is not whole blocks or on bad padding.
Result<Bytes> DesEcbDecrypt(BytesView cipher, BytesView key);

/// AES-256-CBC without padding; key 32 bytes, iv 16 bytes, input whole 16-byte blocks.
Result<Bytes> Aes256CbcEncrypt(BytesView plain, BytesView key, BytesView iv);
/// Inverse of Aes256CbcEncrypt; the output keeps whatever padding the plain text had.
Result<Bytes> Aes256CbcDecrypt(BytesView cipher, BytesView key, BytesView iv);

/// The data followed by zero bytes up to a whole number of blocks; whole blocks (and empty data) stay as they are.
Bytes ZeroPad(BytesView data, size_t blockSize = 16);

}  // namespace engine
