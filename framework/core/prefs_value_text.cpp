/*
 * Converts numbers to text and back. Both parsers trim the text, take the sign off by hand, give
 * the unsigned rest to from_chars and require it to use up every character. A text that fails any
 * step gives no value, never a partly read one.
 */
#include "framework/core/prefs_value_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "engine/base/number_format.h"

namespace {

// The range from tab to carriage return also covers line feed, vertical tab and form feed,
// whatever the locale.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Splits off one leading sign; false when the text then starts with another sign.
bool TakeSign(std::string_view& text, bool& negative) {
  // The sign is handled here because from_chars accepts no leading plus and, for an unsigned
  // magnitude, no minus either.
  negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // An empty rest passes, so callers test for it themselves; that is how a lone "-" is refused.
  return text.empty() || (text.front() != '+' && text.front() != '-');
}

// Only `text` is lowered, so `word` must be given in lower case. Lengths are compared too: "nano"
// does not match "nan".
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

template <typename T>
std::optional<T> ParseInteger(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!TakeSign(text, negative) || text.empty()) return std::nullopt;
  // Read the magnitude wide, so the smallest value (whose magnitude does not fit T) parses too.
  std::uint64_t magnitude = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // The error covers a missing digit or a magnitude beyond 64 bits; the end check covers
  // leftovers, as in "12a" or "1.5".
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  using Limits = std::numeric_limits<T>;
  // For 32 bits the limit is 2147483647, or 2147483648 after a minus.
  const std::uint64_t limit = negative ? static_cast<std::uint64_t>(Limits::max()) + 1 : Limits::max();
  if (magnitude > limit) return std::nullopt;
  // The subtraction wraps in unsigned arithmetic and the cast brings it back: 5 becomes 2^64 - 5,
  // then -5. Negating after the cast would overflow for the smallest value.
  return negative ? static_cast<T>(0 - magnitude) : static_cast<T>(magnitude);
}

template <typename T>
std::optional<T> ParseDecimal(std::string_view stored) {
  std::string text(Trim(stored));
  // "1,5" reads as 1.5 and "1,234" as 1.234; "1,234.5" becomes "1.234.5", which the end check
  // below refuses.
  std::replace(text.begin(), text.end(), ',', '.');
  std::string_view rest = text;
  bool negative = false;
  if (!TakeSign(rest, negative) || rest.empty()) return std::nullopt;
  if (EqualsIgnoringCase(rest, "infinity")) return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
  if (EqualsIgnoringCase(rest, "nan")) return std::numeric_limits<T>::quiet_NaN();
  // Only digits, one point and an exponent from here; from_chars alone would also take "inf" or hex.
  if (!std::isdigit(static_cast<unsigned char>(rest.front())) && rest.front() != '.') return std::nullopt;
  // Parsed directly as T, so a float is not rounded twice by way of double. A number beyond T's
  // range, such as "1e999", gives none.
  T value{};
  auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::general);
  if (error != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace

std::string PrefsText(std::int64_t value) { return std::to_string(value); }
// A value that cannot be formatted is written as "0".
std::string PrefsText(double value) { return engine::FormatNumber(value).ValueOr("0"); }
std::string PrefsText(float value) { return engine::FormatNumber(value).ValueOr("0"); }

std::optional<std::int32_t> ParsePrefsInt(std::string_view text) { return ParseInteger<std::int32_t>(text); }
std::optional<std::int64_t> ParsePrefsLong(std::string_view text) { return ParseInteger<std::int64_t>(text); }
std::optional<double> ParsePrefsDouble(std::string_view text) { return ParseDecimal<double>(text); }
std::optional<float> ParsePrefsFloat(std::string_view text) { return ParseDecimal<float>(text); }
