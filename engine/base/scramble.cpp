/*
 * XORs UTF-16 text with a repeating key and converts units to and from bytes by shifting, so the
 * host's byte order does not matter.
 */
#include "engine/base/scramble.h"

namespace engine {

std::u16string ScrambleText(std::u16string_view text, std::u16string_view key) {
  std::u16string out(text);
  // Also keeps the modulo below from dividing by zero.
  if (key.empty()) return out;
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char16_t>(out[i] ^ key[i % key.size()]);
  return out;
}

Bytes Utf16ToLeBytes(std::u16string_view text) {
  Bytes bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t unit : text) {
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  return bytes;
}

Result<std::u16string> Utf16FromLeBytes(BytesView bytes) {
  if (bytes.size() % 2 != 0) return Fail("UTF-16LE text with an odd byte count (" + std::to_string(bytes.size()) + ")");
  std::u16string text;
  text.reserve(bytes.size() / 2);
  // Low byte first: 41 30 becomes 0x41 | 0x3000 = 0x3041.
  for (size_t i = 0; i < bytes.size(); i += 2) text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
  return text;
}

}  // namespace engine
