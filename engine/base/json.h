#pragma once
// The engine's JSON tree (nlohmann, keys kept in insertion order) and its text forms.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/base/result.h"

namespace engine {

using Json = nlohmann::ordered_json;

/// How deeply arrays and objects may nest in JSON read from outside (files, replies, requests).
/// Copying, comparing and writing a tree recurse, so deeper text is refused when it is read; the
/// deepest tree the game ships nests 13 levels.
inline constexpr std::size_t kJsonMaxDepth = 64;

/// Parses a whole JSON text: malformed text, anything but white space after the value (a NUL
/// included) and nesting deeper than kJsonMaxDepth give an Error naming the fault. Time is linear
/// in the text, however many members an object has; a repeated member name keeps its first place
/// and its last value.
Result<Json> ParseJson(std::string_view text);
/// One line, no spaces; invalid UTF-8 in texts becomes U+FFFD.
std::string ToCompactJson(const Json& value);
/// Indented by `indent` spaces per level; invalid UTF-8 in texts becomes U+FFFD.
std::string ToPrettyJson(const Json& value, int indent = 2);

}  // namespace engine
