#pragma once
// Texts as the analytics backend wants them: "null" in place of a missing or empty text.
#include <string>
#include <string_view>

namespace Network {

/// Texts as the analytics backend wants them: "null" for a missing or empty text.
struct StringHelper {
  static std::string GetDefault(std::string_view text) { return text.empty() ? "null" : std::string(text); }
};

}  // namespace Network
