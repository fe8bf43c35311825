/*
 * Fills the numbered items of a format text, such as "{0}" or "{1,-8}", from a list of arguments.
 * FormatWith scans the text once, copies plain runs, and passes each item through ParseItem and
 * FormatArgText. An item that cannot be parsed, has no matching argument or fails to format is
 * copied as written, so the caller gets a text and not an Error.
 */
#include "engine/base/format.h"

#include <charconv>

#include "engine/base/number_format.h"

namespace engine {
namespace {

// Widest alignment accepted; wider items are treated as malformed.
constexpr int kMaxAlignment = 10000;

// Characters, not bytes, decide the padding of an aligned item.
size_t CharacterCount(std::string_view text) {
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a two-byte
  // letter counts as 1.
  size_t count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

struct Item {
  size_t index = 0;
  int alignment = 0;
  std::string_view format;
};

// Parses "index[,alignment][:format]", the text between the braces.
bool ParseItem(std::string_view body, Item& item) {
  // The first colon ends the head, so further colons and commas belong to the format.
  const size_t colon = body.find(':');
  item.format = colon == std::string_view::npos ? std::string_view() : body.substr(colon + 1);
  std::string_view head = body.substr(0, colon);
  const size_t comma = head.find(',');
  std::string_view indexText = head.substr(0, comma);
  while (!indexText.empty() && indexText.back() == ' ') indexText.remove_suffix(1);
  // The number must use up the whole text, so "1x" fails, and the unsigned index rejects "-1".
  auto [indexEnd, indexError] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), item.index);
  if (indexText.empty() || indexError != std::errc() || indexEnd != indexText.data() + indexText.size()) return false;
  if (comma == std::string_view::npos) return true;
  std::string_view alignText = head.substr(comma + 1);
  while (!alignText.empty() && alignText.front() == ' ') alignText.remove_prefix(1);
  while (!alignText.empty() && alignText.back() == ' ') alignText.remove_suffix(1);
  auto [alignEnd, alignError] = std::from_chars(alignText.data(), alignText.data() + alignText.size(), item.alignment);
  // The open range allows -9999 to 9999, which also bounds the padding one item can add.
  return !alignText.empty() && alignError == std::errc() && alignEnd == alignText.data() + alignText.size() &&
         item.alignment > -kMaxAlignment && item.alignment < kMaxAlignment;
}

}  // namespace

Result<std::string> FormatArgText(const FormatArg& arg, std::string_view format) {
  // Only numbers use the format; for the other types it is ignored without an error.
  return std::visit(
      [&](const auto& value) -> Result<std::string> {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, bool>) {
          return std::string(value ? "True" : "False");
        } else if constexpr (std::is_same_v<T, char>) {
          return std::string(1, value);
        } else if constexpr (std::is_same_v<T, std::string_view>) {
          return std::string(value);
        } else {
          return FormatNumber(value, format);
        }
      },
      arg.Get());
}

std::string FormatWith(std::string_view format, std::initializer_list<FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if (c == '}') {
      // "}}" is one brace; a lone one is kept as it stands.
      out.push_back('}');
      // The bounds test comes first, so a brace at the very end counts as a lone one.
      i += i + 1 < format.size() && format[i + 1] == '}' ? 2 : 1;
      continue;
    }
    if (c != '{') {
      const size_t next = format.find_first_of("{}", i);
      const size_t end = next == std::string_view::npos ? format.size() : next;
      out.append(format.substr(i, end - i));
      i = end;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    const size_t close = format.find('}', i + 1);
    const size_t nextOpen = format.find('{', i + 1);
    // With no further opening brace nextOpen is npos, the largest value, and the test is false. In
    // "a {b {0}" the first brace is kept as text and the scan goes on one character later, so {0}
    // is still filled in.
    if (close == std::string_view::npos || nextOpen < close) {
      out.push_back('{');
      ++i;
      continue;
    }
    const std::string_view whole = format.substr(i, close - i + 1);
    // Moves past the item before the exits below, so an item copied as written is not scanned
    // again.
    i = close + 1;
    Item item;
    if (!ParseItem(whole.substr(1, whole.size() - 2), item) || item.index >= args.size()) {
      out.append(whole);
      continue;
    }
    Result<std::string> text = FormatArgText(args.begin()[item.index], item.format);
    if (!text.Ok()) {
      out.append(whole);
      continue;
    }
    const size_t width = static_cast<size_t>(item.alignment < 0 ? -item.alignment : item.alignment);
    const size_t length = CharacterCount(text.Value());
    const std::string padding = length < width ? std::string(width - length, ' ') : std::string();
    // Positive alignment puts the padding in front, negative behind: "7" becomes "  7" for 3 and
    // "7  " for -3. A text longer than the width is not cut.
    out.append(item.alignment > 0 ? padding + text.Value() : text.Value() + padding);
  }
  return out;
}

}  // namespace engine
