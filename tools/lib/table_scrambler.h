#pragma once
// Turns a plain JSON table into the scrambled resource the game loads: the table's text as UTF-16,
// scrambled with the build's key, written as UTF-16LE bytes.
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/base/result.h"

namespace tools {

/// Eight lowercase ASCII letters.
bool IsValidScrambleKey(std::string_view key);

/// The scrambled bytes of a UTF-8 table text, kept as written; fails with the JSON parser's message
/// when the text does not parse.
engine::Result<engine::Bytes> ScrambleTable(std::string_view json, std::string_view key);

}  // namespace tools
