#pragma once
// The text forms of typed values in the encrypted preference store. Integers are plain decimal;
// floats are the shortest invariant text that reads back as the same value ("0.5" on any device).
// Reading is forgiving the way stored texts need: white space around integers and a leading sign
// are allowed, and a comma reads as a decimal point.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

std::string PrefsText(std::int64_t value);
std::string PrefsText(double value);
std::string PrefsText(float value);

/// A decimal integer with optional white space around it and an optional leading sign; none when
/// the text is anything else or out of range.
std::optional<std::int32_t> ParsePrefsInt(std::string_view text);
std::optional<std::int64_t> ParsePrefsLong(std::string_view text);
/// A decimal number after every "," is read as "."; white space around it, a leading sign, a point,
/// an exponent, "Infinity" and "NaN" are allowed. Two points (a thousands comma) do not parse.
std::optional<double> ParsePrefsDouble(std::string_view text);
std::optional<float> ParsePrefsFloat(std::string_view text);
