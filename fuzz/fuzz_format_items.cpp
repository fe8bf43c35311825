// Composite formats with every kind of argument: never a throw, never a NUL byte the format did
// not hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "engine/base/format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first eight bytes, when there are eight, give the number; the rest is the format.
  double number = 0;
  std::string_view format(reinterpret_cast<const char*>(data), size);
  if (size >= sizeof number) {
    std::memcpy(&number, data, sizeof number);
    format.remove_prefix(sizeof number);
  }
  const bool formatHasNul = format.find('\0') != std::string_view::npos;
  const auto check = [&](const std::string& text) {
    if (!formatHasNul && text.find('\0') != std::string::npos) std::abort();
  };
  check(engine::FormatWith(format, {number, static_cast<float>(number), std::numeric_limits<std::int64_t>::min(),
                                    std::numeric_limits<std::uint64_t>::max(), std::string_view("text"), true, 'c'}));
  check(engine::FormatWith(format, {static_cast<std::int64_t>(size), -number}));
  return 0;
}
