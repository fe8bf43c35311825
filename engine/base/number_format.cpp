/*
 * Turns integers and floating-point values into text under .NET-style format strings. The public
 * overloads split integers into sign and magnitude or pass floating-point values on, and
 * ParseStandard then picks the path: a letter with an optional precision is handled directly,
 * other formats go to FormatCustom. Custom formats work on a Decimal, so scaling and rounding
 * happen on decimal digits rather than in binary. FormatCustom walks the format twice, first to
 * collect the layout that rounding depends on, then to write the output. Unsupported formats come
 * back as a failed Result.
 */
#include "engine/base/number_format.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace engine {
namespace {

// A finite number as decimal digits: value = 0.digits x 10^exponent, no leading or trailing zeros
// in digits; zero has no digits.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// Restores the Decimal form after digits were built or rounded. Trailing zeros go without touching
// the exponent, which counts from the front, while each leading zero dropped lowers it by one:
// "0012" with exponent 3 becomes "12" with exponent 1. Zero ends with no digits, which other
// functions test with digits.empty().
void Trim(Decimal& number) {
  while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
  size_t leading = 0;
  while (leading < number.digits.size() && number.digits[leading] == '0') ++leading;
  number.digits.erase(0, leading);
  number.exponent -= static_cast<int>(leading);
  if (number.digits.empty()) number.exponent = 0;
}

Decimal FromInteger(bool negative, std::uint64_t magnitude) {
  Decimal number{negative, std::to_string(magnitude), 0};
  // Must be set before Trim shortens the digits: 1200 starts as "1200" with exponent 4 and ends as
  // "12", still with 4.
  number.exponent = static_cast<int>(number.digits.size());
  Trim(number);
  return number;
}

// Reads to_chars' scientific form "d.ddde+XX".
Decimal FromScientific(std::string_view text) {
  Decimal number;
  if (!text.empty() && text[0] == '-') {
    number.negative = true;
    text.remove_prefix(1);
  }
  const size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c != '.') number.digits.push_back(c);
  }
  int exponent = 0;
  std::string_view exponentText = text.substr(e + 1);
  // from_chars accepts a minus sign but no plus.
  if (!exponentText.empty() && exponentText[0] == '+') exponentText.remove_prefix(1);
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  // The text has one digit before the point and a Decimal has none, hence the extra one:
  // "1.25e+02" becomes "125" with exponent 3.
  number.exponent = exponent + 1;
  Trim(number);
  return number;
}

// The value keeps its own type because the shortest form depends on it: 0.1f gives "0.1", but
// widened to double it would need many more digits. Scientific precision counts only the digits
// after the point, so it is one less than significantDigits.
template <typename Float>
Decimal FromFloat(Float value, std::optional<int> significantDigits) {
  char text[64];
  auto result = significantDigits ? std::to_chars(text, text + sizeof text, value, std::chars_format::scientific,
                                                  *significantDigits - 1)
                                  : std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
  return FromScientific(std::string_view(text, static_cast<size_t>(result.ptr - text)));
}

// Rounds half away from zero to `decimals` places after the point.
void RoundToDecimals(Decimal& number, int decimals) {
  // The number of leading digits that survive. For 12.345 (digits "12345", exponent 2) at two
  // decimals it is 4; the next digit, '5', rounds up and "1234" becomes "1235", which is 12.35.
  const int keep = number.exponent + decimals;
  if (keep >= static_cast<int>(number.digits.size())) return;
  // The value is below a tenth of the last place kept, so it becomes zero: 0.05 at no decimals.
  // With keep at exactly 0 the first digit can still round up, as 0.5 does to 1.
  if (keep < 0) {
    number.digits.clear();
    number.exponent = 0;
    return;
  }
  const bool up = number.digits[static_cast<size_t>(keep)] >= '5';
  number.digits.resize(static_cast<size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && number.digits[static_cast<size_t>(i)] == '9') number.digits[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
      ++number.digits[static_cast<size_t>(i)];
    } else {
      // The carry ran past the first digit, so a new leading 1 is needed: 0.99 at one decimal
      // keeps "9", which turns to "0" and then "10" with exponent 1, and Trim leaves "1".
      number.digits.insert(number.digits.begin(), '1');
      ++number.exponent;
    }
  }
  Trim(number);
}

std::string IntegerDigits(const Decimal& number) {
  // Values below one have no integer digits at all, not a "0"; FormatCustom relies on this so that
  // "#.##" shows 0.5 as ".5".
  if (number.exponent <= 0) return "";
  std::string digits = number.digits.substr(0, static_cast<size_t>(number.exponent));
  digits.resize(static_cast<size_t>(number.exponent), '0');
  return digits;
}

// Exactly `count` digits after the point.
std::string FractionDigits(const Decimal& number, int count) {
  std::string digits;
  for (int position = 0; position < count; ++position) {
    // Negative for the zeros between the point and the first digit: 0.05 is "5" with exponent -1,
    // so the first place gives '0' and the second '5'. Digits beyond `count` are cut, so the
    // number must be rounded beforehand.
    const int index = number.exponent + position;
    digits.push_back(index >= 0 && index < static_cast<int>(number.digits.size())
                         ? number.digits[static_cast<size_t>(index)]
                         : '0');
  }
  return digits;
}

// Puts a comma wherever the digits left are a multiple of three, as in "1,234,567". Callers pass
// the digits without a sign, which would otherwise be counted as one.
std::string Grouped(const std::string& digits) {
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

// The shortest round-trip layout: plain up to `plainDigits` integer digits and down to 1E-05.
std::string General(const Decimal& number, int plainDigits) {
  std::string out = number.negative ? "-" : "";
  if (number.digits.empty()) return out + "0";
  const int digitCount = static_cast<int>(number.digits.size());
  const int scale = number.exponent;
  // A number whose own digits reach the point stays plain even beyond plainDigits. At the small
  // end 0.0001 has scale -3 and stays plain, while 0.00001 has -4 and becomes "1E-05".
  if (scale > std::max(digitCount, plainDigits) || scale < -3) {
    out += number.digits[0];
    if (digitCount > 1) out.append(".").append(number.digits, 1);
    const int exponent = scale - 1;
    out += exponent < 0 ? "E-" : "E+";
    const std::string magnitude = std::to_string(std::abs(exponent));
    if (magnitude.size() < 2) out += "0";
    return out + magnitude;
  }
  if (scale <= 0) return out + "0." + std::string(static_cast<size_t>(-scale), '0') + number.digits;
  out += IntegerDigits(number);
  if (digitCount > scale) out.append(".").append(number.digits, static_cast<size_t>(scale));
  return out;
}

// A standard format: one letter and an optional precision of up to two digits.
struct Standard {
  char kind = 0;
  std::optional<int> precision;
};

std::optional<Standard> ParseStandard(std::string_view format) {
  if (format.empty()) return Standard{'G', std::nullopt};
  // Clearing this bit makes lower-case ASCII letters upper case and moves digits and '#' out of
  // the letter range, so "0.##" is left to the custom path.
  const char letter = static_cast<char>(format[0] & ~0x20);
  // A sign is no precision: "F-1" is refused rather than read as an empty or huge width.
  if (letter >= 'A' && letter <= 'Z' && format.size() > 1 && (format[1] == '-' || format[1] == '+')) {
    // No caller has a case for '?', so this ends as an unsupported format. With nullopt the custom
    // path would print the text as literals.
    return Standard{'?', std::nullopt};
  }
  if (letter < 'A' || letter > 'Z' || format.size() > 3) return std::nullopt;
  Standard standard{letter, std::nullopt};
  if (format.size() > 1) {
    int precision = 0;
    auto [end, error] = std::from_chars(format.data() + 1, format.data() + format.size(), precision);
    if (error != std::errc() || end != format.data() + format.size()) return std::nullopt;
    standard.precision = precision;
  }
  return standard;
}

// The parts of a custom format that decide how the number is rounded and laid out.
struct CustomLayout {
  int integerPlaceholders = 0;
  int firstIntegerZero = -1;  // index among the integer placeholders of the first '0'
  int decimalPlaceholders = 0;
  int lastDecimalZero = -1;  // index among the decimal placeholders of the last '0'
  bool grouping = false;
  int thousandsScale = 0;  // commas right before the point divide by 1000 each
  int percents = 0;
  bool hasPoint = false;
};

// Walks a custom format: calls onLiteral(text) and onPlaceholder(isDecimal, index) in order, and
// onPoint() for the decimal point; fails on what this formatter does not support.
template <typename OnLiteral, typename OnPlaceholder, typename OnPoint>
Result<CustomLayout> WalkCustom(std::string_view format, OnLiteral&& onLiteral, OnPlaceholder&& onPlaceholder,
                                OnPoint&& onPoint) {
  CustomLayout layout;
  int pendingCommas = 0;
  bool decimal = false;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // What a comma means depends on what follows it, so commas are counted and settled at the next
    // other character. This runs before the switch so that commas right before the point are
    // settled while `decimal` is still false.
    if (c != ',' && pendingCommas > 0) {
      // Commas between integer placeholders group; commas that end the integer part scale.
      if ((c == '0' || c == '#') && !decimal && layout.integerPlaceholders > 0) {
        layout.grouping = true;
      } else if (!decimal) {
        layout.thousandsScale += pendingCommas;
      }
      pendingCommas = 0;
    }
    switch (c) {
      case '0':
      case '#':
        if (decimal) {
          if (c == '0') layout.lastDecimalZero = layout.decimalPlaceholders;
          onPlaceholder(true, layout.decimalPlaceholders++);
        } else {
          if (c == '0' && layout.firstIntegerZero < 0) layout.firstIntegerZero = layout.integerPlaceholders;
          onPlaceholder(false, layout.integerPlaceholders++);
        }
        break;
      case '.':
        if (decimal) break;  // only the first point counts; later ones are dropped
        decimal = true;
        layout.hasPoint = true;
        onPoint();
        break;
      case ',':
        if (!decimal) ++pendingCommas;
        break;
      case '%':
        ++layout.percents;
        onLiteral("%");
        break;
      case '\\':
        if (i + 1 < format.size()) onLiteral(format.substr(++i, 1));
        break;
      case '\'':
      case '"': {
        const size_t close = format.find(c, i + 1);
        if (close == std::string_view::npos) return Fail("unterminated quote in number format");
        onLiteral(format.substr(i + 1, close - i - 1));
        i = close;
        break;
      }
      case ';': return Fail("number format sections are not supported");
      case 'E':
      case 'e':
        // An 'e' counts as an exponent only before '0', '+' or '-'; elsewhere it is plain text.
        if (i + 1 < format.size() && (format[i + 1] == '0' || format[i + 1] == '+' || format[i + 1] == '-')) {
          return Fail("exponent number formats are not supported");
        }
        onLiteral(format.substr(i, 1));
        break;
      default: onLiteral(format.substr(i, 1)); break;
    }
  }
  // Commas at the very end have no later character to settle them: "0,," divides by a million.
  if (pendingCommas > 0 && !decimal) layout.thousandsScale += pendingCommas;
  return layout;
}

Result<std::string> FormatCustom(Decimal number, std::string_view format) {
  // This pass only gathers the layout, since the first digit written already depends on the number
  // of placeholders and on rounding.
  Result<CustomLayout> scan = WalkCustom(
      format, [](std::string_view) {}, [](bool, int) {}, [] {});
  if (!scan.Ok()) return Fail(scan.ErrorText());
  const CustomLayout& layout = scan.Value();
  // Scaling comes before rounding: 0.256 under "0%" becomes 25.6 and then 26, whereas rounding
  // first would give 0. Zero is left alone to keep its exponent at 0.
  if (!number.digits.empty()) number.exponent += 2 * layout.percents - 3 * layout.thousandsScale;
  RoundToDecimals(number, layout.decimalPlaceholders);

  const std::string integerDigits = IntegerDigits(number);
  const std::string fraction = FractionDigits(number, layout.decimalPlaceholders);
  // Decimals up to the last '0' are required; later ones show only as far as the last nonzero
  // digit. Under "0.0##", 1.25 has the fraction "250" and shows two places.
  int shownDecimals = layout.lastDecimalZero + 1;
  for (int i = static_cast<int>(fraction.size()) - 1; i >= shownDecimals; --i) {
    if (fraction[static_cast<size_t>(i)] != '0') {
      shownDecimals = i + 1;
      break;
    }
  }
  // All placeholders left of the first '0' are optional; from it on, positions show zeros.
  const int forcedIntegerDigits =
      layout.firstIntegerZero < 0 ? 0 : layout.integerPlaceholders - layout.firstIntegerZero;
  const int totalIntegerDigits = std::max(static_cast<int>(integerDigits.size()), forcedIntegerDigits);

  std::string out;
  auto emitIntegerDigit = [&](int positionFromRight) {
    const int fromLeft = static_cast<int>(integerDigits.size()) - 1 - positionFromRight;
    out.push_back(fromLeft >= 0 ? integerDigits[static_cast<size_t>(fromLeft)] : '0');
    // Positions count from the right, so a comma follows positions 3, 6 and so on, but not the
    // last digit.
    if (layout.grouping && positionFromRight > 0 && positionFromRight % 3 == 0) out.push_back(',');
  };
  Result<CustomLayout> walked = WalkCustom(
      format, [&](std::string_view literal) { out.append(literal); },
      [&](bool isDecimal, int index) {
        if (isDecimal) {
          if (index < shownDecimals) out.push_back(fraction[static_cast<size_t>(index)]);
          return;
        }
        const int position = layout.integerPlaceholders - 1 - index;
        // The first placeholder also takes every digit that has no placeholder of its own.
        const int highest = index == 0 ? totalIntegerDigits - 1 : position;
        // For 1234567 under "#,##0" the first placeholder writes positions 6 down to 3 and the
        // other three write one each, giving "1,234,567". For 5 the first three write nothing.
        for (int p = highest; p >= position; --p) {
          if (p < totalIntegerDigits) emitIntegerDigit(p);
        }
      },
      [&] {
        // Without integer placeholders the integer digits stand just before the point.
        if (layout.integerPlaceholders == 0) {
          for (int p = static_cast<int>(integerDigits.size()) - 1; p >= 0; --p) emitIntegerDigit(p);
        }
        // The point disappears with the decimals, so 3 under "0.##" is "3".
        if (shownDecimals > 0) out.push_back('.');
      });
  if (!walked.Ok()) return Fail(walked.ErrorText());
  // No sign for a value that shows as zero.
  if (number.negative && !number.digits.empty()) out.insert(out.begin(), '-');
  return out;
}

// Custom and fixed formats round differently. A custom format first cuts the value to
// customPrecision digits and then rounds halves away from zero, so 2.5 under "0" is "3"; "F0"
// rounds the binary value and gives "2".
template <typename Float>
Result<std::string> FormatFloating(Float value, std::string_view format, int customPrecision, int plainDigits) {
  if (std::isnan(value)) return std::string("NaN");
  if (std::isinf(value)) return std::string(value < 0 ? "-Infinity" : "Infinity");
  const std::optional<Standard> standard = ParseStandard(format);
  if (!standard) return FormatCustom(FromFloat(value, customPrecision), format);
  switch (standard->kind) {
    case 'G':
    case 'R':
      if (standard->precision.value_or(0) != 0) break;
      return General(FromFloat(value, std::nullopt), plainDigits);
    case 'F':
    case 'N': {
      const int decimals = standard->precision.value_or(2);
      // to_chars rounds the exact binary value correctly (ties to even), as current .NET does.
      std::string fixed(std::numeric_limits<double>::max_exponent10 + decimals + 8, '\0');
      const auto [end, error] = std::to_chars(fixed.data(), fixed.data() + fixed.size(), static_cast<double>(value),
                                              std::chars_format::fixed, decimals);
      if (error != std::errc()) return Fail("number too long for format \"" + std::string(format) + "\"");
      fixed.resize(static_cast<size_t>(end - fixed.data()));
      if (standard->kind == 'F') return fixed;
      const bool negative = fixed[0] == '-';
      const size_t start = negative ? 1 : 0;
      const size_t point = fixed.find('.');
      // The sign is held back so that Grouped sees digits only; the fraction is appended
      // unchanged, point included.
      const std::string integerPart = fixed.substr(start, point == std::string::npos ? std::string::npos : point - start);
      std::string grouped = negative ? "-" : "";
      grouped += Grouped(integerPart);
      if (point != std::string::npos) grouped.append(fixed, point);
      return grouped;
    }
    default: break;
  }
  return Fail("unsupported number format \"" + std::string(format) + "\"");
}

// Standard formats are built from the integer's own digits, never through a double, so large
// 64-bit values stay exact.
Result<std::string> FormatInteger(bool negative, std::uint64_t magnitude, std::string_view format) {
  const std::optional<Standard> standard = ParseStandard(format);
  const Decimal number = FromInteger(negative, magnitude);
  if (!standard) return FormatCustom(number, format);
  const std::string sign = negative && magnitude != 0 ? "-" : "";
  std::string digits = std::to_string(magnitude);
  switch (standard->kind) {
    case 'G':
    case 'R':
      if (standard->precision.value_or(0) != 0) break;
      return sign + digits;
    case 'D': {
      const size_t width = static_cast<size_t>(standard->precision.value_or(0));
      // The width leaves out the sign: -7 under "D3" is "-007".
      if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
      return sign + digits;
    }
    case 'F':
    case 'N': {
      const int decimals = standard->precision.value_or(2);
      const std::string fraction = decimals > 0 ? std::string(".").append(static_cast<size_t>(decimals), '0') : "";
      return sign + (standard->kind == 'N' ? Grouped(digits) : digits) + fraction;
    }
    default: break;
  }
  return Fail("unsupported number format \"" + std::string(format) + "\"");
}

}  // namespace

// The negation is done in unsigned arithmetic, which wraps by definition; negating the most
// negative value as signed would overflow.
Result<std::string> FormatNumber(std::int64_t value, std::string_view format) {
  // The magnitude of the most negative value does not fit in int64 but does in uint64.
  const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return FormatInteger(value < 0, magnitude, format);
}

Result<std::string> FormatNumber(std::uint64_t value, std::string_view format) {
  return FormatInteger(false, value, format);
}

Result<std::string> FormatNumber(double value, std::string_view format) {
  return FormatFloating(value, format, 15, 15);
}

Result<std::string> FormatNumber(float value, std::string_view format) { return FormatFloating(value, format, 7, 7); }

}  // namespace engine
