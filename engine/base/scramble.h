#pragma once
// The reversible scramble of built-in tables and the level list: UTF-16 code unit i is XORed with key
// unit i mod key length. On disk a scrambled text is kept as UTF-16LE bytes, because scrambling can
// produce any unit (NUL, lone surrogates) and only raw units survive every one of them.
#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/base/result.h"

namespace engine {

/// The text with each unit XORed with the key's units in turn; applying it twice gives the text back.
/// An empty key leaves the text unchanged.
std::u16string ScrambleText(std::u16string_view text, std::u16string_view key);

/// The units as little-endian byte pairs.
Bytes Utf16ToLeBytes(std::u16string_view text);

/// Little-endian byte pairs as units; fails on an odd byte count.
Result<std::u16string> Utf16FromLeBytes(BytesView bytes);

}  // namespace engine
