/*
 * Implements the key, cipher and signature steps that request handling builds on. DesKeyBytes
 * turns configured key text into the 8 bytes that DecipherBody takes as its key, and DecipherBody
 * yields the plain text that SigningText places last. Sign then hashes that text, and
 * SameSignature compares the result with what the client sent. Deciphering therefore has to
 * precede signature checking. The functions share no state.
 */
#include "backend/src/wire_check.h"

#include "engine/base/base64.h"
#include "engine/base/cipher.h"
#include "engine/base/digest.h"

namespace backend {

engine::Result<engine::Bytes> DesKeyBytes(std::string_view keyText, KeyForm form) {
  constexpr size_t kKeySize = 8;
  if (form == KeyForm::Utf8) {
    if (keyText.size() < kKeySize) return engine::Fail("a UTF-8 DES key needs at least 8 bytes");
    return engine::ToBytes(keyText.substr(0, kKeySize));
  }
  // Eleven characters gain one "A" and decode to 9 bytes, cut to 8 below; five gain three and
  // decode to 6, then get two zero bytes.
  std::string padded(keyText);
  while (padded.size() % 4 != 0) padded += 'A';
  engine::Result<engine::Bytes> decoded = engine::Base64Decode(padded);
  if (!decoded) return engine::Fail("a Base64 DES key is not Base64: " + decoded.ErrorText());
  engine::Bytes key = std::move(decoded).Value();
  key.resize(kKeySize, 0);
  return key;
}

engine::Result<std::string> DecipherBody(std::string_view received, BodyForm form, engine::BytesView key) {
  if (received.empty() || form == BodyForm::Plain) return std::string(received);
  // Raw DES bytes are the default; the two text forms replace them with their decoding, so only
  // those can fail the next test.
  engine::Result<engine::Bytes> cipher = engine::ToBytes(received);
  if (form == BodyForm::UrlSafeDesText) cipher = engine::Base64UrlDecode(received);
  if (form == BodyForm::Base64DesText) cipher = engine::Base64Decode(received);
  if (!cipher) return engine::Fail("body text is not Base64");
  engine::Result<engine::Bytes> plain = engine::DesEcbDecrypt(*cipher, key);
  if (!plain) return engine::Fail("body does not decipher: " + plain.ErrorText());
  return engine::ToText(*plain);
}

std::string SigningText(std::string_view method, std::string_view target, std::string_view plainBody) {
  // Without a "?" the path is the whole target and the query line stays empty, so the text still
  // holds its three separating newlines.
  size_t mark = target.find('?');
  std::string_view path = target.substr(0, mark);
  std::string_view query = mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1);
  std::string text;
  text.reserve(method.size() + target.size() + plainBody.size() + 3);
  text.append(method).append("\n").append(path).append("\n").append(query).append("\n").append(plainBody);
  return text;
}

std::string Sign(std::string_view signingText, std::string_view secret) {
  return engine::Base64UrlEncode(engine::HmacSha256(engine::AsBytes(secret), engine::AsBytes(signingText)));
}

bool SameSignature(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  // Gathers the differing bits of every byte instead of stopping at the first mismatch, which
  // would reveal its position through timing.
  for (size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace backend
