#include "engine/base/json.h"

namespace engine {

Result<Json> ParseJson(std::string_view text) {
  Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) {
    // Parse again for the message only; the slow path runs on bad input alone.
    try {
      [[maybe_unused]] Json ignored = Json::parse(text);
    } catch (const std::exception& e) {
      return Fail(e.what());
    }
    return Fail("JSON: malformed text");
  }
  return value;
}

std::string ToCompactJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string ToPrettyJson(const Json& value, int indent) {
  return value.dump(indent < 0 ? 0 : indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
