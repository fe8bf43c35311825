#pragma once
// Numbers as text the way the game's texts expect them: invariant culture (point for decimals,
// comma for groups) and .NET-style format strings.
//   ""             shortest text that reads back as the same value (0.1f is "0.1"); G and R alike
//   "D" / "D2"     integers, at least that many digits
//   "F" / "F2"     fixed point, that many decimals (2 by default)
//   "N" / "N0"     as F, with groups of thousands
//   custom         "0", "#", ".", "," (groups; before the point, divides by 1000), "%", quoted and
//                  escaped literals: "0.##", "#,##0", "00", "0.0%"
// Other format strings (sections, exponents, hex, currency...) give an Error.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/result.h"

namespace engine {

/// A signed integer as text in `format`.
Result<std::string> FormatNumber(std::int64_t value, std::string_view format = {});
/// An unsigned integer as text in `format`.
Result<std::string> FormatNumber(std::uint64_t value, std::string_view format = {});
/// A double as text in `format`; custom formats round it to 15 significant digits first.
Result<std::string> FormatNumber(double value, std::string_view format = {});
/// A float as text in `format`; custom formats round it to 7 significant digits first.
Result<std::string> FormatNumber(float value, std::string_view format = {});

/// Any other integer type, through the 64-bit overloads.
template <std::integral T>
  requires(!std::same_as<T, bool>)
Result<std::string> FormatNumber(T value, std::string_view format = {}) {
  if constexpr (std::is_signed_v<T>) {
    return FormatNumber(static_cast<std::int64_t>(value), format);
  } else {
    return FormatNumber(static_cast<std::uint64_t>(value), format);
  }
}

}  // namespace engine
