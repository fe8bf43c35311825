#pragma once
// Byte buffers as the crypto, encoding and HTTP helpers pass them.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;
using BytesView = std::span<const std::uint8_t>;

/// The bytes of a text (UTF-8 stays UTF-8), without copying.
inline BytesView AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// A copy of a text's bytes.
inline Bytes ToBytes(std::string_view text) {
  BytesView view = AsBytes(text);
  return Bytes(view.begin(), view.end());
}

/// The bytes as a text, unchanged (no UTF-8 check).
inline std::string ToText(BytesView bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace engine
