#pragma once
// Composite formatting as the game's texts use it, in the invariant culture:
//   Format("{0} of {1}", 3, 10)          "3 of 10"
//   Format("{0:D2}:{1:D2}", 5, 7)        "05:07"
//   Format("{0:0.##}x", 1.5f)            "1.5x"
//   Format("{{{0}}}", "a")               "{a}"
//   Format("[{0,4}|{0,-4}]", 7)          "[   7|7   ]"
// Items are {index[,alignment][:format]}; number formats as in number_format.h. A bad item (no
// such argument, unsupported format, unclosed brace) stays in the output as written; nothing throws.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/base/result.h"

namespace engine {

/// One argument of Format: a number, a boolean ("True"/"False"), a character or a text (the text
/// is only viewed, so it must outlive the call).
class FormatArg {
 public:
  template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
  FormatArg(T value) {
    if constexpr (std::is_signed_v<T>) {
      value_ = static_cast<std::int64_t>(value);
    } else {
      value_ = static_cast<std::uint64_t>(value);
    }
  }
  FormatArg(bool value) : value_(value) {}
  FormatArg(char value) : value_(value) {}
  FormatArg(float value) : value_(value) {}
  FormatArg(double value) : value_(value) {}
  FormatArg(const char* value) : value_(std::string_view(value == nullptr ? "" : value)) {}
  FormatArg(std::string_view value) : value_(value) {}
  FormatArg(const std::string& value) : value_(std::string_view(value)) {}

  using Value = std::variant<std::int64_t, std::uint64_t, float, double, bool, char, std::string_view>;
  /// The argument as one of the kinds Format knows.
  const Value& Get() const { return value_; }

 private:
  Value value_;
};

/// One argument as text in `format` (ignored for texts, booleans and characters); an Error when
/// the format does not suit the value.
Result<std::string> FormatArgText(const FormatArg& arg, std::string_view format);

/// The composite text with every item replaced by its argument.
std::string FormatWith(std::string_view format, std::initializer_list<FormatArg> args);

/// The composite text with every item replaced by its argument.
template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
  return FormatWith(format, {FormatArg(args)...});
}

}  // namespace engine
