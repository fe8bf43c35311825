/*
 * Turns loosely typed JSON members into optional values. A member of the wrong shape gives none
 * instead of an error, which leaves the choice of a default to the calling record.
 */
#include "game/flow/ab/ab_values.h"

#include <limits>

namespace ab_values {

std::optional<engine::Json> FirstEntry(std::string_view json) {
  engine::Result<engine::Json> parsed = engine::ParseJson(json);
  if (!parsed || !parsed->is_array() || parsed->empty()) return std::nullopt;
  return parsed->front();
}

std::optional<std::string> TextOf(const engine::Json& entry, const char* name) {
  if (!entry.is_object()) return std::nullopt;
  auto member = entry.find(name);
  if (member == entry.end() || member->is_null()) return std::nullopt;
  if (member->is_string()) return member->get<std::string>();
  if (member->is_object() || member->is_array()) return std::nullopt;
  // Numbers and booleans become their JSON text, so a switch written as 1 reads like "1", while
  // true becomes "true" and does not count as on.
  return engine::ToCompactJson(*member);
}

std::optional<int> IntegerOf(const engine::Json& entry, const char* name) {
  if (!entry.is_object()) return std::nullopt;
  auto member = entry.find(name);
  if (member == entry.end() || !member->is_number_integer()) return std::nullopt;
  // Unsigned values are compared in their own type first, since a huge one would not fit the
  // signed 64-bit read below.
  if (member->is_number_unsigned()) {
    const auto value = member->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(value);
  }
  const auto value = member->get<std::int64_t>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace ab_values
