#pragma once
// Test vectors are written in hexadecimal; this turns them into bytes.
#include <string_view>

#include "engine/base/bytes.h"

namespace engine::test {

inline Bytes FromHex(std::string_view hex) {
  auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(nibble(hex[i]) * 16 + nibble(hex[i + 1])));
  return out;
}

}  // namespace engine::test
