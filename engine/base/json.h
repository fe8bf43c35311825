#pragma once
// The engine's JSON tree (nlohmann, keys kept in insertion order) and its text forms.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/base/result.h"

namespace engine {

using Json = nlohmann::ordered_json;

/// Parses a whole JSON text; malformed text gives an Error naming the place.
Result<Json> ParseJson(std::string_view text);
/// One line, no spaces; invalid UTF-8 in texts becomes U+FFFD.
std::string ToCompactJson(const Json& value);
/// Indented by `indent` spaces per level; invalid UTF-8 in texts becomes U+FFFD.
std::string ToPrettyJson(const Json& value, int indent = 2);

}  // namespace engine
