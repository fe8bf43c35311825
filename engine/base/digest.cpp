/*
 * Computes digests and HMACs into a buffer of OpenSSL's largest digest size, then cuts it to the
 * length OpenSSL reports. A failure gives an empty result instead of an Error, so Md5Hex then
 * returns an empty text.
 */
#include "engine/base/digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "engine/base/crypto_providers.h"

namespace engine {
namespace {

Bytes Digest(const EVP_MD* md, BytesView data) {
  EnsureCryptoProviders();
  Bytes out(EVP_MAX_MD_SIZE);
  unsigned int length = 0;
  // Setting the length to 0 on failure makes the resize below drop the whole buffer, so callers
  // never get its unfilled bytes.
  if (EVP_Digest(data.data(), data.size(), out.data(), &length, md, nullptr) != 1) length = 0;
  out.resize(length);
  return out;
}

}  // namespace

Bytes Md5(BytesView data) { return Digest(EVP_md5(), data); }

std::string Md5Hex(BytesView data) { return ToHex(Md5(data)); }

Bytes Sha256(BytesView data) { return Digest(EVP_sha256(), data); }

Bytes HmacSha256(BytesView key, BytesView data) {
  EnsureCryptoProviders();
  Bytes out(EVP_MAX_MD_SIZE);
  unsigned int length = 0;
  // OpenSSL wants a non-null key pointer even for an empty key.
  static const unsigned char kEmpty = 0;
  const unsigned char* keyData = key.empty() ? &kEmpty : key.data();
  if (HMAC(EVP_sha256(), keyData, static_cast<int>(key.size()), data.data(), data.size(), out.data(), &length) ==
      nullptr) {
    length = 0;
  }
  out.resize(length);
  return out;
}

std::string ToHex(BytesView bytes, bool upperCase) {
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t byte : bytes) {
    // The high four bits come first: byte 0x3A gives "3", then "a" or "A".
    out.push_back(digits[byte >> 4]);
    out.push_back(digits[byte & 15]);
  }
  return out;
}

}  // namespace engine
