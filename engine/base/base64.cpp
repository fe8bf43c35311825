/*
 * Converts between bytes and Base64 text, with one Encode and one Decode serving both alphabets.
 * Three bytes form a 24-bit group that is written as four 6-bit digits, and a shorter last group
 * is handled after the main loop. Decoding looks each character up in a table built at compile
 * time.
 */
#include "engine/base/base64.h"

#include <array>

namespace engine {
namespace {

constexpr std::string_view kStandard = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kUrlSafe = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Negative marks cannot collide with the digit values 0 to 63 in the same table.
constexpr int kInvalid = -1;
constexpr int kSkip = -2;
constexpr int kPad = -3;

using DecodeTable = std::array<int, 256>;

// Starts with every entry invalid, so only the alphabet, white space and the equals sign get
// through. Indexing goes through unsigned char because a plain char may be negative.
constexpr DecodeTable MakeDecodeTable(std::string_view alphabet) {
  DecodeTable table{};
  for (int& entry : table) entry = kInvalid;
  for (size_t i = 0; i < alphabet.size(); ++i) table[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
  for (char c : std::string_view(" \t\r\n")) table[static_cast<unsigned char>(c)] = kSkip;
  table['='] = kPad;
  return table;
}

constexpr DecodeTable kStandardDecode = MakeDecodeTable(kStandard);
constexpr DecodeTable kUrlSafeDecode = MakeDecodeTable(kUrlSafe);

std::string Encode(BytesView bytes, std::string_view alphabet, bool pad) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out.push_back(alphabet[(group >> 18) & 63]);
    out.push_back(alphabet[(group >> 12) & 63]);
    out.push_back(alphabet[(group >> 6) & 63]);
    out.push_back(alphabet[group & 63]);
  }
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One left-over byte fills two digits and two bytes fill three, with zero bits at the end. The
    // byte 0x4D gives 19 and 16, hence "TQ==" with padding.
    const uint32_t group = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
    out.push_back(alphabet[(group >> 18) & 63]);
    out.push_back(alphabet[(group >> 12) & 63]);
    if (rest == 2) out.push_back(alphabet[(group >> 6) & 63]);
    if (pad) out.append(rest == 1 ? "==" : "=");
  }
  return out;
}

Result<Bytes> Decode(std::string_view text, const DecodeTable& table) {
  Bytes out;
  out.reserve(text.size() / 4 * 3 + 2);
  uint32_t group = 0;
  int digits = 0;
  int padding = 0;
  for (char c : text) {
    const int value = table[static_cast<unsigned char>(c)];
    if (value == kSkip) continue;
    if (value == kInvalid) return Fail("Base64: invalid character");
    if (value == kPad) {
      // Only counted here, since white space may still follow; the number is judged after the
      // loop.
      ++padding;
      continue;
    }
    if (padding > 0) return Fail("Base64: data after padding");
    group = (group << 6) | static_cast<uint32_t>(value);
    if (++digits == 4) {
      out.push_back(static_cast<uint8_t>(group >> 16));
      out.push_back(static_cast<uint8_t>(group >> 8));
      out.push_back(static_cast<uint8_t>(group));
      group = 0;
      digits = 0;
    }
  }
  // A last group of one digit carries no whole byte; padding, when present, must complete the group.
  if (digits == 1) return Fail("Base64: truncated input");
  // "TQ==" has two digits and two pads and passes; "TQ=" fails, and so does "TWFu=", whose full
  // group has already reset digits to 0.
  if (padding > 0 && (digits == 0 || digits + padding != 4)) return Fail("Base64: wrong padding");
  // Two digits carry 12 bits and three carry 18; the shifts drop the 4 or 2 bits beyond the last
  // whole byte.
  if (digits == 2) {
    out.push_back(static_cast<uint8_t>(group >> 4));
  } else if (digits == 3) {
    out.push_back(static_cast<uint8_t>(group >> 10));
    out.push_back(static_cast<uint8_t>(group >> 2));
  }
  return out;
}

}  // namespace

std::string Base64Encode(BytesView bytes) { return Encode(bytes, kStandard, true); }
Result<Bytes> Base64Decode(std::string_view text) { return Decode(text, kStandardDecode); }
std::string Base64UrlEncode(BytesView bytes) { return Encode(bytes, kUrlSafe, false); }
Result<Bytes> Base64UrlDecode(std::string_view text) { return Decode(text, kUrlSafeDecode); }

}  // namespace engine
