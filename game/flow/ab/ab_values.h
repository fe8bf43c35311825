#pragma once
// How the A/B records read the members of a test entry: a switch is on when its text is "1", a
// text member is taken as written, an integer member must be a JSON integer.
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/json.h"

namespace ab_values {

/// Element 0 of a test text that is a JSON array; none for any other text.
std::optional<engine::Json> FirstEntry(std::string_view json);
/// The member's text: a string as it stands, a number or boolean as JSON writes it; none when absent.
std::optional<std::string> TextOf(const engine::Json& entry, const char* name);
/// Whether a text is "1".
inline bool IsOn(const std::optional<std::string>& text) { return text && *text == "1"; }
/// The member as a JSON integer; none when it is absent or not an integer.
std::optional<int> IntegerOf(const engine::Json& entry, const char* name);

}  // namespace ab_values
