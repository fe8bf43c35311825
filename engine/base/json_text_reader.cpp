/*
 * Reads JSON text in place, one value at a time, without building a tree. Peeking tells the kind
 * of the next value, and for a number also scans and converts it, so the matching read only has to
 * step past it. Strings without escapes are handed out as views of the input; others are decoded
 * into a buffer the caller lends. The first fault sets failed_ and is kept, and the loops stop on
 * it, so callers may run several steps and check once. Nesting is limited across the containers
 * being read and those being skipped together.
 */
#include "engine/base/json_text_reader.h"

#include "engine/base/json.h"
#include "engine/base/utf.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace engine {
namespace {

// Bytes a string may hold that need no further check: ASCII from the space up, without the quote
// and the backslash. Controls and bytes from 0x80 stay false and take the slow path.
constexpr std::array<bool, 256> kPlainStringByte = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
  return plain;
}();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Length of the well-formed UTF-8 sequence at text[pos] (lead byte 0x80 or above), or 0.
size_t Utf8SequenceLength(std::string_view text, size_t pos) {
  // A byte past the end reads as 0, which lies in no continuation range, so a sequence cut off by
  // the end of the text is refused without separate length checks.
  const auto byte = [&](size_t i) { return pos + i < text.size() ? static_cast<unsigned char>(text[pos + i]) : 0u; };
  const unsigned lead = byte(0);
  const auto inRange = [](unsigned b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; };
  // Leads 0xC0 and 0xC1 are left out because they could only spell ASCII in an overlong form.
  if (inRange(lead, 0xC2, 0xDF)) return inRange(byte(1), 0x80, 0xBF) ? 2 : 0;
  if (inRange(lead, 0xE0, 0xEF)) {
    // After 0xE0 a lower second byte would be an overlong form; after 0xED a higher one would
    // encode a surrogate, U+D800 to U+DFFF.
    const unsigned lo = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned hi = lead == 0xED ? 0x9F : 0xBF;
    return inRange(byte(1), lo, hi) && inRange(byte(2), 0x80, 0xBF) ? 3 : 0;
  }
  if (inRange(lead, 0xF0, 0xF4)) {
    // The same for four bytes: 0xF0 excludes overlong forms, and 0xF4 stops at U+10FFFF.
    const unsigned lo = lead == 0xF0 ? 0x90 : 0x80;
    const unsigned hi = lead == 0xF4 ? 0x8F : 0xBF;
    return inRange(byte(1), lo, hi) && inRange(byte(2), 0x80, 0xBF) && inRange(byte(3), 0x80, 0xBF) ? 4 : 0;
  }
  return 0;
}

// Whether a well-formed number's magnitude is below one: the place of its first non-zero digit
// plus its exponent. Only asked of numbers too far from one for a double.
bool DecimalExponentNegative(std::string_view number) {
  // For "0.001e-400" the point is at 1 and the first non-zero digit at 4, so place is -2, then
  // -402: below one. For "123e400" place is 3, then 403: not below one. A leading minus shifts
  // both positions alike and changes nothing.
  const size_t exponentAt = std::min(number.find_first_of("eE"), number.size());
  const std::string_view digits = number.substr(0, exponentAt);
  const size_t point = std::min(digits.find('.'), digits.size());
  const size_t firstNonZero = digits.find_first_of("123456789");
  if (firstNonZero == std::string_view::npos) return true;  // zero itself
  // Digits before the point count up from zero; zeros after it count down.
  long long place = firstNonZero < point ? static_cast<long long>(point - firstNonZero)
                                          : -static_cast<long long>(firstNonZero - point - 1);
  if (exponentAt < number.size()) {
    size_t i = exponentAt + 1;
    // Indexing is in bounds because a well-formed number has at least one digit after the e.
    const bool negative = number[i] == '-';
    if (number[i] == '+' || number[i] == '-') ++i;
    long long exponent = 0;
    // Saturates: any exponent this large decides the sign on its own.
    for (; i < number.size(); ++i) exponent = std::min(exponent * 10 + (number[i] - '0'), 1'000'000'000LL);
    place += negative ? -exponent : exponent;
  }
  return place <= 0;
}

}  // namespace

// The three number kinds share one name, so a message can't tell 5 from 5.0.
std::string_view JsonKindName(JsonKind kind) {
  switch (kind) {
    case JsonKind::Null: return "null";
    case JsonKind::Boolean: return "boolean";
    case JsonKind::Signed:
    case JsonKind::Unsigned:
    case JsonKind::Float: return "number";
    case JsonKind::String: return "string";
    case JsonKind::Array: return "array";
    case JsonKind::Object: return "object";
    case JsonKind::Invalid: break;
  }
  return "invalid";
}

// Later faults are dropped, since they usually follow from the first. The offset is the current
// pos_, so a caller that found the fault further on must move pos_ first.
void JsonTextReader::Fail(std::string_view reason) {
  if (failed_) return;
  failed_ = true;
  error_ = "JSON: " + std::string(reason) + " at offset " + std::to_string(pos_);
}

bool JsonTextReader::Expect(char c) {
  if (ConsumeIf(c)) return true;
  Fail(pos_ < text_.size() ? std::string("expected '") + c + "'" : "unexpected end of text");
  return false;
}

// Whatever is not the end of the text is tried as a number, so a stray character is reported as an
// invalid value.
JsonKind JsonTextReader::PeekSlow() {
  if (pos_ >= text_.size()) {
    Fail("unexpected end of text");
    return JsonKind::Invalid;
  }
  return ScanNumber() ? numberKind_ : JsonKind::Invalid;
}

// Near the end substr gives a shorter piece, which compares unequal. What follows the word is not
// looked at: in "truex" the x is left for the next step to refuse.
bool JsonTextReader::ScanLiteral(std::string_view word) {
  if (text_.substr(pos_, word.size()) != word) {
    Fail("invalid literal");
    return false;
  }
  pos_ += word.size();
  return true;
}

// False is also the answer for another kind or a misspelt literal; only the failed state tells a
// bad literal from a real false.
bool JsonTextReader::ReadBool() {
  if (Peek() != JsonKind::Boolean) return false;
  if (text_[pos_] == 't') return ScanLiteral("true");
  ScanLiteral("false");
  return false;
}

// Checks the grammar before converting, because from_chars alone would also take forms JSON
// forbids, such as "inf" or "012". pos_ stays put; the read methods move it to numberEnd_.
bool JsonTextReader::ScanNumber() {
  // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
  size_t end = pos_;
  const auto digits = [&] {
    const size_t from = end;
    while (end < text_.size() && IsDigit(text_[end])) ++end;
    return end > from;
  };
  if (end < text_.size() && text_[end] == '-') ++end;
  // A leading zero stands alone: "012" ends after the 0, and the 1 is left over for the next step
  // to refuse.
  if (end < text_.size() && text_[end] == '0') {
    ++end;
  } else if (!digits()) {
    Fail("invalid value");
    return false;
  }
  bool integral = true;
  if (end < text_.size() && text_[end] == '.') {
    ++end;
    integral = false;
    if (!digits()) {
      Fail("invalid number");
      return false;
    }
  }
  if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
    ++end;
    integral = false;
    if (end < text_.size() && (text_[end] == '+' || text_[end] == '-')) ++end;
    if (!digits()) {
      Fail("invalid number");
      return false;
    }
  }
  const char* first = text_.data() + pos_;
  const char* last = text_.data() + end;
  // Float holds unless an integer conversion below succeeds: "-5" becomes Signed, "5" Unsigned,
  // "5.0" and "18446744073709551616" stay Float.
  numberKind_ = JsonKind::Float;
  // Integers too wide for 64 bits fall back to a double, as the tree parser does.
  if (integral) {
    // "-0" goes this way too and becomes the integer 0, so its sign is lost even when read as a
    // double.
    if (*first == '-') {
      if (std::from_chars(first, last, signed_).ec == std::errc()) numberKind_ = JsonKind::Signed;
    } else if (std::from_chars(first, last, unsigned_).ec == std::errc()) {
      numberKind_ = JsonKind::Unsigned;
    }
  }
  if (numberKind_ == JsonKind::Float && std::from_chars(first, last, double_).ec != std::errc()) {
    // Out of range: too small reads as zero and too large fails, as with the tree parser.
    if (!DecimalExponentNegative(std::string_view(first, static_cast<size_t>(last - first)))) {
      Fail("number out of range");
      return false;
    }
    // The sign is kept: -1e-400 reads as -0.0, while 1e400 has failed above.
    double_ = *first == '-' ? -0.0 : 0.0;
  }
  // Integers fill double_ as well, so ReadDouble serves every number kind. Beyond 2^53 the value
  // may be rounded.
  if (numberKind_ == JsonKind::Signed) double_ = static_cast<double>(signed_);
  if (numberKind_ == JsonKind::Unsigned) double_ = static_cast<double>(unsigned_);
  numberStart_ = pos_;
  numberEnd_ = end;
  return true;
}

// Another kind gives 0 and consumes nothing, so the caller must check the kind first to tell that
// from a real 0.
std::int64_t JsonTextReader::ReadSigned() {
  if (Peek() != JsonKind::Signed) return 0;
  pos_ = numberEnd_;
  return signed_;
}

std::uint64_t JsonTextReader::ReadUnsigned() {
  if (Peek() != JsonKind::Unsigned) return 0;
  pos_ = numberEnd_;
  return unsigned_;
}

double JsonTextReader::ReadDouble() {
  const JsonKind kind = Peek();
  if (kind != JsonKind::Signed && kind != JsonKind::Unsigned && kind != JsonKind::Float) return 0;
  pos_ = numberEnd_;
  return double_;
}

// On success contents views either the input or scratch, so it lasts only as long as that buffer
// is unchanged. On failure contents is not set and pos_ is at the fault.
bool JsonTextReader::ScanString(std::string& scratch, std::string_view& contents) {
  // pos_ is at the opening quote. Text before the first escape is only checked; from the first
  // escape on, the contents are decoded into scratch.
  size_t i = pos_ + 1;
  // Start of the text not yet copied to scratch. For a\nb, "a" is copied at the backslash, the
  // line feed is pushed, and "b" is copied at the closing quote.
  size_t runStart = i;
  bool escaped = false;
  const auto fault = [&](size_t at, std::string_view reason) {
    pos_ = at;
    Fail(reason);
    return false;
  };
  const auto hex4 = [&](size_t at) -> long {
    if (at + 4 > text_.size()) return -1;
    long value = 0;
    for (size_t k = 0; k < 4; ++k) {
      const int digit = HexValue(text_[at + k]);
      if (digit < 0) return -1;
      value = value * 16 + digit;
    }
    return value;
  };
  while (true) {
    if (i >= text_.size()) return fault(i, "unterminated string");
    // Skip the plain run at once; only quotes, escapes, controls and non-ASCII need a closer look.
    while (i < text_.size() && kPlainStringByte[static_cast<unsigned char>(text_[i])]) ++i;
    if (i >= text_.size()) return fault(i, "unterminated string");
    const auto c = static_cast<unsigned char>(text_[i]);
    if (c == '"') break;
    if (c < 0x20) return fault(i, "control character in string");
    if (c >= 0x80) {
      const size_t length = Utf8SequenceLength(text_, i);
      if (length == 0) return fault(i, "invalid UTF-8 in string");
      i += length;
      continue;
    }
    if (c != '\\') {
      ++i;
      continue;
    }
    // Cleared at the first escape only: scratch may hold an earlier key or a member's default,
    // while later escapes must add to what is decoded.
    if (!escaped) scratch.clear();
    scratch.append(text_.substr(runStart, i - runStart));
    escaped = true;
    if (i + 1 >= text_.size()) return fault(i, "unterminated string");
    const char kind = text_[i + 1];
    // Both move past the escape so that its letters are not copied as text; each continue below
    // resumes the outer loop.
    i += 2;
    runStart = i;
    switch (kind) {
      case '"': scratch.push_back('"'); continue;
      case '\\': scratch.push_back('\\'); continue;
      case '/': scratch.push_back('/'); continue;
      case 'b': scratch.push_back('\b'); continue;
      case 'f': scratch.push_back('\f'); continue;
      case 'n': scratch.push_back('\n'); continue;
      case 'r': scratch.push_back('\r'); continue;
      case 't': scratch.push_back('\t'); continue;
      case 'u': break;
      default: return fault(i - 2, "invalid escape in string");
    }
    const long unit = hex4(i);
    if (unit < 0) return fault(i, "invalid \\u escape");
    i += 4;
    char32_t cp = static_cast<char32_t>(unit);
    if (unit >= 0xDC00 && unit <= 0xDFFF) return fault(i, "lone low surrogate");
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      const long low = i + 1 < text_.size() && text_[i] == '\\' && text_[i + 1] == 'u' ? hex4(i + 2) : -1;
      if (low < 0xDC00 || low > 0xDFFF) return fault(i, "lone high surrogate");
      i += 6;
      cp = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
    }
    AppendUtf8(scratch, cp);
    runStart = i;
  }
  if (escaped) {
    scratch.append(text_.substr(runStart, i - runStart));
    contents = scratch;
  } else {
    contents = text_.substr(runStart, i - runStart);
  }
  pos_ = i + 1;
  return true;
}

// The target doubles as the scratch buffer, which saves a copy. A string that fails after an
// escape leaves it partly decoded; another kind leaves it untouched.
void JsonTextReader::ReadString(std::string& out) {
  if (Peek() != JsonKind::String) return;
  std::string_view contents;
  // With escapes the text was decoded into out already; without, it is still a view of the input.
  if (ScanString(out, contents) && contents.data() != out.data()) out.assign(contents);
}

// The view may point into scratch, so it must be used before scratch is filled again. It is empty
// on failure as well as for the name "".
std::string_view JsonTextReader::ReadKey(std::string& scratch) {
  if (Peek() != JsonKind::String) {
    Fail("expected a member name");
    return {};
  }
  std::string_view key;
  ScanString(scratch, key);
  return key;
}

void JsonTextReader::SkipValue() {
  // Iterative, so deeply nested input cannot exhaust the stack.
  std::vector<char> closers;
  std::string scratch;
  std::string_view contents;
  while (!failed_) {
    // One value at pos_: a scalar, or the opening of a container.
    switch (Peek()) {
      case JsonKind::Invalid: return;
      case JsonKind::Null: ScanLiteral("null"); break;
      case JsonKind::Boolean: ReadBool(); break;
      case JsonKind::String: ScanString(scratch, contents); break;
      case JsonKind::Signed:
      case JsonKind::Unsigned:
      case JsonKind::Float: pos_ = numberEnd_; break;
      case JsonKind::Object:
        if (!Nest(closers, '}')) return;
        ++pos_;
        // An empty container is already a complete value, so it goes on to the closing loop;
        // otherwise the next round reads its first value.
        if (ConsumeIf('}')) {
          closers.pop_back();
          break;
        }
        ReadKey(scratch);
        Expect(':');
        continue;
      case JsonKind::Array:
        if (!Nest(closers, ']')) return;
        ++pos_;
        if (ConsumeIf(']')) {
          closers.pop_back();
          break;
        }
        continue;
    }
    // A value is complete: a comma leads to the next one in the innermost container, else containers close.
    while (!failed_ && !closers.empty()) {
      if (ConsumeIf(',')) {
        // Inside an object a comma must be followed by a name and colon before the next value; in
        // an array the value comes at once.
        if (closers.back() == '}') {
          ReadKey(scratch);
          Expect(':');
        }
        break;
      }
      if (!Expect(closers.back())) return;
      closers.pop_back();
    }
    // No open containers means the value begun with is finished. Otherwise a comma was taken, and
    // the next round reads the value after it.
    if (closers.empty()) return;
  }
}

void JsonTextReader::FailTooDeep() { Fail("nested deeper than " + std::to_string(kJsonMaxDepth) + " levels"); }

bool JsonTextReader::Enter() {
  if (failed_) return false;
  if (depth_ >= kJsonMaxDepth) {
    FailTooDeep();
    return false;
  }
  ++depth_;
  return true;
}

// Adds the containers already entered to those being skipped, so skipping can't get past the
// limit. With depth_ at 60, four more levels pass and the fifth fails.
bool JsonTextReader::Nest(std::vector<char>& closers, char closer) {
  if (depth_ + closers.size() >= kJsonMaxDepth) {
    FailTooDeep();
    return false;
  }
  closers.push_back(closer);
  return true;
}

// The start is taken before skipping moves pos_. The result views the input, and is empty if the
// value was malformed.
std::string_view JsonTextReader::CaptureValue() {
  const size_t start = ValueStart();
  SkipValue();
  return failed_ ? std::string_view() : text_.substr(start, pos_ - start);
}

void JsonTextReader::Finish() {
  if (failed_) return;
  SkipSpace();
  if (pos_ != text_.size()) Fail("text after the value");
}

}  // namespace engine
