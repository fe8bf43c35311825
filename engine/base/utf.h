#pragma once
// UTF-8 <-> UTF-16 conversion. Malformed input becomes U+FFFD rather than failing, as text shown to a
// player should; lone surrogates in UTF-16 input are kept as U+FFFD too.
#include <string>
#include <string_view>

namespace engine {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
/// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace engine
